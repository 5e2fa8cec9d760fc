// What a hit looks like in battle: bars over hurt units, numbers that float up
// from them and fade, and a camera shake for a death near the player's squad.
#include "battle/BotZone.h"
#include "battle/PlayerZone.h"
#include "board/Entity.h"
#include "core/BattleHits.h"
#include "core/GameController.h"
#include "core/LevelController.h"
#include "platform/physics/Collider.h"
#include "platform/services/InputAxes.h"
#include "platform/ui/DrawList.h"
#include "platform/ui/Text.h"
#include "platform/view/Camera.h"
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

// Bars and numbers are placed when a frame is drawn, not in every frame: a
// draw after frames that drew nothing must show them where the last frame had
// them, over the units as they stand and seen from where the camera is now.
TEST_F(BattleHitsTest, ADrawnFrameShowsTheBarOverItsUnitWhereverItHasGoneAndNumbersTakeNoPress) {
  BUILD_UI_OR_SKIP();
  Tap(ButtonNamed("FightButton"));
  Frames(2);
  Entity& enemy = FirstEnemy();
  enemy.currentHealth -= enemy.currentHealth / 2;
  const auto barOver = [&](const uikit::DrawList& list) {
    const auto* box = enemy.gameObject().GetComponent<phys::BoxCollider>();
    const float top = box ? (box->center.y + box->size.y * 0.5f) * enemy.transform().localScale().y : 1.5f;
    const rt::Vec3 s = view::Camera::Main(*runtime)->WorldToScreenPoint(enemy.transform().position() +
                                                                        rt::Vec3(0.0f, top + 0.35f, 0.0f));
    float nearest = 1e9f;
    for (const uikit::Quad& q : list.quads())
      if (q.sprite == "health_bar")
        nearest = std::min(nearest, glm::distance((q.corners[0] + q.corners[2]) * 0.5f, rt::Vec2(s)));
    return std::pair(rt::Vec2(s), nearest);
  };
  uikit::DrawList list;
  Frames(1);
  list.Build(*runtime);
  const auto [first, offFirst] = barOver(list);
  EXPECT_LT(offFirst, 0.5f);

  // Steered away for a second with nothing drawn: the squad and the camera move on.
  services::input::SetAxis(*runtime, "Movement", services::input::Source::Script, rt::Vec2(1.0f, 0.0f));
  Frames(60);
  list.Build(*runtime);
  const auto [later, offLater] = barOver(list);
  ASSERT_GT(glm::distance(first, later), 5.0f) << "the bar's place must have changed for this to tell";
  EXPECT_LT(offLater, 0.5f);

  // A damage number floats over the unit; a press there is not the number's.
  enemy.currentHealth -= 1;
  Frames(1);
  ASSERT_GE(Hits().numbersShown(), 1u);
  for (const auto& n : Hits().numbers)
    if (n.rect->gameObject().activeSelf()) {
      const uikit::EventSystem* events = uikit::EventSystem::Find(*runtime);
      EXPECT_NE(events->Raycast(n.rect->screenCenter()), &n.rect->gameObject());
    }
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
