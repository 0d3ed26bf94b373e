#define GL_GLEXT_PROTOTYPES 1
#include "engine/render/gl/GlProgram.h"

#include <GL/glcorearb.h>

#include <vector>

#include "engine/render/gl/GlContext.h"

namespace engine::detail {

// Light and fog are worked out per vertex, leaving each fragment a few multiplies: meshes are
// flat-shaded, so a triangle's corners share its normal and the light is the same across it,
// and the fog's ramp is linear in the depth, so interpolating it gives what each fragment would
// have worked out; only its clamp is left to the fragment. The material's colour and the light
// go into the vertex colour, so a fragment interpolates one colour and, fogged, one float. Where
// every triangle's corners are alike in colour and normal (FLAT), that colour is the triangle's,
// not interpolated at all. All of it differs from working it out per fragment by rounding alone.
const char* const kMeshVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uView;
uniform mat4 uProjection;
uniform vec4 uQOffset;
uniform float uBendDistance;
uniform vec4 uColor;
#ifdef FLAT
flat out vec4 vColor;
#else
out vec4 vColor;
#endif
#ifdef LIT
uniform mat3 uNormalMatrix;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
#endif
#ifdef FOGGED
uniform vec2 uFogRange;
out float vFog;
#endif
#ifdef TEXTURED
out vec2 vUv;
#endif
void main() {
  vec4 viewPosition = uView * (uModel * vec4(aPosition, 1.0));
  float d = max(viewPosition.z, 0.0) / uBendDistance;
#ifdef FOGGED
  // By the unbent depth: the bend is a picture effect, the distance is the scene's.
  vFog = (viewPosition.z - uFogRange.x) / (uFogRange.y - uFogRange.x);
#endif
  viewPosition.xyz += uQOffset.xyz * (d * d);
  gl_Position = uProjection * viewPosition;
  vColor = uColor * aColor;
#ifdef LIT
  vec3 n = uNormalMatrix * aNormal;
  n = length(n) > 0.0 ? normalize(n) : vec3(0.0);
  vColor.rgb *= uAmbient + uLightColor * max(dot(n, -uLightDirection), 0.0);
#endif
#ifdef TEXTURED
  vUv = aUv;
#endif
}
)";

const char* const kMeshFragmentShader = R"(
#ifdef FLAT
flat in vec4 vColor;
#else
in vec4 vColor;
#endif
#ifdef FOGGED
uniform vec3 uFogColor;
in float vFog;
#endif
#ifdef TEXTURED
uniform sampler2D uTexture;
in vec2 vUv;
#endif
out vec4 fragColor;
void main() {
  vec4 c = vColor;
#ifdef TEXTURED
  c *= Sample(uTexture, vUv);
#endif
#ifdef FOGGED
  c.rgb = mix(c.rgb, uFogColor, clamp(vFog, 0.0, 1.0));
#endif
  fragColor = c;
}
)";

const char* const kQuadVertexShader = R"(
layout(location = 0) in vec2 aPosition;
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

const char* const kQuadFragmentShader = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = vColor * Sample(uTexture, vUv); }
)";

std::string MeshVariantDefines(unsigned variant) {
  std::string defines;
  if (variant & kMeshLit) defines += "#define LIT\n";
  if (variant & kMeshFogged) defines += "#define FOGGED\n";
  if (variant & kMeshTextured) defines += "#define TEXTURED\n";
  if (variant & kMeshAlphaTexture) defines += "#define ALPHA_TEXTURE\n";
  if (variant & kMeshFlat) defines += "#define FLAT\n";
  return defines;
}

namespace {

// Put before every fragment shader's source: its texture read. OpenGL ES has no texture swizzle,
// so a one-channel texture (the glyph atlas) is made white with that channel as alpha here, in
// the variants built for one (ALPHA_TEXTURE), and other variants read the texture as it is.
constexpr const char* kSampleFunction = R"(
#ifdef ALPHA_TEXTURE
vec4 Sample(sampler2D t, vec2 uv) { return vec4(1.0, 1.0, 1.0, texture(t, uv).r); }
#else
vec4 Sample(sampler2D t, vec2 uv) { return texture(t, uv); }
#endif
)";

GLuint Compile(GLenum kind, const char* source, const std::string& defines, std::string& error) {
  GLuint shader = glCreateShader(kind);
  // The context's dialect goes first (its version line, and the precision an ES context needs),
  // then the variant's defines. The sources keep to what GLSL ES 3.00 also has.
  const char* parts[4] = {GlContext::ShaderPreamble(), defines.c_str(),
                          kind == GL_FRAGMENT_SHADER ? kSampleFunction : "", source};
  glShaderSource(shader, 4, parts, nullptr);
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

unsigned BuildGlProgram(const char* vertexSource, const char* fragmentSource, const std::string& defines,
                        std::string& error) {
  GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, defines, error);
  if (!vs) return 0;
  GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, defines, error);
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
