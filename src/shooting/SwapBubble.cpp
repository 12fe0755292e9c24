#include "shooting/SwapBubble.h"

#include <string>
#include <string_view>

#include "board/LevelInfo.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "shooting/ShootColorBubble.h"

namespace Quorrel {

namespace {

bool Has(const std::string& tag, std::string_view part) { return tag.find(part) != std::string::npos; }

bool ShowsFor(const std::string& tag, const ShootColorBubble* bubble) {
  if (!bubble) return false;
  switch (bubble->Type()) {
    case ColorBubbleType::Blue: return Has(tag, "BlueBulletBg");
    case ColorBubbleType::Red: return Has(tag, "RedBulletBg");
    case ColorBubbleType::Yellow: return Has(tag, "YellowBulletBg");
    case ColorBubbleType::Green: return Has(tag, "GreenBulletBg");
    default: return false;
  }
}

void Walk(Platform::Transform& node, const ShootColorBubble* bubble) {
  for (Platform::Transform* child : node.children()) {
    Platform::GameObject& object = child->gameObject();
    if (Has(object.tag(), "BulletBg")) object.SetActive(ShowsFor(object.tag(), bubble));
    Walk(*child, bubble);
  }
}

}  // namespace

void SwapBubble::changeBulletBg(const ShootColorBubble* colorBubble) {
  if (Platform::GameObject* ring = bulletComponent.Get()) Walk(ring->transform(), colorBubble);
}

void SwapBubble::showOrHideArrow(bool show) {
  if (Platform::GameObject* a = arrow.Get()) a->SetActive(show);
}

void SwapBubble::showOrHideBg(bool show) {
  if (Platform::GameObject* ring = bulletComponent.Get()) ring->SetActive(show);
}

}  // namespace Quorrel
