#include "platform/view/CameraRig.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/DetMath.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Runtime.h"
#include "platform/view/Camera.h"

namespace view {
namespace {
float SmoothStep(float t) {
  t = rt::Clamp01(t);
  return t * t * (3.0f - 2.0f * t);
}
}  // namespace

void CameraRig::Awake() {
  camera_ = gameObject().GetComponent<Camera>();
  if (!camera_) camera_ = &gameObject().AddComponent<Camera>();
  hook_ = runtime().AddHook(rt::Phase::LateFrame, [this](rt::Runtime& rt) {
    if (!isActiveAndEnabled()) return;
    // A long stall (a breakpoint, a dragged window) must not skip the blend.
    UpdateRig(std::min(rt.time().unscaledDeltaTime, rt::Time::kMaxFrameTime));
  });
}

void CameraRig::OnDestroy() {
  if (hook_) runtime().RemoveHook(hook_);
  hook_ = 0;
}

VirtualCamera* CameraRig::PickWinner() {
  VirtualCamera* best = nullptr;
  for (VirtualCamera* c : scratch_) {
    if (!best || c->priority() > best->priority() ||
        (c->priority() == best->priority() && c->stamp() > best->stamp()))
      best = c;
  }
  return best;
}

CameraPose CameraRig::CurrentPose() const {
  return CameraPose{transform().position() - shakeOffset_, transform().rotation(), camera_->fieldOfView};
}

void CameraRig::Shake(float amplitude, float seconds) {
  if (!(seconds > 0.0f) || !(amplitude > 0.0f)) return;
  const float now = shakeSeconds_ > 0.0f ? shakeAmplitude_ * shakeLeft_ / shakeSeconds_ : 0.0f;
  if (amplitude < now) return;
  shakeAmplitude_ = amplitude;
  shakeSeconds_ = seconds;
  shakeLeft_ = seconds;
}

void CameraRig::Apply(const CameraPose& pose) {
  // A fixed pattern of two sines, not random draws: the game's generator is
  // not for the eye's effects.
  shakeOffset_ = rt::Vec3(0.0f);
  if (shakeLeft_ > 0.0f) {
    const float a = shakeAmplitude_ * shakeLeft_ / shakeSeconds_;
    const rt::Vec3 right = pose.rotation * rt::Vec3(1.0f, 0.0f, 0.0f);
    const rt::Vec3 up = pose.rotation * rt::Vec3(0.0f, 1.0f, 0.0f);
    shakeOffset_ =
        right * (a * rt::det::Sin(shakeTime_ * 63.0f)) + up * (a * 0.7f * rt::det::Sin(shakeTime_ * 47.0f + 1.3f));
  }
  transform().SetPosition(pose.position + shakeOffset_);
  transform().SetRotation(pose.rotation);
  camera_->fieldOfView = pose.fieldOfView;
}

void CameraRig::UpdateRig(float deltaTime) {
  if (shakeLeft_ > 0.0f) {
    shakeLeft_ = std::max(0.0f, shakeLeft_ - deltaTime);
    shakeTime_ += deltaTime;
  }
  scratch_.clear();
  VirtualCamera::Collect(runtime(), scratch_);
  for (VirtualCamera* c : scratch_) c->Advance(deltaTime);

  VirtualCamera* winner = PickWinner();
  if (!winner) {
    live_.reset();
    blending_ = false;
    return;  // nothing drives the camera: it stays where it is
  }
  if (winner != live_.get()) {
    // The first camera ever cuts in; later changes blend from the current pose,
    // which may itself be the middle of an earlier blend.
    const bool first = !hasDriven_;
    hasDriven_ = true;
    live_ = winner;
    blendFrom_ = CurrentPose();
    blendElapsed_ = 0.0f;
    blending_ = !first && blendTime > 0.0f;
  }
  const CameraPose target = winner->Pose();
  if (!blending_) {
    Apply(target);
    return;
  }
  blendElapsed_ += deltaTime;
  const float t = SmoothStep(blendElapsed_ / blendTime);
  CameraPose pose;
  pose.position = glm::mix(blendFrom_.position, target.position, t);
  pose.rotation = rt::Slerp(blendFrom_.rotation, target.rotation, t);
  pose.fieldOfView = blendFrom_.fieldOfView + (target.fieldOfView - blendFrom_.fieldOfView) * t;
  Apply(pose);
  if (blendElapsed_ >= blendTime) blending_ = false;
}

}  // namespace view
