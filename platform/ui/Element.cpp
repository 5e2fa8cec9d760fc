/*
 * Creates interface objects with their components already attached. The overload taking a parent
 * element uses that parent's runtime, so both belong to the same one.
 */
#include "platform/ui/Element.h"

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace uikit {

RectTransform& CreateElement(rt::Runtime& runtime, std::string name, rt::Transform* parent) {
  rt::GameObject& o = runtime.CreateObject(std::move(name), parent);
  return o.AddComponent<RectTransform>();
}

RectTransform& CreateElement(RectTransform& parent, std::string name) {
  return CreateElement(parent.runtime(), std::move(name), &parent.transform());
}

Canvas& CreateCanvas(rt::Runtime& runtime, std::string name) {
  rt::GameObject& o = runtime.CreateObject(std::move(name));
  // Added before the canvas, whose Awake looks for a RectTransform and adds one only when there is
  // none.
  o.AddComponent<RectTransform>();
  return o.AddComponent<Canvas>();
}

}  // namespace uikit
