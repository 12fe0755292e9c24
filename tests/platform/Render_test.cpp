// Drawing through the real SDL back end offscreen, and the render components' geometry.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/device/Random.h"
#include "platform/input/Input.h"
#include "platform/render/Animator.h"
#include "platform/render/AssetPaths.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpotlightMask.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/resources/Resources.h"
#include "platform/sdl/NullBackend.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/time/Engine.h"
#include "support/ServiceTestSupport.h"

using namespace Quorrel::Platform;
using Quorrel::Platform::Testing::LogCapture;
using Quorrel::Platform::Testing::TempFolder;

namespace {

// Checks drawing at two levels: pixels read back from an offscreen SDL target, and the draw
// commands and vertices that components produce without one. Pixel tests place solid textures
// before a camera, step the engine to draw a frame, capture it and look up world points through
// the same camera. Other tests drive particles, animators, visibility and input by stepping the
// engine. Content roots, the sprite index and the texture cache are shared static state, so the
// tests that redirect the roots set them back at the end.
std::shared_ptr<Texture> Solid(Uint8 r, Uint8 g, Uint8 b, int size = 8) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, r, g, b, 255));
  return Texture::FromSurface(s, "solid");
}

// The size is half the view's height: 5 shows ten world units from bottom to top, and the target's
// shape decides the width.
Camera& MakeCamera(float orthoSize, Color background) {
  auto& go = GameObject::Create("Main Camera");
  go.SetTag(Camera::kMainCameraTag);
  auto& cam = go.AddComponent<Camera>();
  cam.SetOrthographicSize(orthoSize);
  cam.SetBackgroundColor(background);
  return cam;
}

// Pixels per unit are chosen so that the texture comes out worldSize wide: 8 pixels over 4 units
// is 2 per unit.
SpriteRenderer& MakeSprite(const std::shared_ptr<Texture>& tex, Vector2 at, float worldSize, int order) {
  auto& go = GameObject::Create("sprite");
  go.transform().SetPosition(at);
  auto& r = go.AddComponent<SpriteRenderer>();
  r.sprite = Sprite::FromTexture(tex, static_cast<float>(tex->width()) / worldSize);
  r.sortingOrder = order;
  return r;
}

struct Rgb {
  int r, g, b;
};
// On the 200 pixel target with a size of 5, world (-2, 1) becomes pixel (60, 120). Channels are
// rounded, not cut off, so 0.5 reads as 128.
Rgb PixelAtWorld(const Screenshot& shot, const Camera& cam, Vector2 world) {
  Vector3 s = cam.WorldToScreenPoint(world);
  Color c = shot.PixelAt(static_cast<int>(s.x), static_cast<int>(s.y));
  return {static_cast<int>(std::lround(c.r * 255)), static_cast<int>(std::lround(c.g * 255)),
          static_cast<int>(std::lround(c.b * 255))};
}

// Allows 3 steps of 255 for rounding in blending and tinting, far less than the gap between the
// colours compared.
void ExpectRgb(Rgb got, Rgb want, const char* where) {
  EXPECT_NEAR(got.r, want.r, 3) << where;
  EXPECT_NEAR(got.g, want.g, 3) << where;
  EXPECT_NEAR(got.b, want.b, 3) << where;
}

class OffscreenRender : public ::testing::Test {
 protected:
  void SetUp() override {
    SdlBackend::Options o;
    o.offscreen = true;
    o.w = 200;
    o.h = 200;
    o.openAudio = false;
    std::string error;
    auto backend = SdlBackend::Create(engine, o, &error);
    // A fatal failure in SetUp keeps the test body from running, so the tests can use sdl without
    // checking it.
    ASSERT_TRUE(backend) << error;
    // Taken before the move below empties backend. The engine owns the back end from then on, so
    // this pointer is valid only while the engine keeps it.
    sdl = backend.get();
    engine.SetBackend(std::move(backend));
  }
  Engine engine;
  SdlBackend* sdl = nullptr;
};

}  // namespace

TEST_F(OffscreenRender, DrawsSpritesAndGeometryBySortingOrderWithYUp) {
  ASSERT_EQ(engine.screenWidth(), 200);
  Camera& cam = MakeCamera(5, {0, 0, 0, 1});  // 20 pixels per world unit, view -5..5 both ways
  // Covers x from -3 to 1 and y from -2 to 2, so it shares the area from x = 0 to 1 below y = 0
  // with the strip.
  SpriteRenderer& red = MakeSprite(Solid(255, 0, 0), {-1, 0}, 4, 0);
  MakeSprite(Solid(0, 255, 0), {3, 3}, 1, 0);  // only in the upper half

  auto& triangle = GameObject::Create("triangle").AddComponent<LineRenderer>();
  // Two points and a width of 2 make a strip from x = 0 to 4 and y = -2 to 0.
  triangle.SetPositions({{0, -1}, {4, -1}});
  triangle.SetWidth(2);
  triangle.SetColors({0, 0, 1, 1}, {0, 0, 1, 1});
  triangle.sortingOrder = 1;

  engine.Step();
  auto shot = sdl->Capture();
  ASSERT_TRUE(shot);
  ExpectRgb(PixelAtWorld(*shot, cam, {-2, 1}), {255, 0, 0}, "red sprite");
  ExpectRgb(PixelAtWorld(*shot, cam, {3, -1}), {0, 0, 255}, "blue strip");
  ExpectRgb(PixelAtWorld(*shot, cam, {0.5f, -1}), {0, 0, 255}, "overlap: the higher order is on top");
  ExpectRgb(PixelAtWorld(*shot, cam, {3, 3}), {0, 255, 0}, "green sprite above the centre");
  ExpectRgb(PixelAtWorld(*shot, cam, {3, -3.5f}), {0, 0, 0}, "background below it");

  // The new order shows only after another step and another capture, since a screenshot holds the
  // frame already drawn.
  red.sortingOrder = 2;
  engine.Step();
  shot = sdl->Capture();
  ASSERT_TRUE(shot);
  ExpectRgb(PixelAtWorld(*shot, cam, {0.5f, -1}), {255, 0, 0}, "overlap after raising the sprite");
}

TEST_F(OffscreenRender, TintRotationAndClearColour) {
  Camera& cam = MakeCamera(5, {0.2f, 0.4f, 0.6f, 1});
  SpriteRenderer& s = MakeSprite(Solid(255, 255, 255), {0, 0}, 1, 0);
  s.transform().SetLocalScale({6, 1, 1});  // a 6 × 1 bar
  // Upright, the bar reaches from y = -3 to 3 and only half a unit to each side. Without the turn,
  // the two points checked below would swap colours.
  s.transform().SetRotation(90);           // now standing upright
  s.SetColor({1, 0.5f, 0, 1});
  engine.Step();
  auto shot = sdl->Capture();
  ASSERT_TRUE(shot);
  // White times the tint gives 0.5 * 255 = 127.5, rounded to 128. The background's 0.2, 0.4 and
  // 0.6 become 51, 102 and 153.
  ExpectRgb(PixelAtWorld(*shot, cam, {0, 2.5f}), {255, 128, 0}, "tinted bar, turned upright");
  ExpectRgb(PixelAtWorld(*shot, cam, {2.5f, 0}), {51, 102, 153}, "camera background beside it");
}

TEST_F(OffscreenRender, SpotlightDarkensAllButItsHole) {
  Camera& cam = MakeCamera(5, {1, 1, 1, 1});
  auto& maskObject = GameObject::Create("mask");
  maskObject.transform().SetPosition({1, 0});
  maskObject.transform().SetLocalScale({2, 2, 1});
  auto& mask = maskObject.AddComponent<SpotlightMask>();
  // Half-transparent black over the white background leaves 128 in each channel.
  mask.color = {0, 0, 0, 0.5f};
  // No soft rim, so points a tenth of a unit on either side of the edge, two pixels here, can be
  // expected to be fully lit or fully dark.
  mask.feather = 0;
  // The hole from the material, in the mask's local units: centre (1, 1), radius 1.
  mask.material = Material::Create();
  mask.material->SetVector(SpotlightMask::kCenterProperty, {1, 1, 0, 0});
  mask.material->SetFloat(SpotlightMask::kRadiusProperty, 1);
  // The object's position and scale apply to the material's values: the centre is (1 + 2 * 1, 0 +
  // 2 * 1) = (3, 2) and the radius 2 * 1 = 2.
  EXPECT_NEAR(mask.holeCenter().x, 3, 1e-5f);
  EXPECT_NEAR(mask.holeRadius(), 2, 1e-5f);
  engine.Step();
  auto shot = sdl->Capture();
  ASSERT_TRUE(shot);
  ExpectRgb(PixelAtWorld(*shot, cam, {3, 2}), {255, 255, 255}, "inside the hole");
  ExpectRgb(PixelAtWorld(*shot, cam, {0, 2}), {128, 128, 128}, "outside it");
  ExpectRgb(PixelAtWorld(*shot, cam, {-4.8f, -4.8f}), {128, 128, 128}, "a far corner");
  // Around the hole: in the corner between the circle and its bounding square, and just past
  // the square's side, where the ring and the bands meet.
  ExpectRgb(PixelAtWorld(*shot, cam, {4.6f, 3.6f}), {128, 128, 128}, "the square's corner");
  // This point is 2.1 from the centre and the next one 1.9, either side of the radius of 2. The
  // corner point above is 1.6 off both ways, about 2.26 away, yet within the bounding square.
  ExpectRgb(PixelAtWorld(*shot, cam, {3, 4.1f}), {128, 128, 128}, "just above the square");
  ExpectRgb(PixelAtWorld(*shot, cam, {3, 3.9f}), {255, 255, 255}, "just inside the hole's top");
}

TEST(OffscreenScreenshot, WritesThePngAtTheRequestedTimeAndQuits) {
  TempFolder temp;
  Engine engine;
  SdlBackend::Options o;
  o.offscreen = true;
  o.w = 64;
  o.h = 96;
  o.openAudio = false;
  o.screenshotFile = (temp / "shot.png").string();
  o.screenshotAtSeconds = 0.25f;
  std::string error;
  auto backend = SdlBackend::Create(engine, o, &error);
  ASSERT_TRUE(backend) << error;
  SdlBackend* sdl = backend.get();
  engine.SetBackend(std::move(backend));
  MakeCamera(5, {0, 1, 0, 1});

  // Nothing here asks the engine to stop: Run returns because the back end quits once the
  // screenshot is written.
  engine.Run();
  EXPECT_TRUE(sdl->screenshotTaken());
  EXPECT_TRUE(sdl->screenshotError().empty());
  EXPECT_GE(engine.time().unscaledMicros, 250000);
  // The picture belongs to the first frame at or after 0.25 s, so the clock may be past it by one
  // frame of 16667 microseconds at most.
  EXPECT_LT(engine.time().unscaledMicros, 250000 + 16667 + 1);
  SDL_Surface* png = IMG_Load(o.screenshotFile.c_str());
  ASSERT_NE(png, nullptr) << IMG_GetError();
  EXPECT_EQ(png->w, 64);
  EXPECT_EQ(png->h, 96);
  // Converting fixes the byte order as red, green, blue, alpha whatever format the PNG loaded in,
  // so px[1] is green and px[3] alpha.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGBA32, 0);
  const auto* px = static_cast<const Uint8*>(rgba->pixels);
  EXPECT_EQ(px[0], 0);
  EXPECT_EQ(px[1], 255);
  EXPECT_EQ(px[3], 255);
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(png);
}

TEST(Textures, MissingFilesGiveAMagentaPlaceholderAndOneLogLine) {
  Engine engine;
  LogCapture log;
  auto a = Texture::Load("art/no_such_picture.png");
  // The second load must return the same placeholder from the cache, which is also why the failure
  // is logged once only.
  auto b = Texture::Load("art/no_such_picture.png");
  EXPECT_TRUE(a->isPlaceholder());
  EXPECT_EQ(a, b);
  const auto* px = static_cast<const Uint8*>(a->surface()->pixels);
  EXPECT_EQ(px[0], 255);
  EXPECT_EQ(px[1], 0);
  EXPECT_EQ(px[2], 255);

  auto s1 = SpriteAtlas::Get("no_such_sprite");
  auto s2 = SpriteAtlas::Get("no_such_sprite");
  EXPECT_TRUE(s1->texture->isPlaceholder());
  EXPECT_GT(s1->worldSize().x, 0.1f);  // big enough to be seen

  // Lines are counted by the missing name, so unrelated messages don't upset the totals.
  int pictureLines = 0, spriteLines = 0;
  for (const auto& line : log.Lines()) {
    if (line.text.find("no_such_picture") != std::string::npos) ++pictureLines;
    if (line.text.find("no_such_sprite") != std::string::npos) ++spriteLines;
  }
  EXPECT_EQ(pictureLines, 1);
  EXPECT_EQ(spriteLines, 1);
}

TEST(Textures, RefusesPathsThatLeaveTheContentFolders) {
  // The refused paths climb at once, start from the root, or enter a folder and then climb higher
  // than they went down.
  EXPECT_FALSE(AssetPaths::IsSafeRelative("../secret.png"));
  EXPECT_FALSE(AssetPaths::IsSafeRelative("/etc/passwd"));
  EXPECT_FALSE(AssetPaths::IsSafeRelative("art/../../x"));
  EXPECT_TRUE(AssetPaths::IsSafeRelative("art/bubble_1.png"));
  EXPECT_TRUE(AssetPaths::Find("../CMakeLists.txt").empty());
}

TEST(Textures, PicturesBeyondTheSizeLimitOrNotPngAreRefusedFromTheirHeader) {
  TempFolder temp;
  // A PNG signature and an IHDR claiming 60000 x 60000: decoding it once took 14 GB.
  auto header = [](uint32_t w, uint32_t h) {
    // The length is given because the literal holds zero bytes, where a string built without it
    // would end.
    std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    // Each size goes out as four bytes, highest first: 60000 is 0xEA60 and becomes 00 00 EA 60.
    for (uint32_t v : {w, h})
      for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<char>((v >> shift) & 0xFF));
    bytes += std::string("\x08\x06\0\0\0", 5) + std::string(4, '\0');
    return bytes;
  };
  const struct {
    const char* file;
    std::string bytes;
    // Matched as part of the log line, so a case may leave off the end of the message.
    const char* reason;
  } cases[] = {
      {"huge.png", header(60000, 60000), "the picture is 60000 x 60000 pixels; each side must be from 1 to 4096"},
      {"tall.png", header(16, 4097), "the picture is 16 x 4097 pixels"},
      {"empty.png", header(0, 16), "the picture is 0 x 16 pixels"},
      {"picture.bmp", "BM" + std::string(60, '\0'), "not a PNG file"},
      {"short.png", "\x89PNG", "not a PNG file (too short)"},
  };
  for (const auto& c : cases) {
    temp.Write(c.file, c.bytes);
    // A fresh capture for each file makes the single expected line belong to that file alone.
    LogCapture log;
    const auto texture = Texture::FromFile(temp / c.file);
    EXPECT_TRUE(texture->isPlaceholder()) << c.file;
    ASSERT_EQ(log.Lines().size(), 1u) << c.file;
    EXPECT_NE(log.Lines()[0].text.find(std::string("refused '") + (temp / c.file).string() + "': " + c.reason),
              std::string::npos)
        << log.Lines()[0].text;
  }
  // At the limit the picture loads.
  SDL_Surface* edge = SDL_CreateRGBSurfaceWithFormat(0, Texture::kMaxSide, 1, 32, SDL_PIXELFORMAT_RGBA32);
  // The widest picture allowed, one pixel high: the limit of 4096 is itself accepted, while 4097
  // was refused above.
  ASSERT_EQ(IMG_SavePNG(edge, (temp / "edge.png").string().c_str()), 0);
  SDL_FreeSurface(edge);
  const auto texture = Texture::FromFile(temp / "edge.png");
  EXPECT_FALSE(texture->isPlaceholder());
  EXPECT_EQ(texture->width(), Texture::kMaxSide);
  // The cache outlives the test, so pictures from the temporary folder are dropped from it.
  Texture::ClearCache();
}

TEST(SpriteAtlasTest, AnUnusableEntryIsSkippedWithALineAndTheRestLoads) {
  TempFolder generated;
  std::filesystem::create_directories(generated / "art");
  generated.Write("art/art_manifest.json", R"({"sprites": {
      "named_by_number": {"file": 7},
      "wide": {"width": 1e10},
      "huge_slice": {"slice": [1e300, 0, 0, 0]},
      "far_pivot": {"pivot": [0.5, 1e40]},
      "escape": {"file": "../../etc/passwd"},
      "fine": {"width": 16, "height": 16}}})");
  Engine engine;
  // The root must be set before Reload, so that the index is read from the new folder.
  AssetPaths::SetGeneratedRoot(generated.path());
  SpriteAtlas::Reload();
  LogCapture log;
  // Names is what reads the index: Reload ran before the capture began, yet the messages about the
  // entries are all caught.
  EXPECT_EQ(SpriteAtlas::Names(), (std::vector<std::string>{"fine"}));
  std::string lines;
  for (const auto& line : log.Lines()) lines += line.text + "\n";
  for (const char* expected : {"sprite 'named_by_number': \"file\" must be a file name, found number 7",
                               "sprite 'wide': \"width\" must be a whole number of pixels from 0 to 4096, found number",
                               "sprite 'huge_slice': \"slice\" must list four insets", "sprite 'far_pivot': \"pivot\"",
                               "sprite 'escape': names the file '../../etc/passwd'"})
    EXPECT_NE(lines.find(expected), std::string::npos) << expected << "\n" << lines;
  // One line for each of the five bad entries and none for "fine". The extreme numbers still fit a
  // double, so the JSON parses and each entry is judged by itself.
  EXPECT_EQ(log.Lines().size(), 5u) << lines;

  // A number too large for a double: the whole index is refused with its place, nothing aborts.
  generated.Write("art/art_manifest.json", "{\"sprites\": {\"a\": {\"width\": 1e400}}}");
  // Here 1e400 is beyond a double's range of about 1.8e308, so parsing itself fails and no entry
  // survives. Column 29 is where the number begins.
  SpriteAtlas::Reload();
  LogCapture overflow;
  EXPECT_TRUE(SpriteAtlas::Names().empty());
  ASSERT_EQ(overflow.Lines().size(), 1u);
  EXPECT_NE(overflow.Lines()[0].text.find("line 1 column 29: invalid JSON: number overflow parsing '1e400'"),
            std::string::npos)
      << overflow.Lines()[0].text;
  // Roots and index are static, so they are put back for the tests that follow.
  AssetPaths::SetGeneratedRoot({});
  SpriteAtlas::Reload();
}

TEST(SpriteAtlasTest, ReadsTheGeneratedIndexAndPrefersAnArtistsFile) {
  TempFolder content, generated;
  std::filesystem::create_directories(content / "art");
  std::filesystem::create_directories(generated / "art");
  generated.Write("art/art_manifest.json", R"({"sprites": {
      "panel": {"file": "panel.png", "width": 40, "height": 20, "slice": [4, 3, 2, 1], "pivot": [0.25, 0.2]},
      "gem": {"file": "gem.png", "width": 16, "height": 16}}})");
  // Writes a solid picture whose size and red value differ between calls, which lets a test tell
  // which file was loaded.
  auto save = [](const std::filesystem::path& file, int w, int h, Uint8 r) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, r, 0, 0, 255));
    IMG_SavePNG(s, file.string().c_str());
    SDL_FreeSurface(s);
  };
  save(generated / "art/panel.png", 40, 20, 10);
  save(generated / "art/gem.png", 16, 16, 20);
  // It is 32 pixels wide against 16 for the generated one, so the width alone shows which of the
  // two was chosen.
  save(content / "art/gem.png", 32, 32, 200);  // an artist's replacement

  Engine engine;
  Resources::SetContentRoot(content.path());
  AssetPaths::SetGeneratedRoot(generated.path());
  // Both roots are in place before the index and the pictures are dropped, so nothing found under
  // earlier roots is reused.
  SpriteAtlas::Reload();
  Texture::ClearCache();

  auto panel = SpriteAtlas::Get("panel");
  EXPECT_FALSE(panel->texture->isPlaceholder());
  EXPECT_FLOAT_EQ(panel->rect.width, 40);
  // The index lists insets as left, top, right, bottom: 4, 3, 2, 1.
  EXPECT_FLOAT_EQ(panel->border.left, 4);
  EXPECT_FLOAT_EQ(panel->border.top, 3);
  EXPECT_FLOAT_EQ(panel->border.right, 2);
  EXPECT_FLOAT_EQ(panel->border.bottom, 1);
  EXPECT_FLOAT_EQ(panel->pivot.x, 0.25f);
  // The file says 0.2 down from the top, which is 1 - 0.2 = 0.8 up from the bottom.
  EXPECT_FLOAT_EQ(panel->pivot.y, 0.8f);  // the index counts from the top
  // 40 pixels measuring 0.4 units means 100 pixels per unit.
  EXPECT_NEAR(panel->worldSize().x, 0.4f, 1e-6f);

  auto gem = SpriteAtlas::Get("gem");
  EXPECT_EQ(gem->texture->width(), 32);
  EXPECT_EQ(SpriteAtlas::Get("gem"), gem);
  // The names come back sorted, although the index lists the panel first.
  EXPECT_EQ(SpriteAtlas::Names(), (std::vector<std::string>{"gem", "panel"}));

  Resources::SetContentRoot({});
  AssetPaths::SetGeneratedRoot({});
  SpriteAtlas::Reload();
  Texture::ClearCache();
}

TEST(SpriteRendererTest, SlicedDrawingKeepsBordersAndStretchesTheMiddle) {
  Engine engine;
  auto& r = GameObject::Create("panel").AddComponent<SpriteRenderer>();
  r.sprite = Sprite::FromTexture(Solid(255, 255, 255, 10), 10);  // 1 × 1 world unit
  r.sprite->border = {2, 2, 2, 2};                                // 0.2 units each side
  r.drawMode = SpriteRenderer::DrawMode::Sliced;
  r.size = {3, 1};
  DrawList list;
  r.Draw(list);
  // Three columns by three rows, with the bottom left piece first, which puts the middle at index
  // 4.
  ASSERT_EQ(list.commands().size(), 9u);
  const DrawCommand& middle = list.commands()[4];
  // The borders keep their 0.2 units and the middle takes the rest: 3 - 0.4 = 2.6 across and 1 -
  // 0.4 = 0.6 up.
  EXPECT_NEAR(middle.size.x, 2.6f, 1e-5f);
  EXPECT_NEAR(middle.size.y, 0.6f, 1e-5f);
  // Texture coordinates ignore the drawn size: the middle starts at pixel 2 of 10 and covers 6 of
  // them.
  EXPECT_NEAR(middle.uv.x, 0.2f, 1e-6f);
  EXPECT_NEAR(middle.uv.width, 0.6f, 1e-6f);
  const DrawCommand& corner = list.commands()[0];  // bottom left
  EXPECT_NEAR(corner.size.x, 0.2f, 1e-5f);
  EXPECT_NEAR(corner.center.x, -1.5f + 0.1f, 1e-5f);
  EXPECT_NEAR(corner.center.y, -0.5f + 0.1f, 1e-5f);
  // Texture rows count from the top, so the lowest two of ten start at 8 / 10.
  EXPECT_NEAR(corner.uv.y, 0.8f, 1e-6f);  // the bottom rows of the texture
}

namespace {
struct Strip {
  std::vector<DrawVertex> v;
  std::vector<int> i;
};
// Keeps the {1, 1} argument fixed, so that the tests vary only the offset and whether the strip is
// textured.
Strip Build(const LineRenderer& line, Vector2 offset, bool textured) {
  Strip s;
  line.BuildStrip(offset, {1, 1}, textured, s.v, s.i);
  return s;
}
}  // namespace

TEST(LineRendererTest, MitredStripWithWidthAndColourAlongTheLength) {
  Engine engine;
  auto& line = GameObject::Create("line").AddComponent<LineRenderer>();
  line.SetPositions({{0, 0}, {1, 0}, {1, 1}});
  line.startWidth = 0.2f;
  line.endWidth = 0.4f;
  line.SetColors({1, 0, 0, 1}, {0, 0, 1, 1});
  Strip s = Build(line, {}, false);
  ASSERT_EQ(s.v.size(), 8u);  // one quad per segment
  // Each quad is four vertices and two triangles, so two segments give 8 vertices and 12 indices.
  ASSERT_EQ(s.i.size(), 12u);
  EXPECT_NEAR(s.v[0].position.y, 0.1f, 1e-5f);   // left of the start, half the start width
  EXPECT_NEAR(s.v[1].position.y, -0.1f, 1e-5f);
  // The corner at (1, 0) is mitred: its edge points sit on the diagonal, half width 0.15 out.
  EXPECT_NEAR(s.v[2].position.x, 0.85f, 1e-5f);
  // The corner is half way along the length of 2, so its width is 0.3. The left edges of the two
  // segments are y = 0.15 and x = 0.85, and they meet at this point.
  EXPECT_NEAR(s.v[2].position.y, 0.15f, 1e-5f);
  EXPECT_NEAR(s.v[3].position.x, 1.15f, 1e-5f);
  EXPECT_NEAR(s.v[3].position.y, -0.15f, 1e-5f);
  EXPECT_NEAR(s.v[6].position.x, 0.8f, 1e-5f);   // the end, half the end width either side
  EXPECT_NEAR(s.v[7].position.x, 1.2f, 1e-5f);
  EXPECT_NEAR(s.v[2].color.r, 0.5f, 1e-5f);      // half way along
  EXPECT_NEAR(s.v[7].color.b, 1.0f, 1e-5f);

  // A single point has no direction or length: the strip is empty and Draw adds no command.
  line.SetPositionCount(1);
  EXPECT_TRUE(Build(line, {}, false).v.empty());
  DrawList list;
  line.Draw(list);
  EXPECT_TRUE(list.commands().empty());
}

TEST(LineRendererTest, TiledTextureIsCutAtEveryRepeatAndScrollsWithTheOffset) {
  Engine engine;
  auto& line = GameObject::Create("line").AddComponent<LineRenderer>();
  line.SetPositions({{0, 0}, {2.5f, 0}});
  line.textureMode = LineRenderer::TextureMode::Tile;
  // With an offset of 0.25 and one repeat per unit, the first piece ends after 0.75 units, where u
  // reaches 1.
  Strip s = Build(line, {0.25f, 0}, true);
  // u runs 0.25 → 2.75: pieces 0.25..1, 0..1, 0..0.75, cut at x = 0.75 and 1.75.
  ASSERT_EQ(s.v.size(), 12u);
  // Read in pairs, the start and end of each piece. A cut appears twice, since the end of one
  // piece has u = 1 and the start of the next, at the same x, has u = 0.
  const float xs[] = {0, 0.75f, 0.75f, 1.75f, 1.75f, 2.5f};
  const float us[] = {0.25f, 1, 0, 1, 0, 0.75f};
  for (int piece = 0; piece < 3; ++piece) {
    for (int end = 0; end < 2; ++end) {
      // Each piece has its own four vertices, two at its start and two at its end, so this picks
      // the first vertex of either end.
      const DrawVertex& v = s.v[static_cast<size_t>(piece * 4 + end * 2)];
      EXPECT_NEAR(v.position.x, xs[piece * 2 + end], 1e-5f) << "piece " << piece;
      EXPECT_NEAR(v.uv.x, us[piece * 2 + end], 1e-5f) << "piece " << piece;
    }
  }
  line.textureMode = LineRenderer::TextureMode::Stretch;
  Strip stretched = Build(line, {}, true);
  // Stretching needs no cuts: one quad runs from u = 0 to 1 whatever the line's length.
  ASSERT_EQ(stretched.v.size(), 4u);
  EXPECT_NEAR(stretched.v[2].uv.x, 1.0f, 1e-6f);
}

TEST(LineRendererTest, BodyLayerDrawsUnderTheCentreLine) {
  Engine engine;
  auto& line = GameObject::Create("line").AddComponent<LineRenderer>();
  line.SetPositions({{0, 0}, {1, 0}});
  line.material = Material::Create();
  auto centre = Solid(255, 255, 255), body = Solid(0, 0, 255);
  line.material->SetMainTexture(centre);
  line.material->SetTexture(Material::kSecondTex, body);
  DrawList list;
  line.Draw(list);
  // The texture checks below depend on this sort, which brings the body layer before the centre
  // line.
  list.Sort();
  ASSERT_EQ(list.commands().size(), 2u);
  EXPECT_EQ(list.commands()[0].texture, body.get());
  EXPECT_EQ(list.commands()[1].texture, centre.get());

  // Even width and colour: one turned quad per segment over a strip of repeated copies.
  line.material->SetTexture(Material::kSecondTex, nullptr);
  // The first segment rises at 45 degrees and the second goes straight up for one unit, so both
  // the angle and the running u can be checked.
  line.SetPositions({{0, 0}, {1.5f, 1.5f}, {1.5f, 2.5f}});
  line.SetWidth(0.25f);
  line.textureMode = LineRenderer::TextureMode::Tile;
  line.material->SetMainTextureOffset({0.5f, 0});
  // Removes the two commands of the first drawing, which would otherwise be counted again.
  list.Clear();
  line.Draw(list);
  ASSERT_EQ(list.commands().size(), 2u);
  const DrawCommand& first = list.commands()[0];
  // About 2.12 units, which is also how far u advances over the first segment.
  const float diagonal = 1.5f * std::sqrt(2.0f);
  EXPECT_EQ(first.kind, DrawCommand::Kind::Quad);
  EXPECT_NEAR(first.rotationDeg, 45, 1e-4f);
  EXPECT_NEAR(first.size.x, diagonal, 1e-5f);
  EXPECT_NEAR(first.size.y, 0.25f, 1e-6f);
  EXPECT_NEAR(first.center.x, 0.75f, 1e-5f);
  // u runs 0.5 → 2.62 over the first segment: three repeats of a strip of four copies.
  ASSERT_NE(first.texture, centre.get());
  EXPECT_EQ(first.texture->width(), 4 * centre->width());
  // The strip holds four copies side by side, so u is divided by four: the start 0.5 becomes 0.125
  // and the length 2.12 becomes 0.53.
  EXPECT_NEAR(first.uv.x, 0.5f / 4, 1e-5f);
  EXPECT_NEAR(first.uv.width, diagonal / 4, 1e-5f);
  const DrawCommand& second = list.commands()[1];  // u 2.62 → 3.62, from the strip's third copy
  // Two whole repeats are taken off the running u before dividing: 2.62 - 2 = 0.62, and 0.62 / 4
  // is about 0.155.
  EXPECT_NEAR(second.uv.x, (0.5f + diagonal - 2) / 4, 1e-5f);
  EXPECT_NEAR(second.rotationDeg, 90, 1e-4f);
}

TEST(ParticleSystemTest, BurstsRatesLifetimeAndTheCap) {
  Engine engine;
  auto& ps = GameObject::Create("fx").AddComponent<ParticleSystem>();
  ps.looping = false;
  ps.duration = 2;
  ps.rateOverTime = 0;
  ps.startLifetime = 1.0f;
  // Twelve particles at the start and three at half a second. With a rate of zero and a life of
  // one second, each count below follows from these two bursts.
  ps.bursts = {{0, 12}, {0.5f, 3}};
  engine.Step();
  EXPECT_TRUE(ps.isPlaying());
  EXPECT_EQ(ps.particleCount(), 12);
  engine.StepSeconds(0.5f);
  EXPECT_EQ(ps.particleCount(), 15);
  engine.StepSeconds(0.5f);  // the first burst has lived its second
  EXPECT_EQ(ps.particleCount(), 3);
  // The second burst was thrown at 0.5 s and is gone by 1.5 s, while this step reaches about 1.6
  // s.
  engine.StepSeconds(0.6f);
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_TRUE(ps.isPlaying());  // the cycle of 2 s is not over yet
  // Passes the duration of 2 s. Without looping and with no particle left, the system stops by
  // itself.
  engine.StepSeconds(0.5f);
  EXPECT_FALSE(ps.isPlaying());
  EXPECT_TRUE(ps.isStopped());

  ps.maxParticles = 5;
  ps.Play();
  engine.Step();
  // The burst of twelve is cut to the cap of five.
  EXPECT_EQ(ps.particleCount(), 5);

  ps.Stop();
  EXPECT_FALSE(ps.isPlaying());
  EXPECT_EQ(ps.particleCount(), 5);  // they live out their time
  ps.Clear();
  // Stop only ends the emission, and isStopped holds once no particle is left, which Clear brings
  // about at once.
  EXPECT_TRUE(ps.isStopped());

  auto& rate = GameObject::Create("rate").AddComponent<ParticleSystem>();
  rate.rateOverTime = 30;
  rate.startLifetime = 5.0f;
  engine.StepSeconds(1.0f);
  // Thirty a second for one second, all still alive with a life of five. One either way is allowed
  // for how the rate falls on frames.
  EXPECT_NEAR(rate.particleCount(), 30, 1);
}

TEST(ParticleSystemTest, TheSameSeedThrowsTheSameParticles) {
  Engine engine;
  auto run = [&] {
    // Seeding inside the lambda gives both runs the same random numbers. Seeding once outside
    // would let the second run continue where the first left off.
    Random::Seed(7);
    auto& ps = GameObject::Create("fx").AddComponent<ParticleSystem>();
    ps.shape = ParticleSystem::ShapeType::Circle;
    ps.radius = 1;
    ps.startSpeed = MinMax(1, 3);
    ps.bursts = {{0, 4}};
    ps.rateOverTime = 0;
    engine.Step();
    std::vector<Vector2> at;
    // Positions are copied out before the system is destroyed, as they are compared after both
    // runs.
    for (const auto& p : ps.particles()) at.push_back(p.position);
    Destroy(ps.gameObject());
    return at;
  };
  auto a = run();
  auto b = run();
  ASSERT_EQ(a.size(), 4u);
  EXPECT_EQ(a, b);
  // Guards against an empty success: particles all sitting at one point would also be equal
  // between runs.
  EXPECT_NE(a[0], a[1]);
}

TEST(AnimatorTest, TriggersDriveStatesAndRestoreTheRestingPose) {
  Engine engine;
  auto& go = GameObject::Create("bubble");
  // A scale other than 1 shows that the restored pose is the object's own and not a default.
  go.transform().SetLocalScale({2, 2, 1});
  auto& sprite = go.AddComponent<SpriteRenderer>();
  auto& anim = go.AddComponent<Animator>();
  ASSERT_TRUE(anim.SetController("Animators/Bubble"));
  EXPECT_EQ(anim.GetCurrentState(), "Idle");
  EXPECT_FALSE(anim.IsPlaying());

  anim.SetTrigger("Explode");
  EXPECT_EQ(anim.GetCurrentState(), "Explode");
  EXPECT_TRUE(anim.IsPlaying());
  EXPECT_FALSE(anim.IsTriggerSet("Explode"));  // taken by the transition
  std::vector<std::string> finished;
  anim.OnStateFinished([&](const std::string& s) { finished.push_back(s); });
  // Long enough for the Explode clip to end, which fires the callback registered just before.
  engine.StepSeconds(0.5f);
  EXPECT_FALSE(anim.IsPlaying());
  EXPECT_EQ(finished, std::vector<std::string>{"Explode"});
  EXPECT_NEAR(go.transform().localScale().x, 0, 1e-5f);  // the clip's last pose holds
  EXPECT_NEAR(sprite.color().a, 0, 1e-5f);

  go.SetActive(false);  // back to the pool
  // Switching the object off undoes the clip's last pose, so one taken from a pool again isn't
  // left at zero scale and fully transparent.
  EXPECT_NEAR(go.transform().localScale().x, 2, 1e-5f);
  EXPECT_NEAR(sprite.color().a, 1, 1e-5f);
  go.SetActive(true);
  EXPECT_EQ(anim.GetCurrentState(), "Idle");

  auto& button = GameObject::Create("button").AddComponent<Animator>();
  button.transform().SetLocalScale({3, 3, 1});
  button.SetController("Animators/Button");
  button.SetTrigger("Pressed");
  engine.Step();
  // One frame into the press the button is already smaller than its resting scale of 3.
  EXPECT_LT(button.transform().localScale().x, 3);
  engine.StepSeconds(0.5f);
  EXPECT_EQ(button.GetCurrentState(), "Idle");  // the follow-up state
  EXPECT_FLOAT_EQ(button.transform().localScale().x, 3);
}

TEST(AnimatorTest, PendingTriggersEventsAndUnknownStates) {
  Engine engine;
  auto c = std::make_shared<AnimatorController>();
  c->name = "test";
  AnimationClip move;
  // Moves x from 0 to 2 over one second, with an event half way.
  move.Add(AnimatedProperty::PositionX, AnimationCurve::Linear(0, 0, 1, 2));
  move.AddEvent(0.5f, "half");
  // The controller begins in the state added first, here A, as the check after SetTrigger shows.
  c->AddState("A", nullptr).AddState("B", nullptr).AddState("Move", std::make_shared<const AnimationClip>(move));
  c->AddTransition("go", "Move", "B");  // only from B
  auto& anim = GameObject::Create("x").AddComponent<Animator>();
  // The clip's value is added to this resting position, so x runs from 1 to 3.
  anim.transform().SetLocalPosition({1, 0, 0});
  anim.SetController(c);
  std::vector<std::string> events;
  anim.OnEvent([&](const std::string& e) { events.push_back(e); });

  anim.SetTrigger("go");
  EXPECT_EQ(anim.GetCurrentState(), "A");
  EXPECT_TRUE(anim.IsTriggerSet("go"));  // waits for a state that takes it
  // Play changes the state directly. The trigger still waiting is then taken in the next step,
  // because B is the state its transition starts from.
  anim.Play("B");
  engine.Step();
  EXPECT_EQ(anim.GetCurrentState(), "Move");
  engine.StepSeconds(0.75f);
  EXPECT_EQ(events, std::vector<std::string>{"half"});
  // The step that entered Move also advanced the clip by one frame, so x is about 1 + 2 * 0.767 =
  // 2.53. The tolerance is less than one frame's travel of 0.033.
  EXPECT_NEAR(anim.transform().localPosition().x, 1 + 2 * (0.75f + 1 / 60.0f), 0.02f);

  LogCapture log;
  anim.Play("Nowhere");
  // An unknown state leaves the current one running and costs one log line.
  EXPECT_EQ(anim.GetCurrentState(), "Move");
  EXPECT_EQ(log.Lines().size(), 1u);
}

TEST(VisibilityTest, RenderersOffTheCameraViewAreNotVisible) {
  Engine engine;
  engine.SetBackend(std::make_unique<NullBackend>(engine));
  MakeCamera(5, {0, 0, 0, 1});
  SpriteRenderer& s = MakeSprite(Solid(255, 255, 255), {0, 0}, 1, 0);
  engine.Step();
  EXPECT_TRUE(s.isVisible());
  s.transform().SetPosition({0, 7});  // the view ends at y = 5; the sprite spans 6.5..7.5
  engine.Step();
  EXPECT_FALSE(s.isVisible());
  // The sprite now spans 4.9 to 5.9, so a tenth of a unit lies inside the view, and partly inside
  // counts as visible.
  s.transform().SetPosition({0, 5.4f});  // its lower edge touches the view
  engine.Step();
  EXPECT_TRUE(s.isVisible());
  s.SetEnabled(false);
  // Switching the renderer off shows at once, without a step, unlike a move.
  EXPECT_FALSE(s.isVisible());
}

TEST(SdlBackendTest, TranslatesMouseToBottomLeftPixelsAndForwardsText) {
  Engine engine;
  SdlBackend::Options o;
  o.offscreen = true;
  o.w = 100;
  o.h = 300;
  o.openAudio = false;
  std::string error;
  auto backend = SdlBackend::Create(engine, o, &error);
  ASSERT_TRUE(backend) << error;
  SdlBackend* sdl = backend.get();
  engine.SetBackend(std::move(backend));
  std::string typed;
  std::vector<TextKey> keys;
  sdl->SetTextInputHandler([&](const std::string& t) { typed += t; });
  sdl->SetTextKeyHandler([&](TextKey k) { keys.push_back(k); });

  SDL_Event down{};
  down.type = SDL_MOUSEBUTTONDOWN;
  down.button.button = SDL_BUTTON_LEFT;
  down.button.x = 10;
  down.button.y = 50;
  SDL_PushEvent(&down);
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  // Copies at most the size of SDL's fixed text buffer and always ends it with a zero. The letter
  // takes two bytes in UTF-8 and must arrive whole.
  SDL_strlcpy(text.text.text, "é", sizeof text.text.text);
  // SDL copies the event into its queue, so the same variable can be pushed again after text input
  // is started.
  SDL_PushEvent(&text);  // text input is off: ignored
  engine.Step();
  // A left mouse press also counts as one touch, at the same position.
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_FLOAT_EQ(Input::GetTouch(0).position.x, 10);
  // SDL counts y down from the top, so 50 in a window 300 high becomes 300 - 50 = 250 from the
  // bottom.
  EXPECT_FLOAT_EQ(Input::GetTouch(0).position.y, 250);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(typed, "");

  sdl->StartTextInput();
  // The same event now reaches the handler. Queued events are handled during Step, so the text and
  // the key are checked only after it.
  SDL_PushEvent(&text);
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_BACKSPACE;
  SDL_PushEvent(&key);
  engine.Step();
  EXPECT_EQ(typed, "é");
  EXPECT_EQ(keys, std::vector<TextKey>{TextKey::Backspace});

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  engine.Step();
  // The quit event only raises this flag. A single Step still returns normally, and the test reads
  // the flag afterwards.
  EXPECT_TRUE(sdl->QuitRequested());
}
