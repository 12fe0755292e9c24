#pragma once
// MapBackdrop: the painted landscape behind the level map, moving with the list so the road and
// the buttons on it read as one picture. A few tiles of the seamless landscape are stacked and
// shifted by the list's scroll offset. The first tile (at the list start) is `firstTile`; the
// ones above cycle through `tiles`; there is none below the first. Tile 0 starts `origin` units above the backdrop's bottom edge,
// where the list's first row starts, so the road painted on the tiles meets the buttons.
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Quorrel::Platform {
class Image;
class ListController;
struct Sprite;
}  // namespace Quorrel::Platform

namespace Quorrel {

class MapBackdrop : public Platform::Component {
 public:
  // Canvas units one tile covers at the reference width.
  float tileHeight = 1920;
  float origin = 0;
  std::shared_ptr<Platform::Sprite> firstTile;
  std::vector<std::shared_ptr<Platform::Sprite>> tiles;

  // Follows `list`; makes enough tile images to cover a tall screen.
  void Bind(Platform::ListController& list);
  // Places the tiles for the list's current offset.
  void Follow();

 protected:
  void OnDestroy() override;

 private:
  Platform::Ref<Platform::ListController> list_;
  std::vector<Platform::Ref<Platform::Image>> images_;
  int listener_ = 0;
};

}  // namespace Quorrel
