// Trigger contacts: begin once, stay every later step, to both objects; never
// for solid pairs; safe when a handler deactivates or destroys objects.
#include <string>
#include <vector>

#include "platform/physics/KinematicBody.h"
#include "tests/physics/PhysicsFixture.h"

namespace {

using rt::Vec3;

// Steps a physics world and compares the contact reports it delivered, in order, with the expected
// text. A logging component on an object turns each callback into a line naming the receiver, the
// event and the other object, and the loggers of a test append to one vector owned by the fixture.
// A test builds its shapes, steps, then reads the log; some change enabled state, position or
// trigger flags between steps. A second component removes objects from inside a callback.
struct ContactLog : rt::Component {
  std::vector<std::string>* log;
  explicit ContactLog(std::vector<std::string>* l) : log(l) {}
  void OnContactBegin(rt::GameObject& other) override { Add("begin", other); }
  void OnContactStay(rt::GameObject& other) override { Add("stay", other); }
  void Add(const char* what, rt::GameObject& other) {
    log->push_back(gameObject().name() + " " + what + " " + other.name() + "(" + other.tag() + ")");
  }
};

class ContactTest : public PhysicsTest {
 protected:
  // Swapping empties the shared log as it returns it, so the next check sees only the reports made
  // since this call.
  std::vector<std::string> TakeLog() {
    std::vector<std::string> out;
    out.swap(log);
    return out;
  }
  // Hands back the same collider so that calls can wrap the creation of a shape. Objects without
  // this wrapper still make contacts but leave no lines.
  template <class C>
  C& Logged(C& collider) {
    collider.gameObject().template AddComponent<ContactLog>(&log);
    return collider;
  }
  std::vector<std::string> log;
};

TEST_F(ContactTest, TriggerPairBeginsOnceThenStaysEachStepOnBothObjects) {
  auto& zone = Logged(Sphere("zone", Vec3(0), 1.0f));
  zone.isTrigger = true;
  zone.gameObject().SetTag("Zone");
  auto& bot = Logged(Box("bot", Vec3(1.2f, 0, 0)));
  bot.gameObject().SetTag("Bot");

  Step();
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"zone begin bot(Bot)", "bot begin zone(Zone)"}));
  Step(2);
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"zone stay bot(Bot)", "bot stay zone(Zone)", "zone stay bot(Bot)",
                                                 "bot stay zone(Zone)"}));
  EXPECT_EQ(world().contactCount(), 1u);

  bot.transform().SetPosition(Vec3(3, 0, 0));  // apart: no more reports
  Step();
  EXPECT_TRUE(TakeLog().empty());
  bot.transform().SetPosition(Vec3(1.0f, 0, 0));  // touching again: a new contact
  Step();
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"zone begin bot(Bot)", "bot begin zone(Zone)"}));
}

TEST_F(ContactTest, EveryActiveComponentOfTheObjectHearsIt) {
  auto& trigger = Logged(Sphere("t", Vec3(0)));
  trigger.isTrigger = true;
  // A second logger on the same object: one contact then writes the same line twice.
  auto& second = trigger.gameObject().AddComponent<ContactLog>(&log);
  trigger.gameObject().AddComponent<ContactLog>(&log).SetEnabled(false);  // disabled: no calls
  Sphere("other", Vec3(0.5f, 0, 0));
  Step();
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"t begin other(Untagged)", "t begin other(Untagged)"}));
  // The contact itself goes on, so the logger still enabled hears a stay and not a new begin.
  second.SetEnabled(false);
  Step();
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"t stay other(Untagged)"}));
}

TEST_F(ContactTest, SolidPairsAndSeparatedPairsReportNothing) {
  Logged(Box("a", Vec3(0)));
  Logged(Box("b", Vec3(0.5f, 0, 0)));                          // overlapping, neither a trigger
  auto& t = Logged(Sphere("t", Vec3(10, 0, 0)));
  t.isTrigger = true;
  Logged(Sphere("near", Vec3(11.05f, 0, 0)));                  // 0.05 apart
  Step(3);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(world().contactCount(), 0u);
}

TEST_F(ContactTest, TwoTriggersPairAndCollidersOfOneObjectNever) {
  auto& a = Logged(Sphere("a", Vec3(0)));
  a.isTrigger = true;
  a.gameObject().AddComponent<phys::BoxCollider>().isTrigger = true;  // same object: no pair with `a`
  auto& b = Logged(Sphere("b", Vec3(0.8f, 0, 0)));
  b.isTrigger = true;
  Step();
  // Both colliders of `a` touch `b`: a pair each.
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"a begin b(Untagged)", "b begin a(Untagged)", "a begin b(Untagged)",
                                                 "b begin a(Untagged)"}));
  // Counted per pair of colliders, not per pair of objects, which is also why the identical lines
  // above appear twice.
  EXPECT_EQ(world().contactCount(), 2u);
}

TEST_F(ContactTest, DisablingEndsTheContactAndReEnablingBeginsItAgain) {
  auto& t = Logged(Sphere("t", Vec3(0)));
  t.isTrigger = true;
  // Not logged, so each report of the pair shows as a single line from the trigger's side.
  auto& s = Box("s", Vec3(0.5f, 0, 0));
  Step();
  TakeLog();
  s.SetEnabled(false);
  Step();
  EXPECT_TRUE(TakeLog().empty());
  s.SetEnabled(true);
  Step();
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"t begin s(Untagged)"}));
  s.gameObject().SetActive(false);
  Step();
  EXPECT_TRUE(TakeLog().empty());
  t.isTrigger = false;  // a trigger flag cleared mid-contact stops the pair
  s.gameObject().SetActive(true);
  Step();
  EXPECT_TRUE(TakeLog().empty());
}

// Deactivates (or destroys) objects from inside the handlers.
struct Deactivator : rt::Component {
  std::vector<rt::GameObject*> victims;
  bool destroy = false;
  int* calls = nullptr;  // outside the component: it may destroy itself
  void OnContactBegin(rt::GameObject&) override {
    ++*calls;
    for (rt::GameObject* v : victims) {
      if (destroy)
        runtime().Destroy(*v);
      else
        v->SetActive(false);
    }
  }
};

TEST_F(ContactTest, HandlerThatDeactivatesObjectsStopsTheirPendingReports) {
  auto& zone = Sphere("zone", Vec3(0), 2.0f);
  zone.isTrigger = true;
  auto& killer = zone.gameObject().AddComponent<Deactivator>();
  int calls = 0;
  // Must be set before the first step, since the handler writes through the pointer
  // unconditionally.
  killer.calls = &calls;
  // Both boxes sit inside the zone's radius of 2, so two pairs begin in the same step and the
  // second is still waiting when the first is handled.
  auto& first = Logged(Box("first", Vec3(0.5f, 0, 0)));
  auto& second = Logged(Box("second", Vec3(-0.5f, 0, 0)));
  killer.victims = {&first.gameObject(), &second.gameObject()};
  Step();
  // The zone hears the first pair and deactivates both boxes: neither the
  // first box's side of that pair nor the second pair is delivered.
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(world().colliderCount(), 1u);
}

TEST_F(ContactTest, HandlerThatDestroysObjectsIsSafe) {
  auto& zone = Sphere("zone", Vec3(0), 2.0f);
  zone.isTrigger = true;
  auto& killer = zone.gameObject().AddComponent<Deactivator>();
  killer.destroy = true;
  int calls = 0;
  killer.calls = &calls;
  // Centres at 0, 0.3, 0.6 and 0.9 all lie within the radius of 2, so four pairs are due in one
  // step, yet the handler runs once.
  for (int i = 0; i < 4; ++i) killer.victims.push_back(&Logged(Box("v" + std::to_string(i), Vec3(0.3f * i, 0, 0))).gameObject());
  // Last in the list, so the boxes go before the object whose handler is running.
  killer.victims.push_back(&zone.gameObject());  // and itself
  Step();
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(log.empty());
  Step();
  EXPECT_EQ(world().colliderCount(), 0u);
}

// Shapes touching or just apart, trigger on the first.
struct PairCase {
  // Becomes the suffix of the test's name, so it must be unique and hold only letters and digits.
  const char* name;
  phys::ColliderShape a, b;
  float gap;  // distance along X between the surfaces; negative overlaps
};

class ShapePairTest : public ContactTest, public ::testing::WithParamInterface<PairCase> {
 protected:
  // Unit shapes: box 1 x 1 x 1, sphere r 0.5, capsule r 0.5 along Z: all 0.5 from centre along X.
  phys::Collider& Make(const std::string& name, phys::ColliderShape shape, float x) {
    rt::GameObject& o = Object(name, Vec3(x, 0, 0));
    switch (shape) {
      case phys::ColliderShape::Box: return o.AddComponent<phys::BoxCollider>();
      case phys::ColliderShape::Sphere: return o.AddComponent<phys::SphereCollider>();
      case phys::ColliderShape::Capsule: {
        auto& c = o.AddComponent<phys::CapsuleCollider>();
        // Laid along Z, the capsule shows only its radius along X, so the 1.0 spacing used by the
        // test fits every shape.
        c.direction = phys::Axis::Z;
        return c;
      }
    }
    // Reached only by a value outside the three cases; it keeps every path returning a collider.
    return o.AddComponent<phys::BoxCollider>();
  }
};

TEST_P(ShapePairTest, TouchesOnlyWhenOverlapping) {
  const PairCase& c = GetParam();
  // Trigger on one side, logger on the other: the lines prove that the solid object is told too.
  Make("a", c.a, 0).isTrigger = true;
  // Half extents of 0.5 each make 1.0 the touching distance: a gap of -0.05 puts the centre at
  // 0.95, overlapping, and 0.05 puts it at 1.05, apart.
  Make("b", c.b, 1.0f + c.gap).gameObject().AddComponent<ContactLog>(&log);
  Step(2);
  if (c.gap < 0)
    EXPECT_EQ(log, (std::vector<std::string>{"b begin a(Untagged)", "b stay a(Untagged)"}));
  else
    EXPECT_TRUE(log.empty());
}

using S = phys::ColliderShape;
INSTANTIATE_TEST_SUITE_P(Shapes, ShapePairTest,
                         ::testing::Values(PairCase{"BoxBox", S::Box, S::Box, -0.05f},
                                           PairCase{"BoxBoxApart", S::Box, S::Box, 0.05f},
                                           PairCase{"SphereSphere", S::Sphere, S::Sphere, -0.05f},
                                           PairCase{"SphereSphereApart", S::Sphere, S::Sphere, 0.05f},
                                           PairCase{"SphereBox", S::Sphere, S::Box, -0.05f},
                                           PairCase{"SphereBoxApart", S::Sphere, S::Box, 0.05f},
                                           PairCase{"CapsuleBox", S::Capsule, S::Box, -0.05f},
                                           PairCase{"CapsuleBoxApart", S::Capsule, S::Box, 0.05f},
                                           PairCase{"CapsuleSphere", S::Capsule, S::Sphere, -0.05f},
                                           PairCase{"CapsuleCapsuleApart", S::Capsule, S::Capsule, 0.05f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
