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
};
constexpr unsigned kMeshVariants = 8;

// Sources without a version line: BuildGlProgram puts the dialect's in front, and the mesh
// variant's defines (LIT, FOGGED, TEXTURED) after it.
extern const char* const kMeshVertexShader;
extern const char* const kMeshFragmentShader;
extern const char* const kQuadVertexShader;
extern const char* const kQuadFragmentShader;

// "#define LIT\n" and so on for a mesh variant.
std::string MeshVariantDefines(unsigned variant);

// Compiles and links under the dialect's header, `defines` after it; 0 with `error` filled
// when the driver refuses.
unsigned BuildGlProgram(const char* vertexSource, const char* fragmentSource, const std::string& defines,
                        std::string& error);

}  // namespace engine::detail
