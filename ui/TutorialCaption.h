#pragma once
// One line of text for the first-launch tutorial: whichever of its hands is
// shown, that hand's line stands on a pill above the board; with no hand up
// the pill is hidden. Look only: the steps and the buttons stay the tutorial's.
#include <string>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Object.h"
#include "platform/ui/Fwd.h"

namespace game {

class TutorialCaption : public rt::Component {
 public:
  rt::Ref<uikit::Text> label;  // on the pill, a child of this object

  // The line shown while `hand` is; the first shown hand of the list wins.
  void AddLine(rt::GameObject& hand, std::string line);
  // The line on screen, empty when none is.
  const std::string& shownLine() const;

 protected:
  void Update() override;

 private:
  struct Line {
    rt::Ref<rt::GameObject> hand;
    std::string text;
  };
  std::vector<Line> lines_;
  int shown_ = -1;
};

}  // namespace game
