// rotortread_artdump DIR: writes pictures of the art to look at while working
// on it (unit models, locations, the board, sprites, the intro) into DIR.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include <glm/gtc/matrix_transform.hpp>

#include "art/BoardModels.h"
#include "art/Intro.h"
#include "art/LocationModels.h"
#include "art/MeshBuilder.h"
#include "art/Sprites.h"
#include "art/UnitModels.h"
#include "Preview.h"

namespace art {
namespace {

// Every picture goes through here, so that one failed write fails the run.
int failures = 0;
int written = 0;
// A failed write is reported and counted but does not stop the run, so the remaining pictures are
// still made; main turns the count into the exit code.
void Write(const std::string& path, const Image& image) {
  if (preview::WritePng(path, image)) {
    ++written;
  } else {
    ++failures;
    std::fprintf(stderr, "could not write %s\n", path.c_str());
  }
}

// Each part's mesh is moved to its pivot in model space first and the whole model is then placed
// by the given matrix, so a turn or scale in that matrix also carries the offsets between parts.
// Swapping the two factors would pull the parts apart.
void DrawModel(preview::Canvas3D& c, const UnitModel& m, const glm::mat4& at) {
  for (const UnitPart& p : m.parts) c.Draw(p.mesh, at * glm::translate(glm::mat4(1.0f), m.PivotInModel(p.name)));
}

void DumpUnitModels(const std::string& dir) {
  for (UnitKind kind : {UnitKind::Tank, UnitKind::Helicopter, UnitKind::TankLow}) {
    preview::Canvas3D c(1600, 700, glm::vec4(0.75f, 0.82f, 0.9f, 1.0f));
    c.LookAt({14.0f, 9.0f, 11.0f}, {0.0f, 0.4f, 0.0f}, 38.0f);
    for (int level = 1; level <= 10; ++level) {
      // Levels 1 to 5 form one row and 6 to 10 the other, and mixing x and z by 0.6 turns the
      // whole grid about the origin. Level 1 has x -11 and z 4 and lands at (-8.6, 0, 10.6); level
      // 6 has x -11 and z -4 and lands at (-13.4, 0, 2.6).
      const float x = -11.0f + static_cast<float>((level - 1) % 5) * 5.0f;
      const float z = level <= 5 ? 4.0f : -4.0f;
      DrawModel(c, BuildUnitModel(DefaultUnitLook(kind, level)),
                Place({x + z * 0.6f, 0, z - x * 0.6f}, {0, 0, 0}));
    }
    const char* name = kind == UnitKind::Tank ? "tanks" : kind == UnitKind::Helicopter ? "helicopters" : "tanklow";
    Write(dir + "/" + name + ".png", c.image);
    // Close-up of levels 1 and 10.
    for (int level : {1, 10}) {
      preview::Canvas3D z(700, 500, glm::vec4(0.75f, 0.82f, 0.9f, 1.0f));
      const float s = DefaultUnitLook(kind, level).size;
      // The eye and the target both scale with the look's size, so a small level 1 and a larger
      // level 10 are framed alike.
      z.LookAt(glm::vec3(1.3f, 1.0f, 1.2f) * s, {0.0f, 0.25f * s, 0.0f}, 40.0f);
      DrawModel(z, BuildUnitModel(DefaultUnitLook(kind, level)), glm::mat4(1.0f));
      Write(dir + "/" + name + "_" + std::to_string(level) + ".png", z.image);
    }
  }
}

void DumpLocations(const std::string& dir) {
  for (int t = 0; t < kLocationThemeCount; ++t) {
    const auto theme = static_cast<LocationTheme>(t);
    const LocationModel loc = BuildLocation(theme, 7);
    const Mesh ring = BuildArenaRing();
    for (int view = 0; view < 2; ++view) {
      preview::Canvas3D c(900, 900, loc.palette.sky);
      if (view == 0) {
        // The eye sits one unit off the vertical on purpose: LookAt uses +Y as its up direction,
        // and a view straight down would be parallel to it and leave the camera without a defined
        // sideways axis.
        c.LookAt({0.0f, 260.0f, -1.0f}, {0, 0, 0}, 45.0f, 600.0f);
      } else {
        c.LookAt({0.0f, 40.0f, -70.0f}, {0, 0, 10}, 60.0f, 600.0f);
      }
      c.Draw(loc.ground);
      c.Draw(loc.decor);
      for (const Obstacle& o : loc.obstacles) c.Draw(o.mesh);
      c.Draw(ring, Place({0, 0, 0}, {}, {75, 25, 75}));
      Write(dir + "/location_" + LocationThemeName(theme) + (view ? "_view" : "_top") + ".png",
                                 c.image);
    }
  }
  // The board with a few units on it, from the board camera's side (-Z).
  const LocationModel loc = BuildLocation(LocationTheme::Meadow, 7);
  preview::Canvas3D c(900, 1200, loc.palette.sky);
  c.LookAt({0.0f, 26.0f, -24.0f}, {0, 0, 1}, 50.0f, 600.0f);
  c.Draw(loc.ground);
  c.Draw(loc.decor);
  const BoardLayout layout;
  c.Draw(BuildBoardPlatform(layout));
  const Mesh tile = BuildSlotTile(layout.tileSize);
  for (int i = 0; i < 16; ++i) {
    // The lift of 0.01 puts the tile in front of a surface lying at the slot centre's own height;
    // on equal depth Draw would keep whatever was drawn first.
    c.Draw(tile, glm::translate(glm::mat4(1.0f), BoardSlotCentre(layout, i) + glm::vec3(0, 0.01f, 0)));
  }
  for (int i = 0; i < 6; ++i) {
    // Even steps give tanks and odd ones helicopters, at levels 1 to 6 on slots 1, 3, 5, 7, 9 and
    // 11, so free tiles stay visible between them.
    const UnitKind kind = i % 2 ? UnitKind::Helicopter : UnitKind::Tank;
    const UnitModel m = BuildUnitModel(DefaultUnitLook(kind, i + 1));
    DrawModel(c, m, Place(BoardSlotCentre(layout, i * 2 + 1) + glm::vec3(0, 0.05f, 0), {0, 180, 0}));
  }
  Write(dir + "/board.png", c.image);
}

void DumpSprites(const std::string& dir) {
  const SpriteLibrary lib;
  // One sheet on a checkerboard so that transparency shows, and each sprite alone.
  Image sheet = preview::Checkerboard(1400, 1100);
  int x = 8, y = 8, rowHeight = 0;
  for (const std::string& name : lib.Names()) {
    const Image& img = lib.Get(name);
    // Starts a new row when the sprite would cross the right edge. With sprites 300 wide on the
    // 1400 sheet, x runs 8, 316, 624, 932, and at 1240 the fifth would end at 1540, so it wraps.
    // The row's tallest sprite sets the step down. Rows below the sheet's end are clipped by Blit,
    // though each sprite still gets its own file.
    if (x + img.width > sheet.width) {
      x = 8;
      y += rowHeight + 8;
      rowHeight = 0;
    }
    preview::Blit(sheet, img, x, y);
    x += img.width + 8;
    rowHeight = std::max(rowHeight, img.height);
    Write(dir + "/sprite_" + name + ".png", img);
  }
  Write(dir + "/sprites.png", sheet);
}

void DumpIntro(const std::string& dir) {
  const IntroFrames intro;
  Image strip = preview::Checkerboard(6 * 180, 2 * 320);
  for (int i = 0; i < 12; ++i) {
    // Spreads twelve samples over the whole intro with both ends included. Multiplying before the
    // integer division keeps the spacing even: 100 frames give 0, 9, 18 and so on up to 99.
    const int frame = i * (intro.frameCount - 1) / 11;
    preview::Blit(strip, intro.RenderFrame(frame, 180, 320), (i % 6) * 180, (i / 6) * 320);
  }
  Write(dir + "/intro_strip.png", strip);
  Write(dir + "/intro_last.png", intro.RenderFrame(intro.frameCount - 1, 540, 960));
}

}  // namespace
}  // namespace art

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DIR\n  writes pictures of the game's art into DIR\n", argv[0]);
    return 2;
  }
  const std::string dir = argv[1];
  std::error_code ec;
  // The error_code form reports failure without throwing, and a directory that already exists is
  // no error.
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    std::fprintf(stderr, "could not create %s: %s\n", dir.c_str(), ec.message().c_str());
    return 1;
  }
  art::DumpUnitModels(dir);
  art::DumpLocations(dir);
  art::DumpSprites(dir);
  art::DumpIntro(dir);
  std::printf("%d pictures written to %s\n", art::written, dir.c_str());
  // Exit codes: 0 when every picture was written, 1 when the directory or a picture failed, 2 for
  // wrong arguments.
  return art::failures == 0 ? 0 : 1;
}
