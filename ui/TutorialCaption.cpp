/*
 * Each frame Update looks for the first line whose hand is active, and touches the pill only when
 * that index changes. The order of AddLine calls therefore sets the priority.
 */
#include "ui/TutorialCaption.h"

#include "platform/ui/Text.h"
#include "ui/internal/Widgets.h"

namespace game {
namespace {
// shownLine returns a reference, so its empty result must be an object that outlives the call.
const std::string kNone;
}  // namespace

void TutorialCaption::AddLine(rt::GameObject& hand, std::string line) {
  lines_.push_back(Line{rt::Ref<rt::GameObject>(&hand), std::move(line)});
}

const std::string& TutorialCaption::shownLine() const {
  return shown_ >= 0 ? lines_[static_cast<size_t>(shown_)].text : kNone;
}

void TutorialCaption::Update() {
  int now = -1;
  for (size_t i = 0; i < lines_.size() && now < 0; ++i)
    if (lines_[i].hand && lines_[i].hand->activeInHierarchy()) now = static_cast<int>(i);
  if (now == shown_) return;
  shown_ = now;
  uikit::Text* text = label.get();
  if (!text) return;
  rt::Transform* pill = text->transform().parent();
  if (pill) pill->gameObject().SetActive(now >= 0);
  if (now >= 0) ui::FitCaption(*text, lines_[static_cast<size_t>(now)].text);
}

}  // namespace game
