/*
 * Builds the tutorial overlay in code: a full-screen layer holding the darkening, a click hand, a
 * caption and the guide components that drive them. Build creates the shared pictures first and
 * then wires them into the guides, which is why the hand, material and caption exist before any
 * guide is added. The darkening, click hand and caption start disabled or inactive, so the overlay
 * shows nothing of them until a guide turns them on.
 */
#include "screens/GuideBuilder.h"

#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "platform/render/DrawList.h"
#include "platform/render/Material.h"
#include "platform/render/SpotlightMask.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/UiBuild.h"
#include "shooting/CircleMaskGuide.h"
#include "shooting/InputDetector.h"
#include "shooting/OperateGuide.h"
#include "shooting/RayGuide.h"
#include "shooting/Shooter.h"

namespace Quorrel::GuideBuilder {

using namespace Platform;

namespace {

// Above the interface (order 0 of the UI layer), the darkening between the two.
constexpr int kMaskOrder = 50;
constexpr int kLayerOrder = 60;
// The hand sprite's fingertip, as a pivot (from the bottom-left).
constexpr Vector2 kFingertipPivot{0.4f, 0.984f};
constexpr Vector2 kRayHandSize{100, 125};
constexpr Vector2 kClickHandSize{130, 162};
// The click hand comes from above, finger down and a little to the right, so it stays on screen
// beside the corner orbs.
constexpr float kClickHandTurn = -160;
// Over the next-bubble slot, clear of the shots-left label; where the swap step keeps it.
constexpr Vector2 kClickHandHome{150, 205};
// As a share of the parent's size: centred across, 40 % of the way up.
constexpr Vector2 kCaptionAnchor{0.5f, 0.4f};
constexpr Vector2 kCaptionSize{960, 130};
constexpr int kCaptionFontSize = 46;
// The spotlight's soft edge, in world units (a bubble is about one).
constexpr float kMaskFeather = 0.18f;

// Fills the whole parent, so anchors of children placed inside refer to the full canvas area.
GameObject& Stretched(const char* name, Transform& parent) {
  GameObject& go = GameObject::Create(name, &parent);
  RectTransform::Of(go).Stretch();
  return go;
}

// With the pivot on the fingertip, placing or turning the hand moves it about the point it
// indicates. For the 130 by 162 hand that is about (52, 159) from its bottom-left corner. The
// picture ignores raycasts so it can't swallow the press it is asking for.
GameObject& Hand(const char* name, Transform& parent, Vector2 size) {
  GameObject& hand = UiBuild::Node(name, parent, {0, 0}, size);
  RectTransform::Of(hand).SetPivot(kFingertipPivot);
  UiBuild::Picture(hand, "tutorial_hand").raycastTarget = false;
  return hand;
}

// Returns the text, but its panel is the inactive object: setting the text alone shows nothing
// until the panel is activated too.
Text& Caption(Transform& parent) {
  GameObject& panel = GameObject::Create("CaptionPanel", &parent);
  RectTransform& rect = RectTransform::Of(panel);
  rect.SetAnchors(kCaptionAnchor, kCaptionAnchor);
  rect.SetSizeDelta(kCaptionSize);
  rect.SetAnchoredPosition({0, 0});
  UiBuild::Picture(panel, "caption_panel", Image::Type::Sliced).raycastTarget = false;
  // The label is inset from its panel: 960 - 80 by 130 - 30 gives 880 by 100. Wrapping is off, so
  // a caption has to fit on one line.
  GameObject& label = UiBuild::Node("Caption", panel.transform(), {0, 4}, {kCaptionSize.x - 80, kCaptionSize.y - 30});
  Text& text = label.AddComponent<Text>();
  text.fontSize = kCaptionFontSize;
  text.fontStyle = FontStyle::Bold;
  text.SetColor(Color::White());
  text.outline = true;
  text.alignment = TextAnchor::MiddleCenter;
  text.wrap = false;
  text.raycastTarget = false;
  panel.SetActive(false);
  return text;
}

}  // namespace

// RayGuide receives only the template's name, so the name must be registered before a hand is
// created from it. Build does this itself as its first step.
void RegisterTemplates() {
  Templates::Register(kHandTemplate, [](GameObject& root) {
    RectTransform& rect = RectTransform::Of(root);
    rect.SetSizeDelta(kRayHandSize);
    rect.SetPivot(kFingertipPivot);
    UiBuild::Picture(root, "tutorial_hand").raycastTarget = false;
  });
}

Guides Build(Transform& canvasRoot, Shooter& shooter, InputDetector& detector) {
  RegisterTemplates();
  GameObject& layer = Stretched("GuideLayer", canvasRoot);
  Canvas& canvas = layer.AddComponent<Canvas>();
  canvas.overrideSorting = true;
  canvas.sortingLayer = SortingLayer::UI;
  canvas.sortingOrder = kLayerOrder;

  // The darkening: its image only takes the presses (clear); the spotlight draws.
  GameObject& maskObject = Stretched("GuideMask", layer.transform());
  Image& catcher = maskObject.AddComponent<Image>();
  catcher.SetColor(Color::Clear());
  catcher.raycastTarget = true;
  // Disabled along with the spotlight, since an enabled full-screen catcher would take presses
  // even though it is clear.
  catcher.SetEnabled(false);
  auto material = Material::Create("Quorrel/SpotlightMask");
  SpotlightMask& picture = maskObject.AddComponent<SpotlightMask>();
  picture.material = material;
  picture.color = {0, 0, 0, CircleMaskGuide::kMaskAlpha};
  picture.feather = kMaskFeather;
  // The spotlight has its own sorting order, 50, although its object sits inside the layer with
  // order 60. That keeps the darkening beneath the hand and the caption.
  picture.sortingLayer = SortingLayer::UI;
  picture.sortingOrder = kMaskOrder;
  picture.SetEnabled(false);

  GameObject& clickHand = Hand("ClickHand", layer.transform(), kClickHandSize);
  // Anchored to the middle of the bottom edge, so the home position is an offset from there and
  // holds on screens of different heights.
  RectTransform::Of(clickHand).SetAnchors({0.5f, 0}, {0.5f, 0});
  RectTransform::Of(clickHand).SetAnchoredPosition(kClickHandHome);
  clickHand.transform().SetLocalRotation(kClickHandTurn);
  clickHand.SetActive(false);

  GameObject& rayObject = Stretched("RayGuide", layer.transform());
  Text& caption = Caption(layer.transform());

  auto& spotlight = maskObject.AddComponent<CircleMaskGuide>();
  spotlight.shooter = &shooter;
  spotlight.hand = &clickHand;
  // The same material object the spotlight draws with, so the guide and the picture work on one
  // set of values.
  spotlight.material = material;
  spotlight.guideDesc = &caption;
  // Both guides on the mask object share the one click hand, so moving or hiding it in one affects
  // the other.
  auto& operation = maskObject.AddComponent<OperateGuide>();
  operation.shooter = &shooter;
  operation.inputDetector = &detector;
  operation.clickHand = &clickHand;
  operation.canvas = &canvas;

  auto& ray = rayObject.AddComponent<RayGuide>();
  ray.shooter = &shooter;
  ray.inputDetector = &detector;
  ray.handTemplate = kHandTemplate;
  ray.guideDesc = &caption;
  // The pointers refer to components that belong to the objects under the layer; the caller
  // doesn't own them.
  return {&ray, &operation};
}

}  // namespace Quorrel::GuideBuilder
