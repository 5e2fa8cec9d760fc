#!/usr/bin/env python3
"""Writes content/levels.json from a few tuning numbers, so the table stays easy to change.

A unit of level n is worth 2^(n-1) level-1 units (two merge into one). Each level gets a
budget of level-1 equivalents that grows with the level number; the budget is split over
the level's squads and each squad is filled greedily with the largest units that fit.
"""
import json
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
LEVELS_PER_LOCATION = 6

# Tuning.
BASE_BUDGET = 2.0        # level-1 equivalents at level 1
BUDGET_GROWTH = 1.18     # multiplied per level
BOSS_FACTOR = 1.25       # a boss squad carries this share of the budget alone
MULT_START = 1.0
MULT_STEP = 0.01


def squads_for(level):
    if level % 5 == 0:
        return 1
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


def fill(budget, level, squad_index, max_units=16):
    units = []
    remaining = max(1.0, budget)
    max_unit_level = min(10, 1 + level // 3)
    while remaining >= 1.0 and len(units) < max_units:
        n = max_unit_level
        while n > 1 and 2 ** (n - 1) > remaining:
            n -= 1
        units.append(n)
        remaining -= 2 ** (n - 1)
    units.sort(reverse=True)
    return [family(level, squad_index, i) + str(n) for i, n in enumerate(units)]


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "content", "levels.json")
    levels = []
    for level in range(1, LEVELS + 1):
        budget = BASE_BUDGET * (BUDGET_GROWTH ** (level - 1))
        count = squads_for(level)
        boss = level % 5 == 0
        share = budget * (BOSS_FACTOR if boss else 1.0) / count
        squads = [fill(share, level, k) for k in range(count)]
        levels.append({
            "location": LOCATIONS[(level - 1) // LEVELS_PER_LOCATION]["name"],
            "boss": boss,
            "statsMultiplier": round(MULT_START + MULT_STEP * (level - 1), 3),
            "squads": squads,
        })
    doc = {"locations": LOCATIONS, "levels": levels}
    with open(out, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
