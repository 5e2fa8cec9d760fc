#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "art/MeshBuilder.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Element.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/view/Camera.h"
#include "platform/view/MeshLibrary.h"
#include "platform/view/Renderable.h"
#include "tests/render/SharedWindow.h"

namespace {

using rt::Vec3;
using rt::Vec4;

// The tests skip when this machine cannot make a GL context.
class Offscreen : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    render::Window* window = render::testing::SharedWindow(skipReason_);
    if (!window) return;
    window->MakeCurrent();
    // Kept, like the shared window, until the process ends.
    if (!renderer_) renderer_ = render::Renderer::Create(skipReason_).release();
  }
  void SetUp() override {
    if (!renderer_) GTEST_SKIP() << "no OpenGL context: " << skipReason_;
    meshes.Add(Box("box", Vec3(1.0f)));
    meshes.Add(Box("ground", Vec3(20.0f, 0.2f, 20.0f)));
    renderer_->SetLibraries(meshes, textures);
    auto& cam = runtime.CreateObject("Main Camera");
    cam.SetTag("MainCamera");
    camera = &cam.AddComponent<view::Camera>();
    cam.transform().SetPosition(Vec3(0, 6, -9));
    cam.transform().LookAt(Vec3(0, 0, 0));
  }
  static art::Mesh Box(const std::string& name, Vec3 size) {
    art::MeshBuilder b(name);
    b.Box(art::Place(Vec3(0)), size, Vec4(1.0f));
    return b.Take();
  }
  view::Renderable& Add(const char* mesh, Vec3 position, Vec4 color, float emissive = 0.0f) {
    auto& go = runtime.CreateObject(mesh);
    go.transform().SetPosition(position);
    auto& r = go.AddComponent<view::Renderable>(mesh);
    r.material.color = color;
    r.material.emissive = emissive;
    return r;
  }
  static Vec4 PixelAt(const art::Image& img, Vec3 screen) {
    // Screen points count up from the bottom; image rows run down from the top.
    const int x = static_cast<int>(screen.x);
    const int y = img.height - 1 - static_cast<int>(screen.y);
    const uint8_t* p = &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
    return Vec4(p[0], p[1], p[2], p[3]) / 255.0f;
  }
  static std::string OutPath(const char* name) {
    return (std::filesystem::temp_directory_path() / name).string();
  }

  static render::Renderer* renderer_;
  static std::string skipReason_;
  view::MeshLibrary meshes;
  view::TextureLibrary textures;
  rt::Runtime runtime;
  view::Camera* camera = nullptr;
};
render::Renderer* Offscreen::renderer_ = nullptr;
std::string Offscreen::skipReason_;

TEST_F(Offscreen, BoxesRenderWithWorldRightOnTheRightAndUnlitColoursExact) {
  Add("ground", Vec3(0, -0.1f, 0), Vec4(0.45f, 0.7f, 0.35f, 1));
  Add("box", Vec3(2.5f, 0.5f, 0), Vec4(1, 0, 0, 1), 1.0f).castShadow = true;
  Add("box", Vec3(-2.5f, 0.5f, 0), Vec4(0, 0, 1, 1), 1.0f).castShadow = true;
  Add("box", Vec3(0, 0.5f, 0), Vec4(0.95f, 0.75f, 0.2f, 1)).castShadow = true;
  runtime.RunFrames(1);
  renderer_->Render(runtime, 180, 320);
  const art::Image img = renderer_->Capture();
  ASSERT_EQ(img.width, 180);
  ASSERT_EQ(img.height, 320);
  std::string error;
  EXPECT_TRUE(renderer_->SaveScreenshot(OutPath("rotortread-render-boxes.png"), error)) << error;

  const Vec3 red = camera->WorldToScreenPoint(Vec3(2.5f, 0.5f, 0));
  const Vec3 blue = camera->WorldToScreenPoint(Vec3(-2.5f, 0.5f, 0));
  ASSERT_GT(red.x, 90.0f);   // the projection itself puts +X on the right...
  ASSERT_LT(blue.x, 90.0f);
  const Vec4 atRed = PixelAt(img, red);  // ...and so does the picture
  const Vec4 atBlue = PixelAt(img, blue);
  EXPECT_NEAR(atRed.r, 1.0f, 0.02f);
  EXPECT_NEAR(atRed.g, 0.0f, 0.02f);
  EXPECT_NEAR(atBlue.b, 1.0f, 0.02f);
  EXPECT_NEAR(atBlue.r, 0.0f, 0.02f);
  // The lit box is lit: brighter than its ambient alone, not white.
  const Vec4 atGold = PixelAt(img, camera->WorldToScreenPoint(Vec3(0, 0.5f, 0)));
  EXPECT_GT(atGold.r, atGold.b + 0.2f);
  EXPECT_LT(atGold.b, 0.6f);

  // Not blank: the ground, the sky and the boxes make many distinct colours.
  int differing = 0;
  for (size_t i = 0; i + 4 < img.rgba.size(); i += 4 * 97)
    differing += img.rgba[i] != img.rgba[0] || img.rgba[i + 1] != img.rgba[1] || img.rgba[i + 2] != img.rgba[2];
  EXPECT_GT(differing, 100);
  // Every box of one mesh in one draw: sky not counted, ground, boxes, shadows.
  EXPECT_EQ(renderer_->stats().meshInstances, 4);
  EXPECT_EQ(renderer_->stats().drawCalls, 3);
}

TEST_F(Offscreen, AntiAliasingIsASettingThatAutoLeavesOffOnASoftwareRenderer) {
  Add("box", Vec3(0.3f, 0.5f, 0.0f), Vec4(0.9f, 0.2f, 0.1f, 1.0f), 1.0f).gameObject().transform().SetRotation(
      rt::Euler(Vec3(0.0f, 33.0f, 0.0f)));
  const auto shades = [&](render::AntiAliasing mode) {
    renderer_->SetAntiAliasing(mode);
    renderer_->Render(runtime, 128, 128);
    const art::Image img = renderer_->Capture();
    std::set<uint32_t> seen;
    for (size_t i = 0; i + 3 < img.rgba.size(); i += 4)
      seen.insert(img.rgba[i] | img.rgba[i + 1] << 8 | img.rgba[i + 2] << 16);
    return seen.size();
  };
  const size_t off = shades(render::AntiAliasing::Off);
  EXPECT_FALSE(renderer_->antiAliased());
  // Blended edges bring shades between the box's and the sky's.
  EXPECT_GT(shades(render::AntiAliasing::On), off);
  shades(render::AntiAliasing::Auto);
  EXPECT_EQ(renderer_->antiAliased(), !render::Renderer::IsSoftwareRenderer(render::Renderer::RendererName()))
      << render::Renderer::RendererName();
  renderer_->SetAntiAliasing(render::AntiAliasing::On);  // the renderer is shared by the suite
}

TEST(AntiAliasing, SoftwareRenderersAreKnownByName) {
  EXPECT_TRUE(render::Renderer::IsSoftwareRenderer("llvmpipe (LLVM 15.0.6, 256 bits)"));
  EXPECT_TRUE(render::Renderer::IsSoftwareRenderer("softpipe"));
  EXPECT_FALSE(render::Renderer::IsSoftwareRenderer("AMD Radeon RX 580 (polaris10, LLVM 15.0.6, DRM 3.49)"));
  EXPECT_FALSE(render::Renderer::IsSoftwareRenderer("Mesa Intel(R) UHD Graphics 620 (KBL GT2)"));
  render::AntiAliasing mode = render::AntiAliasing::On;
  EXPECT_TRUE(render::ParseAntiAliasing("off", mode));
  EXPECT_EQ(mode, render::AntiAliasing::Off);
  EXPECT_FALSE(render::ParseAntiAliasing("4x", mode));
}

TEST_F(Offscreen, HiddenDisabledAndOffScreenRenderablesAreNotDrawn) {
  auto& shown = Add("box", Vec3(0, 0.5f, 0), Vec4(1, 0, 0, 1), 1.0f);
  Add("box", Vec3(0, 6, -20), Vec4(1), 0.0f);  // behind the camera
  Add("box", Vec3(1, 0.5f, 0), Vec4(1, 0, 0, 1), 1.0f).visible = false;
  Add("box", Vec3(-1, 0.5f, 0), Vec4(1, 0, 0, 1), 1.0f).SetEnabled(false);
  Add("unknown mesh", Vec3(0), Vec4(1));
  runtime.RunFrames(1);
  renderer_->Render(runtime, 180, 320);
  EXPECT_EQ(renderer_->stats().meshInstances, 1);
  EXPECT_EQ(renderer_->stats().culled, 1);
  shown.gameObject().SetActive(false);
  renderer_->Render(runtime, 180, 320);
  EXPECT_EQ(renderer_->stats().meshInstances, 0);
}

// A mesh with a far variant is drawn with it where it is small on screen:
// the same box seen in a small picture and in a big one.
TEST_F(Offscreen, SmallOnScreenMeshesDrawTheirFarVariant) {
  art::MeshBuilder detailed("bevelled");
  detailed.Box(art::Place(Vec3(0)), Vec3(1.0f), Vec4(1.0f), 0.1f);
  const int full = meshes.Add(detailed.Take());
  const int far = meshes.Add(Box("bevelled@far", Vec3(1.0f)));
  meshes.SetFar(full, far);
  meshes.SetFar(full, meshes.size());  // not in the library: ignored
  EXPECT_EQ(meshes.FarAt(full), far);
  EXPECT_EQ(meshes.FarAt(far), view::MeshLibrary::kNone);
  Add("bevelled", Vec3(0, 0.5f, 0), Vec4(1, 0, 0, 1), 1.0f);
  runtime.RunFrames(1);
  const int fullTriangles = static_cast<int>(meshes.At(full).indices.size() / 3);
  const int farTriangles = static_cast<int>(meshes.At(far).indices.size() / 3);
  ASSERT_LT(farTriangles, fullTriangles);
  renderer_->Render(runtime, 90, 160);
  EXPECT_EQ(renderer_->stats().triangles, farTriangles);
  renderer_->Render(runtime, 1080, 1920);
  EXPECT_EQ(renderer_->stats().triangles, fullTriangles);
  // Close to the camera in the small picture, it is big on screen again.
  camera->transform().SetPosition(Vec3(0, 1.0f, -1.2f));
  camera->transform().LookAt(Vec3(0, 0.5f, 0));
  renderer_->Render(runtime, 90, 160);
  EXPECT_EQ(renderer_->stats().triangles, fullTriangles);
}

// Drawn without a texture, a faceted mesh shares its corners between faces and
// is lit from each face's plane on screen: the picture must be the one its own
// normals give (here: the same meshes under a plain white texture).
TEST_F(Offscreen, UntexturedFacetedMeshesLookAsLitByTheirOwnNormals) {
  art::MeshBuilder parts("parts");
  parts.Box(art::Place(Vec3(0, 0.4f, 0), Vec3(10, 35, 5)), Vec3(1.2f, 0.6f, 1.6f), Vec4(0.9f, 0.5f, 0.2f, 1), 0.12f);
  parts.Prism(art::Place(Vec3(0, 0.7f, 0)), 8, 0.4f, 0.5f, Vec4(0.3f, 0.6f, 0.9f, 1), 0.3f);
  parts.Sphere(art::Place(Vec3(0.9f, 0.3f, -0.6f)), 0.3f, 1, Vec4(0.8f, 0.8f, 0.75f, 1));
  meshes.Add(parts.Take());
  Add("ground", Vec3(0, -0.1f, 0), Vec4(0.45f, 0.7f, 0.35f, 1));
  view::Renderable& lit = Add("parts", Vec3(-0.8f, 0, 0), Vec4(1));
  lit.castShadow = true;
  lit.transform().SetRotation(glm::angleAxis(glm::radians(30.0f), Vec3(0, 1, 0)));
  Add("parts", Vec3(1.8f, 0, 1.0f), Vec4(1, 0.4f, 0.4f, 1), 0.4f);  // glowing
  runtime.RunFrames(1);
  renderer_->Render(runtime, 360, 640);
  const art::Image shared = renderer_->Capture();
  const int sharedCorners = renderer_->stats().corners;

  textures.Add("white", art::Image{4, 4, std::vector<uint8_t>(64, 255)});
  std::vector<view::Renderable*> all;
  view::Renderable::Collect(runtime, all);
  for (view::Renderable* r : all) r->material.mainTexture = "white";
  renderer_->Render(runtime, 360, 640);
  const art::Image own = renderer_->Capture();
  EXPECT_LT(sharedCorners * 2, renderer_->stats().corners);

  ASSERT_EQ(shared.rgba.size(), own.rgba.size());
  int differing = 0, worst = 0;
  for (size_t i = 0; i < own.rgba.size(); ++i) {
    const int d = std::abs(static_cast<int>(shared.rgba[i]) - static_cast<int>(own.rgba[i]));
    differing += d > 0;
    worst = std::max(worst, d);
  }
  EXPECT_LE(worst, 1);  // a rounding of the last bit, where the two normals part in it
  EXPECT_LT(differing, static_cast<int>(own.rgba.size() / 200));
}

// Without anti-aliasing, a frame of the window's size that is shown there is
// drawn into the window itself, with the picture it has when drawn off it.
TEST_F(Offscreen, FramesShownInTheWindowAreDrawnThereAsTheyAreOffIt) {
  std::string error;
  const glm::ivec2 size = render::testing::SharedWindow(error)->drawableSize();
  const std::unique_ptr<render::Renderer> own = render::Renderer::Create(error);  // the shared one stays as it is
  ASSERT_TRUE(own) << error;
  own->SetLibraries(meshes, textures);
  own->SetAntiAliasing(render::AntiAliasing::Off);
  Add("ground", Vec3(0, -0.1f, 0), Vec4(0.45f, 0.7f, 0.35f, 1));
  Add("box", Vec3(0.5f, 0.5f, 0), Vec4(0.95f, 0.75f, 0.2f, 1)).castShadow = true;
  uikit::Canvas& canvas = uikit::CreateCanvas(runtime);
  uikit::RectTransform& panel = uikit::CreateElement(canvas.rectTransform(), "panel");
  panel.SetSizeDelta(uikit::Vec2(60, 40));
  panel.gameObject().AddComponent<uikit::Image>().color = uikit::Color(0, 0, 1, 0.5f);
  runtime.RunFrames(1);

  own->Render(runtime, size.x, size.y);
  EXPECT_FALSE(own->drawsIntoWindow());  // nothing shown yet
  const art::Image off = own->Capture();
  own->PresentToWindow(size.x, size.y);
  own->Render(runtime, size.x, size.y);
  if (!own->drawsIntoWindow()) GTEST_SKIP() << "this window's framebuffer is not like the frame target";
  const art::Image in = own->Capture();
  EXPECT_EQ(in.width, off.width);
  EXPECT_EQ(in.height, off.height);
  EXPECT_TRUE(in.rgba == off.rgba);
  // Another size, or anti-aliasing, is drawn off the window again.
  own->Render(runtime, size.x / 2, size.y / 2);
  EXPECT_FALSE(own->drawsIntoWindow());
  EXPECT_EQ(own->Capture().width, size.x / 2);
  own->SetAntiAliasing(render::AntiAliasing::On);
  own->Render(runtime, size.x, size.y);
  EXPECT_FALSE(own->drawsIntoWindow());
}

TEST_F(Offscreen, InterfaceDrawsOverTheSceneWithLibrarySprites) {
  Add("box", Vec3(0, 0.5f, 0), Vec4(1, 0, 0, 1), 1.0f);
  art::Image swatch{4, 4, std::vector<uint8_t>(64, 0)};
  for (size_t i = 0; i < 64; i += 4) swatch.rgba[i] = swatch.rgba[i + 2] = swatch.rgba[i + 3] = 255;
  textures.Add("swatch", swatch);

  uikit::Canvas& canvas = uikit::CreateCanvas(runtime);
  // A plain panel over the red box, half see-through, and a sprite in a corner.
  uikit::RectTransform& panel = uikit::CreateElement(canvas.rectTransform(), "panel");
  panel.SetSizeDelta(uikit::Vec2(300, 300));
  auto& plain = panel.gameObject().AddComponent<uikit::Image>();
  plain.color = uikit::Color(0, 1, 0, 0.5f);
  uikit::RectTransform& corner = uikit::CreateElement(canvas.rectTransform(), "corner");
  corner.SetAnchors(uikit::Vec2(1.0f), uikit::Vec2(1.0f));
  corner.SetPivot(uikit::Vec2(1.0f));
  corner.SetSizeDelta(uikit::Vec2(240, 240));
  corner.gameObject().AddComponent<uikit::Image>().sprite = "swatch";
  uikit::RectTransform& label = uikit::CreateElement(canvas.rectTransform(), "label");
  label.SetAnchors(uikit::Vec2(0.5f, 0.0f), uikit::Vec2(0.5f, 0.0f));
  label.SetPivot(uikit::Vec2(0.5f, 0.0f));
  label.SetSizeDelta(uikit::Vec2(1000, 200));
  auto& text = label.gameObject().AddComponent<uikit::Text>();
  text.text = "Rotor & Tread";
  text.fontSize = 110.0f;
  text.alignment = uikit::TextAnchor::MiddleCenter;

  runtime.RunFrames(1);
  renderer_->Render(runtime, 180, 320);
  std::string error;
  EXPECT_TRUE(renderer_->SaveScreenshot(OutPath("rotortread-render-ui.png"), error)) << error;
  const art::Image img = renderer_->Capture();
  // The renderer gave the canvas the picture's size.
  EXPECT_EQ(canvas.screenSize(), uikit::Vec2(180, 320));

  const Vec4 overBox = PixelAt(img, camera->WorldToScreenPoint(Vec3(0, 0.5f, 0)));
  EXPECT_NEAR(overBox.r, 0.5f, 0.03f);  // half red box, half green panel
  EXPECT_NEAR(overBox.g, 0.5f, 0.03f);
  EXPECT_NEAR(overBox.b, 0.0f, 0.03f);
  const Vec4 inCorner = PixelAt(img, Vec3(180 - 20, 320 - 20, 0));
  EXPECT_NEAR(inCorner.r, 1.0f, 0.02f);
  EXPECT_NEAR(inCorner.g, 0.0f, 0.02f);
  EXPECT_NEAR(inCorner.b, 1.0f, 0.02f);
  EXPECT_GT(renderer_->stats().interfaceQuads, 3);  // panel, corner and the letters
}

// A letter's rim is drawn in one quad; it must look like the eight copies of
// the letter moved to the rim's sides and diagonals that it stands for.
TEST_F(Offscreen, TextRimLooksLikeEightCopiesOfTheLetters) {
  // The same label each time; a see-through rim colour draws no rim.
  const auto label = [](uikit::Canvas& on, uikit::Vec2 at, uikit::Color color, uikit::Color rim) {
    uikit::RectTransform& r = uikit::CreateElement(on.rectTransform(), "label");
    r.SetSizeDelta(uikit::Vec2(400, 200));
    r.SetAnchoredPosition(at);
    auto& t = r.gameObject().AddComponent<uikit::Text>();
    t.text = "Rim 42";
    t.fontSize = 90.0f;
    t.alignment = uikit::TextAnchor::MiddleCenter;
    t.color = color;
    t.outlineColor = rim;
    t.outlineWidth = 6.0f;
  };
  const uikit::Color white(1, 1, 1, 1), rim(0.1f, 0.2f, 0.6f, 0.9f), none(0, 0, 0, 0);
  uikit::Canvas& canvas = uikit::CreateCanvas(runtime);
  label(canvas, uikit::Vec2(0.0f), white, rim);
  runtime.RunFrames(1);
  renderer_->Render(runtime, 400, 200);
  const art::Image outlined = renderer_->Capture();
  EXPECT_EQ(renderer_->stats().interfaceQuads, 2 * 5);  // a rim and a letter for each of "Rim42"

  canvas.gameObject().SetActive(false);
  uikit::Canvas& copies = uikit::CreateCanvas(runtime);
  const float w = 6.0f, d = 6.0f * 0.7071f;
  for (uikit::Vec2 o : {uikit::Vec2(w, 0), uikit::Vec2(-w, 0), uikit::Vec2(0, w), uikit::Vec2(0, -w),
                        uikit::Vec2(d, d), uikit::Vec2(-d, d), uikit::Vec2(d, -d), uikit::Vec2(-d, -d)})
    label(copies, o, rim, none);
  label(copies, uikit::Vec2(0.0f), white, none);
  runtime.RunFrames(1);
  renderer_->Render(runtime, 400, 200);
  const art::Image reference = renderer_->Capture();

  ASSERT_EQ(outlined.rgba.size(), reference.rgba.size());
  int off = 0, rimPixels = 0;
  for (size_t i = 0; i + 3 < reference.rgba.size(); i += 4) {
    int most = 0;
    for (int c = 0; c < 3; ++c) most = std::max(most, std::abs(outlined.rgba[i + c] - reference.rgba[i + c]));
    off += most > 6;
    rimPixels += reference.rgba[i + 2] > reference.rgba[i] + 40;  // blue rim over the grey sky
  }
  EXPECT_GT(rimPixels, 1000);
  EXPECT_LT(off, 40) << "pixels that differ from the eight copies by more than 6 levels";
}

TEST_F(Offscreen, SpritesDrawnSmallKeepTheirColoursAndTakeNoneOfTheirNeighbours) {
  // Drawn at an eighth of their size, these read from the atlas's smallest
  // mip level; the two sit side by side there.
  const auto solid = [](uint8_t r, uint8_t g, uint8_t b) {
    art::Image img{61, 61, std::vector<uint8_t>(61 * 61 * 4, 255)};
    for (size_t i = 0; i < img.rgba.size(); i += 4) {
      img.rgba[i] = r;
      img.rgba[i + 1] = g;
      img.rgba[i + 2] = b;
    }
    return img;
  };
  textures.Add("magenta", solid(255, 0, 255));
  textures.Add("green", solid(0, 255, 0));
  uikit::Canvas& canvas = uikit::CreateCanvas(runtime);
  // 48 canvas units are 8 pixels in a 180 x 320 picture.
  const auto place = [&](const char* sprite, float x) -> uikit::RectTransform& {
    uikit::RectTransform& r = uikit::CreateElement(canvas.rectTransform(), sprite);
    r.SetAnchors(uikit::Vec2(0.0f), uikit::Vec2(0.0f));
    r.SetPivot(uikit::Vec2(0.0f));
    r.SetAnchoredPosition(uikit::Vec2(x, 240.0f));
    r.SetSizeDelta(uikit::Vec2(48, 48));
    r.gameObject().AddComponent<uikit::Image>().sprite = sprite;
    return r;
  };
  uikit::RectTransform& magenta = place("magenta", 240.0f);
  uikit::RectTransform& green = place("green", 480.0f);
  runtime.RunFrames(1);
  renderer_->Render(runtime, 180, 320);
  const art::Image img = renderer_->Capture();
  const auto colourAt = [&](const uikit::RectTransform& r, float fx) {
    const auto c = r.GetWorldCorners();  // bottom-left, top-left, top-right, bottom-right
    return PixelAt(img, Vec3(glm::mix(c[0].x, c[2].x, fx), glm::mix(c[0].y, c[2].y, 0.5f), 0));
  };
  ASSERT_NEAR(magenta.GetWorldCorners()[2].x - magenta.GetWorldCorners()[0].x, 8.0f, 0.01f);
  for (const float fx : {0.1f, 0.5f, 0.9f}) {
    const Vec4 m = colourAt(magenta, fx);
    EXPECT_NEAR(m.r, 1.0f, 0.03f) << fx;
    EXPECT_NEAR(m.g, 0.0f, 0.03f) << fx;
    EXPECT_NEAR(m.b, 1.0f, 0.03f) << fx;
    const Vec4 g = colourAt(green, fx);
    EXPECT_NEAR(g.r, 0.0f, 0.03f) << fx;
    EXPECT_NEAR(g.g, 1.0f, 0.03f) << fx;
    EXPECT_NEAR(g.b, 0.0f, 0.03f) << fx;
  }
}

TEST_F(Offscreen, PictureForTheGameKeepsCoverageAndLeavesTheFrameAlone) {
  Add("box", Vec3(0, 0.5f, 0), Vec4(1, 0, 0, 1), 1.0f);
  runtime.RunFrames(1);
  renderer_->Render(runtime, 180, 320);
  const art::Image frame = renderer_->Capture();

  const art::Image portrait = renderer_->RenderImage(runtime, 64, 64, true);
  ASSERT_EQ(portrait.width, 64);
  EXPECT_EQ(portrait.rgba[3], 0);  // a corner: no sky behind the model
  const Vec4 centre = PixelAt(portrait, camera->WorldToScreenPoint(Vec3(0, 0.5f, 0)));
  EXPECT_NEAR(centre.r, 1.0f, 0.02f);
  EXPECT_NEAR(centre.a, 1.0f, 0.02f);
  std::string error;
  EXPECT_TRUE(render::WritePng(OutPath("rotortread-render-portrait.png"), portrait, error)) << error;
  // The camera followed the picture's size; the frame shown is still the old one.
  EXPECT_EQ(camera->pixelWidth(), 64);
  EXPECT_EQ(renderer_->Capture().rgba, frame.rgba);
}

}  // namespace
