// OpenGL 3.3 drawing: meshes with the bending shader, render targets, screen quads, read-back.
#define GL_GLEXT_PROTOTYPES 1
#include "engine/render/gl/GlDrawer.h"

#include <GL/glcorearb.h>

#include <algorithm>
#include <glm/gtc/type_ptr.hpp>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/QuadBatch.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/InterleavedMesh.h"

namespace engine::detail {
namespace {

// Lets ReleaseGpuSlot, which is handed only a slot, find out whether the context that made its ids
// is still there.
GlDrawer* g_live = nullptr;

// Sets the state of whichever texture is bound to GL_TEXTURE_2D, so the caller binds it first.
// Only the minifying filter may name mipmaps; magnifying has no such modes.
void SetFilter(const Texture& texture, bool mipmaps) {
  bool point = texture.filterMode() == Texture::Filter::Point;
  GLint mag = point ? GL_NEAREST : GL_LINEAR;
  GLint min = mipmaps ? (point ? GL_NEAREST_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR) : mag;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// A one-channel texture (the glyph atlas) is read as white with that channel as alpha, by the
// shader variants for one: OpenGL ES has no texture swizzle to do it.
bool AlphaOnly(const Texture* texture) {
  // The render target test has to come before the cast, which holds only for a Texture2D.
  return texture && !texture->isRenderTexture() &&
         static_cast<const Texture2D*>(texture)->format() == TextureFormat::Alpha8;
}

// The farthest camera-space depth of the mesh's box under `modelView`: the fog's distance, which
// the bend does not change.
float FarthestDepth(const glm::mat4& modelView, const glm::vec3& lo, const glm::vec3& hi) {
  // Depth is linear in x, y and z, so taking the larger end on each axis finds the farthest corner
  // without trying all eight. Unrotated at depth 10, a box from -1 to 2 in z gives 10 + max(-1, 2)
  // = 12.
  float depth = modelView[3][2];
  for (int i = 0; i < 3; ++i) depth += std::max(modelView[i][2] * lo[i], modelView[i][2] * hi[i]);
  return depth;
}

}  // namespace

std::unique_ptr<GlDrawer> GlDrawer::Create(std::unique_ptr<GlContext> context, std::string& error) {
  std::unique_ptr<GlDrawer> drawer(new GlDrawer(std::move(context)));
  // On failure the drawer is destroyed here, and its destructor deletes what Init had already
  // built.
  if (!drawer->Init(error)) return nullptr;
  return drawer;
}

GlDrawer::GlDrawer(std::unique_ptr<GlContext> context) : context_(std::move(context)) { g_live = this; }

GlDrawer::~GlDrawer() {
  // The GL deletions need the context current. They run in the destructor's body, before the
  // member context_ is destroyed and releases it.
  fragments_.Stop();
  for (const MeshProgram& p : meshPrograms_) {
    if (p.id) glDeleteProgram(p.id);
  }
  for (unsigned id : quadPrograms_) {
    if (id) glDeleteProgram(id);
  }
  if (white_) glDeleteTextures(1, &white_);
  if (quadVao_) glDeleteVertexArrays(1, &quadVao_);
  if (quadVbo_) glDeleteBuffers(1, &quadVbo_);
  g_live = nullptr;
}

bool GlDrawer::Init(std::string& error) {
  for (unsigned variant = 0; variant < kMeshVariants; ++variant) {
    // DrawMesh sets the alpha bit only through AlphaOnly, which is false without a texture, so
    // this pairing does not come up and its program stays unbuilt.
    if ((variant & kMeshAlphaTexture) && !(variant & kMeshTextured)) continue;  // never asked for
    MeshProgram& p = meshPrograms_[variant];
    p.id = BuildGlProgram(kMeshVertexShader, kMeshFragmentShader, MeshVariantDefines(variant), error);
    if (!p.id) return false;
    // A variant that does not use a uniform gets location -1, which glUniform calls silently
    // ignore.
    auto at = [&](const char* name) { return glGetUniformLocation(p.id, name); };
    p.model = at("uModel");
    p.normalMatrix = at("uNormalMatrix");
    p.view = at("uView");
    p.projection = at("uProjection");
    p.qoffset = at("uQOffset");
    p.bendDistance = at("uBendDistance");
    p.color = at("uColor");
    p.texture = at("uTexture");
    p.lightDirection = at("uLightDirection");
    p.lightColor = at("uLightColor");
    p.ambient = at("uAmbient");
    p.fogColor = at("uFogColor");
    p.fogRange = at("uFogRange");
  }
  // Index 1 is the program for one-channel textures, index 0 the one for all others; DrawQuads
  // picks by the same numbers.
  for (unsigned alpha = 0; alpha < 2; ++alpha) {
    quadPrograms_[alpha] = BuildGlProgram(kQuadVertexShader, kQuadFragmentShader,
                                          MeshVariantDefines(alpha ? unsigned{kMeshAlphaTexture} : 0u), error);
    if (!quadPrograms_[alpha]) return false;
    quadScreen_[alpha] = glGetUniformLocation(quadPrograms_[alpha], "uScreen");
  }

  // One white texel, which TextureId returns for a quad without a texture, so such quads need no
  // program of their own.
  const uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  // The default minifying filter expects mipmaps; with this single level the texture would be
  // incomplete and sample as black.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

  glGenVertexArrays(1, &quadVao_);
  glGenBuffers(1, &quadVbo_);
  glBindVertexArray(quadVao_);
  glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
  // A quad vertex is 8 floats: position at byte 0, texture coordinates at 8, colour at 16, and the
  // next vertex at 32. DrawQuads has to write them in this order.
  const GLsizei stride = 8 * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(2 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(4 * sizeof(float)));
  glBindVertexArray(0);
  // Rows are packed without padding on the CPU side. With GL's default alignment of 4, an Alpha8
  // texture 5 pixels wide would be read as 8 bytes a row and come out skewed.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  return true;
}

void GlDrawer::BeginView(const ViewSetup& v) {
  BindTarget(v.target);
  glViewport(v.viewport.x, v.viewport.y, v.viewport.z, v.viewport.w);
  // glClear ignores the viewport but obeys the scissor, so this keeps a camera's clear inside its
  // own rectangle.
  glScissor(v.viewport.x, v.viewport.y, v.viewport.z, v.viewport.w);
  glEnable(GL_SCISSOR_TEST);
  // Depth clears obey the depth mask, which a translucent mesh in the previous view may have left
  // off.
  glDepthMask(GL_TRUE);
  if (v.clear == ClearMode::Color) {
    glClearColor(v.clearColor.r, v.clearColor.g, v.clearColor.b, v.clearColor.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else if (v.clear == ClearMode::Depth) {
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  glEnable(GL_DEPTH_TEST);
  // Equal depth passes, so the same mesh drawn again with a further material is not rejected by
  // its own first draw.
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);  // clockwise front faces in a left-handed scene
  glDisable(GL_BLEND);
  // Has to match the GL state just set, since DrawMesh switches blending only when this flag
  // differs. DrawQuads changes blending without touching the flag, so meshes need a new BeginView
  // after it.
  blending_ = false;
  glActiveTexture(GL_TEXTURE0);
  // Each variant takes the pass's uniforms when it is first used in it.
  view_ = v;
  // Makes the serial held by every mesh program out of date, so UseMeshProgram uploads the new
  // view's uniforms.
  ++viewSerial_;
}

void GlDrawer::UseProgram(unsigned id) {
  // Skips redundant binds. The cached id is right only as long as programs are bound through here.
  if (id == usedProgram_) return;
  glUseProgram(id);
  usedProgram_ = id;
}

const GlDrawer::MeshProgram& GlDrawer::UseMeshProgram(unsigned variant) {
  MeshProgram& p = meshPrograms_[variant];
  UseProgram(p.id);
  // Uniforms stay with their program, so a variant needs the view's values once: a hundred meshes
  // sharing one variant in a view set them a single time.
  if (p.viewSerial == viewSerial_) return p;
  p.viewSerial = viewSerial_;
  glUniformMatrix4fv(p.view, 1, GL_FALSE, glm::value_ptr(view_.view));
  glUniformMatrix4fv(p.projection, 1, GL_FALSE, glm::value_ptr(view_.projection));
  glUniform1f(p.bendDistance, Material::kBendDistance);
  if (variant & kMeshLit) {
    glUniform3fv(p.lightDirection, 1, glm::value_ptr(view_.lightDirection));
    glUniform3fv(p.lightColor, 1, glm::value_ptr(view_.lightColor));
    glUniform3fv(p.ambient, 1, glm::value_ptr(view_.ambient));
  }
  if (variant & kMeshFogged) {
    glUniform3fv(p.fogColor, 1, glm::value_ptr(view_.fogColor));
    glUniform2fv(p.fogRange, 1, glm::value_ptr(view_.fogRange));
  }
  // The sampler takes a texture unit, not a texture id; 0 is the unit BeginView makes active.
  if (variant & kMeshTextured) glUniform1i(p.texture, 0);
  return p;
}

void GlDrawer::DrawMesh(const Mesh& mesh, const Material& material, const glm::mat4& model) {
  GpuSlot& slot = mesh.gpu();
  // The upload comes first because it fills slot.count and slot.flat, both read below. A mesh
  // without triangles ends here.
  if (!EnsureMesh(mesh, slot) || slot.count == 0) return;
  const Texture* texture = material.texture().get();
  unsigned variant = 0;
  if (material.shading() == Material::Shading::Lit) variant |= kMeshLit;
  // Wholly nearer than where the fog starts, a mesh takes none of it (the clamped ramp is 0 at
  // every fragment), so it is drawn without.
  if (material.fogged() && view_.fogRange.y > view_.fogRange.x &&
      FarthestDepth(view_.view * model, mesh.boundsMin(), mesh.boundsMax()) > view_.fogRange.x) {
    // With fog from 50 to 100, a mesh whose farthest depth is 40 is drawn without fog and one
    // reaching 60 with it. An empty or reversed range turns fog off.
    variant |= kMeshFogged;
  }
  if (texture) variant |= kMeshTextured;
  if (AlphaOnly(texture)) variant |= kMeshAlphaTexture;
  if (slot.flat) variant |= kMeshFlat;
  const MeshProgram& p = UseMeshProgram(variant);
  glUniformMatrix4fv(p.model, 1, GL_FALSE, glm::value_ptr(model));
  if (variant & kMeshLit) {
    // The inverse transpose keeps normals perpendicular to their surface under uneven scaling: a
    // scale of (2, 1, 1) halves a normal's x where the model matrix would double it.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
    glUniformMatrix3fv(p.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
  }
  glUniform4fv(p.color, 1, glm::value_ptr(material.color()));
  glUniform4fv(p.qoffset, 1, glm::value_ptr(material.GetVector(Material::QOffsetID())));
  const bool blend = material.translucent();
  if (blend != blending_) {
    // Translucent surfaces blend over the picture and leave the depth to what is solid.
    if (blend) {
      glEnable(GL_BLEND);
      // Alpha has its own factors so that coverage adds up: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 =
      // 0.75, where the colour's factors would give 0.5.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else {
      glDisable(GL_BLEND);
    }
    glDepthMask(blend ? GL_FALSE : GL_TRUE);
    blending_ = blend;
  }
  // TextureId may create or upload the texture and returns its id without promising that it is
  // bound, so it is bound here.
  if (texture) glBindTexture(GL_TEXTURE_2D, TextureId(texture));
  glBindVertexArray(slot.ids[0]);
  // The null pointer is an offset of 0 into the index buffer, which the vertex array remembers.
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(slot.count), GL_UNSIGNED_INT, nullptr);
  ++frame_.draws;
  frame_.triangles += slot.count / 3;
}

// Does the uploads DrawMesh would otherwise do on first use, without drawing. What is already up
// to date costs only the version checks.
void GlDrawer::Prepare(const Mesh& mesh, const Material& material) {
  EnsureMesh(mesh, mesh.gpu());
  if (const Texture* texture = material.texture().get()) TextureId(texture);
}

void GlDrawer::DrawQuads(const QuadBatch& batch) {
  const auto& quads = batch.quads();
  if (quads.empty()) return;
  const glm::ivec2 size = context_->drawableSize();
  BindTarget(nullptr);
  glViewport(0, 0, size.x, size.y);
  // Without the depth test, quads neither hide behind the scene nor behind each other: later ones
  // in the batch cover earlier ones.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Both programs get the size up front, as the runs below may switch between them and the window
  // may have been resized since the last call.
  for (unsigned alpha = 0; alpha < 2; ++alpha) {
    UseProgram(quadPrograms_[alpha]);
    glUniform2f(quadScreen_[alpha], static_cast<float>(size.x), static_cast<float>(size.y));
  }
  glActiveTexture(GL_TEXTURE0);

  quadVertices_.clear();
  // Two triangles, 0-1-2 and 0-2-3, sharing the diagonal from corner 0 to corner 2. Culling is
  // off, so the corners may go round either way.
  static constexpr int kCorner[6] = {0, 1, 2, 0, 2, 3};
  for (const auto& q : quads) {
    for (int c : kCorner) {
      quadVertices_.insert(quadVertices_.end(), {q.corners[c].x, q.corners[c].y, q.uv[c].x, q.uv[c].y, q.color.r,
                                                 q.color.g, q.color.b, q.color.a});
    }
  }
  glBindVertexArray(quadVao_);
  glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
  // The whole batch is uploaded once, in order, so each run below is just a range of this buffer.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quadVertices_.size() * sizeof(float)), quadVertices_.data(),
               GL_STREAM_DRAW);
  // One draw per run of quads sharing a texture and a clip rectangle.
  size_t start = 0;
  while (start < quads.size()) {
    // Only neighbours are joined, since reordering would change what covers what: textures A, A,
    // B, A take three draws, not two.
    size_t end = start + 1;
    while (end < quads.size() && quads[end].texture == quads[start].texture && quads[end].clip == quads[start].clip) {
      ++end;
    }
    const glm::ivec4& clip = quads[start].clip;
    // A negative clip width means the quad is not clipped; a width of 0 is still a clip, and shows
    // nothing.
    if (clip.z >= 0) {
      glEnable(GL_SCISSOR_TEST);
      glScissor(clip.x, clip.y, clip.z, clip.w);
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    UseProgram(quadPrograms_[AlphaOnly(quads[start].texture) ? 1 : 0]);
    glBindTexture(GL_TEXTURE_2D, TextureId(quads[start].texture));
    // Six vertices a quad: a run of quads 2 to 4 starts at vertex 12 and takes 18.
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(start * 6), static_cast<GLsizei>((end - start) * 6));
    ++frame_.draws;
    frame_.triangles += 2 * (end - start);
    start = end;
  }
  glBindVertexArray(0);
  glDisable(GL_BLEND);
}

bool GlDrawer::ReadPixels(const RenderTexture* source, const glm::ivec4& rect, glm::u8vec4* out) {
  if (source) {
    EnsureTarget(*source);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source->gpu().ids[1]);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
  } else {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // The window's picture is taken from the back buffer, whose content is undefined after a swap,
    // so this has to come before Present.
    glReadBuffer(GL_BACK);
  }
  // Rows arrive bottom first, and `out` needs room for rect.z * rect.w pixels.
  glReadPixels(rect.x, rect.y, rect.z, rect.w, GL_RGBA, GL_UNSIGNED_BYTE, out);
  // Only the read binding was changed; putting it back leaves drawing to the current target
  // undisturbed.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, boundFramebuffer_);
  return true;
}

void GlDrawer::Present() {
  // The query has to end before the swap and is read after it. The fragment count is stored last,
  // because copying frame_ into lastFrame_ would overwrite it.
  fragments_.CloseFrame();
  context_->Present();
  lastFrame_ = frame_;
  frame_ = {};
  lastFrame_.fragments = fragments_.NextFrame();
}

void GlDrawer::SetCountingFragments(bool on) {
  if (on) {
    fragments_.Start();
  } else {
    fragments_.Stop();
  }
}

void GlDrawer::BindTarget(const RenderTexture* target) {
  GLuint fbo = 0;
  if (target) {
    // Making a target binds framebuffers of its own, so it has to happen before the bind below.
    EnsureTarget(*target);
    fbo = target->gpu().ids[1];
  }
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  // Remembered so that ReadPixels and EnsureTarget can go back to this target after binding
  // another.
  boundFramebuffer_ = fbo;
}

void GlDrawer::Adopt(GpuSlot& slot, GpuKind kind) {
  // Ids of an earlier context died with it; start over.
  slot = GpuSlot{};
  slot.context = serial();
  slot.kind = kind;
}

// Uploads only when needed: an up-to-date mesh returns at once, a changed one refills its existing
// buffers, and one new to this context gets its objects and vertex layout first.
bool GlDrawer::EnsureMesh(const Mesh& mesh, GpuSlot& slot) {
  if (Fresh(slot) && slot.uploadedVersion == mesh.version()) return true;
  if (!Fresh(slot)) {
    Adopt(slot, GpuKind::Mesh);
    glGenVertexArrays(1, &slot.ids[0]);
    // Ids 1 and 2 are the vertex and index buffers, id 0 the vertex array; ReleaseGpuSlot deletes
    // them by these places.
    glGenBuffers(2, &slot.ids[1]);
    glBindVertexArray(slot.ids[0]);
    glBindBuffer(GL_ARRAY_BUFFER, slot.ids[1]);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, slot.ids[2]);
    const GLsizei stride = InterleavedMesh::kFloats * sizeof(float);
    // Floats per attribute, in the order the vertices are interleaved, which puts them at bytes 0,
    // 12, 24 and 32.
    const int sizes[4] = {3, 3, 2, 4};
    size_t offset = 0;
    for (GLuint a = 0; a < 4; ++a) {
      glEnableVertexAttribArray(a);
      glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
      offset += static_cast<size_t>(sizes[a]) * sizeof(float);
    }
  } else {
    glBindVertexArray(slot.ids[0]);
    // The vertex array does not keep the GL_ARRAY_BUFFER binding, so it is bound again; the index
    // buffer comes back with the vertex array.
    glBindBuffer(GL_ARRAY_BUFFER, slot.ids[1]);
  }
  const InterleavedMesh data = InterleavedMesh::From(mesh);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(float)), data.vertices.data(),
               GL_STATIC_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
               data.indices.data(), GL_STATIC_DRAW);
  // Unbound so that a later index buffer binding cannot replace the one recorded in this mesh's
  // vertex array.
  glBindVertexArray(0);
  slot.count = static_cast<uint32_t>(mesh.triangles().size());
  slot.flat = data.flat;
  slot.uploadedVersion = mesh.version();
  return true;
}

unsigned GlDrawer::TextureId(const Texture* texture) {
  if (!texture) return white_;
  if (texture->isRenderTexture()) {
    const auto& target = static_cast<const RenderTexture&>(*texture);
    EnsureTarget(target);
    return target.gpu().ids[0];
  }
  const auto& t2 = static_cast<const Texture2D&>(*texture);
  GpuSlot& slot = t2.gpu();
  // A version that differs means Apply was called since the upload; the pixels are then sent again
  // under the same id.
  if (Fresh(slot) && slot.uploadedVersion == t2.version()) return slot.ids[0];
  if (!Fresh(slot)) {
    Adopt(slot, GpuKind::Texture);
    glGenTextures(1, &slot.ids[0]);
  }
  glBindTexture(GL_TEXTURE_2D, slot.ids[0]);
  if (t2.format() == TextureFormat::Alpha8) {
    // One channel on the GPU too; the shaders read it as alpha (AlphaOnly).
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, t2.width(), t2.height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                 t2.GetRawTextureData().data());
  } else {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t2.width(), t2.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 t2.GetRawTextureData().data());
  }
  // The smaller levels are computed from level 0, so they are made again after each upload.
  if (t2.mipmaps()) glGenerateMipmap(GL_TEXTURE_2D);
  SetFilter(t2, t2.mipmaps());
  slot.uploadedVersion = t2.version();
  return slot.ids[0];
}

void GlDrawer::EnsureTarget(const RenderTexture& target) {
  GpuSlot& slot = target.gpu();
  // No version is compared, as a target's size is fixed and its pixels are made on the GPU;
  // belonging to this context is enough.
  if (Fresh(slot)) return;
  Adopt(slot, GpuKind::RenderTarget);
  glGenTextures(1, &slot.ids[0]);
  glBindTexture(GL_TEXTURE_2D, slot.ids[0]);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, target.width(), target.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  SetFilter(target, false);
  glGenFramebuffers(1, &slot.ids[1]);
  glGenRenderbuffers(1, &slot.ids[2]);
  glBindRenderbuffer(GL_RENDERBUFFER, slot.ids[2]);
  // 32 bits or more get a float depth buffer, 17 to 31 get 24 bits, and 16 or less, 0 included,
  // get 16.
  GLenum depth = target.depthBits() >= 32  ? GL_DEPTH_COMPONENT32F
                 : target.depthBits() > 16 ? GL_DEPTH_COMPONENT24
                                           : GL_DEPTH_COMPONENT16;
  glRenderbufferStorage(GL_RENDERBUFFER, depth, target.width(), target.height());
  glBindFramebuffer(GL_FRAMEBUFFER, slot.ids[1]);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, slot.ids[0], 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, slot.ids[2]);
  glClearColor(0, 0, 0, 0);
  // A scissor left on by a view would confine the clear to its rectangle, and storage allocated
  // without data holds undefined pixels.
  glDisable(GL_SCISSOR_TEST);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glBindFramebuffer(GL_FRAMEBUFFER, boundFramebuffer_);
}

void ReleaseGpuSlot(GpuSlot& slot) {
  // Ids are deleted only while the context that made them is the live one; under a later context
  // the same numbers could name other objects. The slot is emptied either way.
  if (g_live && slot.context == g_live->serial()) {
    switch (slot.kind) {
      case GpuKind::Mesh:
        glDeleteVertexArrays(1, &slot.ids[0]);
        glDeleteBuffers(2, &slot.ids[1]);
        break;
      case GpuKind::Texture: glDeleteTextures(1, &slot.ids[0]); break;
      case GpuKind::RenderTarget:
        glDeleteTextures(1, &slot.ids[0]);
        glDeleteFramebuffers(1, &slot.ids[1]);
        glDeleteRenderbuffers(1, &slot.ids[2]);
        break;
      case GpuKind::None: break;
    }
  }
  slot = GpuSlot{};
}

}  // namespace engine::detail
