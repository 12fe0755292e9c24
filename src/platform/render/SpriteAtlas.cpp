#include "platform/render/SpriteAtlas.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <optional>
#include <set>

#include "platform/device/DebugLog.h"
#include "platform/render/AssetPaths.h"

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

// Reads one manifest into `out`, keeping entries already there (an earlier root wins).
template <class Map, class Entry>
void ReadManifest(const std::filesystem::path& file, Map& out, Entry prototype) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return;
  nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("sprites") || !doc["sprites"].is_object()) {
    Debug::LogWarning("SpriteAtlas: '" + file.string() + "' is not a sprite index (expected an object with \"sprites\"); ignoring it");
    return;
  }
  for (auto& [name, j] : doc["sprites"].items()) {
    if (out.count(name) || !j.is_object()) continue;
    Entry e = prototype;
    e.file = j.value("file", name + ".png");
    e.width = j.value("width", 0);
    e.height = j.value("height", 0);
    // Insets are listed left, top, right, bottom.
    if (auto s = j.find("slice"); s != j.end() && s->is_array() && s->size() == 4) {
      e.border.left = (*s)[0].template get<float>();
      e.border.top = (*s)[1].template get<float>();
      e.border.right = (*s)[2].template get<float>();
      e.border.bottom = (*s)[3].template get<float>();
    }
    // The index measures the pivot's y from the top; sprites measure it from the bottom.
    if (auto p = j.find("pivot"); p != j.end() && p->is_array() && p->size() == 2)
      e.pivot = {(*p)[0].template get<float>(), 1.0f - (*p)[1].template get<float>()};
    if (!AssetPaths::IsSafeRelative(e.file)) {
      Debug::LogWarning("SpriteAtlas: sprite '" + name + "' in '" + file.string() + "' names the file '" + e.file +
                        "', which is not a plain relative path; skipping it");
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
