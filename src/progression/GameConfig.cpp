#include "progression/GameConfig.h"

#include "board/LevelInfo.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneSearch.h"
#include "platform/device/Clock.h"
#include "platform/device/Uuid.h"
#include "platform/store/PlayerPrefs.h"
#include "services/CustomCountdown.h"
#include "services/Log.h"
#include "progression/TimeDownHelper.h"

namespace Quorrel {

using namespace Platform;

GameConfig* GameConfig::Find() { return Platform::FindObjectOfType<GameConfig>(); }

void GameConfig::doInit() {
  if (Find()) return;
  Init();
  GameObject& services = GameObject::Create("GameConfig");
  services.AddComponent<GameConfig>();
  services.AddComponent<CustomCountdown>();
  services.AddComponent<Log>();
  services.AddComponent<TimeDownHelper>();
  DontDestroyOnLoad(services);
}

void GameConfig::Init() {
  const std::string today = Clock::ShortDateString();
  if (PlayerPrefs::GetString(LastOpenDateKey) != today) PlayerPrefs::SetString(LastOpenDateKey, today);

  if (PlayerPrefs::GetString(UserInstallDateKey).empty()) {
    PlayerPrefs::SetString(UserInstallDateKey, today);
    for (int32_t kind = 0; kind < PurchasableBoosterBubbleTypeCount; ++kind)
      PlayerPrefs::SetInt(BoosterCountKeyPrefix + std::to_string(kind), FirstRunBoosters);
  }

  if (PlayerPrefs::GetString(UserIdKey).empty()) createUserId();
}

std::string GameConfig::createUserId() {
  std::string id = Uuid::NewN();
  PlayerPrefs::SetString(UserIdKey, id);
  return id;
}

void GameConfig::initUser() {
  if (PlayerPrefs::GetString(UserIdKey).empty()) createUserId();
}

}  // namespace Quorrel
