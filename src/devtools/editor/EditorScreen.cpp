/*
 * Carries out the editor's commands on the shared session and then redraws the views from it. Most
 * commands follow one path: change the document, put a line in the session's status through
 * Report, and call Changed. The views are refreshed from the session and not from each other, so
 * their order in Changed carries no data. Quit is the single way out, reached from the button, the
 * close request, the back key and the return from a play-test.
 */
#include "devtools/editor/EditorScreen.h"

#include "devtools/editor/EditorBoardView.h"
#include "devtools/editor/EditorChecksPanel.h"
#include "devtools/editor/EditorEstimatePanel.h"
#include "devtools/editor/EditorFieldsPanel.h"
#include "devtools/editor/EditorPalette.h"
#include "devtools/editor/EditorPaletteStrip.h"
#include "devtools/editor/EditorScene.h"
#include "devtools/editor/EditorSession.h"
#include "platform/input/Input.h"
#include "platform/time/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "screens/Transition.h"
#include "services/SceneNames.h"

namespace Quorrel {

using namespace Platform;

namespace {

constexpr float kPlayFadeSeconds = 0.4f;
}  // namespace

void EditorScreen::Start() {
  BaseScreen::Start();
  // The views were built without the document's present state being shown, so one full refresh
  // comes before anything else, including a question about quitting.
  Changed();
  if (session && session->quitOnReturn) {
    // Cleared before asking, so that staying in the editor and play-testing again does not bring
    // the question back.
    session->quitOnReturn = false;
    Quit();
  }
}

void EditorScreen::Update() {
  BaseScreen::Update();
  // Looked at before the popup test, so closing the window still reaches Quit while a popup is
  // open.
  if (Input::GetCloseRequested()) Quit();
  // Keys go to the open popup's buttons, not the board behind it.
  if (HasOpenPopup() || !session) return;
  if (Input::GetKeyDown('z', true)) Undo();
  if (Input::GetKeyDown('y', true)) Redo();
  if (Input::GetKeyDown('s', true)) Save();
  if (Input::GetKeyDown('p')) PlayTest();
  if (Input::GetKeyDown('e'))
    if (EditorPaletteStrip* strip = palette.Get()) strip->Choose(EditorPalette::EraserIndex());
}

void EditorScreen::Changed() {
  if (EditorBoardView* view = board.Get()) view->Refresh();
  if (EditorPaletteStrip* strip = palette.Get()) strip->Refresh();
  if (EditorFieldsPanel* panel = fields.Get()) panel->Refresh();
  if (EditorChecksPanel* panel = checks.Get()) panel->Refresh();
  if (EditorEstimatePanel* panel = estimate.Get()) panel->Refresh();
  RefreshTitle();
}

void EditorScreen::RefreshTitle() {
  if (!session) return;
  const EditorDocument& document = session->document;
  // For a changed file levels/7.txt the title reads "Level editor — 7.txt  • unsaved"; the mark
  // goes once the document is no longer dirty.
  if (Text* text = title.Get())
    text->SetText("Level editor \u2014 " + document.file().filename().string() + (document.dirty() ? "  \u2022 unsaved" : ""));
  if (Text* text = status.Get())
    text->SetText(session->status.empty() ? document.file().string() : session->status);
}

void EditorScreen::Report(std::string line) {
  if (session) session->status = std::move(line);
  RefreshTitle();
}

void EditorScreen::Undo() {
  if (!session) return;
  // Undo returns false when there is no step to take back, and that picks the message.
  Report(session->document.Undo() ? "Undone" : "Nothing to undo");
  Changed();
}

void EditorScreen::Redo() {
  if (!session) return;
  Report(session->document.Redo() ? "Redone" : "Nothing to redo");
  Changed();
}

void EditorScreen::Save() {
  if (!session) return;
  std::string error;
  if (session->document.Save(error))
    Report("Saved " + session->document.file().string());
  else
    Report("Not saved: " + error);
  // Runs after a failed save too; the title's mark follows dirty(), whatever the outcome was.
  Changed();
}

void EditorScreen::AddRow() {
  if (!session) return;
  Report(session->document.AddRow() ? "Row added at the top" : "The board has the most rows a level can have");
  Changed();
}

void EditorScreen::RemoveRow() {
  if (!session) return;
  Report(session->document.RemoveRow() ? "Top row removed" : "A board keeps at least one row");
  Changed();
}

void EditorScreen::ApplyEdit(const LevelInfo& edited, const std::string& what) {
  if (!session) return;
  // When Apply returns false the status line keeps its text, but the views are still refreshed
  // below, so they show what the document holds.
  if (session->document.Apply(edited)) Report("Changed " + what);
  Changed();
}

void EditorScreen::PlayTest() {
  // A transition already on screen means a scene change is under way; a second press of P must not
  // start another.
  if (!session || Transition::canvasObject) return;
  // Has to come before the load: registering takes the copy of the level that the scene will play.
  RegisterPlaytestScene(Engine::Get().scenes(), session);
  Report("Play-testing: Escape, home or quit comes back here");
  Transition::LoadLevel(kGameSceneName, kPlayFadeSeconds, Color::Black());
}

void EditorScreen::Quit() {
  if (!session) return;
  // Without unsaved changes the program ends at once, even if a popup is open.
  if (!session->document.dirty()) {
    if (Engine* engine = Engine::Current()) engine->Quit();
    return;
  }
  // One question at a time: a second Escape or close while it is up answers nothing.
  if (!HasOpenPopup()) AskBeforeQuitting(kUnsavedQuestion);
}

}  // namespace Quorrel
