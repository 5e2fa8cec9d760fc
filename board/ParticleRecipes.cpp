/*
 * Reads the particle recipes from JSON and copies them onto effects. LoadEffectRecipes reads the
 * file, ParseEffectRecipes checks its outline, and Recipe checks each field through small typed
 * readers. A wrong type, range or name ends the load with a ContentError that names the exact
 * entry, so no half-read set is returned. Fields left out of a recipe stay unset, and ApplyTo then
 * keeps the effect's own values for them.
 */
#include "board/ParticleRecipes.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "core/Content.h"

namespace game {
namespace {

using Json = nlohmann::json;

// Where a value sits, for the error: "<file>: <recipe>.<field>: <problem>".
struct At {
  // A reference, not a copy: the file name must outlive every At made from it, as it does within
  // one parse.
  const std::string& file;
  std::string entry;
  // Never returns, so the code after a failed check can rely on the value being good.
  [[noreturn]] void Fail(const std::string& problem) const { throw ContentError(file + ": " + entry + ": " + problem); }
};

// The type test comes first because get<double> throws the library's own error on a text or an
// object. Both bounds are allowed values.
bool InRange(const Json& v, double min, double max) {
  return v.is_number() && v.get<double>() >= min && v.get<double>() <= max;
}

float Number(const Json& v, const At& at, double min, double max) {
  if (!InRange(v, min, max))
    at.Fail("must be a number from " + std::to_string(min) + " to " + std::to_string(max));
  return static_cast<float>(v.get<double>());
}

int Count(const Json& v, const At& at, int min, int max) {
  // Written as 5.0 a number is not an integer to the parser and is refused. The range is tested in
  // 64 bits before narrowing, so 5000000000 fails instead of wrapping to a small count.
  if (!v.is_number_integer() || v.get<int64_t>() < min || v.get<int64_t>() > max)
    at.Fail("must be a whole number from " + std::to_string(min) + " to " + std::to_string(max));
  return static_cast<int>(v.get<int64_t>());
}

bool Flag(const Json& v, const At& at) {
  if (!v.is_boolean()) at.Fail("must be true or false");
  return v.get<bool>();
}

fx::MinMax Range(const Json& v, const At& at) {
  // The first number is checked here because it becomes the lower bound for the second: [2, 1]
  // fails, while [2, 2] passes as a fixed value.
  const bool pair = v.is_array() && v.size() == 2 && InRange(v[0], 0.0, 1e6);
  if (!pair || !InRange(v[1], v[0].get<double>(), 1e6))
    at.Fail("must be [least, most], numbers from 0 to 1000000 with least <= most");
  return {static_cast<float>(v[0].get<double>()), static_cast<float>(v[1].get<double>())};
}

rt::Vec4 Color(const Json& v, const At& at) {
  // The size test must stay ahead of the element tests, which index the array without a check of
  // their own.
  if (!v.is_array() || v.size() != 4 || !InRange(v[0], 0, 1) || !InRange(v[1], 0, 1) || !InRange(v[2], 0, 1) ||
      !InRange(v[3], 0, 1))
    at.Fail("must be an array of 4 numbers from 0 to 1 (r, g, b, a)");
  return {static_cast<float>(v[0].get<double>()), static_cast<float>(v[1].get<double>()),
          static_cast<float>(v[2].get<double>()), static_cast<float>(v[3].get<double>())};
}

std::vector<fx::Burst> Bursts(const Json& v, const At& at) {
  if (!v.is_array()) at.Fail("must be an array of [time, count] pairs");
  std::vector<fx::Burst> out;
  for (size_t i = 0; i < v.size(); ++i) {
    // Adds the index to the path, so an error in the second burst of "hit" is reported at
    // effects.hit.bursts[1].
    const At item{at.file, at.entry + "[" + std::to_string(i) + "]"};
    if (!v[i].is_array() || v[i].size() != 2) item.Fail("must be [time, count]");
    out.push_back(fx::Burst{Number(v[i][0], item, 0.0, 1000.0), Count(v[i][1], item, 1, 100000)});
  }
  return out;
}

// Starts with every field unset and fills in just the keys present, so an empty object is a valid
// recipe that changes nothing.
ParticleRecipe Recipe(const Json& obj, const At& at) {
  if (!obj.is_object()) at.Fail("must be an object");
  ParticleRecipe r;
  for (const auto& [key, v] : obj.items()) {
    const At f{at.file, at.entry + "." + key};
    if (key == "maxParticles") r.maxParticles = static_cast<size_t>(Count(v, f, 1, 100000));
    else if (key == "duration") r.duration = Number(v, f, 0.001, 1000.0);
    else if (key == "looping") r.looping = Flag(v, f);
    else if (key == "playOnAwake") r.playOnAwake = Flag(v, f);
    else if (key == "rateOverTime") r.rateOverTime = Number(v, f, 0.0, 100000.0);
    else if (key == "bursts") r.bursts = Bursts(v, f);
    else if (key == "startLifetime") r.startLifetime = Range(v, f);
    else if (key == "startSpeed") r.startSpeed = Range(v, f);
    else if (key == "startSize") r.startSize = Range(v, f);
    else if (key == "endSizeScale") r.endSizeScale = Number(v, f, 0.0, 1000.0);
    else if (key == "startColor") r.startColor = Color(v, f);
    else if (key == "endColor") r.endColor = Color(v, f);
    else if (key == "gravityModifier") r.gravityModifier = Number(v, f, -100.0, 100.0);
    else if (key == "coneAngle") r.coneAngle = Number(v, f, 0.0, 180.0);
    else if (key == "shapeRadius") r.shapeRadius = Number(v, f, 0.0, 1000.0);
    else if (key == "collision") r.collision = Flag(v, f);
    else if (key == "killOnCollision") r.killOnCollision = Flag(v, f);
    else if (key == "bounce") r.bounce = Number(v, f, 0.0, 1.0);
    else if (key == "shape") {
      // Compares the JSON value with the text directly; a value of another type equals neither
      // name and ends in the same error.
      if (v == "Cone") r.shape = fx::EmitShape::Cone;
      else if (v == "Sphere") r.shape = fx::EmitShape::Sphere;
      else f.Fail("must be \"Cone\" or \"Sphere\"");
    } else {
      // An unknown key is an error, so a misspelt field is noticed instead of silently leaving the
      // default in force.
      f.Fail("is not a field of a particle effect");
    }
  }
  return r;
}

}  // namespace

// Each test asks whether the recipe gives the field, not what it holds: a recipe with looping set
// to false does switch looping off.
void ParticleRecipe::ApplyTo(fx::ParticleEffect& e, float sizeScale) const {
  if (maxParticles) e.maxParticles = *maxParticles;
  if (duration) e.duration = *duration;
  if (looping) e.looping = *looping;
  if (playOnAwake) e.playOnAwake = *playOnAwake;
  if (rateOverTime) e.rateOverTime = *rateOverTime;
  if (bursts) e.bursts = *bursts;
  if (startLifetime) e.startLifetime = *startLifetime;
  if (startSpeed) e.startSpeed = *startSpeed;
  // The one place where sizeScale acts: a start size of [0.5, 1] with scale 2 becomes [1, 2].
  // endSizeScale is copied unscaled.
  if (startSize) e.startSize = {startSize->min * sizeScale, startSize->max * sizeScale};
  if (endSizeScale) e.endSizeScale = *endSizeScale;
  if (startColor) e.startColor = *startColor;
  if (endColor) e.endColor = *endColor;
  if (gravityModifier) e.gravityModifier = *gravityModifier;
  if (shape) e.shape = *shape;
  if (coneAngle) e.coneAngle = *coneAngle;
  if (shapeRadius) e.shapeRadius = *shapeRadius;
  if (collision) e.collision = *collision;
  if (killOnCollision) e.killOnCollision = *killOnCollision;
  if (bounce) e.bounce = *bounce;
}

EffectRecipes ParseEffectRecipes(std::string_view text, const std::string& file) {
  // With exceptions turned off, the parser marks bad text as discarded, and the failure can be
  // reported as a ContentError with the file's name.
  const Json doc = Json::parse(text, nullptr, false);
  if (doc.is_discarded()) throw ContentError(file + ": not valid JSON: " + DescribeJsonError(text));
  // On a const document, operator[] must not be used with an absent key, so contains has to be
  // asked first.
  if (!doc.is_object() || !doc.contains("effects") || !doc["effects"].is_object())
    throw ContentError(file + ": must be an object with an object \"effects\"");
  const Json& effects = doc["effects"];
  EffectRecipes out;
  // The pointers lead into out, so the loop below fills the result in place. A new recipe needs a
  // row here, which makes it both required and known.
  const std::pair<const char*, ParticleRecipe*> named[] = {{"dustTrail", &out.dustTrail},
                                                          {"tankShot", &out.tankShot},
                                                          {"gunBurst", &out.gunBurst},
                                                          {"mergeCloud", &out.mergeCloud},
                                                          {"hit", &out.hit}};
  for (const auto& [name, recipe] : named) {
    auto it = effects.find(name);
    if (it == effects.end()) throw ContentError(file + ": effects: missing the recipe \"" + name + "\"");
    *recipe = Recipe(*it, At{file, std::string("effects.") + name});
  }
  // The second pass goes the other way, from the file to the table, and catches recipes that the
  // first loop never looks up.
  for (const auto& [key, v] : effects.items()) {
    bool known = false;
    for (const auto& n : named) known = known || key == n.first;
    if (!known) throw ContentError(file + ": effects." + key + ": is not a recipe the game uses");
  }
  return out;
}

EffectRecipes LoadEffectRecipes(const std::string& path) {
  // Binary mode hands the parser the bytes as stored, without line-end translation. The path
  // doubles as the file name in every error.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ContentError(path + ": cannot be read");
  std::ostringstream ss;
  ss << in.rdbuf();
  return ParseEffectRecipes(ss.str(), path);
}

}  // namespace game
