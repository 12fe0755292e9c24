#pragma once
// SdlBackend: the desktop back end on SDL2 — a resizable portrait window, mouse and touch events
// turned into the engine's pointers (screen pixels from the bottom-left; the mouse is finger 0),
// text input for the UI, frame pacing at the engine's target frame rate, and drawing of the
// frame's DrawList through the main camera.
//
// Offscreen mode draws into a software renderer with no window at all, so it works without a
// display; its frames are the exact headless steps (as fast as the CPU allows), and with a
// screenshot file it saves the first frame whose time since start reaches `screenshotAtSeconds`
// and then asks to quit.
//
// A frame whose picture equals the last drawn one is neither drawn nor presented; in a window
// the back end then sleeps until an event arrives or the engine's next wake-up is due. The
// layers that stayed the same are kept in a LayerCache. In a window the renderer is chosen by
// what it turns out to be: an accelerated renderer that is really a software rasteriser (Mesa's
// llvmpipe, with no GPU) is replaced by SDL's software renderer presenting without GL.
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/render/DrawList.h"
#include "platform/render/FrameRecord.h"
#include "platform/sdl/SdlDrawer.h"
#include "platform/sdl/Screenshot.h"
#include "platform/time/Engine.h"

namespace Quorrel::Platform {

class LayerCache;

// Editing keys delivered while text input is on.
enum class TextKey { Backspace, Delete, Enter, Escape, Left, Right, Home, End };

class SdlBackend final : public Backend {
 public:
  struct Options {
    bool offscreen = false;
    int w = 540, h = 1170;
    std::string screenshotFile;        // offscreen: saved once at screenshotAtSeconds, then quit
    float screenshotAtSeconds = 0;
    std::string title = "Quorrel";
    bool openAudio = true;             // open the audio device (silent without one)
    bool layerCache = true;            // keep resting layers in a target texture
    // The screen width the art is painted for: pictures from files are uploaded shrunk to
    // window width / artWidth (never enlarged). 0 uploads them whole.
    int artWidth = 1080;
    std::string frameStatsFile;        // rewritten twice a second: "stepped drawn presented late"
  };
  static constexpr const char* kNoDisplayMessage = "no display: run with --headless, or --screenshot FILE";

  // Null with the reason in `error` when no window or renderer can be made (no display:
  // the message starts with kNoDisplayMessage).
  static std::unique_ptr<SdlBackend> Create(Engine& engine, const Options& options, std::string* error);
  // The current engine's back end when it is an SdlBackend.
  static SdlBackend* Current();
  ~SdlBackend() override;

  void PollEvents(Input& input) override;
  void Render() override;
  bool QuitRequested() const override { return quit_; }
  int64_t FrameMicros() override;
  void RequestQuit() { quit_ = true; }

  // Text input for the UI toolkit.
  void SetTextInputHandler(std::function<void(const std::string& utf8)> handler) { onText_ = std::move(handler); }
  void SetTextEditingHandler(std::function<void(const std::string& composition, int cursor)> handler) {
    onEditing_ = std::move(handler);
  }
  void SetTextKeyHandler(std::function<void(TextKey key)> handler) { onKey_ = std::move(handler); }
  void StartTextInput();
  void StopTextInput();
  bool textInputActive() const { return textInput_; }

  // Offscreen: writes the last drawn frame now. In a window: written from the next frame, just
  // before it is shown. False when the write failed (logged).
  bool SaveScreenshot(const std::string& file);
  // The last drawn frame (offscreen renderers keep it; a window's back buffer may not).
  std::optional<Screenshot> Capture() const;
  // The requested screenshot's frame came (written or not: see screenshotError).
  bool screenshotTaken() const { return screenshotTaken_; }
  // Empty, or why the requested screenshot could not be written.
  const std::string& screenshotError() const { return screenshotError_; }

  bool offscreen() const { return options_.offscreen; }
  SDL_Renderer* renderer() const { return renderer_; }
  SDL_Window* window() const { return window_; }
  uint64_t framesDrawn() const { return framesDrawn_; }
  uint64_t framesPresented() const { return framesPresented_; }
  // Null when the layer cache is off.
  const LayerCache* layerCache() const { return layers_.get(); }
  // The renderer in use ("software", "opengl", ...) and why it was chosen.
  const std::string& rendererChoice() const { return rendererChoice_; }

 private:
  SdlBackend(Engine& engine, const Options& options);
  bool Init(std::string* error);
  bool CreateWindowAndRenderer(std::string* error);
  void WriteFrameStats();
  void Present();
  void TakeDueScreenshots();
  void HandleEvent(const SDL_Event& e, Input& input);
  void UpdateScreenSize();
  Vector2 WindowToScreen(float x, float y) const;
  int FingerId(SDL_FingerID finger, bool create);
  // False when the write failed: logged, and the reason kept in `reason` when given.
  bool WriteScreenshot(const std::string& file, std::string* reason = nullptr);

  Engine& engine_;
  Options options_;
  uint32_t initFlags_ = 0;
  SDL_Window* window_ = nullptr;
  SDL_Surface* target_ = nullptr;  // offscreen pixels
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlDrawer> drawer_;
  std::unique_ptr<LayerCache> layers_;
  DrawList list_;
  FrameRecord drawn_;           // the last drawn frame
  SdlView drawnView_;
  Color drawnBackground_;
  bool hasDrawn_ = false;       // false also when the window lost its pixels (exposed)
  bool pictureUnchanged_ = false;  // this frame drew nothing new: the next may wait
  std::string rendererChoice_;
  int accelerated_ = -1;        // 1: the probe found a software GL; 0: a GPU or none; -1: not asked
  std::string softwareGl_;      // that software GL's name
  uint64_t statsWrittenAt_ = 0;  // SDL ticks
  std::function<void(const std::string&)> onText_;
  std::function<void(const std::string&, int)> onEditing_;
  std::function<void(TextKey)> onKey_;
  std::map<SDL_FingerID, int> fingers_;
  std::vector<std::string> pendingShots_;
  std::string screenshotError_;
  uint64_t lastCounter_ = 0;
  uint64_t framesDrawn_ = 0;
  uint64_t framesPresented_ = 0;
  uint64_t framesLate_ = 0;       // frames whose work took more than 1.25 frame periods
  int windowW_ = 0, windowH_ = 0;
  int mouseButtonsHeld_ = 0;
  bool textInput_ = false;
  bool quit_ = false;
  bool screenshotTaken_ = false;
};

}  // namespace Quorrel::Platform
