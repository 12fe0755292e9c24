// Whole frames drawn offscreen by the software renderer, the way `--screenshot` draws them:
//   BM_PlayFrame        a busy moment of play: 300 bubble sprites, a 30-point two-layer aim line,
//                       6 particle systems and a full in-level UI canvas (bars, buttons, texts)
//   BM_GalleryFrame     the `--gallery` screen
//   BM_GalleryFirstFrame  from a fresh engine and cold atlas to the gallery's first drawn frame
// Frames are timed after a second of play, once particles have reached their steady count.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "devtools/GalleryScene.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/time/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Quorrel {
namespace {

using namespace Platform;

// Returns false, with the reason on stderr, when SDL gives no renderer; the engine is then left as
// it was. On success the engine takes over the backend. The benchmarks here attach it before they
// build a scene.
bool AttachOffscreen(Engine& engine, int w, int h) {
  SdlBackend::Options o;
  o.offscreen = true;
  o.openAudio = false;
  o.w = w;
  o.h = h;
  std::string error;
  auto backend = SdlBackend::Create(engine, o, &error);
  if (!backend) {
    std::fprintf(stderr, "FrameBench: %s\n", error.c_str());
    return false;
  }
  engine.SetBackend(std::move(backend));
  return true;
}

// The name must be one the atlas resolves, as the sprite is dereferenced at once.
std::shared_ptr<Texture> TextureOf(const char* sprite) { return SpriteAtlas::Get(sprite)->texture; }

// ---- the world ---------------------------------------------------------------------------------

void AddCameraAndBackground() {
  GameObject& cam = GameObject::Create("Main Camera");
  cam.SetTag(Camera::kMainCameraTag);
  // Half the height of the view: 23.4 units are visible from top to bottom and, at 540 by 1170
  // pixels, 23.4 × 540 / 1170 = 10.8 across. The bubbles and the aim line are laid out to fit
  // within x = ±5.4.
  cam.AddComponent<Camera>().SetOrthographicSize(11.7f);
  auto& bg = GameObject::Create("Background").AddComponent<SpriteRenderer>();
  bg.sprite = SpriteAtlas::Get("background");
  bg.sortingLayer = SortingLayer::Background;
}

// 25 staggered rows of 12 bubbles filling the board under the top bar.
void AddBubbles(int count) {
  constexpr float kPitch = 0.86f;
  for (int i = 0; i < count; ++i) {
    const int row = i / 12, column = i % 12;
    auto& go = GameObject::Create("Bubble");
    // Odd rows shift half a pitch to the right and rows lie 0.866 (sin 60°) of a pitch apart, so
    // bubbles nest between their neighbours in the next row. Bubble 13 is row 1, column 1: x =
    // -4.97 + 0.86 + 0.43 = -3.68 and y = 9 - 0.745 = 8.255.
    go.transform().SetPosition({-4.97f + static_cast<float>(column) * kPitch + (row % 2 ? kPitch / 2 : 0),
                                9.0f - static_cast<float>(row) * kPitch * 0.866f});
    auto& r = go.AddComponent<SpriteRenderer>();
    r.sprite = SpriteAtlas::Get("bubble_" + std::to_string((row / 2 + column / 3) % 10));
    // Brings the picture to one pitch across whatever its own size, so that neighbours touch: a
    // sprite 1.72 units wide is scaled by 0.5. The lower bound keeps a sprite of no width from
    // causing a division by zero.
    const float scale = kPitch / std::max(0.01f, r.sprite->worldSize().x);
    go.transform().SetLocalScale({scale, scale, 1});
    r.sortingLayer = SortingLayer::Board;
  }
}

// The aim line of play: a bank shot bouncing between the side walls, two textured layers.
void AddAimLine(int points) {
  auto& line = GameObject::Create("Aim Line").AddComponent<LineRenderer>();
  line.textureMode = LineRenderer::TextureMode::Tile;
  line.material = Material::Create();
  line.material->SetTexture(Material::kSecondTex, TextureOf("aim_line_blue"));
  line.material->SetMainTexture(TextureOf("aim_line_blue_center"));
  line.material->SetTextureScale(Material::kSecondTex, {1.6f, 1});
  // Both layers take the same scale, so their tiles stay in step along the line.
  line.material->SetTextureScale(Material::kMainTex, {1.6f, 1});
  line.SetWidth(0.3f);
  std::vector<Vector3> path;
  for (int i = 0; i < points; ++i) {
    // Runs from 0 to 1 with both ends included, which needs at least two points: a single one
    // would divide 0 by 0.
    const float t = static_cast<float>(i) / static_cast<float>(points - 1);
    // Three bounces off the walls at x = ±4.8 on the way up from the launcher.
    const float across = t * 3.0f;
    // The remainder of across divided by 2, found by cutting the quotient to an int. The next line
    // folds it into a triangle wave between the walls. At t = 0.5, across and phase are both 1.5,
    // the fold gives 0.5 and x = 0.5 × 9.6 - 4.8 = 0.
    const float phase = across - 2.0f * static_cast<float>(static_cast<int>(across / 2.0f));
    const float x = (phase < 1 ? phase : 2 - phase) * 9.6f - 4.8f;
    path.push_back({x, -9.0f + t * 16.0f, 0});
  }
  line.SetPositions(path);
  line.sortingLayer = SortingLayer::Effects;
}

void AddParticleSystems(int count) {
  for (int i = 0; i < count; ++i) {
    auto& go = GameObject::Create("Effect");
    go.transform().SetPosition({-4.0f + static_cast<float>(i) * 1.6f, static_cast<float>(i % 3) * 3.0f - 2.0f});
    auto& ps = go.AddComponent<ParticleSystem>();
    ps.duration = 1.0f;
    ps.rateOverTime = 30;
    // Halfway through the one-second duration, 20 particles join the 30 that the constant rate
    // gives in that second.
    ps.bursts = {{0.5f, 20}};
    ps.startLifetime = MinMax(0.6f, 1.2f);
    ps.startSpeed = MinMax(1, 3);
    ps.startSize = MinMax(0.12f, 0.3f);
    ps.startColor = {1, 0.8f, 0.2f, 1};
    ps.startColorMax = {1, 0.3f, 0.8f, 1};
    ps.shape = ParticleSystem::ShapeType::Circle;
    ps.gravity = {0, -3};
    ps.sizeOverLifetime = AnimationCurve::Linear(0, 1, 1, 0.2f);
    ps.colorOverLifetime = Gradient::Between(Color::White(), Color::White().WithAlpha(0));
    ps.texture = TextureOf(i % 2 ? "particle_star" : "particle_dot");
    // Even systems draw the dot additively and odd ones the star with normal blending, so both
    // blend modes take part in the frame.
    ps.additive = i % 2 == 0;
    ps.sortingLayer = SortingLayer::Effects;
  }
}

// ---- the in-level canvas -----------------------------------------------------------------------

RectTransform& Place(GameObject& go, Vector2 anchor, Vector2 position, Vector2 size) {
  RectTransform& rt = RectTransform::Of(go);
  // Both anchors are the same point, so the rectangle does not stretch with its parent: the size
  // delta is its whole size, and the position is an offset from that point.
  rt.SetAnchors(anchor, anchor);
  rt.SetSizeDelta(size);
  rt.SetAnchoredPosition(position);
  return rt;
}

Image& AddImage(Transform& parent, const char* sprite, Vector2 anchor, Vector2 position, Vector2 size,
                Image::Type type = Image::Type::Simple) {
  GameObject& go = GameObject::Create(sprite, &parent);
  Place(go, anchor, position, size);
  Image& image = go.AddComponent<Image>();
  image.SetSprite(SpriteAtlas::Get(sprite));
  image.type = type;
  // Sliced and Filled pictures have to take the exact size given, as panels and bars do. A Simple
  // one keeps its proportions within it.
  image.preserveAspect = type == Image::Type::Simple;
  return image;
}

Text& AddText(Transform& parent, const std::string& text, Vector2 anchor, Vector2 position, Vector2 size, int fontSize) {
  GameObject& go = GameObject::Create("Text", &parent);
  Place(go, anchor, position, size);
  Text& label = go.AddComponent<Text>();
  label.SetText(text);
  label.fontSize = fontSize;
  label.alignment = TextAnchor::MiddleCenter;
  label.fontStyle = FontStyle::Bold;
  label.outline = true;
  label.wrap = false;
  return label;
}

// What a level shows around the board: score, stars and moves on top, boosters and coins below,
// the goals, a pause button and a toast.
void AddPlayCanvas() {
  GameObject& canvasObject = GameObject::Create("Canvas");
  canvasObject.AddComponent<Canvas>();
  Transform& root = canvasObject.transform();

  // The offset of 110 is half the height, which puts the bar's upper edge on the top of the
  // canvas. The bottom bar does the same with 130 and 260.
  Image& top = AddImage(root, "top_bar", {0.5f, 1}, {0, -110}, {1080, 220}, Image::Type::Sliced);
  Transform& bar = top.transform();
  AddImage(bar, "score_bar_frame", {0.5f, 0.5f}, {-60, -30}, {560, 60}, Image::Type::Sliced);
  // The fill is smaller than its frame by 10 at each side and by 8 above and below, so the frame
  // shows as a border. At 0.62 it covers about 335 of its 540 units.
  Image& fill = AddImage(bar, "score_bar_fill", {0.5f, 0.5f}, {-60, -30}, {540, 44}, Image::Type::Filled);
  fill.SetFillAmount(0.62f);
  for (int i = 0; i < 3; ++i)
    AddImage(bar, i < 2 ? "star_gold" : "star_empty", {0.5f, 0.5f}, {-200 + 140.0f * i, -30}, {70, 70});
  AddText(bar, "12 340", {0.5f, 0.5f}, {-60, 40}, {400, 60}, 52);
  AddImage(bar, "button_round_blue", {1, 0.5f}, {-90, 0}, {130, 130});
  AddImage(bar, "icon_pause", {1, 0.5f}, {-90, 4}, {64, 64});
  AddImage(bar, "panel_dark", {0, 0.5f}, {120, 0}, {180, 150}, Image::Type::Sliced);
  AddText(bar, "23", {0, 0.5f}, {120, 10}, {160, 80}, 64);
  AddText(bar, "moves", {0, 0.5f}, {120, -45}, {160, 40}, 28);

  Image& goals = AddImage(root, "panel_dark", {0, 1}, {170, -300}, {300, 110}, Image::Type::Sliced);
  for (int i = 0; i < 3; ++i) {
    // Shows bubbles 0, 3 and 6 with the counts 12, 8 and 4. The joined string is a temporary that
    // lives until AddImage returns, so its pointer must not be kept beyond the call.
    AddImage(goals.transform(), ("bubble_" + std::to_string(i * 3)).c_str(), {0, 0.5f}, {50 + 95.0f * i, 8}, {64, 64});
    AddText(goals.transform(), std::to_string(12 - i * 4), {0, 0.5f}, {50 + 95.0f * i, -36}, {80, 36}, 28);
  }

  Image& bottom = AddImage(root, "bottom_bar", {0.5f, 0}, {0, 130}, {1080, 260}, Image::Type::Sliced);
  const char* boosters[] = {"booster_energy", "booster_rocket", "booster_line_bomb", "booster_rainbow"};
  for (int i = 0; i < 4; ++i) {
    // Centres at -390, -210, -30 and 150 leave 30 units between slots 150 wide. The badge and its
    // number go 55 right of the slot's centre and 55 above it, near the corner.
    const float x = -390 + 180.0f * i;
    AddImage(bottom.transform(), "booster_slot", {0.5f, 0.5f}, {x, -10}, {150, 150});
    AddImage(bottom.transform(), boosters[i], {0.5f, 0.5f}, {x, -10}, {100, 100});
    AddImage(bottom.transform(), "badge_count", {0.5f, 0.5f}, {x + 55, 45}, {56, 56});
    AddText(bottom.transform(), std::to_string(i + 1), {0.5f, 0.5f}, {x + 55, 45}, {56, 56}, 30);
  }
  AddImage(bottom.transform(), "coin", {0.5f, 0.5f}, {330, 30}, {80, 80});
  AddText(bottom.transform(), "1 250", {0.5f, 0.5f}, {420, 30}, {160, 60}, 40);
  AddImage(bottom.transform(), "button_green", {0.5f, 0.5f}, {380, -60}, {220, 90}, Image::Type::Sliced);
  AddText(bottom.transform(), "Shop", {0.5f, 0.5f}, {380, -56}, {200, 70}, 40);

  Image& toast = AddImage(root, "toast", {0.5f, 0.5f}, {0, -200}, {520, 110}, Image::Type::Sliced);
  AddText(toast.transform(), "Great shot!", {0.5f, 0.5f}, {0, 0}, {480, 80}, 48);
}

// When no backend can be attached, ok stays false and nothing is built, so test it before
// stepping. The second of play at the end of the constructor is set-up and falls outside the timed
// loop.
struct PlayFrame {
  Engine engine;
  bool ok = false;

  PlayFrame(int w, int h) {
    if (!AttachOffscreen(engine, w, h)) return;
    AddCameraAndBackground();
    AddBubbles(300);
    AddAimLine(30);
    AddParticleSystems(6);
    AddPlayCanvas();
    engine.StepSeconds(1.0f);
    ok = true;
  }
};

void BM_PlayFrame(benchmark::State& state) {
  PlayFrame frame(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  if (!frame.ok) {
    state.SkipWithError("no offscreen renderer");
    return;
  }
  for (auto _ : state) frame.engine.Step();
}
// Both sizes have the same proportions and show the same part of the world, the second with four
// times the pixels. Comparing them separates the cost per pixel from the cost per object.
BENCHMARK(BM_PlayFrame)->Args({540, 1170})->Args({1080, 2340})->Unit(benchmark::kMillisecond);

// ---- the gallery -------------------------------------------------------------------------------

bool LoadGallery(Engine& engine) {
  RegisterGalleryScene(engine.scenes());
  return engine.scenes().LoadSceneNow(kGallerySceneName);
}

void BM_GalleryFrame(benchmark::State& state) {
  Engine engine;
  if (!AttachOffscreen(engine, 540, 1170) || !LoadGallery(engine)) {
    state.SkipWithError("no offscreen renderer or gallery");
    return;
  }
  engine.StepSeconds(1.0f);
  for (auto _ : state) engine.Step();
}
BENCHMARK(BM_GalleryFrame)->Unit(benchmark::kMillisecond);

// Every picture is read from disk again: the atlas is emptied before each run.
void BM_GalleryFirstFrame(benchmark::State& state) {
  // The engine lives for one iteration, so building and destroying it are timed along with the
  // load and the first frame.
  for (auto _ : state) {
    SpriteAtlas::Reload();
    Engine engine;
    if (!AttachOffscreen(engine, 540, 1170) || !LoadGallery(engine)) {
      state.SkipWithError("no offscreen renderer or gallery");
      return;
    }
    engine.Step();
  }
}
// The fixed count holds the run to five cold starts, in place of a number chosen by the library.
BENCHMARK(BM_GalleryFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace Quorrel
