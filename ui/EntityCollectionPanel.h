#pragma once
// The collection's two tabs (tank cards and helicopter cards) and the badges
// that count the new cards of each.
#include <string>

#include "platform/runtime/Component.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Object.h"
#include "platform/ui/Fwd.h"

namespace game {

class EntityCollectionPanel : public rt::Component {
 public:
  // Configuration. "Dragons" are the tanks, "archers" the helicopters.
  rt::Ref<uikit::Image> dragonBtnImg;
  rt::Ref<uikit::Image> archersBtnImg;
  rt::Ref<rt::GameObject> dragonsPanel;
  rt::Ref<rt::GameObject> archersPanel;
  rt::Ref<rt::GameObject> dragonPanelKnob;
  rt::Ref<rt::GameObject> archersPanelKnob;
  rt::Ref<uikit::Text> dragonKnobText;
  rt::Ref<uikit::Text> archerKnobText;
  std::string archersActive, archersUnactive;
  std::string dragonsActive, dragonsUnactive;

  void OpenArchersMenu();
  void OpenDragonsMenu();

 protected:
  void OnEnable() override;

 private:
  void UpdateKnob();
};

}  // namespace game
