#!/usr/bin/env python3
"""Plays every level of levels.json many times with simulated players and prints how often
each kind of player wins at Easy, Normal and Hard. Used to choose the numbers in the table:

    python3 content/levels/simulate.py [--runs 1500]

A player remembers a few of the cards it has seen (the oldest fall out first) and sometimes
misremembers a place. Each turn it plays a pair it knows, else turns an unknown card and
either its remembered partner or another unknown card. The game's rules are the level's:
a found pair costs 2.0 s of card animations and pauses, a wrong pair 2.6 s, both plus the
player's thinking time; a wrong pair costs an attempt only when one of its cards was
compared before; streaks of pairs earn time, streaks of wrong pairs cost time.
"""
import argparse
import json
import os
import random

PLAYERS = [  # name, cards remembered, chance to misremember a place, thinking seconds a turn
    ("casual", 5, 0.15, 1.2),
    ("average", 8, 0.08, 0.8),
    ("sharp", 14, 0.03, 0.5),
]
MULTIPLIERS = [("Easy", 1.5), ("Normal", 1.0), ("Hard", 0.75)]
MATCH_SECONDS = 2.0
MISS_SECONDS = 2.6
FIRST_LOOK = 1.5  # reading the board before the first tap


def play(level, player, multiplier, rng):
    _, capacity, slip, think = player
    cards = list(range(level["cols"] * level["rows"] // 2)) * 2
    rng.shuffle(cards)
    count = len(cards)
    matched, compared = [False] * count, [False] * count
    memory = {}  # place -> card ID, oldest first
    time_left = level["startingTime"] * multiplier - FIRST_LOOK
    attempts, matches, misses, found = level["maxAttempts"], 0, 0, 0

    def remember(place):
        memory.pop(place, None)
        memory[place] = cards[place]
        while len(memory) > capacity:
            memory.pop(next(iter(memory)))

    def open_places(exclude=()):
        return [p for p in range(count) if not matched[p] and p not in exclude]

    while found < count // 2:
        known = {}
        for place, cid in memory.items():
            if not matched[place]:
                known.setdefault(cid, []).append(place)
        pairs = [places for places in known.values() if len(places) >= 2]
        if pairs:
            a, b = pairs[0][:2]
            if rng.random() < slip:
                b = rng.choice(open_places((a,)))
        else:
            unknown = [p for p in open_places() if p not in memory] or open_places()
            a = rng.choice(unknown)
            partner = [p for p, cid in memory.items() if cid == cards[a] and p != a and not matched[p]]
            if partner:
                b = partner[-1] if rng.random() >= slip else rng.choice(open_places((a,)))
            else:
                b = rng.choice([p for p in unknown if p != a] or open_places((a,)))
        if cards[a] == cards[b]:
            time_left -= MATCH_SECONDS + think
            matched[a] = matched[b] = compared[a] = compared[b] = True
            memory.pop(a, None)
            memory.pop(b, None)
            matches, misses, attempts, found = matches + 1, 0, attempts - 1, found + 1
            if matches >= 2:
                time_left += level["initialTimeReward"] + level["rewardIncrement"] * (matches - 2)
        else:
            time_left -= MISS_SECONDS + think
            reported = compared[a] or compared[b]
            compared[a] = compared[b] = True
            remember(a)
            remember(b)
            if reported:
                matches, misses, attempts = 0, misses + 1, attempts - 1
                if attempts < 1:
                    return False
                if misses >= 2:
                    time_left -= level["initialTimePenalty"] + level["penaltyIncrement"] * (misses - 2)
        if time_left <= 0:
            return False
    return True


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--table", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "levels.json"))
    parser.add_argument("--runs", type=int, default=1500)
    args = parser.parse_args()
    with open(args.table) as f:
        table = json.load(f)
    defaults = {k: v for k, v in table.get("defaults", {}).items() if k != "comment"}
    print("win rate % at " + " / ".join(name for name, _ in MULTIPLIERS))
    for row in table["levels"]:
        level = dict(defaults, **row)
        rng = random.Random(level["levelId"])
        rates = []
        for player in PLAYERS:
            wins = [sum(play(level, player, m, rng) for _ in range(args.runs)) * 100 // args.runs for _, m in MULTIPLIERS]
            rates.append(f"{player[0]} {'/'.join(f'{w:3d}' for w in wins)}")
        print(f"Level{level['levelId']:<3d} {level['cols']}x{level['rows']}  " + "   ".join(rates))


if __name__ == "__main__":
    main()
