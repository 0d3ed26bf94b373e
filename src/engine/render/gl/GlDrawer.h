// OpenGL 3.3 drawing on a GL context: bent meshes, screen quads, render targets, read-back.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/RenderBackend.h"
#include "engine/render/gl/FragmentCounter.h"
#include "engine/render/gl/GlContext.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GpuSlot.h"

namespace engine {
class Texture;
}

namespace engine::detail {

// Owns its context. Meshes, textures and render targets are uploaded on first use and again
// when they change (or were uploaded by an earlier context); see GpuSlot. At most one exists at
// a time, the one ReleaseGpuSlot deletes GPU objects of.
class GlDrawer final : public RenderBackend {
 public:
  // nullptr with `error` filled when the driver refuses the programs.
  static std::unique_ptr<GlDrawer> Create(std::unique_ptr<GlContext> context, std::string& error);

  ~GlDrawer() override;
  GlDrawer(const GlDrawer&) = delete;
  GlDrawer& operator=(const GlDrawer&) = delete;

  uint64_t serial() const { return context_->serial(); }

  bool draws() const override { return true; }
  void BeginView(const ViewSetup& view) override;
  void DrawMesh(const Mesh& mesh, const Material& material, const glm::mat4& model) override;
  void Prepare(const Mesh& mesh, const Material& material) override;
  void DrawQuads(const QuadBatch& batch) override;
  bool ReadPixels(const RenderTexture* source, const glm::ivec4& rect, glm::u8vec4* out) override;
  void Present() override;
  const DrawCounts& lastFrame() const override { return lastFrame_; }
  bool canCountFragments() const override { return FragmentCounter::Supported(); }
  void SetCountingFragments(bool on) override;

 private:
  // One variant of the mesh program (see MeshVariant) and its uniform locations; -1 for those
  // the variant does without. `viewSerial` tells the pass whose uniforms it holds.
  struct MeshProgram {
    unsigned id = 0;
    int model, normalMatrix, view, projection, qoffset, bendDistance;
    int color, texture, lightDirection, lightColor, ambient, fogColor, fogRange;
    uint64_t viewSerial = 0;
  };

  explicit GlDrawer(std::unique_ptr<GlContext> context);
  bool Init(std::string& error);
  void BindTarget(const RenderTexture* target);
  bool Fresh(const GpuSlot& slot) const { return slot.context == serial(); }
  void Adopt(GpuSlot& slot, GpuKind kind);
  bool EnsureMesh(const Mesh& mesh, GpuSlot& slot);
  unsigned TextureId(const Texture* texture);
  void EnsureTarget(const RenderTexture& target);
  // Makes the variant current, with this pass's uniforms.
  const MeshProgram& UseMeshProgram(unsigned variant);
  void UseProgram(unsigned id);

  std::unique_ptr<GlContext> context_;
  MeshProgram meshPrograms_[kMeshVariants];
  // The screen quads' program: [1] for one-channel textures (ALPHA_TEXTURE), [0] for the rest.
  unsigned quadPrograms_[2] = {0, 0};
  int quadScreen_[2] = {-1, -1};
  unsigned usedProgram_ = 0;
  ViewSetup view_;
  uint64_t viewSerial_ = 0;
  unsigned white_ = 0;
  unsigned quadVao_ = 0;
  unsigned quadVbo_ = 0;
  unsigned boundFramebuffer_ = 0;
  bool blending_ = false;
  std::vector<float> quadVertices_;
  DrawCounts frame_;
  DrawCounts lastFrame_;
  FragmentCounter fragments_;
};

}  // namespace engine::detail
