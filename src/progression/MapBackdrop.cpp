#include "progression/MapBackdrop.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/BaseController.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace Quorrel {

using namespace Platform;

namespace {
// The tallest phones are about 1.3 tiles tall: the tile under the origin, the one sliding in,
// and one to spare.
constexpr int kTileImages = 4;
}  // namespace

void MapBackdrop::Bind(ListController& list) {
  list_ = &list;
  for (int i = 0; i < kTileImages; ++i) {
    GameObject& tile = GameObject::Create("Tile" + std::to_string(i), &transform());
    RectTransform& rect = RectTransform::Of(tile);
    rect.SetAnchors({0, 0}, {1, 0});
    rect.SetPivot({0.5f, 0});
    rect.SetSizeDelta({0, tileHeight});
    Image& image = tile.AddComponent<Image>();
    image.raycastTarget = false;
    images_.emplace_back(&image);
  }
  if (ScrollRect* scroll = list.scrollRect()) {
    Ref<MapBackdrop> self = this;
    listener_ = scroll->onValueChanged.AddListener([self](Vector2) {
      if (MapBackdrop* backdrop = self.Get()) backdrop->Follow();
    });
  }
  Follow();
}

void MapBackdrop::Follow() {
  ListController* list = list_.Get();
  if (!list || (tiles.empty() && !firstTile) || !(tileHeight > 0)) return;
  if (tiles.empty()) tiles.push_back(firstTile);
  // The ground moves exactly as far as the rows do.
  const float offset = list->ScrollOffset();
  // The tile just below the origin line first: it shows under the bottom bar.
  const float first = std::floor(offset / tileHeight) - 1;
  const float shift = offset - first * tileHeight;
  const auto count = static_cast<long long>(tiles.size());
  for (size_t i = 0; i < images_.size(); ++i) {
    Image* image = images_[i].Get();
    if (!image) continue;
    const long long global = static_cast<long long>(first) + static_cast<long long>(i);
    // Below the list start is only the bottom bar: no land there.
    image->gameObject().SetActive(global >= 0);
    if (global == 0 && firstTile)
      image->SetSprite(firstTile);
    else
      image->SetSprite(tiles[static_cast<size_t>(((global - 1) % count + count) % count)]);
    RectTransform::Of(image->gameObject()).SetAnchoredPosition({0, origin + static_cast<float>(i) * tileHeight - shift});
  }
}

void MapBackdrop::OnDestroy() {
  if (ListController* list = list_.Get())
    if (ScrollRect* scroll = list->scrollRect()) scroll->onValueChanged.RemoveListener(listener_);
}

}  // namespace Quorrel
