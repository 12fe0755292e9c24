#pragma once
// EditorLayout: where the editor's panels sit for the window's shape, kept up as the window is
// resized. Portrait (a phone, the default window): the bar of commands on top, the board and the
// fields side by side, the palette and then the checks and the estimate across the bottom. A
// window wider than tall has three columns under the bar — the board at full height, the
// palette over the checks and the estimate, the fields — on a canvas fitted by height, so the
// board keeps its size on a wide monitor.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Quorrel::Platform {
class Canvas;
class RectTransform;
}  // namespace Quorrel::Platform

namespace Quorrel {

class EditorPaletteStrip;

class EditorLayout final : public Platform::Component {
 public:
  // Canvas units. The bars keep their heights at any window size.
  static constexpr float kEdge = 16;
  static constexpr float kTopBarHeight = 236;
  static constexpr float kPaletteHeight = 270;
  static constexpr float kBottomHeight = 420;

  // Wired by the scene build.
  Platform::Ref<Platform::Canvas> canvas;
  Platform::Ref<Platform::RectTransform> topBar, board, fields, palette, checks, estimate;
  Platform::Ref<EditorPaletteStrip> paletteTiles;

  // Places every panel for the current window shape.
  void Arrange();

 protected:
  void Update() override;

 private:
  enum class Shape { Unknown, Portrait, Landscape };
  Shape shape_ = Shape::Unknown;
};

}  // namespace Quorrel
