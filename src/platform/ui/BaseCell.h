#pragma once
// BaseCell<T>: one view of a recycling list (BaseController<T>). The list binds it to an item
// with UpdateContent and moves it from one end of the window to the other while scrolling.
//
// Edges are read and written in the content's local units, measured from the line the cell is
// anchored to (the list start): a cell anchored at the content's top has Top() 0 when it is
// first and negative values below; one anchored at the bottom has Bottom() 0 and grows upward.
// Setting an edge moves the cell so that edge lies at the value and keeps its size.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace Quorrel::Platform {

class RectTransform;

// The part of a cell that knows no item type: its rect, its index and its geometry.
class CellView : public Component {
 public:
  // The item the cell shows; −1 until bound. May lie outside the data (the cell is hidden).
  int32_t dataIndex = -1;

  RectTransform& rect();

  float Width();
  float Height();
  void SetWidth(float width);
  void SetHeight(float height);
  float Left();
  float Right();
  float Top();
  float Bottom();
  void SetLeft(float value);
  void SetRight(float value);
  void SetTop(float value);
  void SetBottom(float value);
  void SetAnchors(Vector2 min, Vector2 max);
  // Stretches the cell across a vertical list (left and right insets) or a horizontal one.
  void SetOffsetHorizontal(float left, float right);
  void SetOffsetVertical(float top, float bottom);

  // Binds the item at `index` of the list's data; called by the list only.
  virtual void BindItem(const void* item) = 0;
};

template <class T>
class BaseCell : public CellView {
 public:
  // Shows `item`; each cell kind overrides it.
  virtual void UpdateContent(const T& item) {}

  void BindItem(const void* item) final { UpdateContent(*static_cast<const T*>(item)); }
};

}  // namespace Quorrel::Platform
