#pragma once
// The cycle of play: the board between battles, the start of a battle, its end
// in a win or a loss, and the coin balance.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/Fwd.h"
#include "board/Fwd.h"
#include "core/Singleton.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Sequence.h"

namespace game {

class GameController : public Singleton<GameController> {
 public:
  bool DebugMode = false;
  rt::Ref<MergeGrid> mergeGrid;
  rt::Ref<PlayerZone> playerZone;
  rt::Ref<CircleZone> circleZone;
  rt::Ref<rt::Transform> battleAnchor;
  rt::Ref<rt::Transform> entityMiddleAnchor;
  bool isFighting = false;
  bool gameResult = false;
  int32_t moneyCount = 0;
  int32_t collectMoneyCount = 0;
  // The unit templates, for what a kill pays (set by the scene).
  std::shared_ptr<const UnitCatalog> units;

  void LoadMergeGrid();
  void StartBattle();
  void SetBattleView(rt::Vec3 botPos);
  void SetMiddleEntityView(const std::vector<rt::Ref<Entity>>& allEntity);
  rt::Sequence WinBattle();
  rt::Sequence LoseBattle();
  void SpawnFlyCoin(Entity& ent);
  void CollectMoney(int count);

 protected:
  void Start() override;

 private:
  void SetEntityActive(bool active);
  // LoadMergeGrid's steps; the first frame has no board to check yet.
  void ShowBoard();
  // An empty board with less than one unit's price could never be played
  // again: the balance is raised to a new game's (see the .cpp).
  void KeepBoardPlayable();
  rt::Sequence KeepBoardPlayableOnceFilled();
  void LevelStartAnalytics();
  void LevelFinishAnalytics(const std::string& result);
};

}  // namespace game
