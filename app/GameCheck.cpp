/*
 * Compares the running game with what its rules and its save file say it should be. LiveRecord
 * turns the scene into a save record, which is the common currency here: StateHash digests it,
 * CheckBoardAndSave compares it with the file on disk, and CheckBattle compares the records from
 * before and after a battle. The checks only read the game and return the first failure as text. A
 * caller therefore takes the record and the analytics count right before a battle, plays it, and
 * then passes both to CheckBattle.
 */
#include "app/GameCheck.h"

#include <set>
#include <sstream>

#include "app/GameHost.h"
#include "app/Player.h"
#include "board/Entity.h"
#include "board/EntityTypes.h"
#include "board/UnitCatalog.h"
#include "board/MergeGrid.h"
#include "core/GameController.h"
#include "core/LevelController.h"
#include "core/Prefs.h"
#include "platform/services/Analytics.h"
#include "platform/store/SaveFile.h"

namespace app {
namespace {

// Start value and multiplier of the digest. Changing either changes the results of StateHash, so
// digests stored earlier would no longer match.
constexpr uint64_t kFnvOffset = 1469598103934665603ull;
constexpr uint64_t kFnvPrime = 1099511628211ull;

// Folds the bytes in one at a time; multiplying after each xor makes the result depend on their
// order. The product wraps modulo 2^64, which is well defined for unsigned values.
void Mix(uint64_t& h, const void* data, size_t size) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * kFnvPrime;
}
// Widening to 64 bits gives each number the same length in the digest, whatever its original type.
// The bytes are taken in the machine's own order.
void MixInt(uint64_t& h, int64_t v) { Mix(h, &v, sizeof v); }

std::string Describe(const store::SaveData& d) { return store::RecordToJson(d); }

const services::AnalyticsValue* Param(const services::AnalyticsEvent& e, const std::string& key) {
  for (const auto& [k, v] : e.params)
    if (k == key) return &v;
  return nullptr;
}
// The stored type has to match as well as the value: a level sent as text fails here, and a
// missing key fails too.
bool ParamIs(const services::AnalyticsEvent& e, const std::string& key, int32_t want) {
  const auto* v = Param(e, key);
  return v && std::holds_alternative<int32_t>(*v) && std::get<int32_t>(*v) == want;
}
bool ParamIs(const services::AnalyticsEvent& e, const std::string& key, const std::string& want) {
  const auto* v = Param(e, key);
  return v && std::holds_alternative<std::string>(*v) && std::get<std::string>(*v) == want;
}

}  // namespace

store::SaveData LiveRecord(const GameHost& host) {
  const game::GameScene& scene = host.scene();
  store::SaveData d;
  d.level = scene.levelController->currentLevel;
  d.levelLoop = scene.levelController->levelLoop;
  d.globalCurrentLevel = scene.levelController->globalCurrentLevel;
  d.money = scene.gameController->moneyCount;
  const auto& slots = scene.mergeGrid->allEntity;
  // Empty slots are skipped but still counted, so a unit keeps its place: the one at index 0 is
  // recorded as slot 1, the one at index 4 as slot 5.
  for (size_t i = 0; i < slots.size(); ++i)
    if (const game::Entity* e = slots[i].get())
      d.allEntity.push_back(store::EntityData{e->entityName, static_cast<int32_t>(i + 1)});
  return d;
}

uint64_t StateHash(const store::SaveData& live, const BattleReport* battle) {
  uint64_t h = kFnvOffset;
  MixInt(h, live.level);
  MixInt(h, live.levelLoop);
  MixInt(h, live.globalCurrentLevel);
  MixInt(h, live.money);
  for (const auto& e : live.allEntity) {
    Mix(h, e.entityName.data(), e.entityName.size());
    MixInt(h, e.indexInMerge);
  }
  if (battle) {
    MixInt(h, battle->won ? 1 : 0);
    // Turns the length into a whole number of 0.02 s steps. Adding 0.5 before the cut rounds to
    // the nearest, so 12.34 s gives 617 even if the float division lands slightly below.
    MixInt(h, static_cast<int64_t>(battle->seconds / 0.02f + 0.5f));
    MixInt(h, battle->collected);
    MixInt(h, battle->multiplier);
  }
  return h;
}

// Goes from cheap to costly: balance, slot count, each unit, and last the file on disk.
std::string CheckBoardAndSave(const GameHost& host) {
  const game::GameScene& scene = host.scene();
  std::ostringstream why;
  const store::SaveData live = LiveRecord(host);
  if (live.money < 0 && !scene.gameController->DebugMode) {
    why << "balance below 0: " << live.money;
    return why.str();
  }
  const auto& slots = scene.mergeGrid->allEntity;
  if (slots.size() != static_cast<size_t>(game::MergeGrid::kSlotCount) || live.allEntity.size() > store::kMaxUnits) {
    why << "board has " << slots.size() << " slots and " << live.allEntity.size() << " units";
    return why.str();
  }
  std::set<const game::Entity*> seen;
  for (size_t i = 0; i < slots.size(); ++i) {
    const game::Entity* e = slots[i].get();
    if (!e) continue;
    // The set holds addresses, so two different units with the same name are fine, while one
    // object held by two slots is caught.
    if (!seen.insert(e).second) {
      why << "one unit on two slots, the second is slot " << i + 1;
      return why.str();
    }
    // Laid out again after a battle, a unit ends in Idle (its reset comes last) while it shows the board pose.
    const bool resting =
        e->animationState == game::AnimationState::MergeIdle || e->animationState == game::AnimationState::Idle;
    // Slot numbers start at 1, while the vector's index starts at 0.
    const game::MergeSlot* slot = scene.mergeGrid->Slot(static_cast<int>(i + 1));
    const bool onSlot = slot && glm::length(e->transform().position() - slot->transform().position()) < 0.5f;
    const game::UnitCatalog* units = scene.gameController->units.get();
    // Health and damage are compared exactly, so a unit must have its base values restored after a
    // battle, not merely come close to them.
    if (!units || !units->Find(e->entityName) || !e->gameObject().activeInHierarchy() || e->isDeath ||
        !resting || !onSlot || e->isEnemyEntity || e->currentHealth != e->health || e->currentDamage != e->damage) {
      why << "slot " << i + 1 << " (" << e->entityName << ") is not a fresh unit standing on the board: "
          << (e->gameObject().activeInHierarchy() ? "active" : "inactive") << ", state "
          << game::ToString(e->animationState) << ", " << (onSlot ? "on" : "off") << " its slot, "
          << (e->isEnemyEntity ? "an enemy's" : "the player's") << ", health " << e->currentHealth << " of "
          << e->health << ", damage " << e->currentDamage << " of " << e->damage;
      return why.str();
    }
  }
  // A host that keeps everything in memory has an empty directory, so there is no file to compare.
  if (host.dataDir().empty()) return {};
  const store::LoadResult saved = store::SaveFile::Load(host.dataDir());
  if (!game::Prefs::Of(host.runtime()).HasKey(game::prefkey::kFirstTutorial)) {
    // Nothing is saved before the tutorial's merge step has ended.
    if (saved.status != store::LoadStatus::Missing) return "a save was written while the first tutorial ran";
    return {};
  }
  if (saved.status != store::LoadStatus::Loaded) {
    why << "the save does not read back: " << saved.logLine;
    return why.str();
  }
  // Compares whole records, so a save that lags behind the game by one purchase or one moved unit
  // fails here.
  if (!(saved.data == live)) {
    why << "the save " << Describe(saved.data) << " differs from the game " << Describe(live);
    return why.str();
  }
  return {};
}

std::string CheckBattle(const GameHost& host, const store::SaveData& before, const BattleReport& battle,
                        size_t analyticsBefore) {
  const game::GameScene& scene = host.scene();
  std::ostringstream why;
  if (!battle.decided) return "the battle had no result";
  const store::SaveData after = LiveRecord(host);
  const int levels = static_cast<int>(scene.levelController->allLevels.size());
  // Builds the expected counters from the earlier record. With 30 levels, winning level 30 gives
  // 31, which wraps to level 1 and adds a loop, while globalCurrentLevel goes on rising. After a
  // loss the expectation stays as it was.
  store::SaveData want = before;
  if (battle.won) {
    want.globalCurrentLevel += 1;
    want.level += 1;
    if (want.level > levels) want.level = 1, want.levelLoop += 1;
  }
  if (after.level != want.level || after.levelLoop != want.levelLoop ||
      after.globalCurrentLevel != want.globalCurrentLevel) {
    why << "after a " << (battle.won ? "win" : "loss") << " the counters went from " << Describe(before) << " to "
        << Describe(after);
    return why.str();
  }
  // Collecting 40 coins with the wheel at 3 must give 120 coins and move a balance of 100 to 220.
  // The multiplier's range is tested on its own because a wrong one could still multiply out
  // consistently.
  if (battle.multiplier < 1 || battle.multiplier > 3 || battle.collected < 0 ||
      battle.coins != battle.collected * battle.multiplier || after.money != before.money + battle.coins) {
    why << "balance " << before.money << " -> " << after.money << " after collecting " << battle.collected
        << " with the wheel at x" << battle.multiplier;
    return why.str();
  }
  const auto& sent = services::Analytics::Of(host.runtime()).sent();
  // The reporter keeps its last 512 events; past that only the last two are checked.
  constexpr size_t kKept = 512;
  // The exact count is required only while both new reports fit: from 510 events the size must
  // become 512, but from 511 on the size no longer tells how many were added.
  if (sent.size() < 2 || (analyticsBefore + 2 <= kKept && sent.size() != analyticsBefore + 2)) {
    why << "expected the battle's two reports, found " << sent.size() - analyticsBefore << " new events";
    return why.str();
  }
  // Relies on the battle's two reports being the newest events, start before finish; anything
  // reported after the finish would shift them.
  const services::AnalyticsEvent& start = sent[sent.size() - 2];
  const services::AnalyticsEvent& finish = sent.back();
  for (const services::AnalyticsEvent* e : {&start, &finish}) {
    // The finish report is held to the earlier counters as well, even though a win has already
    // moved the live ones on.
    if (!ParamIs(*e, "level_number", before.globalCurrentLevel) || !ParamIs(*e, "level_loop", before.levelLoop)) {
      why << "report " << e->name << " does not carry the level played";
      return why.str();
    }
  }
  if (start.name != "level_start" || finish.name != "level_finish" ||
      !ParamIs(finish, "result", std::string(battle.won ? "win" : "lose"))) {
    why << "reports " << start.name << ", " << finish.name << " do not match the battle's result";
    return why.str();
  }
  return {};
}

}  // namespace app
