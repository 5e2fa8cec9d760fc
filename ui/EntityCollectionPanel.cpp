/*
 * Switches between the two card pages and keeps their badges in step with counters stored in the
 * preferences. Opening a page swaps panels and tab pictures first and refreshes the badges last,
 * because the refresh looks at which page is active.
 */
#include "ui/EntityCollectionPanel.h"

#include <string>

#include "core/Prefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/UIController.h"

namespace game {

void EntityCollectionPanel::OnEnable() { UpdateKnob(); }

void EntityCollectionPanel::OpenArchersMenu() {
  if (archersPanel) archersPanel->SetActive(true);
  if (dragonsPanel) dragonsPanel->SetActive(false);
  if (archersBtnImg) archersBtnImg->sprite = archersActive;
  if (dragonBtnImg) dragonBtnImg->sprite = dragonsUnactive;
  Prefs::Of(runtime()).SetInt(prefkey::kNewTankCards, 0);
  UpdateKnob();
}

void EntityCollectionPanel::OpenDragonsMenu() {
  if (archersPanel) archersPanel->SetActive(false);
  if (dragonsPanel) dragonsPanel->SetActive(true);
  if (archersBtnImg) archersBtnImg->sprite = archersUnactive;
  if (dragonBtnImg) dragonBtnImg->sprite = dragonsActive;
  Prefs::Of(runtime()).SetInt(prefkey::kNewHelicopterCards, 0);
  UpdateKnob();
}

// The pages' own flags: this also runs while the panel itself is being shown.
void EntityCollectionPanel::UpdateKnob() {
  // Clearing comes before reading, so a counter reset here already shows as zero and its badge is
  // hidden in the same call. Either panel may be unset, and its counter is then left alone.
  if (dragonsPanel && dragonsPanel->activeSelf()) Prefs::Of(runtime()).SetInt(prefkey::kNewTankCards, 0);
  if (archersPanel && archersPanel->activeSelf()) Prefs::Of(runtime()).SetInt(prefkey::kNewHelicopterCards, 0);
  const int tanks = Prefs::Of(runtime()).GetInt(prefkey::kNewTankCards, 0);
  const int helicopters = Prefs::Of(runtime()).GetInt(prefkey::kNewHelicopterCards, 0);
  if (dragonPanelKnob) dragonPanelKnob->SetActive(tanks > 0);
  if (archersPanelKnob) archersPanelKnob->SetActive(helicopters > 0);
  if (dragonKnobText) dragonKnobText->text = std::to_string(tanks);
  if (archerKnobText) archerKnobText->text = std::to_string(helicopters);
  // The top panel is refreshed last, after the counters have been stored.
  if (UIController* ui = UIController::Find(runtime())) ui->UpdateTopPanelInfo();
}

}  // namespace game
