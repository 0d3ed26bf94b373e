// The GLSL programs of the OpenGL backend: bent meshes in their variants, and screen quads.
#pragma once

#include <string>

namespace engine::detail {

// Every mesh is bent by its material's "_QOffset" (Material::kBendDistance says how). The mesh
// program comes in variants, one per set of these bits, each with only the work its
// materials need: a software rasteriser runs both sides of a branch on every fragment.
enum MeshVariant : unsigned {
  kMeshLit = 1,       // the directional light and the ambient, per vertex
  kMeshFogged = 2,    // fades into the fog with distance
  kMeshTextured = 4,  // samples the material's texture
  // With kMeshTextured: the texture has one channel, read as white with it as alpha.
  kMeshAlphaTexture = 8,
  // Every triangle's corners are alike in colour and normal: the colour goes unsmoothed, one
  // value a triangle, which the rasteriser does not interpolate.
  kMeshFlat = 16,
};
constexpr unsigned kMeshVariants = 32;  // those with kMeshAlphaTexture but not kMeshTextured unused

// Sources without a version line: BuildGlProgram puts the dialect's in front, then the
// variant's defines (LIT, FOGGED, TEXTURED, ALPHA_TEXTURE, FLAT; the quad program takes only
// ALPHA_TEXTURE), then, for fragment shaders, the texture read Sample(), which ALPHA_TEXTURE
// changes.
extern const char* const kMeshVertexShader;
extern const char* const kMeshFragmentShader;
extern const char* const kQuadVertexShader;
extern const char* const kQuadFragmentShader;

// "#define LIT\n" and so on for a mesh variant; ALPHA_TEXTURE's alone is a quad variant's.
std::string MeshVariantDefines(unsigned variant);

// Compiles and links under the dialect's header, `defines` after it; 0 with `error` filled
// when the driver refuses.
unsigned BuildGlProgram(const char* vertexSource, const char* fragmentSource, const std::string& defines,
                        std::string& error);

}  // namespace engine::detail
