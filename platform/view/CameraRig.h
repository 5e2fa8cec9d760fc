#pragma once
// The brain of the virtual-camera rig. It sits on the main camera's object and,
// in every frame's LateFrame phase, lets the active virtual camera of highest
// priority drive that camera. When the winner changes, the camera blends from
// where it is to the new framing over blendTime seconds, eased (smoothstep),
// while the new framing keeps following its target.
//
// The game plays the rig's view states ("MergeGrid", "PlayerZone", "Battle",
// "EntityMiddle") on an animation controller added to the same object; the
// framing itself comes from the virtual cameras.
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/view/Fwd.h"
#include "platform/view/VirtualCamera.h"

namespace view {

class CameraRig : public rt::Component {
 public:
  float blendTime = 0.6f;  // seconds; 0 cuts

  VirtualCamera* liveCamera() const { return live_.get(); }
  bool isBlending() const { return blending_; }

  // One rig update: picks the winner, advances the blend, places the camera.
  // Run by the LateFrame hook with the frame's real time; public for tools
  // that drive the camera without running frames.
  void UpdateRig(float deltaTime);

  // A short shake of the view, `amplitude` world units at first and dying out
  // over `seconds`; a stronger shake replaces a weaker one. Moves only the
  // view: the rig's poses and blends never see it.
  void Shake(float amplitude, float seconds);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  VirtualCamera* PickWinner();  // among scratch_
  void Apply(const CameraPose& pose);
  CameraPose CurrentPose() const;

  Camera* camera_ = nullptr;
  int hook_ = 0;
  rt::Ref<VirtualCamera> live_;
  bool hasDriven_ = false;
  bool blending_ = false;
  float blendElapsed_ = 0.0f;
  CameraPose blendFrom_;
  std::vector<VirtualCamera*> scratch_;
  float shakeAmplitude_ = 0.0f;
  float shakeSeconds_ = 0.0f;
  float shakeLeft_ = 0.0f;
  float shakeTime_ = 0.0f;
  rt::Vec3 shakeOffset_{0.0f};  // in the camera's position now
};

}  // namespace view
