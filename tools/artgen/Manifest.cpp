/*
 * Writes the sprite list as one JSON text, with an object for each sprite under its name. Quoted
 * makes names fit for JSON strings and InsetList writes four borders in the order that
 * insets_order announces.
 */
#include "Manifest.h"

#include <cstdio>
#include <sstream>

namespace ArtGen {
namespace {

std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (char ch : text) {
    if (ch == '"' || ch == '\\') {
      out += '\\';
      out += ch;
    } else if (static_cast<unsigned char>(ch) < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", ch);
      out += buf;
    } else {
      out += ch;
    }
  }
  return out + "\"";
}

std::string InsetList(const Insets& i) {
  std::ostringstream s;
  s << "[" << i.left << ", " << i.top << ", " << i.right << ", " << i.bottom << "]";
  return s.str();
}

}  // namespace

std::string ManifestJson(const SpriteList& sprites) {
  std::ostringstream s;
  s << "{\n  \"generator\": \"artgen\",\n  \"insets_order\": [\"left\", \"top\", \"right\", \"bottom\"],\n"
    << "  \"sprites\": {";
  bool first = true;
  for (const SpriteDef& def : sprites) {
    s << (first ? "\n" : ",\n") << "    " << Quoted(def.name) << ": {\"file\": " << Quoted(def.name + ".png")
      << ", \"width\": " << def.width << ", \"height\": " << def.height;
    // Defaults are left out: a reader must take a missing slice or pad as empty and a missing
    // pivot as 0.5, 0.5.
    if (!def.slice.Empty()) s << ", \"slice\": " << InsetList(def.slice);
    if (!def.pad.Empty()) s << ", \"pad\": " << InsetList(def.pad);
    if (def.pivotX != 0.5f || def.pivotY != 0.5f) s << ", \"pivot\": [" << def.pivotX << ", " << def.pivotY << "]";
    s << "}";
    first = false;
  }
  s << "\n  }\n}\n";
  return s.str();
}

}  // namespace ArtGen
