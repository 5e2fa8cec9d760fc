#pragma once
// The object pool: instances of named templates handed out and taken back by
// deactivation. Nothing is destroyed during play.
#include <string>
#include <string_view>
#include <vector>

#include "core/Singleton.h"
#include "platform/runtime/GameObject.h"

namespace game {

struct ObjectToPool {
  std::string name;
  std::string templateName;  // the runtime template the instances are built from
  std::vector<rt::Ref<rt::GameObject>> allObjects;
};

class ObjectPooling : public Singleton<ObjectPooling> {
 public:
  std::vector<ObjectToPool> objectToPool;
  rt::Ref<rt::Transform> objectParent;

  // The first free instance of the entry named `name` (or a new one), given the
  // activity `active`; nullptr and a "No object: " line for an unknown name.
  rt::GameObject* GetObject(std::string_view name, bool active);
  // Makes sure a free instance of `name` waits in the pool, building one if
  // every instance is in use ("No object: " for an unknown name).
  void KeepSpare(std::string_view name) { (void)GetObject(name, false); }

 protected:
  void Awake() override;

 private:
  rt::GameObject* CreateInstance(ObjectToPool& entry);
};

// Returns its object to the pool a fixed time after each activation.
class ObjectTimeDisabler : public rt::Component {
 public:
  float time = 1.0f;
  void DisableObject();

 protected:
  void OnEnable() override;
};

}  // namespace game
