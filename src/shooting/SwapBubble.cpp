/*
 * Matches the ring behind the primary bubble to its colour by switching tagged objects on and off.
 * changeBulletBg walks everything below the ring object, while the two showOrHide methods toggle a
 * whole object and leave the colour choice as it stands. A reference that yields null makes its
 * call do nothing.
 */
#include "shooting/SwapBubble.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "board/LevelInfo.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "services/GameStringConst.h"
#include "shooting/ShootColorBubble.h"

namespace Quorrel {

namespace {

// Must cover each tag ShowsFor can accept; Walk never switches an object whose tag is absent here.
constexpr const char* kQuarterTags[] = {GameStringConst::BlueQuarterTag, GameStringConst::RedQuarterTag,
                                        GameStringConst::YellowQuarterTag, GameStringConst::GreenQuarterTag};

bool IsQuarter(const std::string& tag) {
  return std::any_of(std::begin(kQuarterTags), std::end(kQuarterTags), [&tag](const char* quarter) { return tag == quarter; });
}

bool ShowsFor(const std::string& tag, const ShootColorBubble* bubble) {
  if (!bubble) return false;
  switch (bubble->Type()) {
    case ColorBubbleType::Blue: return tag == GameStringConst::BlueQuarterTag;
    case ColorBubbleType::Red: return tag == GameStringConst::RedQuarterTag;
    case ColorBubbleType::Yellow: return tag == GameStringConst::YellowQuarterTag;
    case ColorBubbleType::Green: return tag == GameStringConst::GreenQuarterTag;
    // Black, for one, ends here, so Walk turns off all four quarters.
    default: return false;
  }
}

// Tests descendants only, not the starting node, and descends even below a quarter it has just
// hidden.
void Walk(Platform::Transform& node, const ShootColorBubble* bubble) {
  for (Platform::Transform* child : node.children()) {
    Platform::GameObject& object = child->gameObject();
    if (IsQuarter(object.tag())) object.SetActive(ShowsFor(object.tag(), bubble));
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
