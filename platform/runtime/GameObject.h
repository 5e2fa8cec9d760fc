#pragma once
// A scene object: name, tag, transform, own active flag and components.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/runtime/Fwd.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Transform.h"

namespace rt {

class GameObject final : public Object {
 public:
  GameObject(Runtime& runtime, std::string name);
  ~GameObject() override;

  Runtime& runtime() const { return *runtime_; }
  const std::string& name() const { return name_; }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer = 0;

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  // Own flag, and whether it and every ancestor are active.
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Takes effect at once: creation, activation and deactivation calls run
  // before this returns, for this object and its whole subtree.
  void SetActive(bool active);

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    Attach(std::move(c));
    return ref;
  }
  // The first component that is a T. Answers are remembered per object (a
  // dynamic_cast that fails is slow, and a battle asks the same questions of
  // every unit each frame); adding a component forgets them.
  template <class T>
  T* GetComponent() const {
    using U = std::remove_cv_t<T>;
    const void* key = &kLookupKey<U>;
    for (const Lookup& l : lookups_)
      if (l.key == key) return static_cast<U*>(l.found);
    U* found = nullptr;
    for (auto& c : components_)
      if ((found = dynamic_cast<U*>(c.get()))) break;
    Remember(key, found);
    return found;
  }
  // Depth-first over this object and its descendants.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (Transform* child : transform_.children())
      if (auto* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (Transform* child : transform_.children())
      child->gameObject().GetComponentsInChildren<T>(out, includeInactive);
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // The scene the object belongs to; objects kept across scene loads have their
  // flag set by Runtime::KeepAcrossLoads.
  int sceneId() const { return sceneId_; }
  bool keptAcrossLoads() const { return kept_; }

 private:
  friend class Runtime;
  friend class Transform;
  friend class Component;
  void Attach(std::unique_ptr<Component> c);
  template <class U>
  static constexpr char kLookupKey = 0;  // its address names U
  struct Lookup {
    const void* key = nullptr;
    void* found = nullptr;
  };
  static constexpr size_t kLookups = 4;
  void Remember(const void* key, void* found) const {
    if (!remembering_) return;
    lookups_[nextLookup_] = Lookup{key, found};
    nextLookup_ = (nextLookup_ + 1) % kLookups;
  }
  void ForgetLookups(bool stop) {
    lookups_ = {};
    if (stop) remembering_ = false;
  }
  // Recomputes activeInHierarchy for the subtree and runs the calls it implies.
  void RefreshActive(bool parentActive);

  Runtime* runtime_;
  std::string name_;
  std::string tag_ = "Untagged";
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  mutable std::array<Lookup, kLookups> lookups_{};
  mutable uint8_t nextLookup_ = 0;
  bool remembering_ = true;  // off while the runtime tears objects down
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyed_ = false;
  bool kept_ = false;
  int sceneId_ = 0;
};

}  // namespace rt
