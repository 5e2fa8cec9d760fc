/*
 * Assembles the interface in a fixed sequence: the coin template is registered, the canvas is
 * created and sized, the service components are added, and then the section builders run one after
 * another over one shared BuildContext. Through it they store what they create in the UIController
 * and in the BuiltInterface that is returned. The canvas and the controller must therefore exist
 * before the first builder runs.
 */
#include "ui/InterfaceBuild.h"

#include <string>

#include "board/Entity.h"
#include "board/TutorialController.h"
#include "board/TutorialMergeHand.h"
#include "core/Content.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Element.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/FlyCoin.h"
#include "ui/Motion.h"
#include "ui/UIController.h"
#include "ui/UIHoverListener.h"
#include "ui/internal/Sections.h"
#include "ui/internal/Widgets.h"

namespace game {

void RegisterInterfaceTemplates(rt::Runtime& runtime, const SceneTuning& tuning) {
  // The tuning gives the coin's speed per second; the coin counts per fixed step.
  const float perStep = tuning.flyCoinSpeed * rt::Time::kFixedStep;
  // perStep is captured by value because the factory can run long after this function has
  // returned.
  runtime.RegisterTemplate(kFlyCoinTemplate, [perStep](rt::GameObject& root) {
    auto& r = root.AddComponent<uikit::RectTransform>();
    r.SetSizeDelta(uikit::Vec2(84.0f));
    root.AddComponent<FlyCoin>().speed = perStep;
    root.AddComponent<ScaleIn>().perSecond = 7.0f;
    auto& arc = root.AddComponent<CoinArc>();
    // The fading copies first, so that the coin itself is drawn over them.
    for (int i = CoinArc::kTrail - 1; i >= 0; --i) {
      // The first copy is the largest: i = 0 gives 84 * 0.85 = 71.4 units, i = 1 gives 84 * 0.70 =
      // 58.8.
      uikit::RectTransform& ghost = ui::Element(r, "CoinTrail" + std::to_string(i + 1), uikit::Vec2(0.0f),
                                                uikit::Vec2(84.0f * (0.85f - 0.15f * static_cast<float>(i))));
      arc.trail[i] = &ui::Picture(ghost, look::kCoin, look::kWhite, false);
    }
    uikit::RectTransform& picture = ui::Element(r, "CoinPicture", uikit::Vec2(0.0f), uikit::Vec2(84.0f));
    ui::Picture(picture, look::kCoin, look::kWhite, false);
    arc.picture = &picture;
  });
}

BuiltInterface BuildInterface(rt::Runtime& runtime, const SceneTuning& tuning, const InterfaceOptions& options) {
  BuiltInterface out;
  uikit::EventSystem::Ensure(runtime);
  RegisterInterfaceTemplates(runtime, tuning);
  out.pooledTemplates = {kFlyCoinTemplate};

  uikit::Canvas& canvas = uikit::CreateCanvas(runtime, "OverlayCanvas");
  canvas.transform().SetParent(options.parent, false);
  // Sized before any section is built, since BuildInGame works out the stick's resting place from
  // the canvas height.
  canvas.SetScreenSize(options.screenSize);
  out.canvas = &canvas;

  rt::GameObject& services = runtime.CreateObject("InterfaceServices", options.parent);
  UIController& controller = services.AddComponent<UIController>();
  controller.OverlayCanvas = &canvas;
  out.ui = &controller;
  out.hover = &services.AddComponent<UIHoverListener>();
  TutorialController& tutorial = services.AddComponent<TutorialController>();
  out.tutorial = &tutorial;

  ui::BuildContext c{runtime, tuning, canvas, canvas.rectTransform(), controller, tutorial, out, options.units};
  // Sibling order is draw order: later panels lie on top and take presses first.
  ui::BuildLobby(c);
  ui::BuildInGame(c);
  ui::BuildResult(c);
  ui::BuildHud(c);
  ui::BuildSettings(c);
  ui::BuildGameModes(c);
  ui::BuildCollection(c);
  // Takes collectionButtonRect from the context as the flying card's target, so the section that
  // fills it has to run earlier.
  ui::BuildCardInfo(c);
  ui::BuildMergeHand(c);
  ui::BuildDebug(c);
  ui::BuildSaveNotice(c);
  return out;
}

}  // namespace game
