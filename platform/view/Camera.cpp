/*
 * Converts points between the world and screen pixels, and keeps a process-wide list of enabled
 * cameras from which Main picks one for a runtime. World to screen goes through the cached view
 * and projection matrices, while the way back works from the field of view, aspect and transform
 * directly, so a change to one path must be matched in the other.
 */
#include "platform/view/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

#include "platform/runtime/DetMath.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"

namespace view {
namespace {
// Cameras active and enabled, in the order they became so.
std::vector<Camera*>& Enabled() {
  static std::vector<Camera*> cameras;
  return cameras;
}
void Forget(Camera* c) {
  auto& list = Enabled();
  list.erase(std::remove(list.begin(), list.end(), c), list.end());
}
}  // namespace

void Camera::OnEnable() {
  // Removing first keeps a camera from being listed twice and puts it at the end of the order.
  Forget(this);
  Enabled().push_back(this);
}
void Camera::OnDisable() { Forget(this); }
void Camera::OnDestroy() { Forget(this); }
Camera::~Camera() { Forget(this); }

void Camera::SetScreenSize(int width, int height) {
  // At least 1 each way, because aspect() divides by the height and ScreenToWorldPoint by both.
  width_ = std::max(1, width);
  height_ = std::max(1, height);
}

Camera* Camera::Main(const rt::Runtime& runtime) {
  Camera* first = nullptr;
  for (Camera* c : Enabled()) {
    if (&c->runtime() != &runtime) continue;
    if (c->gameObject().CompareTag("MainCamera")) return c;
    // Only remembered: a tagged camera later in the list still wins.
    if (!first) first = c;
  }
  return first;
}

rt::Mat4 Camera::viewMatrix() const {
  const rt::Transform& t = transform();
  const uint32_t version = t.version();
  if (viewCached_ && viewVersion_ == version) return view_;
  const rt::Vec3 eye = t.position();
  view_ = glm::lookAtLH(eye, eye + t.forward(), t.up());
  viewVersion_ = version;
  viewCached_ = true;
  return view_;
}

rt::Mat4 Camera::projectionMatrix() const {
  // These fields are public, so no setter could mark the cache stale; comparing the values catches
  // every change.
  const rt::Vec4 key(fieldOfView, nearClipPlane, farClipPlane, aspect());
  if (projectionCached_ && key == projectionKey_) return projection_;
  projection_ = glm::perspectiveLH_NO(fieldOfView * rt::kDeg2Rad, aspect(), nearClipPlane, farClipPlane);
  projectionKey_ = key;
  projectionCached_ = true;
  return projection_;
}

rt::Vec3 ScreenProjection::WorldToScreenPoint(rt::Vec3 world) const {
  const rt::Vec4 eye = view * rt::Vec4(world, 1.0f);
  const rt::Vec4 clip = projection * eye;
  // A point in the camera's own plane has no projection; put it at the centre.
  if (std::abs(clip.w) < 1e-7f) return rt::Vec3(width * 0.5f, height * 0.5f, eye.z);
  // Maps -1..1 to pixels: x of 0.5 on a 1080 wide screen gives 0.75 * 1080 = 810. Behind the
  // camera w is negative and the point comes out mirrored, so callers need the sign of z.
  const rt::Vec2 ndc = rt::Vec2(clip) / clip.w;
  return rt::Vec3((ndc.x * 0.5f + 0.5f) * width, (ndc.y * 0.5f + 0.5f) * height, eye.z);
}

rt::Vec3 Camera::WorldToScreenPoint(rt::Vec3 world) const { return screenProjection().WorldToScreenPoint(world); }

rt::Vec3 Camera::ScreenToWorldPoint(rt::Vec3 screen) const {
  // Half the view's height at depth 1. At 60 degrees it is about 0.577, so on a 1080 x 1920 screen
  // the right edge at depth 10 lies 0.577 * 0.5625 * 10, about 3.25 units, from the axis.
  const float tanHalf = rt::det::Tan(fieldOfView * 0.5f * rt::kDeg2Rad);
  const float nx = screen.x / width_ * 2.0f - 1.0f;
  const float ny = screen.y / height_ * 2.0f - 1.0f;
  const rt::Vec3 local(nx * tanHalf * aspect() * screen.z, ny * tanHalf * screen.z, screen.z);
  const rt::Transform& t = transform();
  return t.position() + t.rotation() * local;
}

Ray Camera::ScreenPointToRay(rt::Vec2 screen) const {
  const rt::Vec3 nearPoint = ScreenToWorldPoint(rt::Vec3(screen, nearClipPlane));
  const rt::Vec3 farPoint = ScreenToWorldPoint(rt::Vec3(screen, nearClipPlane + 1.0f));
  return Ray{nearPoint, glm::normalize(farPoint - nearPoint)};
}

}  // namespace view
