/*
 * Turns play and shop events into three parallel lists of strings and passes them to AndroidHandle
 * in one call. The report functions pick the event name and build Params through IntParam and
 * TextParam, which pair a value with its type code, and Send splits the Params into the lists.
 * Some events take their level from the caller, others from PlayerPrefs at the moment of the call.
 */
#include "services/FirebaseReport.h"

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/store/PlayerPrefs.h"
#include "services/AndroidHandle.h"
#include "services/GameStringConst.h"

namespace Quorrel {

namespace {

// The store key the level map's play action writes.
constexpr std::string_view kLastSelectedLevel = GameStringConst::LastSelectedLevel;

// The name and type are views and must outlive the Send call, as literals and constants do. The
// value owns its text because std::to_string returns a temporary.
struct Param {
  std::string_view name;
  std::string value;
  std::string_view type;
};

Param IntParam(std::string_view name, int value) {
  return {name, std::to_string(value), FirebaseReport::EventParamType::Int};
}

Param TextParam(std::string_view name, std::string_view value) {
  return {name, std::string(value), FirebaseReport::EventParamType::String};
}

// Gives 0 when no level has been stored yet.
int LastSelectedLevel() { return Platform::PlayerPrefs::GetInt(kLastSelectedLevel, 0); }

// Position i in all three lists describes the same parameter, so they must grow together. Level 12
// and type "next" become names level, type; values 12, next; type codes 1, 0.
void Send(std::string_view event, std::initializer_list<Param> params) {
  std::vector<std::string> names, values, types;
  for (const Param& p : params) {
    names.emplace_back(p.name);
    values.push_back(p.value);
    types.emplace_back(p.type);
  }
  AndroidHandle::VantorCallReport(event, names, values, types);
}

}  // namespace

void FirebaseReport::reportGameStart(int level, std::string_view gameType, int retryFrom) {
  Send(RoundStart, {IntParam("level", level), TextParam("type", gameType), IntParam("retryfrom", retryFrom)});
}

void FirebaseReport::reportGameEnd(bool win, int level, int stars, int step) {
  if (win) {
    // The star count travels with the text type code, unlike the other numbers.
    Send(RoundWin, {IntParam("level", level), TextParam("star", std::to_string(stars)), IntParam("step", step)});
  } else {
    Send(RoundFailed, {IntParam("level", level)});
  }
}

void FirebaseReport::reportDialogOfBuyBubbleShow() { Send(ShowOut, {IntParam("level", LastSelectedLevel())}); }

void FirebaseReport::reportEventBuyBubble(int state) {
  Send(BuyBubbleState, {IntParam("level", LastSelectedLevel()), IntParam("state", state)});
}

void FirebaseReport::reportEventPropsClick(int type) {
  Send(BoostersUse, {IntParam("level", LastSelectedLevel()), IntParam("type", type)});
}

void FirebaseReport::reportEventPropsBuy(int type, int isAd) {
  Send(BoostersBuy, {IntParam("type", type), IntParam("isad", isAd)});
}

void FirebaseReport::reportEventModuleClick(std::string_view moduleType) {
  Send(ModuleCheck, {TextParam("moduletype", moduleType)});
}

}  // namespace Quorrel
