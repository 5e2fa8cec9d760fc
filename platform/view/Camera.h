#pragma once
// The camera the scene is seen through, and the projections the game uses.
//
// Screen points are in pixels from the bottom-left corner of the screen; their
// z is the depth along the camera's forward axis in world units (negative
// behind the camera). The world is left-handed (+X right, +Y up, +Z forward),
// so the projection is glm's left-handed one and +X shows to the right.
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Fwd.h"
#include "platform/runtime/Math.h"

namespace view {

struct Ray {
  rt::Vec3 origin{0.0f};
  rt::Vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
  rt::Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

// What a camera shows a frame with, taken as a value: what projects points
// after the camera has moved on (a placement made later for a frame already
// stepped) must use these, and projects to the same bits as the camera did.
struct ScreenProjection {
  rt::Mat4 view{1.0f};
  rt::Mat4 projection{1.0f};
  int width = 1;
  int height = 1;
  rt::Vec3 WorldToScreenPoint(rt::Vec3 world) const;
};

class Camera : public rt::Component {
 public:
  // The screen a camera starts with, and what headless runs keep: the same as
  // the interface canvas's default, so that screen points from the camera and
  // canvas placement agree without a window.
  static constexpr int kDefaultWidth = 1080;
  static constexpr int kDefaultHeight = 1920;

  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 400.0f;
  rt::Vec4 backgroundColor{0.62f, 0.80f, 0.93f, 1.0f};

  // The window sets this whenever its drawable size changes.
  void SetScreenSize(int width, int height);
  int pixelWidth() const { return width_; }
  int pixelHeight() const { return height_; }
  float aspect() const { return static_cast<float>(width_) / static_cast<float>(height_); }

  // The camera tagged "MainCamera" that is active and enabled in `runtime`, or
  // else the first active and enabled camera there; nullptr when none is.
  static Camera* Main(const rt::Runtime& runtime);

  rt::Mat4 viewMatrix() const;
  rt::Mat4 projectionMatrix() const;
  rt::Mat4 viewProjection() const { return projectionMatrix() * viewMatrix(); }

  rt::Vec3 WorldToScreenPoint(rt::Vec3 world) const;
  // The matrices and screen size as they stand: for many points a frame.
  ScreenProjection screenProjection() const { return {viewMatrix(), projectionMatrix(), width_, height_}; }
  // Inverse of WorldToScreenPoint: z is the depth in front of the camera.
  rt::Vec3 ScreenToWorldPoint(rt::Vec3 screen) const;
  // Ray from the near plane through the screen point (x, y in pixels).
  Ray ScreenPointToRay(rt::Vec2 screen) const;
  Ray ScreenPointToRay(rt::Vec3 screen) const { return ScreenPointToRay(rt::Vec2(screen)); }

 public:
  // Runtime tear-down frees components without calls; the destructor still
  // takes this one off the enabled list.
  ~Camera() override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  int width_ = kDefaultWidth;
  int height_ = kDefaultHeight;
  // The matrices as last computed: every health bar and marker projects a
  // point each frame. The view follows the transform's version, the
  // projection the values it is made of.
  mutable rt::Mat4 view_{1.0f};
  mutable uint32_t viewVersion_ = 0;
  mutable bool viewCached_ = false;
  mutable rt::Mat4 projection_{1.0f};
  mutable rt::Vec4 projectionKey_{0.0f};  // field of view, near, far, aspect
  mutable bool projectionCached_ = false;
};

}  // namespace view
