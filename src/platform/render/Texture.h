#pragma once
// Texture: RGBA pixels (loaded from a PNG, or made by code such as text rendering). The back
// end uploads them on first draw and keeps its handle here; pictures from files may then let
// their pixels go and read them again when asked (surface()). Loading never
// fails from the caller's side: a missing or unreadable file gives a magenta placeholder and
// one log line naming it. Only PNG files are read, and the header is checked before decoding:
// a picture wider or taller than kMaxSide is refused the same way, so a file cannot make the game
// decode gigabytes.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

struct SDL_Surface;

namespace Quorrel::Platform {

class Texture {
 public:
  // The largest side a picture may have. The biggest art is the 1080 x 2340 backdrop; a backdrop
  // for a 1440 x 3200 phone still fits, and 4096 is a texture size every phone GPU the game runs on
  // accepts (64 MiB of RGBA at most).
  static constexpr int kMaxSide = 4096;

  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  // Loads a PNG by path relative to the content folder ("art/bubble_3.png"); cached by path.
  static std::shared_ptr<Texture> Load(const std::string& contentPath);
  static std::shared_ptr<Texture> FromFile(const std::filesystem::path& file);
  // Takes ownership of the surface (converted to RGBA8888).
  static std::shared_ptr<Texture> FromSurface(SDL_Surface* surface, std::string name);
  static std::shared_ptr<Texture> Placeholder(std::string name);  // 8×8 magenta
  static std::shared_ptr<Texture> White();                         // 1×1 white, for untextured fills
  static void ClearCache();

  const std::string& name() const { return name_; }
  int width() const { return width_; }
  int height() const { return height_; }
  bool isPlaceholder() const { return placeholder_; }
  // The pixels, read again from the file when they were released.
  SDL_Surface* surface() const;
  // The pixels can be read again from the file they came from (and were never changed).
  bool reloadable() const { return !file_.empty() && !placeholder_ && version == 0; }
  // Frees the pixels of a reloadable texture once the back end holds its own copy; the next
  // surface() reads the file again. False (and nothing freed) when it is not reloadable.
  bool ReleasePixels();
  bool holdsPixels() const { return surface_ != nullptr; }
  // Linear filtering by default; repeat wrapping is done by the renderer through UVs.
  bool linearFilter = true;

  // Written by the back end that uploaded it; freed through `releaseBackend` when the texture dies.
  void* backendHandle = nullptr;
  void (*releaseBackend)(void*) = nullptr;
  uint64_t version = 0;  // bumped when the pixels change, so the back end re-uploads
  // Unique to this texture in the process: a later texture at the same address has another.
  uint64_t serial() const { return serial_; }

 private:
  Texture();
  uint64_t serial_;
  std::string name_;
  std::filesystem::path file_;     // where the pixels came from; empty when made by code
  mutable SDL_Surface* surface_ = nullptr;
  mutable bool reloadFailed_ = false;  // read again once and failed: not tried again
  int width_ = 0, height_ = 0;
  bool placeholder_ = false;
};

}  // namespace Quorrel::Platform
