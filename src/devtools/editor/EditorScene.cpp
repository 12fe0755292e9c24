#include "devtools/editor/EditorScene.h"

#include "devtools/editor/EditorBoardView.h"
#include "devtools/editor/EditorChecksPanel.h"
#include "devtools/editor/EditorEstimatePanel.h"
#include "devtools/editor/EditorFieldsPanel.h"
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

// Canvas units. The bars keep their heights at any window size; the board and the side panel
// share what is left between them.
constexpr float kEdge = 16;
constexpr float kTopBarHeight = 236;
constexpr float kPaletteHeight = 270;
constexpr float kChecksHeight = 420;
constexpr float kChecksShare = 0.56f;  // of the width, for the checks; the estimate has the rest
constexpr float kSideShare = 0.4f;  // of the width, for the fields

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

// A region of the canvas between `bottom` and `top` canvas units from its lower and upper edges,
// across the fraction `from`..`to` of its width.
GameObject& Region(const char* name, Transform& canvas, float from, float to, float bottom, float top) {
  GameObject& go = GameObject::Create(name, &canvas);
  RectTransform& rt = RectTransform::Of(go);
  rt.SetAnchors({from, 0}, {to, 1});
  rt.SetOffsetMin({from == 0 ? kEdge : kEdge / 2, bottom});
  rt.SetOffsetMax({to == 1 ? -kEdge : -kEdge / 2, -top});
  return go;
}

// A panel of the bottom row, across the fraction `from`..`to` of the width.
GameObject& BottomPanel(const char* name, Transform& canvas, float from, float to) {
  GameObject& go = GameObject::Create(name, &canvas);
  RectTransform& rt = RectTransform::Of(go);
  rt.SetAnchors({from, 0}, {to, 0});
  rt.SetPivot({0.5f, 0});
  rt.SetOffsetMin({from == 0 ? kEdge : kEdge / 2, kEdge});
  rt.SetOffsetMax({to == 1 ? -kEdge : -kEdge / 2, kEdge + kChecksHeight});
  Panel(go);
  return go;
}

void BuildTopBar(Transform& canvas, EditorScreen& screen) {
  GameObject& bar = GameObject::Create("Top Bar", &canvas);
  RectTransform& rt = RectTransform::Of(bar);
  rt.SetAnchors({0, 1}, {1, 1});
  rt.SetPivot({0.5f, 1});
  rt.SetSizeDelta({-2 * kEdge, kTopBarHeight});
  rt.SetAnchoredPosition({0, -kEdge});
  Panel(bar);
  GameObject& title = GameObject::Create("Title", &bar.transform());
  UiBuild::At(title, {0, 1}, {0, 1}, {36, -24}, {1000, 58});
  Text& titleText = Label(title, "", 42, kInk, TextAnchor::MiddleLeft, FontStyle::Bold);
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
    button.SetAnchors({static_cast<float>(i) / kCount, 0}, {static_cast<float>(i + 1) / kCount, 0});
    button.SetPivot({0.5f, 0});
    button.SetOffsetMin({i == 0 ? 30.0f : 6.0f, 26});
    button.SetOffsetMax({i == kCount - 1 ? -30.0f : -6.0f, 26 + 96});
    const auto run = commands[i].run;
    WordButton(go, commands[i].colour, commands[i].word, [owner, run] {
      if (EditorScreen* s = owner.Get()) (s->*run)();
    });
  }
}

void BuildEditor(const std::shared_ptr<EditorSession>& session) {
  PopupTemplates::Register();
  SoundSystem::CreateSceneSound();
  BuildCamera();

  GameObject& canvasObject = GameObject::Create("Canvas");
  Canvas& canvas = canvasObject.AddComponent<Canvas>();
  canvas.sortingLayer = SortingLayer::UI;
  canvas.referenceResolution = {1080, 2340};
  Transform& root = canvasObject.transform();

  GameObject& screenObject = GameObject::Create(EditorScreen::kObjectName);
  EditorScreen& screen = screenObject.AddComponent<EditorScreen>();
  screen.Canvas = &canvas;
  screen.session = session;

  BuildTopBar(root, screen);
  const float below = kEdge + kChecksHeight + kEdge / 2 + kPaletteHeight + kEdge / 2;
  const float above = kEdge + kTopBarHeight + kEdge / 2;

  GameObject& boardPanel = Region("Board Panel", root, 0, 1 - kSideShare, below, above);
  UiBuild::Picture(boardPanel, "panel_dark", Image::Type::Sliced).pixelsPerUnitMultiplier = 1.4f;
  GameObject& boardObject = GameObject::Create("Board", &boardPanel.transform());
  UiBuild::Inset(boardObject, {18, 18}, {18, 18});
  // Clear, but it takes the presses that paint.
  UiBuild::Picture(boardObject, "").SetColor(Color::Clear());
  EditorBoardView& board = boardObject.AddComponent<EditorBoardView>();
  board.session = session;
  Ref<EditorScreen> owner = &screen;
  board.onEdited = [owner] {
    if (EditorScreen* s = owner.Get()) s->Changed();
  };
  board.busy = [owner] { return !owner || owner->HasOpenPopup(); };
  screen.board = &board;

  GameObject& side = Region("Fields Panel", root, 1 - kSideShare, 1, below, above);
  Panel(side);
  screen.fields = &EditorFieldsPanel::Build(side.transform(), session, screen);

  GameObject& strip = GameObject::Create("Palette", &root);
  RectTransform& stripRect = RectTransform::Of(strip);
  stripRect.SetAnchors({0, 0}, {1, 0});
  stripRect.SetPivot({0.5f, 0});
  stripRect.SetSizeDelta({-2 * kEdge, kPaletteHeight});
  stripRect.SetAnchoredPosition({0, kEdge + kChecksHeight + kEdge / 2});
  Panel(strip);
  screen.palette = &EditorPaletteStrip::Build(strip.transform(), session);

  GameObject& checks = BottomPanel("Checks", root, 0, kChecksShare);
  screen.checks = &EditorChecksPanel::Build(checks.transform(), session);
  GameObject& estimate = BottomPanel("Estimate", root, kChecksShare, 1);
  screen.estimate = &EditorEstimatePanel::Build(estimate.transform(), session, screen);
}

}  // namespace

void RegisterEditorScenes(Engine& engine, std::shared_ptr<EditorSession> session) {
  engine.input().SetCloseIntercepted(true);
  auto build = [session](Scene&) { BuildEditor(session); };
  engine.scenes().Register(kEditorSceneName, build);
  engine.scenes().Register(kLevelSceneName, build);
}

void RegisterPlaytestScene(SceneManager& scenes, std::shared_ptr<EditorSession> session) {
  GameSceneOptions options;
  options.levelFile = std::make_shared<const LevelInfo>(session->document.level());
  scenes.Register(kGameSceneName, [options, session](Scene&) {
    // Made first, so it hears Escape before the game screen would open its pause popup.
    GameObject& back = GameObject::Create("PlaytestReturn");
    back.AddComponent<PlaytestReturn>().session = session;
    BuildGameScene(options);
  });
}

}  // namespace Quorrel
