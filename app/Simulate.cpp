// rotortread simulate: independent battles of one level with a given squad,
// played by the built-in player, for balancing.
//
// The game is built once and brought to the board with the squad; each run is
// a process forked from there that plays one battle from its own seed
// (seed + run), so a run's outcome depends on its seed alone and --jobs N
// prints what --jobs 1 prints.
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <vector>

#include "app/CommandOptions.h"
#include "app/Commands.h"
#include "app/GameHost.h"
#include "app/Player.h"
#include "board/MergeGrid.h"
#include "board/UnitCatalog.h"
#include "core/Content.h"
#include "core/GameController.h"
#include "core/LevelController.h"
#include "core/Prefs.h"
#include "core/SaveLoadManager.h"
#include "platform/runtime/Runtime.h"

#ifndef __EMSCRIPTEN__
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace app {

namespace {

// What a run's process hands back to the parent.
struct RunResult {
  int32_t decided = 0;
  int32_t won = 0;
  float seconds = 0.0f;
  int32_t coins = 0;
  double gameTime = 0.0;  // game time the run took
};

RunResult PlayRun(GameHost& host, uint64_t seed) {
  host.runtime().random().Seed(seed);
  const double start = host.runtime().time().time;
  Player player(host);
  const BattleReport r = player.PlayOneBattle(600.0f, true);
  RunResult out;
  out.decided = r.decided;
  out.won = r.won;
  out.seconds = r.seconds;
  out.coins = r.coins;
  out.gameTime = host.runtime().time().time - start;
  return out;
}

// Builds the game and brings it to the board with the squad: the state every
// run starts from. Null after one line on standard error.
std::unique_ptr<GameHost> Prepare(const SimulateOptions& options, const std::vector<std::string>& names);

#ifdef __EMSCRIPTEN__
// No processes here: each run after the first plays in a game built afresh the
// same way, which is the state a forked run starts from, so the runs print
// what they print natively. The last game goes first: the game's services are
// one of each per process, as they are in a forked run.
bool PlayRuns(std::unique_ptr<GameHost>& host, const SimulateOptions& options, const std::vector<std::string>& names,
              std::vector<RunResult>& results) {
  for (int run = 0; run < options.runs; ++run) {
    if (run > 0) {
      host.reset();
      host = Prepare(options, names);
      if (!host) return false;
    }
    results.push_back(PlayRun(*host, options.seed + static_cast<uint64_t>(run)));
  }
  return true;
}
#else
struct Child {
  pid_t pid = -1;
  int fd = -1;
  int run = 0;
};

bool ReadAll(int fd, void* data, size_t size) {
  auto* p = static_cast<char*>(data);
  while (size > 0) {
    const ssize_t n = ::read(fd, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

bool WriteAll(int fd, const void* data, size_t size) {
  const auto* p = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t n = ::write(fd, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// Forks the process of `run`; it plays and writes its result down a pipe.
bool Start(GameHost& host, const SimulateOptions& options, int run, Child& child) {
  int fds[2];
  if (::pipe(fds) != 0) return false;
  std::fflush(nullptr);  // the child must not print again what the parent buffered
  const pid_t pid = ::fork();
  if (pid < 0) {
    ::close(fds[0]);
    ::close(fds[1]);
    return false;
  }
  if (pid == 0) {
    ::close(fds[0]);
    const RunResult r = PlayRun(host, options.seed + static_cast<uint64_t>(run));
    // Straight out: no destructors or exit handlers of the parent's game.
    ::_exit(WriteAll(fds[1], &r, sizeof r) ? 0 : 1);
  }
  ::close(fds[1]);
  child = Child{pid, fds[0], run};
  return true;
}

// Takes the result of the run whose process ended with `status`.
bool Finish(const Child& child, int status, std::vector<RunResult>& results) {
  RunResult r;
  // The result is far smaller than a pipe's buffer: it is all there.
  const bool read = ReadAll(child.fd, &r, sizeof r);
  ::close(child.fd);
  if (!read || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::cerr << "rotortread: run " << child.run + 1 << " ended without a result\n";
    return false;
  }
  results[static_cast<size_t>(child.run)] = r;
  return true;
}

// Waits for any of `running` to end and takes its result.
bool FinishOne(std::vector<Child>& running, std::vector<RunResult>& results) {
  int status = 0;
  pid_t pid;
  while ((pid = ::waitpid(-1, &status, 0)) < 0 && errno == EINTR) {
  }
  const auto it = std::find_if(running.begin(), running.end(), [pid](const Child& c) { return c.pid == pid; });
  if (it == running.end()) {
    // Not one of ours (or none left): give up on the lot.
    for (const Child& c : running) ::close(c.fd);
    running.clear();
    std::cerr << "rotortread: lost track of the runs\n";
    return false;
  }
  const Child child = *it;
  running.erase(it);
  return Finish(child, status, results);
}

bool PlayRuns(std::unique_ptr<GameHost>& hostPtr, const SimulateOptions& options, const std::vector<std::string>&,
              std::vector<RunResult>& results) {
  GameHost& host = *hostPtr;
  results.assign(static_cast<size_t>(options.runs), RunResult{});
  const int jobs = std::clamp(options.jobs, 1, options.runs);
  std::vector<Child> running;
  bool ok = true;
  int next = 0;
  while (ok) {
    while (next < options.runs && static_cast<int>(running.size()) < jobs) {
      Child c;
      if (!Start(host, options, next, c)) {
        std::cerr << "rotortread: could not start run " << next + 1 << ": " << std::strerror(errno) << '\n';
        ok = false;
        break;
      }
      running.push_back(c);
      ++next;
    }
    if (running.empty()) break;
    // Each result lands in its run's place, whichever ends first.
    ok = FinishOne(running, results) && ok;
  }
  while (!running.empty()) FinishOne(running, results);
  return ok;
}
#endif

std::unique_ptr<GameHost> Prepare(const SimulateOptions& options, const std::vector<std::string>& names) {
  HostOptions ho;
  ho.contentDir = options.contentDir;
  ho.seed = options.seed;
  ho.visuals = false;
  ho.quiet = true;
  ho.memoryOnly = true;
  std::unique_ptr<GameHost> host = OpenHost(ho);
  if (!host) return nullptr;
  // A player past the first-launch tutorial, whose progress holds the level
  // and the squad: the first frame shows that level's location and places
  // the squad on the board, as a game loaded from its save would.
  game::Prefs::Of(host->runtime()).SetInt(game::prefkey::kFirstTutorial, 1);
  const game::GameScene& scene = host->scene();
  const int levelCount = static_cast<int>(scene.levelController->allLevels.size());
  if (options.level < 1 || options.level > levelCount) {
    std::cerr << "rotortread: --level must be between 1 and " << levelCount << '\n';
    return nullptr;
  }
  store::SaveData& progress = scene.saveLoadManager->saveData;
  progress.level = options.level;
  progress.globalCurrentLevel = options.level;
  progress.levelLoop = 1;
  progress.money = 0;
  progress.allEntity.clear();
  for (size_t i = 0; i < names.size(); ++i)
    progress.allEntity.push_back(store::EntityData{names[i], static_cast<int32_t>(i + 1)});
  host->Step(2);
  return host;
}

}  // namespace

int RunSimulate(const SimulateOptions& options) {
  std::vector<std::string> names;
  std::string error;
  if (!SplitSquad(options.squad, names, error)) {
    std::cerr << "rotortread: " << error << '\n';
    return 1;
  }
  if (names.size() > static_cast<size_t>(game::MergeGrid::kSlotCount)) {
    std::cerr << "rotortread: --squad needs 1 to 16 comma-separated unit names\n";
    return 1;
  }
  // Names are checked against the catalogue; a broken one is the host's to report.
  game::UnitCatalog units;
  std::string unitsError;
  const std::string contentDir = options.contentDir.empty() ? game::ContentDirectory() : options.contentDir;
  if (units.LoadFile(contentDir + "/units.json", unitsError)) {
    for (const std::string& name : names) {
      if (!units.Find(name)) {
        std::cerr << "rotortread: unknown unit name '" << name << "'\n";
        return 1;
      }
    }
  }
  if (options.jobs < 1) {
    std::cerr << "rotortread: --jobs must be at least 1\n";
    return 1;
  }
  if (options.runs < 1) {
    std::cerr << "rotortread: --runs must be at least 1\n";
    return 1;
  }
  std::unique_ptr<GameHost> host = Prepare(options, names);
  if (!host) return 1;

  // Every run starts from this state: a process forked from it plays one
  // battle and hands back its report, so no run sees what another one left
  // behind (pool order, the crowd's slots, the clock...), and runs may play
  // side by side.
  const auto wallStart = std::chrono::steady_clock::now();
  std::vector<RunResult> results;
  if (!PlayRuns(host, options, names, results)) return 1;
  std::vector<float> times;
  times.reserve(results.size());
  int wins = 0;
  double coins = 0.0, game = 0.0;
  for (size_t run = 0; run < results.size(); ++run) {
    const RunResult& r = results[run];
    if (!r.decided) {
      std::cerr << "rotortread: run " << run + 1 << " had no result after 600 s of battle\n";
      return 1;
    }
    if (r.won) ++wins;
    times.push_back(r.seconds);
    coins += r.coins;
    game += r.gameTime;
  }
  // Speed goes to standard error: the standard output depends on the seed only.
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  std::fprintf(stderr, "simulated %.0f s of game time in %.2f s (%.0fx real time)\n", game, wall,
               wall > 0.0 ? game / wall : 0.0);
  std::sort(times.begin(), times.end());
  const float median = times[times.size() / 2];
  const float p90 = times[std::min(times.size() - 1, static_cast<size_t>(times.size() * 0.9))];
  const double winRate = static_cast<double>(wins) / options.runs;
  const double meanCoins = coins / options.runs;
  std::printf("level %d, %d runs: win rate %.2f, median %.1f s, p90 %.1f s, mean coins %.1f\n", options.level,
              options.runs, winRate, median, p90, meanCoins);
  std::printf("{\"level\":%d,\"runs\":%d,\"winRate\":%.3f,\"medianTime\":%.1f,\"p90Time\":%.1f,\"meanCoins\":%.1f}\n",
              options.level, options.runs, winRate, median, p90, meanCoins);
  return 0;
}

}  // namespace app
