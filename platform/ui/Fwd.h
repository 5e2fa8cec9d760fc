#pragma once
// Forward declarations of the interface toolkit, for headers that only hold
// pointers or references.

namespace uikit {

class Button;
class Canvas;
class DrawList;
class Dropdown;
class EventSystem;
class Font;
class Graphic;
class Image;
class InputField;
class RectTransform;
class Selectable;
class Text;
class Toggle;
struct PointerEvent;
struct Quad;
struct Rect;

}  // namespace uikit
