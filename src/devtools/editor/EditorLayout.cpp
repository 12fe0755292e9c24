#include "devtools/editor/EditorLayout.h"

#include <algorithm>

#include "devtools/editor/EditorPaletteStrip.h"
#include "platform/time/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace Quorrel {

using namespace Platform;

namespace {

// The portrait canvas (a 1080 × 2340 phone) and the height of the landscape one.
constexpr Vector2 kPortraitReference{1080, 2340};
constexpr float kLandscapeHeight = 1500;
constexpr float kPortraitSide = 0.4f;   // of the width, for the fields
constexpr float kLandscapeSide = 0.28f;
constexpr float kLandscapeBoard = 0.42f;  // of the width, for the board; the middle column has the rest
constexpr float kLandscapePalette = 440;  // the palette's height in the middle column, 4 rows of 8
constexpr int kLandscapeColumns = 8;
constexpr float kChecksShare = 0.56f;   // of the bottom row, for the checks; the estimate has the rest

// Across the fraction `from`..`to` of the width, `bottom` and `top` canvas units in from the lower
// and upper edges; neighbours keep an edge's width between them.
void Span(RectTransform* rect, float from, float to, float bottom, float top) {
  if (!rect) return;
  rect->SetAnchors({from, 0}, {to, 1});
  rect->SetPivot({0.5f, 0.5f});
  rect->SetOffsetMin({from == 0 ? EditorLayout::kEdge : EditorLayout::kEdge / 2, bottom});
  rect->SetOffsetMax({to == 1 ? -EditorLayout::kEdge : -EditorLayout::kEdge / 2, -top});
}

// The same for a strip of `height` whose lower edge is `bottom` above the canvas's.
void Strip(RectTransform* rect, float from, float to, float bottom, float height) {
  if (!rect) return;
  rect->SetAnchors({from, 0}, {to, 0});
  rect->SetPivot({0.5f, 0});
  rect->SetOffsetMin({from == 0 ? EditorLayout::kEdge : EditorLayout::kEdge / 2, bottom});
  rect->SetOffsetMax({to == 1 ? -EditorLayout::kEdge : -EditorLayout::kEdge / 2, bottom + height});
}

}  // namespace

void EditorLayout::Update() {
  const Engine& engine = Engine::Get();
  const bool wide = engine.screenWidth() > engine.screenHeight();
  if (shape_ != (wide ? Shape::Landscape : Shape::Portrait)) Arrange();
}

void EditorLayout::Arrange() {
  const Engine& engine = Engine::Get();
  const float aspect = static_cast<float>(engine.screenWidth()) / static_cast<float>(std::max(1, engine.screenHeight()));
  shape_ = aspect > 1 ? Shape::Landscape : Shape::Portrait;
  const bool wide = shape_ == Shape::Landscape;
  if (Canvas* c = canvas.Get()) {
    c->referenceResolution = wide ? Vector2{kPortraitReference.x, kLandscapeHeight} : kPortraitReference;
    // Narrower than the phone: fit the width; wider: fit the height, and the board gains the width.
    c->matchWidthOrHeight = aspect > kPortraitReference.x / kPortraitReference.y ? 1.0f : 0.0f;
  }
  if (RectTransform* bar = topBar.Get()) {
    bar->SetAnchors({0, 1}, {1, 1});
    bar->SetPivot({0.5f, 1});
    bar->SetSizeDelta({-2 * kEdge, kTopBarHeight});
    bar->SetAnchoredPosition({0, -kEdge});
  }
  const float above = kEdge + kTopBarHeight + kEdge / 2;
  if (wide) {
    // Board | palette over checks over estimate | fields.
    Span(board.Get(), 0, kLandscapeBoard, kEdge, above);
    Span(fields.Get(), 1 - kLandscapeSide, 1, kEdge, above);
    const float middle = 1 - kLandscapeSide;
    const float estimateBottom = kEdge;
    const float checksBottom = estimateBottom + kBottomHeight + kEdge / 2;
    Strip(estimate.Get(), kLandscapeBoard, middle, estimateBottom, kBottomHeight);
    Span(palette.Get(), kLandscapeBoard, middle, kLandscapeHeight - above - kLandscapePalette, above);
    Span(checks.Get(), kLandscapeBoard, middle, checksBottom, above + kLandscapePalette + kEdge / 2);
    if (EditorPaletteStrip* tiles = paletteTiles.Get()) tiles->SetColumns(kLandscapeColumns);
    return;
  }
  const float left = 1 - kPortraitSide;  // the share of the board
  const float paletteBottom = kEdge + kBottomHeight + kEdge / 2;
  const float below = paletteBottom + kPaletteHeight + kEdge / 2;
  Span(board.Get(), 0, left, below, above);
  Span(fields.Get(), left, 1, below, above);
  Strip(palette.Get(), 0, 1, paletteBottom, kPaletteHeight);
  Strip(checks.Get(), 0, kChecksShare, kEdge, kBottomHeight);
  Strip(estimate.Get(), kChecksShare, 1, kEdge, kBottomHeight);
  if (EditorPaletteStrip* tiles = paletteTiles.Get()) tiles->SetColumns(EditorPaletteStrip::kColumns);
}

}  // namespace Quorrel
