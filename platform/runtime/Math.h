#pragma once
// Vector math for the whole game. The world is +X right, +Y up, +Z forward
// (left-handed, as the content is authored); rotations use glm's quaternions,
// and a rotation's forward is rotation * (0, 0, 1).
#define GLM_FORCE_SILENT_WARNINGS
#ifndef GLM_ENABLE_EXPERIMENTAL
#define GLM_ENABLE_EXPERIMENTAL
#endif
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/runtime/DetMath.h"

namespace rt {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

inline Quat IdentityQuat() { return Quat(1.0f, 0.0f, 0.0f, 0.0f); }

// Rotation whose forward (+Z) points along `forward`, keeping `up` as close as possible.
Quat LookRotation(Vec3 forward, Vec3 up = Vec3(0, 1, 0));
// Rotation from Euler angles in degrees, applied Z, then X, then Y.
Quat Euler(Vec3 degrees);
Vec3 EulerAngles(const Quat& q);  // degrees, each in [0, 360)
// glm's angleAxis, slerp and rotate with the game's own sine and cosine (see
// DetMath.h): anything that decides play rotates through these.
Quat AngleAxis(float radians, Vec3 axis);
Quat Slerp(const Quat& from, const Quat& to, float t);
Mat4 Rotate(const Mat4& m, float radians, Vec3 axis);
// Rotates `from` toward `to` by at most `maxDegrees`.
Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees);
float AngleBetween(const Quat& a, const Quat& b);  // degrees

Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDistance);
float MoveTowards(float current, float target, float maxDelta);
inline float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * Clamp01(t); }
// Vector equality used by the game: distance below 0.00001.
inline bool NearlyEqual(Vec3 a, Vec3 b) { return glm::length(a - b) < 1e-5f; }

}  // namespace rt
