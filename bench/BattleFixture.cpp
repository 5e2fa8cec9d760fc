#include "bench/BattleFixture.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/GameHost.h"
#include "battle/BotZone.h"
#include "battle/PlayerZone.h"
#include "board/Entity.h"
#include "core/BattleHits.h"
#include "board/MergeGrid.h"
#include "core/GameController.h"
#include "core/GameScene.h"
#include "core/LevelController.h"
#include "core/ObjectPooling.h"
#include "ui/FloatingJoystick.h"
#include "ui/UIController.h"
#include "ui/InterfaceBuild.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DrawList.h"
#include "platform/ui/RectTransform.h"
#include "core/Locations.h"
#include "core/Prefs.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavWorld.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/runtime/Runtime.h"
#include "platform/services/InputAxes.h"

namespace bench {
namespace {

// Far more than the hits of any run: nobody dies, the fight goes on.
constexpr int32_t kEndlessHealth = 1'000'000'000;

const game::GameScene& Scene(const app::GameHost& host) { return host.scene(); }

template <class F>
void ForEachUnit(const game::GameScene& scene, F f) {
  for (auto& ref : scene.playerZone->allEntity)
    if (game::Entity* e = ref.get()) f(*e);
  for (auto& squad : scene.levelController->botsInLevel) {
    game::BotZone* bot = squad ? squad->GetComponent<game::BotZone>() : nullptr;
    if (!bot) continue;
    for (auto& ref : bot->allEntity)
      if (game::Entity* e = ref.get()) f(*e);
  }
}

}  // namespace

BattleSetup SetupForUnits(int totalUnits) {
  BattleSetup s;
  s.playerUnits = 16;
  s.enemyUnits = std::max(1, totalUnits - s.playerUnits);
  s.squads = (s.enemyUnits + 15) / 16;
  // Every unit and every squad has an agent; room for all with some to spare.
  s.maxAgents = std::max(256, totalUnits + s.squads + 64);
  // Each squad's trigger may touch every other squad's and the obstacles'.
  s.physicsPairs = 256 + s.squads * s.squads;
  return s;
}

Battle::Battle(const BattleSetup& setup) {
  app::HostOptions options;
  options.visuals = setup.visuals;
  options.width = setup.width;
  options.height = setup.height;
  options.quiet = true;
  options.memoryOnly = true;
  options.seed = 11;
  host_ = std::make_unique<app::GameHost>(options);
  if (setup.drawInterface) drawList_ = std::make_unique<uikit::DrawList>();
  game::Prefs::Of(host_->runtime()).SetInt(game::prefkey::kFirstTutorial, 1);  // a player past the tutorial
  host_->Step(1);                            // the first board frame
  const game::GameScene& scene = Scene(*host_);
  game::LevelController& levels = *scene.levelController;
  game::LevelData& level = levels.allLevels[static_cast<size_t>(levels.currentLevel - 1)];

  if (setup.maxAgents > 0) {
    // The same mesh, with a crowd large enough for every unit of the run.
    nav::NavWorld& world = nav::NavWorld::Of(host_->runtime());
    nav::NavSettings settings = world.settings();
    settings.maxAgents = setup.maxAgents;
    if (auto* location = level.location ? level.location->GetComponent<game::LocationNavigation>() : nullptr)
      world.Build(location->geometry, settings);
  }

  if (setup.physicsPairs > 0)
    phys::PhysicsWorld::Of(host_->runtime()).Reserve(static_cast<size_t>(256 + 2 * setup.squads),
                                                    static_cast<size_t>(setup.physicsPairs));

  game::MergeGrid& grid = *scene.mergeGrid;
  grid.ClearGrid();
  for (int i = 0; i < std::min(setup.playerUnits, game::MergeGrid::kSlotCount); ++i)
    grid.AddEntity(i % 2 ? "HelicopterLVL6" : "TankLVL6", i + 1, false);

  // The level of the run: its squads share out the enemy units, two tanks to a
  // helicopter.
  level.allBots.clear();
  level.statsMultiplier = 1.0f;
  const int squads = std::max(1, setup.squads);
  for (int s = 0; s < squads; ++s) {
    game::BotZoneData bot;
    const int n = setup.enemyUnits / squads + (s < setup.enemyUnits % squads ? 1 : 0);
    for (int u = 0; u < n; ++u)
      bot.allEntity.push_back(u % 3 ? "TankLowLVL2" : "HelicopterLVL2");
    level.allBots.push_back(bot);
  }

  // New units greet the player with their cards; closed as a player would.
  host_->Step(1);
  scene.ui->CloseCardInfo();

  // The fight button's own operation: the in-game panel with its stick
  // shown, the battle started through the game controller, the lobby hidden.
  scene.ui->StartBattle();
  ForEachUnit(scene, [](game::Entity& e) { e.currentHealth = kEndlessHealth; });
}

Battle::~Battle() = default;

rt::Runtime& Battle::runtime() { return host_->runtime(); }

namespace {
game::BattleHits* Hits(app::GameHost& host) {
  rt::GameObject* o = host.runtime().Find("BattleHits");
  return o ? o->GetComponent<game::BattleHits>() : nullptr;
}
}  // namespace

int Battle::hitBarsShown() const {
  game::BattleHits* h = Hits(*host_);
  return h ? static_cast<int>(h->barsShown()) : 0;
}

int Battle::hitNumbersShown() const {
  game::BattleHits* h = Hits(*host_);
  return h ? static_cast<int>(h->numbersShown()) : 0;
}

void Battle::Steer() {
  const game::GameScene& scene = Scene(*host_);
  // Squads pushed past the arena's edge are not removed: the load stays the same.
  for (auto& squad : scene.levelController->botsInLevel)
    if (game::BotZone* bot = squad ? squad->GetComponent<game::BotZone>() : nullptr) bot->timeOutsideZone = 0.0f;

  const rt::Vec3 me = scene.playerZone->transform().position();
  float best = -1.0f;
  rt::Vec2 dir(0.0f);
  for (auto& squad : scene.levelController->botsInLevel) {
    if (!squad || !squad->activeInHierarchy()) continue;
    const rt::Vec3 p = squad->transform().position();
    const rt::Vec2 d(p.x - me.x, p.z - me.z);
    const float len = glm::length(d);
    if (best < 0.0f || len < best) best = len, dir = d;
  }
  dir = best > 0.1f ? dir / best : rt::Vec2(0.0f);

  // As a player steers: the on-screen stick held down and dragged, so that the
  // interface's pointer work (hover, drag) is part of the frame.
  const game::BuiltInterface* ui = scene.interface.get();
  game::FloatingJoystick* stick = ui ? ui->joystick : nullptr;
  if (stick && stick->background && stick->gameObject().activeInHierarchy() && !stickRefused_) {
    if (!stickHeld_) {
      const rt::Vec2 rest = stick->background->screenCenter();
      host_->PointerDown(rest.x, rest.y);
      stickHeld_ = stick->isHeld();
      if (!stickHeld_) {
        // Shown this frame, the stick may take a press only from the next;
        // after that, a refusal means the axis steers.
        host_->PointerUp(rest.x, rest.y);
        stickRefused_ = ++stickTries_ > 30;
      }
      stickBase_ = stick->background->screenCenter();  // the ring moves under the press
    }
    if (stickHeld_) {
      const float reach = stick->radius * (ui->canvas ? ui->canvas->scaleFactor() : 1.0f);
      const rt::Vec2 p = stickBase_ + dir * (0.9f * reach);
      host_->PointerMove(p.x, p.y);
      return;
    }
  }
  services::input::SetAxis(runtime(), "Movement", services::input::Source::Script, dir);
}

void Battle::Frame() {
  host_->runtime().Frame(rt::Time::kFixedStep);
  if (drawList_) drawList_->Build(host_->runtime());
}

void Battle::Step() {
  Steer();
  Frame();
}

bool Battle::running() const { return !Scene(*host_).gameController->gameResult; }

bool Battle::fighting() const { return Scene(*host_).playerZone->isFighting; }

int Battle::unitCount() const {
  int n = 0;
  ForEachUnit(Scene(*host_), [&n](game::Entity& e) { n += e.gameObject().activeInHierarchy() && !e.isDeath ? 1 : 0; });
  return n;
}

int Battle::poolInstances() const {
  size_t n = 0;
  for (const game::ObjectToPool& entry : Scene(*host_).pool->objectToPool) n += entry.allObjects.size();
  return static_cast<int>(n);
}

int Battle::squadCount() const { return Scene(*host_).levelController->BotsInLevel(); }

void Battle::Agents(std::vector<nav::NavAgent*>& out) const {
  out.clear();
  const game::GameScene& scene = Scene(*host_);
  ForEachUnit(scene, [&out](game::Entity& e) {
    if (nav::NavAgent* a = e.agent.get()) out.push_back(a);
  });
  for (auto& squad : scene.levelController->botsInLevel) {
    game::BotZone* bot = squad ? squad->GetComponent<game::BotZone>() : nullptr;
    if (nav::NavAgent* a = bot ? bot->agent.get() : nullptr) out.push_back(a);
  }
}

int Battle::agentCount() const { return nav::NavWorld::Of(host_->runtime()).agentCount(); }

}  // namespace bench
