#include "shooting/ShotTemplates.h"

#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/AnimatorController.h"
#include "platform/render/DrawList.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/SpriteRenderer.h"
#include "shooting/PlayerBubbles.h"
#include "shooting/RocketBubble.h"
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
  root.SetLayer("Bubble");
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

}  // namespace

void ShotTemplates::Register() {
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
  const auto shake = Platform::AnimatorControllers::Find("Animators/Shake");
  Platform::AnimatorControllers::Register(PlayerBubbles::kEnergyShake, shake);
  Platform::AnimatorControllers::Register(PlayerBubbles::kRocketShake, shake);
}

}  // namespace Quorrel
