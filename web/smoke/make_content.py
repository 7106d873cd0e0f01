#!/usr/bin/env python3
"""Writes the smoke page's content: a small PNG tile, a short WAV click and the font.

Deterministic, standard library only, so the page's data file is the same on every run.
The font goes where the game's content generator puts it (fonts/).
usage: make_content.py OUT_DIR FONT
"""
import math
import shutil
import struct
import sys
import wave
import zlib
from pathlib import Path


def png(path, size, pixel):
    rows = b"".join(b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(size)) for y in range(size))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)  # 8-bit RGBA
    path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
                     + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def wav(path, rate=22050, seconds=0.08, hz=880.0):
    frames = bytearray()
    count = int(rate * seconds)
    for i in range(count):
        fade = 1.0 - i / count
        frames += struct.pack("<h", int(12000 * fade * math.sin(2 * math.pi * hz * i / rate)))
    with wave.open(str(path), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(rate)
        out.writeframes(bytes(frames))


def main():
    root = Path(sys.argv[1])
    (root / "fonts").mkdir(parents=True, exist_ok=True)
    shutil.copyfile(sys.argv[2], root / "fonts" / Path(sys.argv[2]).name)
    out = root / "smoke"
    out.mkdir(parents=True, exist_ok=True)
    png(out / "tile.png", 16,
        lambda x, y: (250, 210, 60, 255) if (x // 4 + y // 4) % 2 == 0 else (40, 40, 40, 255))
    wav(out / "click.wav")


if __name__ == "__main__":
    main()
