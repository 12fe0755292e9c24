#pragma once
// Text: a UTF-8 label drawn with DejaVu Sans (or Bold) inside the object's rect.
//
// fontSize is in canvas units; the glyphs are rasterised at the pixel size they are drawn at
// (fontSize × screen pixels per canvas unit × the object's scale), so they stay sharp at any
// window size, and the quad is placed on whole pixels. The pixels are made again only when the
// text, that pixel size, the wrap width, the colour's RGB or the outline change; alpha (fades,
// canvas groups) is applied when drawing.
#include <memory>
#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/TextRasterizer.h"

namespace Quorrel::Platform {

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

class Text : public Graphic {
 public:
  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }

  int fontSize = 40;
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;          // break lines to fit the rect's width; false lets them run on
  float lineSpacing = 1.0f;
  // A dark edge around light text over busy art.
  bool outline = false;
  Color outlineColor{0.08f, 0.05f, 0.12f, 0.9f};
  float outlineWidth = 3.0f;  // canvas units
  // Shrinks (or grows) the font between the two sizes to the largest that fits the rect.
  bool bestFit = false;
  int minSize = 10;
  int maxSize = 80;

  // The block's size in canvas units at fontSize: unwrapped width, and height when wrapped to
  // the rect's width.
  float preferredWidth() const;
  float preferredHeight();
  // Where the text ends when laid out in the rect at fontSize: the right edge of its last line,
  // at that line's middle, in canvas units from the rect's centre (an input field's caret).
  Vector2 EndOfText();
  // The font size Populate last drew with (bestFit may change it), in canvas units.
  int drawnFontSize() const { return drawnFontSize_; }
  // The pixels last drawn, or null.
  const std::shared_ptr<Texture>& texture() const { return texture_; }

  void Populate(const UiDrawContext& ctx) override;

 private:
  TextRasterSpec SpecFor(int size, float pixelsPerUnit, float rectWidth) const;
  int FitSize(const Rect& r, float pixelsPerUnit) const;

  std::string text_;
  TextRasterSpec drawn_;          // what texture_ holds
  std::shared_ptr<Texture> texture_;
  int drawnFontSize_ = 0;
};

}  // namespace Quorrel::Platform
