#!/usr/bin/env python3
"""Plays one pair of Level1 headless and checks what a player would see.

The two cards of one pair are read from the scene file and clicked 0.6 s apart. Three
screenshots are compared with each other, cell by cell of the card grid (a level may deal
its cards to random cells, so the check asks which cells changed, not where a card lies):
  - a few frames into the first card's turn it is squeezed about its centre: its middle
    column still shows the card back, its outer edges show what lies behind it;
  - 1.5 s after the second click both cards of the pair are gone (transparent) and every
    other card still looks as it did at the start (face down).
The pictures are kept in --keep DIR when given, so a person can look at them.
"""
import argparse
import json
import math
import os
import shutil
import subprocess
import sys
import tempfile

FACE_DOWN_TOLERANCE = 2.0   # mean channel difference of an untouched card (0..255)
GONE_THRESHOLD = 25.0       # a card replaced by the background differs at least this much
SQUEEZED_EDGE = 25.0        # the uncovered edges of a half-turned card
SQUEEZED_MIDDLE = 12.0      # its middle column, still the card back
MIN_CARD_PIXELS = 44        # narrowest card a finger can still hit


from pngread import read_png


def mean_difference(one, two, box):
    """Mean absolute RGB difference of two pictures inside box = (x0, y0, x1, y1)."""
    x0, y0, x1, y1 = (int(round(v)) for v in box)
    total, count = 0, 0
    for y in range(y0, y1):
        r1, r2 = one["rows"][y], two["rows"][y]
        for x in range(x0, x1):
            i, j = x * one["channels"], x * two["channels"]
            total += abs(r1[i] - r2[j]) + abs(r1[i + 1] - r2[j + 1]) + abs(r1[i + 2] - r2[j + 2])
            count += 3
    return total / max(count, 1)


# --- the scene file -------------------------------------------------------------------------

def component(node, templates, type_name):
    """Fields of a component of the node (template fields with the node's overrides on top)."""
    fields = None
    if "template" in node:
        base = templates[node["template"]]
        fields = component(base, templates, type_name)
        override = node.get("overrides", {}).get(type_name)
        if override is not None:
            fields = dict(fields or {}, **override)
        return fields
    for c in node.get("components", []):
        if c.get("type") == type_name:
            fields = dict(c.get("fields", {}))
    return fields


def node_name(node, templates):
    if "name" in node:
        return node["name"]
    return node_name(templates[node["template"]], templates) if "template" in node else "Node"


def children(node, templates):
    own = node.get("children", [])
    if "template" in node:
        return children(templates[node["template"]], templates) + own
    return own


def read_level(path):
    """The cards of the grid (path and cardID) and the grid's layout values."""
    with open(path) as f:
        doc = json.load(f)
    templates = doc.get("templates", {})
    cards, layout = [], {}

    def walk(node, parent_path):
        path = (parent_path + "/" if parent_path else "") + node_name(node, templates)
        scaler = component(node, templates, "CanvasScaler")
        if scaler is not None:
            layout["reference"] = scaler.get("referenceResolution", [800, 600])
            layout["match"] = scaler.get("matchWidthOrHeight", 0.0)
        grid = component(node, templates, "GridLayout")
        kids = children(node, templates)
        if grid is not None:
            found = [(kid, component(kid, templates, "Flipper")) for kid in kids]
            found = [(kid, f) for kid, f in found if f is not None]
            # Only the grid that deals the cards; panels may lay out their buttons in grids too.
            if found:
                layout["grid"] = grid
                layout["gridPosition"] = node.get("rect", {}).get("anchoredPosition", [0, 0])
            for kid, flipper in found:
                cards.append({"path": path + "/" + node_name(kid, templates), "id": flipper.get("cardID", 0)})
        for kid in kids:
            walk(kid, path)

    for root in doc["nodes"]:
        walk(root, "")
    return cards, layout


def cell_boxes(count, layout, width, height):
    """Pixel boxes of the grid's cells: a centred block filled row by row from the top-left."""
    ref_w, ref_h = layout["reference"]
    match = min(max(layout["match"], 0.0), 1.0)
    scale = math.exp((1 - match) * math.log(width / ref_w) + match * math.log(height / ref_h))
    grid = layout["grid"]
    cell_w, cell_h = grid.get("cellSize", [100, 100])
    gap_x, gap_y = grid.get("spacing", [0, 0])
    columns = grid["constraintCount"]
    rows = (count + columns - 1) // columns
    block_w = columns * cell_w + (columns - 1) * gap_x
    block_h = rows * cell_h + (rows - 1) * gap_y
    centre_x = width / 2 + layout["gridPosition"][0] * scale
    centre_y = height / 2 - layout["gridPosition"][1] * scale
    boxes = []
    for index in range(count):
        row, col = divmod(index, columns)
        left = centre_x + (-block_w / 2 + col * (cell_w + gap_x)) * scale
        top = centre_y + (-block_h / 2 + row * (cell_h + gap_y)) * scale
        boxes.append((left, top, left + cell_w * scale, top + cell_h * scale))
    return boxes


def inset(box, fx0, fx1, fy0=0.15, fy1=0.85):
    x0, y0, x1, y1 = box
    w, h = x1 - x0, y1 - y0
    return (x0 + w * fx0, y0 + h * fy0, x0 + w * fx1, y0 + h * fy1)


# --- the run --------------------------------------------------------------------------------

def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--exe", required=True)
    parser.add_argument("--scene-file", required=True)
    parser.add_argument("--content-dir", help="content folder for the game (its built-in one when absent)")
    parser.add_argument("--size", default="1280x720")
    parser.add_argument("--keep", help="folder to copy the screenshots to")
    args = parser.parse_args()

    cards, layout = read_level(args.scene_file)
    if len(cards) < 4 or "grid" not in layout or "reference" not in layout:
        print(f"could not read the cards and grid of {args.scene_file}")
        return 1
    pair_id = min(c["id"] for c in cards)
    first, second = [c["path"] for c in cards if c["id"] == pair_id][:2]

    work = tempfile.mkdtemp(prefix="pairfall-cards-")
    try:
        shots = {name: os.path.join(work, name + ".png") for name in ("start", "midturn", "end")}
        script = os.path.join(work, "pair.txt")
        with open(script, "w") as f:
            f.write(f"""# the click delay counts from game time 0
wait 1
screenshot {shots['start']}
click {first}
# a quarter into the turn: the card is squeezed to about half its width
frames 7
screenshot {shots['midturn']}
wait 0.6
click {second}
wait 1.5
screenshot {shots['end']}
quit
""")
        data = os.path.join(work, "data")
        os.makedirs(data)
        run = subprocess.run([args.exe, "--headless", "--scene", "Level1", "--script", script, "--data-dir", data,
                              "--size", args.size] + (["--content-dir", args.content_dir] if args.content_dir else []),
                             capture_output=True, text=True, timeout=120)
        failures = []
        if run.returncode != 0:
            failures.append(f"exit code {run.returncode}")
        errors = [line for line in run.stderr.splitlines() if line.startswith("error:")]
        if errors:
            failures.append("errors logged:\n  " + "\n  ".join(errors))
        missing = [p for p in shots.values() if not os.path.isfile(p)]
        if missing:
            failures.append("screenshots not written: " + ", ".join(missing))
        if args.keep:
            os.makedirs(args.keep, exist_ok=True)
            for p in shots.values():
                if os.path.isfile(p):
                    shutil.copy(p, args.keep)
        if failures:
            print("\n".join(failures) + "\n--- stderr ---\n" + run.stderr)
            return 1

        start, mid, end = (read_png(shots[n]) for n in ("start", "midturn", "end"))
        cells = cell_boxes(len(cards), layout, start["width"], start["height"])
        for i, (x0, y0, x1, y1) in enumerate(cells):
            if x0 < 0 or y0 < 0 or x1 > start["width"] or y1 > start["height"]:
                failures.append(f"cell {i} is not fully on the screen")
            if x1 - x0 < MIN_CARD_PIXELS:
                failures.append(f"cell {i} is only {x1 - x0:.0f} px wide")
        # A level may deal its cards to random cells, so the check asks which cells changed
        # rather than where a given card lies.
        squeezed, unchanged_mid = [], 0
        for i, box in enumerate(cells):
            whole = mean_difference(start, mid, inset(box, 0.15, 0.85))
            middle = mean_difference(start, mid, inset(box, 0.48, 0.52))
            edges = (mean_difference(start, mid, inset(box, 0.02, 0.12)) +
                     mean_difference(start, mid, inset(box, 0.88, 0.98))) / 2
            if whole <= FACE_DOWN_TOLERANCE:
                unchanged_mid += 1
            elif middle <= SQUEEZED_MIDDLE and edges >= SQUEEZED_EDGE:
                squeezed.append(i)
            else:
                failures.append(f"mid-turn: cell {i} changed (whole {whole:.1f}, middle {middle:.1f}, "
                                f"edges {edges:.1f}) but does not look like a card squeezed about its centre")
        if len(squeezed) != 1 or unchanged_mid != len(cells) - 1:
            failures.append(f"mid-turn: expected one half-turned card and {len(cells) - 1} untouched ones, "
                            f"found {len(squeezed)} half-turned ({squeezed}) and {unchanged_mid} untouched")
        gone, unchanged_end = [], 0
        for i, box in enumerate(cells):
            after = mean_difference(start, end, inset(box, 0.15, 0.85))
            if after <= FACE_DOWN_TOLERANCE:
                unchanged_end += 1
            elif after >= GONE_THRESHOLD:
                gone.append(i)
            else:
                failures.append(f"end: cell {i} changed a little ({after:.1f}): neither face down nor gone")
        if len(gone) != 2 or unchanged_end != len(cells) - 2:
            failures.append(f"end: expected the pair's two cards gone and {len(cells) - 2} face down, "
                            f"found {len(gone)} gone ({gone}) and {unchanged_end} face down")
        elif squeezed and squeezed[0] not in gone:
            failures.append(f"end: the card that turned first (cell {squeezed[0]}) is still there")
        if failures:
            print("\n".join(failures))
            return 1
        print(f"pair {pair_id} ({first}, {second}): half turned in cell {squeezed[0]}, gone from cells {gone}")
        return 0
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
