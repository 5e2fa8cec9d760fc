// Sections: starting saves and boards - Stage (plays towards a situation
// through input) - the scene recipes - the scratch data directory and the
// hidden window - Screenshot::Take.
#include "app/Screenshot.h"

#include <unistd.h>

#include <algorithm>
#include <functional>
#include <system_error>

#include "app/Autopilot.h"
#include "app/GameHost.h"
#include "app/WindowView.h"
#include "battle/CircleZone.h"
#include "battle/PlayerZone.h"
#include "board/Entity.h"
#include "board/MergeGrid.h"
#include "board/MergeSlot.h"
#include "core/Content.h"
#include "core/GameController.h"
#include "core/GameScene.h"
#include "core/Prefs.h"
#include "core/LevelController.h"
#include "core/SceneVisuals.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/runtime/Runtime.h"
#include "platform/services/InputAxes.h"
#include "platform/store/SaveFile.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/RectTransform.h"
#include "platform/view/Camera.h"
#include "platform/ui/Button.h"
#include "ui/InterfaceBuild.h"
#include "ui/UIController.h"

namespace app {
namespace {

using store::EntityData;

// The progress and the settings a situation starts from, as a player would
// have them on disk.
struct Start {
  bool loadingScene = false;
  bool firstLaunch = false;   // no save, no settings: the tutorial runs
  bool cardsKnown = true;     // every card seen, so loading the board opens no pop-up
  std::vector<std::string> unknownCards;
  store::SaveData save;
};

store::SaveData Save(int level, int money, std::vector<EntityData> units) {
  store::SaveData s;
  s.level = level;
  s.levelLoop = 1;
  s.globalCurrentLevel = level;
  s.money = money;
  s.allEntity = std::move(units);
  return s;
}

// A board a few battles in: both families, low and high levels, free slots.
std::vector<EntityData> MidGameBoard() {
  return {{"TankLVL1", 1},        {"HelicopterLVL1", 2},  {"TankLVL3", 3},         {"HelicopterLVL2", 5},
          {"TankLVL5", 6},        {"HelicopterLVL4", 7},  {"TankLVL2", 8},         {"HelicopterLVL6", 10},
          {"TankLVL8", 11},       {"TankLVL10", 13},      {"HelicopterLVL9", 14},  {"HelicopterLVL1", 16}};
}

std::vector<EntityData> StrongSquad() {
  return {{"TankLVL6", 1},       {"TankLVL6", 2},       {"TankLVL5", 3},       {"TankLVL5", 4},
          {"HelicopterLVL6", 5}, {"HelicopterLVL5", 6}, {"HelicopterLVL5", 7}, {"TankLVL4", 8},
          {"TankLVL4", 9},       {"HelicopterLVL4", 10}, {"HelicopterLVL4", 11}, {"TankLVL3", 12}};
}

// A squad a match for the enemies of levels 16 to 18: fights there last.
std::vector<EntityData> EvenSquad() {
  return {{"TankLVL4", 1},       {"TankLVL3", 2},       {"TankLVL3", 3},       {"HelicopterLVL3", 5},
          {"HelicopterLVL2", 6}, {"TankLVL2", 7},       {"HelicopterLVL2", 8}};
}

// Plays the game towards a situation through its input.
class Stage {
 public:
  explicit Stage(GameHost& host) : host_(host), scene_(host.scene()) {}

  const game::BuiltInterface& controls() const { return *scene_.interface; }
  // A tap on the middle of an interface control; false when it is not on screen.
  bool Tap(const uikit::Button* button) {
    if (!button || !button->gameObject().activeInHierarchy()) return false;
    const uikit::RectTransform* rect = uikit::RectOf(button->gameObject());
    if (!rect) return false;
    const rt::Vec2 p = rect->screenCenter();
    host_.Tap(p.x, p.y);
    return true;
  }
  rt::Vec2 ScreenOf(rt::Vec3 world) const {
    view::Camera* cam = view::Camera::Main(host_.runtime());
    return cam ? rt::Vec2(cam->WorldToScreenPoint(world)) : rt::Vec2(0.0f);
  }
  // Presses on the unit in slot `from` and drags it `fraction` of the way to
  // slot `to`; releases there when `release`.
  void Drag(int from, int to, float fraction, bool release) {
    game::MergeGrid& grid = *scene_.mergeGrid;
    const game::Entity* unit = grid.allEntity[static_cast<size_t>(from - 1)].get();
    if (!unit) return;
    const rt::Vec2 a = ScreenOf(unit->transform().position());
    const rt::Vec2 b = ScreenOf(grid.Slot(to)->transform().position());
    host_.PointerDown(a.x, a.y);
    host_.Step(1);
    constexpr int kSteps = 16;
    for (int i = 1; i <= kSteps; ++i) {
      const rt::Vec2 p = a + (b - a) * (fraction * static_cast<float>(i) / kSteps);
      host_.PointerMove(p.x, p.y);
      host_.Step(1);
    }
    if (release) {
      host_.PointerUp(b.x, b.y);
      host_.Step(1);
    }
  }
  void Until(const std::function<bool()>& done, float maxSeconds) {
    for (int i = 0; i < static_cast<int>(maxSeconds * 60.0f) && !done(); ++i) host_.Step(1);
  }
  void StartBattle() {
    Tap(controls().fightButton);
    host_.Step(1);
  }
  // Steers as the built-in player does until `done` or `maxSeconds`.
  void Steer(const std::function<bool()>& done, float maxSeconds) {
    for (int i = 0; i < static_cast<int>(maxSeconds * 60.0f) && !done(); ++i) {
      services::input::SetAxis(host_.runtime(), "Movement", services::input::Source::Script, AutopilotSteer(scene_));
      host_.Step(1);
    }
    services::input::SetAxis(host_.runtime(), "Movement", services::input::Source::Script, rt::Vec2(0.0f));
  }
  // Holds the stick in one direction for `seconds`, then lets go.
  void SteerFor(rt::Vec2 direction, float seconds) {
    services::input::SetAxis(host_.runtime(), "Movement", services::input::Source::Script, direction);
    host_.StepSeconds(seconds);
    services::input::SetAxis(host_.runtime(), "Movement", services::input::Source::Script, rt::Vec2(0.0f));
  }
  // Plays the battle out and waits `after` seconds past the wheel's stop.
  void PlayToResult(float after = 0.5f) {
    StartBattle();
    Steer([this] { return scene_.gameController->gameResult; }, 240.0f);
    // The result screen opens 2.5 s after the deciding fight; the wheel then
    // spins and stops by itself.
    host_.StepSeconds(2.6f);
    auto shown = [](const rt::Ref<rt::GameObject>& o) { return o && o->activeInHierarchy(); };
    Until([&] { return shown(scene_.ui->wheelClaimBtn) || shown(scene_.ui->wheelNextLevelBtn) ||
                       shown(scene_.ui->wheelReplayBtn); },
          10.0f);
    host_.StepSeconds(after);
  }
  void Wait(float seconds) { host_.StepSeconds(seconds); }

  GameHost& host_;
  const game::GameScene& scene_;
};

struct SceneRecipe {
  const char* name;
  Start (*start)();
  void (*play)(Stage&);
};

Start BoardStart() { return Start{false, false, true, {}, Save(4, 1250, MidGameBoard())}; }

const std::vector<SceneRecipe>& Recipes() {
  static const std::vector<SceneRecipe> recipes = {
      {"loading", [] { return Start{true, true, false, {}, {}}; }, [](Stage& s) { s.Wait(2.8f); }},
      {"tutorial", [] { return Start{false, true, false, {}, {}}; }, [](Stage& s) { s.Wait(1.5f); }},
      {"tutorial-merge", [] { return Start{false, true, false, {}, {}}; },
       [](Stage& s) {
         s.Wait(1.0f);
         s.Tap(s.controls().buyTankButton);  // step 0 done: the hand glides between the two tanks
         s.Wait(0.7f);
       }},
      {"tutorial-fight", [] { return Start{false, true, false, {}, {}}; },
       [](Stage& s) {
         s.Wait(1.0f);
         s.Tap(s.controls().buyTankButton);
         s.Wait(0.7f);
         s.Drag(3, 1, 1.0f, true);  // the merge ends the tutorial's board steps; the new card pops up
         s.Until([&s] { return !s.scene_.mergeGrid->isMerging; }, 5.0f);
         s.Wait(1.5f);
         s.Tap(s.controls().cardInfoButton);
         s.Wait(1.2f);  // the card has flown to the collection: the fight hand is left
       }},
      {"first-battle", [] { return Start{false, false, true, {}, Save(1, 400, {{"TankLVL2", 1}})}; },
       [](Stage& s) {
         s.Wait(0.5f);
         s.StartBattle();
         s.Wait(0.9f);  // the steering lesson is up at once
       }},
      {"arena-warning", [] { return Start{false, false, true, {}, Save(1, 400, {{"TankLVL2", 1}})}; },
       [](Stage& s) {
         s.Wait(0.5f);
         s.StartBattle();
         // A small ring, and the squad steered out of it, away from every enemy.
         s.scene_.circleZone->SetSettings(true, 12.0f, 0.0f);
         s.SteerFor(rt::Vec2(1.0f, -0.2f), 1.6f);
         s.Wait(0.3f);
       }},
      {"board", BoardStart,
       [](Stage& s) {
         s.Wait(0.5f);
         s.Tap(s.controls().buyTankButton);  // the new unit drops into the first free slot
         s.Wait(1.5f);
       }},
      {"drag", BoardStart,
       [](Stage& s) {
         s.Wait(0.5f);
         s.Drag(10, 9, 0.85f, false);  // a helicopter held over a free slot
         s.Wait(0.3f);
       }},
      {"battle", [] { return Start{false, false, true, {}, Save(21, 900, StrongSquad())}; },
       [](Stage& s) {
         s.Wait(0.5f);
         s.StartBattle();
         s.Steer([] { return false; }, 2.5f);
       }},
      {"fight", [] { return Start{false, false, true, {}, Save(18, 900, EvenSquad())}; },
       [](Stage& s) {
         s.Wait(0.5f);
         s.StartBattle();
         s.Steer([&s] { return s.scene_.gameController->isFighting; }, 120.0f);
         s.Wait(1.2f);  // the camera has framed the pair, the first shots fly
       }},
      {"fight-hits", [] { return Start{false, false, true, {}, Save(18, 900, EvenSquad())}; },
       [](Stage& s) {
         s.Wait(0.5f);
         s.StartBattle();
         s.Steer([&s] { return s.scene_.gameController->isFighting; }, 120.0f);
         s.Wait(3.0f);  // units hurt on both sides: bars over them, numbers rising
       }},
      {"result-win", [] { return Start{false, false, true, {}, Save(8, 700, StrongSquad())}; },
       [](Stage& s) {
         s.Wait(0.5f);
         s.PlayToResult();
       }},
      {"wheel-win", [] { return Start{false, false, true, {}, Save(8, 700, StrongSquad())}; },
       [](Stage& s) {
         s.Wait(0.5f);
         s.PlayToResult(0.3f);  // the sector lit, its multiplier bursting out, the balance counting up
       }},
      {"coins", [] { return Start{false, false, true, {}, Save(18, 900, EvenSquad())}; },
       [](Stage& s) {
         s.Wait(0.5f);
         s.StartBattle();
         s.Steer([&s] { return !s.scene_.ui->allCoinsInScreen.empty(); }, 120.0f);
         s.Wait(0.2f);  // the first kill's coins on their way to the balance
       }},
      {"result-lose",
       [] { return Start{false, false, true, {}, Save(26, 300, {{"TankLVL1", 1}, {"HelicopterLVL1", 2}})}; },
       [](Stage& s) {
         s.Wait(0.5f);
         s.PlayToResult();
       }},
      {"merge-pop",
       [] {
         Start st = BoardStart();
         st.save.allEntity = {{"TankLVL3", 6}, {"TankLVL3", 7}, {"HelicopterLVL2", 2}, {"TankLVL1", 11}};
         return st;
       },
       [](Stage& s) {
         s.Wait(0.5f);
         s.Drag(6, 7, 1.0f, true);  // the merged tank swells, flashes and throws its sparks
         s.Until([&s] { return !s.scene_.mergeGrid->isMerging; }, 5.0f);
         s.Wait(0.12f);
       }},
      {"settings", BoardStart,
       [](Stage& s) {
         s.Wait(0.5f);
         s.Tap(s.controls().settingsButton);
         s.Wait(0.6f);
       }},
      {"collection", BoardStart,
       [](Stage& s) {
         s.Wait(0.5f);
         s.Tap(s.controls().collectionButton);
         s.Wait(0.6f);
       }},
      {"collection-helicopters", BoardStart,
       [](Stage& s) {
         s.Wait(0.5f);
         s.Tap(s.controls().collectionButton);
         s.Wait(0.6f);
         s.Tap(s.controls().helicopterTabButton);
         s.Wait(0.3f);
       }},
      {"card",
       [] {
         Start st = BoardStart();
         st.save.allEntity = {{"TankLVL4", 1}, {"TankLVL4", 2}, {"HelicopterLVL3", 3}, {"TankLVL2", 6}};
         st.unknownCards = {"TankLVL5"};
         return st;
       },
       [](Stage& s) {
         s.Wait(0.5f);
         s.Drag(2, 1, 1.0f, true);  // the first level-5 tank: its card pops up
         s.Until([&s] { return !s.scene_.mergeGrid->isMerging; }, 5.0f);
         s.Wait(1.2f);
       }},
  };
  return recipes;
}

const SceneRecipe* Recipe(const std::string& name) {
  for (const SceneRecipe& r : Recipes())
    if (name == r.name) return &r;
  return nullptr;
}

std::filesystem::path ScratchDataDir() {
  static int counter = 0;
  std::error_code ec;
  const auto dir = std::filesystem::temp_directory_path(ec) /
                   ("rotortread-shot-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
  std::filesystem::remove_all(dir, ec);
  std::filesystem::create_directories(dir, ec);
  return dir;
}

bool WriteStart(const Start& start, const std::string& dir, const std::vector<std::string>& unitNames,
                std::string& error) {
  if (start.firstLaunch) return true;
  store::SettingsStore settings(dir);
  settings.SetInt(game::prefkey::kSound, 1);
  settings.SetInt(game::prefkey::kVibration, 1);
  settings.SetInt(game::prefkey::kFirstTutorial, 1);
  for (const std::string& name : unitNames)
    if (start.cardsKnown && std::find(start.unknownCards.begin(), start.unknownCards.end(), name) ==
                                start.unknownCards.end())
      settings.SetInt(name, 1);
  const store::FileResult written = store::SaveFile::Write(dir, start.save);
  if (!written.ok) error = written.error;
  return written.ok;
}

render::Window* g_window = nullptr;  // Screenshot::UseWindow

// One hidden window for the process; see Screenshot::Take.
render::Window* ShotWindow(std::string& error) {
  if (g_window) return g_window;
  static std::string reason;
  static render::Window* window = [] {
    render::WindowOptions options;
    options.width = 180;
    options.height = 320;
    options.hidden = true;
    options.allowOffscreen = true;
    options.vsync = false;
    options.resizable = false;
    return render::Window::Create(options, reason).release();
  }();
  error = reason;
  return window;
}

}  // namespace

const std::vector<std::string>& ScreenshotScenes() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const SceneRecipe& r : Recipes()) out.emplace_back(r.name);
    return out;
  }();
  return names;
}

std::string ScreenshotSceneList() {
  std::string out;
  for (const std::string& n : ScreenshotScenes()) out += (out.empty() ? "" : ", ") + n;
  return out;
}

void Screenshot::UseWindow(render::Window* window) { g_window = window; }

Screenshot::~Screenshot() {
  host_.reset();
  std::error_code ec;
  if (!dataDir_.empty()) std::filesystem::remove_all(dataDir_, ec);
}

std::unique_ptr<Screenshot> Screenshot::Take(const ShotRequest& request, std::string& error) {
  const SceneRecipe* recipe = Recipe(request.scene);
  if (!recipe) {
    error = "unknown scene '" + request.scene + "' (valid: " + ScreenshotSceneList() + ")";
    return nullptr;
  }
  render::Window* window = ShotWindow(error);
  if (!window) return nullptr;
  window->MakeCurrent();
  // Views hold GL objects: one per process, like the window.
  static std::unique_ptr<GameView> view;
  if (!view && !(view = GameView::Create(error))) return nullptr;

  std::unique_ptr<Screenshot> shot(new Screenshot());
  shot->dataDir_ = ScratchDataDir();
  const Start start = recipe->start();
  HostOptions options;
  options.dataDir = shot->dataDir_.string();
  options.contentDir = request.contentDir;
  options.seed = request.seed;
  options.width = request.width;
  options.height = request.height;
  options.loadingScene = start.loadingScene;
  options.quiet = true;
  try {
    if (!request.contentDir.empty()) game::SetContentDirectory(request.contentDir);
    // The save and the settings are on disk before the scene is made: it reads them at its creation.
    std::vector<std::string> names;
    const auto content = game::LoadGameContent(game::ContentDirectory());
    for (const auto& u : content->units.units()) names.push_back(u.entityName);
    if (!WriteStart(start, options.dataDir, names, error)) return nullptr;
    shot->host_ = std::make_unique<GameHost>(options);
  } catch (const std::exception& e) {
    error = e.what();
    return nullptr;
  }
  Stage stage(*shot->host_);
  shot->host_->Step(1);
  recipe->play(stage);
  view->Render(*shot->host_, request.width, request.height);
  shot->image_ = view->renderer().Capture();
  return shot;
}

}  // namespace app
