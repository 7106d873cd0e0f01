#!/usr/bin/env python3
"""Plays a generated level headless, as a player would, and checks what the game logged and
saved. The cards and their IDs are read from the level's scene file.

  --mode win            every pair found: completion and next-level keys saved, the rule lines
                        in order; then the win panel's level-select button, where the next
                        level now opens
  --mode lose-time      no card touched: lost when the time is up, nothing saved
  --mode lose-attempts  the same two different cards again and again: lost with no attempt
                        left (a stored time multiplier keeps the clock out of the way)
  --mode restart        lost by time, then the lose panel's replay button: a fresh game that
                        can be won

--keep DIR keeps the screenshots taken on the way (start, floating reward, panels).
"""
import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile

PAIR_GAP = 0.6      # between the two taps of a turn: after the first card's turn and the click delay
AFTER_MATCH = 1.6   # a found pair frees the selection 1.0 s after the second turn ends
AFTER_MISS = 2.2    # a wrong pair frees it 1.6 s after the second turn ends


def read_level(path):
    """Card paths by card ID, and the game manager's fields, from a scene file."""
    with open(path) as f:
        doc = json.load(f)
    templates = doc.get("templates", {})
    cards, game = {}, {}

    def name_of(node):
        if "name" in node:
            return node["name"]
        return name_of(templates[node["template"]]) if "template" in node else "Node"

    def walk(node, parent):
        path = (parent + "/" if parent else "") + name_of(node)
        for c in node.get("components", []):
            if c.get("type") == "Flipper":
                cards.setdefault(c["fields"]["cardID"], []).append(path)
            elif c.get("type") == "GameManager":
                game.update(c.get("fields", {}))
        for kid in node.get("children", []):
            walk(kid, path)

    for root in doc["nodes"]:
        walk(root, "")
    return cards, game


def turn(first, second, settle):
    return f"click {first}\nwait {PAIR_GAP}\nclick {second}\nwait {settle}\n"


def find_pairs(cards):
    """Turns that find every pair; the reward feedback is caught just after the second pair."""
    lines, found = [], 0
    for card_id in sorted(cards):
        a, b = cards[card_id][:2]
        found += 1
        if found == 2:
            # The second pair in a row earns the first reward, shown beside the timer.
            # 1.1 s after the second tap the pair is found; the text has risen a little by 1.4 s.
            lines.append(turn(a, b, 1.4) + "screenshot {reward}\nwait 0.2\n")
        else:
            lines.append(turn(a, b, AFTER_MATCH))
    return "".join(lines)


def in_order(lines, wanted):
    """The first wanted line that is missing, in order; None when all are there."""
    at = 0
    for w in wanted:
        while at < len(lines) and lines[at] != w:
            at += 1
        if at == len(lines):
            return w
        at += 1
    return None


def read_prefs(data):
    path = os.path.join(data, "prefs.json")
    if not os.path.isfile(path):
        return {}
    with open(path) as f:
        return json.load(f).get("int", {})


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--exe", required=True)
    parser.add_argument("--scene-file", required=True)
    parser.add_argument("--mode", required=True, choices=["win", "lose-time", "lose-attempts", "restart"])
    parser.add_argument("--size", default="1280x720")
    parser.add_argument("--keep", help="folder to copy the screenshots to")
    args = parser.parse_args()

    scene = os.path.splitext(os.path.basename(args.scene_file))[0]
    level = int(scene.replace("Level", ""))
    cards, game = read_level(args.scene_file)
    pairs = sum(len(paths) // 2 for paths in cards.values())
    seconds, attempts = game["startingTime"], game["maxAttempts"]
    if pairs < 2 or any(len(p) != 2 for p in cards.values()):
        print(f"{args.scene_file}: expected every card ID on two cards, found {cards}")
        return 1

    next_file = os.path.join(os.path.dirname(args.scene_file), f"Level{level + 1}.json")
    work = tempfile.mkdtemp(prefix="pairfall-level-")
    shots = {n: os.path.join(work, f"{scene}_{args.mode}_{n}.png") for n in ("start", "reward", "panel", "unlocked")}
    data = os.path.join(work, "data")
    os.makedirs(data)
    multiplier = 1.0
    script = "# taps count from half a second into the game\nwait 1\nscreenshot {start}\n"
    if args.mode == "win":
        script += find_pairs(cards) + "wait 0.9\nscreenshot {panel}\nwait 1.5\nscreenshot {unlocked}\n"
        script += "click Canvas/WinPanel/Box/Buttons/LevelSelect\nframes 3\n"
        if os.path.isfile(next_file):
            script += f"click Canvas/Grid/Level{level + 1}\nframes 3\n"
    elif args.mode == "lose-time":
        script += f"wait {seconds}\nwait 0.5\nscreenshot {{panel}}\n"
    elif args.mode == "lose-attempts":
        multiplier = 4.0
        ids = sorted(cards)
        a, b = cards[ids[0]][0], cards[ids[1]][0]
        # The first wrong pair of two unseen cards costs nothing; every later one an attempt.
        script += turn(a, b, AFTER_MISS) * (attempts + 1) + "wait 1.2\nscreenshot {panel}\n"
    else:
        script += f"wait {seconds}\nwait 1.2\nscreenshot {{panel}}\n"
        script += "click Canvas/LosePanel/Box/Buttons/Replay\nwait 1\nscreenshot {unlocked}\n" + find_pairs(cards)
        script += "wait 1\n"
    script += "quit\n"
    with open(os.path.join(data, "prefs.json"), "w") as f:
        json.dump({"version": 1, "float": {"TimeMultiplier": multiplier}}, f)
    with open(os.path.join(work, "play.txt"), "w") as f:
        f.write(script.replace("{start}", shots["start"]).replace("{reward}", shots["reward"])
                .replace("{panel}", shots["panel"]).replace("{unlocked}", shots["unlocked"]))

    try:
        run = subprocess.run([args.exe, "--headless", "--scene", scene, "--size", args.size,
                              "--script", os.path.join(work, "play.txt"), "--data-dir", data],
                             capture_output=True, text=True, timeout=300)
        lines = run.stderr.splitlines()
        failures = []
        if run.returncode != 0:
            failures.append(f"exit code {run.returncode}")
        errors = [line for line in lines if line.startswith("error:")]
        if errors:
            failures.append("errors logged:\n  " + "\n  ".join(errors))
        prefs = read_prefs(data)
        done_key, next_key = f"Level_{level}_Completed", f"LevelUnlocked_{level + 1}"
        scaled = seconds * multiplier
        started = (f"info: Game started with {pairs} pairs to match, {scaled:g} seconds, "
                   f"and {attempts} attempts")
        found = [f"info: Pair matched! {i}/{pairs} pairs found" for i in range(1, pairs + 1)]
        reward = game.get("initialTimeReward", 3)
        won = found[:2] + [f"info: Time reward: +{reward:g} seconds (consecutive matches: 2)"] + found[2:] + ["info: Game won!"]

        if args.mode == "win":
            wanted = [started] + won + [f"info: Level completed! Gallery image unlocked: {level}"]
            if os.path.isfile(next_file):
                # The select screen opens the next level, which starts its own game.
                next_cards, next_game = read_level(next_file)
                wanted.insert(-1, f"info: Level unlocked: {level + 1}")
                wanted.append(f"info: Game started with {sum(len(p) // 2 for p in next_cards.values())} pairs to "
                              f"match, {next_game['startingTime'] * multiplier:g} seconds, and "
                              f"{next_game['maxAttempts']} attempts")
            missing = in_order(lines, wanted)
            if missing:
                failures.append(f"missing, in order: {missing}")
            if prefs.get(done_key) != 1 or prefs.get(next_key) != 1:
                failures.append(f"prefs.json: {done_key} = {prefs.get(done_key)}, {next_key} = {prefs.get(next_key)}")
        elif args.mode == "lose-time":
            missing = in_order(lines, [started, "info: Game lost: Time's up!"])
            if missing:
                failures.append(f"missing, in order: {missing}")
        elif args.mode == "lose-attempts":
            wanted = [started, "info: Wrong match penalty: -2 seconds (consecutive mismatches: 2)",
                      "info: Wrong match penalty: -3 seconds (consecutive mismatches: 3)",
                      "info: Game lost: Out of attempts!"]
            missing = in_order(lines, wanted)
            if missing:
                failures.append(f"missing, in order: {missing}")
        else:
            missing = in_order(lines, [started, "info: Game lost: Time's up!", started] + won)
            if missing:
                failures.append(f"missing, in order: {missing}")
            if sum(1 for l in lines if l == "info: Game lost: Time's up!") != 1:
                failures.append("the restarted game was lost as well: its timer did not start afresh")
        if args.mode != "win" and args.mode != "restart" and (done_key in prefs or next_key in prefs):
            failures.append(f"a loss saved progress: {prefs}")
        if any(l.startswith("info: Game won!") for l in lines) and args.mode in ("lose-time", "lose-attempts"):
            failures.append("a lost game was also won")
        if args.keep:
            os.makedirs(args.keep, exist_ok=True)
            for p in shots.values():
                if os.path.isfile(p):
                    shutil.copy(p, args.keep)
        if failures:
            print("\n".join(failures) + "\n--- log ---\n" + "\n".join(l for l in lines if not l.startswith("info: [")))
            return 1
        print(f"{scene} {args.mode}: ok")
        return 0
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
