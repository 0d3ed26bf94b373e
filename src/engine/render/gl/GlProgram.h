// The GLSL programs of the OpenGL backend: lit or unlit bent meshes, and screen quads.
#pragma once

#include <string>

namespace engine::detail {

// Every mesh is bent by the material's "_QOffset": in camera space a vertex at depth d in front
// of the camera moves by _QOffset.xyz * (d / kBendDistance)^2, so x bends the world sideways and
// a negative y makes it fall away toward the horizon; at zero nothing moves.
constexpr float kBendDistance = 100.0f;

extern const char* const kMeshVertexShader;
extern const char* const kMeshFragmentShader;
extern const char* const kQuadVertexShader;
extern const char* const kQuadFragmentShader;

// Compiles and links; 0 with `error` filled when the driver refuses.
unsigned BuildGlProgram(const char* vertexSource, const char* fragmentSource, std::string& error);

}  // namespace engine::detail
