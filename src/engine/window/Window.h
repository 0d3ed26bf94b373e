// The application's window: opening it, its events, full screen, pausing when it leaves the
// front, and where it was left.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/window/WindowBackend.h"
#include "engine/window/WindowConfig.h"

namespace engine {

// Engine-owned module (Get()), made by the application at start, or by the renderer when it
// is made, so that its input phase comes before any module that reads input. It starts
// headless, on a NullWindowBackend of the default config's size, until Open puts a window
// there.
//
// It is the one producer of Input: once per frame, in its input phase (suspended frames too),
// it pumps the backend's events, which push pointer, key and gamepad input, then takes in
// everything pushed since the last frame (Input::Latch), then acts on the rest of what the
// window saw, in this order: quit (Engine::RequestQuit), F11 (full screen on or off), a new
// size, a new place; then losing the front (the focus, or being minimised) pauses the
// application and coming back resumes it (Engine::SetApplicationPaused). A run without this
// module takes no input in. As a window opens and closes it tells Input whether the player has
// keys there (WindowBackend::hasKeyboard).
//
// A shown window that remembers its placement saves its last ordinary place and size (not
// full screen, maximised or minimised) to the settings store when it closes, and the next Open
// starts from there (PlaceWindow). Main thread only.
class Window : public EngineModule {
 public:
  static Window& Get();

  // Settings store keys of the remembered placement (integers, desktop pixels).
  static constexpr const char* kWindowXKey = "WindowX";
  static constexpr const char* kWindowYKey = "WindowY";
  static constexpr const char* kWindowWidthKey = "WindowWidth";
  static constexpr const char* kWindowHeightKey = "WindowHeight";

  Window();
  ~Window() override;

  // Opens the window through `opener` (empty: the desktop's, SdlWindowBackend::Open); false
  // (logged) when it cannot, and the module stays headless. Opening a second window is a
  // programming error.
  bool Open(const WindowConfig& config, const WindowOpener& opener = {});
  // Back to headless, saving the placement first when it is remembered. Whoever drew on the
  // window (Renderer) keeps its backend alive until it lets go.
  void Close();
  bool isOpen() const { return open_; }
  // The config of the open window; headless, the default one.
  const WindowConfig& config() const { return config_; }
  // The open window's backend, or the headless one; never null.
  const std::shared_ptr<WindowBackend>& backend() const { return backend_; }

  // Pixels drawn on, as of the last open, resize or full-screen change; headless, the default
  // config's size.
  glm::ivec2 drawableSize() const { return size_; }
  bool fullScreen() const { return fullScreen_; }
  void SetFullScreen(bool fullScreen);
  // Every display's bounds (x, y, width, height); none headless.
  std::vector<glm::ivec4> displays() const;
  // Refreshes a second of the display the window is on, as of the last open, move or resize
  // (a window may be moved to another display); 0 when unknown, and headless.
  double refreshRate() const { return refreshRate_; }
  // Returns once the window has an event waiting or `seconds` have passed (at once headless, and
  // in a page, whose frames come from the browser): a frame loop with nothing to show sleeps
  // here, so that input, a new size, an exposure or a quit are taken in at once.
  void WaitForEvents(double seconds) { backend_->WaitForEvents(seconds); }

  // The picture the window shows may be gone or out of date whatever the frame draws: true from
  // the opening, a new size, full screen switched, an exposure (uncovered, shown, restored) or a
  // return to the front, until the drawing side says it showed one (PictureShown).
  bool pictureLost() const { return pictureLost_; }
  void PictureShown() { pictureLost_ = false; }

  void PollInput() override;
  void Shutdown() override;

 private:
  // What the window saw, acted on after the frame's input was taken in.
  void Apply(const WindowEvents& events);
  void TrackPlacement();
  void SavePlacement();
  // Whether the backend has keys, told to Input for the game's hints.
  void TellKeyboard();

  WindowConfig config_;
  std::shared_ptr<WindowBackend> backend_;
  glm::ivec2 size_;
  bool open_ = false;
  bool fullScreen_ = false;
  bool rememberPlacement_ = false;
  bool hasPlacement_ = false;
  bool pictureLost_ = true;
  double refreshRate_ = 0.0;
  glm::ivec4 placement_{0};  // the last ordinary-window position and size
};

}  // namespace engine
