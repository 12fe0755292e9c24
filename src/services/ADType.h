#pragma once
// ADType: the advert placement names the host's advert helper knows. Interstitials follow an
// action the player already took; rewarded placements pay out only when the host reports it.
#include <string_view>

namespace Quorrel {

struct ADType {
  // Interstitials
  static constexpr std::string_view InterstitialForWinNext = "admob_winNext";
  static constexpr std::string_view InterstitialForWinHome = "admob_winHome";
  static constexpr std::string_view InterstitialForWinRetry = "admob_winRetry";
  static constexpr std::string_view InterstitialForLoseRetry = "admob_loseRetry";
  static constexpr std::string_view InterstitialForCoinBuy = "admob_coinBuy";
  static constexpr std::string_view InterstitialForLoseHome = "admob_loseHome";
  static constexpr std::string_view InterstitialForSettingHome = "admob_settingHome";
  static constexpr std::string_view InterstitialForSettingRestart = "admob_settingRestart";
  static constexpr std::string_view InterstitialForBoxClose = "admob_boxClose";

  // Rewarded
  static constexpr std::string_view RewardForOutSteps = "admob_outSteps";
  static constexpr std::string_view RewardForBoxReward = "admob_boxReward";
  static constexpr std::string_view RewardForBuyItem = "admob_buyItem";
  static constexpr std::string_view RewardForBuyCoin = "admob_buyCoin";
  static constexpr std::string_view RewardForOnLineBox = "admob_onlineBox";

  // Unused: the banner is shown under the placement "banner".
  static constexpr std::string_view Banner = "admob_banner";
};

}  // namespace Quorrel
