// UI toolkit: layout in camera world space, hit testing, fills, scrolling, pointer dispatch,
// text rasterising and the input field — headless, drawing into a DrawList.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/Texture.h"
#include "platform/time/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasUtils.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextRasterizer.h"

using namespace Quorrel::Platform;

namespace {

// One canvas unit is 10 / 2340, about 0.0043 world units, on the default screen, so this tolerance
// is about a fortieth of a canvas unit.
constexpr float kEps = 1e-4f;

// Tests give positions in canvas units, turn them into pixels with Screen for pointer input, and
// scale them by 10 / 2340 to compare world results. The engine is a member, so it already exists
// when the constructor body creates the camera and canvas.
class UiTest : public ::testing::Test {
 protected:
  UiTest() {
    GameObject& cam = GameObject::Create("Main Camera");
    cam.SetTag(Camera::kMainCameraTag);
    camera = &cam.AddComponent<Camera>();
    // The orthographic size is half the height of the view, so the camera sees 10 world units from
    // bottom to top.
    camera->SetOrthographicSize(5);
    canvas = &MakeCanvas("Canvas");
  }

  // Canvases made with the defaults share a layer and an order, which leaves only the order of
  // creation to rank them.
  Canvas& MakeCanvas(const char* name, int layer = SortingLayer::UI, int order = 0) {
    Canvas& c = GameObject::Create(name).AddComponent<Canvas>();
    c.sortingLayer = layer;
    c.sortingOrder = order;
    return c;
  }

  // A UI object of `size` centred `at` canvas units from its parent's centre.
  static GameObject& Box(const char* name, Transform& parent, Vector2 at, Vector2 size) {
    GameObject& go = GameObject::Create(name, &parent);
    RectTransform& rt = RectTransform::Of(go);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(at);
    return go;
  }
  static Image& ImageBox(const char* name, Transform& parent, Vector2 at, Vector2 size) {
    return Box(name, parent, at, size).AddComponent<Image>();
  }

  // The 540 × 1170 screen shows the canvas at half a pixel per unit, centred.
  static Vector2 Screen(Vector2 canvasPoint) { return {270 + canvasPoint.x * 0.5f, 585 + canvasPoint.y * 0.5f}; }

  // Keeps the order of RaycastAll, topmost first, so that tests can compare the whole stack and
  // not just the winner.
  std::vector<std::string> HitNames(Vector2 screen) {
    std::vector<std::string> names;
    for (const RaycastResult& r : EventSystem::Get().RaycastAll(screen)) names.push_back(r.gameObject->name());
    return names;
  }

  // Queues one event and runs one frame to dispatch it. Every call therefore takes 1/60 s, which
  // is what gives a series of moves a speed in the scroll tests.
  void Pointer(PointerEvent::Kind kind, Vector2 at) {
    engine.input().PushPointer({kind, at.x, at.y, 0, PointerSource::Mouse});
    engine.Step();
  }

  // Draws into a new list without stepping the engine, so changes made just before the call must
  // already show in the commands.
  DrawList Draw(Canvas& c) {
    DrawList list;
    c.Draw(list);
    return list;
  }

  Engine engine;
  Camera* camera = nullptr;
  Canvas* canvas = nullptr;
};

// The corners come in the order bottom left, top left, top right, bottom right, in world space; z
// is not compared.
void ExpectCorners(RectTransform& rt, Vector2 lo, Vector2 hi, const std::string& what) {
  Vector3 c[4];
  rt.GetWorldCorners(c);
  const Vector2 expected[4] = {lo, {lo.x, hi.y}, hi, {hi.x, lo.y}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(c[i].x, expected[i].x, kEps) << what << " corner " << i;
    EXPECT_NEAR(c[i].y, expected[i].y, kEps) << what << " corner " << i;
  }
}

// ---- layout ----------------------------------------------------------------------------------

TEST_F(UiTest, RectsResolveToCameraWorldCorners) {
  // 540 × 1170 pixels: the canvas is 1080 × 2340 units over a view 10 units tall.
  EXPECT_NEAR(canvas->scaleFactor(), 0.5f, kEps);
  // 540 pixels at half a pixel per unit make 1080 units, and 1170 pixels make 2340.
  EXPECT_NEAR(canvas->rootSize().x, 1080, 1e-3f);
  EXPECT_NEAR(canvas->rootSize().y, 2340, 1e-3f);
  const float s = 10.0f / 2340.0f;  // world units per canvas unit

  Transform& root = canvas->transform();
  RectTransform& full = RectTransform::Of(GameObject::Create("full", &root));
  full.Stretch();
  RectTransform& centred = RectTransform::Of(Box("centred", root, {100, -50}, {200, 100}));
  RectTransform& topBar = RectTransform::Of(GameObject::Create("top bar", &root));
  // Anchored along the whole top edge with the pivot on its own top edge: a width delta of 0 means
  // the parent's width, and the 200 units of height hang down from 1170 to 970.
  topBar.SetAnchors({0, 1}, {1, 1});
  topBar.SetPivot({0.5f, 1});
  topBar.SetSizeDelta({0, 200});
  topBar.SetAnchoredPosition({0, 0});
  RectTransform& inset = RectTransform::Of(GameObject::Create("inset", &centred.transform()));
  inset.Stretch();
  // The offsets are measured inwards from the stretched edges. The parent spans 0 to 200 in x and
  // -100 to 0 in y, so the inset spans 10 to 190 and -80 to -20.
  inset.SetOffsetMin({10, 20});
  inset.SetOffsetMax({-10, -20});

  struct Case {
    RectTransform* rect;
    Vector2 lo, hi;  // canvas units from the view centre
  };
  const Case cases[] = {
      {&full, {-540, -1170}, {540, 1170}},
      {&centred, {0, -100}, {200, 0}},
      {&topBar, {-540, 970}, {540, 1170}},
      {&inset, {10, -80}, {190, -20}},
  };
  for (const Case& c : cases)
    ExpectCorners(*c.rect, c.lo * s, c.hi * s, c.rect->gameObject().name());

  Vector3 mid = CanvasUtils::CanvasToWorldPoint(centred);
  EXPECT_NEAR(mid.x, 100 * s, kEps);
  EXPECT_NEAR(mid.y, -50 * s, kEps);
  EXPECT_NEAR(full.rect().width, 1080, 1e-3f);

  // A taller phone shape: the canvas stays 1080 wide and grows in height; stretched rects follow.
  engine.SetScreenSize(1080, 1920);
  EXPECT_NEAR(canvas->rootSize().y, 1920, 1e-3f);
  // The view is still 10 world units tall, so its half width is 5 * 1080 / 1920 = 2.8125. The
  // canvas is now 1920 units high, which makes the 200 unit bar about 1.04 world units tall.
  float w2 = 5.0f * 1080 / 1920;
  ExpectCorners(full, {-w2, -5}, {w2, 5}, "full after resize");
  ExpectCorners(topBar, {-w2, 5 - 200 * 10.0f / 1920}, {w2, 5}, "top bar after resize");
}

TEST_F(UiTest, TransformMovesBecomeTheAnchoredPosition) {
  Transform& root = canvas->transform();
  RectTransform& panel = RectTransform::Of(Box("panel", root, {0, 0}, {400, 400}));
  RectTransform& badge = RectTransform::Of(GameObject::Create("badge", &panel.transform()));
  // Anchored to the parent's top right corner, so the anchored position is an offset from that
  // corner while the local position is not.
  badge.SetAnchors({1, 1}, {1, 1});
  badge.SetSizeDelta({40, 40});
  badge.SetAnchoredPosition({-50, -50});

  // What a LocalMove tween does: write the Transform directly.
  Vector3 local = badge.transform().localPosition();
  // The corner is 200 units from the panel's centre, so the badge starts at local x 200 - 50 =
  // 150. Moving it to 180 has to be read back as an anchored x of -20, or the next layout would
  // undo the move.
  badge.transform().SetLocalPosition({local.x + 30, local.y, local.z});
  EXPECT_EQ(badge.anchoredPosition(), (Vector2{-20, -50}));

  // The parent grows: the badge keeps its place relative to the top-right corner.
  panel.SetSizeDelta({600, 400});
  const float s = 10.0f / 2340.0f;
  // The right edge is now 300 units from the centre and the badge keeps its 20 unit offset from
  // it, which gives 280.
  EXPECT_NEAR(CanvasUtils::CanvasToWorldPoint(badge).x, (300 - 20) * s, kEps);

  // Reparenting without keeping the world position keeps the anchored position.
  RectTransform& other = RectTransform::Of(Box("other", root, {0, -600}, {200, 200}));
  badge.transform().SetParent(&other.transform(), false);
  EXPECT_EQ(badge.anchoredPosition(), (Vector2{-20, -50}));
  // The new parent's centre is at -600 and its top edge 100 above that, so 50 units below the
  // corner is -550.
  EXPECT_NEAR(CanvasUtils::CanvasToWorldPoint(badge).y, (-600 + 100 - 50) * s, kEps);
}

// ---- hit testing -----------------------------------------------------------------------------

class AcceptRightHalf final : public Component, public ICanvasRaycastFilter {
 public:
  // Points arrive in screen pixels, and 270 is the middle of the 540 pixel screen, which is where
  // the centred images in the test have their middle.
  bool IsRaycastLocationValid(Vector2 screenPoint) override { return screenPoint.x >= 270; }
};

TEST_F(UiTest, HitsComeTopmostFirst) {
  Transform& root = canvas->transform();
  // In x, bottom covers -200 to 200 and top covers -100 to 300. So 50 lies in both, -150 only in
  // bottom, and a y of 500 is outside either one.
  ImageBox("bottom", root, {0, 0}, {400, 400});
  Image& top = ImageBox("top", root, {100, 0}, {400, 400});

  EXPECT_EQ(HitNames(Screen({50, 0})), (std::vector<std::string>{"top", "bottom"}));
  EXPECT_EQ(HitNames(Screen({-150, 0})), (std::vector<std::string>{"bottom"}));
  EXPECT_TRUE(HitNames(Screen({0, 500})).empty());
  EXPECT_FALSE(EventSystem::IsPointerOverUI(Screen({0, 500})));
  EXPECT_TRUE(EventSystem::IsPointerOverUI(Screen({-150, 0})));

  // A later sibling draws on top: moving "top" first puts it below.
  top.transform().SetAsFirstSibling();
  EXPECT_EQ(HitNames(Screen({50, 0})), (std::vector<std::string>{"bottom", "top"}));
  top.transform().SetAsLastSibling();

  // An image that is no raycast target is passed over, and the hit goes on to what lies below it.
  top.raycastTarget = false;
  EXPECT_EQ(HitNames(Screen({50, 0})), (std::vector<std::string>{"bottom"}));
  top.raycastTarget = true;

  // Rotated and scaled rects are hit where they are drawn.
  top.transform().SetLocalScale({0.5f, 0.5f, 1});
  EXPECT_EQ(HitNames(Screen({250, 0})), (std::vector<std::string>{}));
  EXPECT_EQ(HitNames(Screen({150, 0})), (std::vector<std::string>{"top", "bottom"}));
}

TEST_F(UiTest, GroupsThatDoNotBlockLetHitsThrough) {
  Transform& root = canvas->transform();
  ImageBox("bottom", root, {0, 0}, {400, 400});
  // This object carries only the group and no graphic, so its own name never shows up among the
  // hits.
  GameObject& groupObject = Box("group", root, {0, 0}, {400, 400});
  CanvasGroup& group = groupObject.AddComponent<CanvasGroup>();
  Image& inner = ImageBox("inner", groupObject.transform(), {0, 0}, {200, 200});

  EXPECT_EQ(HitNames(Screen({0, 0})), (std::vector<std::string>{"inner", "bottom"}));
  // The switch on the group reaches its descendants: inner disappears from the hits although
  // nothing on inner itself has changed.
  group.blocksRaycasts = false;
  EXPECT_EQ(HitNames(Screen({0, 0})), (std::vector<std::string>{"bottom"}));
  // A group that ignores its parents decides for itself.
  CanvasGroup& own = inner.gameObject().AddComponent<CanvasGroup>();
  // The outer group still lets hits through, but inner's own group no longer asks it and blocks by
  // default.
  own.ignoreParentGroups = true;
  EXPECT_EQ(HitNames(Screen({0, 0})), (std::vector<std::string>{"inner", "bottom"}));
  // Alpha does not change hit testing; an invisible panel still swallows taps.
  group.SetAlpha(0);
  EXPECT_EQ(HitNames(Screen({0, 0})), (std::vector<std::string>{"inner", "bottom"}));
}

TEST_F(UiTest, HitFiltersRejectPoints) {
  Transform& root = canvas->transform();
  ImageBox("bottom", root, {0, 0}, {400, 400});
  Image& top = ImageBox("top", root, {0, 0}, {400, 400});
  // 585 is the middle of the 1170 pixel screen, so only the upper half of the image accepts hits.
  top.hitFilter = [](Vector2 screen) { return screen.y >= 585; };

  EXPECT_EQ(HitNames(Screen({0, 100}))[0], "top");
  // A rejected point falls through to the image below. That image covers every point tried here,
  // so the list is not empty when its first entry is read.
  EXPECT_EQ(HitNames(Screen({0, -100}))[0], "bottom");

  // The function is cleared before the component is added, so the next two checks depend on the
  // component alone.
  top.hitFilter = nullptr;
  top.gameObject().AddComponent<AcceptRightHalf>();
  EXPECT_EQ(HitNames(Screen({100, 0}))[0], "top");
  EXPECT_EQ(HitNames(Screen({-100, 0}))[0], "bottom");
}

TEST_F(UiTest, HigherSortingCanvasWins) {
  // Made before the base canvas's content, yet above it by order.
  Canvas& popup = MakeCanvas("popup canvas", SortingLayer::UI, 5);
  ImageBox("popup", popup.transform(), {0, 0}, {300, 300});
  ImageBox("screen", canvas->transform(), {0, 0}, {300, 300});
  EXPECT_EQ(HitNames(Screen({0, 0})), (std::vector<std::string>{"popup", "screen"}));

  // The layer outranks the order.
  Canvas& overlay = MakeCanvas("overlay canvas", SortingLayer::Overlay, -10);
  ImageBox("fade", overlay.transform(), {0, 0}, {300, 300});
  EXPECT_EQ(HitNames(Screen({0, 0}))[0], "fade");

  // Equal sorting: the canvas that joined later is on top, as it draws later.
  overlay.sortingLayer = SortingLayer::UI;
  overlay.sortingOrder = 5;
  EXPECT_EQ(HitNames(Screen({0, 0})), (std::vector<std::string>{"fade", "popup", "screen"}));

  // Without the inactive canvas the next one in order wins again; its images must not be found
  // while it is switched off.
  overlay.gameObject().SetActive(false);
  EXPECT_EQ(HitNames(Screen({0, 0}))[0], "popup");
}

// The mask spans -100 to 100 on both axes. The second image is 100 units tall and centred at y =
// 300, so it lies wholly beyond the mask.
TEST_F(UiTest, MasksClipDrawingAndHits) {
  GameObject& view = Box("view", canvas->transform(), {0, 0}, {200, 200});
  view.AddComponent<RectMask2D>();
  ImageBox("inside", view.transform(), {0, 0}, {100, 100});
  ImageBox("outside", view.transform(), {0, 300}, {100, 100});

  EXPECT_EQ(HitNames(Screen({0, 0})), (std::vector<std::string>{"inside"}));
  EXPECT_TRUE(HitNames(Screen({0, 300})).empty());

  DrawList list = Draw(*canvas);
  // The masked image is still drawn. It is the clip rectangle carried by each command that hides
  // it, while hit testing leaves it out altogether.
  ASSERT_EQ(list.commands().size(), 2u);
  const float s = 10.0f / 2340.0f;
  for (const DrawCommand& c : list.commands()) {
    EXPECT_TRUE(c.clip);
    EXPECT_NEAR(c.clipRect.width, 200 * s, kEps);
    EXPECT_NEAR(c.clipRect.x, -100 * s, kEps);
  }
}

// ---- images ----------------------------------------------------------------------------------

TEST_F(UiTest, FilledImagesDrawTheFilledPart) {
  Image& bar = ImageBox("bar", canvas->transform(), {0, 0}, {800, 100});
  bar.type = Image::Type::Filled;
  const float s = 10.0f / 2340.0f;
  struct Case {
    Image::FillMethod method;
    // Names the side the fill grows from: 0 is left or bottom, 1 is right or top, as the expected
    // rectangles show.
    int origin;
    float amount;
    // For example a quarter of 800 is 200 units. Filled from the left it runs from -400 to -200,
    // so its centre is at -300. The quad shrinks instead of squeezing the picture into a smaller
    // space.
    Vector2 centre, size;  // canvas units
    // v runs down from the top of the picture, so the lower half of the bar takes the part from
    // 0.5 to 1.
    Rect uv;
  };
  const Case cases[] = {
      {Image::FillMethod::Horizontal, 0, 0.25f, {-300, 0}, {200, 100}, {0, 0, 0.25f, 1}},
      {Image::FillMethod::Horizontal, 1, 0.25f, {300, 0}, {200, 100}, {0.75f, 0, 0.25f, 1}},
      {Image::FillMethod::Vertical, 0, 0.5f, {0, -25}, {800, 50}, {0, 0.5f, 1, 0.5f}},
      {Image::FillMethod::Vertical, 1, 0.5f, {0, 25}, {800, 50}, {0, 0, 1, 0.5f}},
      {Image::FillMethod::Horizontal, 0, 1.0f, {0, 0}, {800, 100}, {0, 0, 1, 1}},
  };
  for (const Case& c : cases) {
    bar.fillMethod = c.method;
    bar.fillOrigin = c.origin;
    bar.SetFillAmount(c.amount);
    DrawList list = Draw(*canvas);
    ASSERT_EQ(list.commands().size(), 1u);
    const DrawCommand& q = list.commands()[0];
    std::string what = "method " + std::to_string(static_cast<int>(c.method)) + " origin " + std::to_string(c.origin);
    EXPECT_EQ(q.kind, DrawCommand::Kind::Quad) << what;
    EXPECT_NEAR(q.center.x, c.centre.x * s, kEps) << what;
    EXPECT_NEAR(q.center.y, c.centre.y * s, kEps) << what;
    EXPECT_NEAR(q.size.x, c.size.x * s, kEps) << what;
    EXPECT_NEAR(q.size.y, c.size.y * s, kEps) << what;
    EXPECT_NEAR(q.uv.x, c.uv.x, kEps) << what;
    EXPECT_NEAR(q.uv.y, c.uv.y, kEps) << what;
    EXPECT_NEAR(q.uv.width, c.uv.width, kEps) << what;
    EXPECT_NEAR(q.uv.height, c.uv.height, kEps) << what;
  }
  // An empty fill adds no command at all, not even a quad of zero size.
  bar.SetFillAmount(0);
  EXPECT_TRUE(Draw(*canvas).commands().empty());
}

// The fill is drawn as triangles, so the test adds up their areas and finds their common centroid.
// The first tells how much of the rectangle is covered, the second on which side.
TEST_F(UiTest, RadialFillCoversItsShareOfTheRect) {
  Image& clock = ImageBox("clock", canvas->transform(), {0, 0}, {300, 200});
  clock.type = Image::Type::Filled;
  clock.fillMethod = Image::FillMethod::Radial360;
  const float s = 10.0f / 2340.0f;
  const float full = 300 * s * 200 * s;

  struct Case {
    // Quarter turns are used because they cut off exact quarters of any rectangle. On this 300 by
    // 200 one, an eighth of a turn from the top covers a twelfth of the area, so the area check
    // would not hold there.
    float amount;
    int origin;
    bool clockwise;
    int centroidSide;  // sign of the covered part's centroid x (0: centred)
  };
  const Case cases[] = {
      {0.5f, 0, true, -1},   // from the bottom, clockwise: the left half
      {0.5f, 0, false, +1},  // counter-clockwise: the right half
      {0.25f, 2, true, +1},  // from the top, clockwise: the top-right quarter
      {0.75f, 1, false, 0},
      {1.0f, 3, true, 0},
  };
  for (const Case& c : cases) {
    clock.SetFillAmount(c.amount);
    clock.fillOrigin = c.origin;
    clock.fillClockwise = c.clockwise;
    DrawList list = Draw(*canvas);
    ASSERT_EQ(list.commands().size(), 1u);
    const DrawCommand& g = list.commands()[0];
    ASSERT_EQ(g.kind, DrawCommand::Kind::Geometry);
    float area = 0, cx = 0;
    for (uint32_t i = 0; i < g.indexCount; i += 3) {
      const auto& v = list.vertices();
      const auto& idx = list.indices();
      // Indices count from the command's own first vertex, so that offset is added before the
      // shared vertex list is read.
      Vector2 a = v[g.firstVertex + idx[g.firstIndex + i]].position;
      Vector2 b = v[g.firstVertex + idx[g.firstIndex + i + 1]].position;
      Vector2 d = v[g.firstVertex + idx[g.firstIndex + i + 2]].position;
      // Half the size of the cross product is the triangle's area, and the absolute value makes
      // the result the same for either winding. This also means that overlapping triangles would
      // show up as too much area.
      float t = std::fabs(Vector2::Cross(b - a, d - a)) / 2;
      area += t;
      // A triangle's centroid is the mean of its corners. Weighting it by area and dividing by the
      // total afterwards gives the centroid of the whole shape.
      cx += t * (a.x + b.x + d.x) / 3;
    }
    std::string what = "amount " + std::to_string(c.amount) + " origin " + std::to_string(c.origin);
    EXPECT_NEAR(area, c.amount * full, full * 1e-3f) << what;
    if (c.centroidSide != 0) {
      // Multiplying by the expected sign lets one comparison serve both sides. For the half and
      // quarter shapes the centroid is 75 units from the middle, well beyond the 30 asked for.
      EXPECT_GT((cx / area) * static_cast<float>(c.centroidSide), 0.1f * 300 * s) << what;
    }
  }
}

// Borders of 16 pixels cut the 64 pixel sprite into three columns and three rows. Corners keep
// their size while the parts between them stretch, giving nine quads that run in rows from the
// bottom left, with the middle at index 4.
TEST_F(UiTest, SlicedImageKeepsItsCorners) {
  auto sprite = std::make_shared<Sprite>();
  sprite->texture = Texture::FromSurface(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32), "panel");
  sprite->rect = {0, 0, 64, 64};
  sprite->pixelsPerUnit = 100;
  sprite->border = {16, 16, 16, 16};
  Image& panel = ImageBox("panel", canvas->transform(), {0, 0}, {400, 200});
  panel.SetSprite(sprite);
  panel.type = Image::Type::Sliced;

  DrawList list = Draw(*canvas);
  ASSERT_EQ(list.commands().size(), 9u);
  const float s = 10.0f / 2340.0f;
  const DrawCommand& corner = list.commands()[0];  // bottom-left
  EXPECT_NEAR(corner.size.x, 16 * s, kEps);
  EXPECT_NEAR(corner.size.y, 16 * s, kEps);
  // The panel's left edge is at -200 and the corner is 16 wide, so its centre is 8 further in, at
  // -192.
  EXPECT_NEAR(corner.center.x, (-200 + 8) * s, kEps);
  const DrawCommand& middle = list.commands()[4];
  // What remains between two 16 unit borders is 368 units of width, drawn from the middle 32 of
  // the 64 texels.
  EXPECT_NEAR(middle.size.x, (400 - 32) * s, kEps);
  EXPECT_NEAR(middle.uv.width, 32.0f / 64.0f, kEps);

  panel.fillCenter = false;
  EXPECT_EQ(Draw(*canvas).commands().size(), 8u);
}

// ---- scrolling -------------------------------------------------------------------------------

struct ScrollFixture {
  // Neither pointer owns anything; both components live as long as their objects in the scene.
  ScrollRect* scroll;
  RectTransform* content;
  std::vector<float> notified;  // vertical normalized positions
};

// Builds a view of 600 by 800 with content hung from its top edge. An anchored y of 0 shows the
// top of the content, and a larger y moves it up to reveal what is below. Callers add the listener
// that fills `notified`, on the fixture they hold.
ScrollFixture MakeScroll(Transform& root, float contentHeight) {
  GameObject& view = GameObject::Create("view", &root);
  RectTransform::Of(view).SetSizeDelta({600, 800});
  view.AddComponent<Image>();
  view.AddComponent<RectMask2D>();
  ScrollRect& scroll = view.AddComponent<ScrollRect>();
  scroll.horizontal = false;
  RectTransform& content = RectTransform::Of(GameObject::Create("content", &view.transform()));
  content.SetAnchors({0, 1}, {1, 1});
  content.SetPivot({0.5f, 1});
  content.SetSizeDelta({0, contentHeight});
  content.SetAnchoredPosition({0, 0});
  scroll.SetContent(&content);
  return {&scroll, &content, {}};
}

TEST_F(UiTest, NormalizedPositionMovesContentToItsEnds) {
  ScrollFixture f = MakeScroll(canvas->transform(), 2000);
  f.scroll->onValueChanged.AddListener([&](Vector2 p) { f.notified.push_back(p.y); });
  EXPECT_NEAR(f.scroll->verticalNormalizedPosition(), 1, kEps);  // starts showing the top

  f.scroll->SetVerticalNormalizedPosition(0);
  // 2000 units of content in an 800 unit view leave 1200 to scroll. Position 0 is the bottom and 1
  // the top, so 0.25 below means 1200 * 0.75 = 900.
  EXPECT_NEAR(f.content->anchoredPosition().y, 1200, 1e-2f);  // bottom edge on the view's bottom
  EXPECT_NEAR(f.scroll->verticalNormalizedPosition(), 0, kEps);
  f.scroll->SetVerticalNormalizedPosition(0.25f);
  EXPECT_NEAR(f.content->anchoredPosition().y, 900, 1e-2f);
  // A frame is run before the notifications are looked at, and the last entry is compared because
  // it is the one that reports the final position.
  engine.Step();
  ASSERT_FALSE(f.notified.empty());
  EXPECT_NEAR(f.notified.back(), 0.25f, kEps);
  f.scroll->SetVerticalNormalizedPosition(1);
  EXPECT_NEAR(f.content->anchoredPosition().y, 0, 1e-2f);
  engine.Step();
  EXPECT_NEAR(f.notified.back(), 1, kEps);

  // Content shorter than the view counts as view-sized, pinned to the top by its pivot:
  // there is nowhere to scroll to.
  f.content->SetSizeDelta({0, 500});
  f.scroll->SetVerticalNormalizedPosition(0);
  EXPECT_NEAR(f.content->anchoredPosition().y, 0, 1e-2f);
}

TEST_F(UiTest, ReleasedDragGlidesAndSlowsDown) {
  // 8000 units of content leave 7200 to scroll, so the glide is not cut short by the bottom end.
  ScrollFixture f = MakeScroll(canvas->transform(), 8000);
  f.scroll->onValueChanged.AddListener([&](Vector2 p) { f.notified.push_back(p.y); });
  engine.Step();

  Pointer(PointerEvent::Kind::Down, {270, 585});
  // The moves add up to 15 + 40 + 40 + 40 = 135 pixels. All of them count, including the first
  // ones that turned the press into a drag.
  for (float y : {600.0f, 640.0f, 680.0f, 720.0f}) Pointer(PointerEvent::Kind::Move, {270, y});
  EXPECT_TRUE(f.scroll->dragging());
  // The content follows the finger: 135 pixels are 270 canvas units.
  EXPECT_NEAR(f.content->anchoredPosition().y, 270, 1e-2f);
  Pointer(PointerEvent::Kind::Up, {270, 720});
  EXPECT_FALSE(f.scroll->dragging());
  EXPECT_GT(f.scroll->velocity().y, 0);

  std::vector<float> ys{f.content->anchoredPosition().y};
  f.notified.clear();
  for (int i = 0; i < 8; ++i) {
    engine.Step();
    ys.push_back(f.content->anchoredPosition().y);
  }
  // The content must move on in every frame, and by less each time. Together the two loops rule
  // out both a glide that stops early and one that keeps its speed.
  for (size_t i = 1; i < ys.size(); ++i) EXPECT_GT(ys[i], ys[i - 1]) << "frame " << i;
  for (size_t i = 2; i < ys.size(); ++i) EXPECT_LT(ys[i] - ys[i - 1], ys[i - 1] - ys[i - 2]) << "frame " << i;
  ASSERT_EQ(f.notified.size(), 8u);
  // Content moving up means scrolling towards the bottom, so the normalized position falls from 1
  // towards 0.
  for (size_t i = 1; i < f.notified.size(); ++i) EXPECT_LT(f.notified[i], f.notified[i - 1]);

  // The glide comes to rest on its own.
  engine.StepSeconds(5);
  // The velocity must become exactly zero. A decay that only shrank it would leave the content
  // creeping and the listeners firing.
  EXPECT_EQ(f.scroll->velocity(), (Vector2{0, 0}));
  float rest = f.content->anchoredPosition().y;
  engine.StepFrames(3);
  EXPECT_EQ(f.content->anchoredPosition().y, rest);

  // A finger on a gliding list stops it at once.
  f.scroll->SetVelocity({0, 3000});
  engine.Step();
  EXPECT_GT(f.content->anchoredPosition().y, rest);
  Pointer(PointerEvent::Kind::Down, {270, 585});
  float held = f.content->anchoredPosition().y;
  engine.StepFrames(5);
  // Compared exactly: while the finger rests, not even a small remainder of the old speed may move
  // the content.
  EXPECT_EQ(f.content->anchoredPosition().y, held);
  EXPECT_EQ(f.scroll->velocity(), (Vector2{0, 0}));
}

TEST_F(UiTest, ElasticOvershootSpringsBack) {
  ScrollFixture f = MakeScroll(canvas->transform(), 2000);
  engine.Step();
  // Pull the top of the list down by 100 pixels: the content lags behind the finger.
  Pointer(PointerEvent::Kind::Down, {270, 585});
  Pointer(PointerEvent::Kind::Move, {270, 535});
  Pointer(PointerEvent::Kind::Move, {270, 485});
  float pulled = f.content->anchoredPosition().y;
  EXPECT_LT(pulled, 0);
  // The finger went down 100 pixels, which is 200 canvas units. Past the end the content follows
  // only in part, so it has to be somewhere between -200 and 0.
  EXPECT_GT(pulled, -200);
  Pointer(PointerEvent::Kind::Up, {270, 485});
  engine.StepSeconds(1);
  EXPECT_NEAR(f.content->anchoredPosition().y, 0, 0.1f);
}

// Millions of units out a float cannot take the spring's last small steps; the content still
// comes to rest, rather than gliding on forever.
TEST_F(UiTest, AFlingPastTheEndOfAVeryLongContentComesToRest) {
  ScrollFixture f = MakeScroll(canvas->transform(), 6'000'000);
  engine.Step();
  f.scroll->SetVelocity({0, 30'000'000});
  engine.StepSeconds(10);
  EXPECT_EQ(f.scroll->velocity(), Vector2{});
  // Near six million, neighbouring float values are 0.5 apart, so the tolerance of 4 allows eight
  // such steps around the end of the scroll range.
  const float end = 6'000'000 - 800;
  EXPECT_NEAR(f.content->anchoredPosition().y, end, 4);
  int moves = 0;
  // The listener is added only after the content has settled, so any call at all means that it
  // still moves at rest.
  f.scroll->onValueChanged.AddListener([&](Vector2) { ++moves; });
  engine.StepSeconds(1);
  EXPECT_EQ(moves, 0) << "still moving at rest";
}

TEST_F(UiTest, DragStartedOnAButtonScrollsAndCancelsTheClick) {
  ScrollFixture f = MakeScroll(canvas->transform(), 4000);
  GameObject& cell = Box("cell", f.content->transform(), {0, -200}, {300, 150});
  RectTransform::Of(cell).SetAnchors({0.5f, 1}, {0.5f, 1});
  cell.AddComponent<Image>();
  Button& button = cell.AddComponent<Button>();
  int clicks = 0;
  button.onClick.AddListener([&] { ++clicks; });
  engine.Step();
  // The press point is taken from where the cell really lies after layout, so the test does not
  // repeat the anchor arithmetic.
  Vector2 at = CanvasUtils::WorldToScreenPoint(CanvasUtils::CanvasToWorldPoint(RectTransform::Of(cell)));

  Pointer(PointerEvent::Kind::Down, at);
  EXPECT_EQ(button.targetGraphic()->tint(), button.pressedColor);
  Pointer(PointerEvent::Kind::Move, {at.x, at.y + 4});  // within the drag threshold
  Pointer(PointerEvent::Kind::Up, {at.x, at.y + 4});
  // A finger that wavers by 4 pixels still clicks, and the list must not move under it.
  EXPECT_EQ(clicks, 1);
  EXPECT_NEAR(f.content->anchoredPosition().y, 0, 1e-3f);

  Pointer(PointerEvent::Kind::Down, at);
  // 30 pixels pass the threshold, so the scroll view takes over the drag and the button loses its
  // press. The release then counts no click, and the 60 pixels in all move the content by more
  // than 100 units.
  Pointer(PointerEvent::Kind::Move, {at.x, at.y + 30});
  Pointer(PointerEvent::Kind::Move, {at.x, at.y + 60});
  EXPECT_EQ(button.targetGraphic()->tint(), button.normalColor);  // the press was handed over
  Pointer(PointerEvent::Kind::Up, {at.x, at.y + 60});
  EXPECT_EQ(clicks, 1);
  EXPECT_GT(f.content->anchoredPosition().y, 100);
}

// ---- pointer events --------------------------------------------------------------------------

TEST_F(UiTest, ScriptedTapClicksTheButtonUnderIt) {
  GameObject& play = Box("play", canvas->transform(), {0, -400}, {300, 160});
  play.AddComponent<Image>();
  Button& button = play.AddComponent<Button>();
  int clicks = 0;
  button.onClick.AddListener([&] { ++clicks; });
  // The dimming panel of a popup: a click listener on a full-screen image below the button.
  Image& panel = ImageBox("panel", canvas->transform(), {0, 0}, {1080, 2340});
  // Being the first sibling puts the panel behind the button, although it was created later and
  // covers the whole canvas.
  panel.transform().SetAsFirstSibling();
  std::vector<Vector2> panelTaps;
  panel.gameObject().AddComponent<EventTrigger>().AddListener(
      EventTriggerType::PointerClick, [&](PointerEventData& e) { panelTaps.push_back(e.position); });

  // Each tap gets a new script that begins at time 0, and three frames are enough for its press
  // and release to be dispatched.
  auto tap = [&](Vector2 at) {
    ScriptedInput script;
    script.Tap(0, at.x, at.y);
    engine.input().SetScript(std::move(script));
    engine.StepFrames(3);
  };
  tap(Screen({0, -400}));
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(panelTaps.empty());
  tap(Screen({0, 400}));
  EXPECT_EQ(clicks, 1);
  ASSERT_EQ(panelTaps.size(), 1u);
  EXPECT_EQ(panelTaps[0], Screen({0, 400}));

  // Pressed on the button, released off it: no click.
  Pointer(PointerEvent::Kind::Down, Screen({0, -400}));
  Pointer(PointerEvent::Kind::Move, Screen({0, 0}));
  Pointer(PointerEvent::Kind::Up, Screen({0, 0}));
  EXPECT_EQ(clicks, 1);

  // Not interactable, by its own switch or a group above: the press is taken, nothing fires.
  button.SetInteractable(false);
  tap(Screen({0, -400}));
  button.SetInteractable(true);
  // The group sits on the canvas object, so switching it off reaches the button through its
  // ancestors while the button's own switch stays on.
  CanvasGroup& group = canvas->gameObject().AddComponent<CanvasGroup>();
  group.interactable = false;
  tap(Screen({0, -400}));
  EXPECT_EQ(clicks, 1);
  group.interactable = true;
  tap(Screen({0, -400}));
  EXPECT_EQ(clicks, 2);
  // Still just the tap at (0, 400). Neither the release over the panel after a press on the button
  // nor the taps on the disabled button came through to it.
  EXPECT_EQ(panelTaps.size(), 1u);
}

// ---- text and input --------------------------------------------------------------------------

TEST_F(UiTest, TextIsRasterisedAtItsDrawnPixelSizeAndCached) {
  ASSERT_TRUE(TextRasterizer::FontAvailable(FontStyle::Bold)) << "install fonts-dejavu-core";
  GameObject& go = Box("label", canvas->transform(), {0, 0}, {600, 100});
  Text& label = go.AddComponent<Text>();
  label.SetText("Level 12");
  label.fontSize = 40;
  label.fontStyle = FontStyle::Bold;
  label.alignment = TextAnchor::MiddleCenter;

  DrawList list = Draw(*canvas);
  ASSERT_EQ(list.commands().size(), 1u);
  // Kept only to compare addresses later. After the text changes the label holds another texture,
  // so this pointer must not be read any more.
  const Texture* first = label.texture().get();
  ASSERT_NE(first, nullptr);
  // 40 units at half a pixel per unit: a 20-pixel font, drawn one texel per screen pixel.
  EXPECT_GT(first->height(), 18);
  EXPECT_LT(first->height(), 30);
  const DrawCommand& q = list.commands()[0];
  float ppu = camera->pixelsPerUnit();
  EXPECT_NEAR(q.size.x * ppu, static_cast<float>(first->width()), 1e-2f);
  EXPECT_NEAR(q.size.y * ppu, static_cast<float>(first->height()), 1e-2f);
  float left = (q.center.x - q.size.x / 2 - camera->worldRect().x) * ppu;
  // The left edge, counted in pixels from the edge of the view, has to be a whole number;
  // otherwise each texel would straddle two screen pixels and the text would blur.
  EXPECT_NEAR(left, std::round(left), 1e-2f);

  // Alpha changes reuse the pixels; new text or a new pixel size makes new ones.
  label.SetColor(label.color().WithAlpha(0.5f));
  Draw(*canvas);
  EXPECT_EQ(label.texture().get(), first);
  label.SetText("Level 13");
  Draw(*canvas);
  EXPECT_NE(label.texture().get(), first);
  int height = label.texture()->height();
  engine.SetScreenSize(1080, 2340);
  Draw(*canvas);
  // Twice the screen size gives twice the pixels per unit, so the font goes from 20 to 40 pixels.
  // The 3 pixels of slack are there because font metrics are rounded to whole pixels.
  EXPECT_NEAR(label.texture()->height(), 2 * height, 3);

  // Wrapping within the rect's width (600 pixels now) stacks lines.
  label.SetText("Bounce off walls to drop bubbles");
  label.fontSize = 60;
  Draw(*canvas);
  EXPECT_GE(label.texture()->height(), 2 * 60);
  EXPECT_LE(label.texture()->width(), 600);
}

// Text, backspace and submit are handed straight to the field, while focus is gained and lost
// through pointer events. The text is UTF-8, but the limit and the backspace work on whole code
// points.
TEST_F(UiTest, InputFieldEditsUtf8TextAndEndsOnSubmit) {
  GameObject& go = Box("field", canvas->transform(), {0, 0}, {600, 100});
  go.AddComponent<Image>();
  InputField& field = go.AddComponent<InputField>();
  GameObject& valueObject = GameObject::Create("value", &go.transform());
  RectTransform::Of(valueObject).Stretch();
  Text& value = valueObject.AddComponent<Text>();
  field.SetTextComponent(&value);
  field.characterLimit = 8;
  std::vector<std::string> changes, ends;
  field.onValueChanged.AddListener([&](const std::string& s) { changes.push_back(s); });
  field.onEndEdit.AddListener([&](const std::string& s) { ends.push_back(s); });

  field.ReceiveText("ignored");  // not focused yet
  EXPECT_EQ(field.text(), "");
  // A full press and release on the field gives it the focus; text that arrived before that was
  // dropped.
  Pointer(PointerEvent::Kind::Down, Screen({0, 0}));
  Pointer(PointerEvent::Kind::Up, Screen({0, 0}));
  ASSERT_EQ(InputField::Focused(), &field);

  field.ReceiveText("Zoë");
  field.ReceiveText("\n\x01\xff");  // control characters and stray bytes are dropped
  field.ReceiveText("日本🙂");
  EXPECT_EQ(field.text(), "Zoë日本🙂");
  EXPECT_EQ(value.text(), field.text());
  // The last character takes four bytes, and one backspace must remove all of them or invalid text
  // would remain.
  field.ReceiveBackspace();
  EXPECT_EQ(field.text(), "Zoë日本");
  field.ReceiveBackspace();
  field.ReceiveBackspace();
  field.ReceiveBackspace();
  EXPECT_EQ(field.text(), "Zo");
  field.ReceiveText("abcdefghij");  // the limit counts code points
  // Two characters are left and the limit is 8, so six of the ten new ones fit and the rest are
  // cut off.
  EXPECT_EQ(field.text(), "Zoabcdef");
  // Two insertions, four backspaces and the shortened insertion make seven. The rejected control
  // characters changed nothing and so sent no notification.
  EXPECT_EQ(changes.size(), 7u);

  field.ReceiveSubmit();
  EXPECT_EQ(InputField::Focused(), nullptr);
  // Submitting reports the final text once and gives up the focus.
  EXPECT_EQ(ends, (std::vector<std::string>{"Zoabcdef"}));

  // Focused again, a press elsewhere ends the edit too.
  field.ActivateInputField();
  Pointer(PointerEvent::Kind::Down, Screen({0, 800}));
  Pointer(PointerEvent::Kind::Up, Screen({0, 800}));
  EXPECT_EQ(InputField::Focused(), nullptr);
  EXPECT_EQ(ends.size(), 2u);
}

}  // namespace

namespace {

// A popup title scaling in asks for outlined text at many sizes; the font cache must never close
// a face that the same call is still using for its outline pass.
TEST(TextRasterizerTest, OutlinedTextAtManySizesKeepsItsFaces) {
  Quorrel::Platform::Engine engine;
  using namespace Quorrel::Platform;
  // Without the font the test is skipped instead of failing, since there would be no face for the
  // cache to hold.
  if (!TextRasterizer::FontAvailable(FontStyle::Bold)) GTEST_SKIP() << "DejaVu fonts are not installed";
  TextRasterSpec plain;  // one face open first, so the cache fills up in the middle of a pair
  plain.text = "score";
  plain.pixelSize = 200;
  EXPECT_GT(TextRasterizer::Measure(plain).x, 0);
  // 80 sizes, each needing its face for both an outline and a fill pass, push the cache to make
  // room again and again.
  for (int size = 8; size < 8 + 80; ++size) {
    TextRasterSpec spec;
    spec.text = "Level Completed!";
    spec.style = FontStyle::Bold;
    spec.pixelSize = size;
    spec.outline = 2;
    SDL_Surface* surface = TextRasterizer::Render(spec);
    ASSERT_NE(surface, nullptr) << "size " << size;
    EXPECT_GT(surface->w, size);
    // Render hands the surface over to the caller, so each one is freed before the next size is
    // drawn.
    SDL_FreeSurface(surface);
  }
}

}  // namespace
