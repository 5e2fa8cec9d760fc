#pragma once
// One slot of the merge board; it only changes its own look.
#include <cstdint>
#include <string>

#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Object.h"
#include "platform/view/Fwd.h"

namespace game {

enum class MergeSlotState : int32_t { Default = 0, Dotted = 1 };

class MergeSlot : public rt::Component {
 public:
  // Configuration: texture names of the normal and the drop-target picture.
  std::string defaultSlot;
  std::string dottedSlot;
  rt::Ref<rt::Transform> tr;

  void SetSlotState(MergeSlotState state, rt::Vec4 color);

 protected:
  void Awake() override;

 private:
  // Every Renderable owns its material, so colouring one slot leaves the others as they are.
  rt::Ref<view::Renderable> meshRenderer;
};

}  // namespace game
