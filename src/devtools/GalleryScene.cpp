/*
 * Builds a demonstration screen that shows the atlas pictures in a scrolling list above a panel of
 * working widgets and effects. BuildGallery runs when the registered scene is built: camera and
 * backdrop first, then a canvas holding the title, the list and the widget panel. Layout is done
 * in canvas units, mostly as offsets from a parent's top or bottom edge, while the line and
 * particles are world objects that GalleryEffects ties to marks on the canvas. Looping tweens
 * animate the fills and the aim line without any update code here.
 */
#include "devtools/GalleryScene.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "devtools/GalleryEffects.h"
#include "devtools/ScrollIndicator.h"
#include "devtools/TapCounter.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/render/AssetPaths.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "screens/UiBuild.h"
#include "screens/CameraBackdrop.h"

namespace Quorrel {

using namespace Platform;

namespace {

// Canvas units of the 1080-wide reference screen.
constexpr float kEdge = 20;            // from the screen's sides and bottom to the panels
constexpr float kTitleHeight = 290;    // ribbon and subtitle
// BuildSpriteList also uses this height to find where its own panel must end, so changing it
// resizes both panels.
constexpr float kWidgetsHeight = 1080; // the lower panel
constexpr float kPanelInset = 64;      // from a panel's edge to its contents
constexpr int kColumns = 4;
// Four columns fit at the reference width: 1080 less 40 for the screen edges, 88 for the list's
// insets and 36 for the content's margin is 916, or 229 a column against a cell of 220.
constexpr float kCellWidth = 220, kCellHeight = 284, kTileSize = 200;
constexpr float kListPadding = 18;

constexpr Color kInk{0.37f, 0.21f, 0.12f, 1};
constexpr Color kInkSoft{0.6f, 0.42f, 0.3f, 1};
constexpr Color kWell{0.98f, 0.93f, 0.86f, 1};

// ---- building blocks ---------------------------------------------------------------------------

GameObject& Node(std::string name, Transform& parent) {
  // The rect is requested here, for its effect alone, because a node is meant for the canvas.
  // World objects are made with GameObject::Create directly.
  GameObject& go = GameObject::Create(std::move(name), &parent);
  RectTransform::Of(go);
  return go;
}

using UiBuild::At;
using UiBuild::Fitted;
using UiBuild::Inset;
using UiBuild::Label;
using UiBuild::Picture;

// A cream popup panel with its soft shadow; the big art is drawn at 80 % so its rim stays slim.
Image& Panel(GameObject& go) {
  Image& image = Picture(go, "panel", Image::Type::Sliced);
  image.pixelsPerUnitMultiplier = 1.25f;
  return image;
}

// A section title on a panel, with a quieter hint at its right end.
void SectionHeader(Transform& panel, float top, const std::string& title, const std::string& hint) {
  // `top` is a positive distance down from the panel's top edge and is negated for the layout.
  // Title and hint hang from opposite corners, so together they must stay within the panel's inner
  // width: 600 + 520 exceeds 912, but the two texts are aligned outwards.
  GameObject& heading = Node("Header " + title, panel);
  At(heading, {0, 1}, {0, 1}, {kPanelInset, -top}, {600, 56});
  Label(heading, title, {40, kInk, TextAnchor::MiddleLeft, FontStyle::Bold});
  GameObject& note = Node("Hint " + title, panel);
  At(note, {1, 1}, {1, 1}, {-kPanelInset, -top}, {520, 56});
  Label(note, hint, {28, kInkSoft, TextAnchor::MiddleRight});
}

// ---- camera and backdrop -----------------------------------------------------------------------

void BuildCamera() {
  GameObject& go = GameObject::Create("Main Camera");
  go.SetTag(Camera::kMainCameraTag);
  go.transform().SetPosition({0, 0, -10});
  Camera& camera = go.AddComponent<Camera>();
  // 23.4 units tall: the 540 × 1170 window shows 10.8 units across, a hundred canvas units each.
  camera.SetOrthographicSize(11.7f);
  camera.SetBackgroundColor({0.08f, 0.07f, 0.2f, 1});

  GameObject& backdrop = GameObject::Create("Background");
  auto& renderer = backdrop.AddComponent<SpriteRenderer>();
  renderer.sprite = SpriteAtlas::Get("background");
  renderer.sortingLayer = SortingLayer::Background;
  backdrop.AddComponent<CameraBackdrop>();
}

// ---- title -------------------------------------------------------------------------------------

void BuildTitle(Transform& canvas, size_t spriteCount) {
  GameObject& ribbon = Node("Title Ribbon", canvas);
  At(ribbon, {0.5f, 1}, {0.5f, 1}, {0, -28}, {820, 190});
  UiBuild::Decoration(ribbon, "ribbon", Image::Type::Sliced);
  GameObject& title = Node("Title", ribbon.transform());
  // The band of the ribbon, between its folded tails.
  Inset(title, {120, 62}, {120, 20});
  Text& text = Label(title, "Quorrel Gallery", {64, Color::White(), TextAnchor::MiddleCenter, FontStyle::Bold});
  text.outline = true;
  text.outlineColor = {0.45f, 0.04f, 0.14f, 0.9f};

  GameObject& subtitle = Node("Subtitle", canvas);
  At(subtitle, {0.5f, 1}, {0.5f, 1}, {0, -218}, {1000, 56});
  Text& line = Label(subtitle, std::to_string(spriteCount) + " pictures and every widget: drag the list, tap the buttons", {30, Color::White(), TextAnchor::MiddleCenter});
  line.outline = true;
  // The sprite count makes the sentence vary in length, so the font may shrink from 30 down to 20
  // to fit the box.
  line.bestFit = true;
  line.minSize = 20;
  line.maxSize = 30;
}

// ---- the sprite list ---------------------------------------------------------------------------

// Long names go on two lines, broken after the underscore nearest their middle, so every caption
// keeps one legible size.
std::string CaptionFor(const std::string& name) {
  // Names of up to 15 characters stay on one line.
  constexpr size_t kOneLine = 15;
  if (name.size() <= kOneLine) return name;
  size_t best = std::string::npos;
  // Twice the position is compared with the length, which avoids halves. In "progress_bar_fill",
  // 17 characters, the underscores at 8 and 12 give distances 1 and 7, so the lines are
  // "progress_" and "bar_fill". On a tie the earlier underscore stays, because the test is strict.
  for (size_t i = name.find('_'); i != std::string::npos; i = name.find('_', i + 1))
    if (best == std::string::npos || std::abs(static_cast<long>(2 * i) - static_cast<long>(name.size())) <
                                         std::abs(static_cast<long>(2 * best) - static_cast<long>(name.size())))
      best = i;
  // A long name without an underscore has no place to break and stays whole.
  return best == std::string::npos ? name : name.substr(0, best + 1) + "\n" + name.substr(best + 1);
}

void BuildCell(Transform& content, const std::string& name, int index) {
  // Cells fill row by row: index 6 is column 2, row 1, which puts its centre at 0.625 of the
  // content's width and its top at 18 + 284 = 302 below the content's top.
  const int column = index % kColumns, row = index / kColumns;
  // The column is an anchor fraction rather than a distance, so the columns spread with the
  // content's width.
  const float across = (static_cast<float>(column) + 0.5f) / kColumns;
  GameObject& cell = Node(GalleryCellName(name), content);
  At(cell, {across, 1}, {0.5f, 1}, {0, -(kListPadding + static_cast<float>(row) * kCellHeight)}, {kCellWidth, kCellHeight});

  GameObject& tile = Node("Tile", cell.transform());
  At(tile, {0.5f, 1}, {0.5f, 1}, {0, 0}, {kTileSize, kTileSize});
  Image& back = Picture(tile, "panel_dark", Image::Type::Sliced);
  back.pixelsPerUnitMultiplier = 2.4f;

  GameObject& picture = Node("Picture", tile.transform());
  Inset(picture, {24, 24}, {24, 24});
  // Pictures of different proportions share one square tile, so they are fitted into it without
  // stretching.
  Picture(picture, name).preserveAspect = true;

  GameObject& caption = Node("Name", cell.transform());
  // The tile takes the upper 200 of the cell's 284 units, leaving 84 below it; the caption covers
  // 4 to 80 from the bottom and so stays clear of the picture. Its text starts at the top, so
  // captions of one and two lines begin at the same height.
  At(caption, {0.5f, 0}, {0.5f, 0}, {0, 4}, {kCellWidth + 16, 76});
  Text& text = Label(caption, CaptionFor(name), {25, kInk, TextAnchor::UpperCenter});
  text.lineSpacing = 0.9f;
}

// Every atlas name, in the order the manifests list them (pictures of a kind together: bubbles,
// then blockers, boosters, effects, UI); names only the atlas knows of follow, sorted.
std::vector<std::string> AtlasNamesInManifestOrder() {
  const std::vector<std::string> known = SpriteAtlas::Names();
  // The set answers whether a manifest name really exists in the atlas, as the manifest may list
  // names that were not loaded.
  const std::set<std::string, std::less<>> knownSet(known.begin(), known.end());
  std::vector<std::string> order;
  std::set<std::string, std::less<>> listed;
  for (const std::filesystem::path& root : AssetPaths::Roots()) {
    std::ifstream in(root / "art" / "art_manifest.json", std::ios::binary);
    // A root without a manifest is skipped, so its pictures still reach the list through the final
    // loop.
    if (!in) continue;
    // SpriteAtlas reports a malformed manifest; here it only costs the ordering.
    const nlohmann::ordered_json manifest = nlohmann::ordered_json::parse(in, nullptr, false);
    // A failed parse yields a value that is not an object, so this test covers it along with a
    // manifest of the wrong form.
    if (!manifest.is_object() || !manifest.contains("sprites") || !manifest["sprites"].is_object()) continue;
    // The ordered JSON type keeps the file's order of keys, which the plain type would sort. A
    // name found under several roots keeps the place of its first listing, since the insertion
    // then fails the second time.
    for (const auto& entry : manifest["sprites"].items())
      if (knownSet.count(entry.key()) && listed.insert(entry.key()).second) order.push_back(entry.key());
  }
  // Adds what no manifest named, using the same set, so no name appears twice and none is lost.
  for (const std::string& name : known)
    if (listed.insert(name).second) order.push_back(name);
  return order;
}

void BuildSpriteList(Transform& canvas, const std::vector<std::string>& names) {
  GameObject& panel = Node("Sprite Panel", canvas);
  // The bottom inset is 20 + 1080 + 6 = 1106, just above the widget panel's top at 1100. This
  // panel absorbs what height remains on taller or shorter screens.
  Inset(panel, {kEdge, kEdge + kWidgetsHeight + 6}, {kEdge, kTitleHeight});
  Panel(panel);
  SectionHeader(panel.transform(), 44, "Sprites", std::to_string(names.size()) + " in the atlas");

  GameObject& view = Node("Sprite List", panel.transform());
  Inset(view, {kPanelInset - 20, 52}, {kPanelInset - 20, 112});
  Image& well = Picture(view, "panel_inner", Image::Type::Sliced);
  well.pixelsPerUnitMultiplier = 1.5f;
  well.SetColor(kWell);
  // The content is taller than the view when there are many rows; the mask hides the cells outside
  // it.
  view.AddComponent<RectMask2D>();
  ScrollRect& scroll = view.AddComponent<ScrollRect>();
  scroll.horizontal = false;
  scroll.movementType = ScrollRect::MovementType::Elastic;

  GameObject& contentObject = Node("Content", view.transform());
  RectTransform& content = RectTransform::Of(contentObject);
  // Anchored and pivoted at the top, so the content's height extends downwards and the first row
  // starts in view.
  content.SetAnchors({0, 1}, {1, 1});
  content.SetPivot({0.5f, 1});
  // Rounds up so that a last, partly filled row counts: 9 names give (9 + 3) / 4 = 3 rows.
  const int rows = (static_cast<int>(names.size()) + kColumns - 1) / kColumns;
  // Narrower than the view by the scroll bar's lane, so no cell runs under it.
  content.SetSizeDelta({-36, 2 * kListPadding + static_cast<float>(rows) * kCellHeight});
  // The 36 units of margin would be 18 a side; the shift makes them 8 on the left and 28 on the
  // right, clearing the bar, which occupies 14 to 26 units from the right edge.
  content.SetAnchoredPosition({-10, 0});
  scroll.SetContent(&content);
  for (size_t i = 0; i < names.size(); ++i) BuildCell(contentObject.transform(), names[i], static_cast<int>(i));

  GameObject& track = Node("Scroll Bar", view.transform());
  RectTransform& trackRect = RectTransform::Of(track);
  trackRect.SetAnchors({1, 0}, {1, 1});
  trackRect.SetPivot({1, 0.5f});
  // The bar stretches with the view and ends 20 units short of it at both top and bottom.
  trackRect.SetSizeDelta({12, -40});
  trackRect.SetAnchoredPosition({-14, 0});
  Image& groove = track.AddComponent<Image>();
  groove.SetColor(kInk.WithAlpha(0.1f));
  // The groove and the thumb ignore touches, so a drag that begins on them is not held back from
  // the list.
  groove.raycastTarget = false;
  GameObject& thumb = Node("Thumb", track.transform());
  RectTransform::Of(thumb).SetSizeDelta({12, 100});
  Image& grip = thumb.AddComponent<Image>();
  grip.SetColor(kInk.WithAlpha(0.45f));
  grip.raycastTarget = false;
  // The indicator gets both the scroll area and the thumb, since the bar itself only shows the
  // position and takes no input.
  track.AddComponent<ScrollIndicator>().Bind(scroll, RectTransform::Of(thumb));
}

// ---- buttons -----------------------------------------------------------------------------------

// A red count badge at the button's upper-right, shown by its TapCounter.
void AddTapCounter(GameObject& button, Vector2 badgeAt) {
  // The badge is a child of the button, so it follows the button's position, and its anchor is the
  // button's upper-right corner, with `badgeAt` pulling its centre inwards.
  GameObject& badge = Node("Badge", button.transform());
  At(badge, {1, 1}, {0.5f, 0.5f}, badgeAt, {64, 64});
  Fitted(badge, "badge_count");
  GameObject& number = Node("Count", badge.transform());
  Inset(number, {0, 2}, {0, 0});
  Text& count = Label(number, "0", {30, Color::White(), TextAnchor::MiddleCenter, FontStyle::Bold});
  // The counter sits on the button's own object and writes to the text inside the badge, so the
  // label must stay a descendant of that button.
  button.AddComponent<TapCounter>().label = &count;
}

// `at` is the button's centre, measured from the middle of the parent's top edge, so y is negative
// inside the panel.
GameObject& RoundButton(Transform& parent, const char* name, const char* sprite, const char* icon, Vector2 at) {
  GameObject& go = Node(name, parent);
  At(go, {0.5f, 1}, {0.5f, 0.5f}, at, {170, 170});
  Picture(go, sprite);
  go.AddComponent<Button>();
  GameObject& glyph = Node("Icon", go.transform());
  // The art's shadow sits below the face: centre the icon on the face.
  At(glyph, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 5}, {84, 84});
  Fitted(glyph, icon);
  AddTapCounter(go, {-20, -20});
  return go;
}

GameObject& WideButton(Transform& parent, const char* name, const char* sprite, const char* icon,
                       const std::string& caption, Vector2 at, float width) {
  GameObject& go = Node(name, parent);
  At(go, {0.5f, 1}, {0.5f, 0.5f}, at, {width, 150});
  Picture(go, sprite, Image::Type::Sliced);
  go.AddComponent<Button>();
  GameObject& glyph = Node("Icon", go.transform());
  // The icon covers 40 to 112 units from the left edge, which is why the caption's box starts at
  // 120. As in the round buttons, the 5 units upwards allow for the shadow.
  At(glyph, {0, 0.5f}, {0, 0.5f}, {40, 5}, {72, 72});
  Fitted(glyph, icon);
  GameObject& words = Node("Caption", go.transform());
  Inset(words, {120, 10}, {30, 0});
  Text& text = Label(words, caption, {42, Color::White(), TextAnchor::MiddleCenter, FontStyle::Bold});
  text.outline = true;
  text.outlineColor = {0.5f, 0.22f, 0.02f, 0.85f};
  AddTapCounter(go, {-16, -16});
  return go;
}

// `rowY` is the centre of the row and negative, unlike the positive `top` of SectionHeader.
void BuildButtons(Transform& panel, float rowY) {
  constexpr float kRound = 170, kGap = 30;
  // The panel is 1040 wide, so its contents start at -520 + 64 = -456. The round buttons then have
  // their centres at -371, -171 and 29.
  const float left = -(1080 - 2 * kEdge) / 2 + kPanelInset;
  float x = left + kRound / 2;
  RoundButton(panel, kGalleryButtons[0], "button_round_green", "icon_play", {x, rowY});
  x += kRound + kGap;
  RoundButton(panel, kGalleryButtons[1], "button_round_blue", "icon_settings", {x, rowY});
  x += kRound + kGap;
  RoundButton(panel, kGalleryButtons[2], "button_round_red", "icon_home", {x, rowY});
  // Half a button and a gap move x from the last round centre to the wide button's left edge: 29 +
  // 85 + 30 = 144.
  x += kRound / 2 + kGap;
  // The wide button takes what is left up to the right inset: 456 - 144 = 312, with its centre at
  // 300. Adding another round button shrinks it by 200.
  const float width = -left - x;
  WideButton(panel, kGalleryButtons[3], "button_orange", "icon_gift", "Collect", {x + width / 2, rowY}, width);
}

// ---- input and fills ---------------------------------------------------------------------------

void BuildInputField(Transform& panel, float top) {
  GameObject& go = Node("Name Field", panel);
  // The width is 1080 - 40 - 128 = 912, the same span the buttons and fills use.
  At(go, {0.5f, 1}, {0.5f, 1}, {0, -top}, {1080 - 2 * kEdge - 2 * kPanelInset, 104});
  Image& box = Picture(go, "panel_inner", Image::Type::Sliced);
  box.pixelsPerUnitMultiplier = 1.6f;
  box.SetColor(kWell);
  // Clips typed text that is wider than the box, since 24 wide characters may not fit.
  go.AddComponent<RectMask2D>();
  InputField& field = go.AddComponent<InputField>();
  field.characterLimit = 24;
  field.caretColor = kInk;

  GameObject& value = Node("Value", go.transform());
  Inset(value, {36, 0}, {36, 0});
  // The field works on two separate texts with the same insets, so the typed value starts exactly
  // where the placeholder did.
  field.SetTextComponent(&Label(value, "", {40, kInk, TextAnchor::MiddleLeft}));
  GameObject& hint = Node("Placeholder", go.transform());
  Inset(hint, {36, 0}, {36, 0});
  field.SetPlaceholder(&Label(hint, "Tap here and type a name", {40, kInkSoft.WithAlpha(0.7f), TextAnchor::MiddleLeft}));
}

void BuildFills(Transform& panel, float rowY) {
  const float inner = 1080 - 2 * kEdge - 2 * kPanelInset;
  const float left = -inner / 2;
  constexpr float kStar = 110, kPercent = 130;
  // Bar, percentage and star share the 912 units: 912 - 110 - 130 - 20 = 652. The bar runs from
  // -456 to 196, the percentage from 206 to 336 and the star from 346 to 456, with gaps of 10.
  const float barWidth = inner - kStar - kPercent - 20;

  GameObject& frame = Node("Progress Bar", panel);
  At(frame, {0.5f, 1}, {0, 0.5f}, {left, rowY}, {barWidth, 72});
  UiBuild::Decoration(frame, "score_bar_frame", Image::Type::Sliced);
  GameObject& fillObject = Node("Fill", frame.transform());
  Inset(fillObject, {10, 10}, {10, 10});
  Image& fill = Picture(fillObject, "progress_bar_fill", Image::Type::Filled);
  fill.fillMethod = Image::FillMethod::Horizontal;
  fill.raycastTarget = false;
  // The tween reads its starting value from this image, so the zero set here is where the
  // animation begins.
  fill.SetFillAmount(0);

  GameObject& percentObject = Node("Percent", panel);
  At(percentObject, {0.5f, 1}, {0, 0.5f}, {left + barWidth + 10, rowY}, {kPercent, 72});
  Text& percent = Label(percentObject, "0%", {40, kInk, TextAnchor::MiddleCenter, FontStyle::Bold});

  GameObject& star = Node("Star Timer", panel);
  At(star, {0.5f, 1}, {1, 0.5f}, {-left, rowY}, {kStar, kStar});
  Fitted(star, "star_empty");
  GameObject& goldObject = Node("Gold", star.transform());
  // The gold star has the same rect as the empty one, so filling it uncovers a matching shape.
  Inset(goldObject, {0, 0}, {0, 0});
  Image& gold = Fitted(goldObject, "star_gold");
  gold.type = Image::Type::Filled;
  gold.fillMethod = Image::FillMethod::Radial360;
  gold.fillOrigin = 2;  // from the top, clockwise
  gold.SetFillAmount(0);

  // One looping tween drives both fills and the percentage, back and forth.
  Ref<Image> bar(&fill), radial(&gold);
  Ref<Text> label(&percent);
  // The references are captured by value and tested on use, because the tween outlives this
  // function and may run after a widget has gone. The bar is the one value read back; the other
  // two follow it.
  auto get = [bar] { return bar ? bar->fillAmount() : 0.0f; };
  auto set = [bar, radial, label](float amount) {
    if (bar) bar->SetFillAmount(amount);
    if (radial) radial->SetFillAmount(amount);
    if (label) label->SetText(std::to_string(static_cast<int>(std::lround(amount * 100))) + "%");
  };
  // Yoyo plays each second pass backwards, so a full trip from 0 to 100 % and back takes 4.8
  // seconds. The link ties the tween to the bar's fill, without which an endless loop would have
  // nothing to stop it.
  Tween::To(get, set, 1.0f, 2.4f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo).SetLink(fill);
}

// ---- effects -----------------------------------------------------------------------------------

std::shared_ptr<Texture> TextureOf(std::string_view sprite) { return SpriteAtlas::Get(sprite)->texture; }

// Coloured sparks thrown out in a burst at the start of every cycle, falling as they fade.
void AddSparks(GameObject& go) {
  ParticleSystem& ps = go.AddComponent<ParticleSystem>();
  ps.duration = 1.2f;
  ps.looping = true;
  // No steady stream: the two bursts below supply 34 + 14 = 48 sparks a cycle.
  ps.rateOverTime = 0;
  // Late in the cycle, so a screenshot at a whole second catches a burst in full bloom.
  ps.bursts = {{0.7f, 34}, {0.8f, 14}};
  ps.shape = ParticleSystem::ShapeType::Circle;
  ps.radius = 0.12f;
  ps.startSpeed = MinMax(1.0f, 2.6f);
  // The longest-lived sparks of the second burst end at 0.8 + 1.1 = 1.9 seconds, which is when the
  // next cycle's first burst starts at 1.2 + 0.7. Longer lives would make the bursts overlap.
  ps.startLifetime = MinMax(0.55f, 1.1f);
  ps.startSize = MinMax(0.14f, 0.32f);
  ps.startRotation = MinMax(0, 360);
  ps.startColor = {1.0f, 0.78f, 0.1f, 1};
  ps.startColorMax = {0.95f, 0.2f, 0.85f, 1};
  ps.gravity = {0, -3.2f};
  ps.drag = 1.2f;
  ps.sizeOverLifetime = AnimationCurve({{0, 1}, {0.7f, 0.8f}, {1, 0.2f}});
  // White leaves the start colour as it is; the sparks fade during the last 40 % of their lives.
  ps.colorOverLifetime = Gradient({{0, Color::White()}, {0.6f, Color::White()}, {1, Color::White().WithAlpha(0)}});
  ps.texture = TextureOf("particle_star");
  ps.sortingLayer = SortingLayer::Popup;
  ps.sortingOrder = 20;
}

// A soft fountain of cyan twinkles rising around the launcher.
void AddTwinkles(GameObject& go) {
  ParticleSystem& ps = go.AddComponent<ParticleSystem>();
  ps.duration = 2;
  ps.looping = true;
  // At 22 a second and a mean life of 1.2 seconds, about 26 twinkles are alive at once.
  ps.rateOverTime = 22;
  ps.shape = ParticleSystem::ShapeType::Cone;
  ps.coneAngle = 40;
  ps.radius = 0.45f;
  ps.startSpeed = MinMax(0.25f, 0.8f);
  ps.startLifetime = MinMax(0.8f, 1.6f);
  ps.startSize = MinMax(0.16f, 0.34f);
  ps.startRotation = MinMax(0, 90);
  ps.startColor = {0.45f, 0.95f, 1.0f, 1};
  ps.startColorMax = {0.85f, 0.75f, 1.0f, 1};
  // Size starts and ends at zero, so a twinkle swells and shrinks instead of popping in and out.
  ps.sizeOverLifetime = AnimationCurve({{0, 0}, {0.3f, 1}, {1, 0}}, AnimationCurve::Shape::Smooth);
  ps.colorOverLifetime = Gradient({{0, Color::White()}, {0.7f, Color::White()}, {1, Color::White().WithAlpha(0)}});
  ps.texture = TextureOf("particle_twinkle");
  ps.additive = true;
  ps.sortingLayer = SortingLayer::Popup;
  ps.sortingOrder = 21;
}

// The dotted aim line of play: the dots scroll towards the target, over a steady centre line.
LineRenderer& AddAimLine(GameObject& go) {
  LineRenderer& line = go.AddComponent<LineRenderer>();
  line.textureMode = LineRenderer::TextureMode::Tile;
  // A material created for this line alone, so scrolling its offset does not move the texture of
  // other lines. The dots and the centre line are two layers of it, and just the dots are
  // animated.
  line.material = Material::Create();
  line.material->SetTexture(Material::kSecondTex, TextureOf("aim_line_blue"));
  line.material->SetMainTexture(TextureOf("aim_line_blue_center"));
  line.sortingLayer = SortingLayer::Popup;
  line.sortingOrder = 10;
  std::shared_ptr<Material> material = line.material;
  // The lambdas hold the material by shared ownership, so it stays valid for as long as the tween
  // does.
  auto get = [material] { return material->GetTextureOffset(Material::kSecondTex).x; };
  auto set = [material](float x) { material->SetTextureOffset(Material::kSecondTex, {x, 0}); };
  // The offset travels one whole tile in 0.6 seconds before restarting. Because the texture
  // repeats, a jump of exactly one tile does not show; a fractional end value would make the dots
  // jerk.
  Tween::To(get, set, -1.0f, 0.6f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Restart).SetLink(line);
  return line;
}

void BuildEffects(Transform& panel, float top) {
  const float width = 1080 - 2 * kEdge - 2 * kPanelInset;
  constexpr float kHeight = 350;
  GameObject& stage = Node("Effects", panel);
  At(stage, {0.5f, 1}, {0.5f, 1}, {0, -top}, {width, kHeight});
  Image& back = Picture(stage, "panel_dark", Image::Type::Sliced);
  back.pixelsPerUnitMultiplier = 1.4f;
  back.raycastTarget = false;

  // A strip of board along the top with one empty slot, marked as the shot's landing place.
  constexpr float kBubble = 92, kRowY = -58;
  constexpr int kGapSlot = 1;
  // The row holds (912 - 60) / 92 = 9 bubbles, rounded down, and its first centre is at -92 * 8 /
  // 2 = -368.
  const int count = static_cast<int>((width - 60) / kBubble);
  const float rowLeft = -kBubble * static_cast<float>(count - 1) / 2;
  for (int i = 0; i < count; ++i) {
    // The gap is slot 1, at -368 + 92 = -276, where the target mark goes below.
    if (i == kGapSlot) continue;
    GameObject& bubble = Node("Board Bubble", stage.transform());
    At(bubble, {0.5f, 1}, {0.5f, 0.5f}, {rowLeft + kBubble * static_cast<float>(i), kRowY}, {kBubble, kBubble});
    // The step of 7 shares no factor with 10, so the pictures vary along the row without repeating
    // within ten bubbles: 3, then after the gap 7, 4, 1, 8 and so on.
    Fitted(bubble, "bubble_" + std::to_string((i * 7 + 3) % 10));
  }
  GameObject& slot = Node("Target", stage.transform());
  RectTransform& target =
      At(slot, {0.5f, 1}, {0.5f, 0.5f}, {rowLeft + kBubble * kGapSlot, kRowY}, {kBubble, kBubble});
  Fitted(slot, "target_circle");

  GameObject& shooter = Node("Launcher", stage.transform());
  // The launcher at -200 and the target at -276 both lie right of the bounce wall, which is 40 in
  // from the stage's left edge, at -416. GalleryEffects draws a bounce only while that holds.
  RectTransform& launcher = At(shooter, {0.5f, 0}, {0.5f, 0.5f}, {-200, 78}, {110, 110});
  Fitted(shooter, "bubble_1");
  GameObject& next = Node("Next Bubble", stage.transform());
  At(next, {0.5f, 0}, {0.5f, 0.5f}, {-90, 60}, {70, 70});
  Fitted(next, "bubble_5");

  GameObject& caption = Node("Caption", stage.transform());
  At(caption, {1, 0}, {1, 0}, {-36, 22}, {360, 44});
  Label(caption, "aim line, sparks, twinkles", {26, Color::White().WithAlpha(0.6f), TextAnchor::MiddleRight});

  // World objects, drawn above the canvas and kept over their marks by GalleryEffects.
  GameObject& line = GameObject::Create("Aim Line");
  GameObject& sparks = GameObject::Create("Sparks");
  AddSparks(sparks);
  GameObject& twinkles = GameObject::Create("Twinkles");
  AddTwinkles(twinkles);
  // The component belongs on the stage, because it takes its own object's rect as the panel whose
  // left wall the line bounces off.
  GalleryEffects& fx = stage.AddComponent<GalleryEffects>();
  fx.launcher = &launcher;
  fx.target = &target;
  fx.aimLine = &AddAimLine(line);
  // The twinkles stay with the launcher and the sparks with the landing place; swapping the two
  // would compile without complaint.
  fx.launcherFx = &twinkles.transform();
  fx.targetFx = &sparks.transform();
}

void BuildWidgets(Transform& canvas) {
  GameObject& panel = Node("Widget Panel", canvas);
  RectTransform& rt = RectTransform::Of(panel);
  // Stretched across the bottom with a fixed height: the negative width delta leaves 20 units free
  // on either side.
  rt.SetAnchors({0, 0}, {1, 0});
  rt.SetPivot({0.5f, 0});
  rt.SetSizeDelta({-2 * kEdge, kWidgetsHeight});
  rt.SetAnchoredPosition({0, kEdge});
  Panel(panel);
  Transform& t = panel.transform();

  // Rows are placed by hand within the 1080 units. Headers, the field and the stage take positive
  // tops; the button and fill rows take negative centres. The round buttons span 125 to 295, the
  // field 384 to 488, the star 493 to 603 and the stage 672 to 1022, so a taller row means moving
  // those below it.
  SectionHeader(t, 44, "Buttons", "tap to count");
  BuildButtons(t, -210);
  SectionHeader(t, 320, "Input and fills", "looping tween");
  BuildInputField(t, 384);
  BuildFills(t, -548);
  SectionHeader(t, 612, "Effects", "world space, over the UI");
  BuildEffects(t, 672);
}

void BuildGallery(Scene&) {
  BuildCamera();
  GameObject& canvasObject = GameObject::Create("Canvas");
  Canvas& canvas = canvasObject.AddComponent<Canvas>();
  canvas.sortingLayer = SortingLayer::UI;
  Transform& root = canvasObject.transform();
  // Collected once, so the count in the title and the cells in the list come from the same names.
  const std::vector<std::string> names = AtlasNamesInManifestOrder();
  BuildTitle(root, names.size());
  BuildSpriteList(root, names);
  BuildWidgets(root);
}

}  // namespace

// Anything that looks up a cell by object name should build the name through this function, which
// BuildCell uses too.
std::string GalleryCellName(std::string_view spriteName) { return "Sprite " + std::string(spriteName); }

// Registering stores the builder under the scene's name; no objects are made at this point.
void RegisterGalleryScene(SceneManager& scenes) { scenes.Register(kGallerySceneName, BuildGallery); }

}  // namespace Quorrel
