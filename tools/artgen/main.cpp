// artgen: paints every sprite of the game into PNG files, plus an index the game loads them by.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ContactSheet.h"
#include "Manifest.h"
#include "Png.h"
#include "Sprite.h"

namespace {

// Goes to stdout for --help and to stderr after bad arguments. The cell size and font defaults are
// repeated in Options, so change both together.
constexpr const char* Usage =
    "usage: artgen [--out DIR] [--contact-sheet FILE [--cell PIXELS] [--enlarge]] [--only PREFIX]...\n"
    "              [--font FILE] [--list]\n"
    "\n"
    "Paints every sprite of Quorrel with a software rasteriser.\n"
    "  --out DIR             write DIR/<name>.png for each sprite and DIR/art_manifest.json\n"
    "  --contact-sheet FILE  write one PNG showing every sprite with its name\n"
    "  --cell PIXELS         size of a contact-sheet cell (default 200)\n"
    "  --enlarge             blow small sprites up to the cell as well as shrinking big ones\n"
    "  --only PREFIX         limit to sprites whose name starts with PREFIX (repeatable)\n"
    "  --font FILE           label font for the contact sheet\n"
    "                        (default /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)\n"
    "  --list                print each sprite's name and size\n"
    "  --help                show this text\n"
    "Exit status: 0 done, 1 a file could not be written, 2 bad arguments.\n";

// An empty outDir or sheetPath means that output was not asked for.
struct Options {
  std::string outDir;
  std::string sheetPath;
  std::string fontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  std::vector<std::string> only;
  int cell = 200;
  bool enlarge = false;
  bool list = false;
};

// Returns the exit status so that main can report and leave in one statement.
int BadArguments(const std::string& message) {
  std::fprintf(stderr, "artgen: %s\n%s", message.c_str(), Usage);
  return 2;
}

// One matching prefix is enough, and with no prefixes everything passes. Searching backwards from
// position 0 can match only at the start of the name.
bool Selected(const Options& options, const std::string& name) {
  if (options.only.empty()) return true;
  for (const std::string& prefix : options.only)
    if (name.rfind(prefix, 0) == 0) return true;
  return false;
}

bool WriteText(const std::filesystem::path& path, const std::string& text) {
  // Written beside the target and renamed, so a build never sees half an index.
  std::filesystem::path temp = path;
  temp += ".tmp";
  {
    // The block closes the stream before the file is renamed.
    std::ofstream file(temp, std::ios::binary);
    file << text;
    if (!file.good()) return false;
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  return !ec;
}

// Margin between the sprite's edge and its body, taken as the pixels at least half opaque.
ArtGen::Insets MeasurePad(const ArtGen::Image& image) {
  // The box starts inside out, and x1 stays -1 until a pixel qualifies.
  int x0 = image.Width(), y0 = image.Height(), x1 = -1, y1 = -1;
  for (int y = 0; y < image.Height(); ++y)
    for (int x = 0; x < image.Width(); ++x)
      if (image.At(x, y).a >= 0.5f) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
      }
  if (x1 < 0) return {};
  // The far edges are inclusive pixel indices, hence the extra -1: in a 100-pixel-wide image with
  // a body from 8 to 91, left and right are both 8.
  return {x0, y0, image.Width() - 1 - x1, image.Height() - 1 - y1};
}

}  // namespace

// Parses, selects, lists, paints and saves, then writes the contact sheet and the index. The first
// failure ends the run, leaving the pictures saved so far in place.
int main(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // Takes the next argument and moves i past it, so the loop does not read it as an option. A
    // missing or empty value fails; a word starting with dashes is accepted as a value.
    auto value = [&](std::string& into) {
      if (i + 1 >= argc || argv[i + 1][0] == '\0') return false;
      into = argv[++i];
      return true;
    };
    if (arg == "--help" || arg == "-h") {
      std::fputs(Usage, stdout);
      return 0;
    } else if (arg == "--out") {
      if (!value(options.outDir)) return BadArguments("--out needs a folder");
    } else if (arg == "--contact-sheet") {
      if (!value(options.sheetPath)) return BadArguments("--contact-sheet needs a file name");
    } else if (arg == "--font") {
      if (!value(options.fontPath)) return BadArguments("--font needs a file name");
    } else if (arg == "--only") {
      std::string prefix;
      if (!value(prefix)) return BadArguments("--only needs a name prefix");
      options.only.push_back(prefix);
    } else if (arg == "--cell") {
      std::string text;
      if (!value(text)) return BadArguments("--cell needs a size in pixels");
      char* end = nullptr;
      long cell = std::strtol(text.c_str(), &end, 10);
      // The end check refuses text such as "200px", and a number too large for long is clamped by
      // strtol and so falls outside the range.
      if (*end != '\0' || cell < 32 || cell > 2048) return BadArguments("--cell must be a whole number from 32 to 2048");
      options.cell = static_cast<int>(cell);
    } else if (arg == "--enlarge") {
      options.enlarge = true;
    } else if (arg == "--list") {
      options.list = true;
    } else {
      return BadArguments("unknown argument '" + arg + "'");
    }
  }
  if (options.outDir.empty() && options.sheetPath.empty() && !options.list)
    return BadArguments("nothing to do: give --out, --contact-sheet or --list");

  ArtGen::SpriteList sprites;
  // The full list is a temporary that lives until the loop ends, so its entries can be moved out.
  // The index and contact sheet are built from this selection too.
  for (ArtGen::SpriteDef& def : ArtGen::AllSprites())
    if (Selected(options, def.name)) sprites.push_back(std::move(def));
  if (sprites.empty()) return BadArguments("no sprite name starts with the given --only prefixes");

  if (options.list) {
    for (const ArtGen::SpriteDef& def : sprites) std::printf("%s %dx%d\n", def.name.c_str(), def.width, def.height);
    // Listing alone needs no painting; combined with an output option the run carries on.
    if (options.outDir.empty() && options.sheetPath.empty()) return 0;
  }

  std::filesystem::path outDir(options.outDir);
  if (!options.outDir.empty()) {
    std::error_code ec;
    // An existing folder is not an error here.
    std::filesystem::create_directories(outDir, ec);
    if (ec) {
      std::fprintf(stderr, "artgen: cannot create folder %s: %s\n", options.outDir.c_str(), ec.message().c_str());
      return 1;
    }
  }

  std::vector<ArtGen::Image> painted;
  painted.reserve(sprites.size());
  // Taken by non-const reference because the measured padding is stored back into the definition,
  // where ManifestJson receives it after the loop.
  for (ArtGen::SpriteDef& def : sprites) {
    ArtGen::Image image(def.width, def.height);
    def.paint(image);
    if (def.measurePad) def.pad = MeasurePad(image);
    if (!options.outDir.empty()) {
      std::string error = ArtGen::SavePng(image, (outDir / (def.name + ".png")).string());
      if (!error.empty()) {
        std::fprintf(stderr, "artgen: %s\n", error.c_str());
        return 1;
      }
    }
    // Images are kept only for the contact sheet, as holding them all costs memory. The move comes
    // after measuring and saving, which still need the pixels.
    if (!options.sheetPath.empty()) painted.push_back(std::move(image));
  }

  if (!options.sheetPath.empty()) {
    std::vector<ArtGen::SheetEntry> entries;
    // painted has one image per sprite in the same order, so one index serves both. The entries
    // hold pointers into it, so it must not change until the sheet is drawn.
    for (size_t i = 0; i < sprites.size(); ++i) entries.push_back({sprites[i].name, &painted[i]});
    std::string error = ArtGen::SavePng(ArtGen::ContactSheet(entries, options.fontPath, options.cell, options.enlarge), options.sheetPath);
    if (!error.empty()) {
      std::fprintf(stderr, "artgen: %s\n", error.c_str());
      return 1;
    }
  }

  // The index goes last: its presence tells the build every picture before it was written.
  if (!options.outDir.empty() && !WriteText(outDir / "art_manifest.json", ArtGen::ManifestJson(sprites))) {
    std::fprintf(stderr, "artgen: cannot write %s\n", (outDir / "art_manifest.json").string().c_str());
    return 1;
  }
  return 0;
}
