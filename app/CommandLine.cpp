#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <iostream>
#include <string>

#include "app/Commands.h"
#include "app/SaveCommands.h"
#include "platform/services/DataDirectory.h"

namespace app {

int RunCommandLine(int argc, char** argv) {
  CLI::App cli{"Rotor & Tread: merge tanks and helicopters, then lead the squad into battle."};
  cli.require_subcommand(0, 1);
  PlayOptions play;
  cli.add_option("--data-dir", play.dataDir, "Directory of the save, settings and analytics files");
  cli.add_option("--seed", play.seed, "Seed of the game's random generator");
  cli.add_option("--size", play.size, "Window size, WxH (portrait)");
  cli.add_option("--content-dir", play.contentDir, "Directory of units.json, levels.json and scene.json");

  auto* save = cli.add_subcommand("save", "Inspect or write save files");
  save->require_subcommand(1);
  std::string showFile, inJson, outDat;
  auto* show = save->add_subcommand("show", "Print a save file as one line of JSON");
  show->add_option("FILE", showFile)->required();
  auto* fromJson = save->add_subcommand("from-json", "Write a save file from JSON");
  fromJson->add_option("IN", inJson)->required();
  fromJson->add_option("OUT", outDat)->required();

  auto* settings = cli.add_subcommand("settings", "Inspect the stored settings");
  settings->require_subcommand(1);
  std::string settingsDir;
  auto* settingsShow = settings->add_subcommand("show", "Print the stored settings as JSON");
  settingsShow->add_option("--data-dir", settingsDir, "Data directory");

  AutoplayOptions autoplay;
  auto* autoplayCmd = cli.add_subcommand("autoplay", "A built-in player plays the game headless");
  autoplayCmd->add_option("--data-dir", autoplay.dataDir);
  autoplayCmd->add_option("--seed", autoplay.seed);
  autoplayCmd->add_option("--battles", autoplay.battles);
  autoplayCmd->add_option("--content-dir", autoplay.contentDir);
  autoplayCmd->add_flag("--check", autoplay.check, "Verify the save and the game's invariants after every battle");
  autoplayCmd->add_flag("--squads", autoplay.squads, "Also print the squad each battle starts with");

  SimulateOptions simulate;
  auto* simulateCmd = cli.add_subcommand("simulate", "Battle statistics for balancing");
  simulateCmd->add_option("--level", simulate.level)->required();
  simulateCmd->add_option("--squad", simulate.squad)->required();
  simulateCmd->add_option("--runs", simulate.runs)->required();
  simulateCmd->add_option("--seed", simulate.seed);
  simulateCmd->add_option("--content-dir", simulate.contentDir);

  ScreenshotOptions shot;
  auto* shotCmd = cli.add_subcommand("screenshot", "Render one situation of the game to a PNG");
  shotCmd->add_option("OUT", shot.out)->required();
  shotCmd->add_option("--scene", shot.scene)->required();
  shotCmd->add_option("--size", shot.size);
  shotCmd->add_option("--seed", shot.seed);
  shotCmd->add_option("--content-dir", shot.contentDir);

  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    if (e.get_exit_code() == 0) {
      std::cout << cli.help();
      return 0;
    }
    std::cerr << "rotortread: " << e.what() << " (see rotortread --help)\n";
    return 1;
  }

  if (*show) return SaveShow(showFile, std::cout, std::cerr);
  if (*fromJson) return SaveFromJson(inJson, outDat, std::cout, std::cerr);
  if (*settingsShow)
    return SettingsShow(settingsDir.empty() ? services::DefaultDataDirectory() : settingsDir, std::cout, std::cerr);
  if (*autoplayCmd) return RunAutoplay(autoplay);
  if (*simulateCmd) return RunSimulate(simulate);
  if (*shotCmd) return RunScreenshot(shot);
  return RunPlay(play);
}

}  // namespace app
