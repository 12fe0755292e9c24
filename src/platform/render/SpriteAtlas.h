#pragma once
// SpriteAtlas: the game's pictures by name ("bubble_3", "panel_popup"). The names, sizes, pivots
// and 9-slice borders come from art/art_manifest.json, read from the content folder and from the
// generated-content folder (content entries win); each picture is art/<file> found the same way,
// so an artist can replace one PNG without touching the index. A name listed nowhere but present
// as art/<name>.png also loads. An unknown or unreadable picture gives a magenta placeholder and
// one log line naming it.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Sprite.h"

namespace Quorrel::Platform {

class SpriteAtlas {
 public:
  // Pixels of art per world unit for every atlas sprite.
  static constexpr float kPixelsPerUnit = 100.0f;

  // Cached: the same name gives the same sprite until Reload.
  static std::shared_ptr<Sprite> Get(std::string_view name);
  static bool Has(std::string_view name);
  // Every name in the manifests, sorted.
  static std::vector<std::string> Names();
  // Forgets the manifests and sprites (after the content or generated root changes).
  static void Reload();

 private:
  struct Entry {
    std::string file;
    int width = 0, height = 0;
    SpriteBorder border;
    Vector2 pivot{0.5f, 0.5f};
  };
  static std::map<std::string, Entry, std::less<>>& Manifest();
};

}  // namespace Quorrel::Platform
