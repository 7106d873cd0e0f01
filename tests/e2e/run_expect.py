#!/usr/bin/env python3
"""Runs a command and checks its exit code and that its stderr holds a text."""
import argparse
import subprocess
import sys


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--exit", type=int, required=True)
    parser.add_argument("--stderr", default="")
    parser.add_argument("command", nargs=argparse.REMAINDER)
    args = parser.parse_args()
    command = args.command[1:] if args.command[:1] == ["--"] else args.command
    result = subprocess.run(command, capture_output=True, text=True, timeout=300)
    if result.returncode != args.exit:
        print(f"exit code {result.returncode}, expected {args.exit}\n{result.stderr}")
        return 1
    if args.stderr and args.stderr not in result.stderr:
        print(f"stderr lacks {args.stderr!r}:\n{result.stderr}")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
