// The game in a browser page: the page's animation frames drive the same frame
// function as the desktop loop, the page being hidden is the game's hide
// callback, and a probe tells the page's tests where the controls are.
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <string>

#include "app/GameHost.h"
#include "app/PlaySession.h"
#include "app/WindowInput.h"
#include "board/MergeGrid.h"
#include "board/Entity.h"
#include "battle/PlayerZone.h"
#include "core/GameController.h"
#include "core/GameScene.h"
#include "platform/render/Window.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/view/Camera.h"
#include "ui/FloatingJoystick.h"
#include "ui/InterfaceBuild.h"
#include "ui/UIController.h"

namespace app {
namespace {

// Lives as long as the page: the browser owns the loop, so nothing unwinds it.
PlaySession* g_session = nullptr;

void OneFrame() {
  static bool first = true;
  g_session->window().FitToPage();
  if (!g_session->Frame()) emscripten_cancel_main_loop();
  if (first) EM_ASM({ if (Module.rotortreadFirstFrame) Module.rotortreadFirstFrame(); });
  first = false;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
  // No animation frames come while the page is hidden, so the game hears of it
  // now rather than from the window's event queue.
  g_session->input().WindowChanged(e->hidden ? render::WindowChange::Minimised : render::WindowChange::Restored);
  if (e->hidden) EM_ASM({ if (Module.rotortreadPersist) Module.rotortreadPersist(); });
  return EM_FALSE;
}

void AppendRect(std::string& out, const char* name, const rt::GameObject* o) {
  if (!o || !o->activeInHierarchy()) return;
  const uikit::RectTransform* rect = uikit::RectOf(*o);
  if (!rect) return;
  const rt::Vec2 c = rect->screenCenter();
  char buf[96];
  std::snprintf(buf, sizeof buf, "\"%s\":[%.1f,%.1f],", name, c.x, c.y);
  out += buf;
}

}  // namespace

void RunInBrowser(std::unique_ptr<PlaySession> session) {
  g_session = session.release();
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
  emscripten_set_main_loop(OneFrame, 0, EM_FALSE);
}

}  // namespace app

// What the page's tests read: money, units on the board, whether a battle
// runs, the squad's place, the time scale, and the screen centres (pixels,
// bottom-left origin) of the controls they press. One JSON object.
extern "C" EMSCRIPTEN_KEEPALIVE const char* rotortread_probe() {
  static std::string out;
  out = "{";
  app::PlaySession* s = app::g_session;
  if (!s || !s->host().sceneReady()) return "{\"ready\":false}";
  app::GameHost& host = s->host();
  const game::GameScene& scene = host.scene();
  char buf[256];
  std::snprintf(buf, sizeof buf, "\"ready\":true,\"money\":%d,\"units\":%d,\"timeScale\":%.3f,\"inBattle\":%s,",
                scene.gameController->moneyCount, scene.mergeGrid->GetEntityCount(), host.runtime().time().timeScale,
                scene.ui->inGamePanel && scene.ui->inGamePanel->activeInHierarchy() ? "true" : "false");
  out += buf;
  if (scene.playerZone) {
    const rt::Vec3 p = scene.playerZone->transform().position();
    std::snprintf(buf, sizeof buf, "\"squad\":[%.3f,%.3f,%.3f],", p.x, p.y, p.z);
    out += buf;
  }
  if (const game::BuiltInterface* ui = scene.interface.get()) {
    if (ui->buyTankButton) app::AppendRect(out, "buyTank", &ui->buyTankButton->gameObject());
    if (ui->fightButton) app::AppendRect(out, "fight", &ui->fightButton->gameObject());
    if (ui->joystick && ui->joystick->background && ui->joystick->gameObject().activeInHierarchy()) {
      const rt::Vec2 c = ui->joystick->background->screenCenter();
      std::snprintf(buf, sizeof buf, "\"stick\":[%.1f,%.1f],", c.x, c.y);
      out += buf;
    }
  }
  // Units on the board by slot, where they are seen.
  out += "\"slots\":[";
  view::Camera* cam = view::Camera::Main(host.runtime());
  bool first = true;
  for (int i = 0; i < game::MergeGrid::kSlotCount; ++i) {
    const game::Entity* e = scene.mergeGrid->allEntity[static_cast<size_t>(i)].get();
    if (!e || !cam) continue;
    const rt::Vec3 w = cam->WorldToScreenPoint(e->transform().position());
    std::snprintf(buf, sizeof buf, "%s{\"slot\":%d,\"name\":\"%s\",\"at\":[%.1f,%.1f]}", first ? "" : ",", i + 1,
                  e->entityName.c_str(), w.x, w.y);
    out += buf;
    first = false;
  }
  out += "]}";
  return out.c_str();
}
#endif
