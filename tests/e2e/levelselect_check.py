#!/usr/bin/env python3
"""Opens the level-select screen headless on a given store and checks its screenshot: which
of the twelve level tiles carry the lock overlay, and that the grid fits the screen."""
import argparse
import os
import subprocess
import sys
import tempfile
import pngread

# Layout of the screen at 1280x720 (canvas units are pixels there): six columns of 170-unit
# tiles 24 apart, centred in the grid rectangle 60..1220 x 140..580 (from the top).
TILE = 170
PITCH = 194
GRID_LEFT = 70
GRID_TOP = 178
ICON = 46
ICON_BOTTOM_GAP = 4


def read_png(path):
    """(width, height, channels, rows of bytes)."""
    png = pngread.read_png(path)
    return png["width"], png["height"], png["channels"], png["rows"]


def gold_pixels(png, x0, y0, x1, y1):
    """Pixels of the lock's golden body inside a box (the peach strip of an open tile is redder)."""
    _, _, ch, rows = png
    count = 0
    for y in range(y0, y1):
        row = rows[y]
        for x in range(x0, x1):
            r, g, b = row[x * ch], row[x * ch + 1], row[x * ch + 2]
            if r > 190 and g > 145 and b < 120 and g - b > 60:
                count += 1
    return count


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--exe", required=True)
    parser.add_argument("--unlocked", type=int, nargs="*", default=[], help="levels stored as unlocked")
    parser.add_argument("--open", type=int, required=True, help="levels 1..N must show no lock")
    parser.add_argument("--size", default="1280x720")
    parser.add_argument("--keep", help="also copy the screenshot here")
    args = parser.parse_args()

    with tempfile.TemporaryDirectory(prefix="pairfall-levelselect-") as data:
        if args.unlocked:
            ints = ", ".join(f'"LevelUnlocked_{n}": 1' for n in args.unlocked)
            with open(os.path.join(data, "prefs.json"), "w") as f:
                f.write('{"version": 1, "int": {' + ints + '}, "float": {}, "string": {}}')
        shot = os.path.join(data, "levelselect.png")
        result = subprocess.run([args.exe, "--headless", "--scene", "LevelSelect", "--frames", "5", "--size", args.size,
                                 "--screenshot", shot, "--data-dir", data], capture_output=True, text=True, timeout=120)
        if result.returncode != 0:
            print(f"exit code {result.returncode}\n{result.stderr}")
            return 1
        if "error:" in result.stderr or "warning:" in result.stderr:
            print(f"the run reported problems:\n{result.stderr}")
            return 1
        png = read_png(shot)
        if args.keep:
            with open(shot, "rb") as src, open(args.keep, "wb") as dst:
                dst.write(src.read())

    width, height = (int(v) for v in args.size.split("x"))
    if (png[0], png[1]) != (width, height):
        print(f"screenshot is {png[0]}x{png[1]}, expected {args.size}")
        return 1
    if args.size != "1280x720":
        return 0  # the tile positions below are those of the landscape layout

    failures = []
    for level in range(1, 13):
        col, row = (level - 1) % 6, (level - 1) // 6
        x0, y0 = GRID_LEFT + col * PITCH, GRID_TOP + row * PITCH
        cx, bottom = x0 + TILE // 2, y0 + TILE - ICON_BOTTOM_GAP
        gold = gold_pixels(png, cx - ICON // 2, bottom - ICON, cx + ICON // 2, bottom)
        locked = gold > 150
        if locked != (level > args.open):
            failures.append(f"level {level}: {'locked' if locked else 'open'} ({gold} lock pixels)")
    if failures:
        print("\n".join(failures))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
