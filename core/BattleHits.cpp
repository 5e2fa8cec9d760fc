/*
 * Turns changes in the units' state into battle effects by comparing each unit, once a rendered
 * frame, with what its track held the frame before. Step runs from a render hook: Watch finds lost
 * health, deaths and starting shots, and these start numbers, body flashes, muzzle flashes and a
 * shake. Step also saves the camera projection and canvas measures, so that PlaceNow can later put
 * bars and numbers where that frame saw them. Numbers and muzzle flashes are fixed rings, reused
 * in turn. Build has to run first, because without its tracks no unit is watched.
 */
#include "core/BattleHits.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "art/MeshBuilder.h"
#include "battle/PlayerZone.h"
#include "board/Entity.h"
#include "board/Helicopter.h"
#include "board/Tank.h"
#include "core/GameController.h"
#include "platform/fx/ParticleEffect.h"
#include "platform/physics/Collider.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Element.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/view/Camera.h"
#include "platform/view/CameraRig.h"
#include "platform/view/MeshLibrary.h"
#include "platform/view/Renderable.h"

namespace game {
namespace {

constexpr const char* kMuzzleMesh = "fx/muzzle";
constexpr rt::Vec2 kBarSize(110.0f, 20.0f);  // canvas units
constexpr float kNumberSize = 46.0f;
constexpr float kNumberRise = 2.2f;  // world units over its life
constexpr uikit::Color kBarBack{0.08f, 0.08f, 0.12f, 0.75f};
constexpr uikit::Color kPlayerBar{0.35f, 0.90f, 0.40f, 1.0f};
constexpr uikit::Color kEnemyBar{1.0f, 0.32f, 0.26f, 1.0f};
// A number over an enemy is damage dealt (warm white); over one's own, taken (red).
constexpr uikit::Color kDealt{1.0f, 0.93f, 0.55f, 1.0f};
constexpr uikit::Color kTaken{1.0f, 0.52f, 0.46f, 1.0f};
constexpr float kShakeAmplitude = 0.35f;
constexpr float kShakeSeconds = 0.3f;

// Height of the unit's top above its feet, from its drag collider (the model's box).
float TopOf(const Entity& e) {
  // The box is in the unit's own space, so its top is scaled: a centre at 0.6 and a height of 1.2
  // under a scale of 1.5 give (0.6 + 0.6) * 1.5 = 1.8. The 1.5 used without a box is not scaled.
  const auto* box = e.gameObject().GetComponent<phys::BoxCollider>();
  const float scale = e.transform().localScale().y;
  return box ? (box->center.y + box->size.y * 0.5f) * scale : 1.5f;
}

float SizeOf(const Entity& e) {
  const auto* box = e.gameObject().GetComponent<phys::BoxCollider>();
  return box ? std::max(box->size.x, box->size.z) : 1.5f;
}

// Eases from 0 to 1 with no slope at either end; 0.25 gives about 0.16. The clamp lets callers
// pass times outside the range, as AgeNumbers does for the pop and the fade.
float Smooth(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

void RegisterMeshes() {
  view::MeshLibrary& meshes = view::MeshLibrary::Shared();
  // The library is shared, so the mesh may already be there from an earlier Build; it is then left
  // as it is.
  if (meshes.IndexOf(kMuzzleMesh) != view::MeshLibrary::kNone) return;
  // A hot core in a yellow star burst.
  art::MeshBuilder b(kMuzzleMesh);
  b.Sphere(art::Place(rt::Vec3(0.0f)), 0.22f, 1, art::Rgb(0xfff6c8));
  b.Cone(art::Place(rt::Vec3(0.0f), rt::Vec3(90.0f, 0.0f, 0.0f)), 6, 0.3f, 0.75f, art::Rgb(0xffc640));
  b.Sphere(art::Place(rt::Vec3(0.0f, 0.0f, 0.18f)), 0.3f, 1, art::Rgb(0xffa224));
  meshes.Add(b.Take());
}

// The unit's shot effects, if its kind has any; asked once a unit is tracked.
const std::vector<rt::Ref<fx::ParticleEffect>>* ShotsOf(Entity& e) {
  // The result points into the unit itself and is not a copy, so it must not be used after the
  // unit is gone. Step replaces it when another unit turns up at the track's index.
  if (auto* t = dynamic_cast<Tank*>(&e)) return &t->particleSystems;
  if (auto* h = dynamic_cast<Helicopter*>(&e)) return &h->particleSystems;
  return nullptr;
}

// Only the first effect decides when a muzzle flashes, however many the unit has. Null means that
// the unit never causes one.
fx::ParticleEffect* FirstShot(const std::vector<rt::Ref<fx::ParticleEffect>>* shots) {
  if (!shots || shots->empty()) return nullptr;
  return (*shots)[0].get();
}

}  // namespace

void BattleHits::Awake() {
  // The runtime holds this callback, so it has to check for itself that the component is active,
  // and OnDestroy has to remove it before the captured pointer goes stale.
  hook_ = runtime().AddHook(rt::Phase::Render, [this](rt::Runtime& rt) {
    if (isActiveAndEnabled()) Step(rt.time().frameDeltaTime);
  });
}

void BattleHits::OnDestroy() {
  if (hook_) runtime().RemoveHook(hook_);
  hook_ = 0;
  DeferOn(nullptr);
}

void BattleHits::Build(bool visuals) {
  rt::Runtime& rt = runtime();
  tracks_.resize(kTracked);
  // NoteBar runs at most once per track in a frame, so the list never outgrows this room.
  barsDue_.reserve(kTracked);
  // Without a canvas no bars or numbers are made; Hit and the placement then find empty lists and
  // do nothing, while the muzzle flashes still work.
  uikit::RectTransform* root = canvas ? uikit::RectOf(canvas->gameObject()) : nullptr;
  if (root) {
    for (size_t i = 0; i < kBars; ++i) {
      uikit::RectTransform& r = uikit::CreateElement(*root, "HealthBar");
      r.SetAnchors(rt::Vec2(0.5f), rt::Vec2(0.5f));
      r.SetSize(kBarSize);
      auto& back = r.gameObject().AddComponent<uikit::Image>();
      back.sprite = "health_bar";
      back.color = kBarBack;
      back.raycastTarget = false;
      uikit::RectTransform& fill = uikit::CreateElement(r, "Fill");
      // Stretched over the whole bar at first. PlaceBars then moves just the right anchor, so the
      // fill shrinks towards the left edge.
      fill.SetAnchors(rt::Vec2(0.0f), rt::Vec2(1.0f));
      fill.SetSizeDelta(rt::Vec2(-4.0f));  // a dark rim shows around the fill
      auto& img = fill.gameObject().AddComponent<uikit::Image>();
      img.sprite = "health_bar";
      img.raycastTarget = false;
      r.gameObject().SetActive(false);
      bars.push_back({rt::Ref<uikit::RectTransform>(r), rt::Ref<uikit::RectTransform>(fill), rt::Ref<uikit::Image>(img)});
    }
    for (size_t i = 0; i < kNumbers; ++i) {
      uikit::RectTransform& r = uikit::CreateElement(*root, "DamageNumber");
      r.SetAnchors(rt::Vec2(0.5f), rt::Vec2(0.5f));
      r.SetSize(rt::Vec2(260.0f, 70.0f));
      auto& t = r.gameObject().AddComponent<uikit::Text>();
      t.fontSize = kNumberSize;
      t.alignment = uikit::TextAnchor::MiddleCenter;
      t.wrap = false;
      t.outlineColor = uikit::Color{0.08f, 0.05f, 0.05f, 0.9f};
      t.outlineWidth = 3.0f;
      t.text.reserve(16);  // room for any hit: setting it never allocates
      t.raycastTarget = false;  // a number floating over the stick must not take the finger's press
      r.gameObject().SetActive(false);
      numbers.push_back({rt::Ref<uikit::RectTransform>(r), rt::Ref<uikit::Text>(t)});
    }
    DeferOn(canvas.get());
  }
  if (visuals) {
    RegisterMeshes();
    for (size_t i = 0; i < kFlashes; ++i) {
      rt::GameObject& o = rt.CreateObject("MuzzleFlash", &transform());
      auto& look = o.AddComponent<view::Renderable>(kMuzzleMesh);
      look.material.emissive = 1.0f;
      look.visible = false;
      // A new flash has an age of kMuzzleSeconds, which counts as spent, so it stays hidden until
      // Muzzle sets the age to 0.
      flashes.push_back(Flash{rt::Ref<view::Renderable>(look), {}});
    }
  }
}

size_t BattleHits::barsShown() {
  // The active flags counted below are those of the last placement, so a pending one has to be
  // carried out first.
  PlaceNow();
  return static_cast<size_t>(std::count_if(bars.begin(), bars.end(), [](const Bar& b) {
    return b.rect && b.rect->gameObject().activeSelf();
  }));
}

size_t BattleHits::numbersShown() {
  PlaceNow();
  return static_cast<size_t>(std::count_if(numbers.begin(), numbers.end(), [](const Number& n) {
    return n.rect && n.rect->gameObject().activeSelf();
  }));
}

void BattleHits::Step(float dt) {
  const GameController* gc = GameController::Find(runtime());
  const PlayerZone* squad = gc ? gc->playerZone.get() : nullptr;
  // In battle while the player's ring shows, and through the result's wait.
  const bool battle = squad && squad->circle && squad->circle->activeInHierarchy();
  // The screen as this frame shows it: the placement may come after the
  // camera has moved on (the shake is taken off when the next frame starts).
  const view::Camera* camera = view::Camera::Main(runtime());
  const uikit::Canvas* c = canvas.get();
  // Kept for PlaceNow, which may run later. When the camera or canvas is missing, the old
  // projection or measures stay behind, and the have flags keep them from being used.
  battle_ = battle;
  haveCamera_ = camera != nullptr;
  if (camera) projection_ = camera->screenProjection();
  haveCanvas_ = c != nullptr;
  if (c) {
    canvasScreen_ = c->screenSize();
    canvasScale_ = c->scaleFactor();
  }
  barsDue_.clear();
  const bool bars = battle && camera && c;
  size_t i = 0;
  if (rt::Transform* parent = units.get()) {
    for (rt::Transform* child : parent->children()) {
      if (i >= tracks_.size()) break;
      // The index is taken before the checks below, so an inactive child still uses up its place
      // and the children after it keep their tracks.
      const size_t index = i++;
      Track& t = tracks_[index];
      rt::GameObject& o = child->gameObject();
      Entity* e = o.activeInHierarchy() ? o.GetComponent<Entity>() : nullptr;
      if (!e) {
        // A track without its unit is as good as a fresh one: the next unit resets it.
        if (t.unit) {
          // The unit may come back from the pool later, so its materials must not be left lit once
          // nothing counts the flash down.
          if (t.flashLeft > 0.0f) SetFlash(*t.unit, false);
          t = Track{};
        }
        continue;
      }
      // The present health and death become the starting point, so a unit seen for the first time,
      // already hurt or dead, causes no number and no shake.
      if (t.unit.get() != e) {
        t = Track{};
        t.unit = e;
        t.shots = ShotsOf(*e);
        t.lastHealth = t.maxHealth = e->currentHealth;
        t.dead = e->isDeath;
      }
      Watch(t, *e, battle);
      if (t.flashLeft > 0.0f) {
        // The frame of the hit counts too: with 0.12 s and frames of 0.05 s, what is left goes
        // 0.07, 0.02, -0.03, and the flash ends two frames after the hit.
        t.flashLeft -= dt;
        if (t.flashLeft <= 0.0f) SetFlash(*e, false);
      }
      // Watch has just taken the unit's health and death into the track.
      if (bars && !t.dead) NoteBar(index, *e, t.lastHealth, t.maxHealth);
    }
  }
  // Tracks past the units there are now keep what they last held.
  if (bars)
    for (size_t k = i; k < tracks_.size(); ++k)
      if (const Entity* e = tracks_[k].unit.get(); e && !e->isDeath) NoteBar(k, *e, e->currentHealth, tracks_[k].maxHealth);
  // Comes after the watching, so a number started in this frame already has its canvas point, pop
  // and fade when it is placed.
  AgeNumbers(dt);
  placeDue_ = true;
  // Muzzle flashes are objects in the world, not on the canvas, so they are moved at once and do
  // not wait for PlaceNow.
  PlaceFlashes(dt);
  Shake();
}

void BattleHits::NoteBar(size_t track, const Entity& e, int health, int maxHealth) {
  // A unit at full health gets no bar, and the first test also keeps the division below from a
  // maximum of zero.
  if (maxHealth <= 0 || health >= maxHealth) return;
  const float f = std::clamp(static_cast<float>(health) / static_cast<float>(maxHealth), 0.0f, 1.0f);
  barsDue_.push_back({track, f, e.isEnemyEntity});
}

void BattleHits::Watch(Track& t, Entity& e, bool battle) {
  // Health is compared with last frame's, so several hits within one frame show as a single number
  // with their sum.
  const int h = e.currentHealth;
  // Back to full (a new battle, the board): a fresh start, no hit.
  if (h > t.lastHealth || (!e.isDeath && t.dead)) {
    // The present health becomes the full measure of the bar: a unit going from 30 to 120 is
    // measured against 120 and shows no bar until it loses some.
    t.maxHealth = h;
    t.lastHealth = h;
    t.dead = e.isDeath;
    return;
  }
  if (battle && h < t.lastHealth) {
    Hit(e, t.lastHealth - h);
    // Lighting walks all the unit's parts, so it is done only if the unit is not lit yet; a
    // further hit just restarts the time.
    if (t.flashLeft <= 0.0f) SetFlash(e, true);
    t.flashLeft = kHitFlashSeconds;
  }
  // Updated outside battle too, so health lost there is not reported as a hit once a battle
  // begins.
  t.lastHealth = h;
  // True only in the frame in which the unit dies, because the track takes over the death below.
  // Several deaths in one frame set the same flag and give one shake.
  if (battle && e.isDeath && !t.dead) {
    const GameController* gc = GameController::Find(runtime());
    const PlayerZone* squad = gc ? gc->playerZone.get() : nullptr;
    if (squad && glm::distance(squad->transform().position(), e.transform().position()) < kShakeDistance)
      shakeDue_ = true;
  }
  t.dead = e.isDeath;
  // A shot starts: the muzzle flashes.
  if (fx::ParticleEffect* shot = battle && !e.isDeath ? FirstShot(t.shots) : nullptr) {
    const bool emitting = shot->isEmitting();
    // Only the change from silent to emitting counts, so an effect that keeps emitting over many
    // frames flashes once.
    if (emitting && !t.shooting) Muzzle(*shot, SizeOf(e));
    t.shooting = emitting;
  }
}

void BattleHits::Hit(Entity& e, int amount) {
  if (numbers.empty()) return;
  Number& n = numbers[nextNumber_];
  nextNumber_ = (nextNumber_ + 1) % numbers.size();
  if (!n.text || !n.rect) return;
  char buf[16];
  // The longest int takes 11 characters and the closing zero, so the text is never cut and the
  // length stays inside the buffer.
  const int len = std::snprintf(buf, sizeof buf, "%d", amount);
  n.text->text.assign(buf, static_cast<size_t>(std::max(len, 0)));
  n.text->color = e.isEnemyEntity ? kDealt : kTaken;
  // Numbers of quick hits on one unit fan out instead of piling up: a fixed
  // spread by the number's slot, no random draw.
  const float spread = static_cast<float>(static_cast<int>(nextNumber_ % 5) - 2);
  // The spread runs from -2 to 2. Slot 3 has moved the counter on to 4, which gives 2: the number
  // starts 1.1 to the right and 0.6 higher than one with a spread of 0.
  n.at = e.transform().position() + rt::Vec3(spread * 0.55f, TopOf(e) + 0.6f + 0.3f * std::fabs(spread), 0.0f);
  n.age = 0.0f;
  n.shown = true;
}

void BattleHits::SetFlash(Entity& e, bool on) {
  // Every part's material at once; the parts are the unit's children.
  auto visit = [on](auto& self, rt::Transform& node) -> void {
    // Goes down through all levels below the unit; a renderable on the unit's own object is not
    // touched.
    for (rt::Transform* child : node.children()) {
      if (auto* r = child->gameObject().GetComponent<view::Renderable>()) {
        // Nothing is saved from before the flash: switching it off writes no glow and a colour of
        // 1, and only the alpha is carried over.
        r->material.emissive = on ? 0.75f : 0.0f;
        const float k = on ? 2.6f : 1.0f;
        r->material.color = rt::Vec4(k, k, k, r->material.color.a);
      }
      self(self, *child);
    }
  };
  visit(visit, e.transform());
}

void BattleHits::Muzzle(fx::ParticleEffect& shot, float size) {
  if (flashes.empty()) return;
  Flash& f = flashes[nextFlash_];
  nextFlash_ = (nextFlash_ + 1) % flashes.size();
  f.muzzle = &shot;
  // A unit 2 across gets 0.9; one of 1 would get 0.45 and is raised to 0.6, and one of 5 would get
  // 2.25 and is held at 2.
  f.size = std::clamp(size * 0.45f, 0.6f, 2.0f);
  f.age = 0.0f;
}

void BattleHits::AgeNumbers(float dt) {
  for (Number& n : numbers) {
    if (!n.shown) continue;
    n.age += dt;
    const float t = n.age / kNumberSeconds;
    const rt::Vec3 s = haveCamera_ ? projection_.WorldToScreenPoint(n.at + rt::Vec3(0.0f, kNumberRise * Smooth(t), 0.0f))
                                   : rt::Vec3(0.0f, 0.0f, -1.0f);
    // Ends the number for good: one that falls behind the camera does not come back if the camera
    // turns. A missing camera gives a depth of -1 above and ends it the same way.
    if (t >= 1.0f || s.z <= 0.0f || !haveCanvas_) {
      n.shown = false;
      continue;
    }
    n.canvasAt = uikit::Canvas::ScreenToCanvas(rt::Vec2(s), canvasScreen_, canvasScale_);
    // Pops in, then fades over the last third.
    n.pop = 1.0f + 0.5f * (1.0f - Smooth(t * 6.0f));
    // Stays at 1 until 0.66 of the life has passed, is 0.5 at 0.83 and reaches 0 at the end.
    n.alpha = 1.0f - Smooth((t - 0.66f) / 0.34f);
  }
}

void BattleHits::PlaceNow() {
  if (!placeDue_) return;
  // Cleared so that further calls before the next Step cost nothing and move nothing.
  placeDue_ = false;
  PlaceBars();
  PlaceNumbers();
}

void BattleHits::PlaceBars() {
  size_t used = 0;
  if (battle_ && haveCamera_ && haveCanvas_ && canvas) {
    for (const BarDue& d : barsDue_) {
      // When more units are hurt than there are bars, those latest in track order go without.
      if (used >= bars.size()) break;
      // The unit may have gone between Step and this placement, so the reference is asked again.
      const Entity* e = tracks_[d.track].unit.get();
      if (!e) continue;
      const rt::Vec3 s =
          projection_.WorldToScreenPoint(e->transform().position() + rt::Vec3(0.0f, TopOf(*e) + 0.35f, 0.0f));
      // Checked before a bar is taken, so a unit behind the camera does not use one up.
      if (s.z <= 0.0f) continue;
      Bar& b = bars[used++];
      if (!b.rect->gameObject().activeSelf()) b.rect->gameObject().SetActive(true);
      b.rect->SetAnchoredPosition(uikit::Canvas::ScreenToCanvas(rt::Vec2(s), canvasScreen_, canvasScale_));
      // The right anchor is the share of health left, 0.25 for a quarter. The floor of 0.04 keeps
      // a sliver in view when almost nothing is left.
      b.fill->SetAnchors(rt::Vec2(0.0f), rt::Vec2(std::max(d.fill, 0.04f), 1.0f));
      b.fillImage->color = d.enemy ? kEnemyBar : kPlayerBar;
    }
  }
  // Only this places bars, always from the first: past the last placement none shows.
  for (size_t i = used; i < barsPlaced_; ++i)
    if (bars[i].rect && bars[i].rect->gameObject().activeSelf()) bars[i].rect->gameObject().SetActive(false);
  // The next placement hides only from its own count up to this one: after 12 bars, a placement of
  // 9 switches off bars 9 to 11.
  barsPlaced_ = used;
}

void BattleHits::PlaceNumbers() {
  for (Number& n : numbers) {
    if (!n.rect) continue;
    rt::GameObject& o = n.rect->gameObject();
    if (!n.shown) {
      if (o.activeSelf()) o.SetActive(false);
      continue;
    }
    if (!o.activeSelf()) o.SetActive(true);
    n.rect->SetAnchoredPosition(n.canvasAt);
    n.rect->transform().SetLocalScale(rt::Vec3(n.pop, n.pop, 1.0f));
    n.text->color.a = n.alpha;
  }
}

void BattleHits::PlaceFlashes(float dt) {
  for (Flash& f : flashes) {
    view::Renderable* look = f.look.get();
    if (!look) continue;
    const fx::ParticleEffect* muzzle = f.muzzle.get();
    // Tested before the age grows, so a new flash shows for one frame even if that frame is longer
    // than kMuzzleSeconds.
    const bool on = f.age < kMuzzleSeconds && muzzle && muzzle->gameObject().activeInHierarchy();
    look->visible = on;
    if (!on) continue;
    f.age += dt;
    const rt::Transform& at = muzzle->transform();
    // The pose is copied every frame, so the flash follows a muzzle that moves or turns, while its
    // scale grows from 0.7 to 1.3 times its size.
    look->transform().SetPosition(at.position());
    look->transform().SetRotation(at.rotation());
    const float grow = 0.7f + 0.6f * Smooth(f.age / kMuzzleSeconds);
    look->transform().SetLocalScale(rt::Vec3(f.size * grow));
  }
}

void BattleHits::Shake() {
  if (!shakeDue_) return;
  shakeDue_ = false;
  // Counted before the camera is looked for, so a run without a camera or rig still counts the
  // shakes.
  ++shakes_;
  if (view::Camera* camera = view::Camera::Main(runtime()))
    if (auto* rig = camera->gameObject().GetComponent<view::CameraRig>()) rig->Shake(kShakeAmplitude, kShakeSeconds);
}

}  // namespace game
