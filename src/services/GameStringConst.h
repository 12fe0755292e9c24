#pragma once
// GameStringConst: the one home of the names the game stores, tags, layers and builds by: keys of
// the saved progress (PlayerPrefs), object tags, physics layers, well-known object names and the
// template paths of the popups. Stored keys are part of every player's saved progress: never
// rename one.
#include <string>

namespace Quorrel {

struct GameStringConst {
  // --- Saved progress (PlayerPrefs keys) ---
  static constexpr const char* LastSelectedLevel = "last_selected_level";  // the level the map last opened
  static constexpr const char* UnlockedNextLevel = "unlocked_next_level";
  static constexpr const char* BubbleWidth = "bubble_width";  // measured on the first level screen
  static constexpr const char* GameType = "game_type";
  static constexpr const char* StarBox = "starbox";
  static constexpr const char* LevelBox = "levelbox";
  static constexpr const char* OnlineTime = "online_time";                        // seconds played today
  static constexpr const char* OnlineRewardCanReceived = "online_reward_can_received";  // latest threshold reached
  static constexpr const char* OnlineRewardReceived = "online_reward_received";   // last threshold collected
  static constexpr const char* OnlineDay = "online_day";  // short date the three online counters belong to
  static constexpr const char* DailyPrefix = "daily";     // + "{year}-{month}-{day}": the day's challenge won
  static constexpr const char* LastOpenDate = "last_open_date";
  static constexpr const char* LevelStarsPrefix = "level_stars_";           // + level number: best stars
  static constexpr const char* BoosterCountPrefix = "num_boosters_";        // + booster type number
  static constexpr const char* LevelCountPrefix = "date_for_level_count_";  // + short date
  static constexpr const char* RateStatePrefix = "date_for_rate_State_";    // + short date
  static constexpr const char* LevelScorePrefix = "level_score_";           // + level number: best score
  static constexpr const char* NextLevel = "next_level";  // the map's quick-play level; negative: none
  static constexpr const char* NumAvailableColors = "num_available_colors";  // the shuffled colour order's length
  static constexpr const char* AvailableColorPrefix = "available_colors_";    // + position in that order
  static constexpr const char* ScrolledHeight = "scrolled_height";  // the board's scroll when it was last laid out
  static constexpr const char* NumCoins = "num_coins";
  static constexpr const char* SoundEnabled = "sound_enabled";
  static constexpr const char* MusicEnabled = "music_enabled";
  static constexpr const char* UserId = "UserId";  // written by start-up, sent with feedback
  static constexpr const char* UserInstallDate = "user_install_date";
  static constexpr const char* RatedGrade = "displayed_Grade_dialog";  // the rating dialog has been answered

  static std::string LevelStarsKey(int level) { return LevelStarsPrefix + std::to_string(level); }
  static std::string LevelScoreKey(int level) { return LevelScorePrefix + std::to_string(level); }

  // --- Object tags ---
  static constexpr const char* LauncherBubbleTag = "ShootBubble";  // launcher and flying bubbles
  static constexpr const char* BoardBubbleTag = "NotShootBubble";
  // The swap ring's colour quarters: the one of the loaded colour shows.
  static constexpr const char* BlueQuarterTag = "BlueBulletBg";
  static constexpr const char* RedQuarterTag = "RedBulletBg";
  static constexpr const char* YellowQuarterTag = "YellowBulletBg";
  static constexpr const char* GreenQuarterTag = "GreenBulletBg";

  // --- Physics layers ---
  static constexpr const char* BubbleLayer = "Bubble";
  static constexpr const char* WallLayer = "Wall";

  // --- Objects found by name ---
  static constexpr const char* TopLine = "TopLine";  // the board's top boundary
  static constexpr const char* GameScreenObject = "GameScreen";

  // --- Popup templates ---
  static constexpr const char* StartGamePopup = "Popups/StartGamePopup";
  static constexpr const char* LevelGoalsPopup = "Popups/LevelGoalsPopup";
  static constexpr const char* LevelNewBubblePopup = "Popups/LevelNewBubblePopup";
  static constexpr const char* WinPopup = "Popups/WinPopup";
  static constexpr const char* LosePopup = "Popups/LosePopup";
  static constexpr const char* OutOfBubblesPopup = "Popups/OutOfBubblesPopup";
  static constexpr const char* BuyBoostersPopup = "Popups/BuyBoostersPopup";
  static constexpr const char* BuyCoinsPopup = "Popups/BuyCoinsPopup";
  static constexpr const char* PausePopup = "Popups/PausePopup";
  static constexpr const char* AlertPopup = "Popups/AlertPopup";
  static constexpr const char* ConfirmationPopup = "Popups/ConfirmationPopup";
  static constexpr const char* AdvisePopup = "Popups/AdvisePopup";
  static constexpr const char* GradePopup = "Popups/GradePopup";
  static constexpr const char* ThanksPopup = "Popups/ThanksPopup";
  static constexpr const char* OnlineBoxPopup = "Popups/OnlineBoxPopup";
  static constexpr const char* BoxPopup = "Popups/BoxPopup";
};

}  // namespace Quorrel
