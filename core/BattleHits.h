#pragma once
// What a hit looks like in battle: a thin health bar over every unit once it
// has been hit, a short white flash on the unit hit, a damage number that
// floats up from it, a flash at the muzzle of every shot, and a small shake
// of the camera when a unit dies near the player's squad. It only watches the
// units (their health, death and shot effects) and draws no random number, so
// battles are the same with and without it. Everything is made once, at the
// scene's build: nothing is allocated while a battle runs.
//
// Each frame watches the units and works out what shows; the bars and numbers
// themselves are placed on the canvas only when it is drawn or a caller asks
// (barsShown, numbersShown), so a run that draws nothing never places them.
#include <array>
#include <cstddef>
#include <vector>

#include "board/Fwd.h"
#include "platform/fx/Fwd.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Object.h"
#include "platform/ui/DeferredPlacement.h"
#include "platform/ui/Fwd.h"
#include "platform/view/Camera.h"
#include "platform/view/Fwd.h"

namespace game {

class BattleHits : public rt::Component, private uikit::DeferredPlacement {
 public:
  static constexpr size_t kTracked = 320;  // units watched at once (the pool's units)
  static constexpr size_t kBars = 200;
  static constexpr size_t kNumbers = 48;   // a further hit takes the oldest number
  static constexpr size_t kFlashes = 32;
  static constexpr float kNumberSeconds = 0.9f;
  static constexpr float kHitFlashSeconds = 0.12f;
  static constexpr float kMuzzleSeconds = 0.07f;
  // A death this close to the player's squad (world units) shakes the camera.
  static constexpr float kShakeDistance = 18.0f;

  rt::Ref<rt::Transform> units;  // the pool's object parent: every unit lives under it
  rt::Ref<uikit::Canvas> canvas;

  struct Bar {
    rt::Ref<uikit::RectTransform> rect;
    rt::Ref<uikit::RectTransform> fill;
    rt::Ref<uikit::Image> fillImage;
  };
  struct Number {
    rt::Ref<uikit::RectTransform> rect;
    rt::Ref<uikit::Text> text;
    rt::Vec3 at{0.0f};  // world point it rises from
    float age = kNumberSeconds;
    // What the last frame made of it, for the placement: whether it shows,
    // where on the canvas, its pop and its fade.
    bool shown = false;
    rt::Vec2 canvasAt{0.0f};
    float pop = 1.0f;
    float alpha = 1.0f;
  };
  struct Flash {
    rt::Ref<view::Renderable> look;
    rt::Ref<fx::ParticleEffect> muzzle;
    float size = 1.0f;
    float age = kMuzzleSeconds;
  };
  std::vector<Bar> bars;
  std::vector<Number> numbers;
  std::vector<Flash> flashes;

  // Makes the bars, numbers and (with `visuals`) the muzzle flashes; call once.
  void Build(bool visuals);

  // For tests: what shows now (placing it first).
  size_t barsShown();
  size_t numbersShown();
  int shakes() const { return shakes_; }  // camera shakes asked for so far

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  struct Track {
    rt::Ref<Entity> unit;
    const std::vector<rt::Ref<fx::ParticleEffect>>* shots = nullptr;  // the unit's, while it is tracked
    int lastHealth = 0;
    int maxHealth = 0;
    bool dead = false;
    bool shooting = false;  // the first shot effect was emitting last frame
    float flashLeft = 0.0f;
  };

  // A hurt unit's bar as the last frame saw it: the unit's track, its health's share, its side.
  struct BarDue {
    size_t track = 0;
    float fill = 0.0f;
    bool enemy = false;
  };

  void Step(float dt);
  void Watch(Track& t, Entity& e, bool battle);
  void Hit(Entity& e, int amount);
  void SetFlash(Entity& e, bool on);
  void Muzzle(fx::ParticleEffect& shot, float size);
  void NoteBar(size_t track, const Entity& e, int health, int maxHealth);
  void AgeNumbers(float dt);
  void PlaceNow() override;
  void PlaceBars();
  void PlaceNumbers();
  void PlaceFlashes(float dt);
  void Shake();

  int hook_ = 0;
  std::vector<Track> tracks_;
  // The last frame's view of the screen, for a placement made after it.
  bool placeDue_ = false;
  bool battle_ = false;
  bool haveCamera_ = false;
  bool haveCanvas_ = false;
  view::ScreenProjection projection_;
  rt::Vec2 canvasScreen_{1.0f};
  float canvasScale_ = 1.0f;
  std::vector<BarDue> barsDue_;  // in track order; room for every track
  size_t barsPlaced_ = 0;        // bars [0, barsPlaced_) may be active
  size_t nextNumber_ = 0;
  size_t nextFlash_ = 0;
  bool shakeDue_ = false;
  int shakes_ = 0;
};

}  // namespace game
