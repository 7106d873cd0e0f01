#!/usr/bin/env python3
"""A value set through the save facade survives SIGKILL of the process that set it.

The helper sets a value, reports once the call has returned and is then killed with SIGKILL,
so no quit, pause or later save can have helped. A fresh process must read the value, and
the game itself must start on that store without moving it aside.
"""
import argparse
import os
import shutil
import signal
import subprocess
import sys
import tempfile


def set_and_kill(helper, data, command, key, value):
    proc = subprocess.Popen([helper, data, command, key, value], stdout=subprocess.PIPE,
                            stderr=subprocess.PIPE, text=True)
    line = proc.stdout.readline().strip()
    os.kill(proc.pid, signal.SIGKILL)
    proc.wait(timeout=30)
    stderr = proc.stderr.read()
    if line != "saved":
        raise AssertionError(f"{command} {key} {value}: helper said {line!r}\n{stderr}")
    if proc.returncode != -signal.SIGKILL:
        raise AssertionError(f"{command} {key} {value}: helper ended with {proc.returncode}, not by SIGKILL")
    return stderr


def read(helper, data, command, key):
    run = subprocess.run([helper, data, command, key], capture_output=True, text=True, timeout=30)
    if run.returncode != 0:
        raise AssertionError(f"{command} {key} failed ({run.returncode}):\n{run.stderr}")
    return run.stdout.strip(), run.stderr


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--helper", required=True)
    parser.add_argument("--exe", required=True)
    args = parser.parse_args()
    work = tempfile.mkdtemp(prefix="pairfall-savekill-")
    data = os.path.join(work, "data")
    os.makedirs(data)
    try:
        stderr = set_and_kill(args.helper, data, "set", "LevelUnlocked_5", "1")
        if "info: [SaveManager] Saved Int - Key: LevelUnlocked_5, Value: 1" not in stderr:
            raise AssertionError("the set was not logged by the facade:\n" + stderr)
        set_and_kill(args.helper, data, "setfloat", "Brightness", "0.75")
        # Overwriting and killing again keeps the newer value.
        set_and_kill(args.helper, data, "set", "LevelUnlocked_5", "7")

        # The game starts on that store as it is: no warning, nothing moved aside.
        game = subprocess.run([args.exe, "--headless", "--frames", "3", "--scene", "Level1", "--data-dir", data],
                              capture_output=True, text=True, timeout=60)
        if game.returncode != 0 or "warning:" in game.stderr or "error:" in game.stderr:
            raise AssertionError(f"the game did not start cleanly on the store ({game.returncode}):\n{game.stderr}")
        aside = [name for name in os.listdir(data) if name.startswith("prefs.json.bad")]
        if aside:
            raise AssertionError(f"the store was moved aside: {aside}")

        value, stderr = read(args.helper, data, "get", "LevelUnlocked_5")
        if value != "7":
            raise AssertionError(f"LevelUnlocked_5 reads {value}, expected 7")
        if "info: [SaveManager] Get Int - Key: LevelUnlocked_5, Value: 7, Default: -1" not in stderr:
            raise AssertionError("the read was not logged by the facade:\n" + stderr)
        value, _ = read(args.helper, data, "getfloat", "Brightness")
        if value != "0.75":
            raise AssertionError(f"Brightness reads {value}, expected 0.75")
        print("values set before SIGKILL were read back: LevelUnlocked_5 = 7, Brightness = 0.75")
        return 0
    except AssertionError as e:
        print(e)
        return 1
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
