#pragma once
// The level scene over a content folder of three small map levels, so that next, home and quit
// really load levels by number. Taps land on UI elements where they are laid out, as a finger's
// would: through the input queue here, through SDL in the window tests that share this fixture.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>

#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "devtools/ShotsRunner.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/input/PointerEvent.h"
#include "platform/resources/Resources.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/time/Engine.h"
#include "platform/ui/CanvasUtils.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/AnimatedButton.h"
#include "screens/GameSceneBuilder.h"
#include "screens/GameScreen.h"
#include "screens/OutOfBubblesPopup.h"
#include "screens/PausePopup.h"
#include "screens/WinPopup.h"
#include "shooting/ShootColorBubble.h"
#include "services/GameStringConst.h"
#include "support/AssembledGame.h"

namespace Quorrel::Testing {

class PopupFlowFixture : public ::testing::Test {
 protected:
  // A red pair in the middle of the top row and red shots: one shot up wins it with one star,
  // so the win popup keeps its home button.
  static constexpr int kPairLevel = 20;
  // Blue corners and two red shots: a shot up lands alone, the level plays on.
  static constexpr int kPlainLevel = 21;
  // The same board with a single shot: the shot up leaves the level out of shots.
  static constexpr int kOneShotLevel = 22;

  PopupFlowFixture()
      : content(std::filesystem::temp_directory_path() / ("quorrel_popup_flows_" + std::to_string(::getpid()))) {
    namespace fs = std::filesystem;
    fs::create_directories(content / "levels");
    fs::copy(Platform::Resources::ContentRoot() / "config", content / "config",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    WriteLevel(kPairLevel, 3, kPairRow, kPairGoals);
    WriteLevel(kPlainLevel, 2, kCorners, "[]");
    WriteLevel(kOneShotLevel, 1, kCorners, "[]");
    // Today's daily level (the world's clock says the 14th): the pair board.
    WriteDailyLevel(14, 3, kPairRow, "[]");
    previousContent = Platform::Resources::ContentRoot();
    Platform::Resources::SetContentRoot(content);
  }

  ~PopupFlowFixture() override {
    Platform::Resources::SetContentRoot(previousContent);
    std::error_code ignored;
    std::filesystem::remove_all(content, ignored);
  }

  // Replaces values of the configuration record the scene loads, e.g. {"NumExtraBubbles": 1}.
  void OverrideConfig(const nlohmann::json& values) {
    const std::filesystem::path file = content / "config" / "game_configuration.json";
    nlohmann::json config = nlohmann::json::parse(std::ifstream(file));
    config.update(values);
    std::ofstream(file) << config.dump(2);
  }

  // Builds the scene for map level `number`, as the map's play button does, and waits until the
  // player may shoot with the interface faded in.
  void Play(int number) {
    Platform::PlayerPrefs::SetInt(GameScreen::kLastSelectedLevelKey, number);
    LoadGameScene(world);
    Adopt();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(Shots::WaitUntilSettled(world.engine(), 20)) << "level " << number << " never became playable";
    world.StepSeconds(0.6f);
  }

  // Takes the screen of the scene now active (after a scene change).
  void Adopt() { screen = FindGameScreen(); }

  // Presses and releases at the centre of the element's rectangle, then waits for a button's
  // delayed click.
  void Tap(Platform::GameObject* target) {
    if (!target) return;  // the finder has said what is missing
    Platform::Vector2 corners[4];
    Platform::CanvasUtils::GetScreenCorners(Platform::RectTransform::Of(*target), corners);
    TapAt((corners[0] + corners[2]) * 0.5f);
  }

  // Taps the dimmed area above the top popup's panel.
  void TapMask() {
    Platform::Engine& engine = world.engine();
    TapAt({static_cast<float>(engine.screenWidth()) * 0.5f, static_cast<float>(engine.screenHeight()) * 0.97f});
  }

  // A press and release at a screen point (pixels from the bottom-left), then the wait for a
  // button's delayed click. The window tests send the same through SDL.
  virtual void TapAt(Platform::Vector2 at) {
    for (const auto kind : {Platform::PointerEvent::Kind::Down, Platform::PointerEvent::Kind::Up}) {
      world.engine().input().PushTouch(kind, at);
      world.Step();
    }
    world.StepSeconds(AnimatedButton::kClickDelay);
    world.Step();
  }

  // One shot straight up, then the wait until the board has settled.
  virtual void ShootUp() {
    ASSERT_TRUE(Shots::Fire(world.engine(), *screen, 90)) << "the launcher let no bubble go";
    ASSERT_TRUE(Shots::WaitUntilSettled(world.engine(), 20));
  }

  // The pause popup from the pause button.
  PausePopup* Pause() {
    Tap(Platform::GameObject::Find("PauseButton"));
    PausePopup* pause = AwaitTop<PausePopup>();
    EXPECT_TRUE(screen && screen->IsInputLocked());
    return pause;
  }

  // The one-shot level played to its out-of-bubbles popup.
  OutOfBubblesPopup* RunOutOfShots() {
    Play(kOneShotLevel);
    ShootUp();
    return AwaitTop<OutOfBubblesPopup>();
  }

  // The pair level (`play`: from its start) shot up to its win popup.
  WinPopup* Win(bool play = true) {
    if (play) Play(kPairLevel);
    ShootUp();
    return AwaitTop<WinPopup>(15);
  }

  Platform::GameObject* TopObject() const {
    if (!screen || screen->CurrentPopups().empty()) return nullptr;
    return screen->CurrentPopups().back().Get();
  }

  std::string TopName() const {
    const Platform::GameObject* top = TopObject();
    return top ? top->name() : "";
  }

  template <class T>
  T* Top() const {
    Platform::GameObject* top = TopObject();
    return top ? top->GetComponent<T>() : nullptr;
  }

  // Waits for a popup with T on top of the stack and for its opening to finish.
  template <class T>
  T* AwaitTop(float maxSeconds = 5) {
    if (!world.StepUntil([&] { return Top<T>() != nullptr; }, maxSeconds)) {
      ADD_FAILURE() << "the expected popup never reached the top; the top is \"" << TopName() << "\"";
      return nullptr;
    }
    world.StepSeconds(0.6f);
    return Top<T>();
  }

  // The round button of the top popup labelled `word`.
  Platform::GameObject* ButtonOfTop(std::string_view word) {
    Platform::GameObject* button = ButtonLabelled(TopObject(), word);
    if (!button) ADD_FAILURE() << "the popup \"" << TopName() << "\" shows no button \"" << word << "\"";
    return button;
  }

  // The round button under `popup` whose word is `word`, or null.
  static Platform::GameObject* ButtonLabelled(Platform::GameObject* popup, std::string_view word) {
    if (popup)
      for (AnimatedButton* button : popup->GetComponentsInChildren<AnimatedButton>()) {
        const Platform::Transform* label = button->transform().Find("Word");
        const auto* text = label ? label->gameObject().GetComponent<Platform::Text>() : nullptr;
        if (text && text->text() == word) return &button->gameObject();
      }
    return nullptr;
  }

  Platform::GameObject* CloseButtonOfTop() {
    Platform::GameObject* top = TopObject();
    Platform::Transform* close = top ? top->transform().Find("Panel/CloseButton") : nullptr;
    if (!close) ADD_FAILURE() << "the popup \"" << TopName() << "\" has no close button";
    return close ? &close->gameObject() : nullptr;
  }

  // Seconds of game time until `pred` holds (-1 if it never did within `maxSeconds`).
  float SecondsUntil(const std::function<bool()>& pred, float maxSeconds) {
    const float frame = 1.0f / 60.0f;
    for (float t = 0; t <= maxSeconds; t += frame) {
      if (pred()) return t;
      world.Step();
    }
    return -1;
  }

  // Colour bubbles waiting on the launcher at a slot (shown, not in flight).
  int LauncherBubblesAt(Platform::Vector3 slot) {
    int count = 0;
    for (Platform::GameObject* root : world.scene().RootObjects())
      for (const ShootColorBubble* bubble : root->GetComponentsInChildren<ShootColorBubble>()) {
        const Platform::Vector3 at = bubble->transform().position();
        const bool there = std::abs(at.x - slot.x) < 0.05f && std::abs(at.y - slot.y) < 0.05f;
        count += there && bubble->gameObject().tag() == GameStringConst::LauncherBubbleTag;
      }
    return count;
  }

  AssembledWorld world;
  Platform::Ref<GameScreen> screen;

  // Writes a one-row level of red shots into the fixture's content folder.
  void WriteLevel(int number, int shots, const char* row, const char* goals) {
    WriteLevelFile("levels", number, shots, row, goals);
  }
  // The same as the daily level of day `day` of the month.
  void WriteDailyLevel(int day, int shots, const char* row, const char* goals) {
    WriteLevelFile("daily", day, shots, row, goals);
  }
  void WriteLevelFile(const char* folder, int number, int shots, const char* row, const char* goals) {
    std::string shotColors;
    for (int i = 0; i < shots; ++i) shotColors += i ? ", 7" : "7";
    std::filesystem::create_directories(content / folder);
    std::ofstream(content / folder / (std::to_string(number) + ".json"))
        << R"({"Number": )" << number << R"(, "Rows": 1, "Columns": 11, "NumBubbles": )" << shots
        << R"(, "Star1Score": 10, "Star2Score": 100000, "Star3Score": 200000, "Tiles": [)" << row
        << R"(], "AvailableColors": [7], "predefinedColors": [)" << shotColors << R"(], "Goals": )" << goals << "}";
  }
  static constexpr const char* kPairRow = R"([".", ".", ".", ".", "c7", "c7", ".", ".", ".", ".", "."])";
  static constexpr const char* kPairGoals = R"([{"kind": "CollectBubbles", "Type": 7, "Amount": 2}])";

  static constexpr const char* kCorners = R"(["c1", "c1", ".", ".", ".", ".", ".", ".", ".", "c1", "c1"])";

  // The fixture's content folder.
  const std::filesystem::path& contentDir() const { return content; }

 private:
  std::filesystem::path content;
  std::filesystem::path previousContent;
};

}  // namespace Quorrel::Testing
