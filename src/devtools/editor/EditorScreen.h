#pragma once
// EditorScreen: the level editor's one screen component. It carries out every command the
// editor's buttons and keys give (paint strokes come from the board view), keeps the views in
// step with the document after each change, and guards the way out: Escape, the quit button and
// the window's close button ask before unsaved changes are dropped.
//
// Keys (while no text field has the keyboard): Ctrl+Z undo, Ctrl+Y redo, Ctrl+S save, P play
// the level, E eraser, Escape quit.
#include <memory>
#include <string>

#include "board/LevelInfo.h"
#include "platform/core/Ref.h"
#include "screens/BaseScreen.h"

namespace Quorrel::Platform {
class Text;
}

namespace Quorrel {

struct EditorSession;
class EditorBoardView;
class EditorPaletteStrip;
class EditorFieldsPanel;
class EditorChecksPanel;
class EditorEstimatePanel;

class EditorScreen final : public BaseScreen {
 public:
  static constexpr const char* kObjectName = "EditorScreen";
  static constexpr const char* kUnsavedQuestion = "Leave the editor? Your changes are not saved.";

  std::shared_ptr<EditorSession> session;  // set by the scene build
  // The views, wired by the scene build.
  Platform::Ref<EditorBoardView> board;
  Platform::Ref<EditorPaletteStrip> palette;
  Platform::Ref<EditorFieldsPanel> fields;
  Platform::Ref<EditorChecksPanel> checks;
  Platform::Ref<EditorEstimatePanel> estimate;
  Platform::Ref<Platform::Text> title;
  Platform::Ref<Platform::Text> status;

  // Commands. Each refreshes the views and says what happened on the status line.
  void Undo();
  void Redo();
  void Save();
  void AddRow();
  void RemoveRow();
  // One undoable change of the record (a field of the side panel, an applied estimate).
  void ApplyEdit(const LevelInfo& edited, const std::string& what);
  // Shows `line` on the status line (a refused field value, a failed save).
  void Report(std::string line);
  // Plays the level as it stands in the in-level scene; its way home leads back here.
  void PlayTest();
  // Quits, asking first when there are unsaved changes.
  void Quit();

  // Brings every view in line with the document (after any change).
  void Changed();

 protected:
  void Start() override;
  void Update() override;
  void OnBackWithoutPopup() override { Quit(); }

 private:
  void RefreshTitle();
};

}  // namespace Quorrel
