#pragma once

#include <string>
#include <vector>

#include "Image.h"

namespace ArtGen {

struct SheetEntry {
  std::string name;
  const Image* image;
};

// A grid of every sprite, shrunk to fit its cell over a checkerboard, with its name below when
// the font can be opened. For judging the art at a glance. With `enlarge`, small sprites are
// blown up to the cell too, to judge edges pixel by pixel.
Image ContactSheet(const std::vector<SheetEntry>& entries, const std::string& fontPath, int cell, bool enlarge);

}  // namespace ArtGen
