// The drawing backend over an SDL2 window with an OpenGL 3.3 core context.
#pragma once

#include <memory>
#include <string>

#include "engine/render/gl/RenderBackend.h"

namespace engine {
struct WindowConfig;
}

namespace engine::detail {

// Opens the window and its context; nullptr with `error` filled when either cannot be made
// (no display, no GL 3.3 core). At most one exists at a time.
std::unique_ptr<RenderBackend> CreateGlBackend(const WindowConfig& config, std::string& error);

}  // namespace engine::detail
