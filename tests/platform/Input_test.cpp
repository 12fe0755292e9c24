#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/device/DebugLog.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/time/Engine.h"

#include <SDL.h>

using namespace Quorrel::Platform;

namespace {

using Kind = PointerEvent::Kind;

// One frame as the game sees it: the first touch's phase (or "-") and the mouse button edges.
std::string Frame() {
  std::string s = Input::touchCount() == 0 ? "-" : [] {
    switch (Input::GetTouch(0).phase) {
      case TouchPhase::Began: return "Began";
      case TouchPhase::Moved: return "Moved";
      case TouchPhase::Stationary: return "Stationary";
      case TouchPhase::Ended: return "Ended";
      case TouchPhase::Canceled: return "Canceled";
    }
    return "?";
  }();
  if (Input::GetMouseButtonDown(0)) s += " down";
  if (Input::GetMouseButton(0)) s += " held";
  if (Input::GetMouseButtonUp(0)) s += " up";
  return s;
}

class InputTest : public ::testing::Test {
 protected:
  void Push(Kind kind, float x, float y, int id = 0, PointerSource source = PointerSource::Mouse) {
    engine.input().PushPointer({kind, x, y, id, source});
  }
  std::string StepAndRead() {
    engine.Step();
    return Frame();
  }
  Engine engine;
};

TEST_F(InputTest, MouseTapIsFingerZeroAcrossFrames) {
  Push(Kind::Down, 100, 200);
  EXPECT_EQ(StepAndRead(), "Began down held");
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(0).position, (Vector2{100, 200}));
  EXPECT_EQ(Input::mousePosition(), (Vector2{100, 200}));
  EXPECT_EQ(StepAndRead(), "Stationary held");
  Push(Kind::Up, 100, 200);
  EXPECT_EQ(StepAndRead(), "Ended up");
  EXPECT_EQ(StepAndRead(), "-");
}

TEST_F(InputTest, DragMergesMovesPerFrameIntoOneDelta) {
  Push(Kind::Down, 10, 10);
  EXPECT_EQ(StepAndRead(), "Began down held");
  Push(Kind::Move, 15, 12);
  Push(Kind::Move, 20, 30);
  EXPECT_EQ(StepAndRead(), "Moved held");
  EXPECT_EQ(Input::GetTouch(0).position, (Vector2{20, 30}));
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{10, 20}));
  EXPECT_EQ(StepAndRead(), "Stationary held");
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{0, 0}));
  Push(Kind::Move, 25, 30);
  Push(Kind::Up, 30, 40);
  EXPECT_EQ(StepAndRead(), "Ended up");
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{10, 10}));
  // Hovering with no button down moves the mouse but makes no touch.
  Push(Kind::Move, 50, 60);
  EXPECT_EQ(StepAndRead(), "-");
  EXPECT_EQ(Input::mousePosition(), (Vector2{50, 60}));
}

TEST_F(InputTest, EventsThatWouldShareAFrameWaitAndNothingIsLost) {
  struct Case {
    const char* name;
    std::vector<PointerEvent> events;  // all pushed before one frame
    std::vector<std::string> frames;
  };
  const Case cases[] = {
      {"press and release", {{Kind::Down, 5, 5}, {Kind::Up, 5, 5}}, {"Began down held", "Ended up", "-"}},
      {"double tap",
       {{Kind::Down, 5, 5}, {Kind::Up, 5, 5}, {Kind::Down, 6, 6}, {Kind::Up, 6, 6}},
       {"Began down held", "Ended up", "Began down held", "Ended up", "-"}},
      // The press keeps its own position; the move shows on the next frame.
      {"press then move", {{Kind::Down, 5, 5}, {Kind::Move, 9, 9}}, {"Began down held", "Moved held"}},
      {"flick", {{Kind::Down, 5, 5}, {Kind::Move, 9, 9}, {Kind::Up, 12, 12}}, {"Began down held", "Ended up", "-"}},
  };
  for (const auto& c : cases) {
    Engine fresh;
    for (const auto& e : c.events) fresh.input().PushPointer(e);
    std::vector<std::string> seen;
    for (size_t i = 0; i < c.frames.size(); ++i) {
      fresh.Step();
      seen.push_back(Frame());
    }
    EXPECT_EQ(seen, c.frames) << c.name;
  }
}

TEST_F(InputTest, RealTouchesAndTheMouseSwitches) {
  // A second finger from a touch screen; finger 0 of a touch screen also drives the mouse.
  Push(Kind::Down, 1, 1, 0, PointerSource::Touch);
  Push(Kind::Down, 2, 2, 3, PointerSource::Touch);
  engine.Step();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 3);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::touchSupported());
  Push(Kind::Cancel, 1, 1, 0, PointerSource::Touch);
  engine.Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);

  // The right mouse button never becomes a touch; with the switch off neither does the left.
  Engine desktop;
  desktop.input().SetMouseActsAsTouch(false);
  desktop.input().PushPointer({Kind::Down, 4, 4, 0});
  desktop.input().PushPointer({Kind::Down, 4, 4, 1});
  desktop.Step();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(1));
  EXPECT_FALSE(Input::touchSupported());

  Debug::SetQuiet(true);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled) << "out of range reads as a canceled touch";
  Debug::SetQuiet(false);
}

// ---- scripted input ----

TEST_F(InputTest, ScriptedEventsArriveOnTheFrameTheirTimeIsReached) {
  ScriptedInput script;
  script.Tap(0.5f, 270, 400);
  script.Drag(1.0f, {100, 100}, {100, 300}, 0.1f, 4);
  engine.input().SetScript(std::move(script));

  engine.StepFrames(29);  // frame 29 ends just before 0.5 s
  EXPECT_EQ(Frame(), "-");
  EXPECT_EQ(StepAndRead(), "Began down held");  // frame 30 ends at 0.5 s exactly
  EXPECT_EQ(Input::GetTouch(0).position, (Vector2{270, 400}));
  EXPECT_EQ(StepAndRead(), "Ended up");
  EXPECT_EQ(StepAndRead(), "-");

  ASSERT_TRUE(engine.StepUntil([] { return Input::touchCount() > 0; }, 1.0f));
  EXPECT_EQ(engine.time().unscaledMicros, 1000000);
  EXPECT_EQ(Frame(), "Began down held");
  std::vector<std::string> drag;
  while (Input::touchCount() > 0) drag.push_back(StepAndRead());
  // Moves every 25 ms read by 60 Hz frames; the last move and the release share a frame.
  EXPECT_EQ(drag, (std::vector<std::string>{"Stationary held", "Moved held", "Moved held", "Stationary held",
                                            "Moved held", "Ended up", "-"}));
  EXPECT_EQ(Input::mousePosition(), (Vector2{100, 300}));
  EXPECT_TRUE(engine.input().scriptFinished());
}

// A scripted back press reads as GetBackDown on the frame its time is reached; two at one time are
// two frames, and input is not idle while one still waits (an idle loop would sleep on it).
TEST_F(InputTest, ScriptedBackPressesArriveOneAFrame) {
  ScriptedInput script;
  script.Back(0.5f);
  script.Back(1.0f);
  script.Back(1.0f);
  EXPECT_EQ(script.size(), 3u);
  EXPECT_EQ(script.nextMicros(), 500000);
  engine.input().SetScript(std::move(script));
  std::vector<int> frames;  // frame numbers (1 = the first) that read a press
  for (int frame = 1; frame <= 70; ++frame) {
    engine.Step();
    if (Input::GetBackDown()) frames.push_back(frame);
    if (frame == 60) {
      EXPECT_FALSE(engine.input().idle()) << "the second press of 1 s still waits";
    }
  }
  EXPECT_EQ(frames, (std::vector<int>{30, 60, 61}));
  EXPECT_TRUE(engine.input().scriptFinished());
  EXPECT_TRUE(engine.input().idle());
}

TEST(BackKey, EscapeAndThePhonesBackAreOnePressAFrameAndHeldRepeatsAreNot) {
  Engine engine;
  SdlBackend::Options options;
  options.offscreen = true;
  options.w = options.h = 64;
  options.openAudio = false;
  std::string error;
  auto backend = SdlBackend::Create(engine, options, &error);
  ASSERT_TRUE(backend) << error;
  engine.SetBackend(std::move(backend));

  auto key = [](SDL_Keycode code, Uint8 repeat) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.repeat = repeat;
    e.key.keysym.sym = code;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  };
  key(SDLK_ESCAPE, 0);
  key(SDLK_ESCAPE, 1);  // the key held down
  key(SDLK_a, 0);
  key(SDLK_AC_BACK, 0);
  std::vector<bool> frames;
  for (int i = 0; i < 3; ++i) {
    engine.Step();
    frames.push_back(Input::GetBackDown());
  }
  EXPECT_EQ(frames, (std::vector<bool>{true, true, false}));
}

TEST(ScriptedInputFile, ParsesTheDocumentedFormat) {
  const auto path = std::filesystem::temp_directory_path() / "quorrel_input_script_test.txt";
  {
    std::ofstream out(path);
    out << "# a tap, then a two-finger touch\n"
           "0.25 tap 270 400\n"
           "\n"
           "0.50 down 10 20 1   # finger 1\n"
           "0.60 move 12 25 1\n"
           "0.70 up 12 25 1\n"
           "0.80 drag 0 0 100 100 0.5 5\n"
           "0.90 type Très bien # 5 stars, no comment\n"
           "0.95 type  two spaces\r\n"
           "1.50 back   # the phone's Back\n"
           "1.25 back\r\n";
  }
  ScriptedInput script;
  std::string error;
  ASSERT_TRUE(script.LoadFile(path.string(), error)) << error;
  std::filesystem::remove(path);
  EXPECT_EQ(script.size(), 2u + 3u + 7u + 2u + 2u);
  EXPECT_EQ(script.TakeDueBacks(1249999), 0);

  std::vector<PointerEvent> due;
  script.TakeDue(500000, due);
  ASSERT_EQ(due.size(), 3u);
  EXPECT_EQ(due[2].kind, Kind::Down);
  EXPECT_EQ(due[2].id, 1);
  EXPECT_EQ(due[2].source, PointerSource::Touch);
  EXPECT_EQ(due[0].source, PointerSource::Mouse);

  // Typed text is the rest of its line, '#' included, and comes due by its own time.
  std::vector<std::string> typed;
  script.TakeDueText(899999, typed);
  EXPECT_TRUE(typed.empty());
  script.TakeDueText(2000000, typed);
  EXPECT_EQ(typed, (std::vector<std::string>{"Très bien # 5 stars, no comment", " two spaces"}));

  EXPECT_EQ(script.TakeDueBacks(1250000), 1);
  EXPECT_EQ(script.TakeDueBacks(1250000), 0) << "a press is taken once";
  EXPECT_EQ(script.TakeDueBacks(2000000), 1);
  EXPECT_EQ(script.TakeDueBacks(INT64_MAX), 0);
}

TEST(ScriptedInputFile, EventsOutOfTimeOrderComeOutSortedWithTiesInFileOrder) {
  // 100,000 taps written backwards: sorted once (this took seconds with an insertion per event).
  std::string text;
  constexpr int kTaps = 100000;
  for (int i = kTaps - 1; i >= 0; --i) text += std::to_string(i / 10) + " tap " + std::to_string(i) + " 0\n";
  ScriptedInput script;
  std::string error;
  ASSERT_TRUE(script.LoadText(text, "backwards.txt", error)) << error;
  ASSERT_EQ(script.size(), 2u * kTaps);
  std::vector<PointerEvent> due;
  script.TakeDue(int64_t{kTaps} * 100000, due);
  ASSERT_EQ(due.size(), 2u * kTaps);
  // Within one second the file lists x from high to low, and that order is kept; each tap's down
  // comes before its up.
  EXPECT_EQ(due[0].x, 9);
  EXPECT_EQ(due[0].kind, Kind::Down);
  EXPECT_EQ(due[1].x, 9);
  EXPECT_EQ(due[1].kind, Kind::Up);
  EXPECT_EQ(due[19].x, 0);
  EXPECT_EQ(due[20].x, 19);
  EXPECT_EQ(due.back().x, kTaps - 10);
  for (size_t i = 2; i < due.size(); i += 2) EXPECT_GE(std::floor(due[i].x / 10), std::floor(due[i - 2].x / 10)) << i;

  // An event added late for a time already passed comes first among those still waiting.
  ScriptedInput live;
  live.Tap(2, 5, 5);
  live.Tap(1, 3, 3);
  EXPECT_EQ(live.nextMicros(), 1000000) << "the earliest, not the first added";
  due.clear();
  live.TakeDue(1500000, due);
  ASSERT_EQ(due.size(), 2u);
  EXPECT_EQ(due[0].x, 3);
  live.Add(0.5f, {Kind::Move, 7, 7});
  due.clear();
  live.TakeDue(2000000, due);
  ASSERT_EQ(due.size(), 3u);
  EXPECT_EQ(due[0].x, 7);

  // Typed text is sorted the same way.
  ScriptedInput typing;
  ASSERT_TRUE(typing.LoadText("2 type late\n1 type early\n1 type also early\n", "typing.txt", error)) << error;
  std::vector<std::string> typed;
  typing.TakeDueText(3000000, typed);
  EXPECT_EQ(typed, (std::vector<std::string>{"early", "also early", "late"}));
}

TEST(ScriptedInputFile, BadLinesNameTheLineAndAddNothing) {
  struct Case {
    const char* text;
    const char* expected;  // a part of the error
  };
  const Case cases[] = {
      {"0.1 tap 1 2\nsoon down 1 2\n", "line 2: 'soon' is not a number (the time in seconds)"},
      {"-1 down 1 2\n", "line 1: the time -1 is before the start"},
      {"0.5\n", "line 1: an action must follow the time"},
      {"0.5 jump 1 2\n", "line 1: 'jump' is not an action"},
      {"0.5 down 1\n", "line 1: 'down' takes x y and an optional finger id"},
      {"0.5 move 1 nan\n", "line 1: 'nan' is not a number (y)"},
      {"0.5 up 1 2 -3\n", "line 1: '-3' is not a finger id"},
      {"0.5 drag 0 0 1 1 0.5 0\n", "line 1: '0' is not a step count"},
      {"0.5 drag 0 0 1 1 -2 3\n", "line 1: the drag duration -2 is negative"},
      {"# fine\n0.5 tap 1 2\n0.6 tap 1 2 3\n", "line 3: 'tap' takes x y"},
      {"0.5 type\n", "line 1: 'type' takes the text to type"},
      {"0.5 back 10 20\n", "line 1: 'back' takes nothing after it"},
      {"0.5 escape\n", "line 1: 'escape' is not an action (down, move, up, cancel, tap, drag, type, back)"},
      // Limits: a script cannot ask for billions of events or a time no clock can hold.
      {"0 drag 0 0 1 1 0 2147483647\n", "line 1: '2147483647' is not a step count (a whole number from 1 to 10000)"},
      {"1e30 drag 0 0 1 1 0.5 3\n", "line 1: the time 1e30 is more than 86400 s (a day) after the start"},
      {"0 drag 0 0 1 1 1e30 3\n", "line 1: the drag duration 1e30 is more than 86400 s (a day)"},
      {"86400.5 tap 1 2\n", "line 1: the time 86400.5 is more than 86400 s"},
  };
  for (const auto& c : cases) {
    ScriptedInput script;
    script.Tap(0, 1, 1);
    std::string error;
    EXPECT_FALSE(script.LoadText(c.text, "taps.txt", error)) << c.text;
    EXPECT_NE(error.find(std::string("script taps.txt ") + c.expected), std::string::npos) << error;
    EXPECT_EQ(script.size(), 2u) << "nothing of a bad script is applied: " << c.text;
  }

  {
    // One more event than the limit, from drags at the largest step count.
    std::string text;
    const size_t perDrag = ScriptedInput::kMaxDragSteps + 2;
    for (size_t events = 0; events <= ScriptedInput::kMaxEvents; events += perDrag) text += "1 drag 0 0 1 1 1 10000\n";
    ScriptedInput script;
    std::string error;
    EXPECT_FALSE(script.LoadText(text, "long.txt", error));
    EXPECT_NE(error.find("the script has more than 1000000 events"), std::string::npos) << error;
    EXPECT_EQ(script.size(), 0u);
  }

  ScriptedInput script;
  std::string error;
  EXPECT_FALSE(script.LoadFile("/nonexistent/quorrel/script.txt", error));
  EXPECT_NE(error.find("/nonexistent/quorrel/script.txt: cannot be read"), std::string::npos) << error;
}

}  // namespace
