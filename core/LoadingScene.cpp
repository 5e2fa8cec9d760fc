// The loading scene: the intro on a full-screen picture, the progress text and
// the start-up component that survives the change of scene.
#include "core/GameScene.h"
#include "core/LoadingScreen.h"
#include "core/LoadingVisuals.h"
#include "platform/runtime/Runtime.h"
#include "platform/services/VideoPlayer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Element.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/view/Camera.h"

namespace game {

// The parts meet only through the references set here, so order matters: the text and the player
// come before LoadingScreen, which points at them, and LoadingScreen comes before the bar and the
// veil, which read its state in their updates. No loading starts here; LoadingScreen begins it in
// its Start.
void BuildLoadingScene(rt::Runtime& runtime, GameSceneOptions options) {
  rt::GameObject& sdk = runtime.CreateObject("SocialSdk");
  sdk.AddComponent<SocialSdkManager>();

  rt::GameObject& cam = runtime.CreateObject("Loading Camera");
  cam.SetTag("MainCamera");
  auto& camera = cam.AddComponent<view::Camera>();
  camera.SetScreenSize(options.screenWidth, options.screenHeight);
  camera.backgroundColor = rt::Vec4(0.08f, 0.10f, 0.16f, 1.0f);

  uikit::Canvas& canvas = uikit::CreateCanvas(runtime, "LoadingCanvas");
  canvas.SetScreenSize(uikit::Vec2(static_cast<float>(options.screenWidth), static_cast<float>(options.screenHeight)));
  uikit::RectTransform& canvasRect = *uikit::RectOf(canvas.gameObject());

  uikit::RectTransform& video = uikit::CreateElement(canvasRect, "Intro");
  video.Stretch();
  auto& picture = video.gameObject().AddComponent<uikit::Image>();
  picture.sprite = "intro";
  auto& player = video.gameObject().AddComponent<services::VideoPlayer>();

  uikit::RectTransform& label = uikit::CreateElement(canvasRect, "Progress");
  label.SetAnchors(uikit::Vec2(0.5f, 0.0f), uikit::Vec2(0.5f, 0.0f));
  label.SetAnchoredPosition(uikit::Vec2(0.0f, 220.0f));
  label.SetSize(uikit::Vec2(600.0f, 120.0f));
  auto& text = label.gameObject().AddComponent<uikit::Text>();
  text.fontSize = 72.0f;
  text.alignment = uikit::TextAnchor::MiddleCenter;
  text.text = "0%";

  rt::GameObject& screen = runtime.CreateObject("LoadingScreen");
  auto& loading = screen.AddComponent<LoadingScreen>();
  // progressText may stay empty, since LoadGameAsync tests it before writing, but _player is used
  // there without a test and has to be set before Start runs.
  loading.progressText = rt::Ref<uikit::Text>(text);
  loading._player = rt::Ref<services::VideoPlayer>(player);
  loading.loadScene = kGameSceneName;

  // The bar, just over the percentage.
  uikit::RectTransform& bar = uikit::CreateElement(canvasRect, "ProgressBar");
  bar.SetAnchors(uikit::Vec2(0.5f, 0.0f), uikit::Vec2(0.5f, 0.0f));
  bar.SetAnchoredPosition(uikit::Vec2(0.0f, 330.0f));
  bar.SetSize(uikit::Vec2(640.0f, 56.0f));
  auto& back = bar.gameObject().AddComponent<uikit::Image>();
  back.sprite = "bar_empty";
  back.raycastTarget = false;
  back.type = uikit::Image::Type::Sliced;
  // The cell sprite is 64 x 40 with 16-pixel corners.
  back.uvBorder = uikit::Vec4(0.25f, 0.4f, 0.25f, 0.4f);
  // The corners keep 26 units at any length; two of them take 52 of the bar's 56 units of height,
  // which leaves the ends nearly round.
  back.border = uikit::Vec4(26.0f);
  uikit::RectTransform& fillRect = uikit::CreateElement(bar, "Fill");
  // Anchored to the left edge over the bar's full height with a size delta of zero, the fill
  // starts 0 wide and 56 high. LoadingBar later sets only the width, 56 + (640 - 56) * share,
  // which is 348 units at a share of one half.
  fillRect.SetAnchors(uikit::Vec2(0.0f, 0.0f), uikit::Vec2(0.0f, 1.0f));
  fillRect.SetPivot(uikit::Vec2(0.0f, 0.5f));
  fillRect.SetAnchoredPosition(uikit::Vec2(0.0f));
  fillRect.SetSizeDelta(uikit::Vec2(0.0f));
  auto& fill = fillRect.gameObject().AddComponent<uikit::Image>();
  fill.sprite = "bar_filled";
  fill.type = uikit::Image::Type::Sliced;
  fill.uvBorder = back.uvBorder;
  fill.border = back.border;
  fill.color = uikit::Color(1.0f, 0.78f, 0.22f, 1.0f);
  fill.raycastTarget = false;
  // Hidden until LoadingBar has a share above 0 to show. That component sits on the bar and not on
  // the fill, because it has to stay active to switch the fill on.
  fillRect.gameObject().SetActive(false);
  auto& barPart = bar.gameObject().AddComponent<LoadingBar>();
  barPart.screen = rt::Ref<LoadingScreen>(loading);
  barPart.fill = rt::Ref<uikit::RectTransform>(fillRect);
  // Has to equal the bar's own width set above, or a full share would stop short of the right edge
  // or run past it.
  barPart.width = 640.0f;

  // The veil, over everything and kept across the change of scene.
  uikit::Canvas& veilCanvas = uikit::CreateCanvas(runtime, "LoadingVeil");
  veilCanvas.sortingOrder = 1000;
  veilCanvas.SetScreenSize(canvas.screenSize());
  uikit::RectTransform& veilRect = uikit::CreateElement(*uikit::RectOf(veilCanvas.gameObject()), "Veil");
  veilRect.Stretch();
  auto& veilImage = veilRect.gameObject().AddComponent<uikit::Image>();
  veilImage.color = uikit::Color(0.08f, 0.10f, 0.16f, 0.0f);
  veilImage.raycastTarget = false;
  auto& veil = veilCanvas.gameObject().AddComponent<LoadingVeil>();
  veil.screen = rt::Ref<LoadingScreen>(loading);
  veil.image = rt::Ref<uikit::Image>(veilImage);
  // LoadingScreen is not kept: its reference going empty is what tells the veil to start lifting.
  runtime.KeepAcrossLoads(veilCanvas.gameObject());
}

}  // namespace game
