/*
 * Assembles the level map scene from code each time the scene manager loads it. Templates and
 * sound come first, then the camera, the canvas and the LevelScreen, which the bars need for its
 * configuration, its label and its press handler. The list is built before the backdrop that
 * follows its scrolling, while the order of the canvas's children keeps the landscape behind the
 * rows and the bars in front. The functions at the end register the scenes and find the live list
 * by its object name.
 */
#include "progression/LevelSceneBuilder.h"

#include <optional>
#include <string>

#include "services/GameConfiguration.h"
#include "services/SoundSystem.h"
#include "screens/BuyCoinsWidget.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "progression/LevelRowTemplate.h"
#include "progression/LevelScreen.h"
#include "progression/LevelScrollController.h"
#include "progression/MapBackdrop.h"
#include "progression/MapLayout.h"
#include "progression/RewardTemplates.h"
#include "screens/AnimatedButton.h"
#include "screens/GameSceneBuilder.h"
#include "screens/RatingPopupTemplates.h"
#include "screens/RatingTrigger.h"
#include "screens/UiBuild.h"

namespace Quorrel {

using namespace Platform;

namespace {

constexpr Vector2 kSlotSize{170, 170};
constexpr Vector2 kQuickPlaySize{470, 160};
// The bars' body colour, and the soft shadow band along their inner edge.
constexpr Color kBarBacking{0.14f, 0.17f, 0.47f, 1};
constexpr float kBarShadow = 26;

using UiBuild::Anchored;

// A bar across the whole width at the top (edge 1) or bottom (edge 0) of the screen. The bar art
// lets a little of the board show through; over the map a solid backing keeps the rows passing
// under it out of sight.
GameObject& Bar(const char* name, Transform& parent, float edge, float height, const char* sprite) {
  // Created before the bar itself, so it is drawn underneath.
  GameObject& backing = GameObject::Create(std::string(name) + "Backing", &parent);
  RectTransform& under = RectTransform::Of(backing);
  // Anchors from 0 to 1 with a width delta of 0 span the parent's full width. Using edge for the
  // pivot as well makes the top bar hang down from the top and the bottom bar stand on the bottom.
  under.SetAnchors({0, edge}, {1, edge});
  under.SetPivot({0.5f, edge});
  // Stops 26 units short of the bar's inner edge, so the shadow band falls on the map and not on
  // solid colour. The 180-unit top bar gets a backing of 154 units, the 290-unit bottom bar one of
  // 264.
  under.SetSizeDelta({0, height - kBarShadow});
  under.SetAnchoredPosition({0, 0});
  UiBuild::Picture(backing, "").SetColor(kBarBacking);
  GameObject& bar = GameObject::Create(name, &parent);
  RectTransform& rect = RectTransform::Of(bar);
  rect.SetAnchors({0, edge}, {1, edge});
  rect.SetPivot({0.5f, edge});
  rect.SetSizeDelta({0, height});
  rect.SetAnchoredPosition({0, 0});
  // The bar takes the taps that land on it, so the rows under it stay out of reach.
  UiBuild::Picture(bar, sprite, Image::Type::Sliced);
  return bar;
}

void BuildCamera() {
  GameObject& go = GameObject::Create("Main Camera");
  go.SetTag(Camera::kMainCameraTag);
  go.transform().SetPosition({0, 0, -10});
  go.AddComponent<Camera>().SetBackgroundColor({0.18f, 0.42f, 0.25f, 1});
}

LevelScrollController& BuildList(Transform& root) {
  GameObject& view = GameObject::Create("LevelList", &root);
  RectTransform& rect = RectTransform::Of(view);
  rect.Stretch();
  // The list's window lies between the two bars; the offsets must use the same heights as the
  // bars.
  rect.SetOffsetMin({0, MapLayout::kBottomBarHeight});
  rect.SetOffsetMax({0, -MapLayout::kTopBarHeight});
  // Drags between the buttons reach the list.
  UiBuild::Picture(view, "").SetColor(Color::Clear());
  ScrollRect& scroll = view.AddComponent<ScrollRect>();
  scroll.horizontal = false;
  scroll.movementType = ScrollRect::MovementType::Elastic;
  GameObject& content = GameObject::Create("Content", &view.transform());
  scroll.SetContent(&RectTransform::Of(content));

  LevelScrollController& list = view.AddComponent<LevelScrollController>();
  list.scrollDirection = Direction::Vertical;
  // Reversed so that the first row, the ground, lies at the bottom and higher levels follow
  // upward.
  list.scrollReverse = true;
  list.cellObject = kLevelRowTemplate;
  list.defaultCellSize = MapLayout::kRowHeight;
  list.spacing = 0;
  // One full row of 320 units, more than the height of either bar (180 and 290), so rows stay
  // alive for as long as they pass beneath one.
  list.activePadding = MapLayout::kActivePadding;
  // If no configuration loads, the list keeps its default one.
  if (std::optional<GameConfiguration> config = GameConfiguration::Load()) list.gameConfiguration = *config;
  list.SetUp();
  return list;
}

void BuildBackdrop(Transform& root, LevelScrollController& list) {
  GameObject& go = GameObject::Create("MapBackdrop", &root);
  RectTransform::Of(go).Stretch();
  MapBackdrop& backdrop = go.AddComponent<MapBackdrop>();
  backdrop.tileHeight = MapPath::kTileHeight;
  // The list's window starts at this height, so tile and row edges coincide. One tile is 6 * 320 =
  // 1920 units, six whole rows.
  backdrop.origin = MapLayout::kBottomBarHeight;
  backdrop.firstTile = SpriteAtlas::Get("map_tile_start");
  // The order is the order up the map: tile 1 is meadow, then autumn, snow and desert, and tile 5
  // is meadow again, as (5 - 1) % 4 = 0.
  for (const char* tile : {"map_tile_meadow", "map_tile_autumn", "map_tile_snow", "map_tile_desert"})
    backdrop.tiles.push_back(SpriteAtlas::Get(tile));
  // Bind reads the tile height and places the tiles at once, so the fields above must be set
  // before it.
  backdrop.Bind(list);
}

void BuildTopBar(Transform& root, LevelScreen& screen) {
  GameObject& bar = Bar("TopBar", root, 1, MapLayout::kTopBarHeight, "top_bar");
  Transform& t = bar.transform();
  GameObject& levelBox = Anchored(kLevelBoxSlot, t, {0, 0.5f}, {110, 0}, kSlotSize);
  GameObject& starBox = Anchored(kStarBoxSlot, t, {0, 0.5f}, {290, 0}, kSlotSize);
  RewardTemplates::BuildBoxes(levelBox.transform(), starBox.transform(), screen, screen.GameConfig);
  // Measured from the right edge: half the widget's width plus a 30-unit gap.
  GameObject& coins = Anchored("CoinsAnchor", t, {1, 0.5f}, {-BuyCoinsWidget::kSize.x * 0.5f - 30, 0}, BuyCoinsWidget::kSize);
  BuyCoinsWidget::Create(coins.transform(), {0, 0});
}

void BuildBottomBar(Transform& root, LevelScreen& screen) {
  GameObject& bar = Bar("BottomBar", root, 0, MapLayout::kBottomBarHeight, "bottom_bar");
  Transform& t = bar.transform();
  const float y = -10;
  // The two reward slots sit 390 units either side of the centre, with quick play between them.
  RewardTemplates::BuildDailyButton(Anchored(kDailyButtonSlot, t, {0.5f, 0.5f}, {-390, y}, kSlotSize).transform(), screen);
  RewardTemplates::BuildOnlineBox(Anchored(kRewardBoxSlot, t, {0.5f, 0.5f}, {390, y}, kSlotSize).transform(), screen);

  GameObject& quick = Anchored("QuickPlayButton", t, {0.5f, 0.5f}, {0, y}, kQuickPlaySize);
  UiBuild::Picture(quick, "button_green", Image::Type::Sliced);
  quick.AddComponent<Animator>().SetController("Animators/Button");
  AnimatedButton& press = quick.AddComponent<AnimatedButton>();
  GameObject& icon = UiBuild::Node("Icon", quick.transform(), {-150, 6}, {90, 90});
  // Icon and button share the same area, so the icon lets presses through to the button.
  UiBuild::Picture(icon, "icon_play").raycastTarget = false;
  GameObject& label = UiBuild::Node("Label", quick.transform(), {40, 6}, {300, 110});
  Text& text = UiBuild::Label(label, "", UiBuild::Lettering(64, 36, 4));
  // Left empty here; LevelScreen::Start writes the level into it and skips the text if nothing is
  // wired.
  screen.NextLevelText = &text;
  // Looked up at each press, as in the level buttons, so a missing screen makes the press do
  // nothing.
  Ref<LevelScreen> target = &screen;
  press.onClick.AddListener([target] {
    if (LevelScreen* s = target.Get()) s->OnButtonPressed();
  });
}

void BuildLevelScene() {
  // This runs on every load of the scene, so the templates are registered anew each time, before
  // anything here can ask for them.
  RegisterGameSceneTemplates();
  LevelRowTemplate::Register();
  RatingPopupTemplates::Register();
  RewardTemplates::Register();
  // Before the screen: its start binds the effects to this scene's sound system.
  SoundSystem::CreateSceneSound();
  BuildCamera();

  GameObject& canvasObject = GameObject::Create("Canvas");
  Canvas& canvas = canvasObject.AddComponent<Canvas>();
  canvas.sortingLayer = SortingLayer::UI;
  Transform& root = canvasObject.transform();

  GameObject& screenObject = GameObject::Create(LevelScreen::kObjectName);
  LevelScreen& screen = screenObject.AddComponent<LevelScreen>();
  screen.Canvas = &canvas;
  // Asks for a rating after the day's third win (see RatingTrigger).
  screenObject.AddComponent<RatingTrigger>();
  // Must come before BuildTopBar, which hands this configuration to the reward boxes.
  if (std::optional<GameConfiguration> config = GameConfiguration::Load()) screen.GameConfig = *config;

  // Drawn in this order: the landscape, the rows, the bars over them.
  GameObject& backdropSlot = GameObject::Create("BackdropLayer", &root);
  RectTransform::Of(backdropSlot).Stretch();
  LevelScrollController& list = BuildList(root);
  // The backdrop needs the finished list to bind to, yet must be drawn behind it. The empty layer
  // created before the list holds that place among the canvas's children.
  BuildBackdrop(backdropSlot.transform(), list);
  BuildTopBar(root, screen);
  BuildBottomBar(root, screen);
}

}  // namespace

void RegisterLevelScene(SceneManager& scenes) {
  // Only the builder is stored here; nothing is created until the scene is loaded.
  scenes.Register(kLevelSceneName, [](Platform::Scene&) { BuildLevelScene(); });
}

void RegisterPlayScenes(SceneManager& scenes, GameSceneOptions options) {
  RegisterLevelScene(scenes);
  RegisterGameScene(scenes, std::move(options));
}

LevelScrollController* FindLevelScrollController() {
  // The name must stay the same as the one BuildList gives its object; if no such object is found,
  // the result is null.
  GameObject* object = GameObject::Find("LevelList");
  return object ? object->GetComponent<LevelScrollController>() : nullptr;
}

}  // namespace Quorrel
