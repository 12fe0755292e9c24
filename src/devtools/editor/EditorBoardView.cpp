/*
 * Draws the session's document as a grid of slot objects and turns pointer input into paint
 * strokes on it. Refresh compares the document with what the slots show, building the grid first
 * when the row or column count differs. PlaceSlots sets slotSize_ and origin_, and SlotAt uses
 * them to turn a screen point back into a row and column. A stroke runs through StartStroke,
 * StrokeTo and EndStroke, fed by the UI events for the left button and by Update for the right
 * one. StrokeTo reports a change through onEdited without redrawing; the pictures follow at the
 * next Refresh.
 */
#include "devtools/editor/EditorBoardView.h"

#include <algorithm>
#include <cmath>

#include "board/LevelFormat.h"
#include "devtools/editor/EditorPalette.h"
#include "devtools/editor/EditorSession.h"
#include "devtools/editor/EditorWidgets.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/ui/CanvasUtils.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/UiBuild.h"

namespace Quorrel {

using namespace Platform;

namespace {

// Rows of the staggered grid sit this many slot sizes apart.
constexpr float kRowStep = 0.8660254f;
constexpr float kPadding = 12;  // canvas units between the board and the view's edge
constexpr int kRightButton = 1;
constexpr Color kRing{1, 1, 1, 0.22f};

}  // namespace

// rows_ and columns_ start at 0, so the first Refresh with a session builds the grid before
// drawing it.
void EditorBoardView::Start() { Refresh(); }

void EditorBoardView::Update() {
  if (!session) return;
  RectTransform& rect = RectTransform::Of(gameObject());
  // A resized view moves the existing slots instead of rebuilding them. This comes before the
  // input below because SlotAt reads the geometry PlaceSlots sets.
  if (rect.size() != placedFor_) PlaceSlots();
  // The right button never reaches the UI's pointer events; it erases straight from the mouse.
  const bool allowed = !busy || !busy();
  // A press off the slots is ignored here: StartStroke would open no stroke, yet rightHeld_ would
  // still shut out the left button. busy matters at the press alone; a stroke under way goes on to
  // its release.
  if (Input::GetMouseButtonDown(kRightButton) && allowed && !stroking_ && SlotAt(Input::mousePosition())) {
    rightHeld_ = true;
    StartStroke(Input::mousePosition(), true);
  } else if (rightHeld_ && Input::GetMouseButton(kRightButton)) {
    StrokeTo(Input::mousePosition());
  } else if (rightHeld_) {
    rightHeld_ = false;
    EndStroke();
  }
}

// Needs a session, which Refresh has checked. The new SlotViews have drawn = false, so the Show
// pass that follows in Refresh draws each of them.
void EditorBoardView::Rebuild() {
  for (auto& row : slots_)
    for (SlotView& view : row)
      if (RectTransform* r = view.rect.Get()) Destroy(&r->gameObject());
  slots_.clear();
  const LevelInfo& level = session->document.level();
  rows_ = level.Rows;
  columns_ = level.Columns;
  slots_.resize(static_cast<size_t>(rows_));
  for (int r = 0; r < rows_; ++r) {
    // FitRows takes its row widths from the same function, so slot (r, c) here stands for tile (r,
    // c) of the document.
    const int width = LevelFormat::BoardRowWidth(rows_, columns_, r);
    for (int c = 0; c < width; ++c) {
      GameObject& slot = GameObject::Create("Slot " + std::to_string(r) + " " + std::to_string(c), &transform());
      SlotView view;
      view.rect = &RectTransform::Of(slot);
      GameObject& ring = GameObject::Create("Ring", &slot.transform());
      RectTransform::Of(ring).Stretch();
      view.ring = &UiBuild::Fitted(ring, "target_circle");
      view.ring->SetColor(kRing);
      GameObject& picture = GameObject::Create("Picture", &slot.transform());
      RectTransform::Of(picture).Stretch();
      view.picture = &UiBuild::Fitted(picture, "");
      GameObject& cover = GameObject::Create("Cover", &slot.transform());
      RectTransform::Of(cover).Stretch();
      view.cover = &UiBuild::Fitted(cover, "");
      GameObject& caption = GameObject::Create("Caption", &slot.transform());
      RectTransform::Of(caption).Stretch();
      Text& text = caption.AddComponent<Text>();
      text.alignment = TextAnchor::MiddleCenter;
      text.fontStyle = FontStyle::Bold;
      text.wrap = false;
      text.outline = true;
      text.raycastTarget = false;
      text.SetColor(Color::White());
      view.caption = &text;
      slots_[static_cast<size_t>(r)].push_back(std::move(view));
    }
  }
  placedFor_ = {-1, -1};
  PlaceSlots();
}

void EditorBoardView::PlaceSlots() {
  RectTransform& rect = RectTransform::Of(gameObject());
  // Recorded before the early return below, so Update does not try to place an empty board again
  // each frame.
  placedFor_ = rect.size();
  const Rect area = rect.rect();
  if (rows_ <= 0 || columns_ <= 0) return;
  const float width = std::max(area.width - 2 * kPadding, 1.0f);
  const float height = std::max(area.height - 2 * kPadding, 1.0f);
  // The tighter fit wins. Rows overlap, so the height holds (rows - 1) * kRowStep + 1 slots: 10
  // rows and 11 columns in a 1124 by 1024 rect give 1100 / 11 = 100 across and 1000 / 8.79, about
  // 114, down, so slotSize_ is 100.
  slotSize_ = std::min(width / static_cast<float>(columns_), height / (static_cast<float>(rows_ - 1) * kRowStep + 1));
  // The board is centred across the view but hangs from its top, so spare height is left at the
  // bottom.
  origin_ = {area.x + (area.width - slotSize_ * static_cast<float>(columns_)) / 2, area.y + area.height - kPadding};
  for (int r = 0; r < rows_; ++r) {
    auto& row = slots_[static_cast<size_t>(r)];
    // A row narrower than columns_ is a staggered one and starts half a slot further in. At slot
    // size 100 the centres of a full row lie 50, 150, 250 from origin_.x, those of a short row
    // 100, 200, 300.
    const bool full = static_cast<int>(row.size()) == columns_;
    for (int c = 0; c < static_cast<int>(row.size()); ++c) {
      RectTransform* slot = row[static_cast<size_t>(c)].rect.Get();
      if (!slot) continue;
      slot->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
      slot->SetSizeDelta({slotSize_ * 0.98f, slotSize_ * 0.98f});
      // Anchored from the rect's centre, which is where the local origin of rect() sits.
      const Vector2 centre{origin_.x + (static_cast<float>(c) + (full ? 0.5f : 1.0f)) * slotSize_,
                           origin_.y - (0.5f + static_cast<float>(r) * kRowStep) * slotSize_};
      const Vector2 pivotOffset{area.x + area.width / 2, area.y + area.height / 2};
      slot->SetAnchoredPosition(centre - pivotOffset);
      if (Text* caption = row[static_cast<size_t>(c)].caption.Get()) caption->fontSize = std::max(10, static_cast<int>(slotSize_ * 0.34f));
    }
  }
}

void EditorBoardView::Show(SlotView& view, const std::optional<TileInfo>& tile) {
  // `shown` alone is not enough: in a new SlotView it is nullopt, which equals an empty tile, and
  // the slot's objects would stay as they were created.
  if (view.drawn && view.shown == tile) return;
  view.shown = tile;
  view.drawn = true;
  Image* picture = view.picture.Get();
  Image* cover = view.cover.Get();
  Text* caption = view.caption.Get();
  if (!picture || !cover || !caption) return;
  const TileLook look = tile ? EditorPalette::LookOf(*tile) : TileLook{};
  picture->gameObject().SetActive(!look.sprite.empty());
  if (!look.sprite.empty()) picture->SetSprite(SpriteAtlas::Get(look.sprite));
  picture->SetColor(look.tinted ? EditorWidgets::kRandomTint : Color::White());
  cover->gameObject().SetActive(!look.cover.empty());
  if (!look.cover.empty()) cover->SetSprite(SpriteAtlas::Get(look.cover));
  caption->gameObject().SetActive(!look.caption.empty());
  caption->SetText(look.caption);
}

void EditorBoardView::Refresh() {
  if (!session) return;
  const EditorDocument& document = session->document;
  if (document.level().Rows != rows_ || document.level().Columns != columns_) Rebuild();
  for (int r = 0; r < rows_; ++r) {
    auto& row = slots_[static_cast<size_t>(r)];
    for (int c = 0; c < static_cast<int>(row.size()); ++c) Show(row[static_cast<size_t>(c)], document.TileAt(r, c));
  }
}

// Guesses the row from the height of the point, then takes the nearest slot centre in that row and
// the rows beside it. Gives nullopt until PlaceSlots has set a slot size.
std::optional<std::pair<int, int>> EditorBoardView::SlotAt(Vector2 screen) {
  if (slotSize_ <= 0) return std::nullopt;
  RectTransform& rect = RectTransform::Of(gameObject());
  Vector2 local;
  if (!CanvasUtils::ScreenPointToLocalPointInRectangle(rect, screen, local)) return std::nullopt;
  // The centre formula of PlaceSlots solved for r. At slot size 100 a point 223 below origin_.y
  // gives 2.23 / 0.866 - 0.577, about 2.0, so row 2.
  const int guess = static_cast<int>(std::lround((origin_.y - local.y) / slotSize_ / kRowStep - 0.5f / kRowStep));
  std::optional<std::pair<int, int>> best;
  // Starting at half a slot makes each slot a circle, and a point in the gaps between circles
  // finds none. The neighbouring rows are tried because rows lie 0.866 of a slot apart and their
  // circles overlap in height.
  float bestDistance = slotSize_ * 0.5f;
  for (int r = std::max(0, guess - 1); r <= std::min(rows_ - 1, guess + 1); ++r) {
    const int width = static_cast<int>(slots_[static_cast<size_t>(r)].size());
    const float shift = width == columns_ ? 0.5f : 1.0f;
    const int c = static_cast<int>(std::lround((local.x - origin_.x) / slotSize_ - shift));
    if (c < 0 || c >= width) continue;
    const Vector2 centre{origin_.x + (static_cast<float>(c) + shift) * slotSize_,
                         origin_.y - (0.5f + static_cast<float>(r) * kRowStep) * slotSize_};
    const float distance = (local - centre).Magnitude();
    if (distance <= bestDistance) {
      bestDistance = distance;
      best = std::pair{r, c};
    }
  }
  return best;
}

// The grid must already be built and hold the slot; at() throws for an index outside it.
Vector2 EditorBoardView::SlotScreenPoint(int row, int column) {
  RectTransform* slot = slots_.at(static_cast<size_t>(row)).at(static_cast<size_t>(column)).rect.Get();
  Vector2 corners[4];
  CanvasUtils::GetScreenCorners(*slot, corners);
  return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

// Paints the pressed slot at once, so a press without a drag counts too. A press off the slots
// leaves stroking_ false, and the drag events after it paint nothing.
void EditorBoardView::StartStroke(Vector2 screen, bool erase) {
  const auto slot = SlotAt(screen);
  if (!slot || !session) return;
  stroking_ = true;
  erasing_ = erase;
  const PaletteTool& tool = EditorPalette::Tools().at(static_cast<size_t>(session->tool));
  // Settled once, from the first slot, so the whole drag either puts covers on or takes them off.
  // It has to precede StrokeTo, which changes the very tile looked at here.
  removeCover_ = !erase && tool.kind == PaletteTool::Kind::Cover &&
                 EditorPalette::HasCover(session->document.TileAt(slot->first, slot->second), tool.cover);
  session->document.BeginStroke();
  StrokeTo(screen);
}

// Paints the one slot under the point; a point between slots is skipped and the stroke stays open.
// When the painted result equals the tile already there, Paint returns false and onEdited is not
// called.
void EditorBoardView::StrokeTo(Vector2 screen) {
  if (!stroking_ || !session) return;
  const auto slot = SlotAt(screen);
  if (!slot) return;
  const auto& tools = EditorPalette::Tools();
  const PaletteTool& tool = tools.at(static_cast<size_t>(erasing_ ? EditorPalette::EraserIndex() : session->tool));
  EditorDocument& document = session->document;
  const std::optional<TileInfo> now = document.TileAt(slot->first, slot->second);
  if (document.Paint(slot->first, slot->second, EditorPalette::Painted(tool, now, removeCover_)) && onEdited) onEdited();
}

// A left drag can end through both OnPointerUp and OnEndDrag; the guard turns the second call into
// a no-op.
void EditorBoardView::EndStroke() {
  if (!stroking_) return;
  stroking_ = false;
  if (session) session->document.EndStroke();
}

void EditorBoardView::OnPointerDown(PointerEventData& eventData) {
  if (eventData.button != 0 || rightHeld_) return;
  StartStroke(eventData.position, false);
}

// Without the rightHeld_ check a left release would end the erase stroke that Update is running.
void EditorBoardView::OnPointerUp(PointerEventData&) {
  if (!rightHeld_) EndStroke();
}

// Painting follows the finger from the first pixel: no threshold before the drag begins.
void EditorBoardView::OnInitializePotentialDrag(PointerEventData& eventData) { eventData.useDragThreshold = false; }

void EditorBoardView::OnBeginDrag(PointerEventData& eventData) {
  if (!rightHeld_) StrokeTo(eventData.position);
}

void EditorBoardView::OnDrag(PointerEventData& eventData) {
  if (!rightHeld_) StrokeTo(eventData.position);
}

void EditorBoardView::OnEndDrag(PointerEventData&) {
  if (!rightHeld_) EndStroke();
}

}  // namespace Quorrel
