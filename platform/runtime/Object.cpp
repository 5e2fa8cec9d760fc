/*
 * Gives each Object a registry slot on construction and takes it back in Kill, so a Handle
 * resolves only while its generation matches the slot's.
 */
#include "platform/runtime/Object.h"

#include <cassert>
#include <vector>

namespace rt {
namespace {

using registry::Slot;

struct Registry {
  std::vector<Slot> slots = std::vector<Slot>(1);  // slot 0 is never used
  std::vector<uint32_t> freeSlots;
  size_t live = 0;
};

Registry& Reg() {
  // Never freed: objects with static storage may be destroyed after it would be.
  static Registry& r = *new Registry;
  return r;
}

}  // namespace

namespace registry {
const Slot* g_slots = nullptr;
uint32_t g_slotCount = 0;
}  // namespace registry

Object::Object() {
  Registry& r = Reg();
  uint32_t index;
  if (!r.freeSlots.empty()) {
    index = r.freeSlots.back();
    r.freeSlots.pop_back();
  } else {
    index = static_cast<uint32_t>(r.slots.size());
    r.slots.push_back(Slot{});
    // push_back may reallocate, and the inline IsAlive reads through this pointer.
    registry::g_slots = r.slots.data();
    registry::g_slotCount = static_cast<uint32_t>(r.slots.size());
  }
  r.slots[index].object = this;
  handle_ = Handle{index, r.slots[index].generation};
  ++r.live;
}

Object::~Object() { Kill(); }

void Object::Kill() {
  Registry& r = Reg();
  // Destroying an already killed object stops here; otherwise its slot would be queued twice and
  // later shared by two objects.
  if (!registry::IsAlive(handle_)) return;
  Slot& s = r.slots[handle_.index];
  s.object = nullptr;
  // Once handle {5, 1} is killed, slot 5 is reissued as {5, 2}, so the old handle still fails
  // IsAlive.
  ++s.generation;
  r.freeSlots.push_back(handle_.index);
  --r.live;
}

namespace registry {
Object* Resolve(Handle h) { return IsAlive(h) ? Reg().slots[h.index].object : nullptr; }
size_t LiveCount() { return Reg().live; }
}  // namespace registry

}  // namespace rt
