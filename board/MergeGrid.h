#pragma once
// The board between battles: 16 slots, each empty or holding one unit. It
// fills itself from the save, places bought and merged units, highlights the
// drop target of a drag and carries out a drop as a move, swap or merge
// sequence that ends once the units have arrived, and then saves.
//
// Slots are numbered 1 to 16 wherever a slot number crosses into or out of
// this class; the arrays hold slot n at index n - 1.
#include <cstdint>
#include <string>
#include <vector>

#include "board/BoardSlots.h"
#include "board/Fwd.h"
#include "board/MergeSlot.h"
#include "core/Singleton.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Sequence.h"

namespace game {

class MergeGrid : public Singleton<MergeGrid> {
 public:
  static constexpr int kSlotCount = kBoardSlotCount;
  static constexpr rt::Vec4 kRestColor{0.65f, 0.65f, 0.65f, 0.7f};
  static constexpr rt::Vec4 kSwapColor{1.0f, 0.6745098f, 0.10980392f, 0.7f};
  static constexpr rt::Vec4 kTargetColor{0.0f, 1.0f, 0.0f, 1.0f};

  rt::Ref<rt::GameObject> allGrid;
  std::vector<rt::Ref<Entity>> allEntity = std::vector<rt::Ref<Entity>>(kSlotCount);
  bool isDrag = false;
  bool isMerging = false;

  // `index` -1: the lowest empty slot; otherwise the slot number. Does not save.
  void AddEntity(const std::string& _name, int index, bool isMerging);
  void ChangeGridSlotState(int firstIndex, int secondIndex);
  void ReplaceGrids(int firstIndex, int secondIndex);
  void DisableAllColliders();
  void EnableAllColliders();
  void SetEntityToGrid();
  void ClearGrid();
  int GetEntityCount() const;
  bool HaveEmptySlots() const;

  // The slot number holding `ent`, or 0 when it is not on the board.
  int SlotOf(const Entity* ent) const;
  MergeSlot* Slot(int slotNumber) const;

  // A dragged from slot f onto B on slot s merges.
  static bool MergeRule(const Entity* a, const Entity* b, int firstIndex, int secondIndex);

 protected:
  void Awake() override;
  void Start() override;

 private:
  rt::Sequence ReplaceEntity(rt::Ref<Entity> firstEntity, rt::Ref<Entity> secondEntity, rt::Vec3 firstPosition,
                             rt::Vec3 secondPosition, int firstIndex, int secondIndex);
  rt::Sequence MergeEntity(rt::Ref<Entity> firstEntity, rt::Ref<Entity> secondEntity, int firstIndex,
                           int secondIndex);
  static bool IsSlotNumber(int n) { return n >= 1 && n <= kSlotCount; }
  void RecordNewCard(const Entity& unit);
  void PutOnSlot(Entity& ent, int k);
  void SpawnCloud(int k);

  std::vector<rt::Ref<MergeSlot>> allGridSlots = std::vector<rt::Ref<MergeSlot>>(kSlotCount);
  int currentSelectIndex = 0;
  int lastSelectIndex = -1;
};

}  // namespace game
