/*
 * Switches the view by giving one of four virtual cameras the active priority and playing the
 * matching state on the rig's animator. Separately, it slides the player zone camera's follow
 * offset between two limits over several frames.
 */
#include "core/CameraController.h"

#include "platform/anim/Animator.h"
#include "platform/runtime/Runtime.h"
#include "platform/view/VirtualCamera.h"

namespace game {

void CameraController::SetTargets(CameraTarget target) {
  // All are set idle first, so at most one ends up active; a target outside the four leaves them
  // all idle.
  for (auto* cam : {&mergeGridVirtualCamera, &playerZoneVirtualCamera, &battleVirtualCamera, &entityMiddleVirtualCamera})
    if (*cam) (*cam)->SetPriority(kIdlePriority);
  const char* state = nullptr;
  rt::Ref<view::VirtualCamera>* chosen = nullptr;
  switch (target) {
    case CameraTarget::MergeGrid:
      state = "MergeGrid", chosen = &mergeGridVirtualCamera;
      break;
    case CameraTarget::PlayerZone:
      state = "PlayerZone", chosen = &playerZoneVirtualCamera;
      break;
    case CameraTarget::Battle:
      state = "Battle", chosen = &battleVirtualCamera;
      break;
    case CameraTarget::EntityMiddle:
      state = "EntityMiddle", chosen = &entityMiddleVirtualCamera;
      break;
    default:
      return;
  }
  if (cameraRigAnim) cameraRigAnim->Play(state);
  if (*chosen) (*chosen)->SetPriority(kActivePriority);
}

void CameraController::SetCameraDistance(float distance) {
  // Ends a slide still under way, which would otherwise pull the offset towards its old goal.
  StopAllSequences();
  // The distance is a share from 0 to 1: limits of 10 and 20 on an axis with 0.25 give 12.5.
  const float t = rt::Clamp01(distance);
  const rt::Vec3 offset = playerZoneMinCameraOffset + (playerZoneMaxCameraOffset - playerZoneMinCameraOffset) * t;
  StartSequence(ChangeOffset(playerZoneVirtualCamera, offset));
}

rt::Sequence CameraController::ChangeOffset(rt::Ref<view::VirtualCamera> camera, rt::Vec3 newOffset) {
  while (camera) {
    const rt::Vec3 current = camera->followOffset();
    // The step is a speed times the frame time and does not pass the goal, so the loop ends there,
    // or earlier if the camera goes.
    const rt::Vec3 next = rt::MoveTowards(current, newOffset, changeOffsetSpeed * runtime().time().deltaTime);
    camera->SetFollowOffset(next);
    if (rt::NearlyEqual(next, newOffset)) co_return;
    co_await rt::EndOfFrame{};
  }
}

}  // namespace game
