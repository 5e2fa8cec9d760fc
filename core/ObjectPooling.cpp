/*
 * Keeps a list of instances for each named entry and hands out the first inactive one, building
 * another when all are in use. Deactivating an object is all it takes to return it, which
 * ObjectTimeDisabler does after a delay.
 */
#include "core/ObjectPooling.h"

#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"

namespace game {

void ObjectPooling::Awake() {
  Singleton<ObjectPooling>::Awake();
  for (ObjectToPool& entry : objectToPool) {
    if (rt::GameObject* o = CreateInstance(entry)) o->SetActive(false);
  }
}

rt::GameObject* ObjectPooling::CreateInstance(ObjectToPool& entry) {
  const std::string& tpl = entry.templateName.empty() ? entry.name : entry.templateName;
  rt::GameObject* o = runtime().Instantiate(tpl, objectParent.get(), true);
  if (!o) return nullptr;
  entry.allObjects.emplace_back(o);
  return o;
}

rt::GameObject* ObjectPooling::GetObject(std::string_view name, bool active) {
  for (ObjectToPool& entry : objectToPool) {
    if (entry.name != name) continue;
    for (auto& ref : entry.allObjects) {
      rt::GameObject* o = ref.get();
      // An instance under an inactive parent counts as free too. One handed out with `active`
      // false stays free, so the next call for that name can return the same object.
      if (o && !o->activeInHierarchy()) {
        o->SetActive(active);
        return o;
      }
    }
    rt::GameObject* o = CreateInstance(entry);
    if (o) o->SetActive(active);
    return o;
  }
  rt::log::Info("No object: " + std::string(name));
  return nullptr;
}

void ObjectTimeDisabler::OnEnable() { Invoke<&ObjectTimeDisabler::DisableObject>(time); }

void ObjectTimeDisabler::DisableObject() { gameObject().SetActive(false); }

}  // namespace game
