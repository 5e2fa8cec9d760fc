// What a hit looks like in battle: bars over hurt units, numbers that float up
// from them and fade, and a camera shake for a death near the player's squad.
#include "battle/BotZone.h"
#include "battle/PlayerZone.h"
#include "board/Entity.h"
#include "core/BattleHits.h"
#include "core/GameController.h"
#include "core/LevelController.h"
#include "platform/ui/Text.h"
#include "tests/game/ui/UiScene.h"

namespace game {
namespace {

using testing::UiSceneTest;

class BattleHitsTest : public UiSceneTest {
 protected:
  void SetUp() override {
    UiSceneTest::SetUp();
    prefs.SetInt("first_tutorial", 1);
  }
  BattleHits& Hits() { return *Obj("BattleHits").GetComponent<BattleHits>(); }
  Entity& FirstEnemy() {
    for (auto& bot : scene.levelController->botsInLevel)
      if (auto* zone = bot ? bot->GetComponent<BotZone>() : nullptr)
        if (!zone->allEntity.empty()) return *zone->allEntity.front();
    ADD_FAILURE() << "no enemy unit";
    return *scene.gameController->playerZone->allEntity.front();
  }
};

TEST_F(BattleHitsTest, AHitShowsABarAndANumberThatFadesAndTheBoardShowsNone) {
  BUILD_UI_OR_SKIP();
  Tap(ButtonNamed("FightButton"));
  Frames(2);
  EXPECT_EQ(Hits().barsShown(), 0u);  // nobody hurt yet
  Entity& mine = *scene.gameController->playerZone->allEntity.front();
  Entity& enemy = FirstEnemy();
  mine.currentHealth -= 7;
  enemy.currentHealth -= 1234;
  Frames(1);
  EXPECT_EQ(Hits().barsShown(), 2u);
  EXPECT_EQ(Hits().numbersShown(), 2u);
  std::vector<std::string> texts;
  for (const auto& n : Hits().numbers)
    if (n.rect->gameObject().activeSelf()) texts.push_back(n.text->text);
  EXPECT_EQ(texts, (std::vector<std::string>{"7", "1234"}));  // plain amounts, in the order taken
  Frames(static_cast<int>(BattleHits::kNumberSeconds * 60.0f) + 2);
  EXPECT_EQ(Hits().numbersShown(), 0u);  // gone after their short life
  EXPECT_EQ(Hits().barsShown(), 2u);     // bars stay while hurt
  // Dead units lose their bars; the board (everyone back to full) shows none.
  enemy.Death(false);
  Frames(1);
  EXPECT_EQ(Hits().barsShown(), 1u);
  ui->inGamePanel->SetActive(false);
  scene.gameController->LoadMergeGrid();
  Frames(2);
  EXPECT_EQ(Hits().barsShown(), 0u);
}

TEST_F(BattleHitsTest, ADeathNearThePlayersSquadShakesTheCameraAFarOneDoesNot) {
  BUILD_UI_OR_SKIP();
  Tap(ButtonNamed("FightButton"));
  Frames(2);
  Entity& enemy = FirstEnemy();
  const rt::Vec3 squad = scene.gameController->playerZone->transform().position();
  ASSERT_GT(glm::distance(enemy.transform().position(), squad), BattleHits::kShakeDistance);
  enemy.Death(false);
  Frames(1);
  EXPECT_EQ(Hits().shakes(), 0);
  Entity& mine = *scene.gameController->playerZone->allEntity.front();
  mine.Death(false);
  Frames(1);
  EXPECT_EQ(Hits().shakes(), 1);
}

}  // namespace
}  // namespace game
