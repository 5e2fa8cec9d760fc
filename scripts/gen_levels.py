#!/usr/bin/env python3
"""Writes content/levels.json from a model of the player's progress, so the table stays easy to change.

The model plays the table the way the built-in player does: it starts from a new save, follows the
tutorial, buys tanks and helicopters in turn while it can afford one and merges every pair, and wins
every level at once. Each level is built around what the model owns on arrival:

- its pay: GROWTH times what the player owns (units at their price, and coins), paid by the enemy
  units' deaths times the reward wheel's mean multiplier. The pay of a unit grows slowly with its
  level, so the pay fixes how many units of which level the level fields;
- its strength: the multiplier at which the model's board wins half of its battles against the
  level (its threshold, measured by `scripts/balance.py calibrate` into level_thresholds.json),
  scaled so that the board is RATIO times stronger than that (BOSS_RATIO on every fifth level, which
  usually takes a few tries, ELITE_RATIO on the third of every five). Strength is the product of the
  summed health and the summed damage per second; a level without a measured threshold (or whose
  squads changed since) falls back to that estimate, with the squads' strengths added up.

Levels past the table's end repeat it.
"""
import json
import math
import os
import sys

LOCATIONS = [
    {"name": "Meadow", "theme": "meadow", "music": "music_meadow"},
    {"name": "Desert", "theme": "desert", "music": "music_desert"},
    {"name": "Snow", "theme": "snow", "music": "music_snow"},
    {"name": "Canyon", "theme": "canyon", "music": "music_canyon"},
    {"name": "City", "theme": "city", "music": "music_city"},
]
LEVELS = 30
# Three levels per location, so a new player sees a second one by level 4; the five
# locations come round twice in a table.
LEVELS_PER_LOCATION = 3

# Tuning.
RATIO = 0.70          # the player's strength over a level's threshold on arrival
BOSS_RATIO = 0.85     # the same on every fifth level
ELITE_RATIO = 0.92    # and on the third of every five, a level that may take a second try
AFTER_BOSS_RATIO = 1.2  # and after a boss, whose pay the wheel spreads widely
# Levels whose ratio the autoplay's runs asked to change (more or fewer replays than their kind's).
RATIO_BY_LEVEL = {1: 1.6, 2: 1.4, 3: 1.3, 4: 1.3, 5: 0.8, 12: 1.15, 15: 0.7, 20: 0.9, 23: 1.05, 25: 0.9, 28: 1.0, 30: 0.9}
GROWTH = 0.16         # a win pays this share of what the player owns
BOSS_GROWTH = 0.35    # a boss pays more
MULT_START = 1.0      # the multiplier the ramp starts from (the unit level is chosen to keep
MULT_STEP = 0.012     # the multiplier near the ramp) and adds per level
MAX_ENEMY_UNITS = 48  # per level, to keep battles short

PRICE = 200
WHEEL_MEAN = 2.28     # the reward wheel's mean multiplier
# Coins a dying enemy unit of level n pays (inclusive range), as the game controller pays them.
PAY = {1: (30, 33), 2: (35, 38), 3: (40, 44), 4: (50, 55), 5: (70, 78),
       6: (90, 101), 7: (120, 135), 8: (150, 170), 9: (180, 205), 10: (200, 250)}

HERE = os.path.dirname(os.path.abspath(__file__))
UNITS_PATH = os.path.join(HERE, "..", "content", "units.json")
THRESHOLDS_PATH = os.path.join(HERE, "level_thresholds.json")


def mean_pay(n):
    lo, hi = PAY[n]
    # One to four coins share the amount in whole coins; the remainder is lost (0.75 on average).
    return (lo + hi) / 2.0 - 0.75


def load_units(path=UNITS_PATH):
    with open(path) as f:
        return {u["entityName"]: u for u in json.load(f)["units"]}


def level_of(name):
    return int(name.split("LVL")[1])


def strength(units, names, mult=1.0):
    health = sum(units[n]["health"] for n in names) * mult
    dps = sum(units[n]["damage"] / units[n]["attackClipLength"] for n in names) * mult
    return health * dps


class Board:
    """The built-in player's board: buys in turn, merges every pair onto the lower slot."""

    def __init__(self, units):
        self.units = units
        self.slots = [None] * 16
        self.slots[0], self.slots[1] = "TankLVL1", "HelicopterLVL1"
        self.money = 600
        self.buys = 0
        # Tutorial: the tank bought (slot 3) takes the first tank onto its slot.
        self.money -= PRICE
        self.slots[0], self.slots[2] = None, "TankLVL2"

    def merge_all(self):
        merged = True
        while merged:
            merged = False
            for a in range(16):
                name = self.slots[a]
                if not name or not self.units[name].get("nextLevelEntityName"):
                    continue
                for b in range(a + 1, 16):
                    if self.slots[b] == name:
                        self.slots[b] = None
                        self.slots[a] = self.units[name]["nextLevelEntityName"]
                        merged = True
                        break
                if merged:
                    break

    def prepare(self):
        while True:
            self.merge_all()
            if self.money < PRICE or None not in self.slots:
                break
            tank = self.buys % 2 == 0
            self.buys += 1
            self.money -= PRICE
            self.slots[self.slots.index(None)] = "TankLVL1" if tank else "HelicopterLVL1"
        self.merge_all()

    def names(self):
        return [n for n in self.slots if n]

    def worth(self):
        return self.money + sum(PRICE * 2 ** (level_of(n) - 1) for n in self.names())


def squads_for(level):
    if level % 5 == 0:
        # A boss in several squads still pays for the ones beaten when the player loses.
        return 1 if level < 10 else 2 if level < 20 else 4
    if level <= 3:
        return 1
    if level <= 9:
        return 2
    if level <= 19:
        return 3
    return 4


def family(level, squad_index, slot):
    # Early levels field the weak "low" tanks only; later ones mix in real tanks and helicopters.
    if level <= 4:
        return "TankLowLVL"
    if level <= 10:
        return "TankLowLVL" if (slot + squad_index) % 2 == 0 else "TankLVL"
    return ["TankLVL", "HelicopterLVL", "TankLowLVL"][(slot + squad_index) % 3]


def ratio_for(level):
    if level in RATIO_BY_LEVEL:
        return RATIO_BY_LEVEL[level]
    if level % 5 == 0:
        return BOSS_RATIO
    if level % 5 == 3:
        return ELITE_RATIO
    if level % 5 == 1 and level > 1:
        return AFTER_BOSS_RATIO
    return RATIO


def choose_squads(units, level, board_strength, target_pay):
    """The unit level whose count fills the pay and whose estimated threshold is nearest the ramp.

    Only the pay and the board decide the squads, so the ratios can be tuned without measuring the
    thresholds again."""
    count = squads_for(level)
    ramp = MULT_START + MULT_STEP * (level - 1)
    target_strength = board_strength
    best = None
    for n in range(1, 11):
        per_unit = mean_pay(n) * WHEEL_MEAN
        total = max(count, min(MAX_ENEMY_UNITS, 16 * count, round(target_pay / per_unit)))
        sizes = [total // count + (1 if k < total % count else 0) for k in range(count)]
        squads = [[family(level, k, i) + str(n) for i in range(size)] for k, size in enumerate(sizes)]
        mult = math.sqrt(target_strength / sum(strength(units, s) for s in squads))
        # Near the ramp, not much below 1 (units weaker than their card), paying what it should.
        score = abs(math.log(mult / ramp)) + (3.0 * math.log(1.0 / mult) if mult < 1.0 else 0.0)
        score += 2.0 * abs(math.log(total * per_unit / target_pay))
        if best is None or score < best[0]:
            best = (score, squads, mult)
    return best[1], best[2]


def plan(units):
    """The squads of every level and the model's board on arrival, without the multipliers."""
    board = Board(units)
    out = []
    for level in range(1, LEVELS + 1):
        # The tutorial's fight hand leads a new player into the first battle with the tutorial's
        # two units, before any purchase: the first level is measured against those.
        if level > 1:
            board.prepare()
        boss = level % 5 == 0
        target_pay = (BOSS_GROWTH if boss else GROWTH) * board.worth()
        squads, estimate = choose_squads(units, level, strength(units, board.names()), target_pay)
        out.append({"level": level, "boss": boss, "squads": squads, "board": board.names(), "estimate": estimate})
        board.money += round(sum(mean_pay(level_of(n)) for s in squads for n in s) * WHEEL_MEAN)
    return out


def load_thresholds(path=THRESHOLDS_PATH):
    if not os.path.exists(path):
        return {}
    with open(path) as f:
        return {e["level"]: e for e in json.load(f)["levels"]}


def measured(entry, thresholds):
    """The threshold measured for exactly this level's squads and board, or None."""
    m = thresholds.get(entry["level"])
    return m["threshold"] if m and m["squads"] == entry["squads"] and m["board"] == entry["board"] else None


def multiplier(entry, thresholds):
    threshold = measured(entry, thresholds)
    if threshold is None:
        threshold = entry["estimate"]
    # Strength goes with the square of the multiplier (health times damage).
    return threshold / math.sqrt(ratio_for(entry["level"]))


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "content", "levels.json")
    units = load_units()
    thresholds = load_thresholds()
    levels = []
    stale = []
    for entry in plan(units):
        if measured(entry, thresholds) is None:
            stale.append(entry["level"])
        levels.append({
            "location": LOCATIONS[(entry["level"] - 1) // LEVELS_PER_LOCATION % len(LOCATIONS)]["name"],
            "boss": entry["boss"],
            "statsMultiplier": round(max(0.05, multiplier(entry, thresholds)), 3),
            "squads": entry["squads"],
        })
    if stale:
        print("gen_levels: no measured threshold for levels %s; run scripts/balance.py calibrate" %
              ", ".join(map(str, stale)), file=sys.stderr)
    doc = {"locations": LOCATIONS, "levels": levels}
    with open(out, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
