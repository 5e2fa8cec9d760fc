// A bare interface (panels without artwork) so that the scene runs before the
// full interface is in; replaced by the interface build.
#include "core/GameScene.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Element.h"
#include "platform/ui/RectTransform.h"
#include "ui/UIController.h"

namespace game {

// Fills the controller's panel references with blank full-size elements, so that code which shows
// or hides panels has real objects to work on. The returned controller lives on the canvas object
// and lasts no longer than it.
UIController& BuildMinimalInterface(rt::Runtime& runtime, rt::Transform* parent, int width, int height) {
  uikit::Canvas& canvas = uikit::CreateCanvas(runtime, "Interface");
  canvas.gameObject().transform().SetParent(parent, false);
  canvas.SetScreenSize(uikit::Vec2(static_cast<float>(width), static_cast<float>(height)));
  uikit::RectTransform& root = *uikit::RectOf(canvas.gameObject());
  // Returns the panel's object, not its rectangle, since the controller's fields hold objects.
  auto panel = [&](const char* name, bool active) {
    uikit::RectTransform& p = uikit::CreateElement(root, name);
    p.Stretch();
    p.gameObject().SetActive(active);
    return rt::Ref<rt::GameObject>(p.gameObject());
  };
  auto& ui = canvas.gameObject().AddComponent<UIController>();
  ui.OverlayCanvas = rt::Ref<uikit::Canvas>(canvas);
  // The lobby is the one panel that starts active, so the scene opens there.
  ui.lobbyPanel = panel("Lobby", true);
  ui.inGamePanel = panel("InGame", false);
  ui.resultScreenPanel = panel("Result", false);
  ui.settingsPanel = panel("Settings", false);
  ui.collectionPanel = panel("Collection", false);
  ui.gameModesPanel = panel("GameModes", false);
  // Also a plain panel: it has no joystick component and gives no input.
  ui.gameJoystick = panel("Movement", false);
  return ui;
}

}  // namespace game
