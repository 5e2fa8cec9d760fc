#pragma once
// The pictures the window hands to the renderer: the interface sprites, the
// intro frames of the loading scene, and the card portraits rendered from the
// unit models.
#include <cstdint>
#include <memory>

#include "art/Intro.h"
#include "board/Fwd.h"
#include "platform/render/Fwd.h"
#include "platform/runtime/Fwd.h"
#include "platform/view/Fwd.h"

namespace app {

// Every sprite of art::SpriteLibrary under its own name (the slot looks
// "slot_default" and "slot_dotted" among them).
void RegisterSprites(view::TextureLibrary& textures);

// The same sprites painted on a worker thread from construction on (the
// loading screen needs only its bar's two, painted at once by
// RegisterForLoading), registered by Register, which waits for the painting if
// it is still going on. The pictures are the same either way.
class SpritesInBackground {
 public:
  SpritesInBackground();
  ~SpritesInBackground();
  void RegisterForLoading(view::TextureLibrary& textures);  // once; later calls do nothing
  void Register(view::TextureLibrary& textures);  // once; later calls do nothing

 private:
  struct Work;
  std::unique_ptr<Work> work_;
  bool loadingDone_ = false;
};

// Keeps the "intro" picture on the frame the loading scene's video player is
// at. Drawn at a fraction of the screen: the interface stretches it.
class IntroTexture {
 public:
  // Call once a frame; does nothing when no video player is running.
  void Update(rt::Runtime& runtime, view::TextureLibrary& textures, int screenWidth, int screenHeight);

 private:
  art::IntroFrames frames_;
  int64_t shownFrame_ = -1;
};

// "unit_<name>" for every unit of the catalog: the unit's model on a clear
// background, as the cards and the card pop-up show it. Needs the unit meshes
// in the shared mesh library (the game scene's templates put them there).
void RenderUnitPortraits(render::Renderer& renderer, const game::UnitCatalog& catalog,
                         view::TextureLibrary& textures);

}  // namespace app
