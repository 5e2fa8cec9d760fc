// The shop (units for coins, and free placement by name) and the card pop-up.
#include <string>

#include "board/MergeGrid.h"
#include "board/TutorialController.h"
#include "board/UnitCatalog.h"
#include "core/GameController.h"
#include "core/GameSounds.h"
#include "core/ObjectPooling.h"
#include "core/Prefs.h"
#include "core/SaveLoadManager.h"
#include "platform/ui/Image.h"
#include "ui/CardInfoPanel.h"
#include "ui/CollectionEntityCard.h"
#include "ui/UIController.h"

namespace game {
namespace {
void Save(rt::Runtime& runtime) {
  if (SaveLoadManager* save = SaveLoadManager::Find(runtime)) save->SaveData();
}

bool PoolHolds(rt::Runtime& runtime, const std::string& name) {
  const ObjectPooling* pool = ObjectPooling::Find(runtime);
  if (!pool) return false;
  for (const ObjectToPool& entry : pool->objectToPool)
    if (entry.name == name) return true;
  return false;
}

const CollectionEntityCard* CardFor(const std::vector<rt::Ref<CollectionEntityCard>>& cards, const std::string& name) {
  for (const auto& card : cards)
    if (card && card->entityName == name) return card.get();
  return nullptr;
}
}  // namespace

void UIController::Buy(const std::string& entityName, bool tutorialStep) {
  MergeGrid* grid = MergeGrid::Find(runtime());
  GameController* gc = GameController::Find(runtime());
  if (!grid || !gc) return;
  if (grid->isMerging || grid->isDrag) return;
  if (gc->moneyCount < kUnitPrice) return;
  if (!grid->HaveEmptySlots()) return;
  // The tutorial's first step ends before the coins go, so that the tank
  // arrives in the merge step.
  if (tutorialStep && !Prefs::Of(runtime()).HasKey(prefkey::kFirstTutorial))
    if (TutorialController* tutorial = TutorialController::Find(runtime()); tutorial && tutorial->currentStep == 0)
      tutorial->NextStep();
  gc->moneyCount -= kUnitPrice;
  grid->AddEntity(entityName, -1, true);
  PlaySfx(runtime(), Sfx::Purchase);
  UpdateTopPanelInfo();
  Save(runtime());
}

void UIController::BuyArcher() { Buy(std::string(kShopHelicopter), false); }

void UIController::BuyDragon() { Buy(std::string(kShopTank), true); }

void UIController::BuyEntityByName(const std::string& _name) {
  MergeGrid* grid = MergeGrid::Find(runtime());
  if (!grid) return;
  // A name the pool does not hold places nothing (the pool logs it), so there
  // is nothing new to save either.
  const bool known = PoolHolds(runtime(), _name);
  grid->AddEntity(_name, -1, true);
  if (known) Save(runtime());
}

void UIController::ShowCardInfo(const std::string& _name, bool isNewCard) {
  const CollectionEntityCard* card = CardFor(collectionCards, _name);
  if (!card || card->infoSprite.empty() || !cardInfoPanel) return;
  cardInfoPanel->gameObject().SetActive(true);
  cardInfoPanel->ShowInfo(_name, card->infoSprite, isNewCard);
  if (cardInfoParticle) cardInfoParticle->SetActive(isNewCard);
}

void UIController::CloseCardInfo() {
  if (!cardInfoPanel) return;
  if (cardInfoPanel->newCardTitle && cardInfoPanel->newCardTitle->activeSelf()) {
    const CollectionEntityCard* card = CardFor(collectionCards, cardInfoPanel->_name);
    if (card && !card->cardSprite.empty() && flyCard) {
      flyCard->sprite = card->cardSprite;
      // A card still in flight starts over with the new picture.
      flyCard->gameObject().SetActive(false);
      flyCard->gameObject().SetActive(true);
    }
  }
  cardInfoPanel->gameObject().SetActive(false);
}

}  // namespace game
