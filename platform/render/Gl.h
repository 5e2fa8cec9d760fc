#pragma once
// The one place that picks the GL API: the desktop loader (OpenGL 3.3 core)
// or GLES3, which the browser maps onto WebGL2. Everything the renderer calls
// is in the part both share.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace render::gl {

// True on desktop OpenGL, false on OpenGL ES (the browser).
inline bool IsDesktop() {
#ifdef __EMSCRIPTEN__
  return false;
#else
  return epoxy_is_desktop_gl();
#endif
}

// The name of the window framebuffer's colour buffer in queries: desktop GL
// names the left one of a stereo pair, GLES has one.
inline GLenum WindowColourBuffer() {
#ifdef __EMSCRIPTEN__
  return GL_BACK;
#else
  return epoxy_is_desktop_gl() ? GL_BACK_LEFT : GL_BACK;
#endif
}

// The context's version as major * 10 + minor.
inline int Version() {
#ifdef __EMSCRIPTEN__
  return 30;
#else
  return epoxy_gl_version();
#endif
}

}  // namespace render::gl
