// Desktop OpenGL: one GL_SAMPLES_PASSED query over each frame.
#define GL_GLEXT_PROTOTYPES 1
#include "engine/render/gl/FragmentCounter.h"

#include <GL/glcorearb.h>

namespace engine::detail {

bool FragmentCounter::Supported() { return true; }

void FragmentCounter::Start() {
  // Starting twice keeps the running query, as GL allows one active query per target.
  if (query_) return;
  glGenQueries(1, &query_);
  glBeginQuery(GL_SAMPLES_PASSED, query_);
}

void FragmentCounter::Stop() {
  if (!query_) return;
  glEndQuery(GL_SAMPLES_PASSED);
  glDeleteQueries(1, &query_);
  // Zero marks counting as off, which makes a second Stop, or the destructor's, do nothing.
  query_ = 0;
}

void FragmentCounter::CloseFrame() {
  if (query_) glEndQuery(GL_SAMPLES_PASSED);
}

uint64_t FragmentCounter::NextFrame() {
  if (!query_) return 0;
  GLuint64 samples = 0;
  glGetQueryObjectui64v(query_, GL_QUERY_RESULT, &samples);
  // Beginning the same query again discards its old result, so the count has to be read first.
  glBeginQuery(GL_SAMPLES_PASSED, query_);
  return samples;
}

}  // namespace engine::detail
