#!/usr/bin/env python3
"""Balancing with the game's own headless tools (rotortread autoplay and simulate).

  scripts/balance.py calibrate [--build DIR] [--all]
      For every level of the table that scripts/gen_levels.py plans whose squads or board changed
      since it was last measured (every level with --all), finds the enemy multiplier at which the
      planned board wins half of its battles (bisection with simulate), writes
      scripts/level_thresholds.json and regenerates content/levels.json from it.

  scripts/balance.py report [--build DIR] [--seeds N] [--battles N] [--runs N]
      Plays autoplay with seeds 1 to N, checks the targets (a win rate of 70% to 90% over the first
      60 battles, never more than five losses of one level in a row, the second loop reached within
      80 battles), simulates every level with the autoplay's typical squad and writes
      docs/balance.md. Exits with 1 when a target is missed.

Use a release build for speed: cmake -S . -B build-rel -G Ninja -DCMAKE_BUILD_TYPE=Release.
"""
import argparse
import json
import math
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, ".."))
sys.path.insert(0, HERE)
import gen_levels  # noqa: E402

BATTLE_LINE = re.compile(r"battle (\d+): level (\d+) (win|lose), ([\d.]+) s, \+(-?\d+) coins, wheel x(\d)")
SQUAD_LINE = re.compile(r"squad (\d+): (.*)")

WIN_RATE_RANGE = (0.70, 0.90)
WIN_RATE_BATTLES = 60
MAX_LOSSES_IN_A_ROW = 5
SECOND_LOOP_WITHIN = 80


def executable(build):
    path = os.path.join(build, "rotortread")
    if not os.path.exists(path):
        sys.exit("balance: %s not found; build the rotortread target first" % path)
    return path


def content_copy(levels_doc):
    """A content directory with the game's units, scene and effects and the given level table."""
    d = tempfile.mkdtemp(prefix="rotortread-balance-")
    for name in ("units.json", "scene.json", "effects.json"):
        shutil.copy(os.path.join(ROOT, "content", name), d)
    with open(os.path.join(d, "levels.json"), "w") as f:
        json.dump(levels_doc, f)
    return d


def simulate(exe, content, level, squad, runs, seed=1):
    out = subprocess.run([exe, "simulate", "--level", str(level), "--squad", ",".join(squad), "--runs", str(runs),
                          "--seed", str(seed), "--content-dir", content], capture_output=True, text=True)
    if out.returncode != 0:
        raise RuntimeError("simulate failed: " + out.stderr.strip())
    return json.loads(out.stdout.strip().splitlines()[-1])


# --- calibrate -----------------------------------------------------------------------------------

def threshold(exe, plan, entry, runs, steps):
    """The multiplier of entry's level at which entry's board wins half of `runs` battles."""
    lo, hi = entry["estimate"] * 0.25, entry["estimate"] * 4.0
    for _ in range(steps):
        mid = math.sqrt(lo * hi)
        levels = [{"location": gen_levels.LOCATIONS[(e["level"] - 1) // gen_levels.LEVELS_PER_LOCATION]["name"],
                   "boss": e["boss"], "statsMultiplier": round(mid if e is entry else e["estimate"], 4),
                   "squads": e["squads"]} for e in plan]
        content = content_copy({"locations": gen_levels.LOCATIONS, "levels": levels})
        try:
            rate = simulate(exe, content, entry["level"], entry["board"], runs)["winRate"]
        finally:
            shutil.rmtree(content)
        if rate >= 0.5:
            lo = mid
        else:
            hi = mid
    return round(math.sqrt(lo * hi), 4)


def calibrate(args):
    exe = executable(args.build)
    units = gen_levels.load_units()
    plan = gen_levels.plan(units)
    known = {} if args.all else gen_levels.load_thresholds()
    todo = [e for e in plan if gen_levels.measured(e, known) is None]
    with ThreadPoolExecutor(args.jobs) as pool:
        measured = dict(zip((e["level"] for e in todo),
                            pool.map(lambda e: threshold(exe, plan, e, args.runs, args.steps), todo)))
    found = [measured[e["level"]] if e["level"] in measured else gen_levels.measured(e, known) for e in plan]
    doc = {"levels": [{"level": e["level"], "squads": e["squads"], "board": e["board"], "threshold": t}
                      for e, t in zip(plan, found)]}
    with open(gen_levels.THRESHOLDS_PATH, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")
    for e, t in zip(plan, found):
        print("level %2d: threshold x%.3f (estimate x%.3f)%s" % (
            e["level"], t, e["estimate"], " measured now" if e["level"] in measured else ""))
    subprocess.run([sys.executable, os.path.join(HERE, "gen_levels.py")], check=True)
    print("wrote %s and content/levels.json" % os.path.relpath(gen_levels.THRESHOLDS_PATH, ROOT))


# --- report --------------------------------------------------------------------------------------

def autoplay(exe, seed, battles):
    with tempfile.TemporaryDirectory(prefix="rotortread-autoplay-") as d:
        out = subprocess.run([exe, "autoplay", "--data-dir", d, "--seed", str(seed), "--battles", str(battles),
                              "--squads"], capture_output=True, text=True)
    if out.returncode != 0:
        raise RuntimeError("autoplay --seed %d failed: %s" % (seed, out.stderr.strip()))
    squads = {}
    rows = []
    for line in out.stdout.splitlines():
        if m := SQUAD_LINE.fullmatch(line):
            squads[int(m[1])] = m[2].split(",") if m[2] else []
        elif m := BATTLE_LINE.fullmatch(line):
            n = int(m[1])
            rows.append({"battle": n, "level": int(m[2]), "won": m[3] == "win", "seconds": float(m[4]),
                         "coins": int(m[5]), "wheel": int(m[6]), "squad": squads.get(n, [])})
    return rows


def targets(rows, level_count):
    first = rows[:WIN_RATE_BATTLES]
    win_rate = sum(r["won"] for r in first) / len(first)
    streak = worst = 0
    for r in rows:
        streak = 0 if r["won"] else streak + 1
        worst = max(worst, streak)
    wins = 0
    second_loop = None
    for r in rows:
        wins += r["won"]
        if wins == level_count and second_loop is None:
            second_loop = r["battle"] + 1
    return win_rate, worst, second_loop


def typical_squad(runs_by_seed, level, units):
    """Of the squads the seeds first brought to `level`, the one of median strength."""
    squads = []
    for rows in runs_by_seed:
        for r in rows:
            if r["level"] == level:
                squads.append(r["squad"])
                break
    if not squads:
        return []
    squads.sort(key=lambda s: gen_levels.strength(units, s))
    return squads[len(squads) // 2]


def describe_squads(squads):
    parts = []
    for s in squads:
        counts = {}
        for n in s:
            counts[n] = counts.get(n, 0) + 1
        parts.append(" + ".join("%d %s" % (c, n) if c > 1 else n for n, c in counts.items()))
    return "; ".join("[%s]" % p for p in parts)


def report(args):
    exe = executable(args.build)
    units = gen_levels.load_units()
    with open(os.path.join(ROOT, "content", "levels.json")) as f:
        table = json.load(f)
    levels = table["levels"]
    seeds = list(range(1, args.seeds + 1))
    with ThreadPoolExecutor(args.jobs) as pool:
        runs = list(pool.map(lambda s: autoplay(exe, s, args.battles), seeds))

    ok = True
    seed_lines = []
    for seed, rows in zip(seeds, runs):
        win_rate, worst, second_loop = targets(rows, len(levels))
        good = (WIN_RATE_RANGE[0] <= win_rate <= WIN_RATE_RANGE[1] and worst <= MAX_LOSSES_IN_A_ROW
                and second_loop is not None and second_loop <= SECOND_LOOP_WITHIN)
        ok &= good
        seed_lines.append("| %d | %.0f%% | %d | %s | %s |" % (
            seed, 100 * win_rate, worst, second_loop if second_loop else "not within %d" % args.battles,
            "yes" if good else "**no**"))

    content = os.path.join(ROOT, "content")
    typical = {L: typical_squad(runs, L, units) for L in range(1, len(levels) + 1)}
    with ThreadPoolExecutor(args.jobs) as pool:
        sims = list(pool.map(lambda L: simulate(exe, content, L, typical[L], args.runs) if typical[L] else None,
                             range(1, len(levels) + 1)))
    lines = [
        "# Balance",
        "",
        "Generated by `scripts/balance.py report` from `content/levels.json` and `content/units.json`;",
        "do not edit by hand. The level table comes from `scripts/gen_levels.py` (its tuning numbers and",
        "`scripts/level_thresholds.json`, measured by `scripts/balance.py calibrate`).",
        "",
        "## Targets",
        "",
        "`rotortread autoplay --seed N --battles %d` for N = 1 to %d: a win rate of %d%% to %d%% over the first %d"
        % (args.battles, args.seeds, 100 * WIN_RATE_RANGE[0], 100 * WIN_RATE_RANGE[1], WIN_RATE_BATTLES),
        "battles, never more than %d losses of one level in a row, the second loop of the table reached"
        % MAX_LOSSES_IN_A_ROW,
        "within %d battles." % SECOND_LOOP_WITHIN,
        "",
        "| seed | win rate, first %d battles | most losses in a row | first battle of loop 2 | targets met |"
        % WIN_RATE_BATTLES,
        "|---|---|---|---|---|",
        *seed_lines,
        "",
        "## Levels",
        "",
        "Squads: the enemy squads of the level. Multiplier: the level's enemy strength multiplier. Typical",
        "squad: of the squads the autoplay seeds first brought to the level, the one of median strength;",
        "its win rate and median battle time come from `rotortread simulate` with %d runs. Tries: the" % args.runs,
        "autoplay's battles of the level per seed within the first %d battles (a win on the first try is 1)."
        % WIN_RATE_BATTLES,
        "",
        "| level | squads | multiplier | typical squad | win rate | median time | tries |",
        "|---|---|---|---|---|---|---|",
    ]
    for L, (lv, sim) in enumerate(zip(levels, sims), start=1):
        tries = []
        for rows in runs:
            n = 0
            for r in rows:
                if r["battle"] > WIN_RATE_BATTLES:
                    break
                if r["level"] == L:
                    n += 1
                    if r["won"]:
                        break
            tries.append(str(n))
        lines.append("| %d%s | %s | %.3f | %s | %s | %s | %s |" % (
            L, " (boss)" if lv.get("boss") else "", describe_squads(lv["squads"]), lv["statsMultiplier"],
            ", ".join(typical[L]) or "-", "%.0f%%" % (100 * sim["winRate"]) if sim else "-",
            "%.1f s" % sim["medianTime"] if sim else "-", " ".join(tries)))
    times = [r["seconds"] for rows in runs for r in rows[:WIN_RATE_BATTLES]]
    lines += [
        "",
        "Median battle time over the autoplay's first %d battles of all seeds: %.1f s." % (
            WIN_RATE_BATTLES, statistics.median(times)),
        "",
    ]
    out = os.path.join(ROOT, "docs", "balance.md")
    os.makedirs(os.path.dirname(out), exist_ok=True)
    with open(out, "w") as f:
        f.write("\n".join(lines))
    print("\n".join(seed_lines))
    print("wrote docs/balance.md; targets %s" % ("met" if ok else "MISSED"))
    return 0 if ok else 1


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("command", choices=["calibrate", "report"])
    parser.add_argument("--build", default=os.path.join(ROOT, "build"), help="build directory holding rotortread")
    parser.add_argument("--seeds", type=int, default=5)
    parser.add_argument("--battles", type=int, default=80)
    parser.add_argument("--runs", type=int, default=20, help="simulate runs per level (calibrate: per step)")
    parser.add_argument("--steps", type=int, default=8, help="bisection steps per level (calibrate)")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    parser.add_argument("--all", action="store_true", help="measure every level again (calibrate)")
    args = parser.parse_args()
    if args.command == "calibrate":
        if "--runs" not in sys.argv:
            args.runs = 10
        return calibrate(args)
    return report(args)


if __name__ == "__main__":
    sys.exit(main() or 0)
