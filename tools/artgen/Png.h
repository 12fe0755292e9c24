#pragma once

#include <string>

#include "Image.h"

namespace ArtGen {

// Writes the image as an 8-bit RGBA PNG; returns an error message, empty on success.
std::string SavePng(const Image& image, const std::string& path);

}  // namespace ArtGen
