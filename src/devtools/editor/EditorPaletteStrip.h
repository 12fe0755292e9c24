#pragma once
// EditorPaletteStrip: every tool of the palette as a tile in rows across the strip, the chosen one
// lit, its name written beside the title. A click chooses a tool; so do the keys of the screen.
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Quorrel::Platform {
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace Quorrel::Platform

namespace Quorrel {

struct EditorSession;

class EditorPaletteStrip final : public Platform::Component {
 public:
  static constexpr int kColumns = 16;  // across a portrait screen; a narrow column takes fewer

  std::shared_ptr<EditorSession> session;  // set by Build

  // Fills `strip` (a panel) with the tiles; `strip` carries the component.
  static EditorPaletteStrip& Build(Platform::Transform& strip, std::shared_ptr<EditorSession> session);

  void Choose(int tool);
  // Lays the tiles out `columns` to a row.
  void SetColumns(int columns);
  // Lights the session's tool.
  void Refresh();

 private:
  std::vector<Platform::Ref<Platform::Image>> backs_;  // one per tool, in palette order
  std::vector<Platform::Ref<Platform::RectTransform>> tiles_;
  Platform::Ref<Platform::Text> name_;
};

}  // namespace Quorrel
