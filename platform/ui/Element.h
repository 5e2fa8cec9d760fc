#pragma once
// Shorthands for building interface hierarchies in code.
#include <string>

#include "platform/runtime/Fwd.h"
#include "platform/runtime/Transform.h"
#include "platform/ui/Fwd.h"

namespace uikit {

// A new active object with a RectTransform, under `parent` (a root when null).
RectTransform& CreateElement(rt::Runtime& runtime, std::string name, rt::Transform* parent = nullptr);
RectTransform& CreateElement(RectTransform& parent, std::string name);
// A new root object holding a canvas (and its RectTransform).
Canvas& CreateCanvas(rt::Runtime& runtime, std::string name = "Canvas");

}  // namespace uikit
