/*
 * Turns an animator's current pose into a world matrix and a glow for one renderable. The part's
 * own movement applies first, then its resting matrix, then tilt and scale about the animator's
 * object, and last a vertical shift. Without a pose source the resting matrix comes back
 * unchanged.
 */
#include "platform/render/Pose.h"

#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/view/Renderable.h"

namespace render {

PosedResult Posed(view::Renderable& r, const rt::Mat4& rest, const PoseScale& scale, float deltaTime) {
  const anim::Animator* animator = r.poseSource.get();
  if (!animator) return {rest, 0.0f};
  const anim::Pose& p = animator->pose();

  // Pieces first, in their own space.
  rt::Mat4 local(1.0f);
  switch (r.posePart) {
    case view::PosePart::Whole:
      break;
    case view::PosePart::Barrel:
      local = glm::translate(local, rt::Vec3(0, 0, -p.recoil * scale.recoilDistance));
      break;
    case view::PosePart::Guns:
      // With recoil 1 and a distance of 0.5, guns move back 0.175 where a barrel moves 0.5.
      local = glm::translate(local, rt::Vec3(0, 0, -p.recoil * scale.recoilDistance * 0.35f));
      break;
    case view::PosePart::Rotor: {
      // The phase counts turns, and keeping its fraction saves precision: 0.9 plus 0.2 becomes
      // 0.1.
      r.spinPhase = std::fmod(r.spinPhase + p.rotorSpeed * deltaTime, 1.0f);
      // A near-zero axis cannot be normalized, so it falls back to straight up.
      const rt::Vec3 axis = glm::length(r.spinAxis) > 1e-6f ? glm::normalize(r.spinAxis) : rt::Vec3(0, 1, 0);
      local = glm::rotate(local, r.spinPhase * 2.0f * rt::kPi, axis);
      break;
    }
  }

  // Then the whole model about the animator's object: roll over, pop in
  // scale, and move up or down in world units.
  const rt::Transform& root = animator->transform();
  const rt::Mat4 rootWorld = root.localToWorld();
  rt::Mat4 about(1.0f);
  if (p.deathTilt != 0.0f)
    about = glm::rotate(about, p.deathTilt * scale.toppleDegrees * rt::kDeg2Rad, rt::Vec3(0, 0, 1));
  // Clamped at zero, since a negative scale would mirror the model.
  if (p.arrivalPop != 1.0f) about = glm::scale(about, rt::Vec3(std::max(p.arrivalPop, 0.0f)));
  const float lift = p.hoverBob + p.heldLift * scale.liftHeight - p.deathSink * scale.sinkDepth -
                     p.groundDrop * scale.dropDepth;
  rt::Mat4 model = rest * local;
  // Going into the object's space and back makes its origin the pivot.
  if (about != rt::Mat4(1.0f)) model = rootWorld * about * glm::inverse(rootWorld) * model;
  if (lift != 0.0f) model = glm::translate(rt::Mat4(1.0f), rt::Vec3(0, lift, 0)) * model;
  return {model, p.blink * scale.blinkGlow};
}

}  // namespace render
