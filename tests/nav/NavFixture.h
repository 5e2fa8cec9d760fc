#pragma once
// A headless runtime on a flat round ground of radius 30 with one box and one
// cylinder standing on it.
#include <gtest/gtest.h>

#include <string>

#include "platform/nav/NavAgent.h"
#include "platform/nav/NavWorld.h"
#include "platform/runtime/Runtime.h"

class NavTest : public ::testing::Test {
 protected:
  static constexpr float kGroundRadius = 30.0f;
  // A 4 x 4 box at (0, 0, 10) and a cylinder of radius 2 at (-10, 0, -10).
  static nav::NavGeometry Location() {
    nav::NavGeometry g;
    g.AddDisc(rt::Vec3(0.0f), kGroundRadius);
    g.boxes.push_back({rt::Vec3(0, 1, 10), rt::Vec3(2, 1, 2), 0.0f});
    g.cylinders.push_back({rt::Vec3(-10, 1, -10), 2.0f, 1.0f});
    return g;
  }

  void SetUp() override { ASSERT_TRUE(world().Build(Location())); }

  nav::NavWorld& world() { return nav::NavWorld::Of(runtime); }

  // Fixed steps of the real frame loop.
  void Step(int steps = 1) {
    for (int i = 0; i < steps; ++i) runtime.Frame(rt::Time::kFixedStep);
  }
  void Seconds(float s) { Step(static_cast<int>(s / rt::Time::kFixedStep + 0.5f)); }

  nav::NavAgent& Agent(rt::Vec3 position, float radius = 0.5f, const std::string& name = "agent") {
    rt::GameObject& o = runtime.CreateObject(name);
    o.transform().SetPosition(position);
    auto& a = o.AddComponent<nav::NavAgent>();
    a.SetRadius(radius);
    return a;
  }
  static rt::Vec3 Pos(const nav::NavAgent& a) { return a.transform().position(); }
  static float Flat(rt::Vec3 a, rt::Vec3 b) { return glm::length(rt::Vec2(a.x - b.x, a.z - b.z)); }

  rt::Runtime runtime;
};
