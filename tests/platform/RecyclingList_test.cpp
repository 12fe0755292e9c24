// The recycling list (BaseController / BaseCell) over a ScrollRect: which items the live cells
// show and where they stand in the viewport, in all four directions, over jumps, resets and
// flings.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/render/Camera.h"
#include "platform/ui/BaseController.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "support/World.h"

namespace Quorrel::Testing {
namespace {

using namespace Platform;

// Builds a list of numbered cells under a canvas, moves it, and compares the live cells with item
// positions worked out separately. A test makes the list with MakeList, adjusts paddings or
// spacing, then sets the data, which builds the cells. ScrollTo changes the offset and steps the
// world so that the list can react. The checks read the cells back in two ways: by the item index
// and value each one holds, and by its world corners turned into canvas units from the viewport's
// start.
constexpr const char* kCellTemplate = "Test/NumberCell";
// This length and kCell fix the literal ranges in the tests: 1000 / 100 gives ten cells, plus one
// past the edge, hence Range(0, 10). Changing either one means reworking those numbers.
constexpr float kViewLength = 1000;
constexpr float kViewWidth = 400;
constexpr float kCell = 100;
constexpr float kTolerance = 0.05f;

class NumberCell : public BaseCell<int> {
 public:
  // Numbers yields no negative value, so -1 marks a cell that was never given an item.
  int shown = -1;
  int binds = 0;
  void UpdateContent(const int& item) override {
    shown = item;
    ++binds;
  }
};

// Items of uneven length when asked: even indices kCell, odd ones half of it.
class NumberList : public BaseController<int> {
 public:
  bool uneven = false;
  // The conditional takes the whole "uneven && index % 2" as its test, so with a default of 100
  // item 3 is 50 long when uneven is set and 100 when it is not.
  float GetCellSize(int index) override { return uneven && index % 2 ? defaultCellSize * 0.5f : defaultCellSize; }
};

// Each value is ten times its index, so a check on values can't pass by reading indices: item 3
// shows 30. A count of zero gives an empty list.
std::vector<int> Numbers(int count) {
  std::vector<int> items(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) items[static_cast<size_t>(i)] = i * 10;
  return items;
}

struct Layout {
  Direction direction = Direction::Vertical;
  bool reverse = false;
};

// Members are constructed before the constructor body runs, so the world is in place before the
// first object is created there.
class RecyclingListTest : public ::testing::Test {
 protected:
  RecyclingListTest() {
    // Lists name this template through cellObject, so it is registered before a test makes one.
    // Live relies on the NumberCell that it adds to the root.
    Templates::Register(kCellTemplate, [](GameObject& root) {
      RectTransform::Of(root).SetSizeDelta({kCell, kCell});
      root.AddComponent<NumberCell>();
    });
    GameObject& cam = GameObject::Create("Main Camera");
    cam.SetTag(Camera::kMainCameraTag);
    cam.AddComponent<Camera>();
    canvas = &GameObject::Create("Canvas").AddComponent<Canvas>();
  }

  // Leaves the data unset, so that a test can still change paddings, spacing or sizes before
  // SetCellData builds the cells from them.
  NumberList& MakeList(Layout layout, float activePadding = 0) {
    GameObject& view = GameObject::Create("List", &canvas->transform());
    const bool vertical = layout.direction == Direction::Vertical;
    // The 1000 side lies along the scroll direction in both cases, which lets one set of expected
    // positions serve vertical and horizontal lists.
    RectTransform::Of(view).SetSizeDelta(vertical ? Vector2{kViewWidth, kViewLength} : Vector2{kViewLength, kViewWidth});
    view.AddComponent<Image>();
    ScrollRect& scroll = view.AddComponent<ScrollRect>();
    scroll.horizontal = !vertical;
    scroll.vertical = vertical;
    GameObject& content = GameObject::Create("Content", &view.transform());
    scroll.SetContent(&RectTransform::Of(content));
    NumberList& list = view.AddComponent<NumberList>();
    list.scrollDirection = layout.direction;
    list.scrollReverse = layout.reverse;
    list.cellObject = kCellTemplate;
    list.defaultCellSize = kCell;
    list.activePadding = activePadding;
    return list;
  }

  // Moves the content and lets the scroll view notify, as a drag would.
  void ScrollTo(NumberList& list, float offset) {
    list.SetScrollOffset(offset);
    world.Step();
  }

  // Keeps the list's own order, hidden cells included. The cast gives null for a cell that isn't a
  // NumberCell, and the callers use the pointers unchecked, so each list here must be built from
  // kCellTemplate.
  static std::vector<NumberCell*> Live(NumberList& list) {
    std::vector<NumberCell*> cells;
    for (const Ref<CellView>& c : list.Cells()) cells.push_back(dynamic_cast<NumberCell*>(c.Get()));
    return cells;
  }
  // Counts hidden cells too, so with three items it still returns 0 to 10, while Shown returns
  // only the three values.
  static std::vector<int> Indices(NumberList& list) {
    std::vector<int> out;
    for (NumberCell* c : Live(list)) out.push_back(c->dataIndex);
    return out;
  }
  static std::vector<int> Shown(NumberList& list) {
    std::vector<int> out;
    for (NumberCell* c : Live(list))
      if (c->gameObject().activeSelf()) out.push_back(c->shown);
    return out;
  }
  // Both ends are included: Range(2, 12) has eleven entries. It is empty when to is less than
  // from.
  static std::vector<int> Range(int from, int to) {
    std::vector<int> out;
    for (int i = from; i <= to; ++i) out.push_back(i);
    return out;
  }

  // The cell's head edge (the side nearer the list start) measured from the viewport's start
  // edge inward, in canvas units, whatever the direction.
  static float HeadInView(NumberList& list, CellView& cell) {
    Vector3 v[4], c[4];
    RectTransform::Of(list.gameObject()).GetWorldCorners(v);
    cell.rect().GetWorldCorners(c);
    const bool vertical = list.scrollDirection == Direction::Vertical;
    // The list starts at the top when vertical, at the bottom when vertical and reversed, at the
    // left when horizontal and at the right when horizontal and reversed. Corners 0, 1 and 3 are
    // bottom left, top left and bottom right.
    const float viewStart = vertical ? (list.scrollReverse ? v[0].y : v[1].y) : (list.scrollReverse ? v[3].x : v[0].x);
    const float cellHead = vertical ? (list.scrollReverse ? c[0].y : c[1].y) : (list.scrollReverse ? c[3].x : c[0].x);
    // The viewport is known to be kViewLength units long, so its world size gives the scale and
    // the canvas's own scaling drops out.
    const float worldPerUnit = vertical ? (v[1].y - v[0].y) / kViewLength : (v[3].x - v[0].x) / kViewLength;
    // World coordinates grow inward only from the bottom or left edge. From the top or right the
    // difference is negative, and the sign turns it round: a head 200 units below the top comes
    // out as 200.
    const float inward = (vertical ? list.scrollReverse : !list.scrollReverse) ? 1.0f : -1.0f;
    return (cellHead - viewStart) * inward / worldPerUnit;
  }

  // Every live cell stands where its item lies, given the scroll offset. Millions of units out,
  // world coordinates in floats carry a fraction of a unit.
  void ExpectCellsInPlace(NumberList& list, const std::vector<float>& itemHeads, float tolerance = kTolerance) {
    for (NumberCell* cell : Live(list)) {
      // Checked before the cast below, since a negative index would become a huge size_t and be
      // skipped as if it lay past the data.
      ASSERT_GE(cell->dataIndex, 0);
      const auto i = static_cast<size_t>(cell->dataIndex);
      if (i >= itemHeads.size()) continue;
      // At offset 250 item 2 has its head at 200, so -50 is expected: the cell begins 50 units
      // before the viewport does.
      EXPECT_NEAR(HeadInView(list, *cell), itemHeads[i] - list.ScrollOffset(), tolerance) << "item " << i;
    }
  }
  // Multiplies for each item instead of adding up strides, so rounding doesn't build up over
  // 100000 items.
  static std::vector<float> EvenHeads(int count, float stride, float start = 0) {
    std::vector<float> heads;
    for (int i = 0; i < count; ++i) heads.push_back(start + static_cast<float>(i) * stride);
    return heads;
  }

  World world;
  Canvas* canvas = nullptr;
};

TEST_F(RecyclingListTest, EachDirectionStartsAtItsEndAndRecyclesAsItScrolls) {
  for (const Layout layout : {Layout{Direction::Vertical, false}, Layout{Direction::Vertical, true},
                              Layout{Direction::Horizontal, false}, Layout{Direction::Horizontal, true}}) {
    SCOPED_TRACE(std::string(layout.direction == Direction::Vertical ? "vertical" : "horizontal") +
                 (layout.reverse ? ", reversed" : ""));
    NumberList& list = MakeList(layout);
    list.SetCellData(Numbers(50));
    EXPECT_NEAR(list.ContentLength(), 50 * kCell, kTolerance);
    // The window of ten cells is covered, with one more reaching past its far edge.
    EXPECT_EQ(Indices(list), Range(0, 10));
    EXPECT_EQ(Shown(list).front(), 0);
    ExpectCellsInPlace(list, EvenHeads(50, kCell));

    ScrollTo(list, 250);
    // Item 2 spans 200 to 300 and is the first to reach into the window from 250 to 1250, which
    // ends inside item 12. At offset 120 the same reasoning gives 1 to 11.
    EXPECT_EQ(Indices(list), Range(2, 12));
    ExpectCellsInPlace(list, EvenHeads(50, kCell));
    ScrollTo(list, 120);
    EXPECT_EQ(Indices(list), Range(1, 11));
    ExpectCellsInPlace(list, EvenHeads(50, kCell));
    EXPECT_EQ(list.CellsCreated(), 11) << "scrolling recycles, it does not create";
    // The step after Destroy sweeps the list away, so the next direction begins without it.
    Destroy(&list.gameObject());
    world.Step();
  }
}

TEST_F(RecyclingListTest, AJumpOverManyRowsInOneNotificationRebindsEveryCellThere) {
  NumberList& list = MakeList({Direction::Vertical, true}, 150);
  list.SetCellData(Numbers(100000));
  const int created = list.CellsCreated();
  ScrollTo(list, 4'000'050);
  // The window with its margins starts at 3,999,900.
  EXPECT_EQ(Indices(list).front(), 39999);
  EXPECT_EQ(Shown(list).front(), 399990);
  EXPECT_EQ(static_cast<int>(list.Cells().size()), created);
  // Floats near four million are 0.25 apart, so the usual tolerance of 0.05 could not hold here.
  ExpectCellsInPlace(list, EvenHeads(100000, kCell), 0.5f);
  // A jump of three rows takes the step-by-step path.
  ScrollTo(list, 4'000'350);
  // The margin of 150 is taken off first: 4,000,350 - 150 = 4,000,200, which is the head of item
  // 40002.
  EXPECT_EQ(Indices(list).front(), 40002);
  ExpectCellsInPlace(list, EvenHeads(100000, kCell), 0.5f);
  ScrollTo(list, 0);
  // No items lie before the start, so the margin there adds no cells: the same number of cells now
  // begins at item 0.
  EXPECT_EQ(Indices(list), Range(0, created - 1));
  ExpectCellsInPlace(list, EvenHeads(100000, kCell));
  EXPECT_EQ(list.CellsCreated(), created);
}

TEST_F(RecyclingListTest, EmptyOrShortDataCoversTheWindowWithHiddenCells) {
  struct Case {
    int items;
    int padding;        // top and bottom each
    float content;      // expected content length
    int shown;          // cells showing an item
  };
  for (const Case c : {Case{0, 0, kViewLength, 0}, Case{0, 600, 1200, 0}, Case{3, 0, kViewLength, 3}}) {
    SCOPED_TRACE("items " + std::to_string(c.items) + ", padding " + std::to_string(c.padding));
    NumberList& list = MakeList({Direction::Vertical, false});
    list.contentPadding.top = list.contentPadding.bottom = c.padding;
    list.SetCellData(Numbers(c.items));
    // Content is never shorter than the viewport: three items make 300 and are raised to 1000,
    // while paddings of 600 + 600 already exceed it and stay 1200.
    EXPECT_NEAR(list.ContentLength(), c.content, kTolerance);
    EXPECT_EQ(Shown(list), Numbers(c.shown));
    // Hidden cells fill out a window's length, and no more: one reaches past its far edge.
    EXPECT_EQ(Indices(list), Range(0, 10));
    Destroy(&list.gameObject());
    world.Step();
  }
}

TEST_F(RecyclingListTest, PaddingsSpacingAndSizesPerItemPlaceTheCells) {
  NumberList& list = MakeList({Direction::Vertical, false});
  list.uneven = true;
  list.spacing = 10;
  // The order is left, right, top, bottom: the width check below takes off 20 + 30, and the first
  // head lies at 40.
  list.contentPadding = {20, 30, 40, 50};
  list.SetCellData(Numbers(1000));
  // 500 cells of 100 and 500 of 50, 999 gaps of 10, top and bottom padding.
  EXPECT_NEAR(list.ContentLength(), 500 * 100 + 500 * 50 + 999 * 10 + 90, 0.5f);
  std::vector<float> heads;
  float at = 40;
  for (int i = 0; i < 1000; ++i) {
    heads.push_back(at);
    // Heads therefore run 40, 150, 210, 320: a stride of 110 after an even item and 60 after an
    // odd one.
    at += (i % 2 ? 50.0f : 100.0f) + 10;
  }
  ExpectCellsInPlace(list, heads);
  for (NumberCell* cell : Live(list)) {
    EXPECT_NEAR(cell->Height(), cell->dataIndex % 2 ? 50 : 100, kTolerance);
    EXPECT_NEAR(cell->Width(), kViewWidth - 20 - 30, kTolerance) << "stretched across between the side paddings";
  }
  ScrollTo(list, 30000);
  ExpectCellsInPlace(list, heads);
  // Goes back 500 units, so cells must also be placed correctly when earlier items of mixed sizes
  // come into the window again.
  ScrollTo(list, 29500);
  ExpectCellsInPlace(list, heads);

  // Scrolling to an item goes by default strides from the start padding, within the ends.
  list.ScrollToIndex(4);
  // This gives 480, although item 4 really begins at 380, because the odd items' shorter length
  // isn't taken into account.
  EXPECT_NEAR(list.ScrollOffset(), 4 * 110 + 40, kTolerance);
  list.ScrollToIndex(-1);
  // Index -1 works out at -110 + 40 = -70 and is held at 0.
  EXPECT_NEAR(list.ScrollOffset(), 0, kTolerance);
  list.ScrollToIndex(1e6f);
  EXPECT_NEAR(list.ScrollOffset(), list.ContentLength() - kViewLength, kTolerance);
  ExpectCellsInPlace(list, heads);
  EXPECT_EQ(Shown(list).back(), 9990);
}

TEST_F(RecyclingListTest, NewDataResetsToTheStartAndAReloadInPlaceRebindsWithoutMoving) {
  NumberList& list = MakeList({Direction::Vertical, true});
  list.SetCellData(Numbers(100));
  ScrollTo(list, 3000);
  ASSERT_EQ(Indices(list).front(), 30);
  std::vector<int> fresh = Numbers(100);
  // Shifts each value by one, so a cell still showing old data is told apart: item 0 must now show
  // 1, not 0.
  for (int& v : fresh) v += 1;
  list.SetCellData(fresh);
  EXPECT_NEAR(list.ScrollOffset(), 0, kTolerance);
  EXPECT_EQ(Indices(list), Range(0, 10));
  EXPECT_EQ(Shown(list).front(), 1);
  // Eleven cells from the first setting and eleven from the second.
  EXPECT_EQ(list.CellsCreated(), 22) << "a reset makes the cells afresh";
  world.Step();
  int alive = 0;
  for (Transform* child : list.contentRect()->transform().children()) alive += child->gameObject().GetComponent<NumberCell>() != nullptr;
  EXPECT_EQ(alive, 11) << "the old cells are gone";

  ScrollTo(list, 500);
  list.SetCellData(fresh);
  EXPECT_NEAR(list.ScrollOffset(), 0, kTolerance) << "each setting of the data starts over";
  ScrollTo(list, 500);
  const std::vector<int> before = Indices(list);
  // Passing false keeps the offset, unlike SetCellData, which returns to the start even when given
  // the same values.
  list.ReloadData(false);
  EXPECT_NEAR(list.ScrollOffset(), 500, kTolerance);
  EXPECT_EQ(Indices(list), before);
}

TEST_F(RecyclingListTest, AFlingToTheFarEndAndBackCreatesNoCellAndComesToRestInside) {
  NumberList& list = MakeList({Direction::Vertical, true}, 100);
  list.SetCellData(Numbers(2000));
  const int created = list.CellsCreated();
  ScrollRect& scroll = *list.scrollRect();
  // Upward on the screen is toward the tail of a reversed list: the content moves down.
  scroll.SetVelocity({0, -1000000});
  // The offset is part of the condition so that a list at rest near the start doesn't end the
  // wait.
  ASSERT_TRUE(world.StepUntil([&] { return scroll.velocity() == Vector2{} && list.ScrollOffset() > 1000; }, 20));
  world.StepSeconds(1);
  // 2000 items of 100 less the viewport of 1000 put the last offset at 199,000.
  EXPECT_NEAR(list.ScrollOffset(), list.ContentLength() - kViewLength, 0.5f) << "sprung back from past the end";
  EXPECT_EQ(Shown(list).back(), 19990);
  scroll.SetVelocity({0, 1000000});
  ASSERT_TRUE(world.StepUntil([&] { return scroll.velocity() == Vector2{} && list.ScrollOffset() < 1000; }, 20));
  world.StepSeconds(1);
  EXPECT_NEAR(list.ScrollOffset(), 0, 0.5f);
  EXPECT_EQ(Indices(list).front(), 0);
  EXPECT_EQ(list.CellsCreated(), created);
  ExpectCellsInPlace(list, EvenHeads(2000, kCell));
}

}  // namespace
}  // namespace Quorrel::Testing
