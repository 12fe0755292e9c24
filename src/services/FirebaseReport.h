#pragma once
// FirebaseReport: the play and economy events sent to the analytics service. Each operation
// builds the event's parameter names, values (as text) and type codes in one order and hands
// them to AndroidHandle::VantorCallReport; nothing is queued or batched. Off the phone the
// events land in analytics.jsonl instead (see AnalyticsLog).
//
// "The last selected level" is the stored "last_selected_level", read at the moment of the report.
#include <string_view>

namespace Quorrel {

class FirebaseReport {
 public:
  static constexpr std::string_view RoundStart = "round_start";
  static constexpr std::string_view RoundWin = "round_win";
  static constexpr std::string_view RoundFailed = "round_failed";
  static constexpr std::string_view ShowOut = "round_buybubble";
  static constexpr std::string_view BuyBubbleState = "round_buybubblestate";
  static constexpr std::string_view BoostersUse = "boosters_use";
  static constexpr std::string_view BoostersBuy = "boosters_buy";
  static constexpr std::string_view ModuleCheck = "module_check";

  // How the receiver converts each value.
  struct EventParamType {
    static constexpr std::string_view String = "0";
    static constexpr std::string_view Int = "1";
    static constexpr std::string_view Double = "2";
    static constexpr std::string_view Long = "3";
    static constexpr std::string_view Float = "4";
  };

  // round_start: level, type ("map_level_btn", "map_quick_btn", "next", "retry"), retryfrom.
  static void reportGameStart(int level, std::string_view gameType, int retryFrom);
  // round_win (level, star, step) or round_failed (level).
  static void reportGameEnd(bool win, int level, int stars, int step);
  // round_buybubble: the last selected level.
  static void reportDialogOfBuyBubbleShow();
  // round_buybubblestate: the last selected level and FirebaseConstants::buySuccess/buyFailure.
  static void reportEventBuyBubble(int state);
  // boosters_use: the last selected level and a FirebaseConstants::props* kind.
  static void reportEventPropsClick(int type);
  // boosters_buy: the PurchasableBoosterBubbleType value and 1 when granted for an advert.
  static void reportEventPropsBuy(int type, int isAd);
  // module_check: "online", "daily", "levelbox", "starbox", "getcoin".
  static void reportEventModuleClick(std::string_view moduleType);
};

}  // namespace Quorrel
