#pragma once
// Switches between the four views by virtual-camera priority and widens or
// narrows the squad view with the size of the player's squad.
#include "core/CameraTarget.h"
#include "core/Singleton.h"
#include "platform/anim/Fwd.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Sequence.h"
#include "platform/view/Fwd.h"

namespace game {

class CameraController : public Singleton<CameraController> {
 public:
  static constexpr int kActivePriority = 10;
  static constexpr int kIdlePriority = 1;

  float changeOffsetSpeed = 10.0f;
  rt::Ref<view::VirtualCamera> mergeGridVirtualCamera;
  rt::Ref<view::VirtualCamera> playerZoneVirtualCamera;
  rt::Ref<view::VirtualCamera> battleVirtualCamera;
  rt::Ref<view::VirtualCamera> entityMiddleVirtualCamera;
  rt::Ref<anim::Animator> cameraRigAnim;
  rt::Vec3 playerZoneMinCameraOffset{0.0f, 20.0f, -16.0f};
  rt::Vec3 playerZoneMaxCameraOffset{0.0f, 34.0f, -28.0f};

  void SetTargets(CameraTarget target);
  void SetCameraDistance(float distance);

 private:
  rt::Sequence ChangeOffset(rt::Ref<view::VirtualCamera> camera, rt::Vec3 newOffset);
};

}  // namespace game
