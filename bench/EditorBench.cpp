// The level editor on a 25-row shipped level (content/levels/318.json):
//   BM_EditorPaintFrame  one frame of a drag across the board with the mouse held: the stroke
//                        paints the slot under the pointer (alternating colours) and the board
//                        view, fields and checks follow
//   BM_EditorUndoFrame   one frame in which Ctrl+Z (or Ctrl+Y) steps the history of 60 strokes
// Headless (the frame's work without drawing), and /drawn: the same frames laid out and drawn
// offscreen through SDL's software renderer (SDL_VIDEODRIVER=dummy) at the default window size.
// The goal is under 1 ms a frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "devtools/editor/EditorBoardView.h"
#include "devtools/editor/EditorDocument.h"
#include "devtools/editor/EditorScene.h"
#include "devtools/editor/EditorScreen.h"
#include "devtools/editor/EditorSession.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/resources/Resources.h"
#include "platform/sdl/NullBackend.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/time/Engine.h"

namespace Quorrel {
namespace {

using namespace Platform;

class EditorRun {
 public:
  explicit EditorRun(bool drawn) {
    PlayerPrefs::OpenInMemory();
    engine_ = std::make_unique<Engine>();
    if (drawn) {
      SdlBackend::Options offscreen;
      offscreen.offscreen = true;
      offscreen.openAudio = false;
      std::string error;
      auto backend = SdlBackend::Create(*engine_, offscreen, &error);
      if (!backend) return;
      engine_->SetBackend(std::move(backend));
    } else {
      engine_->SetBackend(std::make_unique<NullBackend>(*engine_));
    }
    EditorDocument::Opened opened = EditorDocument::Open(Resources::ContentRoot() / "levels" / "318.json");
    if (!opened.document) return;
    session_ = std::make_shared<EditorSession>(std::move(*opened.document));
    RegisterEditorScenes(*engine_, session_);
    if (!engine_->scenes().LoadSceneNow(kEditorSceneName)) return;
    engine_->StepFrames(3);
    GameObject* object = GameObject::Find(EditorScreen::kObjectName);
    screen_ = object ? object->GetComponent<EditorScreen>() : nullptr;
  }
  ~EditorRun() {
    engine_.reset();
    PlayerPrefs::Close();
  }
  EditorRun(const EditorRun&) = delete;
  EditorRun& operator=(const EditorRun&) = delete;

  bool ok() const { return screen_ && session_ && session_->document.level().Rows == 25; }
  static const char* Failure() { return "the editor did not open on levels/318.json (or no offscreen renderer)"; }
  Engine& engine() { return *engine_; }
  EditorSession& session() { return *session_; }
  EditorBoardView& board() { return *screen_->board; }

 private:
  std::unique_ptr<Engine> engine_;
  std::shared_ptr<EditorSession> session_;
  EditorScreen* screen_ = nullptr;
};

void BM_EditorPaintFrame(benchmark::State& state) {
  EditorRun run(state.range(0) != 0);
  if (!run.ok()) {
    state.SkipWithError(EditorRun::Failure());
    return;
  }
  Input& input = run.engine().input();
  const int rows = run.session().document.level().Rows;
  const int columns = run.session().document.level().Columns - 1;
  // The drag passes every slot in turn; each tool change makes every slot it passes a change.
  input.PushTouch(PointerEvent::Kind::Down, run.board().SlotScreenPoint(0, 0));
  run.engine().Step();
  int slot = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const int row = (slot / columns) % rows, column = slot % columns;
    if (column == 0 && row == 0) run.session().tool = (run.session().tool + 1) % 10;
    input.PushTouch(PointerEvent::Kind::Move, run.board().SlotScreenPoint(row, column));
    ++slot;
    state.ResumeTiming();
    run.engine().Step();
  }
  input.PushTouch(PointerEvent::Kind::Up, run.board().SlotScreenPoint(0, 0));
  run.engine().Step();
}
BENCHMARK(BM_EditorPaintFrame)->ArgName("drawn")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_EditorUndoFrame(benchmark::State& state) {
  EditorRun run(state.range(0) != 0);
  if (!run.ok()) {
    state.SkipWithError(EditorRun::Failure());
    return;
  }
  EditorDocument& document = run.session().document;
  constexpr int kStrokes = 60;
  for (int i = 0; i < kStrokes; ++i) {
    document.BeginStroke();
    for (int c = 0; c < 6; ++c)
      document.Paint(i % 25, c, BubbleTileInfo{static_cast<ColorBubbleType>(i % 10), CoverType::None});
    document.EndStroke();
  }
  Input& input = run.engine().input();
  int steps = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Down the history and back up again.
    const bool undo = (steps / kStrokes) % 2 == 0;
    input.PushKey(undo ? 'z' : 'y', true);
    ++steps;
    state.ResumeTiming();
    run.engine().Step();
  }
}
BENCHMARK(BM_EditorUndoFrame)->ArgName("drawn")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Quorrel
