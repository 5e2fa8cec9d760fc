#pragma once
// The shipped content (content/*.json), read and validated once for the whole
// test run: every game test builds on the same units, levels and tuning.
#include <memory>

#include "core/GameScene.h"

namespace game::testing {

inline std::shared_ptr<const GameContent> SharedContent() {
  static std::shared_ptr<const GameContent> content = LoadGameContent(ContentDirectory());
  return content;
}

// The unit templates of content/units.json.
inline const UnitCatalog& ShippedCatalog() { return SharedContent()->units; }

}  // namespace game::testing
