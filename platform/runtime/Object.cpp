#include "platform/runtime/Object.h"

#include <cassert>
#include <vector>

namespace rt {
namespace {

struct Slot {
  Object* object = nullptr;
  uint32_t generation = 1;
};

struct Registry {
  std::vector<Slot> slots = std::vector<Slot>(1);  // slot 0 is never used
  std::vector<uint32_t> freeSlots;
  size_t live = 0;
};

Registry& Reg() {
  static Registry r;
  return r;
}

}  // namespace

Object::Object() {
  Registry& r = Reg();
  uint32_t index;
  if (!r.freeSlots.empty()) {
    index = r.freeSlots.back();
    r.freeSlots.pop_back();
  } else {
    index = static_cast<uint32_t>(r.slots.size());
    r.slots.push_back(Slot{});
  }
  r.slots[index].object = this;
  handle_ = Handle{index, r.slots[index].generation};
  ++r.live;
}

Object::~Object() { Kill(); }

bool Object::IsAlive() const { return registry::IsAlive(handle_); }

void Object::Kill() {
  Registry& r = Reg();
  if (!registry::IsAlive(handle_)) return;
  Slot& s = r.slots[handle_.index];
  s.object = nullptr;
  ++s.generation;
  r.freeSlots.push_back(handle_.index);
  --r.live;
}

namespace registry {
bool IsAlive(Handle h) {
  const Registry& r = Reg();
  return h.index != 0 && h.index < r.slots.size() && r.slots[h.index].generation == h.generation &&
         r.slots[h.index].object != nullptr;
}
Object* Resolve(Handle h) { return IsAlive(h) ? Reg().slots[h.index].object : nullptr; }
size_t LiveCount() { return Reg().live; }
}  // namespace registry

}  // namespace rt
