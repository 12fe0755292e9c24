/*
 * Keeps a short run of cells over a long list and rebinds those that leave the window instead of
 * making new ones. ReloadData must come first: it hooks up the scroll view, builds the table of
 * item starts in `heads` and sizes the content. After that a scroll event or LateUpdate leads to
 * OnScrolled, which recycles cells by the distance from lastOffset and then fills what is
 * uncovered. Positions are distances from the list start, so the run logic needs no knowledge of
 * direction or reversal. `cells` holds consecutive item indices, ordered from head to tail.
 */
#include "platform/ui/BaseController.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/device/DebugLog.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace Quorrel::Platform {

namespace {

float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float Along(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }

}  // namespace

// Does its work once. A missing scroll view or content leaves setUp false, so a later reload tries
// again.
bool ListController::SetUp() {
  if (setUp) return true;
  ScrollRect* scroll = GetComponent<ScrollRect>();
  RectTransform* content = scroll ? scroll->content() : nullptr;
  if (!content) return false;
  setUp = true;
  scrollRect_ = scroll;
  contentRect_ = content;
  // The content hangs from the list start and grows toward the tail.
  const bool vertical = scrollDirection == Direction::Vertical;
  const float start = vertical ? (scrollReverse ? 0.0f : 1.0f) : (scrollReverse ? 1.0f : 0.0f);
  if (vertical) {
    content->SetAnchors({0, start}, {1, start});
    content->SetPivot({0.5f, start});
  } else {
    content->SetAnchors({start, 0}, {start, 1});
    content->SetPivot({start, 0.5f});
  }
  content->SetSizeDelta({0, 0});
  content->SetAnchoredPosition({0, 0});
  // The listener holds a Ref instead of `this`, so an event arriving after the list is gone does
  // nothing.
  Ref<ListController> self = this;
  listener = scroll->onValueChanged.AddListener([self](Vector2 pos) {
    if (ListController* list = self.Get()) list->OnScrolled(pos);
  });
  return true;
}

void ListController::OnDestroy() {
  if (ScrollRect* scroll = scrollRect_.Get()) scroll->onValueChanged.RemoveListener(listener);
}

float ListController::StartPadding() const {
  const ContentPadding& p = contentPadding;
  if (scrollDirection == Direction::Vertical) return static_cast<float>(scrollReverse ? p.bottom : p.top);
  return static_cast<float>(scrollReverse ? p.right : p.left);
}

float ListController::EndPadding() const {
  const ContentPadding& p = contentPadding;
  if (scrollDirection == Direction::Vertical) return static_cast<float>(scrollReverse ? p.top : p.bottom);
  return static_cast<float>(scrollReverse ? p.left : p.right);
}

// Content coordinates grow up and right; the list's positions grow from its start.
float ListController::Head(CellView& cell) {
  // In a normal vertical list a second cell with Top() at -110 has head 110. Head and SetHead must
  // use the same signs, or a cell would not read back where it was put.
  if (scrollDirection == Direction::Vertical) return scrollReverse ? cell.Bottom() : -cell.Top();
  return scrollReverse ? -cell.Right() : cell.Left();
}

float ListController::Length(CellView& cell) {
  return scrollDirection == Direction::Vertical ? cell.Height() : cell.Width();
}

void ListController::SetHead(CellView& cell, float head) {
  if (scrollDirection == Direction::Vertical) {
    if (scrollReverse)
      cell.SetBottom(head);
    else
      cell.SetTop(-head);
  } else if (scrollReverse) {
    cell.SetRight(-head);
  } else {
    cell.SetLeft(head);
  }
}

void ListController::SetLength(CellView& cell, float length) {
  if (scrollDirection == Direction::Vertical)
    cell.SetHeight(length);
  else
    cell.SetWidth(length);
}

void ListController::Stretch(CellView& cell) {
  const ContentPadding& p = contentPadding;
  if (scrollDirection == Direction::Vertical)
    cell.SetOffsetHorizontal(static_cast<float>(p.left), static_cast<float>(p.right));
  else
    cell.SetOffsetVertical(static_cast<float>(p.top), static_cast<float>(p.bottom));
}

float ListController::ScrollOffset() {
  RectTransform* content = contentRect_.Get();
  if (!content) return 0;
  const float at = Along(content->anchoredPosition(), Axis());
  // A normal vertical list scrolls by lifting its content; the others by pushing it back.
  const bool forward = (scrollDirection == Direction::Vertical) != scrollReverse;
  // The sign makes the offset grow away from the list start: a horizontal list with its content at
  // x -120 has offset 120, and a reversed one has offset 120 at x 120.
  return forward ? at : -at;
}

void ListController::SetScrollOffset(float offset) {
  RectTransform* content = contentRect_.Get();
  if (!content) return;
  const bool forward = (scrollDirection == Direction::Vertical) != scrollReverse;
  Vector2 position = content->anchoredPosition();
  At(position, Axis()) = forward ? offset : -offset;
  content->SetAnchoredPosition(position);
}

float ListController::ViewLength() {
  ScrollRect* scroll = scrollRect_.Get();
  if (!scroll) return 0;
  Rect r = scroll->viewport().rect();
  return scrollDirection == Direction::Vertical ? r.height : r.width;
}

float ListController::ContentLength() {
  RectTransform* content = contentRect_.Get();
  return content ? Along(content->sizeDelta(), Axis()) : 0;
}

// The last entry of `heads` is where one more item would start. Beyond it positions go on at the
// default stride: with heads {0, 110, 220, 330} and a stride of 110, index 5 lies at 330 + 2 * 110
// = 550. Index -1 lies one stride before the start padding.
float ListController::HeadOf(int index) const {
  const int n = static_cast<int>(heads.size()) - 1;
  if (n >= 0 && index >= 0 && index <= n) return heads[static_cast<size_t>(index)];
  const float stride = defaultCellSize + spacing;
  if (n < 0 || index < 0) return StartPadding() + static_cast<float>(index) * stride;
  return heads.back() + static_cast<float>(index - n) * stride;
}

// The closing entry is left out of the search, so a position past the data gives the last item.
// With heads {0, 110, 220, 330}, 150 gives 1 and 500 gives 2; an empty list gives 0.
int ListController::IndexAt(float pos) const {
  const int n = static_cast<int>(heads.size()) - 1;
  if (n <= 0) return 0;
  // The last item starting at or before pos.
  auto it = std::upper_bound(heads.begin(), heads.end() - 1, pos);
  if (it == heads.begin()) return 0;
  return static_cast<int>(it - heads.begin()) - 1;
}

void ListController::ReloadData(bool isReset) {
  if (!SetUp()) {
    Debug::LogError("list " + gameObject().name() + ": no ScrollRect with a content on its object");
    return;
  }
  const int n = ItemCount();
  heads.assign(static_cast<size_t>(n) + 1, 0);
  float at = StartPadding();
  for (int i = 0; i < n; ++i) {
    heads[static_cast<size_t>(i)] = at;
    at += GetCellSize(i) + spacing;
  }
  heads[static_cast<size_t>(n)] = at;
  // `at` carries one spacing too many after the last item. Three cells of 100 with spacing 10 and
  // paddings of 20 and 30 leave `at` at 350, the total at 320 and the length at 370, unless the
  // viewport is longer.
  const float total = n > 0 ? at - spacing - StartPadding() : 0;
  const float length = std::max(total + StartPadding() + EndPadding(), ViewLength());
  RectTransform& content = *contentRect_.Get();
  Vector2 size = content.sizeDelta();
  At(size, Axis()) = length;
  content.SetSizeDelta(size);

  // Without a reset the scroll offset and the existing cells stay; they are bound again to the new
  // data, and cells are added only where needed.
  if (!isReset) {
    UpdateCells();
    FillCells();
    return;
  }
  for (Ref<CellView>& cell : cells)
    if (CellView* c = cell.Get()) Destroy(&c->gameObject());
  cells.clear();
  ScrollRect& scroll = *scrollRect_.Get();
  scroll.StopMovement();
  SetScrollOffset(0);
  lastOffset = 0;
  // The offset now equals lastOffset, so the listener recycles nothing and FillCells builds a new
  // run from item 0.
  scroll.onValueChanged.Invoke(scroll.normalizedPosition());
}

void ListController::ScrollToIndex(float index) {
  ScrollRect* scroll = scrollRect_.Get();
  if (!scroll) return;
  // The index may be fractional: 2.5 with a stride of 110 and padding 20 asks for 295. The clamp
  // keeps the view on the content, so a length of 600 in a view of 400 stops at 200. lastOffset is
  // left alone here, so that OnScrolled sees the whole jump.
  const float wanted = (defaultCellSize + spacing) * index + StartPadding();
  const float furthest = std::max(0.0f, ContentLength() - ViewLength());
  scroll->StopMovement();
  SetScrollOffset(std::clamp(wanted, 0.0f, furthest));
  scroll->onValueChanged.Invoke(scroll->normalizedPosition());
}

void ListController::OnScrolled(Vector2 pos) {
  const float now = ScrollOffset();
  // Recycling comes before filling, so cells that left the window are used again before any new
  // one is made.
  ReuseCells(now - lastOffset);
  FillCells();
  lastOffset = now;
  scrollPosition = pos;
}

// Catches content that was moved without an event; once an event has been handled the two offsets
// are equal and nothing runs.
void ListController::LateUpdate() {
  ScrollRect* scroll = scrollRect_.Get();
  if (scroll && ScrollOffset() != lastOffset) OnScrolled(scroll->normalizedPosition());
}

// Drops cells destroyed elsewhere. The walks over `cells` use Get() unchecked, so this has to run
// before them.
void ListController::PruneCells() {
  std::erase_if(cells, [](const Ref<CellView>& c) { return !c; });
}

// The index and length are set before BindItem, so UpdateContent can read both. The length may
// change here, which is why callers place the cell afterwards.
void ListController::UpdateCell(CellView& cell, int index) {
  cell.dataIndex = index;
  if (index >= 0 && index < ItemCount()) {
    SetLength(cell, GetCellSize(index));
    cell.gameObject().SetActive(true);
    cell.BindItem(ItemAt(index));
  } else {
    // Hidden cells still take a stride, so the window is covered by a bounded number of them.
    SetLength(cell, defaultCellSize);
    cell.gameObject().SetActive(false);
  }
}

CellView* ListController::CreateCell(int index) {
  RectTransform* content = contentRect_.Get();
  if (!content) return nullptr;
  GameObject* object = Instantiate(cellObject, &content->transform());
  if (!object) return nullptr;
  CellView* cell = object->GetComponent<CellView>();
  // BindItem casts an untyped pointer to the cell's item type, so a cell the list does not accept
  // must not join the run.
  if (!cell || !Accepts(*cell)) {
    Debug::LogError("list " + gameObject().name() + ": the cell template \"" + cellObject +
                    "\" has no cell component for this list's items");
    Destroy(object);
    return nullptr;
  }
  ++cellsCreated;
  RectTransform& r = cell->rect();
  // With the content's anchors the cell hangs from the list's start line, from which heads are
  // measured.
  r.SetAnchors(content->anchorMin(), content->anchorMax());
  r.SetPivot(content->pivot());
  const float head = index <= 0 || cells.empty() ? StartPadding() : Tail(*cells.back().Get()) + spacing;
  UpdateCell(*cell, index);
  SetHead(*cell, head);
  Stretch(*cell);
  cells.emplace_back(cell);
  return cell;
}

void ListController::FillCells() {
  PruneCells();
  if (cells.empty() && !CreateCell(0)) return;
  // Enough cells for a whole window wherever it lies (a window's length and one stride more, for
  // any alignment), so that scrolling later only recycles; past the data's end no more than that.
  const float windowLength = ViewLength() + 2 * activePadding + defaultCellSize + spacing;
  while (true) {
    CellView& last = *cells.back().Get();
    const float tail = Tail(last);
    const bool uncovered = tail + spacing < Head(*cells.front().Get()) + windowLength;
    const bool windowOpen = last.dataIndex + 1 < ItemCount() && ActiveTail() >= tail + spacing;
    if (!uncovered && !windowOpen) break;
    CellView* added = CreateCell(last.dataIndex + 1);
    // A cell of no length would never cover the window.
    if (!added || Tail(*added) <= tail) break;
  }
}

void ListController::ReuseCells(float delta) {
  PruneCells();
  if (cells.empty() || delta == 0) return;
  if (delta > 0) {
    // After a long jump the whole run lies behind the window; it is rebound in one go rather than
    // stepped through every skipped item.
    if (ActiveHead() >= Tail(*cells.back().Get())) RebindRun(IndexAt(ActiveHead()));
    while (true) {
      CellView& first = *cells.front().Get();
      const float head = Head(first);
      // Cells never run past the data's end: the last item stays the last cell.
      if (ActiveHead() < head + Length(first) || cells.back()->dataIndex + 1 >= ItemCount()) break;
      MoveCellFirstToLast();
      // Stops when a move made no headway, as with cells of no length and no spacing.
      if (Head(*cells.front().Get()) <= head) break;
    }
  } else {
    if (ActiveTail() <= Head(*cells.front().Get())) RebindRun(IndexAt(ActiveHead()));
    while (true) {
      CellView& last = *cells.back().Get();
      const float tail = Tail(last);
      // The mirror of the forward case: cells move to the front until the last one reaches into
      // the window or item 0 is the first cell.
      if (ActiveTail() > tail - Length(last) || cells.front()->dataIndex <= 0) break;
      MoveCellLastToFirst();
      if (Tail(*cells.back().Get()) >= tail) break;
    }
  }
}

// With 6 cells and 20 items, index 18 becomes 14 and the run shows 14 to 19. With fewer items than
// cells it starts at 0 and the surplus cells are hidden.
void ListController::RebindRun(int index) {
  // The run stays on the data where it can.
  index = std::clamp(index, 0, std::max(0, ItemCount() - static_cast<int>(cells.size())));
  float head = HeadOf(index);
  for (Ref<CellView>& ref : cells) {
    CellView& cell = *ref.Get();
    UpdateCell(cell, index++);
    SetHead(cell, head);
    head = Tail(cell) + spacing;
  }
}

void ListController::MoveCellFirstToLast() {
  if (cells.size() < 2) {
    CellView& only = *cells.front().Get();
    // The single cell is both ends of the run, so its old tail is read before UpdateCell can
    // change its length.
    const float head = Tail(only) + spacing;
    UpdateCell(only, only.dataIndex + 1);
    SetHead(only, head);
    return;
  }
  Ref<CellView> first = cells.front();
  CellView& last = *cells.back().Get();
  // Binding comes before placing, because the edge is worked out from the new item's length.
  UpdateCell(*first.Get(), last.dataIndex + 1);
  SetHead(*first.Get(), Tail(last) + spacing);
  cells.pop_front();
  cells.push_back(first);
}

void ListController::MoveCellLastToFirst() {
  if (cells.size() < 2) {
    CellView& only = *cells.front().Get();
    const float tail = Head(only) - spacing;
    UpdateCell(only, only.dataIndex - 1);
    SetHead(only, tail - Length(only));
    return;
  }
  Ref<CellView> last = cells.back();
  CellView& first = *cells.front().Get();
  UpdateCell(*last.Get(), first.dataIndex - 1);
  // The head depends on the length just set: with the first cell at 550, spacing 10 and a new
  // length of 80, it is 460.
  SetHead(*last.Get(), Head(first) - spacing - Length(*last.Get()));
  cells.pop_back();
  cells.push_front(last);
}

// Keeps the front cell's index and head and chains the others behind it, so changed sizes shift
// only what follows. Stretch runs again to pick up changed padding.
void ListController::UpdateCells() {
  PruneCells();
  if (cells.empty()) return;
  float head = Head(*cells.front().Get());
  int index = cells.front()->dataIndex;
  for (Ref<CellView>& ref : cells) {
    CellView& cell = *ref.Get();
    UpdateCell(cell, index++);
    SetHead(cell, head);
    Stretch(cell);
    head = Tail(cell) + spacing;
  }
}

}  // namespace Quorrel::Platform
