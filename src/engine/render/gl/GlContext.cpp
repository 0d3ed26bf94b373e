/*
 * Makes the process's one GL context and guards that it stays the only one. Create refuses while
 * another is alive, then has the platform part make the context current and wraps it; the flag is
 * set only by the constructor, so a failed attempt can be repeated. Serials start at 1 and only go
 * up.
 */
#include "engine/render/gl/GlContext.h"

#include <stdexcept>

namespace engine::detail {
namespace {

bool g_alive = false;
uint64_t g_lastSerial = 0;

}  // namespace

GraphicsRequest GlContext::Request() {
  const Dialect& d = PlatformDialect();
  GraphicsRequest r;
  r.api = GraphicsRequest::Api::OpenGl;
  r.majorVersion = d.majorVersion;
  r.minorVersion = d.minorVersion;
  r.coreProfile = d.coreProfile;
  r.depthBits = 24;
  r.doubleBuffer = true;
  return r;
}

const char* GlContext::ShaderPreamble() { return PlatformDialect().shaderPreamble; }

std::unique_ptr<GlContext> GlContext::Create(std::shared_ptr<WindowBackend> window, bool vsync, std::string& error) {
  if (g_alive) throw std::logic_error("A GL context already exists; let it go before making another");
  if (!window || !window->nativeHandle()) {
    error = "GL context: no window to make it on";
    return nullptr;
  }
  bool synced = false;
  void* context = MakeCurrent(*window, vsync, synced, error);
  if (!context) return nullptr;
  return std::unique_ptr<GlContext>(new GlContext(std::move(window), context, synced));
}

GlContext::GlContext(std::shared_ptr<WindowBackend> window, void* context, bool vsync)
    : window_(std::move(window)), context_(context), serial_(++g_lastSerial), vsync_(vsync) {
  g_alive = true;
}

GlContext::~GlContext() {
  // This runs before the members are destroyed, so window_ still holds the window's backend while
  // its context is released.
  Release(context_);
  g_alive = false;
}

glm::ivec2 GlContext::drawableSize() const { return window_->drawableSize(); }

}  // namespace engine::detail
