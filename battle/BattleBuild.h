#pragma once
// What the scene assembly calls to put the battle into a runtime: the pooled
// templates (enemy squad, squad indicators) and the two single objects (the
// player's squad, the arena circle).
#include <vector>

#include "battle/Fwd.h"
#include "core/Fwd.h"
#include "platform/runtime/Fwd.h"
#include "platform/runtime/Math.h"

namespace game {

inline constexpr const char* kBotZoneTemplate = "BotZone";
inline constexpr const char* kPlayerIndicatorTemplate = "PlayerZoneTargetIndicator";
inline constexpr const char* kEnemyIndicatorTemplate = "EnemyZoneTargetIndicator";
// Meshes the squads' rings and the arena show (nothing is drawn for a name the
// mesh library lacks): a flat band of radius 0.5 scaled by the squad's zone,
// and the arena's band of radius 1 scaled (radius, 25, radius).
inline constexpr const char* kSquadRingMesh = "battle/squad_ring";
inline constexpr const char* kArenaRingMesh = "battle/arena_ring";
// A wide band on the arena's rim, shown (by the interface) while the player's
// squad is outside it: the ring itself is a hairline at small radii.
inline constexpr const char* kArenaWarningBandMesh = "battle/arena_warning_band";
inline constexpr const char* kArenaWarningBandName = "WarningBand";

// Adds the two meshes to the shared mesh library, once (for the renderer).
void RegisterBattleMeshes();

// Anchor offsets are world distances for a squad of this zone size; the ring
// is scaled with its zone, so a bigger squad spreads out with its ring.
inline constexpr float kFormationReferenceSize = 8.0f;

// The anchors of one family in the ring's local space, in the order the
// squad's units take them: tanks in rows ahead of the centre, helicopters in
// wider rows behind it, each row filled from its middle outwards, so a small
// squad stays close together. At least 16 per family (one per board slot).
std::vector<rt::Vec3> FormationAnchors(const SceneTuning& tuning, bool helicopters);

// Templates "BotZone", "PlayerZoneTargetIndicator" and "EnemyZoneTargetIndicator".
void RegisterBattleTemplates(rt::Runtime& runtime, const SceneTuning& tuning);

// The player's squad in its board state: ring inactive, collider disabled.
PlayerZone& BuildPlayerZone(rt::Runtime& runtime, const SceneTuning& tuning, rt::Transform* parent = nullptr);

// The arena circle with its ring `zone` inactive at scale (0, 25, 0).
CircleZone& BuildCircleZone(rt::Runtime& runtime, rt::Transform* parent = nullptr);

}  // namespace game
