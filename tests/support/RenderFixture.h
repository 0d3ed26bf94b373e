// Test fixture for drawing tests: an engine with a small hidden GL window. Without a display a
// drawing test skips when run by hand, and fails under the test commands, which set
// CURVEWAY_REQUIRE_DISPLAY so that a green run never hides tests that did not draw.
#pragma once

#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"

namespace testsupport {

// Whether DISPLAY names a display to open windows on.
bool HasDisplay();
// The folder `name` under the build tree, made if missing, where drawing tests save pictures to
// be looked at (never the folder the test runs in, never the source tree).
std::string PictureFolder(const std::string& name);
// Whether a drawing test without a display must fail rather than skip (CURVEWAY_REQUIRE_DISPLAY
// set to anything but "" or "0").
bool DisplayRequired();

// Ends the current test for want of a display: a failure when one is required, else a skip.
#define CW_NO_DISPLAY(why)                                                                          \
  do {                                                                                              \
    if (::testsupport::DisplayRequired()) GTEST_FAIL() << (why) << " (a display is required here)"; \
    GTEST_SKIP() << (why);                                                                          \
  } while (0)

// In a test body: ends the test as CW_NO_DISPLAY does unless a display is set.
#define CW_NEED_DISPLAY()                                                                               \
  do {                                                                                                  \
    if (!::testsupport::HasDisplay()) CW_NO_DISPLAY("no display: run under xvfb-run (make test does)"); \
  } while (0)

// A picture read back from the GPU, bottom row first.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<glm::u8vec4> pixels;

  glm::u8vec4 at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
  // Mean position of the pixels that pass `test`; (-1, -1) when none does.
  template <class F>
  glm::vec2 Centroid(F&& test) const {
    glm::vec2 sum(0.0f);
    int n = 0;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        if (test(at(x, y))) {
          sum += glm::vec2(x, y);
          ++n;
        }
      }
    }
    return n ? sum / static_cast<float>(n) : glm::vec2(-1.0f);
  }
  template <class F>
  int Count(F&& test) const {
    int n = 0;
    for (auto& p : pixels) n += test(p) ? 1 : 0;
    return n;
  }
};

inline bool IsRed(glm::u8vec4 p) { return p.r > 150 && p.g < 60 && p.b < 60; }

// A cube of `size` at `position`, of one colour.
engine::MeshRenderer* AddBox(const glm::vec3& position, float size, const glm::vec4& color,
                             engine::Material::Shading shading = engine::Material::Shading::Unlit);

// Reads a render target's whole picture.
Picture ReadTarget(const std::shared_ptr<engine::RenderTexture>& target);

// While alive, allocations made on this thread are left out of leak reports (see the source).
class DriverLeakScope {
 public:
  DriverLeakScope();
  ~DriverLeakScope();
  DriverLeakScope(const DriverLeakScope&) = delete;
  DriverLeakScope& operator=(const DriverLeakScope&) = delete;
};

// Base order matters: the leak scope is made before the engine and outlives it.
class RenderTest : private DriverLeakScope, public EngineTest {
 public:
  static constexpr int kSize = 64;

 protected:
  ~RenderTest() override;
  void SetUp() override;
  // A camera at `position` looking along +z (after `euler`), drawing into a fresh kSize target
  // cleared to black.
  engine::Camera* MakeCamera(const glm::vec3& position = glm::vec3(0.0f), const glm::vec3& euler = glm::vec3(0.0f));
  std::shared_ptr<engine::RenderTexture> target_;
};

}  // namespace testsupport
