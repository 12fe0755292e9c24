#include "platform/sdl/SdlDrawer.h"

#include <algorithm>
#include <cmath>

#include "platform/device/DebugLog.h"
#include "platform/render/TextureScaler.h"
#include "platform/render/TextureTurner.h"

namespace Quorrel::Platform {

namespace {
Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
SDL_Color ToSdl(Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }
}  // namespace

SdlDrawer::SdlDrawer(SDL_Renderer* renderer) : renderer_(renderer), white_(Texture::White()) {
  SDL_RendererInfo info;
  software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

SdlDrawer::~SdlDrawer() {
  FreeUploads();
  if (turned_) SDL_DestroyTexture(turned_);
}

void SdlDrawer::Release(void* handle) {
  auto* u = static_cast<Upload_*>(handle);
  if (u->owner) {
    u->owner->uploads_.erase(u);
    u->owner->DropStretchesOf(u);
  }
  SDL_DestroyTexture(u->texture);
  delete u;
}

void SdlDrawer::SetArtScale(float scale) {
  scale = std::isfinite(scale) && scale > 0 ? std::min(scale, 1.0f) : 1.0f;
  if (scale == artScale_) return;
  artScale_ = scale;
  // Every picture is uploaded again at the new scale when next drawn.
  FreeUploads();
}

void SdlDrawer::FreeUploads() {
  while (!stretches_.empty()) DropStretch(stretches_.begin());
  for (Upload_* u : uploads_) {
    SDL_DestroyTexture(u->texture);
    u->source->backendHandle = nullptr;
    u->source->releaseBackend = nullptr;
    delete u;
  }
  uploads_.clear();
}

float SdlDrawer::UploadScaleOf(const Texture& texture) const {
  if (texture.releaseBackend != &SdlDrawer::Release || !texture.backendHandle) return 1;
  const auto* u = static_cast<const Upload_*>(texture.backendHandle);
  return u->owner == this ? u->scale : 1;
}

namespace {
// A quad may draw a shrunk picture this much larger than it was uploaded before it is uploaded
// again (a button's press, a popup's overshoot stay below it).
constexpr float kUpscaleSlack = 1.15f;
// A picture first drawn smaller than the art scale is uploaded at the size it is drawn (bubbles
// on a board narrower than the art's), so it is copied one to one, down to this share of the
// art scale (a popup growing from nothing is not uploaded at every size it passes through).
constexpr float kSmallestShare = 0.75f;
}  // namespace

SdlDrawer::Upload_* SdlDrawer::Upload(const Texture& texture, float need, int exactW, int exactH) {
  // The upload is a cache on the texture; drawing does not change its pixels.
  auto& t = const_cast<Texture&>(texture);
  float scale = std::max(artScale_ * kSmallestShare, need);
  if (t.backendHandle) {
    if (t.releaseBackend == &SdlDrawer::Release) {
      auto* u = static_cast<Upload_*>(t.backendHandle);
      if (u->owner == this && u->version == t.version) {
        if (u->scale >= 1 || scale <= u->scale * kUpscaleSlack) return u;
        // Drawn larger than it was shrunk for: again, with room for a little more.
        scale = std::max(scale, u->scale * kUpscaleSlack);
      }
    }
    if (t.releaseBackend) t.releaseBackend(t.backendHandle);
    t.backendHandle = nullptr;
    t.releaseBackend = nullptr;
  }
  // Only pictures from files are shrunk: what code makes (text, strips) is made at screen size.
  if (!t.reloadable()) scale = 1;
  scale = std::min(scale, 1.0f);
  SDL_Surface* pixels = t.surface();
  if (!pixels) return nullptr;
  int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(t.width()) * scale)));
  int h = std::max(1, static_cast<int>(std::lround(static_cast<float>(t.height()) * scale)));
  // Shrunk to the very pixels the quad covers, it is copied one to one rather than stretched
  // again at every draw (most pictures are drawn at one size).
  if (scale < 1 && exactW > 0 && exactH > 0 && exactW <= t.width() && exactH <= t.height() &&
      std::abs(exactW - w) <= std::max(2, w / 8) && std::abs(exactH - h) <= std::max(2, h / 8)) {
    w = exactW;
    h = exactH;
  }
  SDL_Surface* shrunk = (w < t.width() || h < t.height()) ? TextureScaler::Shrink(pixels, w, h) : nullptr;
  SDL_Surface* uploaded = shrunk ? shrunk : pixels;
  SDL_Texture* sdl = SDL_CreateTextureFromSurface(renderer_, uploaded);
  const bool opaque = sdl && TextureScaler::Opaque(uploaded);
  const int uploadedW = uploaded->w, uploadedH = uploaded->h;
  if (shrunk) SDL_FreeSurface(shrunk);
  if (!sdl) {
    if (!reportedUploadFailure_)
      Debug::LogError("SDL: cannot upload the picture '" + t.name() + "' (" + SDL_GetError() + ")");
    reportedUploadFailure_ = true;
    return nullptr;
  }
  SDL_SetTextureScaleMode(sdl, t.linearFilter ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  SDL_SetTextureBlendMode(sdl, SDL_BLENDMODE_BLEND);
  auto* u = new Upload_{sdl, this, &t, t.version, 1, uploadedW, uploadedH, opaque, {}, false};
  if (uploadedW < t.width() || uploadedH < t.height()) u->scale = static_cast<float>(uploadedW) / static_cast<float>(t.width());
  uploads_.insert(u);
  t.backendHandle = u;
  t.releaseBackend = &SdlDrawer::Release;
  // The renderer holds the pixels now; the file has them should they be needed again. An upload
  // that does not yet serve the art scale may still grow (a popup scaling in): its pixels stay,
  // or each step would decode the file again in the middle of the animation.
  if (scale * kUpscaleSlack >= std::min(artScale_, 1.0f)) t.ReleasePixels();
  return u;
}

SDL_Texture* SdlDrawer::Stretched(Upload_& up, const SDL_Rect& src, int w, int h) {
  // Tiny copies are not worth an entry; huge ones would crowd out the rest.
  const size_t bytes = static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
  if (w * h < 64 || bytes > kStretchBudget / 4) return nullptr;
  const StretchKey key{&up, src.x, src.y, src.w, src.h, w, h};
  stretchClock_ += 1;
  if (auto it = stretches_.find(key); it != stretches_.end()) {
    it->second.used = stretchClock_;
    return it->second.texture;
  }
  while (stretchBytes_ + bytes > kStretchBudget && !stretches_.empty()) {
    auto oldest = std::min_element(stretches_.begin(), stretches_.end(),
                                   [](const auto& a, const auto& b) { return a.second.used < b.second.used; });
    DropStretch(oldest);
  }
  SDL_Texture* copy = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!copy) return nullptr;
  // SDL's own stretch, done once: drawing the copy one to one blends what a stretched draw would.
  SDL_Texture* drawingInto = SDL_GetRenderTarget(renderer_);
  bool made = SDL_SetRenderTarget(renderer_, copy) == 0;
  if (made) {
    SDL_SetTextureBlendMode(up.texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(up.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(up.texture, 255);
    made = SDL_RenderCopy(renderer_, up.texture, &src, nullptr) == 0;
  }
  SDL_SetRenderTarget(renderer_, drawingInto);
  // Changing the target resets the clip.
  if (clipping_) SDL_RenderSetClipRect(renderer_, &clip_);
  if (!made) {
    SDL_DestroyTexture(copy);
    return nullptr;
  }
  stretches_.emplace(key, Stretch{copy, bytes, stretchClock_});
  stretchBytes_ += bytes;
  return copy;
}

void SdlDrawer::DropStretch(std::unordered_map<StretchKey, Stretch, StretchKeyHash>::iterator it) {
  SDL_DestroyTexture(it->second.texture);
  stretchBytes_ -= it->second.bytes;
  stretches_.erase(it);
}

void SdlDrawer::DropStretchesOf(const Upload_* up) {
  for (auto it = stretches_.begin(); it != stretches_.end();) {
    auto next = std::next(it);
    if (it->first.upload == up) DropStretch(it);
    it = next;
  }
}

bool SdlDrawer::DrawTurned(Upload_& up, const Texture& texture, const TextureTurner::Quad& quad, SDL_Color mod,
                           SDL_BlendMode blend, const SdlView& view) {
  // One bilinear step serves a picture shown about as large as it was uploaded; a thin line or
  // a strongly shrunk picture keeps SDL's smoother scale-then-turn.
  constexpr float kMostShrink = 1.25f, kThinnest = 6.0f;
  if (std::min(quad.w, quad.h) < kThinnest || static_cast<float>(quad.src.w) > kMostShrink * quad.w ||
      static_cast<float>(quad.src.h) > kMostShrink * quad.h)
    return false;
  if (up.turnable.w == 0) {
    // The turner samples the very pixels the renderer was given; they are read once, and a
    // picture it cannot take (unreadable, another size) stays with SDL from then on.
    if (up.turnRefused) return false;
    up.turnRefused = true;
    const bool held = texture.holdsPixels();
    SDL_Surface* pixels = texture.surface();
    if (!pixels) return false;
    SDL_Surface* shrunk = up.w < pixels->w || up.h < pixels->h ? TextureScaler::Shrink(pixels, up.w, up.h) : nullptr;
    up.turnable = TextureTurner::Prepare(shrunk ? shrunk : pixels);
    if (shrunk) SDL_FreeSurface(shrunk);
    if (!held) const_cast<Texture&>(texture).ReleasePixels();
    if (up.turnable.w != up.w || up.turnable.h != up.h) {
      up.turnable = {};
      return false;
    }
    up.turnRefused = false;
  }
  SDL_Rect bounds{0, 0, view.width, view.height};
  if (clipping_ && !SDL_IntersectRect(&bounds, &clip_, &bounds)) return true;
  SDL_Rect at;
  if (!TextureTurner::Turn(up.turnable, quad, bounds, turnedPixels_, &at)) return true;  // nothing on screen
  if (!turned_ || at.w > turnedW_ || at.h > turnedH_) {
    if (turned_) SDL_DestroyTexture(turned_);
    turnedW_ = std::max(turnedW_, at.w);
    turnedH_ = std::max(turnedH_, at.h);
    turned_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STREAMING, turnedW_, turnedH_);
    if (!turned_) return false;
  }
  const SDL_Rect part{0, 0, at.w, at.h};
  if (SDL_UpdateTexture(turned_, &part, turnedPixels_.data(), at.w * 4) != 0) return false;
  SDL_SetTextureBlendMode(turned_, blend);
  SDL_SetTextureColorMod(turned_, mod.r, mod.g, mod.b);
  SDL_SetTextureAlphaMod(turned_, mod.a);
  SDL_RenderCopy(renderer_, turned_, &part, &at);
  return true;
}

SDL_FPoint SdlDrawer::ToScreen(Vector2 world, const SdlView& view) const {
  return {(world.x - view.center.x) * view.pixelsPerUnit + 0.5f * static_cast<float>(view.width),
          0.5f * static_cast<float>(view.height) - (world.y - view.center.y) * view.pixelsPerUnit};
}

void SdlDrawer::Clear(Color color) {
  SDL_RenderSetClipRect(renderer_, nullptr);
  clipping_ = false;
  SDL_Color c = ToSdl(color);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
  SDL_RenderClear(renderer_);
}

void SdlDrawer::ApplyClip(const DrawCommand& c, const SdlView& view) {
  if (!c.clip) {
    if (clipping_) SDL_RenderSetClipRect(renderer_, nullptr);
    clipping_ = false;
    return;
  }
  SDL_FPoint a = ToScreen({c.clipRect.x, c.clipRect.y + c.clipRect.height}, view);
  SDL_FPoint b = ToScreen({c.clipRect.x + c.clipRect.width, c.clipRect.y}, view);
  int x0 = static_cast<int>(std::floor(a.x)), y0 = static_cast<int>(std::floor(a.y));
  SDL_Rect r{x0, y0, static_cast<int>(std::ceil(b.x)) - x0, static_cast<int>(std::ceil(b.y)) - y0};
  if (clipping_ && r.x == clip_.x && r.y == clip_.y && r.w == clip_.w && r.h == clip_.h) return;
  SDL_RenderSetClipRect(renderer_, &r);
  clip_ = r;
  clipping_ = true;
}

void SdlDrawer::Draw(const DrawList& list, const SdlView& view, size_t begin, size_t end) {
  const auto& commands = list.commands();
  end = std::min(end, commands.size());
  for (size_t i = begin; i < end; ++i) DrawOne(list, commands[i], view);
  EndDraw();
}

void SdlDrawer::Draw(const DrawList& list, const SdlView& view, std::span<const uint32_t> indices) {
  for (uint32_t i : indices) DrawOne(list, list.commands()[i], view);
  EndDraw();
}

void SdlDrawer::EndDraw() {
  if (clipping_) SDL_RenderSetClipRect(renderer_, nullptr);
  clipping_ = false;
}

void SdlDrawer::DrawOne(const DrawList& list, const DrawCommand& c, const SdlView& view) {
  if (c.clip && (c.clipRect.width <= 0 || c.clipRect.height <= 0)) return;  // clipped away entirely
  ApplyClip(c, view);
  const SDL_BlendMode blend = c.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;

  if (c.kind == DrawCommand::Kind::Quad) {
    const Texture& tex = c.texture ? *c.texture : *white_;
    if (c.color.a <= 0) return;
    float w = std::fabs(c.size.x) * view.pixelsPerUnit, h = std::fabs(c.size.y) * view.pixelsPerUnit;
    const bool turned = std::fmod(c.rotationDeg, 360.0f) != 0;
    if (!c.texture && !turned) {
      // A plain fill (a popup's dimming): filled directly, not stretched from one white pixel.
      SDL_FPoint mid = ToScreen(c.center, view);
      const float x0 = std::round(mid.x - w / 2), y0 = std::round(mid.y - h / 2);
      const SDL_FRect rect{x0, y0, std::round(mid.x + w / 2) - x0, std::round(mid.y + h / 2) - y0};
      if (rect.w <= 0 || rect.h <= 0) return;
      const SDL_Color fill = ToSdl(c.color);
      SDL_SetRenderDrawBlendMode(renderer_, fill.a == 255 && !c.additive ? SDL_BLENDMODE_NONE : blend);
      SDL_SetRenderDrawColor(renderer_, fill.r, fill.g, fill.b, fill.a);
      SDL_RenderFillRectF(renderer_, &rect);
      return;
    }
    SDL_FPoint mid = ToScreen(c.center, view);
    SDL_FRect dst{mid.x - w / 2, mid.y - h / 2, w, h};
    if (!turned) {
      // Unturned quads snap to whole pixels, so pieces that share an edge (9-slice panels,
      // tiles) meet without a gap however the renderer rounds.
      float x0 = std::round(dst.x), y0 = std::round(dst.y);
      dst = {x0, y0, std::round(dst.x + w) - x0, std::round(dst.y + h) - y0};
      if (dst.w <= 0 || dst.h <= 0) return;
    }
    // The scale this quad shows its picture at: the upload needs at least as many pixels.
    const float shownW = std::fabs(c.uv.width) * static_cast<float>(tex.width());
    const float shownH = std::fabs(c.uv.height) * static_cast<float>(tex.height());
    const float need = std::max(shownW > 0 ? w / shownW : 0.0f, shownH > 0 ? h / shownH : 0.0f);
    const bool whole = c.uv.x == 0 && c.uv.y == 0 && std::fabs(c.uv.width) == 1 && std::fabs(c.uv.height) == 1;
    Upload_* up = whole && !turned ? Upload(tex, need, static_cast<int>(dst.w), static_cast<int>(dst.h)) : Upload(tex, need);
    if (!up) return;
    SDL_Texture* sdl = up->texture;
    SDL_Color mod = ToSdl(c.color);
    float tw = static_cast<float>(up->w), th = static_cast<float>(up->h);
    SDL_Rect src{static_cast<int>(std::lround(c.uv.x * tw)), static_cast<int>(std::lround(c.uv.y * th)),
                 static_cast<int>(std::lround(c.uv.width * tw)), static_cast<int>(std::lround(c.uv.height * th))};
    if (src.w <= 0 || src.h <= 0) return;
    int flip = SDL_FLIP_NONE;
    if (c.flipX != (c.size.x < 0)) flip |= SDL_FLIP_HORIZONTAL;
    if (c.flipY != (c.size.y < 0)) flip |= SDL_FLIP_VERTICAL;
    if (software_ && !turned && flip == SDL_FLIP_NONE && (src.w != static_cast<int>(dst.w) || src.h != static_cast<int>(dst.h))) {
      if (SDL_Texture* stretched = Stretched(*up, src, static_cast<int>(dst.w), static_cast<int>(dst.h))) {
        sdl = stretched;
        src = {0, 0, static_cast<int>(dst.w), static_cast<int>(dst.h)};
      }
    }
    // An opaque picture over whatever lies beneath is a plain copy (a turned one has corners).
    SDL_SetTextureBlendMode(sdl, up->opaque && !c.additive && mod.a == 255 && !turned ? SDL_BLENDMODE_NONE : blend);
    SDL_SetTextureColorMod(sdl, mod.r, mod.g, mod.b);
    SDL_SetTextureAlphaMod(sdl, mod.a);
    // World angles turn counter-clockwise; SDL's turn clockwise on a y-down screen.
    if (turned && software_ && DrawTurned(*up, tex, {mid.x, mid.y, w, h, -c.rotationDeg, src, (flip & SDL_FLIP_HORIZONTAL) != 0,
                                                     (flip & SDL_FLIP_VERTICAL) != 0}, mod, blend, view))
      return;
    SDL_RenderCopyExF(renderer_, sdl, &src, &dst, -c.rotationDeg, nullptr, static_cast<SDL_RendererFlip>(flip));
    return;
  }

  if (c.vertexCount == 0 || c.indexCount == 0) return;
  DrawGeometry(list, c, view, blend);
}

void SdlDrawer::DrawGeometry(const DrawList& list, const DrawCommand& c, const SdlView& view, SDL_BlendMode blend) {
  const auto& vertices = list.vertices();
  const auto& indices = list.indices();
  scratch_.resize(c.vertexCount);
  for (uint32_t i = 0; i < c.vertexCount; ++i) {
    const DrawVertex& v = vertices[c.firstVertex + i];
    scratch_[i] = {ToScreen(v.position, view), ToSdl(v.color), {v.uv.x, v.uv.y}};
  }
  Upload_* up = c.texture ? Upload(*c.texture, 0) : nullptr;
  SDL_Texture* sdl = up ? up->texture : nullptr;
  if (sdl) {
    SDL_SetTextureBlendMode(sdl, blend);
    SDL_SetTextureColorMod(sdl, 255, 255, 255);
    SDL_SetTextureAlphaMod(sdl, 255);
  } else {
    SDL_SetRenderDrawBlendMode(renderer_, blend);
  }
  SDL_RenderGeometry(renderer_, sdl, scratch_.data(), static_cast<int>(c.vertexCount), indices.data() + c.firstIndex,
                     static_cast<int>(c.indexCount));
}

}  // namespace Quorrel::Platform
