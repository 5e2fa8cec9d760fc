#pragma once
// The units' particle effects as content/effects.json describes them, for a
// designer to tune: each recipe sets the fields it names on a particle effect
// and leaves the others at the effect's own defaults. Checked at start-up;
// an error names the file, the recipe and the field.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/fx/ParticleEffect.h"

namespace game {

struct ParticleRecipe {
  std::optional<size_t> maxParticles;
  std::optional<float> duration;
  std::optional<bool> looping;
  std::optional<bool> playOnAwake;
  std::optional<float> rateOverTime;
  std::optional<std::vector<fx::Burst>> bursts;
  std::optional<fx::MinMax> startLifetime;
  std::optional<fx::MinMax> startSpeed;
  std::optional<fx::MinMax> startSize;
  std::optional<float> endSizeScale;
  std::optional<rt::Vec4> startColor;
  std::optional<rt::Vec4> endColor;
  std::optional<float> gravityModifier;
  std::optional<fx::EmitShape> shape;
  std::optional<float> coneAngle;
  std::optional<float> shapeRadius;
  std::optional<bool> collision;
  std::optional<bool> killOnCollision;
  std::optional<float> bounce;

  // Sets the named fields on `e`; start sizes are multiplied by `sizeScale`.
  void ApplyTo(fx::ParticleEffect& e, float sizeScale = 1.0f) const;
};

struct EffectRecipes {
  ParticleRecipe dustTrail;   // a moving unit's dust, sized for a unit of look size 1.5
  ParticleRecipe tankShot;    // a tank's shell; its particles strike what they meet
  ParticleRecipe gunBurst;    // a helicopter's gun
  ParticleRecipe mergeCloud;  // over the slot of a merge
  ParticleRecipe hit;         // where a tank shell strikes
};

// Reads and checks the text of effects.json; throws ContentError naming
// `file`, the recipe and the field.
EffectRecipes ParseEffectRecipes(std::string_view text, const std::string& file);
EffectRecipes LoadEffectRecipes(const std::string& path);

}  // namespace game
