// The desktop's OpenGL header, for the browser build: WebGL 2 is OpenGL ES 3.0, so the drawer's
// calls come from the ES 3.0 header. Only the browser build puts this folder on the include path.
#pragma once

#include <GLES3/gl3.h>

// ES 3.0 attaches a texture to a framebuffer by its target; the drawer's targets are 2D.
inline void glFramebufferTexture(GLenum target, GLenum attachment, GLuint texture, GLint level) {
  glFramebufferTexture2D(target, attachment, GL_TEXTURE_2D, texture, level);
}
