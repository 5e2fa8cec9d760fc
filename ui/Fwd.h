#pragma once
// Forward declarations of this folder's types, for headers that only name them.

namespace game {
struct BuiltInterface;
class CardInfoPanel;
class CollectionEntityCard;
class FloatingJoystick;
class PopBurst;
class Pulse;
class RollingNumber;
class TutorialCaption;
class UIController;
class UIHoverListener;
class ViewShake;
}  // namespace game
