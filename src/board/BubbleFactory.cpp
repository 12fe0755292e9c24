#include "board/BubbleFactory.h"

#include <algorithm>
#include <limits>
#include <string>
#include <variant>

#include "board/BlockerBubble.h"
#include "board/BoosterBubble.h"
#include "board/BubbleCover.h"
#include "board/BubblePool.h"
#include "board/ColorBubble.h"
#include "board/GameLogic.h"
#include "board/GameplayConstants.h"
#include "board/LauncherBubble.h"
#include "board/Level.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/device/DebugLog.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/store/PlayerPrefs.h"
#include "services/GameStringConst.h"

namespace Quorrel {

using Platform::GameObject;
using Platform::PlayerPrefs;

namespace {

constexpr std::string_view kLastSelectedLevelKey = GameStringConst::LastSelectedLevel;
constexpr std::string_view kNoBubbleError = "colorBubble is null";

std::string AvailableColorKey(size_t position) {
  return std::string(BubbleFactory::AvailableColorKeyPrefix) + std::to_string(position);
}

// Screen height, in pixels from the bottom, of the lower edge of the bubble's circle; below
// everything without a camera, since nothing can then be behind the top bar.
float LowerEdgeScreenY(const Bubble& bubble, const Platform::Camera* camera) {
  if (!camera) return -std::numeric_limits<float>::max();
  const Platform::CircleCollider2D* collider = bubble.circleCollider.Get();
  Platform::Vector3 edge = bubble.transform().position();
  edge.y -= collider ? collider->radius() : 0.0f;
  return camera->WorldToScreenPoint(edge).y;
}

}  // namespace

void BubbleFactory::PreLevelInitialize(LevelInfo& info) {
  if (!PlayerPrefs::HasKey(NumAvailableColorsKey)) {
    // Once per installation: the first level ever played fixes the colour order.
    Shuffle(info.AvailableColors);
    PlayerPrefs::SetInt(NumAvailableColorsKey, static_cast<int32_t>(info.AvailableColors.size()));
    for (size_t i = 0; i < info.AvailableColors.size(); ++i)
      PlayerPrefs::SetInt(AvailableColorKey(i), static_cast<int32_t>(info.AvailableColors[i]));
  }
  levelInfo = info;

  const int32_t stored = std::max(0, PlayerPrefs::GetInt(NumAvailableColorsKey));
  std::vector<ColorBubbleType> order;
  order.reserve(static_cast<size_t>(stored));
  for (int32_t i = 0; i < stored; ++i) {
    const int32_t value = PlayerPrefs::GetInt(AvailableColorKey(static_cast<size_t>(i)), -1);
    if (value < 0 || value >= ColorBubbleTypeCount)
      Platform::Debug::LogError("stored colour order: " + AvailableColorKey(static_cast<size_t>(i)) + " holds " +
                                std::to_string(value) + ", not a colour 0-9; its random slots stay empty");
    order.push_back(static_cast<ColorBubbleType>(value));
  }
  Shuffle(order);
  Quorrel::BubblePool* bubblePool = BubblePool.Get();
  for (ColorBubbleType color : order)
    RandomizedColorBubblePools.emplace_back(bubblePool ? bubblePool->GetColorBubblePool(color) : nullptr);

  if (!poolsInitialized) {
    poolsInitialized = true;
    for (const auto& pool : RandomizedColorBubblePools)
      if (Platform::ObjectPool* p = pool.Get()) p->Initialize();
    if (bubblePool)
      if (Platform::ObjectPool* shootPool = bubblePool->shootColorPool.Get()) shootPool->Initialize();
  }
}

GameObject* BubbleFactory::takeBoardBubble(Platform::ObjectPool* pool) {
  GameObject* object = pool ? pool->GetObject() : nullptr;
  if (!object) {
    Platform::Debug::LogError(kNoBubbleError);
    return nullptr;
  }
  if (auto* bubble = object->GetComponent<Bubble>()) bubble->GameLogic = GameLogic;
  return object;
}

GameObject* BubbleFactory::CreateBubble(const std::optional<TileInfo>& tile, int row, int column) {
  if (!tile) return nullptr;
  Quorrel::BubblePool* bubblePool = BubblePool.Get();

  Platform::ObjectPool* colorPool = nullptr;
  CoverType cover = CoverType::None;
  bool colored = false;
  if (const auto* t = std::get_if<BubbleTileInfo>(&*tile)) {
    colorPool = bubblePool ? bubblePool->GetColorBubblePool(t->Type) : nullptr;
    cover = t->CoverType;
    colored = true;
  } else if (const auto* t = std::get_if<RandomBubbleTileInfo>(&*tile)) {
    const int count = static_cast<int>(RandomizedColorBubblePools.size());
    if (count > 0) colorPool = RandomizedColorBubblePools[static_cast<size_t>(static_cast<int>(t->Type) % count)].Get();
    cover = t->CoverType;
    colored = true;
  }
  if (colored) {
    GameObject* object = takeBoardBubble(colorPool);
    if (!object) return nullptr;
    if (auto* colorBubble = object->GetComponent<ColorBubble>()) colorBubble->CoverType = cover;
    if (cover != CoverType::None) AddCover(object, cover);
    return object;
  }

  if (const auto* t = std::get_if<BlockerTileInfo>(&*tile))
    return takeBoardBubble(bubblePool ? bubblePool->GetBlockerBubblePool(t->BubbleType) : nullptr);

  if (const auto* t = std::get_if<BoosterTileInfo>(&*tile)) {
    GameObject* object = takeBoardBubble(bubblePool ? bubblePool->GetBoosterBubblePool(t->BubbleType) : nullptr);
    if (!object) return nullptr;
    // Lower rows draw over the rows above them.
    if (auto* renderer = object->GetComponentInChildren<Platform::SpriteRenderer>(true)) renderer->sortingOrder = row;
    return object;
  }
  return nullptr;  // collectables are never placed on the board
}

void BubbleFactory::AddCover(GameObject* bubble, CoverType type) {
  if (!Platform::IsLive(bubble)) return;
  for (IceCover* ice : bubble->GetComponentsInChildren<IceCover>(true))
    if (&ice->gameObject() != bubble) Platform::DestroyImmediate(ice->gameObject());

  auto* colorBubble = bubble->GetComponent<ColorBubble>();
  if (colorBubble) colorBubble->CoverType = type;

  Quorrel::BubblePool* bubblePool = BubblePool.Get();
  Platform::ObjectPool* coverPool = bubblePool ? bubblePool->GetCoverPool(type) : nullptr;
  GameObject* cover = coverPool ? coverPool->GetObject() : nullptr;
  if (cover) {
    Platform::Debug::Log(std::string("设置属性为: ") + std::string(EnumName(type)));
    if (colorBubble) colorBubble->CoverType = type;
  }
  Platform::Debug::Log("添加cover ");
  if (cover) {
    Platform::Debug::Log("-------------");
    cover->transform().SetParent(&bubble->transform());
    cover->transform().SetLocalPosition({0, 0, 0});
  }
}

void BubbleFactory::PostLevelInitialize(const Level& level) {
  if (predefinedIndex <= static_cast<int32_t>(levelInfo.predefinedColors.size())) return;
  ColorBubbleTypes.clear();
  const bool isSimpleMode =
      PlayerPrefs::GetInt(kLastSelectedLevelKey, 0) < GameplayConstants::SimpleLevelLimit;
  simpleLevelBubbleOrder(level, ColorBubbleTypes, isSimpleMode);
}

void BubbleFactory::simpleLevelBubbleOrder(const Level& level, std::vector<ColorBubbleType>& colors,
                                           bool isSimpleMode) {
  const Platform::Camera* camera = Platform::Camera::main();
  std::vector<ColorBubble*> rowBubbles;
  for (int row = level.RowCount() - 1; row >= 0; --row) {
    rowBubbles.clear();
    for (int column = 0; column < level.RowWidth(row); ++column)
      if (auto* colorBubble = AsColorBubble(level.GetTile(row, column))) rowBubbles.push_back(colorBubble);
    if (rowBubbles.empty()) continue;
    // Rows behind the top bar are out of the player's sight, and so is everything above them.
    if (LowerEdgeScreenY(*rowBubbles.front(), camera) >= GameplayConstants::TopBarMinPointY) return;
    for (const ColorBubble* colorBubble : rowBubbles)
      if (isSimpleMode || std::find(colors.begin(), colors.end(), colorBubble->Type) == colors.end())
        colors.push_back(colorBubble->Type);
  }
}

GameObject* BubbleFactory::takeShootColorBubble(ColorBubbleType color) {
  Quorrel::BubblePool* bubblePool = BubblePool.Get();
  GameObject* object = bubblePool ? bubblePool->GetShootColorBubble(color) : nullptr;
  if (!object) return nullptr;
  object->SetTag(GameStringConst::LauncherBubbleTag);
  if (auto* bubble = object->GetComponent<Bubble>()) bubble->GameLogic = GameLogic;
  return object;
}

GameObject* BubbleFactory::createNextColorBubble(bool endRandom) {
  if (predefinedIndex < static_cast<int32_t>(levelInfo.predefinedColors.size())) {
    const ColorBubbleType color = levelInfo.predefinedColors[static_cast<size_t>(predefinedIndex)];
    GameObject* object = takeShootColorBubble(color);
    if (object && object->GetComponentInChildren<IceCover>(true)) {
      if (auto* shot = object->GetComponent<LauncherBubble>()) shot->ClearCover();
    }
    predefinedIndex += 1;
    return object;
  }
  predefinedIndex += 1;
  return CreateRandomColorBubble(endRandom);
}

GameObject* BubbleFactory::CreateRandomColorBubble(bool endRandom) {
  std::optional<ColorBubbleType> color;
  if (!endRandom) {
    if (ColorBubbleTypes.empty())
      if (Quorrel::GameLogic* logic = GameLogic.Get(); logic && logic->level) PostLevelInitialize(*logic->level);
    if (!ColorBubbleTypes.empty())
      color = ColorBubbleTypes[static_cast<size_t>(Platform::Random::Range(0, static_cast<int>(ColorBubbleTypes.size())))];
  }
  if (!color && !levelInfo.AvailableColors.empty()) {
    const auto count = static_cast<int>(levelInfo.AvailableColors.size());
    color = levelInfo.AvailableColors[static_cast<size_t>(Platform::Random::Range(0, count))];
  }

  GameObject* object = takeShootColorBubble(color.value_or(ColorBubbleType::Black));
  if (object)
    if (auto* colorBubble = object->GetComponent<ColorBubble>()) colorBubble->CoverType = CoverType::None;
  ColorBubbleTypes.clear();
  return object;
}

ColorBubble* BubbleFactory::CreateColorBubble(ColorBubbleType type) {
  Quorrel::BubblePool* bubblePool = BubblePool.Get();
  GameObject* object = takeBoardBubble(bubblePool ? bubblePool->GetColorBubblePool(type) : nullptr);
  return object ? object->GetComponent<ColorBubble>() : nullptr;
}

void BubbleFactory::Reset() {
  RandomizedColorBubblePools.clear();
  ColorBubbleTypes.clear();
  predefinedIndex = 0;
}

void BubbleFactory::ResetAvailableShootingBubbles(const LevelInfo& info) {
  ColorBubbleTypes.clear();
  ColorBubbleTypes.insert(ColorBubbleTypes.end(), info.AvailableColors.begin(), info.AvailableColors.end());
}

}  // namespace Quorrel
