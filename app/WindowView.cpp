/*
 * Draws one game frame after bringing its pictures and lighting up to date. Render runs Prepare
 * first, which updates the intro and loading sprites, stops there until the scene is ready, and
 * then registers the sprites, makes the unit portraits once and sets sky and fog from the active
 * location. The location objects are cached per host and dropped when another host is passed in.
 */
#include "app/WindowView.h"

#include "app/GameHost.h"
#include "art/LocationModels.h"
#include "core/SceneVisuals.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/Runtime.h"
#include "platform/view/Camera.h"
#include "platform/view/MeshLibrary.h"

namespace app {
namespace {

// Compares against each theme's name in turn; a name that matches none gives Meadow, so the caller
// needs no error path.
art::LocationTheme ThemeNamed(const std::string& name) {
  for (int i = 0; i < art::kLocationThemeCount; ++i) {
    const auto t = static_cast<art::LocationTheme>(i);
    if (name == art::LocationThemeName(t)) return t;
  }
  return art::LocationTheme::Meadow;
}

}  // namespace

std::unique_ptr<GameView> GameView::Create(std::string& error) {
  std::unique_ptr<GameView> view(new GameView());
  view->renderer_ = render::Renderer::Create(error);
  if (!view->renderer_) return nullptr;
  return view;
}

// Defined here, where Renderer.h is included, because deleting the unique_ptr's renderer needs the
// complete type.
GameView::~GameView() = default;

const render::RenderStats& GameView::stats() const { return renderer_->stats(); }

void GameView::Prepare(GameHost& host, int width, int height) {
  if (host_ != &host) {
    host_ = &host;
    intro_ = IntroTexture();
    locations_.clear();
  }
  rt::Runtime& runtime = host.runtime();
  intro_.Update(runtime, view::TextureLibrary::Shared(), width, height);
  sprites_.RegisterForLoading(view::TextureLibrary::Shared());
  if (!host.sceneReady()) return;
  sprites_.Register(view::TextureLibrary::Shared());
  if (!portraitsDone_) {
    // The unit meshes are in once the game scene is; the cards need the pictures from then on.
    RenderUnitPortraits(*renderer_, host.content().units, view::TextureLibrary::Shared());
    portraitsDone_ = true;
  }
  FollowLocation(host);
}

void GameView::FollowLocation(GameHost& host) {
  const auto& defs = host.content().levels.locations;
  // Filled once per host. A location without an object still gets an empty reference, so index i
  // here stays index i in defs.
  if (locations_.empty()) {
    rt::Transform* holder = host.scene().root ? host.scene().root->transform().Find("Locations") : nullptr;
    for (const auto& def : defs) {
      rt::Transform* t = holder ? holder->Find(def.name) : nullptr;
      locations_.push_back(t ? rt::Ref<rt::GameObject>(t->gameObject()) : rt::Ref<rt::GameObject>());
    }
  }
  int shown = -1;
  // There is no early exit, so the last active location wins: with 1 and 3 active, shown is 3.
  for (size_t i = 0; i < locations_.size(); ++i)
    if (locations_[i] && locations_[i]->activeInHierarchy()) shown = static_cast<int>(i);
  view::Camera* camera = view::Camera::Main(host.runtime());
  if (shown < 0 || !camera) return;
  // The camera may have been made again; the colours are set every frame, they cost nothing.
  const art::GroundPalette palette = art::ThemePalette(ThemeNamed(defs[static_cast<size_t>(shown)].theme));
  camera->backgroundColor = palette.sky;
  renderer_->lighting.fogColor = rt::Vec4(rt::Vec3(palette.fog), 1.0f);
}

void GameView::Render(GameHost& host, int width, int height) {
  Prepare(host, width, height);
  renderer_->Render(host.runtime(), width, height);
}

}  // namespace app
