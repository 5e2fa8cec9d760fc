// Services hung off a runtime: one per type and runtime, replaced or removed
// on request, and freed with their runtime after its objects.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Runtime.h"

namespace {

struct Counter {
  int value = 0;
};
struct Journal {
  std::vector<std::string>* out;
  std::string name;
  ~Journal() { out->push_back(name); }
};
// Services are kept one per type, so a second type is what lets two journals live in one runtime;
// it inherits the destructor that records the name.
struct LaterJournal : Journal {};
struct LeavesAMark : rt::Component {
  std::vector<std::string>* out = nullptr;
  ~LeavesAMark() override {
    if (out) out->push_back("object");
  }
};

TEST(RuntimeServices, EachRuntimeHasItsOwnAndAReplacementTakesThePlace) {
  rt::Runtime a;
  rt::Runtime b;
  EXPECT_EQ(a.Find<Counter>(), nullptr);
  a.FindOrMake<Counter>([] { return std::make_shared<Counter>(); }).value = 3;
  EXPECT_EQ(a.Find<Counter>()->value, 3);
  EXPECT_EQ(b.Find<Counter>(), nullptr);  // nothing of one runtime reaches another
  // The factory must go unused here: a fresh Counter would read 0 instead of the 3 stored above.
  EXPECT_EQ(a.FindOrMake<Counter>([] { return std::make_shared<Counter>(); }).value, 3);

  Counter kept{7};
  // The address check below shows that the runtime hands out this very object; it lives on the
  // stack, so the runtime must not delete it.
  a.Provide<Counter>(rt::Unowned(kept));
  EXPECT_EQ(a.Find<Counter>(), &kept);
  a.Provide<Counter>(nullptr);
  EXPECT_EQ(a.Find<Counter>(), nullptr);
}

TEST(RuntimeServices, FreedAfterTheObjectsNewestFirst) {
  std::vector<std::string> order;
  {
    // The inner scope destroys r while order, which the destructors write to, is still alive.
    rt::Runtime r;
    r.Provide<Journal>(std::shared_ptr<Journal>(new Journal{&order, "first"}));
    r.Provide<Counter>(std::make_shared<Counter>());
    r.Provide<LaterJournal>(std::shared_ptr<LaterJournal>(new LaterJournal{{&order, "second"}}));
    r.CreateObject("o").AddComponent<LeavesAMark>().out = &order;
  }
  EXPECT_EQ(order, (std::vector<std::string>{"object", "second", "first"}));
}

}  // namespace
