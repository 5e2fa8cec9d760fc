/*
 * Gives each physics test a runtime of its own, fills it with tagged and positioned objects, and
 * moves time on by whole fixed steps. The collider helpers return references, so a test can change
 * a collider further before it casts a ray or steps.
 */
#pragma once
// A headless runtime with helpers to place colliders.
#include <gtest/gtest.h>

#include <string>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/runtime/Runtime.h"

class PhysicsTest : public ::testing::Test {
 protected:
  // One fixed step, with its physics phase.
  void Step(int steps = 1) {
    for (int i = 0; i < steps; ++i) runtime.Frame(rt::Time::kFixedStep);
  }
  phys::PhysicsWorld& world() { return phys::PhysicsWorld::Of(runtime); }

  rt::GameObject& Object(const std::string& name, rt::Vec3 position, const std::string& tag = "Untagged") {
    rt::GameObject& o = runtime.CreateObject(name);
    o.transform().SetPosition(position);
    o.SetTag(tag);
    return o;
  }
  phys::BoxCollider& Box(const std::string& name, rt::Vec3 position, rt::Vec3 size = rt::Vec3(1.0f)) {
    auto& c = Object(name, position).AddComponent<phys::BoxCollider>();
    c.size = size;
    return c;
  }
  phys::SphereCollider& Sphere(const std::string& name, rt::Vec3 position, float radius = 0.5f) {
    auto& c = Object(name, position).AddComponent<phys::SphereCollider>();
    c.radius = radius;
    return c;
  }

  // gtest builds a new fixture for each test, so no object outlives its test.
  rt::Runtime runtime;
};
