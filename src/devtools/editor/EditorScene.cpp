/*
 * Assembles the editor's scene from code and registers it, along with the scene used for a
 * play-test. BuildEditor runs on each load of the editor scene and makes fresh objects, while the
 * session captured by the registration carries the document and the chosen tool from one build to
 * the next. The screen component is made early because the panels and buttons report to it; each
 * view is then handed back to the screen, which refreshes it, and its rectangle to the layout,
 * which places it. Arranging comes last, once all those references are filled in.
 */
#include "devtools/editor/EditorScene.h"

#include "devtools/editor/EditorBoardView.h"
#include "devtools/editor/EditorChecksPanel.h"
#include "devtools/editor/EditorEstimatePanel.h"
#include "devtools/editor/EditorFieldsPanel.h"
#include "devtools/editor/EditorLayout.h"
#include "devtools/editor/EditorPaletteStrip.h"
#include "devtools/editor/EditorScreen.h"
#include "devtools/editor/EditorSession.h"
#include "devtools/editor/EditorWidgets.h"
#include "devtools/editor/PlaytestReturn.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/time/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/CameraBackdrop.h"
#include "screens/GameSceneBuilder.h"
#include "screens/PopupTemplates.h"
#include "screens/UiBuild.h"
#include "services/SceneNames.h"
#include "services/SoundSystem.h"

namespace Quorrel {

using namespace Platform;
using namespace EditorWidgets;

namespace {

// The camera sits at z = -10, back from the plane at z = 0. The picture behind the panels is a
// world sprite on the Background layer, not part of the canvas, so it stays beneath the UI layer.
void BuildCamera() {
  GameObject& go = GameObject::Create("Main Camera");
  go.SetTag(Camera::kMainCameraTag);
  go.transform().SetPosition({0, 0, -10});
  go.AddComponent<Camera>().SetBackgroundColor({0.08f, 0.07f, 0.2f, 1});
  GameObject& backdrop = GameObject::Create("Background");
  auto& renderer = backdrop.AddComponent<SpriteRenderer>();
  renderer.sprite = SpriteAtlas::Get("background");
  renderer.sortingLayer = SortingLayer::Background;
  backdrop.AddComponent<CameraBackdrop>();
}

// A panel of the canvas; the layout places it.
GameObject& Region(const char* name, Transform& canvas) {
  GameObject& go = GameObject::Create(name, &canvas);
  RectTransform::Of(go);
  Panel(go);
  return go;
}

// Makes the title, the status line and the row of command buttons, and stores both texts in
// `screen`, whose RefreshTitle writes them. They start empty and are filled by the screen's first
// refresh.
GameObject& BuildTopBar(Transform& canvas, EditorScreen& screen) {
  GameObject& bar = Region("Top Bar", canvas);
  GameObject& title = GameObject::Create("Title", &bar.transform());
  UiBuild::At(title, {0, 1}, {0, 1}, {36, -24}, {1000, 58});
  Text& titleText = Label(title, "", 42, kInk, TextAnchor::MiddleLeft, FontStyle::Bold);
  // The title holds a file name and the status line can hold a whole path, so both may shrink to a
  // smaller size to fit their fixed width.
  titleText.bestFit = true;
  titleText.minSize = 24;
  titleText.maxSize = 42;
  screen.title = &titleText;
  GameObject& status = GameObject::Create("Status", &bar.transform());
  UiBuild::At(status, {0, 1}, {0, 1}, {36, -84}, {1000, 40});
  Text& statusText = Label(status, "", 28, kInkSoft, TextAnchor::MiddleLeft);
  statusText.bestFit = true;
  statusText.minSize = 16;
  statusText.maxSize = 28;
  screen.status = &statusText;

  // One row per button. The member function pointer lets a single loop and a single lambda serve
  // all the commands, so a new command needs just a new row.
  struct Command {
    const char* name;
    const char* colour;
    const char* word;
    void (EditorScreen::*run)();
  };
  const Command commands[] = {
      {"Undo Button", "blue", "Undo", &EditorScreen::Undo},       {"Redo Button", "blue", "Redo", &EditorScreen::Redo},
      {"Save Button", "green", "Save", &EditorScreen::Save},      {"Play Button", "orange", "Play", &EditorScreen::PlayTest},
      {"Quit Button", "red", "Quit", &EditorScreen::Quit},
  };
  constexpr int kCount = static_cast<int>(std::size(commands));
  Ref<EditorScreen> owner = &screen;
  for (int i = 0; i < kCount; ++i) {
    GameObject& go = GameObject::Create(commands[i].name, &bar.transform());
    RectTransform& button = RectTransform::Of(go);
    // Each button takes an equal share of the bar's width: with five, the second runs from 0.2 to
    // 0.4. Both anchors are at the bottom edge, so the height comes from the offsets alone.
    button.SetAnchors({static_cast<float>(i) / kCount, 0}, {static_cast<float>(i + 1) / kCount, 0});
    button.SetPivot({0.5f, 0});
    // The outer ends keep 30 units from the bar's edge, while inner sides give up 6 each, which
    // makes a gap of 12 between buttons. Vertically a button runs from 26 to 122, a height of 96.
    button.SetOffsetMin({i == 0 ? 30.0f : 6.0f, 26});
    button.SetOffsetMax({i == kCount - 1 ? -30.0f : -6.0f, 26 + 96});
    // Copied out of the array, which is local to this function and gone by the time a button is
    // pressed.
    const auto run = commands[i].run;
    WordButton(go, commands[i].colour, commands[i].word, [owner, run] {
      if (EditorScreen* s = owner.Get()) (s->*run)();
    });
  }
  return bar;
}

// Called with the scene empty, on the first load and again after each play-test. Nothing made here
// outlives the scene except what is written into `session`.
void BuildEditor(const std::shared_ptr<EditorSession>& session) {
  PopupTemplates::Register();
  SoundSystem::CreateSceneSound();
  BuildCamera();

  GameObject& canvasObject = GameObject::Create("Canvas");
  Canvas& canvas = canvasObject.AddComponent<Canvas>();
  canvas.sortingLayer = SortingLayer::UI;
  Transform& root = canvasObject.transform();

  GameObject& screenObject = GameObject::Create(EditorScreen::kObjectName);
  EditorScreen& screen = screenObject.AddComponent<EditorScreen>();
  // Set before any panel is built, because the fields and estimate panels are given the screen and
  // the session while they are being made.
  screen.Canvas = &canvas;
  screen.session = session;
  EditorLayout& layout = screenObject.AddComponent<EditorLayout>();
  layout.canvas = &canvas;
  layout.topBar = &RectTransform::Of(BuildTopBar(root, screen));

  GameObject& boardPanel = GameObject::Create("Board Panel", &root);
  UiBuild::Picture(boardPanel, "panel_dark", Image::Type::Sliced).pixelsPerUnitMultiplier = 1.4f;
  layout.board = &RectTransform::Of(boardPanel);
  GameObject& boardObject = GameObject::Create("Board", &boardPanel.transform());
  UiBuild::Inset(boardObject, {18, 18}, {18, 18});
  // Clear, but it takes the presses that paint.
  UiBuild::Picture(boardObject, "").SetColor(Color::Clear());
  EditorBoardView& board = boardObject.AddComponent<EditorBoardView>();
  board.session = session;
  Ref<EditorScreen> owner = &screen;
  // A paint stroke changes the document from the board view, so the screen is told afterwards and
  // brings the other views, the title and the unsaved mark up to date.
  board.onEdited = [owner] {
    if (EditorScreen* s = owner.Get()) s->Changed();
  };
  // Also true once the screen is gone: with nobody left to hear about edits, the board counts as
  // busy.
  board.busy = [owner] { return !owner || owner->HasOpenPopup(); };
  screen.board = &board;

  GameObject& side = Region("Fields Panel", root);
  layout.fields = &RectTransform::Of(side);
  screen.fields = &EditorFieldsPanel::Build(side.transform(), session, screen);

  GameObject& strip = Region("Palette", root);
  layout.palette = &RectTransform::Of(strip);
  screen.palette = &EditorPaletteStrip::Build(strip.transform(), session);
  // The layout needs the strip itself as well as its rectangle, since the number of tile columns
  // is set on the strip.
  layout.paletteTiles = screen.palette.Get();

  GameObject& checks = Region("Checks", root);
  layout.checks = &RectTransform::Of(checks);
  screen.checks = &EditorChecksPanel::Build(checks.transform(), session);
  GameObject& estimate = Region("Estimate", root);
  layout.estimate = &RectTransform::Of(estimate);
  screen.estimate = &EditorEstimatePanel::Build(estimate.transform(), session, screen);
  // Needs every reference above; a panel wired after this call would miss the first placing.
  layout.Arrange();
}

}  // namespace

void RegisterEditorScenes(Engine& engine, std::shared_ptr<EditorSession> session) {
  // With this on, the window's close button becomes a request that EditorScreen::Update reads and
  // turns into Quit, so unsaved changes can be asked about first.
  engine.input().SetCloseIntercepted(true);
  // The lambda shares ownership of the session, which keeps the document alive while no editor
  // scene is loaded. Both names use the same builder, so either one leads to the same editor.
  auto build = [session](Scene&) { BuildEditor(session); };
  engine.scenes().Register(kEditorSceneName, build);
  engine.scenes().Register(kLevelSceneName, build);
}

void RegisterPlaytestScene(SceneManager& scenes, std::shared_ptr<EditorSession> session) {
  GameSceneOptions options;
  // A copy of the level at this moment, unsaved changes included. The play-test reads the copy and
  // not the document, so this function has to be called again before each play-test to pick up
  // later edits.
  options.levelFile = std::make_shared<const LevelInfo>(session->document.level());
  // Runs when the scene is loaded, after this function has returned, so `options` and `session`
  // are captured by value.
  scenes.Register(kGameSceneName, [options, session](Scene&) {
    // Made first, so it hears Escape before the game screen would open its pause popup.
    GameObject& back = GameObject::Create("PlaytestReturn");
    back.AddComponent<PlaytestReturn>().session = session;
    BuildGameScene(options);
  });
}

}  // namespace Quorrel
