// Pictures in the content folder: any bytes give a texture within the size limit or a placeholder.
#include "FuzzSupport.h"

#include "platform/render/Texture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace Quorrel;
  using namespace Quorrel::Platform;
  Fuzz::QuietLog();
  const std::filesystem::path file = Fuzz::ScratchFolder() / "art/picture.png";
  Fuzz::WriteFile(file, Fuzz::Text(data, size));
  Texture::ClearCache();
  const auto texture = Texture::FromFile(file);
  if (!texture || !texture->surface()) Fuzz::Fail("no texture");
  if (texture->width() > Texture::kMaxSide || texture->height() > Texture::kMaxSide)
    Fuzz::Fail("a picture beyond the size limit");
  Texture::ClearCache();
  return 0;
}
