#pragma once
#include "services/GameStringConst.h"
// Template paths of the in-level scene's own pieces, registered by RegisterGameSceneTemplates.
namespace Quorrel::GameSceneTemplates {

inline constexpr const char* kTopLine = "Board/TopLine";
inline constexpr const char* kAimMarker = "Fx/AimMarker";
inline constexpr const char* kScoreText = "UI/ScoreText";
inline constexpr const char* kLevelCompleted = "UI/LevelCompleted";
inline constexpr const char* kCollectBubblesGoal = "UI/Goals/CollectBubbles";
inline constexpr const char* kCollectCollectablesGoal = "UI/Goals/CollectCollectables";
inline constexpr const char* kCollectLeavesGoal = "UI/Goals/CollectLeaves";
inline constexpr const char* kFlyingStar = "Fx/Star";
inline constexpr const char* kStartGamePopup = GameStringConst::StartGamePopup;

// The level-start popups: "Popups/LevelGoalsPopup", "Popups/LevelNewBubblePopup" and
// "Popups/StartGamePopup".
void RegisterLevelStartPopups();
// The goal counters, the score label, the boundary line, the aim marker and the banner.
void RegisterWidgets();

}  // namespace Quorrel::GameSceneTemplates
