// Headless drawing: every call accepted, nothing drawn.
#pragma once

#include "engine/render/RenderBackend.h"

namespace engine::detail {

// Stands in while there is no window to draw on: the renderer starts with it and returns to it at
// shutdown. Its one field is a DrawCounts that stays zero, so lastFrame() reports nothing drawn,
// and asking for fragment counting has no effect.
class NullRenderBackend final : public RenderBackend {
 public:
  bool draws() const override;
  void BeginView(const ViewSetup& view) override;
  void DrawMesh(const Mesh& mesh, const Material& material, const glm::mat4& model) override;
  void Prepare(const Mesh&, const Material&) override {}
  void DrawQuads(const QuadBatch& batch) override;
  bool ReadPixels(const RenderTexture* source, const glm::ivec4& rect, glm::u8vec4* out) override;
  void Present() override;
  const DrawCounts& lastFrame() const override { return none_; }
  bool canCountFragments() const override { return false; }
  void SetCountingFragments(bool) override {}

 private:
  DrawCounts none_;
};

}  // namespace engine::detail
