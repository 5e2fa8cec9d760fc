/*
 * Carries activity changes down the scene tree and into components. SetActive and Attach both run
 * component callbacks before returning, so a callback can re-enter this code mid-walk. The walks
 * therefore compare the stored activity after each call.
 */
#include "platform/runtime/GameObject.h"

#include "platform/runtime/Component.h"
#include "platform/runtime/Runtime.h"

namespace rt {

GameObject::GameObject(Runtime& runtime, std::string name)
    : runtime_(&runtime), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
  if (destroyed_) return;
  // Kept even under an inactive parent, taking effect once that parent activates.
  activeSelf_ = active;
  const Transform* p = transform_.parent();
  RefreshActive(p ? p->gameObject().activeInHierarchy() : true);
}

void GameObject::RefreshActive(bool parentActive) {
  const bool now = parentActive && activeSelf_ && !destroyed_;
  if (now == activeInHierarchy_) return;
  // Stored before any callback, because components read it and a nested SetActive compares against
  // it.
  activeInHierarchy_ = now;
  if (transform_.isInterface()) Transform::InterfaceChanged();
  // Indices, not iterators: a callback may add components or children.
  for (size_t i = 0; i < components_.size(); ++i) {
    components_[i]->RefreshActive();
    if (activeInHierarchy_ != now) return;  // a callback changed our activity; it ran the rest
  }
  const auto& kids = transform_.children();
  for (size_t i = 0; i < kids.size(); ++i) {
    kids[i]->gameObject().RefreshActive(activeInHierarchy_);
    if (activeInHierarchy_ != now) return;
  }
}

void GameObject::Attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->owner_ = this;
  components_.push_back(std::move(c));
  // Must precede the callbacks, or a remembered null could hide the new component from
  // GetComponent.
  ForgetLookups(false);
  if (transform_.isInterface()) Transform::InterfaceChanged();
  runtime_->RegisterComponent(*raw);
  raw->RefreshActive();
}

}  // namespace rt
