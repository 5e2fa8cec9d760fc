#pragma once
// Small OpenGL helpers for the renderer (internal to platform/render).
// Shaders are written once in the subset that GLSL 3.30 core and GLSL ES 3.00
// share; the version line is prepended here.
#include "platform/render/Gl.h"

#include <string>
#include <vector>

namespace render::gl {

// Compiles and links a program; on failure returns 0 and fills `error` with
// the driver's log. `defines` (e.g. "#define X\n") goes before both bodies,
// so that one source can make variants.
GLuint BuildProgram(const char* vertexBody, const char* fragmentBody, std::string& error, const char* defines = "");

// Uniform locations of a pass's programs, each asked of the driver once:
// asking every frame is a round trip that a threaded driver must wait for.
// A pass keeps its own, since program names belong to one context.
class UniformCache {
 public:
  GLint operator()(GLuint program, const char* name);

 private:
  struct Known {
    GLuint program;
    std::string name;
    GLint location;
  };
  std::vector<Known> known_;  // a dozen entries: a plain list is quickest
};

// Owns one GL object name; moves, never copies.
template <void (*Delete)(GLuint)>
class Name {
 public:
  Name() = default;
  explicit Name(GLuint id) : id_(id) {}
  Name(Name&& o) noexcept : id_(o.id_) { o.id_ = 0; }
  Name& operator=(Name&& o) noexcept {
    if (this != &o) {
      reset();
      id_ = o.id_;
      o.id_ = 0;
    }
    return *this;
  }
  ~Name() { reset(); }
  GLuint get() const { return id_; }
  explicit operator bool() const { return id_ != 0; }
  void reset() {
    if (id_) Delete(id_);
    id_ = 0;
  }

 private:
  GLuint id_ = 0;
};

void DeleteBuffer(GLuint id);
void DeleteVertexArray(GLuint id);
void DeleteTexture(GLuint id);
void DeleteProgram(GLuint id);
void DeleteFramebuffer(GLuint id);
void DeleteRenderbuffer(GLuint id);

using Buffer = Name<DeleteBuffer>;
using VertexArray = Name<DeleteVertexArray>;
using Texture = Name<DeleteTexture>;
using Program = Name<DeleteProgram>;
using Framebuffer = Name<DeleteFramebuffer>;
using Renderbuffer = Name<DeleteRenderbuffer>;

Buffer MakeBuffer();
VertexArray MakeVertexArray();
Texture MakeTexture();

// Uploads 8-bit RGBA pixels (rows top to bottom) with mipmaps and the given wrap.
void UploadRgba(GLuint texture, int width, int height, const unsigned char* rgba, bool repeat, bool mipmaps);

// Streams `bytes` into a dynamic buffer, growing it (by doubling) when needed.
void Stream(GLenum target, GLuint buffer, size_t& capacity, const void* data, size_t bytes);

}  // namespace render::gl
