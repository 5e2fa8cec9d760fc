/*
 * Switches the object off without destroying it, so it can be shown again.
 */
#include "ui/FlyCard.h"

namespace game {

void FlyCard::DisableObject() { gameObject().SetActive(false); }

}  // namespace game
