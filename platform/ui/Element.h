#pragma once
// Shorthands for building interface hierarchies in code.
#include <string>

#include "platform/runtime/Transform.h"

namespace rt {
class Runtime;
}

namespace uikit {

class Canvas;
class RectTransform;

// A new active object with a RectTransform, under `parent` (a root when null).
RectTransform& CreateElement(rt::Runtime& runtime, std::string name, rt::Transform* parent = nullptr);
RectTransform& CreateElement(RectTransform& parent, std::string name);
// A new root object holding a canvas (and its RectTransform).
Canvas& CreateCanvas(rt::Runtime& runtime, std::string name = "Canvas");

}  // namespace uikit
