#include "platform/sdl/SdlDrawer.h"

#include <algorithm>
#include <cmath>

#include "platform/device/DebugLog.h"

namespace Quorrel::Platform {

namespace {
Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
SDL_Color ToSdl(Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }
}  // namespace

SdlDrawer::SdlDrawer(SDL_Renderer* renderer) : renderer_(renderer), white_(Texture::White()) {}

SdlDrawer::~SdlDrawer() {
  for (Upload_* u : uploads_) {
    SDL_DestroyTexture(u->texture);
    u->source->backendHandle = nullptr;
    u->source->releaseBackend = nullptr;
    delete u;
  }
  uploads_.clear();
}

void SdlDrawer::Release(void* handle) {
  auto* u = static_cast<Upload_*>(handle);
  if (u->owner) u->owner->uploads_.erase(u);
  SDL_DestroyTexture(u->texture);
  delete u;
}

SDL_Texture* SdlDrawer::Upload(const Texture& texture) {
  // The upload is a cache on the texture; drawing does not change its pixels.
  auto& t = const_cast<Texture&>(texture);
  if (t.backendHandle) {
    if (t.releaseBackend == &SdlDrawer::Release) {
      auto* u = static_cast<Upload_*>(t.backendHandle);
      if (u->owner == this && u->version == t.version) return u->texture;
    }
    if (t.releaseBackend) t.releaseBackend(t.backendHandle);
    t.backendHandle = nullptr;
    t.releaseBackend = nullptr;
  }
  if (!t.surface()) return nullptr;
  SDL_Texture* sdl = SDL_CreateTextureFromSurface(renderer_, t.surface());
  if (!sdl) {
    if (!reportedUploadFailure_)
      Debug::LogError("SDL: cannot upload the picture '" + t.name() + "' (" + SDL_GetError() + ")");
    reportedUploadFailure_ = true;
    return nullptr;
  }
  SDL_SetTextureScaleMode(sdl, t.linearFilter ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  SDL_SetTextureBlendMode(sdl, SDL_BLENDMODE_BLEND);
  auto* u = new Upload_{sdl, this, &t, t.version};
  uploads_.insert(u);
  t.backendHandle = u;
  t.releaseBackend = &SdlDrawer::Release;
  return sdl;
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
  const auto& vertices = list.vertices();
  const auto& indices = list.indices();
  if (c.clip && (c.clipRect.width <= 0 || c.clipRect.height <= 0)) return;  // clipped away entirely
  ApplyClip(c, view);
  const SDL_BlendMode blend = c.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;

  if (c.kind == DrawCommand::Kind::Quad) {
    const Texture& tex = c.texture ? *c.texture : *white_;
    SDL_Texture* sdl = Upload(tex);
    if (!sdl || c.color.a <= 0) return;
    SDL_Color mod = ToSdl(c.color);
    SDL_SetTextureBlendMode(sdl, blend);
    SDL_SetTextureColorMod(sdl, mod.r, mod.g, mod.b);
    SDL_SetTextureAlphaMod(sdl, mod.a);
    float tw = static_cast<float>(tex.width()), th = static_cast<float>(tex.height());
    SDL_Rect src{static_cast<int>(std::lround(c.uv.x * tw)), static_cast<int>(std::lround(c.uv.y * th)),
                 static_cast<int>(std::lround(c.uv.width * tw)), static_cast<int>(std::lround(c.uv.height * th))};
    if (src.w <= 0 || src.h <= 0) return;
    SDL_FPoint mid = ToScreen(c.center, view);
    float w = std::fabs(c.size.x) * view.pixelsPerUnit, h = std::fabs(c.size.y) * view.pixelsPerUnit;
    SDL_FRect dst{mid.x - w / 2, mid.y - h / 2, w, h};
    if (std::fmod(c.rotationDeg, 360.0f) == 0) {
      // Unturned quads snap to whole pixels, so pieces that share an edge (9-slice panels,
      // tiles) meet without a gap however the renderer rounds.
      float x0 = std::round(dst.x), y0 = std::round(dst.y);
      dst = {x0, y0, std::round(dst.x + w) - x0, std::round(dst.y + h) - y0};
      if (dst.w <= 0 || dst.h <= 0) return;
    }
    int flip = SDL_FLIP_NONE;
    if (c.flipX != (c.size.x < 0)) flip |= SDL_FLIP_HORIZONTAL;
    if (c.flipY != (c.size.y < 0)) flip |= SDL_FLIP_VERTICAL;
    // World angles turn counter-clockwise; SDL's turn clockwise on a y-down screen.
    SDL_RenderCopyExF(renderer_, sdl, &src, &dst, -c.rotationDeg, nullptr, static_cast<SDL_RendererFlip>(flip));
    return;
  }

  if (c.vertexCount == 0 || c.indexCount == 0) return;
  scratch_.resize(c.vertexCount);
  for (uint32_t i = 0; i < c.vertexCount; ++i) {
    const DrawVertex& v = vertices[c.firstVertex + i];
    scratch_[i] = {ToScreen(v.position, view), ToSdl(v.color), {v.uv.x, v.uv.y}};
  }
  SDL_Texture* sdl = c.texture ? Upload(*c.texture) : nullptr;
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
