#include "app/WindowArt.h"

#include <algorithm>
#include <cmath>
#include <future>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "art/Sprites.h"
#include "art/UnitModels.h"
#include "board/UnitCatalog.h"
#include "board/UnitTemplates.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/Runtime.h"
#include "platform/services/VideoPlayer.h"
#include "platform/ui/Image.h"
#include "platform/view/Camera.h"
#include "platform/view/MeshLibrary.h"
#include "platform/view/Renderable.h"

namespace app {
namespace {

// Portraits fill the card's picture box (440 x 360 canvas units in the pop-up).
constexpr int kPortraitWidth = 352;
constexpr int kPortraitHeight = 288;

}  // namespace

void RegisterSprites(view::TextureLibrary& textures) {
  const art::SpriteLibrary sprites;
  for (const std::string& name : sprites.Names()) textures.Add(name, sprites.Get(name));
}

struct SpritesInBackground::Work {
  std::future<std::vector<std::pair<std::string, art::Image>>> painted;
};

SpritesInBackground::SpritesInBackground() : work_(std::make_unique<Work>()) {
#ifdef __EMSCRIPTEN__
  // A page has no threads unless built for them: painted when first needed.
  constexpr auto kLaunch = std::launch::deferred;
#else
  constexpr auto kLaunch = std::launch::async;
#endif
  work_->painted = std::async(kLaunch, [] {
    const art::SpriteLibrary sprites;
    std::vector<std::pair<std::string, art::Image>> out;
    for (const std::string& name : sprites.Names()) out.emplace_back(name, sprites.Get(name));
    return out;
  });
}

// The future's destructor waits for a painting still going on.
SpritesInBackground::~SpritesInBackground() = default;

void SpritesInBackground::RegisterForLoading(view::TextureLibrary& textures) {
  if (loadingDone_) return;
  loadingDone_ = true;
  // Two small pictures: painting them here costs the first frame next to nothing.
  const art::SpriteLibrary sprites;
  for (const char* name : {"bar_empty", "bar_filled"}) textures.Add(name, sprites.Get(name));
}

void SpritesInBackground::Register(view::TextureLibrary& textures) {
  if (!work_->painted.valid()) return;
  for (auto& [name, image] : work_->painted.get()) textures.Add(name, std::move(image));
}

void IntroTexture::Update(rt::Runtime& runtime, view::TextureLibrary& textures, int screenWidth, int screenHeight) {
  rt::GameObject* intro = runtime.Find("Intro");
  services::VideoPlayer* player = intro ? intro->GetComponent<services::VideoPlayer>() : nullptr;
  if (!player || !intro->activeInHierarchy()) return;
  // The player's camera alpha is how much of the video shows over the loading screen's backdrop.
  if (auto* picture = intro->GetComponent<uikit::Image>()) picture->color.a = std::clamp(player->targetCameraAlpha, 0.0f, 1.0f);
  // Not painted while none of it shows (the first frame, before it fades in): a
  // frame of it takes longer to paint than the rest of that frame. A clear
  // pixel stands in meanwhile.
  if (player->targetCameraAlpha <= 0.0f) {
    if (textures.IndexOf("intro") == view::TextureLibrary::kNone) textures.Add("intro", view::Image{1, 1, {0, 0, 0, 0}});
    return;
  }
  const int64_t frame = std::min<int64_t>(player->frame(), frames_.frameCount - 1);
  if (frame == shownFrame_) return;
  shownFrame_ = frame;
  // Half the screen's pixels is sharp enough for a picture that fades in.
  const int w = std::max(1, screenWidth / 2);
  const int h = std::max(1, screenHeight / 2);
  textures.Add("intro", frames_.RenderFrame(static_cast<int>(frame), w, h));
}

void RenderUnitPortraits(render::Renderer& renderer, const game::UnitCatalog& catalog,
                         view::TextureLibrary& textures) {
  const view::MeshLibrary& meshes = view::MeshLibrary::Shared();
  for (const game::UnitTemplate& u : catalog.units()) {
    const art::UnitLook look = game::ArtLook(u);
    const art::UnitModel model = art::BuildUnitModel(look);
    // A runtime of its own: the model alone under a camera, nothing of the game.
    rt::Runtime stage;
    rt::GameObject& root = stage.CreateObject(u.entityName);
    std::map<std::string, rt::Transform*> parts;
    rt::Vec3 lo(1e9f), hi(-1e9f);
    bool complete = true;
    for (const art::UnitPart& p : model.parts) {
      const std::string mesh = game::UnitMeshName(u.entityName, p.name);
      if (meshes.IndexOf(mesh) == view::MeshLibrary::kNone) complete = false;
      rt::Transform* parent = p.parent.empty() ? &root.transform() : parts[p.parent];
      rt::GameObject& o = stage.CreateObject(p.name, parent ? parent : &root.transform());
      o.transform().SetLocalPosition(p.pivot);
      parts[p.name] = &o.transform();
      o.AddComponent<view::Renderable>(mesh);
      const rt::Vec3 at = model.PivotInModel(p.name);
      for (const art::Vertex& v : p.mesh.vertices) {
        lo = glm::min(lo, v.position + at);
        hi = glm::max(hi, v.position + at);
      }
    }
    if (!complete || lo.x > hi.x) continue;

    // Three-quarter view from the front right, a little above, as a box-art shot,
    // framed on the model's silhouette from there (a long barrel or an antenna
    // does not shrink the rest), a level up filling a little more of the card.
    constexpr float kFov = 30.0f;
    const rt::Vec3 toCamera = glm::normalize(rt::Vec3(0.75f, 0.6f, 1.0f));
    const rt::Vec3 right = glm::normalize(glm::cross(rt::Vec3(0.0f, 1.0f, 0.0f), toCamera));
    const rt::Vec3 up = glm::cross(toCamera, right);
    rt::Vec3 sLo(1e9f), sHi(-1e9f);  // along right, up, toward the camera
    for (const art::UnitPart& p : model.parts) {
      const rt::Vec3 at = model.PivotInModel(p.name);
      for (const art::Vertex& v : p.mesh.vertices) {
        const rt::Vec3 q = v.position + at;
        const rt::Vec3 s(glm::dot(q, right), glm::dot(q, up), glm::dot(q, toCamera));
        sLo = glm::min(sLo, s);
        sHi = glm::max(sHi, s);
      }
    }
    const rt::Vec3 mid = (sLo + sHi) * 0.5f;
    const rt::Vec3 centre = right * mid.x + up * mid.y + toCamera * mid.z;
    const float aspect = static_cast<float>(kPortraitWidth) / static_cast<float>(kPortraitHeight);
    const float fill = 1.05f + 0.015f * static_cast<float>(std::clamp(look.level, 1, 10) - 1);
    const float tanHalf = std::tan(glm::radians(kFov * 0.5f));
    const float reach = std::max((sHi.x - sLo.x) / aspect, sHi.y - sLo.y) * 0.5f / (tanHalf * fill);
    const float distance = reach + (sHi.z - sLo.z) * 0.5f;
    rt::GameObject& cam = stage.CreateObject("Portrait Camera");
    cam.SetTag("MainCamera");
    auto& camera = cam.AddComponent<view::Camera>();
    camera.fieldOfView = kFov;
    camera.nearClipPlane = 0.05f;
    camera.farClipPlane = distance * 4.0f;
    cam.transform().SetPosition(centre + toCamera * distance);
    cam.transform().LookAt(centre);
    stage.RunFrames(1);
    // The interface names portraits "unit_" followed by the unit name.
    textures.Add("unit_" + u.entityName,
                 renderer.RenderImage(stage, kPortraitWidth, kPortraitHeight, true));
  }
}

}  // namespace app
