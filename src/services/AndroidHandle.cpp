/*
 * Carries advert, banner and analytics requests from the game to a Java helper, and brings advert
 * results back. Requests go through static methods that share two cached Java handles and one
 * pending reward, while the component's Start binds the message route by which results return. A
 * rewarded request stores its reward first, and getAdDisplayedResult later takes it out and runs
 * or drops it. Without a bridge the same calls complete locally. Java errors are caught and logged
 * where requests are made, so callers see at most a false result.
 */
#include "services/AndroidHandle.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/device/DebugLog.h"
#include "platform/store/PlayerPrefs.h"
#include "services/AnalyticsLog.h"
#include "services/GameSettings.h"
#include "services/Log.h"

namespace Quorrel {

using Platform::JavaBridge;
using Platform::JavaError;
using Platform::JavaRef;

// The switch is set straight after the component is added because Start is what reads it.
AndroidHandle& AndroidHandle::CreateObject(bool deleteAll) {
  auto& handle = Platform::GameObject::Create(std::string(kObjectName)).AddComponent<AndroidHandle>();
  handle.DeleteAll = deleteAll;
  return handle;
}

bool AndroidHandle::IsHost() { return JavaBridge::Current() != nullptr; }

void AndroidHandle::Start() {
  Platform::DontDestroyOnLoad(gameObject());
  isDailyLevel = false;
  if (DeleteAll) Platform::PlayerPrefs::DeleteAll();
  if (JavaBridge* bridge = JavaBridge::Current()) {
    // The helper reports advert results through its native sendMessageToGame.
    try {
      // If binding fails, the error is logged and start-up goes on, banner included.
      bridge->BindMessageSink(bridge->FindClass(GameSettings::Current().helperClass));
    } catch (const JavaError& e) {
      Platform::Debug::LogError(std::string("AndroidHandle: advert results cannot reach the game: ") + e.what());
    }
  }
  showBannerAd();
}

bool AndroidHandle::OnHostMessage(std::string_view method, const std::string& message) {
  // False tells the sender that this receiver did not handle the message.
  if (method != "getAdDisplayedResult") return false;
  getAdDisplayedResult(message);
  return true;
}

const JavaRef& AndroidHandle::Helper(JavaBridge& bridge) {
  // Filled only once the call has succeeded; if it throws, the handle stays empty and the next use
  // tries again.
  if (!AndroidVantorHelper) {
    const std::string& name = GameSettings::Current().helperClass;
    AndroidVantorHelper =
        Platform::JavaObjectRef(bridge.CallStatic(bridge.FindClass(name), "getInstance", {}), name + ".getInstance");
  }
  return AndroidVantorHelper;
}

const JavaRef& AndroidHandle::Activity(JavaBridge& bridge) {
  if (!context) {
    const std::string& name = GameSettings::Current().hostActivityClass;
    context = Platform::JavaObjectRef(bridge.GetStatic(bridge.FindClass(name), "currentActivity"),
                                      name + ".currentActivity");
  }
  return context;
}

// The next Helper or Activity call fetches its handle again. The pending reward is left alone.
void AndroidHandle::ForgetJavaHandles() {
  AndroidVantorHelper.reset();
  context.reset();
}

bool AndroidHandle::showRewardAd(std::string_view adType, std::function<void()> rewardAdFailAction) {
  const bool onHost = IsHost();
  // Stored before the request so that a result finds it however soon it arrives. There is one
  // slot: a second request replaces a reward still waiting.
  RewardAC = rewardAdFailAction;
  const bool shown = ShowAD(adType, "1", rewardAdFailAction);
  // Off the phone ShowAD has just paid the reward; left pending, a stray result could pay it twice.
  if (!onHost) RewardAC = nullptr;
  return shown;
}

bool AndroidHandle::showInterstitialAd(std::string_view adType, const std::function<void()>& showFailureAction) {
  ++interstitialRequests;
  // The player's next step does not wait for the advert or depend on whether one is shown.
  if (showFailureAction) showFailureAction();
  // Returning here keeps ShowAD from running the follow-up a second time, since without a bridge
  // it calls the action it is given.
  if (!IsHost()) return true;
  return ShowAD(adType, "2", showFailureAction);
}

// The action runs only when there is no bridge. On the phone it is ignored here, and a reward is
// paid through getAdDisplayedResult instead.
bool AndroidHandle::ShowAD(std::string_view placement, std::string_view type, const std::function<void()>& AC) {
  JavaBridge* bridge = JavaBridge::Current();
  if (!bridge) {
    if (AC) AC();
    return true;
  }
  try {
    // Both lookups can throw, so they sit inside the try together with the request itself.
    const JavaRef& helper = Helper(*bridge);
    const JavaRef& activity = Activity(*bridge);
    const auto ask = [&](std::string_view which) {
      return Platform::JavaBool(bridge->Call(helper, "showInterstitialOrRewardAd", {activity, std::string(which)}),
                                "showInterstitialOrRewardAd");
    };
    // The fallback is asked only after a refusal. A refused "admob_boxReward" of type "1" leads to
    // a second request for "floorReward", whose answer becomes the result.
    if (ask(placement)) return true;
    // No fill for the placement: the helper's catch-all placements usually have one.
    if (type == "1") {
      const bool shown = ask("floorReward");
      Platform::Debug::Log(std::string("ShowAD baodi Reward") + (shown ? "True" : "False"));
      return shown;
    }
    if (type == "2") {
      const bool shown = ask("floorInter");
      Platform::Debug::Log(std::string("ShowAD baodi Inter") + (shown ? "True" : "False"));
      return shown;
    }
    // Other types have no fallback placement.
    return false;
  } catch (const JavaError& e) {
    Platform::Debug::Log("ShowAD " + std::string(placement) + " failed: " + e.what());
    return false;
  }
}

void AndroidHandle::getAdDisplayedResult(std::string_view placement) {
  if (placement.empty()) return;
  const size_t lastSeparator = placement.rfind('_');
  if (lastSeparator == std::string_view::npos) return;  // one part: not a result; the reward stays pending
  // For "admob_boxReward_true" the last underscore leaves "true", so the reward runs. Any other
  // ending drops the pending reward unpaid.
  const bool earned = placement.substr(lastSeparator + 1) == "true";
  // Taken out before it runs: the reward may itself ask for the next advert.
  std::function<void()> reward = std::move(RewardAC);
  RewardAC = nullptr;
  if (earned && reward) reward();
}

void AndroidHandle::showBannerAd() { DoBannerAdABTest("banner", true); }

void AndroidHandle::destroyBanner() { DoBannerAdABTest("banner", false); }

void AndroidHandle::DoBannerAdABTest(std::string_view placement, bool showOrHide) {
  JavaBridge* bridge = JavaBridge::Current();
  // There is no banner without a bridge, so showing and hiding both do nothing.
  if (!bridge) return;
  try {
    bridge->Call(Helper(*bridge), showOrHide ? "showBanner" : "hiddenBanner", {Activity(*bridge), std::string(placement)});
  } catch (const JavaError& e) {
    Platform::Debug::Log(std::string("banner: ") + e.what());
  }
}

void AndroidHandle::VantorCallReport(std::string_view eventName, const std::vector<std::string>& paramNames,
                                     const std::vector<std::string>& param, const std::vector<std::string>& paramType) {
  JavaBridge* bridge = JavaBridge::Current();
  if (!bridge) {
    Log::Info(eventName);
    // The result is not used: a failed write must not disturb the game, and AnalyticsLog logs its
    // own warning.
    AnalyticsLog::Append(eventName, paramNames, param, paramType);
    return;
  }
  try {
    bridge->Call(Helper(*bridge), "vantorCallReport", {std::string(eventName), paramNames, param, paramType});
  } catch (const JavaError& e) {
    Platform::Debug::Log(std::string("VantorCallReport: ") + e.what());
  }
}

}  // namespace Quorrel
