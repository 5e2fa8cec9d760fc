/*
 * Looks the RectTransform up on the object at each call, storing nothing.
 */
#include "platform/ui/Graphic.h"

#include "platform/ui/RectTransform.h"

namespace uikit {

RectTransform* Graphic::rectTransform() const { return RectOf(gameObject()); }

}  // namespace uikit
