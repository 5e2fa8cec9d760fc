// Squad indicators: the edge point of an off-screen squad, the placement on
// screen and behind the camera, and the 0.5 s text refresh.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/game/battle/BattleScene.h"

namespace game::battletest {
namespace {

struct EdgeCase {
  const char* name;
  rt::Vec2 screen;
  rt::Vec2 goal;
};

// A canvas rectangle of 1000 x 2000 units scaled (2, 3), inset 100: the
// centre is (1000, 2000) (the x scale for both), the side edges are 800 pixels
// from it and the top and bottom edges 2700.
class EdgePoint : public ::testing::TestWithParam<EdgeCase> {
 protected:
  EdgePoint() {
    rt::GameObject& canvasObj = runtime.CreateObject("CanvasRect");
    auto& rect = canvasObj.AddComponent<uikit::RectTransform>();
    rect.SetSize(rt::Vec2(1000.0f, 2000.0f));
    canvasObj.transform().SetLocalScale(rt::Vec3(2.0f, 3.0f, 1.0f));
    rt::GameObject& o = runtime.CreateObject("Indicator");
    o.AddComponent<uikit::RectTransform>();
    indicator = &o.AddComponent<EntityZoneTargetIndicator>();
    indicator->canvasRect = &rect;
    indicator->OutOfSightOffset = 100.0f;
  }
  rt::Runtime runtime;
  EntityZoneTargetIndicator* indicator = nullptr;
};

TEST_P(EdgePoint, SticksToTheEdgeTowardTheSquad) {
  const EdgeCase c = GetParam();
  const rt::Vec3 p = indicator->OutOfRangeindicatorPositionB(rt::Vec3(c.screen, 123.0f));
  EXPECT_NEAR(p.x, c.goal.x, 1e-2f);
  EXPECT_NEAR(p.y, c.goal.y, 1e-2f);
  EXPECT_EQ(p.z, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Table, EdgePoint,
                         ::testing::Values(EdgeCase{"RightEdge", {9000, 2000}, {1800, 2000}},
                                           EdgeCase{"LeftEdge", {-9000, 2000}, {200, 2000}},
                                           EdgeCase{"TopEdge", {1000, 9000}, {1000, 4700}},
                                           EdgeCase{"BottomEdge", {1000, -9000}, {1000, -700}},
                                           // Side edge, with the height along the ray.
                                           EdgeCase{"RightAndUp", {4000, 3000}, {1800, 2000 + 800.0f / 3.0f}},
                                           // Top edge, the offset along the ray.
                                           EdgeCase{"UpAndLeft", {0, 6000}, {1000 - 2700.0f / 4.0f, 4700}},
                                           EdgeCase{"CentreGoesToTopMiddle", {1000, 2000}, {1000, 4700}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The scene's canvas covers the camera's screen, as the window keeps them.
class Placement : public ::testing::Test {
 protected:
  Placement() {
    s.camera->SetScreenSize(1080, 1920);
    bot = s.AddBot({"TankLVL1", "HelicopterLVL1"}, rt::Vec3(0.0f, 0.0f, 0.0f));
    s.runtime.Frame(0.0f);  // the indicator is handed out at the end of the frame
    indicator = bot->targetIndicator.get();
  }
  BattleScene s;
  BotZone* bot = nullptr;
  EntityZoneTargetIndicator* indicator = nullptr;
};

TEST_F(Placement, AppearsAtItsSquadThenGlidesTowardIt) {
  ASSERT_NE(indicator, nullptr);
  bot->agent->SetEnabled(false);  // stays where it is
  auto screenOf = [&] {
    return s.camera->WorldToScreenPoint(bot->transform().position() + rt::Vec3(0, indicator->YOffset, 0));
  };
  // The first placement jumps: a label never flies in from where it stood last battle.
  s.runtime.Frame(0.05f);
  EXPECT_NEAR(indicator->rectTransform->position().x, screenOf().x, 0.5f);
  EXPECT_NEAR(indicator->rectTransform->position().y, screenOf().y, 0.5f);
  bot->transform().SetPosition(rt::Vec3(6.0f, 0.0f, 4.0f));
  const rt::Vec3 s0 = screenOf();
  const rt::Vec3 from = indicator->rectTransform->position();
  s.runtime.Frame(0.05f);  // each frame moves half of the way left: 10 x 0.05
  const rt::Vec3 p = indicator->rectTransform->position();
  EXPECT_NEAR(p.x, from.x + (s0.x - from.x) * 0.5f, 0.5f);
  EXPECT_NEAR(p.y, from.y + (s0.y - from.y) * 0.5f, 0.5f);
  EXPECT_TRUE(indicator->TargetIndicator->activeSelf());
  EXPECT_FALSE(indicator->arrow->gameObject().activeSelf());  // on screen: no arrow
}

TEST_F(Placement, BehindTheCameraIsMirroredThroughTheScreenCorner) {
  ASSERT_NE(indicator, nullptr);
  bot->agent->SetEnabled(false);
  bot->transform().SetPosition(rt::Vec3(40.0f, 0.0f, -120.0f));  // the camera stands at z = -60 facing +z
  const rt::Vec3 screen = s.camera->WorldToScreenPoint(rt::Vec3(40.0f, indicator->YOffset, -120.0f));
  ASSERT_LT(screen.z, 0.0f);
  indicator->moveSpeed = 1e6f;  // jump straight to the goal
  s.runtime.Frame(0.02f);
  const rt::Vec3 goal = indicator->OutOfRangeindicatorPositionB(-screen);
  // Pulled in a little from the edge point so that the whole panel shows; a
  // projection left unmirrored would put it on the other side of the screen.
  EXPECT_NEAR(indicator->rectTransform->position().x, goal.x, 40.0f);
  EXPECT_NEAR(indicator->rectTransform->position().y, goal.y, 0.5f);
}

TEST_F(Placement, TextsShowLivingSumsEveryHalfSecondAndNotWhileHidden) {
  ASSERT_NE(indicator, nullptr);
  auto& units = bot->allEntity;
  const int health = units[0]->currentHealth + units[1]->currentHealth;
  s.runtime.RunSeconds(0.6f);
  EXPECT_EQ(indicator->healthText->text, std::to_string(health));
  EXPECT_EQ(indicator->damageText->text, std::to_string(units[0]->currentDamage + units[1]->currentDamage));
  units[1]->Death(false);
  s.runtime.RunSeconds(0.25f);  // within half a second of the last refresh: old value
  s.runtime.RunSeconds(0.35f);
  EXPECT_EQ(indicator->healthText->text, std::to_string(units[0]->currentHealth));
  // A squad whose ring is inactive hides its marker; hidden, the texts stay.
  bot->circle->SetActive(false);
  s.runtime.RunFrames(1);
  EXPECT_FALSE(indicator->TargetIndicator->activeSelf());
  const std::string shown = indicator->healthText->text;
  units[0]->currentHealth = 1;
  s.runtime.RunSeconds(1.1f);
  EXPECT_EQ(indicator->healthText->text, shown);
}

TEST(PlayerIndicator, HiddenOnTheBoardShownInBattle) {
  BattleScene s;
  EntityZoneTargetIndicator* ind = s.player->targetIndicator.get();
  ASSERT_NE(ind, nullptr);
  s.runtime.RunFrames(2);
  EXPECT_FALSE(ind->TargetIndicator->activeSelf());
  s.StartBattle({"TankLVL2"});
  s.runtime.RunSeconds(0.6f);  // shown at once, its texts at the next refresh
  EXPECT_TRUE(ind->TargetIndicator->activeSelf());
  EXPECT_EQ(ind->healthText->text, std::to_string(s.player->allEntity[0]->currentHealth));
}

// Bounds of a label child in the panel's own units (left and right edges).
struct Span {
  float left, right;
};
Span SpanOf(const uikit::RectTransform& r) {
  const float x = r.anchoredPosition().x;
  return {x, x + r.sizeDelta().x};
}

TEST_F(Placement, PanelGrowsSoThatNineDigitNumbersNeverRunTogether) {
  ASSERT_NE(indicator, nullptr);
  const float narrow = indicator->rectTransform->sizeDelta().x;
  for (auto& u : bot->allEntity) {
    u->currentHealth = 299999999;  // two of them: 599999998
    u->currentDamage = 374999999;
  }
  s.runtime.RunSeconds(0.6f);
  ASSERT_EQ(indicator->healthText->text, "599999998");
  ASSERT_EQ(indicator->damageText->text, "749999998");
  const Span health = SpanOf(*uikit::RectOf(indicator->healthText->gameObject()));
  const Span icon = SpanOf(*indicator->damageIcon);
  const Span damage = SpanOf(*uikit::RectOf(indicator->damageText->gameObject()));
  EXPECT_GE(health.right - health.left, indicator->healthText->preferredWidth());
  EXPECT_GE(damage.right - damage.left, indicator->damageText->preferredWidth());
  EXPECT_LT(health.right, icon.left);  // the damage icon stands between the two numbers
  EXPECT_LE(damage.right, indicator->rectTransform->sizeDelta().x);
  EXPECT_GT(indicator->rectTransform->sizeDelta().x, narrow);
}

TEST_F(Placement, TotalsPastTheIntRangeStopAtItsTop) {
  ASSERT_NE(indicator, nullptr);
  for (auto& u : bot->allEntity) {
    u->currentHealth = 1500000000;  // two of them: past 2^31 - 1
    u->currentDamage = std::numeric_limits<int>::max();
  }
  s.runtime.RunSeconds(0.6f);
  EXPECT_EQ(indicator->healthText->text, "2147483647");
  EXPECT_EQ(indicator->damageText->text, "2147483647");
}

TEST(IndicatorTexts, FilledWhenTheLabelIsHandedOut) {
  BattleScene s;
  BotZone* bot = s.AddBot({"TankLVL3", "HelicopterLVL2"}, rt::Vec3(0.0f));
  s.runtime.Frame(0.0f);  // handed out at the end of the frame, before any refresh wait
  EntityZoneTargetIndicator* ind = bot->targetIndicator.get();
  ASSERT_NE(ind, nullptr);
  EXPECT_EQ(ind->healthText->text, std::to_string(bot->GetEntityHealth()));
  EXPECT_EQ(ind->damageText->text, std::to_string(bot->GetEntityDamage()));
}

// Off-screen markers: whole on screen, under the coin pill's band, above the
// stick, and with an arrow that points at the squad.
TEST_F(Placement, OffScreenMarkerKeepsClearAndPointsAtItsSquad) {
  ASSERT_NE(indicator, nullptr);
  bot->agent->SetEnabled(false);
  const float k = s.canvas->rectTransform().transform().localScale().x;
  const float top = s.canvas->rectTransform().rect().height() * k;
  const float width = s.canvas->rectTransform().rect().width() * k;
  rt::GameObject& stickObj = s.runtime.CreateObject("StickBase", &s.canvas->transform());
  auto& stick = stickObj.AddComponent<uikit::RectTransform>();
  stick.SetSize(rt::Vec2(320.0f));
  stick.SetPosition(rt::Vec3(width * 0.5f, 330.0f * k, 0.0f));
  indicator->stick = &stick;
  indicator->moveSpeed = 1e6f;
  struct Where {
    const char* name;
    rt::Vec3 world;
  };
  // The camera stands at (0, 60, -60) looking at the origin: far +z is the top of the screen.
  for (const Where& w : {Where{"above", {0.0f, 0.0f, 400.0f}}, Where{"below", {0.0f, 0.0f, -45.0f}},
                         Where{"right", {-300.0f, 0.0f, 0.0f}}, Where{"left", {300.0f, 0.0f, 0.0f}}}) {
    SCOPED_TRACE(w.name);
    bot->transform().SetPosition(w.world);
    s.runtime.Frame(0.02f);
    s.runtime.Frame(0.02f);
    ASSERT_TRUE(indicator->offScreen());
    const rt::Vec3 p = indicator->rectTransform->position();
    const rt::Vec2 size = indicator->rectTransform->sizeDelta() * k;
    EXPECT_GE(p.x - size.x * 0.5f, 0.0f);
    EXPECT_LE(p.x + size.x * 0.5f, width);
    EXPECT_LE(p.y + size.y, top - indicator->topClearance * k + 0.5f);
    if (std::fabs(p.x - stick.position().x) < (160.0f * k + size.x * 0.5f)) {
      EXPECT_GE(p.y, stick.position().y + 160.0f * k);
    }
    // The arrow turns toward where the squad is on (or off) the screen.
    ASSERT_TRUE(indicator->arrow->gameObject().activeInHierarchy());
    rt::Vec3 squad = s.camera->WorldToScreenPoint(w.world + rt::Vec3(0, indicator->YOffset, 0));
    if (squad.z < 0.0f) squad = -squad;
    const rt::Vec3 a = indicator->arrow->position();
    const rt::Vec2 toSquad = glm::normalize(rt::Vec2(squad) - rt::Vec2(p.x, p.y + size.y * 0.5f));
    const rt::Vec3 pointing = indicator->arrow->transform().rotation() * rt::Vec3(1.0f, 0.0f, 0.0f);
    EXPECT_GT(glm::dot(glm::normalize(rt::Vec2(pointing)), toSquad), 0.9f);
    EXPECT_GT(glm::dot(rt::Vec2(a.x - p.x, a.y - p.y - size.y * 0.5f), toSquad), 0.0f);  // on that side
  }
}

}  // namespace
}  // namespace game::battletest
