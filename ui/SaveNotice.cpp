/*
 * The notice polls the save manager each frame and compares its failure count with the last one
 * seen; a difference opens the panel and starts a countdown. BuildSaveNotice puts the component on
 * a holder and the panel on a child, so hiding the panel does not stop Update.
 */
#include "ui/SaveNotice.h"

#include "core/SaveLoadManager.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/RectTransform.h"
#include "ui/internal/Sections.h"
#include "ui/internal/Widgets.h"

namespace game {

bool SaveNotice::shown() const { return panel && panel->activeSelf(); }

void SaveNotice::Start() {
  if (panel) panel->SetActive(false);
}

void SaveNotice::Update() {
  const SaveLoadManager* saves = SaveLoadManager::Find(runtime());
  if (!saves || !panel) return;
  // A further failure while the notice is up restarts the full 4 seconds.
  if (saves->failedSaves != seenFailures_) {
    seenFailures_ = saves->failedSaves;
    left_ = kShownSeconds;
    panel->SetActive(true);
  } else if (left_ > 0.0f) {
    left_ -= runtime().time().unscaledDeltaTime;
    if (left_ <= 0.0f) panel->SetActive(false);
  }
  // A save that went through again ends the worry at once.
  if (left_ > 0.0f && saves->lastSaveError.empty()) {
    // This also covers a failure and a successful save between two updates: the panel opened above
    // is closed again in the same call.
    left_ = 0.0f;
    panel->SetActive(false);
  }
}

namespace ui {

void BuildSaveNotice(BuildContext& c) {
  uikit::RectTransform& holder = Element(c.root, "SaveNotice", Vec2(0.0f), Vec2(10.0f));
  uikit::RectTransform& box =
      Element(holder, "SaveNoticePanel", Vec2(0.0f, 260.0f), Vec2(900.0f, 170.0f), Vec2(0.5f), Vec2(0.5f));
  PanelPicture(box, look::kDim, 40.0f, false);
  LabelAt(box, "SaveNoticeText", "Progress not saved!\nIt is kept while you play; saving will be retried.",
          Vec2(0.0f), Vec2(860.0f, 150.0f), 40.0f, look::kWhite);
  holder.gameObject().AddComponent<SaveNotice>().panel = &box.gameObject();
}

}  // namespace ui
}  // namespace game
