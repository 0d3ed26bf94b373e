// Smoke program of the browser build: the library checks, then, in a page, a WebGL 2 context that
// clears and draws, SDL2_mixer playing a WAV and an MP3, and the touches the page sends.
#include "checks.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <SDL_mixer.h>
#include <emscripten.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// The typeof test yields 0 under node, where naming an undeclared document directly would throw a
// ReferenceError.
EM_JS(int, HasDocument, (), { return typeof document !== 'undefined' ? 1 : 0; });
// The window object exists only in a page, so PageWidth and PageHeight may be called only once
// HasDocument has returned 1; main keeps that order.
EM_JS(int, PageWidth, (), { return window.innerWidth; });
EM_JS(int, PageHeight, (), { return window.innerHeight; });

constexpr float kClear[3] = {0.10f, 0.50f, 0.60f};
constexpr float kTriangle[3] = {1.00f, 0.60f, 0.10f};
constexpr int kCheckFrame = 3;  // late enough for the canvas to have its drawing-buffer size

// State shared by main, the Start functions and Frame. It sits at namespace scope because Frame
// still uses it after main has returned.
struct App {
  smoke::Tally tally;
  SDL_Window* window = nullptr;
  GLuint program = 0;
  GLuint vao = 0;
  Mix_Chunk* beep = nullptr;
  Mix_Music* music = nullptr;
  int frame = 0;
};
App app;

// Returns the shader name even when compilation fails, and writes to failure only in that case.
// Two calls can therefore share one failure string and be tested once afterwards; if both fail,
// the second log replaces the first. The log is cut to 511 characters plus the terminator.
GLuint Compile(GLenum kind, const char* source, smoke::Failure& failure) {
  const GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[512] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    failure = log;
  }
  return shader;
}

// A GL ES 3.0 context on the canvas, and a program in the GLSL ES 3.00 dialect.
smoke::Failure StartGraphics() {
  // SDL reads these attributes when it creates the window and context, so they must be set before
  // both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  app.window = SDL_CreateWindow("smoke", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, PageWidth(),
                                PageHeight(), SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI);
  if (app.window == nullptr) return SDL_GetError();
  if (SDL_GL_CreateContext(app.window) == nullptr) return SDL_GetError();
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  const auto* glsl = reinterpret_cast<const char*>(glGetString(GL_SHADING_LANGUAGE_VERSION));
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(app.window, &w, &h);
  std::printf("smoke: %s; %s; drawable %dx%d for a %dx%d page\n", version, glsl, w, h, PageWidth(), PageHeight());
  // Compares just the 13 characters of the prefix, so whatever text follows the version number is
  // accepted.
  if (version == nullptr || std::strncmp(version, "OpenGL ES 3.0", 13) != 0) return "no OpenGL ES 3.0 context";

  smoke::Failure failure;
  const GLuint vs = Compile(GL_VERTEX_SHADER,
                            "#version 300 es\n"
                            "layout(location = 0) in vec2 position;\n"
                            "void main() { gl_Position = vec4(position, 0.0, 1.0); }\n",
                            failure);
  const GLuint fs = Compile(GL_FRAGMENT_SHADER,
                            "#version 300 es\n"
                            "precision mediump float;\n"
                            "uniform vec3 colour;\n"
                            "out vec4 fragment;\n"
                            "void main() { fragment = vec4(colour, 1.0); }\n",
                            failure);
  if (!failure.empty()) return failure;
  app.program = glCreateProgram();
  glAttachShader(app.program, vs);
  glAttachShader(app.program, fs);
  glLinkProgram(app.program);
  GLint linked = 0;
  glGetProgramiv(app.program, GL_LINK_STATUS, &linked);
  if (!linked) return "program did not link";

  const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.0f, 0.5f};
  GLuint buffer = 0;
  glGenVertexArrays(1, &app.vao);
  glBindVertexArray(app.vao);
  glGenBuffers(1, &buffer);
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  // Attribute 0 matches layout(location = 0) in the vertex shader. Stride 0 means tightly packed
  // pairs, and the null pointer is offset 0 in the bound buffer. The vertex array records this, so
  // Frame needs to bind only app.vao.
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  return glGetError() == GL_NO_ERROR ? "" : "GL error while setting up";
}

// A quarter second of 440 Hz as a 16-bit mono WAV file in memory.
std::vector<std::uint8_t> Beep() {
  constexpr int kRate = 22050, kSamples = kRate / 4;
  std::vector<std::uint8_t> wav;
  // Appends the low bytes of value, least significant first, as WAV requires: put(22050, 4) gives
  // 22 56 00 00 in hex.
  const auto put = [&](std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) wav.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
  };
  const auto tag = [&](const char* four) { wav.insert(wav.end(), four, four + 4); };
  // The comma operators run left to right, which fixes the byte order. With 22050 / 4 = 5512
  // samples the data takes 11024 bytes, and the RIFF size is 36 + 11024 = 11060, which leaves out
  // the first 8 bytes.
  tag("RIFF"), put(36 + kSamples * 2, 4), tag("WAVE");
  tag("fmt "), put(16, 4), put(1, 2), put(1, 2), put(kRate, 4), put(kRate * 2, 4), put(2, 2), put(16, 2);
  tag("data"), put(kSamples * 2, 4);
  for (int i = 0; i < kSamples; ++i) {
    const double s = std::sin(2.0 * M_PI * 440.0 * i / kRate) * 8000.0;
    // Going through int16_t and then uint16_t keeps the two's complement bits of negative samples:
    // -1 becomes FFFF.
    put(static_cast<std::uint16_t>(static_cast<std::int16_t>(s)), 2);
  }
  return wav;
}

// The device is opened before anything is loaded because the mixer converts samples to the output
// format on loading.
smoke::Failure StartAudio() {
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) return Mix_GetError();
  int rate = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&rate, &format, &channels);
  std::printf("smoke: audio %d Hz, %d channels, driver %s\n", rate, channels, SDL_GetCurrentAudioDriver());
  const std::vector<std::uint8_t> wav = Beep();
  // The final 1 makes the mixer close the stream. The chunk holds its own converted samples, so
  // wav may go out of scope while the beep is still playing.
  app.beep = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
  if (app.beep == nullptr) return std::string("WAV: ") + Mix_GetError();
  if (Mix_PlayChannel(-1, app.beep, 0) < 0) return Mix_GetError();
  app.music = Mix_LoadMUS("/smoke/tone.mp3");
  if (app.music == nullptr) return std::string("MP3: ") + Mix_GetError();
  const double length = Mix_MusicDuration(app.music);
  std::printf("smoke: MP3 of %.2f s\n", length);
  // The margin allows for padding added by MP3 encoding; a negative duration, the mixer's error
  // result, also fails here.
  if (length < 0.9 || length > 1.2) return "MP3 length differs from the 1 s encoded";
  return Mix_PlayMusic(app.music, -1) == 0 ? "" : Mix_GetError();
}

// Rounds each colour channel to 0..255 and allows a difference of 2 either way: 0.60 becomes 153,
// so 151 to 155 pass. Alpha is not compared.
bool Near(const GLubyte* pixel, const float* colour) {
  for (int i = 0; i < 3; ++i) {
    if (std::abs(pixel[i] - static_cast<int>(colour[i] * 255.0f + 0.5f)) > 2) return false;
  }
  return true;
}

// The centre shows the triangle and a corner the clear colour, read back from the frame drawn.
smoke::Failure CheckPixels(int w, int h) {
  // At mid-height the triangle spans x from -0.25 to 0.25 in clip space, so the centre pixel lies
  // well inside it. Pixel (2, 2), counted from the bottom left, lies outside.
  GLubyte centre[4] = {}, corner[4] = {};
  glReadPixels(w / 2, h / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, centre);
  glReadPixels(2, 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, corner);
  if (!Near(centre, kTriangle)) return "the triangle is not at the centre";
  if (!Near(corner, kClear)) return "the corner is not the clear colour";
  return "";
}

// Runs once per browser frame: drains the event queue, redraws the scene, and on frame kCheckFrame
// reports the pixel check and the totals.
void Frame() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_FINGERDOWN) {
      std::printf("smoke: finger down at %.3f,%.3f\n", static_cast<double>(e.tfinger.x),
                  static_cast<double>(e.tfinger.y));
    } else if (e.type == SDL_MOUSEBUTTONDOWN) {
      // SDL can also synthesise a mouse event from a touch, so one tap may print both a finger
      // line and a mouse line; the suffix tells them apart.
      std::printf("smoke: mouse down at %d,%d%s\n", e.button.x, e.button.y,
                  e.button.which == SDL_TOUCH_MOUSEID ? " (from a touch)" : "");
    }
  }
  int w = 0, h = 0;
  // Asked for again on every frame so that the viewport follows a change in canvas size.
  SDL_GL_GetDrawableSize(app.window, &w, &h);
  glViewport(0, 0, w, h);
  glClearColor(kClear[0], kClear[1], kClear[2], 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glUseProgram(app.program);
  glUniform3fv(glGetUniformLocation(app.program, "colour"), 1, kTriangle);
  glBindVertexArray(app.vao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  // Equality makes the report happen once. The pixels are read in the same callback that drew
  // them, since the browser may clear the drawing buffer after presenting it.
  if (++app.frame == kCheckFrame) {
    app.tally.Report("webgl2 pixels", CheckPixels(w, h));
    std::printf("smoke: %d passed, %d failed\n", app.tally.passed, app.tally.failed);
    std::printf("smoke: ready\n");
  }
}

}  // namespace

int main() {
  smoke::RunLibraryChecks(app.tally);
  if (!HasDocument()) {
    // Under node there is no canvas and no AudioContext: the library checks are the run.
    std::printf("smoke: %d passed, %d failed\n", app.tally.passed, app.tally.failed);
    return app.tally.failed == 0 ? 0 : 1;
  }
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "smoke: SDL_Init FAILED: %s\n", SDL_GetError());
    return 1;
  }
  app.tally.Report("webgl2 context", StartGraphics());
  // Audio is tried even when graphics failed, so both outcomes are tallied.
  app.tally.Report("audio", StartAudio());
  // Without a window Frame cannot draw, so the totals it would have printed are printed here.
  if (app.window == nullptr) {
    std::printf("smoke: %d passed, %d failed\n", app.tally.passed, app.tally.failed);
    return 1;
  }
  // A rate of 0 leaves the timing to requestAnimationFrame. With false the call returns at once,
  // and main ends while Frame goes on being called.
  emscripten_set_main_loop(Frame, 0, false);
  return 0;
}
