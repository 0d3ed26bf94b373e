// The GPU objects behind one mesh or texture, tagged with the context that made them.
#pragma once

#include <cstdint>

namespace engine::detail {

enum class GpuKind : uint8_t { None, Mesh, Texture, RenderTarget };

// Filled by the drawing backend. `context` names the GL context the ids belong to: a slot made
// by an earlier context (an earlier window) is uploaded again on first use, and its stale ids
// are never deleted, since their context took them along when it went.
//   Mesh: vertex array, vertex buffer, index buffer; `count` indices; `flat` as
//   InterleavedMesh::flat says.
//   Texture: the texture.  RenderTarget: colour texture, framebuffer, depth buffer.
struct GpuSlot {
  uint64_t context = 0;
  uint64_t uploadedVersion = 0;
  GpuKind kind = GpuKind::None;
  uint32_t ids[3] = {0, 0, 0};
  uint32_t count = 0;
  bool flat = false;
};

// Deletes the slot's GPU objects if their context is still alive; safe to call at any time.
void ReleaseGpuSlot(GpuSlot& slot);

}  // namespace engine::detail
