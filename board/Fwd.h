#pragma once
// Forward declarations of this folder's types, for headers that only name them.

namespace game {
class Entity;
class MergeGrid;
class TutorialController;
class TutorialMergeHand;
class UnitCatalog;
}  // namespace game
