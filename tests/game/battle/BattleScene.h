#pragma once
// A real battle scene for the squad tests: the runtime with its navigation
// mesh (a flat arena) and physics, the unit templates from content/units.json,
// the pool with the squad and indicator templates, the player's squad, the
// arena circle, a main camera and a canvas. The game-flow services the squads
// call are stood in for by a small recorder behind the battle's interfaces,
// which plays the win and lose sequences' first steps (the result is decided at once).
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "battle/BattleBuild.h"
#include "battle/BattleServices.h"
#include "battle/BotZone.h"
#include "battle/CircleZone.h"
#include "battle/EntityZoneTargetIndicator.h"
#include "battle/PlayerZone.h"
#include "board/BoardServices.h"
#include "board/Entity.h"
#include "board/UnitCatalog.h"
#include "board/UnitTemplates.h"
#include "core/Content.h"
#include "core/ObjectPooling.h"
#include "core/Prefs.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavWorld.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/services/InputAxes.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Element.h"
#include "platform/view/Camera.h"
#include "tests/game/ShippedContent.h"
#include "tests/game/Vibrations.h"

namespace game::battletest {

class BattleScene;

// The game flow, the view and the coins as the squads see them, recording
// into the scene's fields.
class BattleFake final : public BattleFlow, public BattleView, public BoardProgress {
 public:
  explicit BattleFake(BattleScene& scene) : s_(scene) {}
  bool GameResult() const override;
  bool IsFighting() const override;
  void SetIsFighting(bool fighting) override;
  PlayerZone* Player() const override;
  CircleZone* Circle() const override;
  void SetBattleView(rt::Vec3 botPos) override;
  rt::Sequence WinBattle() override;
  rt::Sequence LoseBattle() override;
  bool HaveBotsInLevel() const override;
  int BotsInLevel() const override;
  float GetBotsSize() const override;
  void CameraToPlayerZone() override;
  void SetCameraDistance(float distance) override;
  EntityZoneTargetIndicator* AddTargetIndicator(EntityZone& target, bool playerIndicator) override;
  void SpawnFlyCoin(Entity& ent) override;

 private:
  BattleScene& s_;
};

class BattleScene {
 public:
  explicit BattleScene(uint64_t seed = 1) : fake(*this), runtime(seed) {
    rt::log::SetSink([this](std::string_view l) { log.emplace_back(l); });
    runtime.Provide<BoardProgress>(rt::Unowned<BoardProgress>(fake));

    tuning = LoadSceneTuning(ContentDirectory() + "/scene.json");
    nav::NavGeometry ground;
    ground.AddDisc(rt::Vec3(0.0f), 110.0f, 64);
    nav::NavSettings navSettings;
    navSettings.agentRadius = tuning.unitAgentRadius;
    EXPECT_TRUE(nav::NavWorld::Of(runtime).Build(ground, navSettings));

    UnitTemplateOptions options;
    options.visuals = false;
    options.effects = testing::SharedContent()->effects;
    RegisterUnitTemplates(runtime, testing::ShippedCatalog(), options);
    RegisterBattleTemplates(runtime, tuning);

    rt::GameObject& camObj = runtime.CreateObject("Main Camera");
    camObj.SetTag("MainCamera");
    camObj.transform().SetPosition(rt::Vec3(0.0f, 60.0f, -60.0f));
    camObj.transform().SetRotation(rt::LookRotation(rt::Vec3(0.0f, -60.0f, 60.0f)));
    camera = &camObj.AddComponent<view::Camera>();
    canvas = &uikit::CreateCanvas(runtime, "Canvas");

    rt::GameObject& poolParent = runtime.CreateObject("Pool");
    rt::GameObject& poolObj = runtime.CreateObject("ObjectPooling");
    poolObj.SetActive(false);
    pool = &poolObj.AddComponent<ObjectPooling>();
    pool->objectParent = &poolParent.transform();
    for (const std::string& name : UnitTemplateNames(testing::ShippedCatalog())) pool->objectToPool.push_back({name, name, {}});
    for (const char* name : {kBotZoneTemplate, kPlayerIndicatorTemplate, kEnemyIndicatorTemplate})
      pool->objectToPool.push_back({name, name, {}});
    poolObj.SetActive(true);

    player = &BuildPlayerZone(runtime, tuning);
    circle = &BuildCircleZone(runtime);
    runtime.Provide<BattleFlow>(rt::Unowned<BattleFlow>(fake));
    runtime.Provide<BattleView>(rt::Unowned<BattleView>(fake));
    runtime.Frame(0.0f);  // first frames: the player's squad asks for its indicator
    runtime.Frame(0.0f);
  }
  ~BattleScene() {
    rt::log::SetSink(nullptr);
  }

  // The game controller's battle start, for the parts the squads see.
  void StartBattle(const std::vector<std::string>& names, float circleSize = 75.0f) {
    gameResult = false;
    std::vector<rt::Ref<Entity>> units;
    for (const std::string& n : names) {
      Entity* e = Take(n);
      e->SetAgentEnabled(true);
      e->SetDragColliderEnabled(false);
      units.emplace_back(e);
    }
    player->SetEntity(units);
    player->EnableCircle();
    circle->SetSettings(true, circleSize, 1.0f);
  }

  // The level controller's placement of one enemy squad.
  BotZone* AddBot(const std::vector<std::string>& names, rt::Vec3 at, float multiplier = 1.0f) {
    rt::GameObject* o = pool->GetObject(kBotZoneTemplate, true);
    EXPECT_NE(o, nullptr);
    bots.emplace_back(o);
    BotZone* bot = o->GetComponent<BotZone>();
    bot->agent->SetEnabled(false);
    o->transform().SetPosition(at);
    bot->agent->SetEnabled(true);
    std::vector<rt::Ref<Entity>> units;
    for (const std::string& n : names) units.emplace_back(Take(n));
    bot->statsMultiplier = multiplier;
    bot->SetEntity(units);
    bot->SetEntityActive();
    bot->MoveToRandomPosition();
    return bot;
  }

  Entity* Take(const std::string& name) {
    rt::GameObject* o = pool->GetObject(name, true);
    EXPECT_NE(o, nullptr) << name;
    return o ? o->GetComponent<Entity>() : nullptr;
  }

  void Step(int fixedSteps = 1) {
    for (int i = 0; i < fixedSteps; ++i) runtime.Frame(rt::Time::kFixedStep);
  }
  // Steps until `done` holds or `maxSeconds` of game time have passed; true if it held.
  template <class F>
  bool StepUntil(F done, float maxSeconds) {
    const int steps = static_cast<int>(maxSeconds / rt::Time::kFixedStep);
    for (int i = 0; i < steps; ++i) {
      if (done()) return true;
      Step();
    }
    return done();
  }

  int ActiveBots() const {
    int n = 0;
    for (auto& b : bots)
      if (b && b->activeInHierarchy()) ++n;
    return n;
  }
  size_t Vibrations(int ms, int amplitude) { return testing::CountVibrations(runtime, ms, amplitude); }

  BattleFake fake;  // before the runtime, which may call it until it goes
  rt::Runtime runtime;
  SceneTuning tuning;
  view::Camera* camera = nullptr;
  uikit::Canvas* canvas = nullptr;
  ObjectPooling* pool = nullptr;
  PlayerZone* player = nullptr;
  CircleZone* circle = nullptr;
  std::vector<rt::Ref<rt::GameObject>> bots;

  // What the stand-in services recorded.
  bool gameResult = false;
  bool isFighting = false;
  int winStarts = 0;
  int loseStarts = 0;
  int battleViews = 0;
  int cameraBacks = 0;
  float cameraDistance = -1.0f;
  // The enemy squads' summed size the arena sees; unset, the active bots' own.
  std::optional<float> botsSize;
  std::vector<std::string> coins;
  std::vector<std::string> log;

  // The win or lose sequence's first step: the result is decided at once.
  static rt::Sequence Result(BattleScene& s, int& counter) {
    ++counter;
    s.gameResult = true;
    co_await rt::WaitSeconds{2.5f};
  }
};

inline bool BattleFake::GameResult() const { return s_.gameResult; }
inline bool BattleFake::IsFighting() const { return s_.isFighting; }
inline void BattleFake::SetIsFighting(bool fighting) { s_.isFighting = fighting; }
inline PlayerZone* BattleFake::Player() const { return s_.player; }
inline CircleZone* BattleFake::Circle() const { return s_.circle; }
inline void BattleFake::SetBattleView(rt::Vec3) { ++s_.battleViews; }
inline rt::Sequence BattleFake::WinBattle() { return BattleScene::Result(s_, s_.winStarts); }
inline rt::Sequence BattleFake::LoseBattle() { return BattleScene::Result(s_, s_.loseStarts); }
inline bool BattleFake::HaveBotsInLevel() const { return s_.ActiveBots() > 0; }
inline int BattleFake::BotsInLevel() const { return s_.ActiveBots(); }
inline float BattleFake::GetBotsSize() const {
  if (s_.botsSize) return *s_.botsSize;
  float sum = 0.0f;
  for (auto& b : s_.bots)
    if (b && b->activeInHierarchy()) sum += b->transform().localScale().x;
  return sum;
}
inline void BattleFake::CameraToPlayerZone() { ++s_.cameraBacks; }
inline void BattleFake::SetCameraDistance(float distance) { s_.cameraDistance = distance; }
inline EntityZoneTargetIndicator* BattleFake::AddTargetIndicator(EntityZone& zone, bool playerIndicator) {
  rt::GameObject* o = s_.pool->GetObject(playerIndicator ? kPlayerIndicatorTemplate : kEnemyIndicatorTemplate, true);
  if (!o) return nullptr;
  o->transform().SetParent(&s_.canvas->transform(), false);
  auto* ind = o->GetComponent<EntityZoneTargetIndicator>();
  ind->InitialiseTargetIndicator(&zone, s_.camera, s_.canvas);
  return ind;
}
inline void BattleFake::SpawnFlyCoin(Entity& ent) { s_.coins.push_back(ent.entityName); }

}  // namespace game::battletest
