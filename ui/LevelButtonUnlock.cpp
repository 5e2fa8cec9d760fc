#include "ui/LevelButtonUnlock.h"

#include "core/LevelController.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

void LevelButtonUnlock::Start() {
  _img = gameObject().GetComponent<uikit::Image>();
  _txt = gameObject().GetComponentInChildren<uikit::Text>(true);
  // The level controller takes its counters on its own first frame; look a
  // moment later.
  Invoke<&LevelButtonUnlock::UpdateState>(0.01f);
}

void LevelButtonUnlock::OnEnable() { UpdateState(); }

void LevelButtonUnlock::UpdateState() {
  const LevelController* lc = LevelController::Find(runtime());
  if (!lc || !_img) return;
  const bool shown = lc->currentLevel >= minNeedLevel;
  _img->SetEnabled(shown);
  if (_txt) _txt->SetEnabled(shown);
}

}  // namespace game
