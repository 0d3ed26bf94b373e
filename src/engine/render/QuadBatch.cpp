/*
 * Collects quads, each with the clip in force when it was added, and hashes them so the renderer
 * can tell whether the picture changed. AddRect goes through AddQuad, which does the appending.
 */
#include "engine/render/QuadBatch.h"

#include "engine/render/PictureDigest.h"
#include "engine/render/Texture2D.h"

namespace engine {

void QuadBatch::AddRect(const glm::vec4& rect, const glm::vec4& color, const Texture* texture,
                        const glm::vec4& uvRect) {
  // Rect (10, 20, 30, 40) gives (10, 20), (10, 60), (40, 60), (40, 20).
  const glm::vec2 corners[4] = {
      {rect.x, rect.y}, {rect.x, rect.y + rect.w}, {rect.x + rect.z, rect.y + rect.w}, {rect.x + rect.z, rect.y}};
  AddQuad(corners, color, texture, uvRect);
}

void QuadBatch::AddQuad(const glm::vec2 (&corners)[4], const glm::vec4& color, const Texture* texture,
                        const glm::vec4& uvRect) {
  Quad q{{corners[0], corners[1], corners[2], corners[3]},
         {{uvRect.x, uvRect.y}, {uvRect.x, uvRect.w}, {uvRect.z, uvRect.w}, {uvRect.z, uvRect.y}},
         color,
         texture,
         clip_};
  quads_.push_back(q);
}

void QuadBatch::Clear() {
  quads_.clear();
  // A clip left set would otherwise cut the quads of the batch's next use.
  ClearClip();
}

uint64_t QuadBatch::Digest(uint64_t seed) const {
  detail::PictureDigest d(seed);
  for (const Quad& q : quads_) {
    // Added field by field, since hashing the whole struct could take in padding bytes of
    // unspecified value.
    d.Add(&q.corners, sizeof q.corners);
    d.Add(&q.uv, sizeof q.uv);
    d.Add(&q.color, sizeof q.color);
    d.Add(&q.texture, sizeof q.texture);
    // The pointer stays the same when pixels change, so the version goes in too. The cast relies
    // on a texture that is not a render texture being a Texture2D.
    if (q.texture && !q.texture->isRenderTexture()) {
      const uint64_t version = static_cast<const Texture2D*>(q.texture)->version();  // its pixels
      d.Add(&version, sizeof version);
    }
    d.Add(&q.clip, sizeof q.clip);
  }
  return d.value();
}

}  // namespace engine
