#pragma once
// AndroidHandle: the game's side of the host's advert and analytics helper.
//
// On the phone (a JavaBridge is installed) adverts, the banner and analytics go to the helper
// class named in the settings, with the host activity first where the helper wants it; a
// rewarded advert pays out only when the host later sends "getAdDisplayedResult" with a result
// ending in "_true" to the object named kObjectName. Off the phone nothing touches Java:
// rewarded adverts pay out at once, an interstitial's follow-up runs once, the banner does
// nothing and analytics events are written to analytics.jsonl in the data folder.
//
// The advert operations are static so any popup can call them; the component itself only
// marks the start-up object as the receiver of the host's messages. Main thread only.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/host/HostMessages.h"
#include "platform/host/JavaBridge.h"

namespace Quorrel {

class AndroidHandle : public Platform::Component, public Platform::HostMessageReceiver {
 public:
  // The host addresses its messages to the object of this name.
  static constexpr std::string_view kObjectName = "AndroidHandle";
  // That object, in the active scene, carrying the component; it moves to the persistent scene
  // when it starts.
  static AndroidHandle& CreateObject(bool deleteAll = false);

  AndroidHandle() = default;

  bool DeleteAll = false;  // authoring switch: wipe the whole store when the object starts

  // Process-wide state.
  static inline Platform::JavaRef AndroidVantorHelper;  // helper singleton; fetched on first use
  static inline Platform::JavaRef context;              // host activity; fetched on first use
  static inline std::function<void()> RewardAC;         // reward of the pending rewarded advert
  static inline bool isDailyLevel = false;              // written by the daily challenge; false at start
  static inline int interstitialRequests = 0;           // interstitials asked for so far, on any build

  // True on the phone: a JavaBridge is installed.
  static bool IsHost();

  // Keeps the reward pending and asks for the advert. Off the phone the reward runs at once
  // (and is then no longer pending) and the result is true.
  static bool showRewardAd(std::string_view adType, std::function<void()> rewardAdFailAction);
  // Runs the follow-up at once, then asks for the interstitial (off the phone: true, and the
  // follow-up does not run again).
  static bool showInterstitialAd(std::string_view adType, const std::function<void()>& showFailureAction);
  // type "1" rewarded (fallback placement "floorReward"), "2" interstitial ("floorInter").
  static bool ShowAD(std::string_view placement, std::string_view type, const std::function<void()>& AC);
  // The host's advert result: parts separated by '_', the last "true" when the reward was earned.
  static void getAdDisplayedResult(std::string_view placement);

  static void showBannerAd();
  static void destroyBanner();
  static void DoBannerAdABTest(std::string_view placement, bool showOrHide);

  // Values are already in text form; paramType holds the analytics type codes.
  static void VantorCallReport(std::string_view eventName, const std::vector<std::string>& paramNames,
                               const std::vector<std::string>& param, const std::vector<std::string>& paramType);

  // The cached helper and activity handles, fetched on first use; throw Platform::JavaError.
  static const Platform::JavaRef& Helper(Platform::JavaBridge& bridge);
  static const Platform::JavaRef& Activity(Platform::JavaBridge& bridge);
  // Drops both, for a host that has replaced its activity (or a bridge that was replaced).
  static void ForgetJavaHandles();

  bool OnHostMessage(std::string_view method, const std::string& message) override;

 protected:
  void Start() override;
};

}  // namespace Quorrel
