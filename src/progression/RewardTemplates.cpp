/*
 * Builds the object trees for the online and chest popups and for the reward elements on the map,
 * and hands their parts to the components that run them. Register stores the two popup builders
 * under their names and sets up the chest's animator, so it has to run before either popup is
 * opened by name. The functions given map slots create their elements at once. Builders set the
 * starting look and fill the components' Ref fields; the press listeners written here hold a Ref
 * and do nothing once their target is gone.
 */
#include "progression/RewardTemplates.h"

#include <memory>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "platform/render/AnimationClip.h"
#include "platform/render/Animator.h"
#include "platform/render/AnimatorController.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/BoxInfo.h"
#include "progression/BoxPopup.h"
#include "progression/DailyChallenge.h"
#include "progression/OnlineBoxInfo.h"
#include "progression/OnlineBoxPopup.h"
#include "screens/AnimatedButton.h"
#include "screens/BaseScreen.h"
#include "screens/GameSceneBuilder.h"
#include "screens/PopupTemplates.h"
#include "screens/ScreenTransition.h"
#include "screens/UiBuild.h"
#include "services/GameConfiguration.h"

namespace Quorrel {

using namespace Platform;
using UiBuild::Node;
using UiBuild::Picture;

namespace {

constexpr Color kInactiveTint{0.55f, 0.55f, 0.58f, 1};

// A label of its own node; a long text shrinks to half its size at most.
Text& Label(Transform& parent, std::string text, Vector2 at, Vector2 size, int fontSize) {
  return UiBuild::Label(Node("Label", parent, at, size), std::move(text), UiBuild::Lettering(fontSize, fontSize / 2));
}

// For decoration: the picture keeps its proportions within the size and lets taps through, so it
// cannot block a button behind it.
Image& Art(const char* name, Transform& parent, const char* sprite, Vector2 at, Vector2 size) {
  Image& image = Picture(Node(name, parent, at, size), sprite);
  image.preserveAspect = true;
  image.raycastTarget = false;
  return image;
}

// A pressable element: the object takes taps and plays the button press.
AnimatedButton& MakePressable(GameObject& go) {
  go.AddComponent<Animator>().SetController("Animators/Button");
  return go.AddComponent<AnimatedButton>();
}

// ---- map elements ---------------------------------------------------------------------------

// One progress chest: the chest, a fill bar with its text, and the open button over the chest.
void BuildBox(Transform& slot, const char* chestSprite, Ref<Text>& text, Ref<Image>& bar, Ref<GameObject>& openButton,
              BoxInfo& info, void (BoxInfo::*open)()) {
  // The text, bar and openButton references are the caller's BoxInfo fields, filled here; open
  // picks the BoxInfo method a press runs, so one builder serves both chests.
  Art("Chest", slot, chestSprite, {0, 22}, {150, 131});
  GameObject& frame = Node("Bar", slot, {0, -58}, {166, 38});
  Picture(frame, "score_bar_frame").raycastTarget = false;
  GameObject& fillGo = Node("Fill", frame.transform(), {0, 0}, {150, 24});
  Image& fill = Picture(fillGo, "score_bar_fill", Image::Type::Filled);
  fill.fillMethod = Image::FillMethod::Horizontal;
  fill.raycastTarget = false;
  bar = &fill;
  text = &Label(frame.transform(), "", {0, 1}, {160, 40}, 30);

  // Centred on the chest and slightly larger, 170 by 140 against 150 by 131, so it covers the
  // chest whole.
  GameObject& button = Node("OpenButton", slot, {0, 22}, {170, 140});
  Image& glow = Picture(button, "glow");
  glow.SetColor({1, 0.9f, 0.4f, 0.9f});
  Label(button.transform(), "OPEN", {0, -20}, {150, 50}, 38).SetColor({1, 0.95f, 0.5f, 1});
  // MakePressable is not used here, since it would give the same Animator the plain button
  // controller.
  button.AddComponent<Animator>().SetController("Animators/Pulse");
  AnimatedButton& press = button.AddComponent<AnimatedButton>();
  Ref<BoxInfo> target = &info;
  press.onClick.AddListener([target, open] {
    if (BoxInfo* box = target.Get()) (box->*open)();
  });
  button.SetActive(false);
  openButton = &button;
}

// ---- the online box popup -------------------------------------------------------------------

constexpr Vector2 kOnlinePanel{PopupTemplates::kPanelWidth, 940};
constexpr float kTimeLineY = -20;
constexpr float kCardY = 150;
// Cards are 124 wide, so a step of 136 leaves 12 between neighbours.
constexpr float kSlotStep = 136;

// Read by schedule index: a new or moved entry in Schedule needs the same change here.
const char* const kTimeLabels[] = {"Login", "5 min", "10 min", "15 min", "20 min", "30 min"};

void BuildRewardCard(Transform& panel, OnlineBoxPopup& popup, size_t index) {
  const OnlineRewards::Entry& entry = OnlineRewards::Schedule()[index];
  // 2.5 is the middle of the indices 0 to 5, so the row is centred: index 0 gives -340 and index 5
  // gives 340. Another number of rewards needs another middle.
  const float x = (static_cast<float>(index) - 2.5f) * kSlotStep;
  OnlineBoxPopup::Slot& slot = popup.Slots[index];

  GameObject& card = Node("Reward" + std::to_string(index), panel, {x, kCardY}, {124, 176});
  Image& bg = Picture(card, "panel_inner", Image::Type::Sliced);
  // Faint at first; the popup's UpdateUI raises the alpha to 1 once the threshold is reached.
  bg.SetColor(Color::White().WithAlpha(OnlineBoxPopup::kFutureAlpha));
  bg.raycastTarget = false;
  slot.Bg = &bg;
  const OnlineReward& r = entry.reward;
  // One count stands for both pictures, which fits the 15-minute reward with 1 energy and 1
  // rocket. Entries without energy fall to the last branch and are drawn as coins, so a reward of
  // rockets alone would need a branch of its own.
  if (r.EnergyBubbleCount > 0 && r.RocketBubbleCount > 0) {
    Art("Icon", card.transform(), "booster_energy", {-22, 30}, {70, 70});
    Art("Icon2", card.transform(), "booster_rocket", {22, 12}, {70, 70});
    Label(card.transform(), "x" + std::to_string(r.EnergyBubbleCount), {0, -52}, {116, 46}, 34);
  } else if (r.EnergyBubbleCount > 0) {
    Art("Icon", card.transform(), "booster_energy", {0, 22}, {90, 90});
    Label(card.transform(), "x" + std::to_string(r.EnergyBubbleCount), {0, -52}, {116, 46}, 34);
  } else {
    Art("Icon", card.transform(), "coin", {0, 22}, {84, 84});
    Label(card.transform(), "x" + std::to_string(r.CoinCount), {0, -52}, {116, 46}, 34);
  }
  Image& tick = Art("Tick", card.transform(), "reward_tick", {40, 66}, {64, 64});
  tick.gameObject().SetActive(false);
  slot.Selected = &tick.gameObject();

  GameObject& marker = Node("Time" + std::to_string(index), panel, {x, kTimeLineY}, {56, 56});
  // UpdateUI finds these two children by name; renamed, they would no longer switch when the time
  // comes.
  Art("open", marker.transform(), "timeline_open", {0, 0}, {56, 56}).gameObject().SetActive(false);
  Art("close", marker.transform(), "timeline_close", {0, 0}, {56, 56});
  slot.Time = &marker;
  Label(panel, kTimeLabels[index], {x, kTimeLineY - 62}, {130, 44}, 30).SetColor(PopupTemplates::kBodyTextColor);
}

// A claim button and its greyed twin shown while nothing is due.
void BuildClaimPair(Transform& panel, OnlineBoxPopup& popup, const char* color, const char* icon, const char* word,
                    float x, void (OnlineBoxPopup::*press)(), Ref<GameObject>& active, Ref<GameObject>& inactive) {
  // Both buttons sit at the same spot and neither is hidden here; UpdateBtnState, reached from the
  // popup's Start, shows one of them. The grey one is disabled and has no press bound.
  const Vector2 at{x, -250};
  AnimatedButton& on = PopupTemplates::AddRoundButton(panel, color, icon, word, at);
  PopupTemplates::Bind(on, popup, press);
  active = &on.gameObject();
  AnimatedButton& off = PopupTemplates::AddRoundButton(panel, color, icon, word, at);
  off.SetEnabled(false);
  if (Image* face = off.gameObject().GetComponent<Image>()) face->SetColor(kInactiveTint);
  inactive = &off.gameObject();
}

void BuildOnlineBoxPopup(GameObject& root) {
  PopupTemplates::SetUpRoot(root);
  RectTransform& panel = PopupTemplates::AddPanel(root, kOnlinePanel);
  PopupTemplates::AddTitle(panel, "Online Rewards");
  // Added before the cards and buttons, because their builders write into its Slots and button
  // fields.
  OnlineBoxPopup& popup = root.AddComponent<OnlineBoxPopup>();
  Transform& t = panel.transform();
  PopupTemplates::AddLabel(t, "Play to open a reward every few minutes, all day long.", {0, 330}, {760, 80}, 38);

  // 5 steps of 136 plus 20 make 700: the line joins the marker centres at -340 and 340 and runs 10
  // past each.
  GameObject& line = Node("TimeLine", t, {0, kTimeLineY}, {kSlotStep * 5 + 20, 16});
  Image& lineImage = Picture(line, "");
  lineImage.SetColor({0.45f, 0.28f, 0.14f, 0.8f});
  lineImage.raycastTarget = false;
  for (size_t i = 0; i < OnlineRewards::Schedule().size(); ++i) BuildRewardCard(t, popup, i);

  BuildClaimPair(t, popup, "green", "icon_gift", "Claim", -170, &OnlineBoxPopup::ClaimBtnClick, popup.ClaimActiveBtn,
                 popup.ClaimUnActiveBtn);
  BuildClaimPair(t, popup, "orange", "icon_video", "Claim x2", 170, &OnlineBoxPopup::DoubleClaimBtnClick,
                 popup.DoubleClaimActiveBtn, popup.DoubleClaimUnActiveBtn);
  PopupTemplates::Bind(PopupTemplates::AddCloseButton(panel), popup, &OnlineBoxPopup::OnCloseButtonPressed);
}

// ---- the box popup --------------------------------------------------------------------------

constexpr Vector2 kChestAt{0, -430};
// Content and both chest views use the same place and size, so one can replace another without a
// jump.
constexpr Vector2 kChestSize{480, 420};

// A chest view: its closed and open pictures and the reward that rises out of it.
GameObject& BuildChestView(Transform& root, const char* name, const char* closed, const char* open,
                           const char* rewardSprite, const char* rewardText, float itemY) {
  GameObject& view = Node(name, root, kChestAt, kChestSize);
  view.AddComponent<Animator>().SetController(RewardTemplates::kChestAnimator);
  Art(BoxPopup::kClosedName, view.transform(), closed, {0, 0}, kChestSize);
  Art(BoxPopup::kOpenedName, view.transform(), open, {0, 0}, kChestSize).gameObject().SetActive(false);
  // itemY counts from the view, which sits at -430: the level chest's 600 puts the item at 170,
  // the centre of BoxLight, and the star chest's 570 puts it at 140.
  GameObject& item = Node(BoxPopup::kItemName, view.transform(), {0, itemY}, {240, 240});
  Image& picture = Picture(item, rewardSprite);
  picture.preserveAspect = true;
  picture.raycastTarget = false;
  Text& text = Label(item.transform(), rewardText, {0, -150}, {300, 90}, 80);
  // Label calls its node "Label"; this gives the text the name BoxPopup declares for it.
  text.gameObject().SetName(BoxPopup::kItemTextName);
  text.SetColor({1, 0.9f, 0.35f, 1});
  item.SetActive(false);
  return view;
}

void BuildBoxPopup(GameObject& root) {
  PopupTemplates::SetUpRoot(root);
  GameObject& frame = Node("Frame", root.transform(), {0, 0}, {PopupTemplates::kPanelWidth, 1380});
  PopupTemplates::AddTitle(RectTransform::Of(frame), "Reward!");
  BoxPopup& popup = root.AddComponent<BoxPopup>();
  Transform& t = root.transform();

  popup.BoxLight = &Art("BoxLight", t, "box_light", {0, 170}, {980, 980}).gameObject();
  popup.Content = &Art("Content", t, "chest_level_closed", kChestAt, kChestSize).gameObject();
  popup.LevelBox = &BuildChestView(t, "LevelBox", "chest_level_closed", "chest_level_open", "coin_pile", "X50", 600);
  popup.StarBox = &BuildChestView(t, "StarBox", "chest_star_closed", "chest_star_open", "booster_energy", "X1", 570);
  // The index is the booster type's number, so the table needs an entry for each type, in the
  // enumeration's order.
  for (int32_t kind = 0; kind < PurchasableBoosterBubbleTypeCount; ++kind) {
    static const char* const kBoosterSprites[] = {"booster_energy", "booster_rocket", "booster_line_bomb",
                                                  "booster_rainbow"};
    popup.boosterSprs[static_cast<size_t>(kind)] = SpriteAtlas::Get(kBoosterSprites[kind]);
  }

  AnimatedButton& ad = PopupTemplates::AddRoundButton(t, "orange", "icon_video", "Double", {-180, -790});
  PopupTemplates::Bind(ad, popup, &BoxPopup::OnButtonAD);
  popup.ADBtn = &ad.gameObject();
  AnimatedButton& next = PopupTemplates::AddRoundButton(t, "green", "icon_check", "Continue", {180, -790});
  PopupTemplates::Bind(next, popup, &BoxPopup::OnButtonPressed);
  popup.Continue = &next.gameObject();
}

// The chest's opening: it rocks, squashes down, throws the lid back with a stretch and settles.
std::shared_ptr<const AnimationClip> ChestOpening(const char* name) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = name;
  clip->Add(AnimatedProperty::Rotation,
            AnimationCurve({{0, 0}, {0.1f, -7}, {0.2f, 7}, {0.3f, -7}, {0.4f, 7}, {0.5f, -5}, {0.6f, 5}, {0.7f, 0}},
                           AnimationCurve::Shape::Smooth));
  // The two scale curves wait until the rocking ends at 0.7, share their key times and pull
  // opposite ways: at 0.85 the chest is 1.14 wide and 0.84 high, at 1.0 it is 0.92 wide and 1.12
  // high. Both end at 1, so no distortion stays behind.
  clip->Add(AnimatedProperty::ScaleX,
            AnimationCurve({{0, 1}, {0.7f, 1}, {0.85f, 1.14f}, {1.0f, 0.92f}, {1.2f, 1.04f}, {1.4f, 1}},
                           AnimationCurve::Shape::Smooth));
  clip->Add(AnimatedProperty::ScaleY,
            AnimationCurve({{0, 1}, {0.7f, 1}, {0.85f, 0.84f}, {1.0f, 1.12f}, {1.2f, 0.97f}, {1.4f, 1}},
                           AnimationCurve::Shape::Smooth));
  // Falls between the deepest squash at 0.85 and the tallest stretch at 1.0, while the chest is
  // springing up.
  clip->AddEvent(0.9f, BoxPopup::kLidOpenEvent);
  return clip;
}

}  // namespace

void RewardTemplates::Register() {
  // A further call keeps the controller already registered and only registers the two templates
  // again.
  if (!AnimatorControllers::Has(kChestAnimator)) {
    auto chest = std::make_shared<AnimatorController>();
    chest->defaultState = "Idle";
    chest->AddState("Idle", nullptr)
        .AddState(BoxPopup::kOpenLevelBox, ChestOpening(BoxPopup::kOpenLevelBox), "Idle")
        .AddState(BoxPopup::kOpenStarBox, ChestOpening(BoxPopup::kOpenStarBox), "Idle");
    AnimatorControllers::Register(kChestAnimator, chest);
  }
  Templates::Register(OnlineBoxInfo::kOnlineBoxPopup, BuildOnlineBoxPopup);
  Templates::Register(BoxInfo::kBoxPopup, BuildBoxPopup);
}

void RewardTemplates::BuildBoxes(Transform& levelSlot, Transform& starSlot, BaseScreen& screen,
                                 const GameConfiguration& config) {
  // One BoxInfo serves both chests, so it hangs beside the slots, on the level slot's parent, and
  // not inside either. The level slot must have a parent, as it is used unchecked.
  GameObject& holder = GameObject::Create("BoxInfo", &levelSlot.parent()->gameObject().transform());
  BoxInfo& info = holder.AddComponent<BoxInfo>();
  info.GameConfig = config;
  info.Screen = &screen;
  BuildBox(levelSlot, "chest_level_closed", info.LevelProcessText, info.LevelProcess, info.LevelBoxOpenBtn, info,
           &BoxInfo::LevelBoxOpenBtnClick);
  BuildBox(starSlot, "chest_star_closed", info.StarProcessText, info.StarProcess, info.StarBoxOpenBtn, info,
           &BoxInfo::StarBoxOpenBtnClick);
}

void RewardTemplates::BuildDailyButton(Transform& slot, BaseScreen& screen) {
  GameObject& button = Node("DailyButton", slot, {0, 12}, {150, 150});
  Picture(button, "daily_button");
  AnimatedButton& press = MakePressable(button);
  DailyChallenge& daily = button.AddComponent<DailyChallenge>();
  daily.gameScreen = &screen;
  ScreenTransition& transition = button.AddComponent<ScreenTransition>();
  transition.Scene = kGameSceneName;
  Ref<DailyChallenge> target = &daily;
  press.onClick.AddListener([target] {
    if (DailyChallenge* d = target.Get()) d->ButtonOnPress();
  });
  // Hung on the slot and not on the button, so the button's press animation leaves the caption
  // still.
  Label(slot, "Daily", {0, -86}, {190, 50}, 38);
}

void RewardTemplates::BuildOnlineBox(Transform& slot, BaseScreen& screen) {
  GameObject& box = Node("OnlineBox", slot, {0, 0}, {170, 170});
  // The whole square takes the press, so a tap on the countdown opens the box too.
  Picture(box, "").SetColor(Color::Clear());
  AnimatedButton& press = MakePressable(box);
  // Sits on the outermost object, so that OnlineBoxInfo's Remove takes all the parts built below
  // with it.
  OnlineBoxInfo& info = box.AddComponent<OnlineBoxInfo>();
  info.Screen = &screen;

  GameObject& claim = Node("Claim", box.transform(), {0, 0}, {170, 170});
  Image& glow = Art("Glow", claim.transform(), "glow", {0, 18}, {230, 230});
  glow.SetColor({1, 0.85f, 0.3f, 0.9f});
  // The countdown is the starting look, matching isReceivedState being false; the Refresh in Start
  // then sets the right one.
  claim.SetActive(false);
  info.ClaimTransform = &claim;

  GameObject& picture = Node("Box", box.transform(), {0, 18}, {160, 140});
  Image& chest = Picture(picture, "online_box");
  chest.preserveAspect = true;
  chest.raycastTarget = false;
  info.Box = &picture;

  GameObject& collect = Node("CollectLabel", claim.transform(), {0, -72}, {190, 52});
  Picture(collect, "button_green", Image::Type::Sliced).raycastTarget = false;
  Label(collect.transform(), "Collect!", {0, 4}, {170, 44}, 32);
  // Set on claim alone, so the glow and the label pulse while the chest, a child of box, does not.
  claim.AddComponent<Animator>().SetController("Animators/Pulse");

  GameObject& time = Node("Countdown", box.transform(), {0, -72}, {170, 52});
  Picture(time, "panel_dark", Image::Type::Sliced).raycastTarget = false;
  Art("Clock", time.transform(), "icon_clock", {-58, 0}, {40, 40});
  // The same text as CountdownText(0) gives; the first Refresh replaces it.
  info.TimeDownText = &Label(time.transform(), "05:00", {18, 1}, {120, 44}, 34);
  info.TimeTransForm = &time;

  Ref<OnlineBoxInfo> target = &info;
  press.onClick.AddListener([target] {
    if (OnlineBoxInfo* b = target.Get()) b->OpenBox();
  });
}

}  // namespace Quorrel
