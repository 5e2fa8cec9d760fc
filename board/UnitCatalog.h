#pragma once
// The unit templates of content/units.json, the one list of the game's units:
// one entry per unit name with its family and level, strength, pay, merge
// chain, attack clip timing and the look the renderer builds.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Math.h"

namespace game {

enum class UnitKind { Tank, Helicopter, Mage };

// The player's two families: the shop sells their level 1 units and the
// collection has a page of cards for each.
inline constexpr std::string_view kTankFamily = "Tank";
inline constexpr std::string_view kHelicopterFamily = "Helicopter";
// The units the shop sells; every catalogue holds them.
inline constexpr std::string_view kShopTank = "TankLVL1";
inline constexpr std::string_view kShopHelicopter = "HelicopterLVL1";

// What the unit model is built from (art::UnitLook).
struct UnitLook {
  float size = 1.5f;            // overall length in world units
  rt::Vec4 primaryColor{1.0f};  // hull, fuselage
  rt::Vec4 secondaryColor{1.0f};  // tracks, skids, blades, barrels
  rt::Vec4 accentColor{1.0f};     // hubs, lights, tips, stripes
  int details = 1;                // extra features fitted, 0 to 10
};

// What a dying enemy unit pays, in coins, both ends included.
struct CoinRange {
  int min = 0;
  int max = 0;
};

struct UnitTemplate {
  // Letters and digits, starting with a letter: the name also keys the unit's
  // card in the settings and its place on the board in the save.
  std::string entityName;
  UnitKind kind = UnitKind::Tank;
  std::string family;  // the merge chain it belongs to ("Tank", "Helicopter", "TankLow")
  int level = 1;       // its place in the family, 1 to 10
  std::string infoName;
  std::string infoDescription;
  int health = 0;
  int damage = 0;
  CoinRange coins;
  std::string nextLevelEntityName;  // empty where no merge is possible
  float attackClipLength = 1.0f;    // seconds between two attacks
  float attackHitTime = 0.5f;       // moment of the hit within the clip
  // Mage only.
  int idleAnimationCount = 1;
  std::string projectileTemplate;
  UnitLook look;
};

class UnitCatalog {
 public:
  // Reads and validates a file. On failure returns false and sets `error` to
  // one line naming the file, the entry and the field.
  bool LoadFile(const std::string& path, std::string& error);
  // Same, for text already read; `sourceName` is what errors call the file.
  bool LoadText(std::string_view text, std::string_view sourceName, std::string& error);

  const std::vector<UnitTemplate>& units() const { return units_; }
  const UnitTemplate* Find(std::string_view entityName) const;
  // The units of one family, lowest level first.
  std::vector<const UnitTemplate*> Family(std::string_view family) const;

 private:
  std::vector<UnitTemplate> units_;
};

std::string_view ToString(UnitKind kind);
std::optional<UnitKind> UnitKindFromString(std::string_view text);

}  // namespace game
