/*
 * Draws the live particles of the frame as one instanced batch of camera-facing quads. Init builds
 * the program and a fixed unit quad; Draw then gathers particles from the active effects into a
 * reused list, streams it to the GPU and draws the quad once per entry. It relies on the depth
 * left by the solid scene, so it must run after that.
 */
#include "platform/render/ParticlePass.h"

#include "platform/fx/ParticleEffect.h"
#include "platform/render/Shaders.h"

namespace render {

bool ParticlePass::Init(std::string& error) {
  uniform_ = {};  // program names may come round again
  program_ = gl::Program(gl::BuildProgram(shaders::kParticleVertex, shaders::kParticleFragment, error));
  if (!program_) return false;
  vao_ = gl::MakeVertexArray();
  corners_ = gl::MakeBuffer();
  instances_ = gl::MakeBuffer();
  glBindVertexArray(vao_.get());
  // Corner order suits a triangle strip: bottom left, bottom right, top left, top right.
  const float corners[] = {-1, -1, 1, -1, -1, 1, 1, 1};
  glBindBuffer(GL_ARRAY_BUFFER, corners_.get());
  glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glBindVertexArray(0);
  effects_.reserve(256);
  billboards_.reserve(8192);
  return true;
}

void ParticlePass::Draw(rt::Runtime& runtime, const FrameView& view, RenderStats& stats) {
  effects_.clear();
  billboards_.clear();
  fx::ParticleEffect::CollectActive(runtime, effects_);
  // Particles with no size or no alpha would show nothing, so they are left out of the upload and
  // the count.
  for (const fx::ParticleEffect* e : effects_)
    for (const fx::Particle& p : e->particles())
      if (p.size > 0.0f && p.color.a > 0.0f) billboards_.push_back({rt::Vec4(p.position, p.size), p.color});
  if (billboards_.empty()) return;

  gl::Stream(GL_ARRAY_BUFFER, instances_.get(), capacity_, billboards_.data(),
             billboards_.size() * sizeof(Billboard));
  const GLuint p = program_.get();
  glUseProgram(p);
  glUniformMatrix4fv(uniform_(p, "uViewProj"), 1, GL_FALSE, &view.viewProj[0][0]);
  glUniform3f(uniform_(p, "uRight"), view.right.x, view.right.y, view.right.z);
  glUniform3f(uniform_(p, "uUp"), view.up.x, view.up.y, view.up.z);
  glEnable(GL_DEPTH_TEST);
  // Particles are hidden by solid things in front but write no depth, so they do not cut holes in
  // one another.
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // This blend expects colour already multiplied by alpha.
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glBindVertexArray(vao_.get());
  glBindBuffer(GL_ARRAY_BUFFER, instances_.get());
  for (GLuint a = 1; a <= 2; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribPointer(a, 4, GL_FLOAT, GL_FALSE, sizeof(Billboard),
                          reinterpret_cast<void*>((a - 1) * sizeof(rt::Vec4)));
    // A divisor of 1 steps these attributes once per quad; the corners step per vertex.
    glVertexAttribDivisor(a, 1);
  }
  glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(billboards_.size()));
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  ++stats.drawCalls;
  stats.particles += static_cast<int>(billboards_.size());
}

}  // namespace render
