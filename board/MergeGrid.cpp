/*
 * Keeps the record of which unit stands on which slot and turns drops into sequences that run over
 * several frames. ChangeGridSlotState marks the slot under a drag and remembers it; ReplaceGrids
 * clears that mark and starts ReplaceEntity or MergeEntity. Both hand a unit its destination
 * through dragPos, and wait until that is zero again, the sign of arrival. While they run,
 * isMerging stays true, which keeps a second sequence and ClearGrid out. Units come from the
 * object pool by name, and merged ones return to it.
 */
#include "board/MergeGrid.h"

#include "board/BoardServices.h"
#include "board/Entity.h"
#include "board/UnitCatalog.h"
#include "core/GameSounds.h"
#include "core/ObjectPooling.h"
#include "core/Prefs.h"
#include "core/Feel.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Transform.h"

namespace game {
namespace {

rt::GameObject* FromPool(rt::Runtime& runtime, const std::string& name, bool active) {
  ObjectPooling* pool = ObjectPooling::Find(runtime);
  if (!pool) {
    rt::log::Info("No object: " + name);
    return nullptr;
  }
  return pool->GetObject(name, active);
}

// Back to the pool: under the pool's parent, inactive.
void ReturnToPool(Entity& ent) {
  // Without a pool or a parent object the unit keeps its place in the scene tree and is only
  // deactivated.
  if (ObjectPooling* pool = ObjectPooling::Find(ent.runtime()); pool && pool->objectParent)
    ent.transform().SetParent(pool->objectParent.get());
  ent.gameObject().SetActive(false);
}

// An exact comparison, because zero in dragPos is a marker for "no move pending" and not a
// measured position.
bool IsZero(rt::Vec3 v) { return v == rt::Vec3(0.0f); }

}  // namespace

void MergeGrid::Awake() {
  Singleton<MergeGrid>::Awake();
  rt::GameObject* root = allGrid.get();
  if (!root) return;
  rt::Transform& t = root->transform();
  // The order of the children is the slot numbering: child 0 becomes slot 1. Reordering them would
  // put saved units elsewhere. With fewer than 16 children the remaining slots stay null, so users
  // of a slot test it first.
  for (size_t i = 0; i < kSlotCount && i < t.childCount(); ++i)
    allGridSlots[i] = t.GetChild(i)->gameObject().GetComponent<MergeSlot>();
}

void MergeGrid::Start() {
  // A hand-edited or damaged save may name slots off the board or one slot
  // twice: such units are left out, with a line saying so.
  bool taken[kSlotCount] = {};
  for (auto& [name, index] : BoardProgress::Of(runtime()).SavedEntities()) {
    if (!IsSlotNumber(index)) {
      rt::log::Warn("Saved unit " + name + " on slot " + std::to_string(index) + " is off the board; left out");
      continue;
    }
    if (taken[index - 1]) {
      rt::log::Warn("Saved unit " + name + " on slot " + std::to_string(index) + " shares its slot; left out");
      continue;
    }
    // The slot is claimed for the first entry naming it, even if AddEntity then finds no such
    // unit.
    taken[index - 1] = true;
    AddEntity(name, index, false);
  }
}

// Null both for a number off the board and for a slot whose child had no MergeSlot.
MergeSlot* MergeGrid::Slot(int slotNumber) const {
  return IsSlotNumber(slotNumber) ? allGridSlots[static_cast<size_t>(slotNumber - 1)].get() : nullptr;
}

int MergeGrid::SlotOf(const Entity* ent) const {
  if (!ent) return 0;
  for (int i = 0; i < kSlotCount; ++i)
    if (allEntity[static_cast<size_t>(i)].get() == ent) return i + 1;
  return 0;
}

// The indexes must differ because a unit dropped on its own slot would otherwise match itself by
// name. An empty next name marks the end of a merge chain, so two such units swap places instead.
bool MergeGrid::MergeRule(const Entity* a, const Entity* b, int firstIndex, int secondIndex) {
  return a && b && firstIndex != secondIndex && a->entityName == b->entityName && !a->nextLevelEntityName.empty();
}

// Takes an array index, not a slot number. The agent is off while the position is written, so that
// it starts again from the slot and not from where the unit stood before.
void MergeGrid::PutOnSlot(Entity& ent, int k) {
  ent.SetAgentEnabled(false);
  if (MergeSlot* slot = allGridSlots[static_cast<size_t>(k)].get(); slot && slot->tr)
    ent.transform().SetPosition(slot->tr->position());
  ent.SetAgentEnabled(true);
  allEntity[static_cast<size_t>(k)] = &ent;
  ent.SetDragColliderEnabled(true);
}

void MergeGrid::SpawnCloud(int k) {
  rt::GameObject* cloud = FromPool(runtime(), "CloudVFX", true);
  MergeSlot* slot = allGridSlots[static_cast<size_t>(k)].get();
  // One unit above the slot's position; k is an array index here too.
  if (cloud && slot && slot->tr) cloud->transform().SetPosition(slot->tr->position() + rt::Vec3(0.0f, 1.0f, 0.0f));
}

void MergeGrid::AddEntity(const std::string& _name, int index, bool isMerging) {
  // A full board refuses an explicit slot as well, even one whose unit would be replaced.
  // MergeEntity therefore empties both of its slots before it calls this.
  if (!HaveEmptySlots()) return;
  // A slot number from a damaged save must not index outside the board.
  if (index != -1 && !IsSlotNumber(index)) {
    rt::log::Warn("MergeGrid: no slot " + std::to_string(index) + " for " + _name);
    return;
  }
  rt::GameObject* obj = FromPool(runtime(), _name, true);
  if (!obj) return;
  Entity* ent = obj->GetComponent<Entity>();
  if (!ent) {
    // The pool gave out something that is no unit; it is deactivated again so that it doesn't stay
    // in the scene.
    obj->SetActive(false);
    return;
  }
  // A pooled unit may last have served an enemy squad, and its activation has
  // just scaled it with that squad's multiplier again: on the board it is the
  // player's, at its base strength, before it is ever shown.
  ent->isEnemyEntity = false;
  ent->ResetStats();
  obj->transform().SetEulerAngles(rt::Vec3(0.0f, 180.0f, 0.0f));
  if (index == -1) {
    // The search needs no bound, since HaveEmptySlots has just found a free place. With slots 1
    // and 2 held it stops at k = 2, which is slot 3.
    int k = 0;
    while (allEntity[static_cast<size_t>(k)]) ++k;
    PutOnSlot(*ent, k);
    ent->SetMergeIdle(true);
    if (isMerging) {
      SpawnCloud(k);
      // A bought unit pops in as a merged one does; only its pose follows.
      if (ent->anim) {
        // A MergeIdle trigger still pending from the idle call above would compete with the
        // arrival clip.
        ent->anim->ResetTrigger("MergeIdle");
        ent->anim->SetTrigger("MergeShow");
      }
      BoardInterface::Of(runtime()).UnitArrived(*ent, false);
    }
    BoardTutorial& tutorial = BoardTutorial::Of(runtime());
    if (!Prefs::Of(runtime()).HasKey(prefkey::kFirstTutorial) && tutorial.CurrentStep() == 1) tutorial.MergeHandSetSecondTarget(ent);
  } else {
    const int k = index - 1;
    // A unit already there would stand on the board owned by no slot: send it back.
    if (Entity* old = allEntity[static_cast<size_t>(k)].get(); old && old != ent) ReturnToPool(*old);
    PutOnSlot(*ent, k);
    if (isMerging) {
      ent->MergeShow();
      SpawnCloud(k);
      BoardInterface::Of(runtime()).UnitArrived(*ent, true);
    } else {
      ent->SetMergeIdle(true);
    }
    // The hint follows whatever unit is on slot 1, which need not be the one just placed, and may
    // be null.
    if (!Prefs::Of(runtime()).HasKey(prefkey::kFirstTutorial)) BoardTutorial::Of(runtime()).MergeHandSetFirst(allEntity[0].get());
  }
  RecordNewCard(*ent);
}

// The unit's own name is the preference key that marks it as seen, so each name is announced once.
// A level 1 tank or helicopter is marked without an announcement. A unit of another family shows
// its card at any level but raises neither page counter.
void MergeGrid::RecordNewCard(const Entity& unit) {
  const std::string& name = unit.entityName;
  if (Prefs::Of(runtime()).HasKey(name)) return;
  // The player's families count their new cards per page; level 1 is bought, never new.
  const bool tank = unit.family == kTankFamily, helicopter = unit.family == kHelicopterFamily;
  if (!((tank || helicopter) && unit.level == 1)) {
    BoardInterface::Of(runtime()).ShowCardInfo(name, true);
    const int tanks = Prefs::Of(runtime()).GetInt(prefkey::kNewTankCards, 0);
    const int helicopters = Prefs::Of(runtime()).GetInt(prefkey::kNewHelicopterCards, 0);
    if (tank) Prefs::Of(runtime()).SetInt(prefkey::kNewTankCards, tanks + 1);
    if (helicopter) Prefs::Of(runtime()).SetInt(prefkey::kNewHelicopterCards, helicopters + 1);
    BoardInterface::Of(runtime()).UpdateTopPanelInfo();
  }
  Prefs::Of(runtime()).SetInt(name, 1);
}

void MergeGrid::ChangeGridSlotState(int firstIndex, int secondIndex) {
  if (!IsSlotNumber(firstIndex) || !IsSlotNumber(secondIndex)) return;
  Entity* a = allEntity[static_cast<size_t>(firstIndex - 1)].get();
  Entity* b = allEntity[static_cast<size_t>(secondIndex - 1)].get();
  currentSelectIndex = firstIndex;
  rt::Vec4 color = kSwapColor;
  // A merge, an empty slot and the unit's own slot share the target colour; the swap colour is
  // left for an occupied slot whose unit would trade places.
  if (MergeRule(a, b, firstIndex, secondIndex) || firstIndex == secondIndex || !b) color = kTargetColor;
  // The origin is reset before the hovered slot is dotted. When both are the same slot the second
  // write wins, and it stays highlighted.
  if (MergeSlot* s = Slot(firstIndex)) s->SetSlotState(MergeSlotState::Default, kRestColor);
  if (MergeSlot* s = Slot(secondIndex)) s->SetSlotState(MergeSlotState::Dotted, color);
  // Takes the mark off the slot hovered before. Dragging from 3 over 5 and on to 6 resets 5 and
  // remembers 6; going back to 3 then resets 6, dots 3 and remembers -1.
  if (lastSelectIndex != secondIndex && lastSelectIndex != -1)
    if (MergeSlot* s = Slot(lastSelectIndex)) s->SetSlotState(MergeSlotState::Default, kRestColor);
  lastSelectIndex = firstIndex == secondIndex ? -1 : secondIndex;
}

void MergeGrid::ReplaceGrids(int firstIndex, int secondIndex) {
  // With -1 remembered, the dotted slot is the origin itself. The highlight is cleared before the
  // indexes are checked, so a drop off the board leaves no mark behind.
  const int shown = lastSelectIndex == -1 ? currentSelectIndex : lastSelectIndex;
  if (MergeSlot* s = Slot(shown)) s->SetSlotState(MergeSlotState::Default, kRestColor);
  if (!IsSlotNumber(firstIndex) || !IsSlotNumber(secondIndex)) return;
  MergeSlot* first = Slot(firstIndex);
  MergeSlot* second = Slot(secondIndex);
  // A missing slot gives zero, which in dragPos reads as no move, so the sequence does not wait
  // for it.
  const rt::Vec3 p1 = first && first->tr ? first->tr->position() : rt::Vec3(0.0f);
  const rt::Vec3 p2 = second && second->tr ? second->tr->position() : rt::Vec3(0.0f);
  Entity* a = allEntity[static_cast<size_t>(firstIndex - 1)].get();
  if (a) {
    if (isMerging) {
      // A sequence is still running: the unit flies back; that sequence
      // re-enables the colliders when it ends.
      a->dragPos = p1;
    } else {
      Entity* b = allEntity[static_cast<size_t>(secondIndex - 1)].get();
      // A drop on the unit's own slot fails the merge rule and goes through ReplaceEntity with the
      // same unit twice, which sends it back to that slot.
      if (MergeRule(a, b, firstIndex, secondIndex))
        StartSequence(MergeEntity(a, b, firstIndex, secondIndex));
      else
        StartSequence(ReplaceEntity(a, b, p1, p2, firstIndex, secondIndex));
    }
  }
  Vibrate(runtime(), kBoardBuzz);
}

rt::Sequence MergeGrid::ReplaceEntity(rt::Ref<Entity> firstEntity, rt::Ref<Entity> secondEntity,
                                      rt::Vec3 firstPosition, rt::Vec3 secondPosition, int firstIndex,
                                      int secondIndex) {
  // Moves and swaps are one operation: for a move secondEntity is null, and writing it to the
  // first slot is what empties that slot.
  const bool hadSecond = static_cast<bool>(secondEntity);
  isMerging = true;
  if (firstEntity) firstEntity->SetDragColliderEnabled(false);
  if (secondEntity) secondEntity->SetDragColliderEnabled(false);
  if (firstEntity) firstEntity->dragPos = secondPosition;
  if (secondEntity) secondEntity->dragPos = firstPosition;
  // The record changes before the flight, so counts and lookups during it already see the new
  // arrangement.
  allEntity[static_cast<size_t>(firstIndex - 1)] = secondEntity;
  allEntity[static_cast<size_t>(secondIndex - 1)] = firstEntity;
  // A unit destroyed meanwhile counts as arrived, so the board never stays locked.
  while ((firstEntity && !IsZero(firstEntity->dragPos)) || (hadSecond && secondEntity && !IsZero(secondEntity->dragPos)))
    co_await rt::EndOfFrame{};
  isMerging = false;
  if (firstEntity) firstEntity->SetDragColliderEnabled(true);
  if (secondEntity) secondEntity->SetDragColliderEnabled(true);
  // Covers the whole board, since other units' colliders may have been switched off during the
  // drag.
  EnableAllColliders();
  BoardProgress::Of(runtime()).SaveData();
}

rt::Sequence MergeGrid::MergeEntity(rt::Ref<Entity> firstEntity, rt::Ref<Entity> secondEntity, int firstIndex,
                                    int secondIndex) {
  isMerging = true;
  // Only the first unit flies; the second waits in place, and its position is the goal.
  if (firstEntity && secondEntity) firstEntity->dragPos = secondEntity->transform().position();
  if (firstEntity) firstEntity->SetDragColliderEnabled(false);
  if (secondEntity) secondEntity->SetDragColliderEnabled(false);
  co_await rt::EndOfFrame{};
  while (firstEntity && !IsZero(firstEntity->dragPos)) co_await rt::EndOfFrame{};
  isMerging = false;
  // Copied while the unit is still held by this merge, because both units go back to the pool
  // before the name is used.
  const std::string next = firstEntity ? firstEntity->nextLevelEntityName : std::string();
  // Colliders go back on before pooling, so that a reused unit does not start with its collider
  // off.
  if (firstEntity) firstEntity->SetDragColliderEnabled(true);
  if (secondEntity) secondEntity->SetDragColliderEnabled(true);
  if (firstEntity) ReturnToPool(*firstEntity);
  if (secondEntity) ReturnToPool(*secondEntity);
  allEntity[static_cast<size_t>(firstIndex - 1)].reset();
  // The slot's old unit has just gone back to the pool; the merged unit takes its place.
  allEntity[static_cast<size_t>(secondIndex - 1)].reset();
  // MergeRule required a next name at the start, but if the first unit was destroyed in flight the
  // name is empty and no merged unit appears.
  if (!next.empty()) {
    AddEntity(next, secondIndex, true);
    PlaySfx(runtime(), Sfx::Merge);
  }
  if (BoardTutorial::Of(runtime()).GetCurrentStep() == 1) BoardTutorial::Of(runtime()).NextStep();
  EnableAllColliders();
  BoardProgress::Of(runtime()).SaveData();
}

void MergeGrid::DisableAllColliders() {
  for (auto& e : allEntity)
    if (e) e->SetDragColliderEnabled(false);
}

void MergeGrid::EnableAllColliders() {
  for (auto& e : allEntity)
    if (e) e->SetDragColliderEnabled(true);
}

// Brings every unit on record back to its slot, whatever happened to its pose or health in
// between. Activation comes first and ResetStats last, because activating a unit can apply a
// squad's multiplier to its strength again.
void MergeGrid::SetEntityToGrid() {
  for (int i = 0; i < kSlotCount; ++i) {
    Entity* ent = allEntity[static_cast<size_t>(i)].get();
    if (!ent) continue;
    if (!ent->gameObject().activeInHierarchy()) ent->gameObject().SetActive(true);
    ent->SetAgentEnabled(false);
    if (MergeSlot* slot = allGridSlots[static_cast<size_t>(i)].get(); slot && slot->tr)
      ent->transform().SetPosition(slot->tr->position());
    ent->SetAgentEnabled(true);
    ent->transform().SetEulerAngles(rt::Vec3(0.0f, 180.0f, 0.0f));
    ent->SetMergeIdle(true);
    ent->ResetStats();
  }
}

void MergeGrid::ClearGrid() {
  // As every board operation: a unit taken away mid-flight would keep its
  // sequence waiting for good.
  if (isMerging || isDrag) return;
  for (auto& e : allEntity) {
    if (e) e->gameObject().SetActive(false);
    e.reset();
  }
  BoardProgress::Of(runtime()).SaveData();
}

// Counts references that still resolve, so the slot of a destroyed unit counts as empty and can be
// filled again.
int MergeGrid::GetEntityCount() const {
  int n = 0;
  for (auto& e : allEntity)
    if (e) ++n;
  return n;
}

bool MergeGrid::HaveEmptySlots() const { return GetEntityCount() < kSlotCount; }

}  // namespace game
