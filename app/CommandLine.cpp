/*
 * Declares the options and commands with CLI11, parses argv into local option structs and hands
 * the chosen command's struct to its Run function. The declarations keep references to those
 * locals, so the order is fixed: declare, parse, check the shared values, dispatch. Data
 * directory, seed and content directory are gathered in one Shared record and copied into a
 * command's own struct after parsing. Help returns 0, a usage error returns 1, and otherwise the
 * command's own result is passed on.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <iostream>
#include <string>

#include "app/CommandOptions.h"
#include "app/Commands.h"
#include "app/SaveCommands.h"
#include "app/Screenshot.h"
#include "board/UnitCatalog.h"
#include "core/Content.h"
#include "platform/services/DataDirectory.h"

namespace app {
namespace {

// The names of the build's content/units.json.
std::string UnitNameList() {
  // Runs while the options are being declared, before parsing, so the list comes from the default
  // content directory even when --content-dir names another one.
  game::UnitCatalog units;
  std::string error;
  // The fallback is worded to complete the help sentence that ends in "from", so unreadable
  // content spoils neither the help nor the other commands.
  if (!units.LoadFile(game::ContentDirectory() + "/units.json", error)) return "the entries of units.json";
  std::string out;
  for (const game::UnitTemplate& u : units.units()) out += (out.empty() ? "" : ", ") + u.entityName;
  return out;
}

// What the options shared by several commands hold. Each is declared on the
// top level and on every command that uses it, bound to the same value, so
// `rotortread --data-dir X autoplay` and `rotortread autoplay --data-dir X`
// mean the same.
struct Shared {
  std::string dataDir;
  // Tells an explicit empty --data-dir, which is refused after parsing, from an absent one, which
  // means the default.
  bool dataDirGiven = false;
  // Kept as text so that ParseSeed, not the parser, decides which spellings and sizes are
  // accepted. Empty means no seed was given.
  std::string seed;
  std::string contentDir;
};

// The callback captures shared by reference and runs during parsing, so the record must outlive
// the parse. A callback is used instead of a plain binding because it also has to set
// dataDirGiven. The text in use is only added to the help, to say what the command does with the
// directory.
void AddDataDir(CLI::App& app, Shared& shared, const std::string& defaultDir, const char* use) {
  app.add_option_function<std::string>(
         "--data-dir",
         [&shared](const std::string& dir) {
           shared.dataDir = dir;
           shared.dataDirGiven = true;
         },
         std::string("Directory of the save, settings and analytics files") + use + " (default: " + defaultDir + ")")
      ->type_name("DIR");
}

// defaultText only feeds the help. The real default is the seed field's initial value in each
// command's option struct, so the two have to be changed together.
void AddSeed(CLI::App& app, Shared& shared, const char* defaultText) {
  app.add_option("--seed", shared.seed,
                 std::string("Seed of the game's random generator, 0 to 18446744073709551615 (default: ") +
                     defaultText + ")")
      ->type_name("N");
}

void AddContentDir(CLI::App& app, Shared& shared) {
  app.add_option("--content-dir", shared.contentDir,
                 "Directory of units.json, levels.json and scene.json (default: the content the game was built with)")
      ->type_name("DIR");
}

}  // namespace

// Each command is declared with its own option struct beside it, and the same command pointers are
// tested after parsing to see which one was chosen.
int RunCommandLine(int argc, char** argv) {
  const std::string defaultDir = services::DefaultDataDirectoryName();
  CLI::App cli{"Rotor & Tread: merge tanks and helicopters, then lead the squad into battle.\n"
               "Without a command the game opens in a window."};
  // Zero commands is allowed because the bare program opens the game; two at once is a parse
  // error.
  cli.require_subcommand(0, 1);
  cli.footer("Files: SaveData.dat (progress), settings.json and analytics.jsonl in the data directory,\n"
             "by default " + defaultDir + ". Run `rotortread COMMAND --help` for a command's options.");
  Shared shared;
  PlayOptions play;
  AddDataDir(cli, shared, defaultDir, "");
  AddSeed(cli, shared, "from the clock");
  cli.add_option("--size", play.size, "Window size in pixels, WxH, each 16 to 8192 (default: 540x960)")
      ->type_name("WxH");
  cli.add_option("--antialias", play.antialias,
                 "Anti-aliasing: auto, off or on (default: auto, which is off on a software renderer)")
      ->type_name("MODE");
  cli.add_option("--gl-thread", play.glThread,
                 "The OpenGL driver's work on a thread of its own: auto, off or on (default: auto, which asks "
                 "Mesa for it unless mesa_glthread is set)")
      ->type_name("MODE");
  cli.add_flag("--timing", play.timing,
               "Print to standard error when the first frame was shown and when the board was ready");
  AddContentDir(cli, shared);

  auto* save = cli.add_subcommand("save", "Inspect or write save files");
  // A bare `save` is a parse error, so the dispatch below can test show and from-json without
  // handling save itself.
  save->require_subcommand(1);
  std::string showFile, inJson, outDat;
  auto* show = save->add_subcommand("show", "Print a save file as one line of JSON");
  show->add_option("FILE", showFile, "The save file to read (a SaveData.dat)")->required();
  auto* fromJson = save->add_subcommand("from-json", "Write a save file from JSON");
  fromJson->add_option("IN", inJson, "JSON of a save, as `save show` prints it")->required();
  fromJson->add_option("OUT", outDat, "The save file to write, replaced whole")->required();

  auto* settings = cli.add_subcommand("settings", "Inspect the stored settings");
  settings->require_subcommand(1);
  auto* settingsShow = settings->add_subcommand("show", "Print the stored settings as JSON");
  AddDataDir(*settingsShow, shared, defaultDir, " (read only)");

  AutoplayOptions autoplay;
  auto* autoplayCmd = cli.add_subcommand("autoplay", "A built-in player plays the game headless");
  AddDataDir(*autoplayCmd, shared, defaultDir, ", read and written as by the game");
  AddSeed(*autoplayCmd, shared, "1");
  autoplayCmd->add_option("--battles", autoplay.battles, "Number of battles to play, 0 or more (default: 10)")
      ->type_name("N");
  AddContentDir(*autoplayCmd, shared);
  autoplayCmd->add_flag("--check", autoplay.check,
                        "Verify the save and the game's invariants before and after every battle (default: off)");
  autoplayCmd->add_flag("--squads", autoplay.squads, "Also print the squad each battle starts with (default: off)");

  // The level, squad and number of runs are marked required, so the struct's initial values for
  // them are not used from the command line.
  SimulateOptions simulate;
  auto* simulateCmd = cli.add_subcommand("simulate", "Battle statistics for balancing");
  simulateCmd->add_option("--level", simulate.level, "Level of the table to replay, from 1 (required)")
      ->required()
      ->type_name("L");
  simulateCmd
      ->add_option("--squad", simulate.squad,
                   "The squad: 1 to 16 comma-separated unit names (required), from " + UnitNameList())
      ->required()
      ->type_name("NAMES");
  simulateCmd->add_option("--runs", simulate.runs, "Number of battles, at least 1 (required)")
      ->required()
      ->type_name("N");
  simulateCmd->add_option("--jobs", simulate.jobs, "Runs played at once, each in its own process; the output is the same (default: 1)")
      ->type_name("N");
  AddSeed(*simulateCmd, shared, "1; run n uses seed + n - 1");
  AddContentDir(*simulateCmd, shared);
  // The option is accepted and its value checked like elsewhere, but SimulateOptions has no field
  // for it, so it is not passed on. The same holds for screenshot.
  AddDataDir(*simulateCmd, shared, defaultDir, "; simulations keep everything in memory and write nothing there");

  ScreenshotOptions shot;
  auto* shotCmd = cli.add_subcommand("screenshot", "Render one situation of the game to a PNG");
  shotCmd->add_option("OUT", shot.out, "The PNG file to write")->required();
  shotCmd->add_option("--scene", shot.scene, "The situation (required): " + ScreenshotSceneList())
      ->required()
      ->type_name("NAME");
  shotCmd->add_option("--size", shot.size, "Picture size in pixels, WxH, each 16 to 8192 (default: 540x960)")
      ->type_name("WxH");
  AddSeed(*shotCmd, shared, "1");
  AddContentDir(*shotCmd, shared);
  AddDataDir(*shotCmd, shared, defaultDir, "; screenshots play in a scratch directory and write nothing there");

  IconOptions icon;
  auto* iconCmd = cli.add_subcommand("icon", "Draw the game's app icon to a PNG");
  iconCmd->add_option("OUT", icon.out, "The PNG file to write")->required();
  iconCmd->add_option("--size", icon.size, "Width and height in pixels, 16 to 1024");

  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // CLI11 reports a help request as a ParseError too, with exit code 0; real usage errors carry
    // another code.
    if (e.get_exit_code() == 0) {
      // --help on a command shows that command's help.
      const CLI::App* target = &cli;
      // Follows the chosen commands down to the deepest one: for `save show --help` the target
      // moves from the top level to save and then to show, whose help is printed.
      for (const CLI::App* sub = target; sub;) {
        const auto chosen = sub->get_subcommands();
        sub = chosen.empty() ? nullptr : chosen.front();
        if (sub) target = sub;
      }
      std::cout << target->help();
      return 0;
    }
    // Returns 1 for any usage error instead of CLI11's own exit codes, matching the other failures
    // in this function.
    std::cerr << "rotortread: " << e.what() << " (see rotortread --help)\n";
    return 1;
  }

  std::string error;
  // Checked once here, before any command starts, whichever command line position the option came
  // from. Without the option the check is skipped, because dataDir is then empty and would be
  // refused.
  if (shared.dataDirGiven && !CheckDataDirOption(shared.dataDir, error)) {
    std::cerr << "rotortread: " << error << '\n';
    return 1;
  }
  uint64_t seed = 0;
  if (!shared.seed.empty() && !ParseSeed(shared.seed, seed, error)) {
    std::cerr << "rotortread: " << error << '\n';
    return 1;
  }
  // Separates "--seed 0" from no seed at all. For autoplay, an explicit 0 replaces the default 1;
  // for play, 0 is also the default and stands for the clock.
  const bool seedGiven = !shared.seed.empty();

  // A CLI::App converts to true when it was chosen on the command line. At most one branch
  // applies, since each level accepts a single command.
  if (*show) return SaveShow(showFile, std::cout, std::cerr);
  if (*fromJson) return SaveFromJson(inJson, outDat, std::cout, std::cerr);
  // The default directory is filled in here, whereas autoplay and play pass an empty string on and
  // leave the choice to the code that opens the game.
  if (*settingsShow) return SettingsShow(shared.dataDirGiven ? shared.dataDir : defaultDir, std::cout, std::cerr);
  if (*autoplayCmd) {
    autoplay.dataDir = shared.dataDir;
    autoplay.contentDir = shared.contentDir;
    if (seedGiven) autoplay.seed = seed;
    return RunAutoplay(autoplay);
  }
  if (*simulateCmd) {
    simulate.contentDir = shared.contentDir;
    if (seedGiven) simulate.seed = seed;
    return RunSimulate(simulate);
  }
  if (*shotCmd) {
    shot.contentDir = shared.contentDir;
    if (seedGiven) shot.seed = seed;
    return RunScreenshot(shot);
  }
  if (*iconCmd) return RunIcon(icon);
  // Reached only when no command was chosen, so the top-level options such as --size and --timing
  // take effect here alone.
  play.dataDir = shared.dataDir;
  play.contentDir = shared.contentDir;
  if (seedGiven) play.seed = seed;
  return RunPlay(play);
}

}  // namespace app
