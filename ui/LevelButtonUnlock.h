#pragma once
// Shows an element (its picture and label) only from a given level on.
#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/ui/Fwd.h"

namespace game {

class LevelButtonUnlock : public rt::Component {
 public:
  int minNeedLevel = 1;  // configuration: the first level at which the element shows

 protected:
  void Start() override;
  void OnEnable() override;

 private:
  void UpdateState();

  rt::Ref<uikit::Image> _img;
  rt::Ref<uikit::Text> _txt;
};

}  // namespace game
