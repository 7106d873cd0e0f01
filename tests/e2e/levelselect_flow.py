#!/usr/bin/env python3
"""Plays through the menus headless: Play on the start screen, a press on the locked level 2
(nothing happens), a press on level 1 (its scene loads). Checks the scene lines the save
manager logs, so the order of the scenes is the one a player would see."""
import argparse
import os
import subprocess
import sys
import tempfile

SCRIPT = """frames 3
click Canvas/Play
frames 3
click Canvas/Grid/Level2
frames 3
click Canvas/Grid/Level1
frames 3
quit
"""
EXPECTED = [
    "info: [SaveManager] Scene loaded: MainMenu",
    "info: [SaveManager] Scene unloaded: MainMenu, saving SaveVault",
    "info: [SaveManager] Scene loaded: LevelSelect",
    "info: [SaveManager] Scene unloaded: LevelSelect, saving SaveVault",
    "info: [SaveManager] Scene loaded: Level1",
]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--exe", required=True)
    args = parser.parse_args()
    with tempfile.TemporaryDirectory(prefix="pairfall-levelflow-") as data:
        script = os.path.join(data, "flow.txt")
        with open(script, "w") as f:
            f.write(SCRIPT)
        result = subprocess.run([args.exe, "--headless", "--script", script, "--data-dir", data],
                                capture_output=True, text=True, timeout=120)
    if result.returncode != 0:
        print(f"exit code {result.returncode}\n{result.stderr}")
        return 1
    scenes = [l for l in result.stderr.splitlines() if l.startswith("info: [SaveManager] Scene")]
    if scenes != EXPECTED:
        print("scene lines:\n" + "\n".join(scenes) + "\nexpected:\n" + "\n".join(EXPECTED))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
