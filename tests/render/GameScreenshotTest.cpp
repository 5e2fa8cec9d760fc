// The game's situations as `rotortread screenshot` draws them: played through
// the real game headless, rendered by the window's renderer.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "app/GameHost.h"
#include "art/MeshBuilder.h"
#include "board/Entity.h"
#include "app/Screenshot.h"
#include "board/MergeGrid.h"
#include "board/MergeSlot.h"
#include "core/DeathBlasts.h"
#include "core/GameScene.h"
#include "core/ObjectPooling.h"
#include "core/SceneVisuals.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/view/Camera.h"
#include "platform/view/Renderable.h"
#include "tests/render/SharedWindow.h"

namespace {

struct Rgb {
  int r, g, b;
};

// Reads the pixel under a screen point; a point outside the image gives the nearest edge pixel.
Rgb PixelAt(const art::Image& img, rt::Vec2 screen) {
  // Screen points count up from the bottom; image rows run down from the top.
  const int x = std::clamp(static_cast<int>(screen.x), 0, img.width - 1);
  // In an image 640 high, y = 0 reads row 639 and y = 639 reads row 0; y = 640 would give row -1
  // and is clamped to 0.
  const int y = std::clamp(img.height - 1 - static_cast<int>(screen.y), 0, img.height - 1);
  const uint8_t* p = &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
  return {p[0], p[1], p[2]};
}

class GameShots : public ::testing::Test {
 protected:
  // gtest runs this once for GameShots and once for EveryScene, before their first test, so the
  // window is handed over before any Take().
  static void SetUpTestSuite() {
    // One window for the whole program (the other render tests use it too).
    if (render::Window* window = render::testing::SharedWindow(skipReason_)) app::Screenshot::UseWindow(window);
  }
  void SetUp() override {
    // Skipping has to happen here: a skip in SetUp keeps the test body from running, so without a
    // context no Take() is reached.
    if (!render::testing::SharedWindow(skipReason_)) GTEST_SKIP() << "no OpenGL context: " << skipReason_;
  }
  // Returns null after recording a failure, so callers assert the result before using it. EXPECT
  // is needed here because gtest's fatal assertions only compile in functions returning void.
  std::unique_ptr<app::Screenshot> Take(const std::string& scene, int width, int height) {
    std::string error;
    auto shot = app::Screenshot::Take({scene, width, height, 7, {}}, error);
    EXPECT_TRUE(shot) << scene << ": " << error;
    return shot;
  }
  static std::string skipReason_;
};
std::string GameShots::skipReason_;

class EveryScene : public GameShots, public ::testing::WithParamInterface<std::string> {};

TEST_P(EveryScene, RendersAtTheRequestedSizeAndShowsAPicture) {
  auto shot = Take(GetParam(), 162, 288);
  ASSERT_TRUE(shot);
  const art::Image& img = shot->image();
  ASSERT_EQ(img.width, 162);
  ASSERT_EQ(img.height, 288);
  // A picture, not a cleared screen: many colours, none of them covering most of it.
  std::set<uint32_t> colours;
  int same = 0, samples = 0;
  // Samples every seventh pixel: 162 x 288 gives 6666 samples. As 162 leaves 1 when divided by 7,
  // the sampled columns shift by one from row to row instead of repeating.
  for (size_t i = 0; i + 3 < img.rgba.size(); i += 4 * 7, ++samples) {
    const uint32_t c = img.rgba[i] << 16 | img.rgba[i + 1] << 8 | img.rgba[i + 2];
    colours.insert(c & 0xf8f8f8);  // near shades count as one
    // Counts exact matches with the top left pixel; a screen of one colour matches in every sample
    // and breaks the three-quarters limit.
    same += img.rgba[i] == img.rgba[0] && img.rgba[i + 1] == img.rgba[1] && img.rgba[i + 2] == img.rgba[2];
  }
  EXPECT_GT(colours.size(), 40u);
  EXPECT_LT(same, samples * 3 / 4);
}

INSTANTIATE_TEST_SUITE_P(Scenes, EveryScene, ::testing::ValuesIn(app::ScreenshotScenes()),
                         [](const auto& info) {
                           std::string name = info.param;
                           // gtest takes only letters, digits and underscores in test names, so
                           // result-win becomes result_win.
                           for (char& c : name)
                             if (c == '-') c = '_';
                           return name;
                         });

TEST_F(GameShots, UnknownSceneIsRefusedWithTheValidNames) {
  std::string error;
  EXPECT_FALSE(app::Screenshot::Take({"beach", 162, 288, 1, {}}, error));
  EXPECT_NE(error.find("beach"), std::string::npos);
  for (const std::string& name : app::ScreenshotScenes()) EXPECT_NE(error.find(name), std::string::npos) << name;
}

TEST_F(GameShots, AFreeSlotOnTheBoardShowsTheGreyRestLook) {
  auto shot = Take("board", 360, 640);
  ASSERT_TRUE(shot);
  const game::GameScene& scene = shot->host().scene();
  view::Camera* camera = view::Camera::Main(shot->host().runtime());
  ASSERT_TRUE(camera);
  int checked = 0;
  for (int n = 1; n <= game::MergeGrid::kSlotCount; ++n) {
    // Slot numbers start at 1, indices at 0. Taken slots are skipped, since a unit may stand over
    // the point being read.
    if (scene.mergeGrid->allEntity[static_cast<size_t>(n - 1)]) continue;
    const rt::Vec3 centre = scene.mergeGrid->Slot(n)->transform().position();
    const Rgb slot = PixelAt(shot->image(), rt::Vec2(camera->WorldToScreenPoint(centre)));
    // The rest colour (0.65, 0.65, 0.65) at 0.7: a mid grey, whatever lies under it.
    EXPECT_LT(std::abs(slot.r - slot.g), 30) << "slot " << n;
    EXPECT_LT(std::abs(slot.g - slot.b), 30) << "slot " << n;
    // Blended at 0.7, 0.65 gives about 116 of 255 over black and 193 over white, so these bounds
    // leave room on both sides.
    EXPECT_GT(slot.g, 110) << "slot " << n;
    EXPECT_LT(slot.g, 215) << "slot " << n;
    // Between two slots the board or the ground shows, not the slot's grey.
    const Rgb beside =
        PixelAt(shot->image(), rt::Vec2(camera->WorldToScreenPoint(centre + rt::Vec3(2.2f, 0.0f, 0.0f))));
    // Without this a screen that is grey all over would pass the checks above.
    EXPECT_GT(std::abs(beside.r - slot.r) + std::abs(beside.g - slot.g) + std::abs(beside.b - slot.b), 30)
        << "beside slot " << n;
    ++checked;
  }
  // Keeps the test from passing on a full board, where the loop checks nothing.
  EXPECT_GE(checked, 2);
}

TEST_F(GameShots, TheResultScreenShowsTheWheelWithItsGoldenHub) {
  auto shot = Take("result-win", 360, 640);
  ASSERT_TRUE(shot);
  rt::GameObject* wheel = shot->host().runtime().Find("Wheel");
  ASSERT_TRUE(wheel && wheel->activeInHierarchy());
  const uikit::RectTransform* rect = uikit::RectOf(*wheel);
  ASSERT_TRUE(rect);
  const Rgb hub = PixelAt(shot->image(), rect->screenCenter());
  // Together the three bounds mean gold: white fails the blue limit and pure red the green one.
  EXPECT_GT(hub.r, 200);
  EXPECT_GT(hub.g, 140);
  EXPECT_LT(hub.b, 110);
}

}  // namespace

namespace {

// Null when the object or its component is missing. The pointer belongs to the shot's runtime, so
// it must be fetched again for each new shot.
game::UnitMarkers* MarkersOf(app::Screenshot& shot) {
  rt::GameObject* o = shot.host().runtime().Find("UnitMarkers");
  return o ? o->GetComponent<game::UnitMarkers>() : nullptr;
}

TEST_F(GameShots, EveryBoardUnitWearsItsLevelAndOnlyEnemiesAMarker) {
  auto board = Take("board", 216, 384);
  ASSERT_TRUE(board);
  game::UnitMarkers* marks = MarkersOf(*board);
  ASSERT_TRUE(marks);
  const game::MergeGrid& grid = *board->host().scene().mergeGrid;
  ASSERT_EQ(marks->badges.size(), grid.allEntity.size());
  for (size_t i = 0; i < grid.allEntity.size(); ++i) {
    const game::Entity* e = grid.allEntity[i].get();
    const auto& badge = marks->badges[i];
    ASSERT_TRUE(badge.rect);
    EXPECT_EQ(badge.rect->gameObject().activeSelf(), e != nullptr) << "slot " << i + 1;
    if (e) {
      EXPECT_EQ(badge.label->text, e->entityName.substr(e->entityName.find("LVL") + 3)) << e->entityName;
    }
  }
  for (const auto& m : marks->markers) EXPECT_FALSE(m->visible);
  board.reset();  // one game at a time: the services are the process's

  auto fight = Take("fight", 216, 384);
  ASSERT_TRUE(fight);
  marks = MarkersOf(*fight);
  ASSERT_TRUE(marks);
  for (const auto& badge : marks->badges) EXPECT_FALSE(badge.rect->gameObject().activeSelf());
  int enemies = 0, shown = 0;
  // Inactive children and dead enemies are left out, so a marker still showing for either makes
  // the totals differ.
  for (rt::Transform* t : fight->host().scene().pool->objectParent->children())
    if (auto* e = t->gameObject().GetComponent<game::Entity>(); e && t->gameObject().activeInHierarchy())
      enemies += e->isEnemyEntity && !e->isDeath;
  for (const auto& m : marks->markers) shown += m->visible;
  // With no enemies, 0 == 0 would pass below and prove nothing.
  EXPECT_GT(enemies, 0);
  EXPECT_EQ(shown, enemies);
}

TEST_F(GameShots, AUnitKilledInAFightGoesUpInABlastThatClearsAway) {
  auto shot = Take("fight", 162, 288);
  ASSERT_TRUE(shot);
  app::GameHost& host = shot->host();
  rt::GameObject* holder = host.runtime().Find("DeathBlasts");
  ASSERT_TRUE(holder);
  const game::DeathBlasts& blasts = *holder->GetComponent<game::DeathBlasts>();
  auto dead = [&] {
    int n = 0;
    for (rt::Transform* t : host.scene().pool->objectParent->children())
      if (auto* e = t->gameObject().GetComponent<game::Entity>(); e && t->gameObject().activeInHierarchy())
        n += e->isDeath;
    return n;
  };
  const int before = dead();
  int i = 0;
  // Goes one step at a time and stops as soon as the count changes, so the new blast is caught
  // near its start; 1800 steps is the limit.
  for (; i < 60 * 30 && dead() == before; ++i) host.Step(1);
  ASSERT_GT(dead(), before) << "nobody died in 30 s of fighting";
  std::vector<size_t> started;
  for (size_t b = 0; b < blasts.blasts.size(); ++b)
    if (blasts.blasts[b].age < game::DeathBlasts::kSeconds) started.push_back(b);
  ASSERT_FALSE(started.empty());
  // The blast of the death just seen is the youngest; older ones may be past their flame.
  size_t youngest = started[0];
  for (size_t b : started)
    if (blasts.blasts[b].age < blasts.blasts[youngest].age) youngest = b;
  EXPECT_TRUE(blasts.blasts[youngest].fire->visible);
  // Fewer deaths than there are blasts follow, so those blasts are not taken again meanwhile.
  host.StepSeconds(game::DeathBlasts::kSeconds + 0.1f);
  // A wait longer than a whole blast outlasts the older ones too, so flame and smoke must be gone
  // from each one noted.
  for (size_t b : started) {
    EXPECT_FALSE(blasts.blasts[b].fire->visible);
    for (const auto& puff : blasts.blasts[b].smoke) EXPECT_FALSE(puff->visible);
  }
}

TEST(SplitIntoCells, KeepsEveryTriangleOnceInTheCellOfItsCentre) {
  art::MeshBuilder b("decor");
  for (int i = 0; i < 6; ++i) b.Box(art::Place(rt::Vec3(-50.0f + 20.0f * i, 1.0f, 15.0f * i)), rt::Vec3(3.0f), rt::Vec4(1));
  const art::Mesh mesh = b.Take();
  const std::vector<art::Mesh> cells = game::SplitIntoCells(mesh, 40.0f);
  size_t triangles = 0;
  for (const art::Mesh& cell : cells) {
    ASSERT_FALSE(cell.indices.empty());
    EXPECT_EQ(cell.name.rfind("decor/cell", 0), 0u);
    triangles += cell.indices.size() / 3;
    // One cell each: every triangle's centre falls in the same 40 x 40 square.
    const auto square = [&](size_t t) {
      const rt::Vec3 c = (cell.vertices[cell.indices[t]].position + cell.vertices[cell.indices[t + 1]].position +
                          cell.vertices[cell.indices[t + 2]].position) / 3.0f;
      // floor is needed for negative coordinates: x = -10 and x = 10 lie in squares -1 and 0, but
      // a bare cast would put both in 0.
      return std::pair(static_cast<int>(std::floor(c.x / 40.0f)), static_cast<int>(std::floor(c.z / 40.0f)));
    };
    for (size_t t = 0; t + 2 < cell.indices.size(); t += 3) EXPECT_EQ(square(t), square(0));
  }
  // A triangle copied into two cells would raise the sum, and a lost one would lower it.
  EXPECT_EQ(triangles, mesh.indices.size() / 3);
  // The six placement points alone fall in four squares: (-2, 0), (-1, 0), (0, 1) and (1, 1).
  EXPECT_GT(cells.size(), 2u);
}

}  // namespace
