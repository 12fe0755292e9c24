// Sprite indexes (art/art_manifest.json) as an artist might drop one into the content folder:
// any text loads the usable entries, and every listed sprite gives a picture or a placeholder.
#include "FuzzSupport.h"

#include "platform/render/AssetPaths.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/Texture.h"
#include "platform/resources/Resources.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace Quorrel;
  using namespace Quorrel::Platform;
  Fuzz::QuietLog();
  const std::filesystem::path content = Fuzz::ScratchFolder() / "content";
  const std::filesystem::path generated = Fuzz::ScratchFolder() / "generated";
  std::filesystem::create_directories(generated);
  Fuzz::WriteFile(content / "art/art_manifest.json", Fuzz::Text(data, size));
  Resources::SetContentRoot(content);
  AssetPaths::SetGeneratedRoot(generated);
  SpriteAtlas::Reload();
  Texture::ClearCache();
  int shown = 0;
  for (const std::string& name : SpriteAtlas::Names()) {
    if (++shown > 8) break;
    const auto sprite = SpriteAtlas::Get(name);
    if (!sprite || !sprite->texture) Fuzz::Fail("no sprite for a listed name");
    if (sprite->texture->width() > Texture::kMaxSide || sprite->texture->height() > Texture::kMaxSide)
      Fuzz::Fail("a picture beyond the size limit");
  }
  return 0;
}
