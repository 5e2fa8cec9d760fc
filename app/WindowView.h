#pragma once
// What the window and the screenshots draw a game with: the renderer, the
// pictures it needs (sprites, intro, card portraits) and the sky and fog of
// the location on show. Needs the window's OpenGL context to be current.
//
//   auto view = GameView::Create(error);
//   each frame: host.Frame(dt); view->Render(host, w, h); view->renderer().PresentToWindow(w, h);
#include <memory>
#include <string>
#include <vector>

#include "app/Fwd.h"
#include "app/WindowArt.h"
#include "platform/render/Fwd.h"
#include "platform/runtime/GameObject.h"

namespace app {

class GameView {
 public:
  static std::unique_ptr<GameView> Create(std::string& error);
  ~GameView();

  // Brings the pictures and the lighting up to date with the game, then
  // draws one frame of it into a width x height picture.
  void Render(GameHost& host, int width, int height);

  render::Renderer& renderer() { return *renderer_; }
  const render::RenderStats& stats() const;

 private:
  GameView() = default;
  void Prepare(GameHost& host, int width, int height);
  void FollowLocation(GameHost& host);

  std::unique_ptr<render::Renderer> renderer_;
  IntroTexture intro_;
  SpritesInBackground sprites_;
  bool portraitsDone_ = false;
  const GameHost* host_ = nullptr;  // the game the per-game state below belongs to
  std::vector<rt::Ref<rt::GameObject>> locations_;  // by location index of the level table
};

}  // namespace app
