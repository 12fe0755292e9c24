#pragma once
// GameConfig: the process start. doInit runs once, after the first scene's objects have been
// created and before any of them starts (the app calls it right after loading that scene): it
// makes the first-run grants and the player id (Init) and builds the persistent "GameConfig"
// object that carries the start-up services through every scene change.
//
// That object also keeps the player's progress saving: when the store could not write, it tries
// the disk again every kSaveRetrySeconds and raises ProgressNotSavedEvent once, for the screen
// to tell the player.
#include <string>

#include "platform/core/Component.h"
#include "platform/routine/Routine.h"
#include "services/GameStringConst.h"

namespace Quorrel {

class GameConfig : public Platform::Component {
 public:
  // The persistent keys written at start-up.
  static constexpr const char* UserIdKey = GameStringConst::UserId;
  static constexpr const char* LastOpenDateKey = GameStringConst::LastOpenDate;
  static constexpr const char* UserInstallDateKey = GameStringConst::UserInstallDate;
  static constexpr const char* BoosterCountKeyPrefix = GameStringConst::BoosterCountPrefix;
  // Boosters of each purchasable kind a new player starts with.
  static constexpr int FirstRunBoosters = 2;
  // How often values the store kept in memory are offered to the disk again.
  static constexpr float kSaveRetrySeconds = 2.0f;

  // Init, then the persistent object with this component, the countdown service, the log and
  // the online timer.
  // Does nothing while that object exists, so it runs once per process.
  static void doInit();
  // Today's date as the last open date; on the first run the install date and the boosters;
  // the player id when there is none.
  static void Init();
  // Stores a new random 32-hex-digit player id under "UserId" and returns it.
  static std::string createUserId();
  // createUserId, only when "UserId" is empty.
  static void initUser();

  // The live start-up component, or null before doInit.
  static GameConfig* Find();

 protected:
  void Start() override;

 private:
  Platform::Routine keepSaving();
};

}  // namespace Quorrel
