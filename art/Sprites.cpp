/*
 * Holds the reward wheel's sector table and the store of sprites looked up by name. The
 * constructor ties each name to a drawing function without running it; Find runs that function on
 * the first request and keeps the result. Get goes through Find and falls back to a magenta
 * square.
 */
#include "art/Sprites.h"

#include <cmath>
#include <utility>

#include "art/MeshBuilder.h"
#include "art/SpriteDrawings.h"

namespace art {

float WheelSector::CentreDegrees() const {
  float span = toDegrees - fromDegrees;
  // The sector across 0 has its start above its end: 10 - 334.9 is -324.9, and adding 360 gives
  // the true span of 35.1.
  if (span < 0.0f) span += 360.0f;
  // Wraps a middle that passes 360: sector 0 gives 334.9 + 17.55 + 360 = 712.45, which becomes
  // 352.45.
  return std::fmod(fromDegrees + span * 0.5f + 360.0f, 360.0f);
}

const std::array<WheelSector, 10>& WheelSectors() {
  // Gold for the triple, red for the single; the doubles take turns of three
  // colours so that neighbouring doubles never match.
  static const std::array<WheelSector, 10> kSectors = {{
      {334.9f, 10.0f, 3, Rgb(0xffc83d)},
      {10.0f, 46.5f, 2, Rgb(0x4aa8ff)},
      {46.5f, 82.4f, 2, Rgb(0x56d17a)},
      {82.4f, 118.0f, 1, Rgb(0xe8504a)},
      {118.0f, 154.0f, 3, Rgb(0xffc83d)},
      {154.0f, 190.2f, 2, Rgb(0xb06cff)},
      {190.2f, 225.8f, 2, Rgb(0x4aa8ff)},
      {225.8f, 262.1f, 3, Rgb(0xffc83d)},
      {262.1f, 297.7f, 2, Rgb(0x56d17a)},
      {297.7f, 334.9f, 2, Rgb(0xb06cff)},
  }};
  return kSectors;
}

SpriteLibrary::SpriteLibrary() {
  using namespace detail;
  // Lambdas without captures convert to plain function pointers, so the drawings that take a bool
  // fit the same table.
  const std::pair<const char*, Sprite (*)()> drawings[] = {
      {"panel", DrawPanel},
      {"button_round", DrawRoundButton},
      {"button_pill", DrawPillButton},
      {"coin", DrawCoin},
      {"gem", DrawGem},
      {"badge", DrawBadge},
      {"check", DrawCheck},
      {"close", DrawClose},
      {"gear", DrawGear},
      {"cards", DrawCards},
      {"hand", DrawHand},
      {"joystick_base", DrawJoystickBase},
      {"joystick_knob", DrawJoystickKnob},
      {"wheel", DrawWheel},
      {"wheel_pointer", DrawWheelPointer},
      {"wheel_glow", DrawWheelGlow},
      {"bar_empty", [] { return DrawBarCell(false); }},
      {"bar_filled", [] { return DrawBarCell(true); }},
      {"lock", DrawLock},
      {"star", DrawStar},
      {"burst", DrawBurst},
      {"particle", DrawParticle},
      {"shadow", DrawShadow},
      {"slot_default", [] { return DrawSlot(false); }},
      {"slot_dotted", [] { return DrawSlot(true); }},
      {"icon_health", DrawHealthIcon},
      {"icon_damage", DrawDamageIcon},
      {"marker_arrow", DrawMarkerArrow},
      {"health_bar", DrawHealthBar},
      {"edge_glow", DrawEdgeGlow},
  };
  for (const auto& [name, draw] : drawings) sprites_[name].draw = draw;

  missing_.image.width = 4;
  missing_.image.height = 4;
  // Sixteen RGBA pixels, to match the 4 by 4 size set above.
  for (int i = 0; i < 16; ++i) missing_.image.rgba.insert(missing_.image.rgba.end(), {255, 0, 255, 255});
}

const Image& SpriteLibrary::Get(const std::string& name) const {
  const Sprite* s = Find(name);
  return s != nullptr ? s->image : missing_.image;
}

const Sprite* SpriteLibrary::Find(const std::string& name) const {
  const auto it = sprites_.find(name);
  if (it == sprites_.end()) return nullptr;
  const Entry& e = it->second;
  if (!e.drawn) {
    e.sprite = e.draw();
    // Set only after the drawing returns, so one that throws is tried again on the next request.
    e.drawn = true;
  }
  // Map entries do not move, so the pointer stays good while the library lives.
  return &e.sprite;
}

std::vector<std::string> SpriteLibrary::Names() const {
  std::vector<std::string> names;
  names.reserve(sprites_.size());
  // Sorted by name, as the map keeps them; listing draws nothing.
  for (const auto& [name, entry] : sprites_) names.push_back(name);
  return names;
}

}  // namespace art
