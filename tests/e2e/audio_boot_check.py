#!/usr/bin/env python3
"""Runs the first scene headless for 120 frames and checks the audio controller's start:
its volumes read in order, then its lines exactly in the order of its creation steps."""
import argparse
import subprocess
import sys
import tempfile

READS = [
    "info: [SaveManager] Get Float - Key: MasterVolume, Value: {master}, Default: 1",
    "info: [SaveManager] Get Float - Key: MusicVolume, Value: {music}, Default: 1",
    "info: [SaveManager] Get Float - Key: SFXVolume, Value: 1, Default: 1",
]
# The first scene holds no other audio source, so effect application logs nothing.
CONTROLLER = [
    "info: [GlobalAudioController] Applying Music Volume: {product} (Music: {music}, Master: {master})",
    "info: [GlobalAudioController] Applying Music Volume: {product} (Music: {music}, Master: {master})",
    "info: [GlobalAudioController] Before music playback check. backgroundMusic: music_main, musicAudioSource: assigned",
    "info: [GlobalAudioController] Attempting to play background music. Clip: music_main, Volume: {product}",
    "info: [GlobalAudioController] Playing background music.",
    "info: [GlobalAudioController] Boot - GlobalAudioController initialized and persisted.",
]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--exe", required=True)
    parser.add_argument("--stored", action="store_true", help="start from master 0.5 and music 0.8")
    args = parser.parse_args()
    values = {"master": "0.5", "music": "0.8", "product": "0.4"} if args.stored else {"master": "1", "music": "1", "product": "1"}

    with tempfile.TemporaryDirectory(prefix="pairfall-audio-") as data:
        if args.stored:
            with open(f"{data}/prefs.json", "w") as f:
                f.write('{"version": 1, "int": {}, "float": {"MasterVolume": 0.5, "MusicVolume": 0.8}, "string": {}}')
        # No --scene: the run starts with the first scene of the build list.
        result = subprocess.run([args.exe, "--headless", "--frames", "120", "--data-dir", data],
                                capture_output=True, text=True, timeout=120)
    lines = result.stderr.splitlines()
    if result.returncode != 0:
        print(f"exit code {result.returncode}\n{result.stderr}")
        return 1
    problems = [l for l in lines if l.startswith(("warning:", "error:"))]
    if problems:
        print("the run reported problems:\n" + "\n".join(problems))
        return 1

    reads = [l.format(**values) for l in READS]
    at = [lines.index(l) if l in lines else -1 for l in reads]
    if -1 in at or at != sorted(at):
        print("volume reads missing or out of order:\n" + "\n".join(lines))
        return 1
    controller = [l for l in lines if l.startswith("info: [GlobalAudioController]")]
    expected = [l.format(**values) for l in CONTROLLER]
    if controller != expected:
        print("controller lines:\n" + "\n".join(controller) + "\nexpected:\n" + "\n".join(expected))
        return 1
    if lines.index(expected[0]) < at[-1]:
        print("volumes were applied before they were read")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
