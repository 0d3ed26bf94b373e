#define GL_GLEXT_PROTOTYPES 1
#include "engine/render/gl/GlProgram.h"

#include <GL/glcorearb.h>

#include "engine/render/gl/GlContext.h"

#include <vector>

namespace engine::detail {

const char* const kMeshVertexShader = R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uView;
uniform mat4 uProjection;
uniform vec4 uQOffset;
uniform float uBendDistance;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out float vDepth;
void main() {
  vec4 viewPosition = uView * (uModel * vec4(aPosition, 1.0));
  vDepth = viewPosition.z;
  float d = max(viewPosition.z, 0.0) / uBendDistance;
  viewPosition.xyz += uQOffset.xyz * (d * d);
  gl_Position = uProjection * viewPosition;
  vNormal = uNormalMatrix * aNormal;
  vUv = aUv;
  vColor = aColor;
}
)";

const char* const kMeshFragmentShader = R"(in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in float vDepth;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform int uLit;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform int uFogged;
uniform int uAlphaOnly;
out vec4 fragColor;
void main() {
  vec4 t = texture(uTexture, vUv);
  if (uAlphaOnly != 0) t = vec4(1.0, 1.0, 1.0, t.r);
  vec4 c = uColor * vColor * t;
  if (uLit != 0) {
    vec3 n = length(vNormal) > 0.0 ? normalize(vNormal) : vec3(0.0);
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    c.rgb *= uAmbient + uLightColor * diffuse;
  }
  // Fog by the unbent depth: the bend is a picture effect, the distance is the scene's.
  if (uFogged != 0 && uFogRange.y > uFogRange.x) {
    float f = clamp((vDepth - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
    c.rgb = mix(c.rgb, uFogColor, f);
  }
  fragColor = c;
}
)";

const char* const kQuadVertexShader = R"(layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
  vUv = aUv;
  vColor = aColor;
}
)";

const char* const kQuadFragmentShader = R"(in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uAlphaOnly;
out vec4 fragColor;
void main() {
  vec4 t = texture(uTexture, vUv);
  if (uAlphaOnly != 0) t = vec4(1.0, 1.0, 1.0, t.r);
  fragColor = vColor * t;
}
)";

namespace {

GLuint Compile(GLenum kind, const char* source, std::string& error) {
  GLuint shader = glCreateShader(kind);
  // The context's dialect goes first: its version line, and the precision an ES context needs.
  const char* sources[2] = {GlContext::ShaderPreamble(), source};
  glShaderSource(shader, 2, sources, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<size_t>(length > 0 ? length : 1));
    glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
    error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

unsigned BuildGlProgram(const char* vertexSource, const char* fragmentSource, std::string& error) {
  GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, error);
  if (!vs) return 0;
  GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
  if (!fs) {
    glDeleteShader(vs);
    return 0;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = {0};
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    error = std::string("link: ") + log;
    glDeleteProgram(program);
    return 0;
  }
  return program;
}

}  // namespace engine::detail
