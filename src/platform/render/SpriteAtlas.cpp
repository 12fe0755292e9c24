#include "platform/render/SpriteAtlas.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <utility>

#include "platform/device/DebugLog.h"
#include "platform/render/AssetPaths.h"
#include "platform/render/Texture.h"
#include "platform/resources/JsonText.h"

namespace Quorrel::Platform {

namespace {

constexpr const char* kManifest = "art/art_manifest.json";

struct State {
  bool loaded = false;
  std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites;
  std::set<std::string, std::less<>> reported;  // names already logged as missing
};

State& TheState() {
  static State state;
  return state;
}

// One entry's numbers: finite and within a texture, so nothing downstream converts a huge value.
std::optional<float> Inset(const nlohmann::json& value) {
  const std::optional<double> n = JsonText::Number(value);
  if (!n || *n < 0 || *n > Texture::kMaxSide) return std::nullopt;
  return static_cast<float>(*n);
}

// A pivot is a fraction of the picture; a little outside it still means something (a shadow).
std::optional<float> PivotPart(const nlohmann::json& value) {
  const std::optional<double> n = JsonText::Number(value);
  if (!n || *n < -1 || *n > 2) return std::nullopt;
  return static_cast<float>(*n);
}

// Fills `e` from one index entry; the reason when a field is unusable.
template <class Entry>
std::string ReadEntry(const std::string& name, const nlohmann::json& j, Entry& e) {
  if (auto f = j.find("file"); f == j.end()) {
    e.file = name + ".png";
  } else if (!f->is_string()) {
    return "\"file\" must be a file name, found " + JsonText::Describe(*f);
  } else {
    e.file = f->template get<std::string>();
  }
  for (auto [key, out] : {std::pair{"width", &e.width}, std::pair{"height", &e.height}}) {
    auto v = j.find(key);
    if (v == j.end()) continue;
    const std::optional<int64_t> n = JsonText::IntegerIn(*v, 0, Texture::kMaxSide);
    if (!n)
      // Appended: g++ 12 takes a literal put in front of a temporary string for an overlapping copy
      // (-Wrestrict, GCC bug 105651).
      return std::string("\"").append(key).append("\" must be a whole number of pixels from 0 to ") +
             std::to_string(Texture::kMaxSide) + ", found " + JsonText::Describe(*v);
    *out = static_cast<int>(*n);
  }
  // Insets are listed left, top, right, bottom.
  if (auto s = j.find("slice"); s != j.end()) {
    std::optional<float> v[4];
    if (s->is_array() && s->size() == 4)
      for (size_t i = 0; i < 4; ++i) v[i] = Inset((*s)[i]);
    if (!v[0] || !v[1] || !v[2] || !v[3])
      return "\"slice\" must list four insets in pixels (left, top, right, bottom) from 0 to " +
             std::to_string(Texture::kMaxSide);
    e.border.left = *v[0];
    e.border.top = *v[1];
    e.border.right = *v[2];
    e.border.bottom = *v[3];
  }
  // The index measures the pivot's y from the top; sprites measure it from the bottom.
  if (auto p = j.find("pivot"); p != j.end()) {
    std::optional<float> x, y;
    if (p->is_array() && p->size() == 2) {
      x = PivotPart((*p)[0]);
      y = PivotPart((*p)[1]);
    }
    if (!x || !y) return "\"pivot\" must list x and y as fractions of the picture (from -1 to 2)";
    e.pivot = {*x, 1.0f - *y};
  }
  if (!AssetPaths::IsSafeRelative(e.file))
    return "names the file '" + JsonText::Printable(e.file) + "', which is not a plain relative path";
  return {};
}

// Reads one manifest into `out`, keeping entries already there (an earlier root wins). A bad
// entry is skipped with one warning naming it; the rest of the index still loads.
template <class Map, class Entry>
void ReadManifest(const std::filesystem::path& file, Map& out, Entry prototype) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return;
  std::ostringstream text;
  text << in.rdbuf();
  const JsonText::Parsed parsed = JsonText::Parse(text.str());
  if (!parsed) {
    Debug::LogWarning("SpriteAtlas: '" + file.string() + "': " + parsed.Error() + "; ignoring it");
    return;
  }
  const nlohmann::json& doc = *parsed.document;
  const auto sprites = doc.is_object() ? doc.find("sprites") : doc.end();
  if (!doc.is_object() || sprites == doc.end() || !sprites->is_object()) {
    Debug::LogWarning("SpriteAtlas: '" + file.string() + "' is not a sprite index (expected an object with \"sprites\"); ignoring it");
    return;
  }
  for (auto& [name, j] : sprites->items()) {
    if (out.count(name)) continue;
    Entry e = prototype;
    const std::string problem = j.is_object() ? ReadEntry(name, j, e) : "expected an object, found " + JsonText::Describe(j);
    if (!problem.empty()) {
      Debug::LogWarning("SpriteAtlas: '" + file.string() + "': sprite '" + JsonText::Printable(name) + "': " + problem +
                        "; skipping it");
      continue;
    }
    out.emplace(name, std::move(e));
  }
}

}  // namespace

std::map<std::string, SpriteAtlas::Entry, std::less<>>& SpriteAtlas::Manifest() {
  static std::map<std::string, Entry, std::less<>> entries;
  State& s = TheState();
  if (!s.loaded) {
    s.loaded = true;
    entries.clear();
    for (const auto& root : AssetPaths::Roots()) {
      std::error_code ec;
      auto file = root / kManifest;
      if (std::filesystem::is_regular_file(file, ec)) ReadManifest(file, entries, Entry{});
    }
  }
  return entries;
}

std::shared_ptr<Sprite> SpriteAtlas::Get(std::string_view name) {
  State& s = TheState();
  auto& manifest = Manifest();
  if (auto it = s.sprites.find(name); it != s.sprites.end()) return it->second;

  std::optional<Entry> entry;
  if (auto it = manifest.find(name); it != manifest.end()) entry = it->second;
  std::string file = entry ? entry->file : std::string(name) + ".png";
  std::filesystem::path path = AssetPaths::IsSafeRelative(name) ? AssetPaths::Find("art/" + file) : std::filesystem::path{};

  auto sprite = std::make_shared<Sprite>();
  sprite->name = std::string(name);
  sprite->pixelsPerUnit = kPixelsPerUnit;
  if (entry) {
    sprite->border = entry->border;
    sprite->pivot = entry->pivot;
  }
  if (!path.empty()) sprite->texture = Texture::FromFile(path);
  if (path.empty() || sprite->texture->isPlaceholder()) {
    if (path.empty() && s.reported.insert(std::string(name)).second)
      Debug::LogWarning("SpriteAtlas: no sprite named '" + std::string(name) + "'; drawing a magenta placeholder");
    if (!sprite->texture) sprite->texture = Texture::Placeholder(std::string(name));
    // A square as wide as the listed art (or 64 px) so the placeholder stands where the art would.
    float w = entry && entry->width > 0 ? static_cast<float>(entry->width) : 64.0f;
    sprite->rect = {0, 0, static_cast<float>(sprite->texture->width()), static_cast<float>(sprite->texture->height())};
    sprite->pixelsPerUnit = kPixelsPerUnit * static_cast<float>(sprite->texture->width()) / w;
    sprite->border = {};
  } else {
    sprite->rect = {0, 0, static_cast<float>(sprite->texture->width()), static_cast<float>(sprite->texture->height())};
  }
  s.sprites.emplace(std::string(name), sprite);
  return sprite;
}

bool SpriteAtlas::Has(std::string_view name) {
  if (Manifest().count(name)) return true;
  return AssetPaths::IsSafeRelative(name) && !AssetPaths::Find("art/" + std::string(name) + ".png").empty();
}

std::vector<std::string> SpriteAtlas::Names() {
  std::vector<std::string> names;
  for (const auto& [name, e] : Manifest()) names.push_back(name);
  return names;
}

void SpriteAtlas::Reload() {
  State& s = TheState();
  s.loaded = false;
  s.sprites.clear();
  s.reported.clear();
}

}  // namespace Quorrel::Platform
