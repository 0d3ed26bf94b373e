/*
 * Keeps a window backend in place at all times, headless until Open succeeds and again after
 * Close, so calls can go to backend_ unchecked. Each frame PollInput pumps the backend, latches
 * the input and hands the remaining events to Apply, which updates the cached size, refresh rate
 * and placement. TrackPlacement gathers the ordinary place while the window lives, and
 * SavePlacement writes it out on Close, which Shutdown also goes through.
 */
#include "engine/window/Window.h"

#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Input.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Settings.h"
#include "engine/window/NullWindowBackend.h"
#include "engine/window/SdlWindowBackend.h"

namespace engine {
namespace {

std::shared_ptr<WindowBackend> Headless(glm::ivec2 size) { return std::make_shared<NullWindowBackend>(size); }

}  // namespace

Window& Window::Get() { return Engine::Current().GetOrAddModule<Window>(); }

// config_ is declared before backend_, and backend_ before size_, so each is ready when the next
// initialiser reads it.
Window::Window() : backend_(Headless({config_.width, config_.height})), size_(backend_->drawableSize()) {
  // Input is taken in from this module's input phase; make sure it exists beforehand, so it is
  // never added while the engine walks its modules.
  if (Engine::HasCurrent()) Input::Get();
}

Window::~Window() = default;

bool Window::Open(const WindowConfig& config, const WindowOpener& opener) {
  if (open_) throw std::logic_error("Window::Open: the window is already open");
  WindowRequest request;
  request.config = config;
  // A hidden window neither reads nor overwrites the place the player left.
  const bool remember = config.rememberPlacement && !config.hidden;
  if (remember && Settings::HasKey(kWindowWidthKey) && Settings::HasKey(kWindowHeightKey)) {
    request.remembered = glm::ivec4{Settings::GetInt(kWindowXKey), Settings::GetInt(kWindowYKey),
                                    Settings::GetInt(kWindowWidthKey), Settings::GetInt(kWindowHeightKey)};
  }
  if (!config.iconFile.empty()) request.iconPath = Paths::AssetsPath() + "/" + config.iconFile;
  std::string error;
  std::shared_ptr<WindowBackend> opened = opener ? opener(request, error) : SdlWindowBackend::Open(request, error);
  if (!opened) {
    Log::Error("Window: cannot open the window (" + error + ")");
    return false;
  }
  // Members change only from here on, so a failed open leaves the current backend and state as
  // they were.
  backend_ = std::move(opened);
  config_ = config;
  open_ = true;
  rememberPlacement_ = remember;
  // A place tracked for an earlier window must not be saved as this one's.
  hasPlacement_ = false;
  fullScreen_ = false;
  pictureLost_ = true;
  size_ = backend_->drawableSize();
  refreshRate_ = backend_->refreshRate();
  TrackPlacement();
  TellKeyboard();
  return true;
}

void Window::Close() {
  if (!open_) return;
  // Has to come before the backend is replaced, since it asks the window for its place once more.
  SavePlacement();
  // Drops only this module's share of the old backend. While another holder keeps an SDL one
  // alive, opening the next SDL window throws.
  backend_ = Headless(size_);
  refreshRate_ = 0.0;
  open_ = false;
  pictureLost_ = true;
  rememberPlacement_ = false;
  TellKeyboard();
}

void Window::TellKeyboard() {
  if (Engine::HasCurrent()) Input::Get().SetHasKeyboard(backend_->hasKeyboard());
}

void Window::SetFullScreen(bool fullScreen) {
  fullScreen_ = fullScreen;
  backend_->SetFullScreen(fullScreen);
  size_ = backend_->drawableSize();
  pictureLost_ = true;
}

std::vector<glm::ivec4> Window::displays() const { return backend_->displays(); }

void Window::PollInput() {
  Input& input = Input::Get();
  const WindowEvents events = backend_->PumpEvents(input);
  input.Latch();
  Apply(events);
}

void Window::Apply(const WindowEvents& events) {
  if (events.quit) Engine::Current().RequestQuit();
  if (events.toggleFullScreen) SetFullScreen(!fullScreen_);
  if (events.resized) size_ = backend_->drawableSize();
  if (events.resized || events.exposed || (events.activeChanged && events.active)) pictureLost_ = true;
  // Full screen and maximised windows keep the ordinary place to return to.
  if (events.resized || events.moved) {
    TrackPlacement();
    refreshRate_ = backend_->refreshRate();
  }
  if (events.activeChanged) Engine::Current().SetApplicationPaused(!events.active);
}

void Window::Shutdown() { Close(); }

void Window::TrackPlacement() {
  glm::ivec4 now;
  // Read into a local because the SDL backend may write the rectangle and still return false;
  // placement_ then keeps the last good one. A window at 100,50 sized 540x960 that is then
  // maximised still saves those four numbers.
  if (backend_->placement(now)) {
    placement_ = now;
    hasPlacement_ = true;
  }
}

void Window::SavePlacement() {
  if (!rememberPlacement_) return;
  TrackPlacement();
  // A window never seen in an ordinary state leaves the stored keys untouched.
  if (!hasPlacement_) return;
  Settings::SetInt(kWindowXKey, placement_.x);
  Settings::SetInt(kWindowYKey, placement_.y);
  Settings::SetInt(kWindowWidthKey, placement_.z);
  Settings::SetInt(kWindowHeightKey, placement_.w);
  // The settings module may have shut down before this one.
  Settings::Save();
}

}  // namespace engine
