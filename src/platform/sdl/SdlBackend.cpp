#include "platform/sdl/SdlBackend.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#if defined(__linux__) && !defined(__ANDROID__)
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "platform/audio/AudioDevice.h"
#include "platform/core/Transform.h"
#include "platform/device/DebugLog.h"
#include "platform/input/Input.h"
#include "platform/ui/InputField.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderWorld.h"
#include "platform/sdl/LayerCache.h"
#include "platform/sdl/NullBackend.h"
#include "platform/sdl/SdlDrawer.h"

namespace Quorrel::Platform {

namespace {
constexpr int64_t kMaxFrameMicros = 100000;  // a stall (a debugger, a dragged window) counts as 0.1 s
// An idle window still steps a frame this often, so a late change nobody announced (a message
// from the phone host, a countdown nobody declared) shows within a quarter second.
constexpr int64_t kMaxIdleMicros = 250000;

// True when the renderer's GL is a rasteriser on the CPU (Mesa's llvmpipe or softpipe, no GPU):
// SDL's own software renderer draws the same pixels for far less.
bool RunsOnSoftwareGl(SDL_Renderer* renderer, std::string* name) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned int);
  auto glGetString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (!glGetString) return false;
  const auto* gl = reinterpret_cast<const char*>(glGetString(0x1F01));  // GL_RENDERER
  if (!gl) return false;
  *name = gl;
  return std::strstr(gl, "llvmpipe") || std::strstr(gl, "softpipe") || std::strstr(gl, "Software Rasterizer") ||
         std::strstr(gl, "SwiftShader");
}

// What the accelerated renderer turns out to be, asked in a child process before this one opens
// the display: a software GL is never loaded into the game (Mesa's llvmpipe brings some 50 MB of
// LLVM that stays mapped after its renderer is gone).
enum class Accelerated { Gpu, SoftwareGl, Unknown };

Accelerated ProbeAccelerated(std::string* gl) {
#if defined(__linux__) && !defined(__ANDROID__)
  int fds[2];
  if (pipe(fds) != 0) return Accelerated::Unknown;
  const pid_t child = fork();
  if (child < 0) {
    close(fds[0]);
    close(fds[1]);
    return Accelerated::Unknown;
  }
  if (child == 0) {
    close(fds[0]);
    std::string reply = "?";
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
      SDL_Window* window = SDL_CreateWindow("probe", 0, 0, 16, 16, SDL_WINDOW_HIDDEN);
      SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
      std::string name;
      if (renderer) reply = RunsOnSoftwareGl(renderer, &name) ? "s" + name : "g";
    }
    const ssize_t written = write(fds[1], reply.data(), reply.size());
    (void)written;
    _exit(0);  // nothing of the parent's (atexit handlers, buffers) runs twice
  }
  close(fds[1]);
  std::string reply;
  char buffer[256];
  pollfd ready{fds[0], POLLIN, 0};
  // A driver that hangs must not hold the game: after a few seconds the child goes.
  while (poll(&ready, 1, 4000) > 0) {
    const ssize_t n = read(fds[0], buffer, sizeof buffer);
    if (n <= 0) break;
    reply.append(buffer, static_cast<size_t>(n));
  }
  close(fds[0]);
  if (reply.empty()) kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  if (reply.empty() || reply[0] == '?') return Accelerated::Unknown;
  if (reply[0] == 'g') return Accelerated::Gpu;
  *gl = reply.substr(1);
  return Accelerated::SoftwareGl;
#else
  (void)gl;
  return Accelerated::Unknown;
#endif
}

int ButtonId(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}
}  // namespace

SdlBackend::SdlBackend(Engine& engine, const Options& options) : engine_(engine), options_(options) {}

std::unique_ptr<SdlBackend> SdlBackend::Create(Engine& engine, const Options& options, std::string* error) {
  std::unique_ptr<SdlBackend> backend(new SdlBackend(engine, options));
  std::string why;
  if (!backend->Init(&why)) {
    if (error) *error = why;
    return nullptr;
  }
  return backend;
}

SdlBackend* SdlBackend::Current() {
  Engine* e = Engine::Current();
  return e ? dynamic_cast<SdlBackend*>(e->backend()) : nullptr;
}

bool SdlBackend::Init(std::string* error) {
  options_.w = std::max(1, options_.w);
  options_.h = std::max(1, options_.h);
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  // Touch and mouse arrive separately; neither should imitate the other.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // On the phone the Back button reaches the game as SDLK_AC_BACK instead of closing the app.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");

  if (options_.offscreen) {
    // A software renderer on a plain surface: no window, so no display is needed.
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
      *error = std::string("SDL: cannot start events (") + SDL_GetError() + ")";
      return false;
    }
    initFlags_ = SDL_INIT_EVENTS;
    target_ = SDL_CreateRGBSurfaceWithFormat(0, options_.w, options_.h, 32, SDL_PIXELFORMAT_RGB888);
    renderer_ = target_ ? SDL_CreateSoftwareRenderer(target_) : nullptr;
    if (!renderer_) {
      *error = std::string("SDL: cannot make an offscreen renderer (") + SDL_GetError() + ")";
      return false;
    }
  } else {
    // Asked before this process opens the display, so the child shares no connection with it.
    const char* askedDriver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (!askedDriver || !*askedDriver) accelerated_ = ProbeAccelerated(&softwareGl_) == Accelerated::SoftwareGl ? 1 : 0;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      *error = std::string(kNoDisplayMessage) + " (" + SDL_GetError() + ")";
      return false;
    }
    initFlags_ = SDL_INIT_VIDEO | SDL_INIT_EVENTS;
    // With no display SDL falls back to drivers that show nothing; a window nobody can see is
    // no display at all, unless the driver was asked for by name (tests, Xvfb runs).
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    const char* driver = SDL_GetCurrentVideoDriver();
    if ((!asked || !*asked) && driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
      *error = std::string(kNoDisplayMessage) + " (only the '" + driver + "' video driver is available)";
      return false;
    }
    if (!CreateWindowAndRenderer(error)) return false;
    // Text input stays off until a text field asks for it.
    SDL_StopTextInput();
  }
  drawer_ = std::make_unique<SdlDrawer>(renderer_);
  if (options_.layerCache) {
    Uint32 format = SDL_PIXELFORMAT_ARGB8888;
    if (target_)
      format = target_->format->format;
    else if (drawer_->software())
      format = SDL_GetWindowPixelFormat(window_);
    // Where the screen keeps its pixels a frame may draw only what changed.
    layers_ = std::make_unique<LayerCache>(renderer_, *drawer_, format, drawer_->software());
  }
  UpdateScreenSize();
  if (options_.openAudio) AudioDevice::Open();
  return true;
}

bool SdlBackend::CreateWindowAndRenderer(std::string* error) {
  auto makeWindow = [&] {
    window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.w,
                               options_.h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) *error = std::string(kNoDisplayMessage) + " (" + SDL_GetError() + ")";
    return window_ != nullptr;
  };
  std::string gl;
  if (accelerated_ == 1) {
    // A software GL: a plain framebuffer (shared memory under X11) on a window never made for GL.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!makeWindow()) return false;
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (renderer_) rendererChoice_ = "software (the accelerated renderer is " + softwareGl_ + ", a CPU rasteriser)";
  }
  if (!window_ && !makeWindow()) return false;
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
  const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  if (renderer_ && (!asked || !*asked) && RunsOnSoftwareGl(renderer_, &gl)) {
    // Presenting through GL would bring the rasteriser back: the window takes a plain
    // framebuffer (shared memory under X11) instead, on a window that was never made for GL.
    SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!makeWindow()) return false;
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    rendererChoice_ = "software (the accelerated renderer is " + gl + ", a CPU rasteriser)";
  }
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    *error = std::string("SDL: cannot make a renderer for the window (") + SDL_GetError() + ")";
    return false;
  }
  if (rendererChoice_.empty()) {
    SDL_RendererInfo info;
    rendererChoice_ = SDL_GetRendererInfo(renderer_, &info) == 0 && info.name ? info.name : "unknown";
    if (!gl.empty()) rendererChoice_ += " on " + gl;
  }
  return true;
}

SdlBackend::~SdlBackend() {
  layers_.reset();
  drawer_.reset();  // its textures belong to the renderer
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (target_) SDL_FreeSurface(target_);
  if (window_) SDL_DestroyWindow(window_);
  if (initFlags_) SDL_QuitSubSystem(initFlags_);
}

void SdlBackend::UpdateScreenSize() {
  int w = options_.w, h = options_.h;
  if (window_) SDL_GetWindowSize(window_, &windowW_, &windowH_);
  if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
  if (!window_) windowW_ = w, windowH_ = h;
  engine_.SetScreenSize(std::max(1, w), std::max(1, h));
  if (drawer_ && options_.artWidth > 0) drawer_->SetArtScale(static_cast<float>(std::max(1, w)) / static_cast<float>(options_.artWidth));
}

Vector2 SdlBackend::WindowToScreen(float x, float y) const {
  // Window points to renderer pixels (they differ on high-density screens), y turned upward.
  float sx = windowW_ > 0 ? static_cast<float>(engine_.screenWidth()) / static_cast<float>(windowW_) : 1.0f;
  float sy = windowH_ > 0 ? static_cast<float>(engine_.screenHeight()) / static_cast<float>(windowH_) : 1.0f;
  return {x * sx, static_cast<float>(engine_.screenHeight()) - y * sy};
}

int SdlBackend::FingerId(SDL_FingerID finger, bool create) {
  if (auto it = fingers_.find(finger); it != fingers_.end()) return it->second;
  if (!create) return -1;
  // The lowest id not in use, so the first finger down is finger 0.
  int id = 0;
  while (std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& f) { return f.second == id; })) ++id;
  fingers_[finger] = id;
  return id;
}

void SdlBackend::PollEvents(Input& input) {
  // Keyboard text follows the focused input field unless someone took the text hooks.
  bool wantText = InputField::Focused() != nullptr;
  if (!onText_ && wantText != textInput_) {
    if (wantText)
      StartTextInput();
    else
      StopTextInput();
  }
  SDL_Event e;
  while (SDL_PollEvent(&e)) HandleEvent(e, input);
}

void SdlBackend::HandleEvent(const SDL_Event& e, Input& input) {
  switch (e.type) {
    case SDL_QUIT:
      if (input.closeIntercepted())
        input.PushCloseRequest();
      else
        quit_ = true;
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) {
        UpdateScreenSize();
        hasDrawn_ = false;
      } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
                 e.window.event == SDL_WINDOWEVENT_RESTORED) {
        hasDrawn_ = false;  // the window's pixels may be gone
      } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && mouseButtonsHeld_ != 0) {
        // A press that loses the window never sees its release: cancel it.
        int mx = 0, my = 0;
        SDL_GetMouseState(&mx, &my);
        Vector2 p = WindowToScreen(static_cast<float>(mx), static_cast<float>(my));
        for (int b = 0; b < Input::kMouseButtons; ++b)
          if (mouseButtonsHeld_ & (1 << b)) input.PushPointer({PointerEvent::Kind::Cancel, p.x, p.y, b, PointerSource::Mouse});
        mouseButtonsHeld_ = 0;
        SDL_CaptureMouse(SDL_FALSE);
      }
      break;
    case SDL_MOUSEMOTION: {
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      Vector2 p = WindowToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
      input.PushPointer({PointerEvent::Kind::Move, p.x, p.y, 0, PointerSource::Mouse});
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      int id = ButtonId(e.button.button);
      if (id < 0) break;
      bool down = e.type == SDL_MOUSEBUTTONDOWN;
      Vector2 p = WindowToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      input.PushPointer({down ? PointerEvent::Kind::Down : PointerEvent::Kind::Up, p.x, p.y, id, PointerSource::Mouse});
      if (down)
        mouseButtonsHeld_ |= 1 << id;
      else
        mouseButtonsHeld_ &= ~(1 << id);
      // Keep drags that leave the window.
      if (window_) SDL_CaptureMouse(mouseButtonsHeld_ ? SDL_TRUE : SDL_FALSE);
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      int id = FingerId(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
      if (id < 0) break;
      // Finger positions are 0..1 of the window.
      float x = e.tfinger.x * static_cast<float>(engine_.screenWidth());
      float y = (1.0f - e.tfinger.y) * static_cast<float>(engine_.screenHeight());
      PointerEvent::Kind kind = e.type == SDL_FINGERDOWN   ? PointerEvent::Kind::Down
                                : e.type == SDL_FINGERUP ? PointerEvent::Kind::Up
                                                         : PointerEvent::Kind::Move;
      input.PushPointer({kind, x, y, id, PointerSource::Touch});
      if (e.type == SDL_FINGERUP) fingers_.erase(e.tfinger.fingerId);
      break;
    }
    case SDL_TEXTINPUT:
      if (!textInput_) break;
      if (onText_)
        onText_(e.text.text);
      else if (InputField* field = InputField::Focused())
        field->ReceiveText(e.text.text);
      break;
    case SDL_TEXTEDITING:
      if (textInput_ && onEditing_) onEditing_(e.edit.text, e.edit.start);
      break;
    case SDL_KEYDOWN: {
      if (!textInput_) {
        const SDL_Keycode key = e.key.keysym.sym;
        // A held key repeats; the back action is one press.
        if ((key == SDLK_ESCAPE || key == SDLK_AC_BACK) && e.key.repeat == 0) input.PushBack();
        const bool letter = (key >= SDLK_a && key <= SDLK_z) || (key >= SDLK_0 && key <= SDLK_9);
        if (letter && e.key.repeat == 0)
          input.PushKey(static_cast<char>(key), (e.key.keysym.mod & (KMOD_CTRL | KMOD_GUI)) != 0);
        break;
      }
      if (!onKey_) {
        InputField* field = InputField::Focused();
        if (!field) break;
        if (e.key.keysym.sym == SDLK_BACKSPACE) field->ReceiveBackspace();
        if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) field->ReceiveSubmit();
        break;
      }
      switch (e.key.keysym.sym) {
        case SDLK_BACKSPACE: onKey_(TextKey::Backspace); break;
        case SDLK_DELETE: onKey_(TextKey::Delete); break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: onKey_(TextKey::Enter); break;
        case SDLK_ESCAPE: onKey_(TextKey::Escape); break;
        case SDLK_LEFT: onKey_(TextKey::Left); break;
        case SDLK_RIGHT: onKey_(TextKey::Right); break;
        case SDLK_HOME: onKey_(TextKey::Home); break;
        case SDLK_END: onKey_(TextKey::End); break;
        default: break;
      }
      break;
    }
    default:
      break;
  }
}

void SdlBackend::StartTextInput() {
  textInput_ = true;
  if (window_) SDL_StartTextInput();
}

void SdlBackend::StopTextInput() {
  textInput_ = false;
  if (window_) SDL_StopTextInput();
}

int64_t SdlBackend::FrameMicros() {
  if (options_.offscreen) return NullBackend::HeadlessFrameMicros(engine_.time().unscaledMicros);
  const int fps = engine_.targetFrameRate() > 0 ? engine_.targetFrameRate() : 60;
  const int64_t target = 1000000 / fps;
  const uint64_t freq = SDL_GetPerformanceFrequency();
  auto since = [&](uint64_t from) {
    return static_cast<int64_t>((SDL_GetPerformanceCounter() - from) * 1000000 / freq);
  };
  if (lastCounter_ == 0) {
    lastCounter_ = SDL_GetPerformanceCounter();
    return target;
  }
  int64_t elapsed = since(lastCounter_);
  int64_t longest = kMaxFrameMicros;
  // A frame whose own work outlasted its share of a second misses the display's pace.
  if (elapsed > target + target / 4) framesLate_ += 1;
  if (pictureUnchanged_) {
    // Nothing changed on screen: sleep until an event or the next wake-up the engine knows of.
    const int64_t due = engine_.NextWakeMicros() - engine_.time().unscaledMicros;
    const int64_t wait = std::min(due, kMaxIdleMicros) - elapsed;
    if (wait > target) {
      SDL_WaitEventTimeout(nullptr, static_cast<int>((wait + 999) / 1000));
      elapsed = since(lastCounter_);
      // The frame after a sleep spans all of it, so game time stays with the clock.
      longest = std::max(longest, std::min(due, kMaxIdleMicros) + kMaxFrameMicros);
    }
  }
  // One precise sleep for the rest of the frame: yielding in a loop instead burns the core it
  // is meant to spare.
  if (elapsed < target) {
    std::this_thread::sleep_for(std::chrono::microseconds(target - elapsed));
    elapsed = since(lastCounter_);
  }
  lastCounter_ = SDL_GetPerformanceCounter();
  return std::min(elapsed, longest);
}

void SdlBackend::Render() {
  list_.Clear();
  engine_.render().Collect(list_);
  list_.Sort();

  SdlView view;
  view.width = engine_.screenWidth();
  view.height = engine_.screenHeight();
  Color background = Color::Black();
  if (Camera* cam = Camera::main()) {
    Vector3 c = cam->transform().position();
    view.center = {c.x, c.y};
    view.pixelsPerUnit = cam->pixelsPerUnit();
    background = cam->backgroundColor();
  } else {
    // No camera: the default view, 10 world units tall around the origin.
    view.pixelsPerUnit = static_cast<float>(view.height) / 10.0f;
  }

  const bool shotDue = !pendingShots_.empty() || (!options_.screenshotFile.empty() && !screenshotTaken_ &&
                                                  engine_.time().unscaledMicros >= SecondsToMicros(options_.screenshotAtSeconds));
  const bool sameView = hasDrawn_ && view == drawnView_ && background == drawnBackground_;
  pictureUnchanged_ = sameView && drawn_.SameAs(list_);
  // A window's back buffer is not kept after a present, so a screenshot there needs a drawing.
  if (pictureUnchanged_ && !(shotDue && window_)) {
    list_.Clear();
    if (shotDue) TakeDueScreenshots();
    WriteFrameStats();
    return;
  }
  if (layers_) {
    layers_->Draw(list_, view, background, drawn_, sameView);
  } else {
    drawer_->Clear(background);
    drawer_->Draw(list_, view);
  }
  drawn_.Capture(list_);
  drawnView_ = view;
  drawnBackground_ = background;
  hasDrawn_ = true;
  framesDrawn_ += 1;
  TakeDueScreenshots();
  // The frame's commands point at textures that may not outlive it.
  list_.Clear();
  Present();
  framesPresented_ += 1;
  WriteFrameStats();
}

void SdlBackend::Present() {
  if (window_ && layers_ && !layers_->drewWhole()) {
    // Only what was drawn again goes to the display.
    SDL_RenderFlush(renderer_);
    const auto& rects = layers_->dirtyRects();
    if (!rects.empty()) SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
    return;
  }
  SDL_RenderPresent(renderer_);
}

void SdlBackend::TakeDueScreenshots() {
  if (!options_.screenshotFile.empty() && !screenshotTaken_ &&
      engine_.time().unscaledMicros >= SecondsToMicros(options_.screenshotAtSeconds)) {
    screenshotTaken_ = true;
    WriteScreenshot(options_.screenshotFile, &screenshotError_);
    quit_ = true;
  }
  for (const std::string& file : pendingShots_) WriteScreenshot(file);
  pendingShots_.clear();
}

void SdlBackend::WriteFrameStats() {
  if (options_.frameStatsFile.empty()) return;
  const uint64_t now = SDL_GetTicks64();
  if (statsWrittenAt_ != 0 && now - statsWrittenAt_ < 500) return;
  statsWrittenAt_ = now;
  if (FILE* f = std::fopen(options_.frameStatsFile.c_str(), "w")) {
    std::fprintf(f, "%llu %llu %llu %llu\n", static_cast<unsigned long long>(engine_.time().frameCount),
                 static_cast<unsigned long long>(framesDrawn_), static_cast<unsigned long long>(framesPresented_),
                 static_cast<unsigned long long>(framesLate_));
    std::fclose(f);
  }
}

bool SdlBackend::WriteScreenshot(const std::string& file, std::string* reason) {
  std::string error;
  if (Platform::SaveScreenshot(renderer_, file, &error)) return true;
  Debug::LogError("Screenshot: cannot write '" + file + "': " + error);
  if (reason) *reason = error.empty() ? "unknown error" : error;
  return false;
}

bool SdlBackend::SaveScreenshot(const std::string& file) {
  if (options_.offscreen) return WriteScreenshot(file);
  pendingShots_.push_back(file);
  return true;
}

std::optional<Screenshot> SdlBackend::Capture() const { return Screenshot::Read(renderer_); }

}  // namespace Quorrel::Platform
