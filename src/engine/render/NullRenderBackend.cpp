/*
 * Leaves the drawing calls empty and returns false from draws() and ReadPixels, whose output
 * buffer stays untouched, so callers can tell there is no picture.
 */
#include "engine/render/NullRenderBackend.h"

namespace engine::detail {

bool NullRenderBackend::draws() const { return false; }
void NullRenderBackend::BeginView(const ViewSetup&) {}
void NullRenderBackend::DrawMesh(const Mesh&, const Material&, const glm::mat4&) {}
void NullRenderBackend::DrawQuads(const QuadBatch&) {}
bool NullRenderBackend::ReadPixels(const RenderTexture*, const glm::ivec4&, glm::u8vec4*) { return false; }
void NullRenderBackend::Present() {}

}  // namespace engine::detail
