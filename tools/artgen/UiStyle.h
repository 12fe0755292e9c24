#pragma once

#include "Canvas.h"

namespace ArtGen {

// The house look of a white glyph over art: a soft drop shadow, a dark outline and a white face
// with a faint cool gradient. Icons, button crosses and badges share it.
void DrawGlyph(Image& image, const Shape& glyph, float outline);

}  // namespace ArtGen
