/*
 * Describes how board bubbles, covers and particle effects are built, and creates the pools that
 * hold them. Register stores one builder per template path; CreateBubblePool and CreateFxPool then
 * make pools that know their template only by that path. The two halves meet in the path strings,
 * so a path must be spelled and numbered the same on both sides. Pool lists are filled in
 * enumeration order, which is what lets callers index them by enumeration value.
 */
#include "board/BubbleTemplates.h"

#include <array>
#include <memory>
#include <string_view>

#include "board/BlockerBubble.h"
#include "board/BombBubble.h"
#include "board/BubbleCover.h"
#include "board/BubblePool.h"
#include "board/CloudCover.h"
#include "board/CollectableBubble.h"
#include "board/ColorBombBubble.h"
#include "board/ColorBubble.h"
#include "board/Falling.h"
#include "board/FxPool.h"
#include "board/HorizontalBombBubble.h"
#include "board/UpdateVisibility.h"
#include "platform/core/AutoKillPooled.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectPool.h"
#include "platform/core/Template.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "platform/render/DrawList.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/SpriteRenderer.h"
#include "services/GameStringConst.h"

namespace Quorrel {

using Platform::Color;
using Platform::GameObject;
using Platform::Templates;

namespace {

// Pool sizes: the colour pools and the launcher pool are filled once, at the first level.
constexpr int kColorPoolSize = 30;
constexpr int kShootColorPoolSize = 6;
// Per type, for boosters, blockers and collectables alike.
constexpr int kBoardKindPoolSize = 4;
constexpr int kCoverPoolSize = 8;
// Per purchasable booster type, and also for the energy and rocket shots.
constexpr int kShotKindPoolSize = 2;
// Used for each effect pool and for the flying stars, which live in BubblePool rather than FxPool.
constexpr int kFxPoolSize = 6;

// Effects draw above the board and hand themselves back after this long.
constexpr int kFxSortingOrder = 50;
// Has to outlast the longest particle, or an effect would vanish before it has faded. Bursts fire
// at time 0 and the longest lifetime below is 0.9 (Fx/RandomLine), which leaves 0.3 to spare.
constexpr float kFxLifetime = 1.2f;

// Burst tints per colour, matching the bubble pictures (0 black … 9 yellow).
constexpr std::array<Color, ColorBubbleTypeCount> kColorTints = {{
    {0.35f, 0.35f, 0.45f},  // black
    {0.25f, 0.60f, 1.00f},  // blue
    {0.65f, 0.42f, 0.22f},  // brown
    {0.30f, 0.82f, 0.30f},  // green
    {1.00f, 0.58f, 0.15f},  // orange
    {1.00f, 0.50f, 0.75f},  // pink
    {0.65f, 0.35f, 0.95f},  // purple
    {1.00f, 0.25f, 0.25f},  // red
    {0.95f, 0.95f, 1.00f},  // white
    {1.00f, 0.85f, 0.15f},  // yellow
}};

// The cast lets both enumerations and plain loop counters through: the prefix "Fx/ColorBurst/"
// with 3 gives "Fx/ColorBurst/3". Enumeration values thus become part of the path.
template <class E> std::string Numbered(std::string_view prefix, E value) {
  return std::string(prefix) + std::to_string(static_cast<int>(value));
}

// Child 0 of every bubble: the picture the rules animate and the colour bomb checks for sight.
Platform::SpriteRenderer& AddPicture(GameObject& root, std::string_view spriteName) {
  // Must be the first child created under the root, because covers are expected at child 1. The
  // animator sits on this child, while the collider and the rule components stay on the root.
  GameObject& picture = GameObject::Create("Picture", &root.transform());
  auto& renderer = picture.AddComponent<Platform::SpriteRenderer>();
  renderer.sprite = Platform::SpriteAtlas::Get(spriteName);
  renderer.sortingLayer = Platform::SortingLayer::Board;
  picture.AddComponent<Platform::Animator>().SetController("Animators/Bubble");
  picture.AddComponent<UpdateVisibility>();
  return renderer;
}

// Builds the body first, then the rule component, then Falling. The component is returned so that
// the caller can set its Type in the same statement.
template <class Kind> Kind& BuildBoardBubble(GameObject& root, std::string_view spriteName) {
  BubbleTemplates::AddBubbleBody(root, spriteName);
  Kind& kind = root.AddComponent<Kind>();
  root.AddComponent<Falling>();
  return kind;
}

// Picks the component class from a value known only at run time and returns it as the common base,
// through which the caller sets Type.
BoosterBubble& AddBooster(GameObject& root, BoosterBubbleType type) {
  switch (type) {
    case BoosterBubbleType::Bomb: return root.AddComponent<BombBubble>();
    case BoosterBubbleType::HorizontalBomb: return root.AddComponent<HorizontalBombBubble>();
    case BoosterBubbleType::ColorBomb: return root.AddComponent<ColorBombBubble>();
  }
  // A value outside the enumeration becomes a plain bomb, in step with the fallback picture in
  // BoosterSprite.
  return root.AddComponent<BombBubble>();
}

// What a one-shot particle effect looks like; everything else is shared.
struct BurstLook {
  // A view, not a copy, so it has to point at text that outlives the registered builder; the
  // string literals used below do. The looks are written with designated initialisers, which must
  // follow the order of these fields.
  std::string_view sprite = "particle_dot";
  // The two colours are the ends of the range for a particle's starting colour; the fade over its
  // lifetime is applied on top.
  Color from = Color::White();
  Color to = Color::White();
  int count = 14;
  Platform::MinMax speed{1.5f, 3.5f};
  Platform::MinMax size{0.08f, 0.2f};
  Platform::MinMax lifetime{0.3f, 0.6f};
  // Vertical part only; BuildBurst fixes the horizontal part at 0. The cloud puffs use +0.5, the
  // opposite direction to falling debris.
  float gravity = -4.0f;
  float radius = 0.3f;
  bool additive = false;
};

// Turns a look into a one-shot particle system that returns its object to the pool by itself.
void BuildBurst(GameObject& root, const BurstLook& look) {
  auto& particles = root.AddComponent<Platform::ParticleSystem>();
  particles.looping = false;
  particles.duration = 0.2f;
  // With no continuous rate and no looping, the single burst at time 0 is the whole emission, so
  // look.count is the exact number of particles.
  particles.rateOverTime = 0;
  particles.bursts = {{0.0f, look.count}};
  particles.shape = Platform::ParticleSystem::ShapeType::Circle;
  particles.radius = look.radius;
  particles.startLifetime = look.lifetime;
  particles.startSpeed = look.speed;
  particles.startSize = look.size;
  particles.startRotation = {0, 360};
  particles.startColor = look.from;
  particles.startColorMax = look.to;
  particles.gravity = {0, look.gravity};
  particles.drag = 1.5f;
  // Particles shrink to 30 percent of their starting size, so one of 0.2 ends at 0.06. The white
  // gradient below leaves the tint alone and takes only the alpha from 1 to 0.
  particles.sizeOverLifetime = Platform::AnimationCurve::Linear(0, 1, 1, 0.3f);
  particles.colorOverLifetime = Platform::Gradient::Between(Color::White(), Color::White().WithAlpha(0));
  particles.additive = look.additive;
  // When the atlas has no such sprite the particle system keeps its default texture.
  if (auto sprite = Platform::SpriteAtlas::Get(look.sprite)) particles.texture = sprite->texture;
  particles.sortingLayer = Platform::SortingLayer::Effects;
  particles.sortingOrder = kFxSortingOrder;
  root.AddComponent<Platform::AutoKillPooled>().Delay = kFxLifetime;
}

// The look is captured by value because callers pass temporaries that are gone by the time the
// builder runs.
void RegisterBurst(const std::string& path, const BurstLook& look) {
  Templates::Register(path, [look](GameObject& root) { BuildBurst(root, look); });
}

// The second colour lies halfway to white: the red tint {1, 0.25, 0.25} gives {1, 0.625, 0.625}.
BurstLook Tinted(Color tint) { return {.from = tint, .to = Color::Lerp(tint, Color::White(), 0.5f)}; }

void RegisterBubbles() {
  // Each builder captures its own copy of the type, since the loop variable is gone when the
  // template is built.
  for (int i = 0; i < ColorBubbleTypeCount; ++i) {
    const auto type = static_cast<ColorBubbleType>(i);
    Templates::Register(BubbleTemplates::ColorBubblePath(type), [type](GameObject& root) {
      BuildBoardBubble<ColorBubble>(root, ColorBubble::SpriteName(type)).Type = type;
    });
  }
  for (int i = 0; i < BlockerBubbleTypeCount; ++i) {
    const auto type = static_cast<BlockerBubbleType>(i);
    Templates::Register(BubbleTemplates::BlockerBubblePath(type), [type](GameObject& root) {
      BuildBoardBubble<BlockerBubble>(root, BubbleTemplates::BlockerSprite(type)).Type = type;
    });
  }
  // Boosters cannot use BuildBoardBubble, whose component class is fixed at compile time, so its
  // three steps are repeated here. A change to the common build order has to be made in both
  // places.
  for (int i = 0; i < BoosterBubbleTypeCount; ++i) {
    const auto type = static_cast<BoosterBubbleType>(i);
    Templates::Register(BubbleTemplates::BoosterBubblePath(type), [type](GameObject& root) {
      BubbleTemplates::AddBubbleBody(root, BubbleTemplates::BoosterSprite(type));
      AddBooster(root, type).Type = type;
      root.AddComponent<Falling>();
    });
  }
  // Registered singly, whereas CreateBubblePool loops over the whole collectable enumeration; a
  // further type needs its own registration here.
  Templates::Register(BubbleTemplates::CollectableBubblePath(CollectableBubbleType::Fish), [](GameObject& root) {
    BuildBoardBubble<CollectableBubble>(root, BubbleTemplates::CollectableSprite(CollectableBubbleType::Fish)).Type = CollectableBubbleType::Fish;
  });
}

// A cover is hung under a bubble, so it draws on its own root and has neither a Picture child nor
// a collider.
template <class Cover> void BuildCover(GameObject& root, std::string_view spriteName) {
  auto& renderer = root.AddComponent<Platform::SpriteRenderer>();
  renderer.sprite = Platform::SpriteAtlas::Get(spriteName);
  renderer.sortingLayer = Platform::SortingLayer::Board;
  // Ice and cloud share this resting order, so changing the constant in CloudCover moves both.
  renderer.sortingOrder = CloudCover::kRestingSortingOrder;
  root.AddComponent<Platform::Animator>().SetController("Animators/Cover");
  root.AddComponent<Cover>();
}

void RegisterCovers() {
  // CoverType::None gets no template; its place in the pool list is a null entry.
  Templates::Register(BubbleTemplates::CoverPath(CoverType::Ice),
                      [](GameObject& root) { BuildCover<IceCover>(root, BubbleTemplates::CoverSprite(CoverType::Ice)); });
  Templates::Register(BubbleTemplates::CoverPath(CoverType::Cloud),
                      [](GameObject& root) { BuildCover<CloudCover>(root, BubbleTemplates::CoverSprite(CoverType::Cloud)); });
}

void RegisterEffects() {
  // The index chooses both the tint and the path, so kColorTints must stay in ColorBubbleType
  // order.
  for (int i = 0; i < ColorBubbleTypeCount; ++i) RegisterBurst(Numbered("Fx/ColorBurst/", i), Tinted(kColorTints[static_cast<size_t>(i)]));

  const Color grey{0.62f, 0.62f, 0.66f};
  // The number at the end of these paths is the BlockerBubbleType value that CreateFxPool asks
  // for. Renumbering that enumeration would swap the effects without any build error.
  RegisterBurst("Fx/BlockerBurst/0", {.sprite = "particle_shard", .from = grey, .to = Color{0.45f, 0.44f, 0.42f},
                                       .count = 10, .size = {0.12f, 0.25f}, .gravity = -8});
  RegisterBurst("Fx/BlockerBurst/1", {.sprite = "particle_spark", .from = Color{0.8f, 0.85f, 0.9f},
                                       .to = Color::White(), .count = 12, .additive = true});
  RegisterBurst("Fx/BlockerBurst/2", {.sprite = "particle_puff", .from = Color{0.7f, 0.5f, 1.0f},
                                       .to = Color{0.9f, 0.8f, 1.0f}, .count = 8, .size = {0.2f, 0.4f}, .gravity = 0});
  RegisterBurst("Fx/BlockerBurst/3", {.sprite = "particle_puff", .from = Color{0.5f, 0.85f, 0.35f},
                                       .to = Color{0.8f, 1.0f, 0.6f}, .count = 8, .size = {0.2f, 0.4f}, .gravity = 0});

  const Color fire{1.0f, 0.55f, 0.1f};
  // Numbered by BoosterBubbleType in the same way. Sparks start farther out and faster than the
  // default look, and more than twice as many of them.
  RegisterBurst("Fx/BoosterBurst/0", {.sprite = "particle_spark", .from = fire, .to = Color{1, 0.9f, 0.4f}, .count = 30,
                                       .speed = {3, 7}, .radius = 0.5f, .additive = true});
  RegisterBurst("Fx/BoosterBurst/1", {.sprite = "particle_spark", .from = Color{1, 0.85f, 0.3f}, .to = Color::White(),
                                       .count = 30, .speed = {5, 10}, .gravity = 0, .additive = true});
  RegisterBurst("Fx/BoosterBurst/2", {.sprite = "particle_twinkle", .from = Color{1, 0.4f, 0.8f},
                                       .to = Color{0.4f, 0.9f, 1}, .count = 24, .speed = {2, 5}, .additive = true});
  RegisterBurst("Fx/CollectableBurst/0", Tinted(Color{0.3f, 0.7f, 1.0f}));
  // Cover effects start at 1 because value 0 is CoverType::None, matching the loop in
  // CreateFxPool.
  RegisterBurst("Fx/CoverBurst/1", {.sprite = "particle_shard", .from = Color{0.75f, 0.92f, 1.0f},
                                     .to = Color::White(), .count = 12, .gravity = -6});
  RegisterBurst("Fx/CoverBurst/2", {.sprite = "particle_puff", .from = Color::White(), .to = Color{0.85f, 0.9f, 1.0f},
                                     .count = 8, .size = {0.25f, 0.45f}, .gravity = 0.5f});

  RegisterBurst("Fx/Leaf", {.sprite = "particle_dot", .from = Color{0.4f, 0.8f, 0.3f}, .to = Color{0.7f, 1, 0.5f}});
  RegisterBurst("Fx/EnergyBubble", {.sprite = "particle_twinkle", .from = Color{0.5f, 0.9f, 1}, .to = Color::White(),
                                     .count = 20, .additive = true});
  // One ring with speed and radius 0 stays at the centre of the effect. The shared size curve
  // makes it shrink from 0.8 to 0.24 while it fades.
  RegisterBurst("Fx/EnergyFillRipple", {.sprite = "particle_ring", .from = Color{0.5f, 0.9f, 1}, .to = Color::White(),
                                         .count = 1, .speed = 0, .size = {0.8f, 0.8f}, .gravity = 0, .radius = 0,
                                         .additive = true});
  RegisterBurst("Fx/EnergyExplosion", {.sprite = "particle_spark", .from = Color{0.4f, 0.8f, 1}, .to = Color::White(),
                                        .count = 40, .speed = {4, 9}, .radius = 0.6f, .additive = true});
  RegisterBurst("Fx/BulletReady", {.sprite = "particle_star", .from = Color{1, 0.95f, 0.6f}, .to = Color::White(),
                                    .count = 10, .gravity = 0, .additive = true});
  RegisterBurst("Fx/RocketExplode", {.sprite = "particle_spark", .from = fire, .to = Color{1, 0.95f, 0.6f},
                                      .count = 24, .speed = {3, 6}, .additive = true});
  // A single glow with no motion of its own. Equal ends in size and lifetime remove the
  // randomness, so each one lasts exactly 0.9; raising that towards kFxLifetime would cut the fade
  // short.
  RegisterBurst("Fx/RandomLine", {.sprite = "glow", .from = Color{1, 0.6f, 0.95f}, .to = Color{0.6f, 0.9f, 1},
                                   .count = 1, .speed = 0, .size = {0.5f, 0.5f}, .lifetime = {0.9f, 0.9f},
                                   .gravity = 0, .radius = 0, .additive = true});
  RegisterBurst("Fx/RandomHit", {.sprite = "particle_twinkle", .from = Color{1, 0.6f, 0.95f},
                                  .to = Color{0.6f, 0.9f, 1}, .count = 16, .additive = true});
}

}  // namespace

void BubbleTemplates::AddBubbleBody(GameObject& root, std::string_view spriteName) {
  root.SetLayer(GameStringConst::BubbleLayer);
  const Platform::SpriteRenderer& picture = AddPicture(root, spriteName);
  auto& collider = root.AddComponent<Platform::CircleCollider2D>();
  // Half the picture's width in world units, so a sprite 1.2 wide gives 0.6; without a sprite the
  // radius is 0.5. On pooled bubbles FitBubbleCollider replaces this value once BubbleRadius has
  // been set.
  collider.SetRadius(picture.sprite ? picture.sprite->worldSize().x * 0.5f : 0.5f);
}

std::string BubbleTemplates::BlockerSprite(BlockerBubbleType type) {
  // There is no default case, so compilers that check switches can point out a newly added
  // enumerator. Values outside the enumeration reach the return after the switch.
  switch (type) {
    case BlockerBubbleType::Stone: return "stone";
    case BlockerBubbleType::IronBubble: return "iron";
    // The atlas name differs from the enumerator here; the picture for VoidBubble is stored as
    // "clone".
    case BlockerBubbleType::VoidBubble: return "clone";
    case BlockerBubbleType::StickyBubble: return "sticky";
  }
  return "stone";
}

std::string BubbleTemplates::BoosterSprite(BoosterBubbleType type) {
  switch (type) {
    case BoosterBubbleType::Bomb: return "bomb";
    case BoosterBubbleType::HorizontalBomb: return "line_bomb";
    case BoosterBubbleType::ColorBomb: return "color_bomb";
  }
  return "bomb";
}

// The argument is ignored, so every collectable type would show the fish.
std::string BubbleTemplates::CollectableSprite(CollectableBubbleType) { return "collectable_fish"; }

std::string BubbleTemplates::CoverSprite(CoverType type) {
  switch (type) {
    case CoverType::Ice: return "ice";
    case CoverType::Cloud: return "cloud";
    case CoverType::None: break;
  }
  return {};
}

// The number is the enumeration value. Registration and pool creation both call these path
// functions, so the two sides cannot drift apart for board bubbles.
std::string BubbleTemplates::ColorBubblePath(ColorBubbleType type) { return Numbered("Bubbles/Color/", type); }
std::string BubbleTemplates::BlockerBubblePath(BlockerBubbleType type) { return Numbered("Bubbles/Blocker/", type); }
std::string BubbleTemplates::BoosterBubblePath(BoosterBubbleType type) { return Numbered("Bubbles/Booster/", type); }
std::string BubbleTemplates::CollectableBubblePath(CollectableBubbleType type) {
  return Numbered("Bubbles/Collectable/", type);
}
// Cover templates are addressed by name, unlike the cover effects, which are addressed by number.
std::string BubbleTemplates::CoverPath(CoverType type) {
  switch (type) {
    case CoverType::Ice: return "Covers/Ice";
    case CoverType::Cloud: return "Covers/Cloud";
    case CoverType::None: break;
  }
  // A placeholder: RegisterCovers registers nothing under this path, and CreateBubblePool skips
  // the value that leads to it.
  return "Covers/None";
}
// One template serves every colour, because BubblePool::GetShootColorBubble sets the type on the
// instance it takes.
std::string BubbleTemplates::ShootColorBubblePath() { return "Bubbles/Shoot/Color"; }

// The three groups use separate path prefixes, so their order does not matter. They have to be
// registered before a pool builds its first instance, since a pool holds only the path.
void BubbleTemplates::Register() {
  RegisterBubbles();
  RegisterCovers();
  RegisterEffects();
}

Platform::ObjectPool& BubbleTemplates::CreatePool(const std::string& templatePath, int initialSize,
                                                  Platform::Transform* parent) {
  GameObject& object = GameObject::Create(templatePath + " pool", parent);
  auto& pool = object.AddComponent<Platform::ObjectPool>();
  pool.Template = templatePath;
  pool.InitialSize = initialSize;
  // Set on effect and cover pools too; the hook leaves an instance without a Bubble component
  // alone. It reads BubbleRadius when an instance is created, so a later change of the radius does
  // not reach bubbles already built.
  pool.OnInstanceCreated = BubblePool::FitBubbleCollider;
  return pool;
}

// Creates one object with the BubblePool component and hangs each pool under it as a child. Only
// the path and the initial size are recorded here.
BubblePool& BubbleTemplates::CreateBubblePool(Platform::Transform* parent) {
  GameObject& root = GameObject::Create("BubblePool", parent);
  auto& pools = root.AddComponent<BubblePool>();
  // Appending in ascending order makes the position equal to the enumeration value, which
  // BubblePool::Entry relies on. The other lists are filled the same way.
  for (int i = 0; i < ColorBubbleTypeCount; ++i)
    pools.ColorBubblePools.emplace_back(
        &CreatePool(ColorBubblePath(static_cast<ColorBubbleType>(i)), kColorPoolSize, &root.transform()));
  for (int i = 0; i < BoosterBubbleTypeCount; ++i)
    pools.BoosterBubblePools.emplace_back(
        &CreatePool(BoosterBubblePath(static_cast<BoosterBubbleType>(i)), kBoardKindPoolSize, &root.transform()));
  for (int i = 0; i < BlockerBubbleTypeCount; ++i)
    pools.BlockerBubblePools.emplace_back(
        &CreatePool(BlockerBubblePath(static_cast<BlockerBubbleType>(i)), kBoardKindPoolSize, &root.transform()));
  for (int i = 0; i < CollectableBubbleTypeCount; ++i)
    pools.CollectableBubblePools.emplace_back(&CreatePool(CollectableBubblePath(static_cast<CollectableBubbleType>(i)),
                                                          kBoardKindPoolSize, &root.transform()));
  pools.CoverPools.emplace_back(nullptr);  // CoverType::None is never asked for
  // Starts at 1 because the null entry above already fills position 0; without it, cover value 1
  // would find the pool meant for value 2.
  for (int i = 1; i < CoverTypeCount; ++i)
    pools.CoverPools.emplace_back(&CreatePool(CoverPath(static_cast<CoverType>(i)), kCoverPoolSize, &root.transform()));
  // These paths are spelled out in place, with the enumeration value as the suffix.
  for (int i = 0; i < PurchasableBoosterBubbleTypeCount; ++i)
    pools.PurchasableBoosterBubblePools.emplace_back(
        &CreatePool(Numbered("Bubbles/Shoot/Purchasable/", i), kShotKindPoolSize, &root.transform()));
  pools.EnergyBubblePool = &CreatePool("Bubbles/Shoot/Energy", kShotKindPoolSize, &root.transform());
  pools.rocketBubblePool = &CreatePool("Bubbles/Shoot/Rocket", kShotKindPoolSize, &root.transform());
  pools.starPool = &CreatePool("Fx/Star", kFxPoolSize, &root.transform());
  pools.shootColorPool = &CreatePool(ShootColorBubblePath(), kShootColorPoolSize, &root.transform());
  return pools;
}

// Follows the same scheme as CreateBubblePool. The paths are literals repeated from
// RegisterEffects, so renaming an effect means editing both functions.
FxPool& BubbleTemplates::CreateFxPool(Platform::Transform* parent) {
  GameObject& root = GameObject::Create("FxPool", parent);
  auto& pools = root.AddComponent<FxPool>();
  for (int i = 0; i < ColorBubbleTypeCount; ++i)
    pools.ColorBubbleParticlePools.emplace_back(
        &CreatePool(Numbered("Fx/ColorBurst/", i), kFxPoolSize, &root.transform()));
  for (int i = 0; i < BlockerBubbleTypeCount; ++i)
    pools.BlockerBubbleParticlePools.emplace_back(
        &CreatePool(Numbered("Fx/BlockerBurst/", i), kFxPoolSize, &root.transform()));
  for (int i = 0; i < BoosterBubbleTypeCount; ++i)
    pools.BoosterBubbleParticlePools.emplace_back(
        &CreatePool(Numbered("Fx/BoosterBurst/", i), kFxPoolSize, &root.transform()));
  for (int i = 0; i < CollectableBubbleTypeCount; ++i)
    pools.CollectableBubbleParticlePools.emplace_back(
        &CreatePool(Numbered("Fx/CollectableBurst/", i), kFxPoolSize, &root.transform()));
  // Keeps the cover effects aligned with CoverType, as in the cover pools.
  pools.CoverParticlePools.emplace_back(nullptr);
  for (int i = 1; i < CoverTypeCount; ++i)
    pools.CoverParticlePools.emplace_back(&CreatePool(Numbered("Fx/CoverBurst/", i), kFxPoolSize, &root.transform()));
  pools.LeafParticlePool = &CreatePool("Fx/Leaf", kFxPoolSize, &root.transform());
  // This is the particle effect; the field of the same name in BubblePool holds the energy shots
  // themselves.
  pools.EnergyBubblePool = &CreatePool("Fx/EnergyBubble", kFxPoolSize, &root.transform());
  pools.EnergyFillRipplePool = &CreatePool("Fx/EnergyFillRipple", kFxPoolSize, &root.transform());
  pools.EnergyExplosionPool = &CreatePool("Fx/EnergyExplosion", kFxPoolSize, &root.transform());
  pools.BulletReadyParticlePool = &CreatePool("Fx/BulletReady", kFxPoolSize, &root.transform());
  pools.RocketExplodePool = &CreatePool("Fx/RocketExplode", kFxPoolSize, &root.transform());
  pools.RandomLinePool = &CreatePool("Fx/RandomLine", kFxPoolSize, &root.transform());
  pools.RandomHitPool = &CreatePool("Fx/RandomHit", kFxPoolSize, &root.transform());
  return pools;
}

}  // namespace Quorrel
