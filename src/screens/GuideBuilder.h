#pragma once
// The tutorial layer of the in-level scene, over the interface and under the popups: the
// darkening with its spotlight (CircleMaskGuide and OperateGuide on it), the pointing hand, the
// aiming tutorial's guide and its hand template, and the caption panel.
namespace Quorrel::Platform {
class Transform;
}

namespace Quorrel {

class InputDetector;
class OperateGuide;
class RayGuide;
class Shooter;

namespace GuideBuilder {

inline constexpr const char* kHandTemplate = "UI/GuideHand";

struct Guides {
  RayGuide* ray = nullptr;
  OperateGuide* operation = nullptr;
};

// Registers the hand template (done by Build as well).
void RegisterTemplates();
// Builds the layer under the root canvas `canvasRoot`.
Guides Build(Platform::Transform& canvasRoot, Shooter& shooter, InputDetector& detector);

}  // namespace GuideBuilder
}  // namespace Quorrel
