#pragma once
// EditorBoardView: the edited board drawn with the game's own bubble pictures, every slot of the
// staggered grid shown (empty ones as faint rings), fitted to the view's rect whatever its size.
// A press or a drag with the left button (or a finger) paints with the session's tool, the right
// button erases; a stroke from press to release is one undo step.
//
// Refresh compares each slot with what it shows and touches only the slots that changed; a new
// board size rebuilds the grid.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "board/LevelInfo.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/ui/EventHandlers.h"

namespace Quorrel::Platform {
class Image;
class RectTransform;
class Text;
}  // namespace Quorrel::Platform

namespace Quorrel {

struct EditorSession;

class EditorBoardView final : public Platform::Component,
                              public Platform::IPointerDownHandler,
                              public Platform::IPointerUpHandler,
                              public Platform::IInitializePotentialDragHandler,
                              public Platform::IBeginDragHandler,
                              public Platform::IDragHandler,
                              public Platform::IEndDragHandler {
 public:
  std::shared_ptr<EditorSession> session;  // set by the scene build
  std::function<void()> onEdited;          // after a paint changed the level
  std::function<bool()> busy;              // a popup is up: the right button does nothing

  // Brings the pictures in line with the document.
  void Refresh();
  // The slot under a screen point, or nullopt between slots and outside the board.
  std::optional<std::pair<int, int>> SlotAt(Platform::Vector2 screen);
  // A slot's centre in screen pixels (tests press there).
  Platform::Vector2 SlotScreenPoint(int row, int column);

  void OnPointerDown(Platform::PointerEventData& eventData) override;
  void OnPointerUp(Platform::PointerEventData& eventData) override;
  void OnInitializePotentialDrag(Platform::PointerEventData& eventData) override;
  void OnBeginDrag(Platform::PointerEventData& eventData) override;
  void OnDrag(Platform::PointerEventData& eventData) override;
  void OnEndDrag(Platform::PointerEventData& eventData) override;

 protected:
  void Start() override;
  void Update() override;

 private:
  struct SlotView {
    Platform::Ref<Platform::RectTransform> rect;
    Platform::Ref<Platform::Image> ring;
    Platform::Ref<Platform::Image> picture;
    Platform::Ref<Platform::Image> cover;
    Platform::Ref<Platform::Text> caption;
    std::optional<TileInfo> shown;
    bool drawn = false;  // `shown` is on screen
  };

  void Rebuild();
  void PlaceSlots();
  void Show(SlotView& view, const std::optional<TileInfo>& tile);
  void StartStroke(Platform::Vector2 screen, bool erase);
  void StrokeTo(Platform::Vector2 screen);
  void EndStroke();
  // Slot geometry in the view's local units: its size and the board's top-left corner.
  float slotSize_ = 0;
  Platform::Vector2 origin_;
  Platform::Vector2 placedFor_;  // the rect size the slots were placed for

  std::vector<std::vector<SlotView>> slots_;  // rows of the document, each its board row's width
  int rows_ = 0, columns_ = 0;                // the size slots_ was built for
  bool stroking_ = false;
  bool erasing_ = false;       // the stroke clears slots (right button)
  bool removeCover_ = false;   // a cover stroke that began on a covered slot takes covers off
  bool rightHeld_ = false;
};

}  // namespace Quorrel
