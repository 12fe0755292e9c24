#pragma once
// BaseController<T>: a scrolling list over a ScrollRect that keeps only as many cell views alive
// as cover the visible window plus `activePadding` on both sides. A cell that leaves one end of
// the window is moved to the other end and rebound to the next item, so a list of a hundred
// thousand items lives on a dozen views.
//
// Put the controller on the ScrollRect's object (the viewport); the ScrollRect's content is the
// panel the cells are laid out on. Positions along the scroll axis are measured from the list
// start ("head") toward its far end ("tail"): the top of a normal vertical list, the bottom of a
// reversed one (first item at the bottom, the list grows upward), the left of a normal horizontal
// list, the right of a reversed one.
//
// Cells are created lazily by FillCells from the `cellObject` template (whose root carries a
// BaseCell<T>), never destroyed while scrolling, and all destroyed by a reset reload. A cell whose
// index lies past either end of the data exists but is hidden.
#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/ui/BaseCell.h"

namespace Quorrel::Platform {

class RectTransform;
class ScrollRect;

enum class Direction { Vertical = 0, Horizontal = 1 };

struct ContentPadding {
  int left = 0, right = 0, top = 0, bottom = 0;
};

// The part of the list that knows no item type.
class ListController : public Component {
 public:
  // --- Settings, fixed when the list is built (before its first data) ---
  Direction scrollDirection = Direction::Vertical;
  bool scrollReverse = false;
  std::string cellObject;        // template path of a cell
  float defaultCellSize = 100;   // cell length along the scroll axis
  float spacing = 0;             // gap between cells
  ContentPadding contentPadding;
  float activePadding = 0;       // margin kept alive on both sides of the visible window

  // The last normalized scroll position seen; written by OnScrolled.
  Vector2 scrollPosition;

  // The length of item `index` along the scroll axis.
  virtual float GetCellSize(int index) { return defaultCellSize; }
  virtual int ItemCount() const = 0;

  // Re-measures the content for the current data. A reset destroys every cell and returns to the
  // list start; otherwise the live cells are rebound where they are and the window is filled.
  void ReloadData(bool isReset);
  // Scrolls so the item at `index` (whole or fractional, in default-sized strides) starts at the
  // window's head edge, within the content's ends.
  void ScrollToIndex(float index);
  // The ScrollRect's value-changed notification: recycle, then fill the window.
  void OnScrolled(Vector2 pos);
  // Rebinds every live cell in order from the first one's index, laid out one after another.
  void UpdateCells();

  // How far the content has moved from the list start (negative past the head end).
  float ScrollOffset();
  void SetScrollOffset(float offset);
  // The viewport's length and the content's length along the scroll axis.
  float ViewLength();
  float ContentLength();

  // Live cells, nearest the list start first.
  const std::deque<Ref<CellView>>& Cells() const { return cells; }
  // Cells made since the list was built (a reset reload makes new ones).
  int CellsCreated() const { return cellsCreated; }

  // Finds the scroll view and content and anchors the content at the list start; once, at the
  // first use. Call it when something must follow the list before its first data.
  bool SetUp();

  ScrollRect* scrollRect() const { return scrollRect_.Get(); }
  RectTransform* contentRect() const { return contentRect_.Get(); }

 protected:
  // Settings are read at the first use, not at creation: builders set them after AddComponent.
  void Start() override { SetUp(); }
  // Catches a move the scroll view did not report (content put back where it last saw it).
  void LateUpdate() override;
  void OnDestroy() override;

  virtual const void* ItemAt(int index) const = 0;
  // Whether the cell's type shows this list's items.
  virtual bool Accepts(CellView& cell) const = 0;

 private:
  int Axis() const { return scrollDirection == Direction::Vertical ? 1 : 0; }
  float StartPadding() const;
  float EndPadding() const;
  float Head(CellView& cell);
  float Length(CellView& cell);
  float Tail(CellView& cell) { return Head(cell) + Length(cell); }
  void SetHead(CellView& cell, float head);
  void SetLength(CellView& cell, float length);
  void Stretch(CellView& cell);
  float ActiveHead() { return ScrollOffset() - activePadding; }
  float ActiveTail() { return ScrollOffset() + ViewLength() + activePadding; }
  // Where item `index` starts, for indices inside the data and, by default strides, past it.
  float HeadOf(int index) const;
  // The item under list position `pos` (clamped to the data).
  int IndexAt(float pos) const;
  // Drops cells destroyed from outside (a scene change).
  void PruneCells();

  void UpdateCell(CellView& cell, int index);
  CellView* CreateCell(int index);
  void FillCells();
  void ReuseCells(float delta);
  // A jump past every live cell: the cells are rebound as one run starting at `index`.
  void RebindRun(int index);
  void MoveCellFirstToLast();
  void MoveCellLastToFirst();

  Ref<ScrollRect> scrollRect_;
  Ref<RectTransform> contentRect_;
  int listener = 0;
  bool setUp = false;
  std::deque<Ref<CellView>> cells;
  // Head edge of every item, plus where one more would start; rebuilt by ReloadData.
  std::vector<float> heads;
  float lastOffset = 0;  // ScrollOffset as of the last notification
  int cellsCreated = 0;
};

template <class T>
class BaseController : public ListController {
 public:
  const std::vector<T>& CellData() const { return cellData; }
  // Replaces the data, reloads and returns to the list start.
  void SetCellData(std::vector<T> data) {
    cellData = std::move(data);
    SetUp();
    ReloadData(true);
  }
  int ItemCount() const override { return static_cast<int>(cellData.size()); }

 protected:
  const void* ItemAt(int index) const override { return &cellData[static_cast<size_t>(index)]; }
  bool Accepts(CellView& cell) const override { return dynamic_cast<BaseCell<T>*>(&cell) != nullptr; }

  std::vector<T> cellData;
};

}  // namespace Quorrel::Platform
