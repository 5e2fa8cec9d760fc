// The loading scene: the intro on a full-screen picture, the progress text and
// the start-up component that survives the change of scene.
#include "core/GameScene.h"
#include "core/LoadingScreen.h"
#include "platform/runtime/Runtime.h"
#include "platform/services/VideoPlayer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Element.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/view/Camera.h"

namespace game {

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
  loading.progressText = rt::Ref<uikit::Text>(text);
  loading._player = rt::Ref<services::VideoPlayer>(player);
  loading.loadScene = kGameSceneName;
}

}  // namespace game
