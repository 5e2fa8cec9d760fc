/*
 * Wraps raw OpenGL calls for programs, object names, textures and streamed buffers. BuildProgram
 * puts the version line and the defines before both bodies, compiles them and links the result; a
 * failure at any stage frees what was made and returns 0 with the log. The Make functions hand new
 * names to owners that release them through the Delete functions. These calls act on the current
 * context, and uploads leave their object bound.
 */
#include "platform/render/GlUtil.h"

namespace render::gl {
namespace {
const char* VersionLine() {
  return IsDesktop() ? "#version 330 core\n"
                               : "#version 300 es\nprecision highp float;\nprecision mediump sampler2D;\n";
}

// Joins three strings into one source, with the version line first because GLSL allows only
// comments and blank space before it. The caller owns the returned shader.
GLuint Compile(GLenum kind, const char* defines, const char* body, std::string& error) {
  const GLuint shader = glCreateShader(kind);
  const char* parts[] = {VersionLine(), defines, body};
  glShaderSource(shader, 3, parts, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the closing zero. A driver with no log reports 0, and the one
    // zeroed char then reads as an empty string.
    std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1));
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    error = std::string(kind == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log.data();
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}
}  // namespace

GLuint BuildProgram(const char* vertexBody, const char* fragmentBody, std::string& error, const char* defines) {
  const GLuint vs = Compile(GL_VERTEX_SHADER, defines, vertexBody, error);
  if (!vs) return 0;
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, defines, fragmentBody, error);
  if (!fs) {
    glDeleteShader(vs);
    return 0;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // A shader attached to a program is only marked for deletion, so it lives exactly as long as the
  // program and needs no further care here.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1));
    glGetProgramInfoLog(program, length, nullptr, log.data());
    error = std::string("link: ") + log.data();
    glDeleteProgram(program);
    return 0;
  }
  return program;
}

void DeleteBuffer(GLuint id) { glDeleteBuffers(1, &id); }
void DeleteVertexArray(GLuint id) { glDeleteVertexArrays(1, &id); }
void DeleteTexture(GLuint id) { glDeleteTextures(1, &id); }
// A name the linker dropped gives -1, which is remembered like any other location; the glUniform
// calls ignore -1.
GLint UniformCache::operator()(GLuint program, const char* name) {
  for (const Known& k : known_)
    if (k.program == program && k.name == name) return k.location;
  const GLint location = glGetUniformLocation(program, name);
  known_.push_back({program, name, location});
  return location;
}

void DeleteProgram(GLuint id) { glDeleteProgram(id); }
void DeleteFramebuffer(GLuint id) { glDeleteFramebuffers(1, &id); }
void DeleteRenderbuffer(GLuint id) { glDeleteRenderbuffers(1, &id); }

Buffer MakeBuffer() {
  GLuint id = 0;
  glGenBuffers(1, &id);
  return Buffer(id);
}
VertexArray MakeVertexArray() {
  GLuint id = 0;
  glGenVertexArrays(1, &id);
  return VertexArray(id);
}
Texture MakeTexture() {
  GLuint id = 0;
  glGenTextures(1, &id);
  return Texture(id);
}

// Leaves the texture bound to the active unit.
void UploadRgba(GLuint texture, int width, int height, const unsigned char* rgba, bool repeat, bool mipmaps) {
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Images arrive top row first; uv (0,0) is the top-left corner.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  if (mipmaps) {
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  } else {
    // The default minifying filter reads mipmaps; without them the texture would be incomplete and
    // would not sample properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  }
}

// The caller keeps capacity beside its buffer, starting at 0. It doubles from 4096 and never
// shrinks: 10000 bytes into a new buffer give 4096, 8192, then 16384. The buffer stays bound.
void Stream(GLenum target, GLuint buffer, size_t& capacity, const void* data, size_t bytes) {
  glBindBuffer(target, buffer);
  if (bytes > capacity) {
    size_t grown = capacity ? capacity : 4096;
    while (grown < bytes) grown *= 2;
    capacity = grown;
  }
  // Fresh storage each time (orphaning): the driver need not wait for the
  // draws that still read last frame's data.
  glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_DYNAMIC_DRAW);
  if (bytes) glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

}  // namespace render::gl
