/*
 * Works out a camera pose from a follow target, an offset and something to look at, and lists the
 * enabled cameras for the rig to choose among. Advance moves the damped position and Pose only
 * reads it, so Advance has to run first in a frame.
 */
#include "platform/view/VirtualCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/DetMath.h"
#include "platform/runtime/GameObject.h"

namespace view {
namespace {
std::vector<VirtualCamera*>& Enabled() {
  static std::vector<VirtualCamera*> cameras;
  return cameras;
}
void Forget(VirtualCamera* c) {
  auto& list = Enabled();
  list.erase(std::remove(list.begin(), list.end(), c), list.end());
}
uint64_t NextStamp() {
  static uint64_t counter = 0;
  return ++counter;
}
}  // namespace

void VirtualCamera::SetPriority(int priority) {
  priority_ = priority;
  // Setting the same priority again still renews the stamp, and so wins a tie.
  stamp_ = NextStamp();
}

void VirtualCamera::OnEnable() {
  Forget(this);
  Enabled().push_back(this);
  stamp_ = NextStamp();
  // Forgetting the old position makes a re-enabled camera start at its target instead of gliding
  // in from where it was.
  damped_.reset();
}
void VirtualCamera::OnDisable() { Forget(this); }
void VirtualCamera::OnDestroy() { Forget(this); }
VirtualCamera::~VirtualCamera() { Forget(this); }

void VirtualCamera::Collect(const rt::Runtime& runtime, std::vector<VirtualCamera*>& out) {
  for (VirtualCamera* c : Enabled())
    if (&c->runtime() == &runtime) out.push_back(c);
}

rt::Vec3 VirtualCamera::TargetPosition() const {
  if (const rt::Transform* f = follow.get()) return f->position() + followOffset_;
  return transform().position();
}

void VirtualCamera::Advance(float deltaTime) {
  const rt::Vec3 target = TargetPosition();
  if (!damped_ || followDamping <= 0.0f || !follow) {
    damped_ = target;
    return;
  }
  // ln(20) ~ 3: after followDamping seconds 5% of the gap is left.
  const float k = 1.0f - rt::det::Exp(-3.0f * deltaTime / followDamping);
  *damped_ += (target - *damped_) * k;
}

CameraPose VirtualCamera::Pose() const {
  CameraPose pose;
  pose.position = (damped_ && follow && followDamping > 0.0f) ? *damped_ : TargetPosition();
  pose.fieldOfView = fieldOfView;
  std::optional<rt::Vec3> aim;
  if (const rt::Transform* l = lookAt.get())
    aim = l->position();
  else if (lookAtPoint)
    aim = *lookAtPoint;
  // An aim point at the camera itself gives no direction, so the camera's own rotation is used.
  if (aim && glm::length(*aim - pose.position) > 1e-5f)
    pose.rotation = rt::LookRotation(*aim - pose.position);
  else
    pose.rotation = transform().rotation();
  return pose;
}

}  // namespace view
