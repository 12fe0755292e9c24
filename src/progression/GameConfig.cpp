#include "progression/GameConfig.h"

#include "board/LevelInfo.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneSearch.h"
#include "platform/device/Clock.h"
#include "platform/device/Uuid.h"
#include "platform/store/PlayerPrefs.h"
#include "services/CustomCountdown.h"
#include "services/EventManager.h"
#include "services/Events.h"
#include "services/Log.h"
#include "progression/TimeDownHelper.h"

#include <vector>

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
    // The install date marks the grants as made, so it is written last and with them in one
    // transaction: a crash or a full disk leaves both or neither, and a start without the
    // marker makes the grants again.
    std::vector<PlayerPrefs::Entry> grants;
    for (int32_t kind = 0; kind < PurchasableBoosterBubbleTypeCount; ++kind)
      grants.push_back({BoosterCountKeyPrefix + std::to_string(kind), FirstRunBoosters});
    grants.push_back({UserInstallDateKey, today});
    PlayerPrefs::SetAll(grants);
  }

  if (PlayerPrefs::GetString(UserIdKey).empty()) createUserId();
}

std::string GameConfig::createUserId() {
  std::string id = Uuid::NewN();
  PlayerPrefs::SetString(UserIdKey, id);
  return id;
}

void GameConfig::Start() { StartCoroutine(keepSaving()); }

Routine GameConfig::keepSaving() {
  for (;;) {
    co_await WaitForSeconds{kSaveRetrySeconds};
    if (PlayerPrefs::HasUnsavedValues()) PlayerPrefs::RetryUnsaved();
    if (PlayerPrefs::TakeUnsavedNotice()) EventManager::RaiseEvent(ProgressNotSavedEvent{});
  }
}

void GameConfig::initUser() {
  if (PlayerPrefs::GetString(UserIdKey).empty()) createUserId();
}

}  // namespace Quorrel
