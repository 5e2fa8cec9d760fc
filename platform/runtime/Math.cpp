#include "platform/runtime/Math.h"

#include <algorithm>
#include <cmath>

namespace rt {

Quat LookRotation(Vec3 forward, Vec3 up) {
  if (glm::length(forward) < 1e-6f) return IdentityQuat();
  forward = glm::normalize(forward);
  if (std::abs(glm::dot(forward, glm::normalize(up))) > 0.9999f) up = Vec3(0, 0, 1);
  return glm::quatLookAtLH(forward, up);
}

Quat Euler(Vec3 degrees) {
  const Vec3 r = degrees * kDeg2Rad;
  const Quat qx = glm::angleAxis(r.x, Vec3(1, 0, 0));
  const Quat qy = glm::angleAxis(r.y, Vec3(0, 1, 0));
  const Quat qz = glm::angleAxis(r.z, Vec3(0, 0, 1));
  return qy * qx * qz;
}

Vec3 EulerAngles(const Quat& q) {
  // Inverse of Euler(): extract Y-X-Z.
  const glm::mat3 m = glm::mat3_cast(q);
  float x = std::asin(std::clamp(-m[2][1], -1.0f, 1.0f));
  float y, z;
  if (std::abs(m[2][1]) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  auto wrap = [](float deg) {
    deg = std::fmod(deg, 360.0f);
    return deg < 0.0f ? deg + 360.0f : deg;
  };
  return Vec3(wrap(x * kRad2Deg), wrap(y * kRad2Deg), wrap(z * kRad2Deg));
}

float AngleBetween(const Quat& a, const Quat& b) {
  const float d = std::min(std::abs(glm::dot(a, b)), 1.0f);
  return 2.0f * std::acos(d) * kRad2Deg;
}

Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
  const float angle = AngleBetween(from, to);
  if (angle < 1e-4f) return to;
  const float t = std::min(1.0f, maxDegrees / angle);
  return glm::slerp(from, to, t);
}

Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDistance) {
  const Vec3 d = target - current;
  const float len = glm::length(d);
  if (len <= maxDistance || len < 1e-9f) return target;
  return current + d / len * maxDistance;
}

float MoveTowards(float current, float target, float maxDelta) {
  if (std::abs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

}  // namespace rt
