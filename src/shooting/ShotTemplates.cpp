#include "shooting/ShotTemplates.h"

#include <string>
#include <string_view>

#include "board/BubbleTemplates.h"
#include "board/ColorBubble.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/AnimatorController.h"
#include "platform/render/DrawList.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/SpriteRenderer.h"
#include "services/GameStringConst.h"
#include "shooting/BombBoosterBubble.h"
#include "shooting/HorizontalBombBoosterBubble.h"
#include "shooting/PlayerBubbles.h"
#include "shooting/RainbowBoosterBubble.h"
#include "shooting/RocketBubble.h"
#include "shooting/ShootColorBubble.h"
#include "shooting/SpecialBubble.h"

namespace Quorrel {

using Platform::GameObject;

namespace {

Platform::SpriteRenderer& AddSprite(GameObject& object, std::string_view spriteName, int order) {
  auto& renderer = object.AddComponent<Platform::SpriteRenderer>();
  renderer.sprite = Platform::SpriteAtlas::Get(spriteName);
  renderer.sortingLayer = Platform::SortingLayer::Board;
  renderer.sortingOrder = order;
  return renderer;
}

// Root of a special shot: a picture child named `pictureName`, a collider of its size on the
// "Bubble" layer and a body, so its contacts are reported.
GameObject& AddShotBody(GameObject& root, const char* pictureName, std::string_view spriteName) {
  root.SetLayer(GameStringConst::BubbleLayer);
  GameObject& picture = GameObject::Create(pictureName, &root.transform());
  const Platform::SpriteRenderer& renderer = AddSprite(picture, spriteName, 1);
  root.AddComponent<Platform::CircleCollider2D>().SetRadius(renderer.sprite ? renderer.sprite->worldSize().x * 0.5f : 0.5f);
  root.AddComponent<Platform::Rigidbody2D>();
  return picture;
}

GameObject& AddTrail(GameObject& parent, const char* name) {
  GameObject& trail = GameObject::Create(name, &parent.transform());
  trail.transform().SetLocalPosition({0, -0.5f, 0});
  AddSprite(trail, "trail", 0);
  return trail;
}

std::string_view BoosterSprite(PurchasableBoosterBubbleType type) {
  switch (type) {
    case PurchasableBoosterBubbleType::Energy: return "booster_energy";
    case PurchasableBoosterBubbleType::Rocket: return "booster_rocket";
    case PurchasableBoosterBubbleType::HorizontalBomb: return "booster_line_bomb";
    case PurchasableBoosterBubbleType::Rainbow: return "booster_rainbow";
  }
  return "booster_energy";
}

// Only the line bomb and the rainbow have a kind of their own; a bought energy ball or rocket
// goes off as the bought bomb, with the neighbours of its slot.
PurchasableBoosterBubble& AddBoosterKind(GameObject& root, PurchasableBoosterBubbleType type) {
  switch (type) {
    case PurchasableBoosterBubbleType::HorizontalBomb: return root.AddComponent<HorizontalBombBoosterBubble>();
    case PurchasableBoosterBubbleType::Rainbow: return root.AddComponent<RainbowBoosterBubble>();
    case PurchasableBoosterBubbleType::Energy:
    case PurchasableBoosterBubbleType::Rocket: break;
  }
  return root.AddComponent<BombBoosterBubble>();
}

}  // namespace

std::string ShotTemplates::PurchasableBoosterPath(PurchasableBoosterBubbleType type) {
  return "Bubbles/Shoot/Purchasable/" + std::to_string(static_cast<int>(type));
}

void ShotTemplates::Register() {
  // The launcher colour bubble: its picture follows its colour; it needs a body for its contacts.
  Platform::Templates::Register(BubbleTemplates::ShootColorBubblePath(), [](GameObject& root) {
    BubbleTemplates::AddBubbleBody(root, ColorBubble::SpriteName(ColorBubbleType::Black));
    root.AddComponent<Platform::Rigidbody2D>();
    root.AddComponent<ShootColorBubble>();
  });
  Platform::Templates::Register(EnergyBubblePath, [](GameObject& root) {
    GameObject& picture = AddShotBody(root, "Picture", "booster_energy");
    AddTrail(picture, PlayerBubbles::kEnergyTrail);
    root.AddComponent<SpecialBubble>();
  });
  Platform::Templates::Register(RocketBubblePath, [](GameObject& root) {
    GameObject& picture = AddShotBody(root, RocketBubble::kSpriteChild, "booster_rocket");
    GameObject& trail = AddTrail(picture, "trail");
    root.AddComponent<RocketBubble>().trail = &trail;
  });
  for (int i = 0; i < PurchasableBoosterBubbleTypeCount; ++i) {
    const auto type = static_cast<PurchasableBoosterBubbleType>(i);
    Platform::Templates::Register(PurchasableBoosterPath(type), [type](GameObject& root) {
      // Its picture draws over the primary bubble it waits in front of.
      AddShotBody(root, "Picture", BoosterSprite(type));
      AddBoosterKind(root, type).Type = type;
    });
  }
  const auto shake = Platform::AnimatorControllers::Find("Animators/Shake");
  Platform::AnimatorControllers::Register(PlayerBubbles::kEnergyShake, shake);
  Platform::AnimatorControllers::Register(PlayerBubbles::kRocketShake, shake);
}

}  // namespace Quorrel
