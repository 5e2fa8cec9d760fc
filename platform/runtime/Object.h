#pragma once
// Identity of runtime objects and references that know when they are stale.
// Every object (scene object, transform, component) owns a slot in one registry;
// destroying it bumps the slot's generation, so every Ref to it reads as empty.
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace rt {

struct Handle {
  uint32_t index = 0;       // slot index starts at one so that zero can mean "none"
  uint32_t generation = 0;
  friend bool operator==(Handle, Handle) = default;
};

class Object {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  Handle handle() const { return handle_; }
  // False once the object is destroyed, even before its memory is released.
  inline bool IsAlive() const;

 protected:
  friend class Runtime;
  Object();
  // Makes every reference to this object read as empty. Called by destruction.
  void Kill();

 private:
  Handle handle_;
};

namespace registry {
struct Slot {
  Object* object = nullptr;
  uint32_t generation = 1;
};
// The registry's slots as they stand, kept by Object.cpp whenever they move:
// references check their target on every read, so the check is inline.
extern const Slot* g_slots;
extern uint32_t g_slotCount;

inline bool IsAlive(Handle h) {
  return h.index != 0 && h.index < g_slotCount && g_slots[h.index].generation == h.generation &&
         g_slots[h.index].object != nullptr;
}
Object* Resolve(Handle h);
size_t LiveCount();
}  // namespace registry

inline bool Object::IsAlive() const { return registry::IsAlive(handle_); }

// A non-owning reference to an object or component. Reads as empty once its
// target is destroyed; never dangles.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : ptr_(p), handle_(p ? static_cast<const Object*>(p)->handle() : Handle{}) {}
  Ref(T& p) : Ref(&p) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(other.get()) {}

  T* get() const { return (ptr_ && registry::IsAlive(handle_)) ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  void reset() { *this = Ref(); }
  // Asks the cache for the target's first bytes and its registry slot ahead
  // of a read, for walks over many objects spread over the heap. A hint only:
  // it reads nothing and cannot fault.
  void Prefetch() const {
    if (!ptr_) return;
    if (handle_.index < registry::g_slotCount) __builtin_prefetch(&registry::g_slots[handle_.index]);
    const char* p = reinterpret_cast<const char*>(ptr_);
    __builtin_prefetch(p);
    __builtin_prefetch(p + 64);
  }

  // Equality as the game sees it: two empty references are equal, whatever they once held.
  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

 private:
  T* ptr_ = nullptr;
  Handle handle_;
};

}  // namespace rt
