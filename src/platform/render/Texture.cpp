/*
 * Turns PNG files and SDL surfaces into shared textures and keeps the file-based ones in a
 * process-wide cache. Load resolves a content path and passes it to FromFile, which checks the
 * header, decodes, and lets FromSurface convert to RGBA. Decoding happens outside the cache lock,
 * and Remember settles which result is kept. Failures are cached as placeholders too, so a bad
 * file is not tried again until ClearCache. Later, ReleasePixels and surface() free and reread a
 * texture's pixels; the cache mutex does not cover that state.
 */
#include "platform/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>

#include "platform/device/DebugLog.h"
#include "platform/render/AssetPaths.h"

namespace Quorrel::Platform {

namespace {

// The mutex guards both the map and `white`. The map holds strong references, so a cached texture
// lives at least until ClearCache.
struct Cache {
  std::mutex mutex;
  std::map<std::string, std::shared_ptr<Texture>, std::less<>> byKey;
  std::shared_ptr<Texture> white;
};

Cache& TheCache() {
  static Cache cache;
  return cache;
}

void EnsureImageInit() {
  static bool done = [] {
    IMG_Init(IMG_INIT_PNG);
    return true;
  }();
  (void)done;
}

SDL_Surface* SolidSurface(int w, int h, Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (s) SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, r, g, b, a));
  return s;
}

std::shared_ptr<Texture> Cached(const std::string& key) {
  Cache& c = TheCache();
  std::lock_guard lock(c.mutex);
  auto it = c.byKey.find(key);
  return it == c.byKey.end() ? nullptr : it->second;
}

// The first entry for a key wins. If two threads miss and both decode the same file, the later one
// receives the earlier texture and its own is dropped, so callers must go on with the returned
// pointer.
std::shared_ptr<Texture> Remember(const std::string& key, std::shared_ptr<Texture> t) {
  Cache& c = TheCache();
  std::lock_guard lock(c.mutex);
  auto [it, inserted] = c.byKey.emplace(key, std::move(t));
  return it->second;
}

// Why the file must not be decoded, or empty: reads the PNG signature and the IHDR chunk's size.
std::string HeaderProblem(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  // 24 bytes cover the 8-byte signature, the chunk's length and type at 8 and 12, and the width
  // and height at 16 and 20.
  unsigned char header[24] = {};
  if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return "not a PNG file (too short)";
  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (std::memcmp(header, kSignature, sizeof kSignature) != 0) return "not a PNG file";
  if (std::memcmp(header + 12, "IHDR", 4) != 0) return "not a PNG file (no IHDR header)";
  // PNG numbers are big-endian: the bytes 00 00 04 38 give 1080.
  auto be32 = [&](int at) {
    return (uint32_t{header[at]} << 24) | (uint32_t{header[at + 1]} << 16) | (uint32_t{header[at + 2]} << 8) |
           uint32_t{header[at + 3]};
  };
  const uint32_t w = be32(16), h = be32(20);
  // Compared unsigned, so a huge side cannot turn negative and slip under the limit.
  if (w == 0 || h == 0 || w > static_cast<uint32_t>(Texture::kMaxSide) || h > static_cast<uint32_t>(Texture::kMaxSide))
    return "the picture is " + std::to_string(w) + " x " + std::to_string(h) + " pixels; each side must be from 1 to " +
           std::to_string(Texture::kMaxSide);
  return {};
}

}  // namespace

namespace {
std::atomic<uint64_t> nextSerial{1};
}  // namespace

// Relaxed order is enough: serials only have to differ, and no other data is published through the
// counter.
Texture::Texture() : serial_(nextSerial.fetch_add(1, std::memory_order_relaxed)) {}

Texture::~Texture() {
  if (backendHandle && releaseBackend) releaseBackend(backendHandle);
  if (surface_) SDL_FreeSurface(surface_);
}

// A found picture ends up under two keys, "content:" here and "file:" in FromFile, both holding
// the same texture.
std::shared_ptr<Texture> Texture::Load(const std::string& contentPath) {
  const std::string key = "content:" + contentPath;
  if (auto hit = Cached(key)) return hit;
  std::filesystem::path file = AssetPaths::Find(contentPath);
  std::shared_ptr<Texture> t;
  if (file.empty()) {
    Debug::LogWarning("Texture: no picture '" + contentPath + "' in the content or generated folders; drawing a placeholder");
    t = Placeholder(contentPath);
  } else {
    t = FromFile(file);
  }
  return Remember(key, std::move(t));
}

std::shared_ptr<Texture> Texture::FromFile(const std::filesystem::path& file) {
  const std::string key = "file:" + file.string();
  if (auto hit = Cached(key)) return hit;
  if (const std::string problem = HeaderProblem(file); !problem.empty()) {
    Debug::LogWarning("Texture: refused '" + file.string() + "': " + problem + "; drawing a placeholder");
    return Remember(key, Placeholder(file.string()));
  }
  EnsureImageInit();
  SDL_RWops* source = SDL_RWFromFile(file.string().c_str(), "rb");
  SDL_Surface* loaded = source ? IMG_LoadPNG_RW(source) : nullptr;
  // IMG_LoadPNG_RW leaves the stream open, so it is closed here whether or not decoding worked.
  if (source) SDL_RWclose(source);
  std::shared_ptr<Texture> t;
  if (!loaded) {
    Debug::LogWarning("Texture: cannot read '" + file.string() + "' (" + IMG_GetError() + "); drawing a placeholder");
    t = Placeholder(file.string());
  } else {
    t = FromSurface(loaded, file.stem().string());
    // FromSurface may itself return a placeholder; without a path that one never counts as
    // reloadable.
    if (!t->isPlaceholder()) t->file_ = file;
  }
  return Remember(key, std::move(t));
}

// Const to callers, yet it may read the disk and fill the mutable fields. Returns null once a
// reread has failed.
SDL_Surface* Texture::surface() const {
  if (surface_ || file_.empty() || reloadFailed_) return surface_;
  // The header is checked again because the file may have been replaced since the first load.
  SDL_RWops* source = HeaderProblem(file_).empty() ? SDL_RWFromFile(file_.string().c_str(), "rb") : nullptr;
  SDL_Surface* loaded = source ? IMG_LoadPNG_RW(source) : nullptr;
  if (source) SDL_RWclose(source);
  SDL_Surface* rgba = loaded && loaded->format->format != SDL_PIXELFORMAT_RGBA32
                          ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0)
                          : loaded;
  // When a conversion was needed the decoded original is freed, even if the conversion gave null;
  // otherwise both names mean the same surface, which is kept.
  if (rgba != loaded) SDL_FreeSurface(loaded);
  // The file changed size or went away since it was read: the pixels stay gone (drawn as none).
  if (rgba && (rgba->w != width_ || rgba->h != height_)) {
    SDL_FreeSurface(rgba);
    rgba = nullptr;
  }
  if (!rgba) {
    Debug::LogWarning("Texture: cannot read '" + file_.string() + "' again; it is no longer drawn");
    // Keeps later calls from reading the disk and logging again.
    reloadFailed_ = true;
  }
  surface_ = rgba;
  return surface_;
}

// Pointers obtained earlier from surface() dangle after this returns true. A texture with a bumped
// version is refused, since its file lacks the changes.
bool Texture::ReleasePixels() {
  if (!reloadable() || !surface_) return false;
  SDL_FreeSurface(surface_);
  surface_ = nullptr;
  return true;
}

// The surface belongs to this function from the call on, even when conversion fails, so the caller
// must not free or use it afterwards.
std::shared_ptr<Texture> Texture::FromSurface(SDL_Surface* surface, std::string name) {
  if (!surface) return Placeholder(std::move(name));
  SDL_Surface* rgba = surface;
  if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
    rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (!rgba) {
      Debug::LogWarning("Texture: cannot convert '" + name + "' to RGBA (" + SDL_GetError() + "); drawing a placeholder");
      return Placeholder(std::move(name));
    }
  }
  auto t = std::shared_ptr<Texture>(new Texture());
  t->name_ = std::move(name);
  t->surface_ = rgba;
  t->width_ = rgba->w;
  t->height_ = rgba->h;
  return t;
}

// Makes a new texture on each call; caching is left to Load and FromFile.
std::shared_ptr<Texture> Texture::Placeholder(std::string name) {
  auto t = std::shared_ptr<Texture>(new Texture());
  t->name_ = std::move(name);
  t->surface_ = SolidSurface(8, 8, 255, 0, 255, 255);
  t->width_ = 8;
  t->height_ = 8;
  t->placeholder_ = true;
  t->linearFilter = false;
  return t;
}

// The lock is held while creating, so concurrent first calls still share one texture.
std::shared_ptr<Texture> Texture::White() {
  Cache& c = TheCache();
  std::lock_guard lock(c.mutex);
  if (!c.white) {
    auto t = std::shared_ptr<Texture>(new Texture());
    t->name_ = "white";
    t->surface_ = SolidSurface(1, 1, 255, 255, 255, 255);
    t->width_ = 1;
    t->height_ = 1;
    c.white = std::move(t);
  }
  return c.white;
}

// Textures still held elsewhere stay valid, but loading the same path again gives a separate
// object. `white` is kept.
void Texture::ClearCache() {
  Cache& c = TheCache();
  std::lock_guard lock(c.mutex);
  c.byKey.clear();
}

}  // namespace Quorrel::Platform
