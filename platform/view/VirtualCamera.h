#pragma once
// One framing of the scene. The camera rig (CameraRig) lets the active virtual
// camera of highest priority drive the real camera.
//
// Position: the follow target's position plus the follow offset (in world
// axes), or the virtual camera's own position when it follows nothing.
// Rotation: towards the look-at target, else towards the look-at point, else
// the virtual camera's own rotation.
#include <optional>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Transform.h"

namespace view {

struct CameraPose {
  rt::Vec3 position{0.0f};
  rt::Quat rotation = rt::IdentityQuat();
  float fieldOfView = 60.0f;
};

class VirtualCamera : public rt::Component {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  rt::Ref<rt::Transform> follow;
  rt::Ref<rt::Transform> lookAt;
  std::optional<rt::Vec3> lookAtPoint;  // used while lookAt is empty
  // Seconds the followed position takes to close most (95%) of a gap; 0 keeps
  // the camera locked to the target.
  float followDamping = 0.0f;

  int priority() const { return priority_; }
  void SetPriority(int priority);

  rt::Vec3 followOffset() const { return followOffset_; }
  void SetFollowOffset(rt::Vec3 offset) { followOffset_ = offset; }

  // The framing now. Advance() moves the damped follow position; the rig calls
  // it once a frame for every active virtual camera.
  CameraPose Pose() const;
  void Advance(float deltaTime);

  // Active and enabled virtual cameras of `runtime`, in no fixed order.
  static void Collect(const rt::Runtime& runtime, std::vector<VirtualCamera*>& out);
  // Rises each time a camera is enabled or given a priority: ties in priority
  // go to the most recent.
  uint64_t stamp() const { return stamp_; }

 public:
  // Runtime tear-down frees components without calls; the destructor still
  // takes this one off the enabled list.
  ~VirtualCamera() override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  rt::Vec3 TargetPosition() const;

  int priority_ = 10;
  rt::Vec3 followOffset_{0.0f, 10.0f, -10.0f};
  std::optional<rt::Vec3> damped_;
  uint64_t stamp_ = 0;
};

}  // namespace view
