/*
 * Turns the tool list into a grid of clickable tiles and keeps the highlight and the written name
 * in line with the chosen tool. Build makes one tile per tool, in list order, so a tile's index is
 * also the tool's index. A click goes through Choose, which stores that index in the shared
 * session, and Refresh then reads it back to recolour the tiles. Since the choice lives in the
 * session and not in the component, a newly built strip shows the same tool as the one before it.
 */
#include "devtools/editor/EditorPaletteStrip.h"

#include "devtools/editor/EditorPalette.h"
#include "devtools/editor/EditorSession.h"
#include "devtools/editor/EditorWidgets.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/UiBuild.h"

namespace Quorrel {

using namespace Platform;
using namespace EditorWidgets;

namespace {

constexpr float kInset = 30;      // from the strip's edge to the tiles
constexpr float kTitleHeight = 56;
constexpr Color kChosen{1.0f, 0.78f, 0.25f, 1};

}  // namespace

EditorPaletteStrip& EditorPaletteStrip::Build(Transform& strip, std::shared_ptr<EditorSession> session) {
  EditorPaletteStrip& palette = strip.gameObject().AddComponent<EditorPaletteStrip>();
  palette.session = std::move(session);

  GameObject& title = GameObject::Create("Title", &strip);
  UiBuild::At(title, {0, 1}, {0, 1}, {kInset + 8, -18}, {220, kTitleHeight});
  Label(title, "Palette", 36, kInk, TextAnchor::MiddleLeft, FontStyle::Bold);
  GameObject& name = GameObject::Create("Tool Name", &strip);
  UiBuild::At(name, {0, 1}, {0, 1}, {kInset + 200, -18}, {600, kTitleHeight});
  palette.name_ = &Label(name, "", 32, kInkSoft, TextAnchor::MiddleLeft);
  GameObject& hint = GameObject::Create("Hint", &strip);
  UiBuild::At(hint, {1, 1}, {1, 1}, {-kInset - 8, -18}, {520, kTitleHeight});
  Label(hint, "drag to paint, right button erases", 26, kInkSoft, TextAnchor::MiddleRight);

  GameObject& grid = GameObject::Create("Tiles", &strip);
  UiBuild::Inset(grid, {kInset, kInset - 6}, {kInset, kTitleHeight + 24});
  const auto& tools = EditorPalette::Tools();
  // The click listeners hold this Ref instead of a raw pointer, so a click that finds the strip
  // gone does nothing.
  Ref<EditorPaletteStrip> self = &palette;
  for (size_t i = 0; i < tools.size(); ++i) {
    GameObject& tile = GameObject::Create("Tool " + tools[i].name, &grid.transform());
    palette.tiles_.emplace_back(&RectTransform::Of(tile));
    Image& back = UiBuild::Picture(tile, "panel_inner", Image::Type::Sliced);
    back.pixelsPerUnitMultiplier = 3.0f;
    back.SetColor(kWell);
    palette.backs_.emplace_back(&back);
    Button& button = tile.AddComponent<Button>();
    // Copied for the lambda, which runs long after the loop counter is gone.
    const int index = static_cast<int>(i);
    button.onClick.AddListener([self, index] {
      if (EditorPaletteStrip* p = self.Get()) p->Choose(index);
    });
    const TileLook look = EditorPalette::LookOf(tools[i]);
    // The bubble comes first and the cover second, so the cover is drawn over it. A cover tool has
    // no bubble sprite and a bare tile no cover, hence the skip of empty names.
    for (const std::string& sprite : {look.sprite, look.cover}) {
      if (sprite.empty()) continue;
      GameObject& picture = GameObject::Create("Picture", &tile.transform());
      UiBuild::Inset(picture, {8, 8}, {8, 8});
      Image& image = UiBuild::Fitted(picture, sprite);
      // Only the bubble takes the tint; a cover on it would keep its own colours.
      if (look.tinted && sprite == look.sprite) image.SetColor(kRandomTint);
    }
    if (!look.caption.empty()) {
      GameObject& caption = GameObject::Create("Caption", &tile.transform());
      UiBuild::Inset(caption, {0, 0}, {0, 0});
      Text& text = Label(caption, look.caption, 24, Color::White(), TextAnchor::MiddleCenter, FontStyle::Bold);
      text.outline = true;
    }
  }
  // The tiles have no place until this runs, and it needs all of them made, as the row count
  // follows from their number.
  palette.SetColumns(kColumns);
  palette.Refresh();
  return palette;
}

void EditorPaletteStrip::SetColumns(int columns) {
  const int count = static_cast<int>(tiles_.size());
  // Division rounded up, so a part-filled last row still counts: 31 tiles in 16 columns give (31 +
  // 15) / 16 = 2 rows. `columns` must be at least 1.
  const int rows = (count + columns - 1) / columns;
  // Each tile takes its share of the grid, so the strip fits any width.
  for (int i = 0; i < count; ++i) {
    RectTransform* rt = tiles_[static_cast<size_t>(i)].Get();
    if (!rt) continue;
    const int column = i % columns, row = i / columns;
    const auto across = static_cast<float>(columns), down = static_cast<float>(rows);
    // Anchors are fractions of the grid with y growing upwards, so row 0 is at the top. With 16
    // columns and 2 rows, tile 17 is column 1, row 1: x from 1/16 to 2/16, y from 0 to 0.5.
    rt->SetAnchors({static_cast<float>(column) / across, 1 - static_cast<float>(row + 1) / down},
                   {static_cast<float>(column + 1) / across, 1 - static_cast<float>(row) / down});
    // Three units off each side leave a gap of six between neighbours.
    rt->SetOffsetMin({3, 3});
    rt->SetOffsetMax({-3, -3});
  }
}

void EditorPaletteStrip::Choose(int tool) {
  // An index outside the list is dropped here, before it reaches the session; Refresh looks the
  // tool up with at(), which throws on a bad one.
  if (!session || tool < 0 || tool >= static_cast<int>(EditorPalette::Tools().size())) return;
  session->tool = tool;
  Refresh();
}

void EditorPaletteStrip::Refresh() {
  if (!session) return;
  for (size_t i = 0; i < backs_.size(); ++i)
    if (Image* back = backs_[i].Get()) back->SetColor(static_cast<int>(i) == session->tool ? kChosen : kWell);
  if (Text* name = name_.Get()) name->SetText(EditorPalette::Tools().at(static_cast<size_t>(session->tool)).name);
}

}  // namespace Quorrel
