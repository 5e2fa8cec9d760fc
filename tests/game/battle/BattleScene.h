#pragma once
// A real battle scene for the squad tests: the runtime with its navigation
// mesh (a flat arena) and physics, the unit templates from content/units.json,
// the pool with the squad and indicator templates, the player's squad, the
// arena circle, a main camera and a canvas. The game-flow services the squads
// call are stood in for by a small recorder behind the battle hooks, which
// plays the win and lose sequences' first steps (the result is decided at once).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/BattleBuild.h"
#include "battle/BattleHooks.h"
#include "battle/BotZone.h"
#include "battle/CircleZone.h"
#include "battle/EntityZoneTargetIndicator.h"
#include "battle/PlayerZone.h"
#include "board/BoardHooks.h"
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
#include "platform/services/Vibration.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Element.h"
#include "platform/view/Camera.h"
#include "tests/game/ShippedContent.h"

namespace game::battletest {

class BattleScene {
 public:
  explicit BattleScene(uint64_t seed = 1) : runtime(seed) {
    Prefs::Install(nullptr);
    services::SetVibrationGate(nullptr);
    services::ClearVibrationLog();
    services::input::ResetAxes();
    ResetBoardHooks();
    ResetBattleHooks();
    rt::log::SetSink([this](std::string_view l) { log.emplace_back(l); });
    Hooks().spawnFlyCoin = [this](Entity& e) { coins.push_back(e.entityName); };

    tuning = LoadSceneTuning(ContentDirectory() + "/scene.json");
    nav::NavGeometry ground;
    ground.AddDisc(rt::Vec3(0.0f), 110.0f, 64);
    nav::NavSettings navSettings;
    navSettings.agentRadius = tuning.unitAgentRadius;
    EXPECT_TRUE(nav::NavWorld::Of(runtime).Build(ground, navSettings));

    UnitTemplateOptions options;
    options.visuals = false;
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
    InstallHooks();
    runtime.Frame(0.0f);  // first frames: the player's squad asks for its indicator
    runtime.Frame(0.0f);
  }
  ~BattleScene() {
    rt::log::SetSink(nullptr);
    ResetBattleHooks();
    ResetBoardHooks();
    services::input::ResetAxes();
    Prefs::Install(nullptr);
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
  size_t Vibrations(int ms, int amplitude) const {
    size_t n = 0;
    for (auto& r : services::VibrationLog())
      if (r.milliseconds == ms && r.amplitude == amplitude) ++n;
    return n;
  }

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
  std::vector<std::string> coins;
  std::vector<std::string> log;

 private:
  static rt::Sequence Result(BattleScene& s, int& counter) {
    ++counter;
    s.gameResult = true;
    co_await rt::WaitSeconds{2.5f};
  }

  void InstallHooks() {
    BattleHooks& h = GetBattleHooks();
    h.gameResult = [this] { return gameResult; };
    h.isFighting = [this] { return isFighting; };
    h.setIsFighting = [this](bool f) { isFighting = f; };
    h.playerZone = [this] { return player; };
    h.circleZone = [this] { return circle; };
    h.setBattleView = [this](rt::Vec3) { ++battleViews; };
    h.winBattle = [this] { return Result(*this, winStarts); };
    h.loseBattle = [this] { return Result(*this, loseStarts); };
    h.haveBotsInLevel = [this] { return ActiveBots() > 0; };
    h.botsInLevel = [this] { return ActiveBots(); };
    h.getBotsSize = [this] {
      float sum = 0.0f;
      for (auto& b : bots)
        if (b && b->activeInHierarchy()) sum += b->transform().localScale().x;
      return sum;
    };
    h.cameraToPlayerZone = [this] { ++cameraBacks; };
    h.setCameraDistance = [this](float d) { cameraDistance = d; };
    h.addTargetIndicator = [this](EntityZone& zone, bool playerIndicator) -> EntityZoneTargetIndicator* {
      rt::GameObject* o = pool->GetObject(playerIndicator ? kPlayerIndicatorTemplate : kEnemyIndicatorTemplate, true);
      if (!o) return nullptr;
      o->transform().SetParent(&canvas->transform(), false);
      auto* ind = o->GetComponent<EntityZoneTargetIndicator>();
      ind->InitialiseTargetIndicator(&zone, camera, canvas);
      return ind;
    };
  }
};

}  // namespace game::battletest
