#pragma once
// The mouse as a player moves it over a real SDL window: events pushed into SDL's queue, so
// they reach the game through the back end like any other input.
#include <SDL.h>

#include <string>

#include "platform/core/Math.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/time/Engine.h"

namespace Quorrel::Testing {

// Gives the engine a real window of the default portrait size, without audio; null (with the
// reason in *error) when no display is reachable.
inline Platform::SdlBackend* AttachWindow(Platform::Engine& engine, std::string* error) {
  Platform::SdlBackend::Options options;
  options.openAudio = false;
  auto backend = Platform::SdlBackend::Create(engine, options, error);
  Platform::SdlBackend* sdl = backend.get();
  if (backend) engine.SetBackend(std::move(backend));
  return sdl;
}

// A screen point (pixels from the bottom-left) as SDL window coordinates (from the top-left).
inline SDL_Point ScreenToWindow(Platform::SdlBackend& sdl, const Platform::Engine& engine, Platform::Vector2 screenPoint) {
  int windowW = 0, windowH = 0;
  SDL_GetWindowSize(sdl.window(), &windowW, &windowH);
  const auto w = static_cast<float>(engine.screenWidth());
  const auto h = static_cast<float>(engine.screenHeight());
  return {static_cast<int>(screenPoint.x * static_cast<float>(windowW) / w),
          static_cast<int>((h - screenPoint.y) * static_cast<float>(windowH) / h)};
}

// One left-button event at a window point: SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP, or
// SDL_MOUSEMOTION with the button held. False when SDL refused it.
inline bool PushMouse(Platform::SdlBackend& sdl, Uint32 type, SDL_Point at) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.windowID = SDL_GetWindowID(sdl.window());
    e.motion.x = at.x;
    e.motion.y = at.y;
    e.motion.state = SDL_BUTTON_LMASK;
  } else {
    e.button.windowID = SDL_GetWindowID(sdl.window());
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = at.x;
    e.button.y = at.y;
  }
  return SDL_PushEvent(&e) == 1;
}

}  // namespace Quorrel::Testing
