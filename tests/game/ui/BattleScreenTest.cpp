// The battle's interface: the floating stick, the steering hint, the coins
// that fly to the balance, and the fight button's blink.
#include <glm/geometric.hpp>

#include "battle/BotZone.h"
#include "battle/CircleZone.h"
#include "battle/PlayerZone.h"
#include "board/Entity.h"
#include "board/UnitCatalog.h"
#include "core/GameController.h"
#include "core/LevelController.h"
#include "core/ObjectPooling.h"
#include "platform/anim/Animator.h"
#include "platform/services/InputAxes.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/game/ui/UiScene.h"
#include "ui/BattleSpeedButton.h"
#include "ui/FloatingJoystick.h"
#include "ui/InterfaceBuild.h"
#include "ui/SteerHint.h"

namespace game {
namespace {

using testing::UiSceneTest;

class BattleInterface : public UiSceneTest {
 protected:
  void SetUp() override {
    UiSceneTest::SetUp();
    prefs.SetInt("first_tutorial", 1);
  }
  rt::Vec2 Axis() const { return services::input::GetAxis(*runtime, "Movement"); }
  // A point in the stick's area (the lower half of the screen).
  rt::Vec2 Thumb() const { return rt::Vec2(700.0f, 520.0f); }
  // An enemy unit of the pool standing where the camera sees it.
  Entity& Enemy() {
    rt::GameObject* o = scene.pool->GetObject("TankLVL1", true);
    Entity& e = *o->GetComponent<Entity>();
    e.transform().SetPosition(scene.gameController->playerZone->transform().position());
    return e;
  }
  size_t CoinsActive() const {
    size_t n = 0;
    for (auto& c : ui->allCoinsInScreen)
      if (c && c->activeInHierarchy()) ++n;
    return n;
  }
};

TEST_F(BattleInterface, TheStickFloatsUnderTheThumbAndFeedsTheMovementAxes) {
  BUILD_UI_OR_SKIP();
  Tap(ButtonNamed("FightButton"));
  ASSERT_TRUE(Shown(ui->gameJoystick));
  FloatingJoystick& stick = *ui->gameJoystick->GetComponent<FloatingJoystick>();
  const float r = stick.radius * ui->OverlayCanvas->scaleFactor();

  PressAndMove(Thumb(), Thumb() + rt::Vec2(r * 2.0f, 0.0f));
  EXPECT_NEAR(glm::length(rt::Vec2(stick.background->screenCenter()) - Thumb()), 0.0f, 1.0f) << "under the thumb";
  EXPECT_NEAR(Axis().x, 1.0f, 1e-4f) << "past the rim reads full";
  EXPECT_NEAR(Axis().y, 0.0f, 1e-4f);
  Pointer().Move(Thumb() + rt::Vec2(0.0f, -r * 0.5f));
  Frames(1);
  EXPECT_NEAR(Axis().x, 0.0f, 1e-4f);
  EXPECT_LT(Axis().y, -0.3f);
  EXPECT_GT(Axis().y, -0.5f) << "half way, less the dead zone";
  Pointer().Move(Thumb() + rt::Vec2(r * 0.08f, r * 0.05f));
  Frames(1);
  EXPECT_EQ(Axis(), rt::Vec2(0.0f)) << "inside the dead zone";
  Pointer().Move(Thumb() + rt::Vec2(-r, r));
  Frames(1);
  EXPECT_NEAR(glm::length(Axis()), 1.0f, 1e-4f);
  EXPECT_LT(Axis().x, 0.0f);
  EXPECT_GT(Axis().y, 0.0f);
  Release(Thumb());
  EXPECT_EQ(Axis(), rt::Vec2(0.0f));

  // Hidden while held (the battle ends): back to zero.
  PressAndMove(Thumb(), Thumb() + rt::Vec2(r, 0.0f));
  ASSERT_GT(Axis().x, 0.5f);
  ui->gameJoystick->SetActive(false);
  EXPECT_EQ(Axis(), rt::Vec2(0.0f));
  Release(Thumb());
}

TEST_F(BattleInterface, TheHintHandShowsAfterTheIdleTimeUntilTheStickMoves) {
  BUILD_UI_OR_SKIP();
  ui->timeToShowTutorial = 1.0f;
  Tap(ButtonNamed("FightButton"));
  Frames(40);
  EXPECT_FALSE(Shown(ui->tutorialHand));
  Frames(30);
  EXPECT_TRUE(Shown(ui->tutorialHand));

  // Steering without pause keeps it away.
  PressAndMove(Thumb(), Thumb() + rt::Vec2(0.0f, 200.0f), 2);
  EXPECT_FALSE(Shown(ui->tutorialHand));
  Frames(120);
  EXPECT_FALSE(Shown(ui->tutorialHand));
  Release(Thumb());
  Frames(70);
  EXPECT_TRUE(Shown(ui->tutorialHand));
}

TEST_F(BattleInterface, WithNoIdleTimeTheHintShowsAtOnce) {
  BUILD_UI_OR_SKIP();
  ui->timeToShowTutorial = 0.0f;
  Tap(ButtonNamed("FightButton"));
  EXPECT_TRUE(Shown(ui->tutorialHand));
}

TEST_F(BattleInterface, TheFirstBattleTeachesSteeringAtOnceThenSendsTheSquadHunting) {
  BUILD_UI_OR_SKIP();
  rt::GameObject& lessonHand = Obj("SteerHintHand");
  rt::GameObject& line = Obj("SteerHintLine");
  const uikit::Text& text = *Obj("SteerHintLineText").GetComponent<uikit::Text>();
  ui->timeToShowTutorial = 100.0f;  // the idle hint keeps out of the way until asked below
  Tap(ButtonNamed("FightButton"));
  EXPECT_TRUE(lessonHand.activeInHierarchy()) << "at once, long before the idle hint";
  EXPECT_TRUE(line.activeInHierarchy());
  EXPECT_EQ(text.text, "Drag to move your squad");

  // Steered in two short goes: it counts the time in all, not one stretch.
  PressAndMove(Thumb(), Thumb() + rt::Vec2(-60.0f, -200.0f), 2);
  Frames(30);
  Release(Thumb());
  EXPECT_TRUE(lessonHand.activeInHierarchy()) << "half a second is not enough";
  Frames(60);
  EXPECT_TRUE(lessonHand.activeInHierarchy()) << "letting go does not end the lesson";
  PressAndMove(Thumb(), Thumb() + rt::Vec2(-60.0f, -200.0f), 2);
  Frames(40);
  Release(Thumb());
  EXPECT_FALSE(lessonHand.activeInHierarchy());
  ASSERT_TRUE(line.activeInHierarchy());
  EXPECT_EQ(text.text, "Hunt down the red squads!");
  // Steered away from every enemy squad here: no fight ends the line early.
  const PlayerZone& squad = *scene.gameController->playerZone;
  EXPECT_TRUE(RunUntil([&] { return !line.activeInHierarchy(); }, SteerHint::kHuntSeconds + 0.5f));
  EXPECT_FALSE(squad.isFighting);
  EXPECT_FALSE(scene.gameController->gameResult);

  // From now on only the idle hint brings a line back: the steering one, with the idle hand.
  ui->timeToShowTutorial = 0.5f;
  ASSERT_TRUE(RunUntil([&] { return Shown(ui->tutorialHand); }, 2.0f));
  Frames(1);
  EXPECT_TRUE(line.activeInHierarchy());
  EXPECT_EQ(text.text, "Drag to move your squad");
  EXPECT_FALSE(lessonHand.activeInHierarchy());
}

TEST_F(BattleInterface, LaterBattlesShowTheSteeringLineOnlyWithTheIdleHand) {
  WriteSave(2);
  BUILD_UI_OR_SKIP();
  ui->timeToShowTutorial = 1.0f;
  Tap(ButtonNamed("FightButton"));
  EXPECT_FALSE(Obj("SteerHintHand").activeInHierarchy());
  EXPECT_FALSE(Obj("SteerHintLine").activeInHierarchy());
  ASSERT_TRUE(RunUntil([&] { return Shown(ui->tutorialHand); }, 2.0f));
  Frames(1);
  EXPECT_TRUE(Obj("SteerHintLine").activeInHierarchy());
  EXPECT_FALSE(Obj("SteerHintHand").activeInHierarchy()) << "one hand over the stick";
}

TEST_F(BattleInterface, OutsideTheArenaTheEdgeGlowsAndTheRimPulsesUntilTheSquadIsBack) {
  BUILD_UI_OR_SKIP();
  Tap(ButtonNamed("FightButton"));
  Frames(1);
  rt::GameObject& glow = Obj("ArenaEdgeGlow");
  rt::GameObject& line = Obj("ArenaWarningLine");
  rt::GameObject& band = scene.circleZone->zone->Find("WarningBand")->gameObject();
  EXPECT_FALSE(glow.activeInHierarchy());
  EXPECT_FALSE(band.activeInHierarchy());

  // The squad starts 5 from the centre: a ring of 3 leaves it outside.
  CircleZone& circle = *scene.circleZone;
  const float radius = circle.zone->localScale().x;
  circle.zone->SetLocalScale(rt::Vec3(3.0f, CircleZone::kHeight, 3.0f));
  circle.speed = 0.0f;
  Frames(1);
  EXPECT_TRUE(glow.activeInHierarchy());
  EXPECT_TRUE(line.activeInHierarchy());
  EXPECT_TRUE(band.activeInHierarchy());
  float lo = 1.0f, hi = 0.0f;
  for (int i = 0; i < 40; ++i, Frames(1)) {
    const float a = glow.GetComponent<uikit::Image>()->color.a;
    lo = std::min(lo, a), hi = std::max(hi, a);
  }
  EXPECT_GT(hi - lo, 0.2f) << "it pulses";

  circle.zone->SetLocalScale(rt::Vec3(radius, CircleZone::kHeight, radius));
  Frames(1);
  EXPECT_FALSE(glow.activeInHierarchy());
  EXPECT_FALSE(line.activeInHierarchy());
  EXPECT_FALSE(band.activeInHierarchy());

  // Once the battle has its result there is nothing to turn back for.
  circle.zone->SetLocalScale(rt::Vec3(3.0f, CircleZone::kHeight, 3.0f));
  scene.gameController->gameResult = true;
  Frames(1);
  EXPECT_FALSE(glow.activeInHierarchy());
  EXPECT_FALSE(band.activeInHierarchy());
}

TEST_F(BattleInterface, CoinsAreCreditedAtOnceAndFlyToTheBalance) {
  BUILD_UI_OR_SKIP();
  Tap(ButtonNamed("FightButton"));
  scene.gameController->gameResult = true;  // keep the squads still
  const int before = Money();
  scene.gameController->SpawnFlyCoin(Enemy());
  const size_t coins = ui->allCoinsInScreen.size();
  ASSERT_GE(coins, 1u);
  ASSERT_LE(coins, 4u);
  const int paid = Money() - before;
  EXPECT_EQ(paid, scene.gameController->collectMoneyCount);
  EXPECT_GE(paid, static_cast<int>(30 / coins * coins));
  EXPECT_TRUE(RunUntil([&] { return ui->allCoinsInScreen.empty(); }, 3.0f));
  EXPECT_EQ(CoinsActive(), 0u);
  EXPECT_EQ(Money(), before + paid) << "arriving credits nothing more";

  // A coin next to the icon is gone at its first fixed step.
  rt::GameObject* coin = scene.pool->GetObject("FlyCoin", true);
  coin->transform().SetParent(&ui->inGamePanel->transform(), true);
  coin->transform().SetPosition(ui->balanceCoin->position() + rt::Vec3(20.0f, 0.0f, 0.0f));
  ui->allCoinsInScreen.emplace_back(coin);
  const uint64_t placed = runtime->time().fixedStepCount;
  ASSERT_TRUE(RunUntil([&] { return runtime->time().fixedStepCount > placed; }, 0.1f));
  EXPECT_FALSE(coin->activeSelf());
  EXPECT_TRUE(ui->allCoinsInScreen.empty());
}

// However near the icon a kill is, its coins are seen flying for at least
// about 0.4 s, on an arc off the straight line and with a trail behind.
TEST_F(BattleInterface, CoinsFlyForAtLeastAboutFourTenthsOfASecondOnAnArc) {
  BUILD_UI_OR_SKIP();
  Tap(ButtonNamed("FightButton"));
  scene.gameController->gameResult = true;  // keep the squads still
  const rt::Vec3 icon = ui->balanceCoin->position();
  for (float away : {60.0f, 250.0f, 900.0f}) {
    rt::GameObject* coin = scene.pool->GetObject("FlyCoin", true);
    coin->transform().SetParent(&ui->inGamePanel->transform(), true);
    const rt::Vec3 from = icon + rt::Vec3(away * 0.6f, -away * 0.8f, 0.0f);
    coin->transform().SetPosition(from);
    ui->allCoinsInScreen.emplace_back(coin);
    rt::Transform* picture = coin->transform().Find("CoinPicture");
    ASSERT_TRUE(picture);
    const double start = runtime->time().time;
    float offLine = 0.0f;
    bool trailed = false;
    while (coin->activeSelf() && runtime->time().time - start < 5.0) {
      Frames(1);
      if (!coin->activeSelf()) break;
      const rt::Vec2 p(picture->position()), a(from), b(icon);
      const rt::Vec2 d = glm::normalize(b - a);
      offLine = std::max(offLine, std::fabs((p - a).x * d.y - (p - a).y * d.x));
      for (rt::Transform* t : coin->transform().children())
        if (t->gameObject().name().rfind("CoinTrail", 0) == 0 && t->gameObject().GetComponent<uikit::Image>()->enabled())
          trailed = true;
    }
    EXPECT_FALSE(coin->activeSelf()) << away;
    EXPECT_GE(runtime->time().time - start, 0.4) << away;
    EXPECT_LT(runtime->time().time - start, 1.6) << away;
    if (away > 100.0f) {
      EXPECT_GT(offLine, away * 0.05f) << "an arc, not a line: " << away;
      EXPECT_TRUE(trailed) << away;
    }
  }
}

// Unit name -> the inclusive range of what its death pays (units.json); one
// range per level for the three families, and no unit of any other name.
TEST(CoinTable, EachLevelHasItsRangeAndOtherNamesPayNothing) {
  const CoinRange ranges[10] = {{30, 33},  {35, 38},   {40, 44},   {50, 55},   {70, 78},
                                {90, 101}, {120, 135}, {150, 170}, {180, 205}, {200, 250}};
  const UnitCatalog& units = testing::ShippedCatalog();
  for (int level = 1; level <= 10; ++level)
    for (const char* family : {"TankLVL", "HelicopterLVL", "TankLowLVL"}) {
      const std::string name = family + std::to_string(level);
      const UnitTemplate* u = units.Find(name);
      ASSERT_TRUE(u) << name;
      EXPECT_EQ(u->coins.min, ranges[level - 1].min) << name;
      EXPECT_EQ(u->coins.max, ranges[level - 1].max) << name;
    }
  for (const char* name : {"", "Mage", "TankLVL0", "TankLVL11", "TankLVL01", "HelicopterLVL", "tanklvl1", "TankLVL1x"})
    EXPECT_FALSE(units.Find(name)) << name;
}

// The draws of a kill: the number of coins first, then the amount; each coin
// pays the amount divided by the coins, the remainder is not paid.
TEST_F(BattleInterface, AKillPaysItsAmountSharedOverItsCoinsWithoutTheRemainder) {
  BUILD_UI_OR_SKIP();
  Tap(ButtonNamed("FightButton"));
  scene.gameController->gameResult = true;  // keep the squads still
  uint64_t seed = 1;  // the first seed whose draws are 4 coins and an amount of 31
  for (;; ++seed) {
    rt::Random r(seed);
    const int coins = r.Range(1, 5);
    if (coins == 4 && r.Range(30, 34) == 31) break;
    ASSERT_LT(seed, 100000u);
  }
  runtime->random().Seed(seed);
  const int before = Money();
  const int collected = scene.gameController->collectMoneyCount;
  scene.gameController->SpawnFlyCoin(Enemy());
  ASSERT_EQ(ui->allCoinsInScreen.size(), 4u);
  EXPECT_EQ(Money() - before, 28) << "7 a coin";
  EXPECT_EQ(scene.gameController->collectMoneyCount - collected, 28);

  // A name outside the table still spawns its one to four coins, worth nothing.
  const size_t flying = ui->allCoinsInScreen.size();
  Entity& stranger = Enemy();
  stranger.entityName = "Mage";
  scene.gameController->SpawnFlyCoin(stranger);
  EXPECT_GE(ui->allCoinsInScreen.size(), flying + 1);
  EXPECT_LE(ui->allCoinsInScreen.size(), flying + 4);
  EXPECT_EQ(Money() - before, 28);
  stranger.entityName = "TankLVL1";  // the pooled unit keeps its own name
}

TEST_F(BattleInterface, CoinsStillFlyingVanishWhenTheResultScreenOpens) {
  BUILD_UI_OR_SKIP();
  Tap(ButtonNamed("FightButton"));
  scene.gameController->gameResult = true;
  scene.gameController->SpawnFlyCoin(Enemy());
  const int balance = Money();
  ASSERT_GT(CoinsActive(), 0u);
  ui->LoseScreen();
  EXPECT_EQ(CoinsActive(), 0u);
  EXPECT_TRUE(ui->allCoinsInScreen.empty());
  EXPECT_EQ(Money(), balance);
}

// An edited save with an empty board and no coins: the game must not lock.
// A battle without units is lost at once (and the next one as well), and a
// board shown empty with less than a unit's price raises the balance to a new
// game's, enough for the units that win the first level.
TEST_F(BattleInterface, AnEmptyBoardWithoutCoinsIsNeverStuck) {
  store::SaveData record = store::NewSaveDefaults();
  record.money = 0;
  record.allEntity.clear();
  ASSERT_TRUE(store::SaveFile::Write(dir, record).ok);
  BUILD_UI_OR_SKIP();
  const int32_t restart = store::NewSaveDefaults().money;
  EXPECT_EQ(Money(), restart);
  EXPECT_EQ(store::SaveFile::Load(dir).data.money, restart);

  for (int battle = 1; battle <= 2; ++battle) {
    Tap(ButtonNamed("FightButton"));
    EXPECT_TRUE(scene.gameController->gameResult) << "battle " << battle << " is lost at once";
    Money() = UIController::kUnitPrice - 1;  // as good as nothing: not one unit
    ASSERT_TRUE(RunUntil([&] { return Shown(ui->wheelReplayBtn); }, 8.0f)) << "battle " << battle;
    EXPECT_FALSE(Shown(ui->wheelNextLevelBtn));
    Tap(ButtonNamed("WheelReplayButton"));
    ASSERT_TRUE(scene.mergeGrid->allGrid->activeSelf());
    EXPECT_EQ(Money(), restart);
  }
  // Each lost battle is reported: "result" "lose" after the 2.5 s wait.
  const auto& sent = services::Analytics::Of(*runtime).sent();
  ASSERT_EQ(sent.size(), 4u);
  for (size_t i : {1u, 3u}) {
    ASSERT_EQ(sent[i].name, "level_finish");
    const auto& params = sent[i].params;
    ASSERT_GE(params.size(), 2u);
    EXPECT_EQ(std::get<std::string>(params[params.size() - 2].second), "lose");
    EXPECT_EQ(std::get<int32_t>(params.back().second), 2);
  }
  Tap(ButtonNamed("BuyTankButton"));
  EXPECT_EQ(NameAt(1), "TankLVL1");
  EXPECT_EQ(Money(), restart - UIController::kUnitPrice);
  // A board with a unit is left alone, whatever the balance.
  Money() = 0;
  scene.gameController->LoadMergeGrid();
  EXPECT_EQ(Money(), 0);
}

TEST_F(BattleInterface, TheFightButtonBlinksWhileAUnitIsUnaffordable) {
  BUILD_UI_OR_SKIP();
  anim::Animator& a = *Obj("FightButton").GetComponent<anim::Animator>();
  Money() = 199;
  Frames(10);
  EXPECT_EQ(a.currentStateName(), "Blink");
  Money() = 200;
  Frames(10);
  EXPECT_EQ(a.currentStateName(), "Idle");
}


TEST_F(BattleInterface, TheSpeedButtonSwitchesBetweenX1AndX2AndRemembersIt) {
  BUILD_UI_OR_SKIP();
  ASSERT_NE(scene.interface->battleSpeedButton, nullptr);
  Tap(ButtonNamed("FightButton"));
  ASSERT_TRUE(scene.interface->battleSpeedButton->gameObject().activeInHierarchy());
  EXPECT_EQ(runtime->time().framesPerFrame, 1);  // x1 until the player asks
  Tap(scene.interface->battleSpeedButton);
  EXPECT_EQ(prefs.GetInt(kBattleSpeedKey, 0), 2);
  EXPECT_EQ(runtime->time().framesPerFrame, 2);
  const uikit::Text* label = scene.interface->battleSpeedButton->gameObject().GetComponentInChildren<uikit::Text>();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text, "\u00d72");
  // The board always plays at its own pace; the next battle starts at x2 again.
  ui->inGamePanel->SetActive(false);
  EXPECT_EQ(runtime->time().framesPerFrame, 1);
  ui->inGamePanel->SetActive(true);
  EXPECT_EQ(runtime->time().framesPerFrame, 2);
  scene.gameController->gameResult = true;  // decided: the result screens at x1
  Frames(1);
  EXPECT_EQ(runtime->time().framesPerFrame, 1);
  scene.gameController->gameResult = false;
  Tap(scene.interface->battleSpeedButton);
  EXPECT_EQ(prefs.GetInt(kBattleSpeedKey, 0), 1);
  EXPECT_EQ(runtime->time().framesPerFrame, 1);
}

// What a battle has come to: every unit's place and health, the squads, the
// balance and the result.
std::vector<double> BattleState(const GameScene& scene) {
  std::vector<double> out;
  auto unit = [&out](const Entity& e) {
    const rt::Vec3 p = e.transform().position();
    out.insert(out.end(), {p.x, p.y, p.z, static_cast<double>(e.currentHealth), e.isDeath ? 1.0 : 0.0});
  };
  const PlayerZone& player = *scene.gameController->playerZone;
  const rt::Vec3 pz = player.transform().position();
  out.insert(out.end(), {pz.x, pz.z});
  for (const auto& ref : player.allEntity)
    if (ref) unit(*ref);
  for (const auto& bot : scene.levelController->botsInLevel) {
    if (!bot) continue;
    out.push_back(bot->activeSelf() ? 1.0 : 0.0);
    const rt::Vec3 p = bot->transform().position();
    out.insert(out.end(), {p.x, p.z});
    if (const auto* zone = bot->GetComponent<BotZone>())
      for (const auto& ref : zone->allEntity)
        if (ref) unit(*ref);
  }
  out.push_back(scene.gameController->moneyCount);
  out.push_back(scene.gameController->gameResult ? 1.0 : 0.0);
  return out;
}

TEST_F(BattleInterface, TheSameSeedPlaysTheSameBattleAtEitherSpeed) {
  // Steered straight at the first enemy squad for 4 s, then left alone, to
  // 24 s of game time: x2 plays two frames a call (until the result, after
  // which the screens play at x1), so the frames are counted, not the calls.
  auto play = [this](int speed) {
    prefs.SetInt(kBattleSpeedKey, speed);
    EXPECT_TRUE(BuildUi(7));
    Tap(ButtonNamed("FightButton"));
    EXPECT_EQ(runtime->time().framesPerFrame, speed);
    const auto& bots = scene.levelController->botsInLevel;
    EXPECT_FALSE(bots.empty());
    const rt::Vec3 to = bots.front()->transform().position() - scene.gameController->playerZone->transform().position();
    const uint64_t start = runtime->time().frameCount;
    services::input::SetAxis(*runtime, "Movement", services::input::Source::Script, glm::normalize(rt::Vec2(to.x, to.z)));
    while (runtime->time().frameCount < start + 4 * 60) Frames(1);
    services::input::SetAxis(*runtime, "Movement", services::input::Source::Script, rt::Vec2(0.0f));
    while (runtime->time().frameCount < start + 24 * 60) Frames(1);
    std::vector<double> state = BattleState(scene);
    state.push_back(static_cast<double>(runtime->time().frameCount));
    state.push_back(static_cast<double>(runtime->time().fixedStepCount));
    return state;
  };
  const std::vector<double> normal = play(1);
  runtime.reset();
  const std::vector<double> fast = play(2);
  EXPECT_EQ(normal, fast);
}

}  // namespace
}  // namespace game
