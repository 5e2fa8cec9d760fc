#include "platform/runtime/Math.h"

#include <algorithm>
#include <cmath>

namespace rt {
namespace {

// Slerp past the shorter-way flip and the near-equal blend: `angle` is
// det::Acos(cosTheta), which a caller may already hold. A turn that completes
// (t = 1, common when the step covers what is left) has t * angle == angle:
// that sine is the divisor's.
Quat SlerpArc(const Quat& from, const Quat& z, float t, float angle) {
  const float whole = det::Sin(angle);
  const float part = t == 1.0f ? whole : det::Sin(t * angle);
  return (det::Sin((1.0f - t) * angle) * from + part * z) / whole;
}

}  // namespace

Quat LookRotation(Vec3 forward, Vec3 up) {
  if (glm::length(forward) < 1e-6f) return IdentityQuat();
  forward = glm::normalize(forward);
  if (std::abs(glm::dot(forward, glm::normalize(up))) > 0.9999f) up = Vec3(0, 0, 1);
  return glm::quatLookAtLH(forward, up);
}

Quat Euler(Vec3 degrees) {
  const Vec3 r = degrees * kDeg2Rad;
  const Quat qx = AngleAxis(r.x, Vec3(1, 0, 0));
  const Quat qy = AngleAxis(r.y, Vec3(0, 1, 0));
  const Quat qz = AngleAxis(r.z, Vec3(0, 0, 1));
  return qy * qx * qz;
}

Vec3 EulerAngles(const Quat& q) {
  // Inverse of Euler(): extract Y-X-Z.
  const glm::mat3 m = glm::mat3_cast(q);
  float x = det::Asin(std::clamp(-m[2][1], -1.0f, 1.0f));
  float y, z;
  if (std::abs(m[2][1]) < 0.9999f) {
    y = det::Atan2(m[2][0], m[2][2]);
    z = det::Atan2(m[0][1], m[1][1]);
  } else {
    y = det::Atan2(-m[0][2], m[0][0]);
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
  return 2.0f * det::Acos(d) * kRad2Deg;
}

// AngleBetween and Slerp fused: both take the arc cosine of the same |dot|,
// which every agent's turn computes each step.
Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
  const float dot = glm::dot(from, to);
  const float d = std::min(std::abs(dot), 1.0f);
  const float halfArc = det::Acos(d);
  const float angle = 2.0f * halfArc * kRad2Deg;
  if (angle < 1e-4f) return to;
  const float t = std::min(1.0f, maxDegrees / angle);
  const float cosTheta = dot < 0.0f ? -dot : dot;
  // Slerp's own arc cosine would be of this same value (d is |dot| unless
  // clamped, and a clamped one takes the blend below).
  if (cosTheta > 1.0f - glm::epsilon<float>() || cosTheta != d || !(cosTheta > 0.0f)) return Slerp(from, to, t);
  return SlerpArc(from, dot < 0.0f ? -to : to, t, halfArc);
}

Quat AngleAxis(float radians, Vec3 axis) {
  double s, c;
  det::SinCos(static_cast<double>(radians) * 0.5, s, c);
  const Vec3 v = axis * static_cast<float>(s);
  return Quat(static_cast<float>(c), v.x, v.y, v.z);
}

// As glm's: the shorter way round, and a straight blend when the two are
// nearly the same (the sine below would divide by almost nothing).
Quat Slerp(const Quat& from, const Quat& to, float t) {
  Quat z = to;
  float cosTheta = glm::dot(from, to);
  if (cosTheta < 0.0f) {
    z = -to;
    cosTheta = -cosTheta;
  }
  if (cosTheta > 1.0f - glm::epsilon<float>()) {
    return Quat(glm::mix(from.w, z.w, t), glm::mix(from.x, z.x, t), glm::mix(from.y, z.y, t),
                glm::mix(from.z, z.z, t));
  }
  return SlerpArc(from, z, t, det::Acos(cosTheta));
}

Mat4 Rotate(const Mat4& m, float radians, Vec3 axis) {
  double sd, cd;
  det::SinCos(radians, sd, cd);
  const float s = static_cast<float>(sd), c = static_cast<float>(cd);
  const Vec3 a = glm::normalize(axis);
  const Vec3 k = (1.0f - c) * a;
  const Vec3 c0(c + k.x * a.x, k.x * a.y + s * a.z, k.x * a.z - s * a.y);
  const Vec3 c1(k.y * a.x - s * a.z, c + k.y * a.y, k.y * a.z + s * a.x);
  const Vec3 c2(k.z * a.x + s * a.y, k.z * a.y - s * a.x, c + k.z * a.z);
  Mat4 r;
  r[0] = m[0] * c0.x + m[1] * c0.y + m[2] * c0.z;
  r[1] = m[0] * c1.x + m[1] * c1.y + m[2] * c1.z;
  r[2] = m[0] * c2.x + m[1] * c2.y + m[2] * c2.z;
  r[3] = m[3];
  return r;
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
