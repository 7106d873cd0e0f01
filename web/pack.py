#!/usr/bin/env python3
"""Splits the game's content into what the page needs before its first frame and what it
fetches afterwards.

    pack.py --content DIR --first DIR --late-dir DIR --late-prefix NAME --index FILE

--first gets a copy of the content folder without the late files (preloaded at /content),
with the fonts cut down to the characters the game can show, and with each late picture
replaced by its PNG header, so the asset index still learns every picture's size before
the picture itself is there. Each late package becomes <late-dir>/<late-prefix><name>.data,
its files one after another, and --index (preloaded at /web/late.json) says where each
file lies:

    {"packages": [{"url": "pairfall-scenery.data", "bytes": 123,
                   "files": [["textures/background_main.png", 0, 221023], ...]}, ...]}

The page fetches the packages in this order once it has drawn its first frame
(engine/platform/web/BrowserPackages).
"""
import argparse
import fnmatch
import json
import os
import shutil
import subprocess
import sys
import tempfile

# Fetched after the first frame, in this order: first the pictures every screen and level
# shows, then the gallery and the music, the largest and latest needed.
LATE_PACKAGES = [
    ("scenery", ["textures/background_*", "textures/card_face_*"]),
    ("gallery", ["textures/gallery_*", "audio/music_*"]),
]

# A native content folder is also a CMake build folder; none of that goes into the page.
BUILD_FILES = ["CMakeFiles/*", "*/CMakeFiles/*", "Makefile", "*/Makefile", "*.cmake", "CMakeCache.txt"]

# The characters kept in the page's fonts: Latin-1 and Latin Extended-A, general
# punctuation, the euro and trade mark signs, arrows, minus and the replacement character.
# Every text of the game fits in these; the full fonts are ten times the size.
FONT_CHARACTERS = "U+0020-007E,U+00A0-017F,U+2000-206F,U+20AC,U+2122,U+2190-2193,U+2212,U+FFFD"

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"
PNG_HEADER_BYTES = 33  # signature, then the IHDR chunk: length, type, 13 bytes, CRC


def warn(text):
    print(f"[web] warning: {text}", file=sys.stderr)


def content_files(root):
    found = []
    for folder, dirs, files in os.walk(root):
        dirs.sort()
        for name in sorted(files):
            rel = os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")
            if not any(fnmatch.fnmatch(rel, p) for p in BUILD_FILES):
                found.append(rel)
    return found


def late_package_of(rel):
    for index, (_, patterns) in enumerate(LATE_PACKAGES):
        if any(fnmatch.fnmatch(rel, p) for p in patterns):
            return index
    return None


def subset_font(src, dst):
    """The font with only FONT_CHARACTERS, hinting and kerning kept; False when it cannot."""
    tool = shutil.which("pyftsubset")
    if tool is None:
        return False
    result = subprocess.run(
        [tool, src, f"--unicodes={FONT_CHARACTERS}", "--layout-features=*", "--legacy-kern",
         "--name-IDs=*", "--notdef-outline", f"--output-file={dst}"],
        stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    # It names the tables it drops (FFTM, a font tool's timestamp) on standard error.
    if result.returncode != 0 or not os.path.isfile(dst):
        warn(f"pyftsubset failed on {src}: {result.stderr.strip()}")
        return False
    return True


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--content", required=True)
    parser.add_argument("--first", required=True)
    parser.add_argument("--late-dir", required=True)
    parser.add_argument("--late-prefix", required=True)
    parser.add_argument("--index", required=True)
    args = parser.parse_args()

    files = content_files(args.content)
    if not files:
        sys.exit(f"pack.py: no content in {args.content}")

    # Written beside the old output and swapped in at the end, so an interrupted run never
    # leaves a half-filled folder behind for the link.
    parent = os.path.dirname(os.path.abspath(args.first))
    os.makedirs(parent, exist_ok=True)
    staging = tempfile.mkdtemp(prefix=".first-", dir=parent)
    os.chmod(staging, 0o755)
    try:
        pack(args, files, staging)
    finally:
        if os.path.isdir(staging):
            shutil.rmtree(staging)


def pack(args, files, staging):
    late = [[] for _ in LATE_PACKAGES]
    fonts_whole = []
    for rel in files:
        src = os.path.join(args.content, rel)
        dst = os.path.join(staging, rel)
        os.makedirs(os.path.dirname(dst), exist_ok=True)
        package = late_package_of(rel)
        if package is not None:
            late[package].append(rel)
            if rel.endswith(".png"):
                with open(src, "rb") as f:
                    head = f.read(PNG_HEADER_BYTES)
                if not head.startswith(PNG_SIGNATURE):
                    sys.exit(f"pack.py: {src} is not a PNG file")
                with open(dst, "wb") as f:
                    f.write(head)
            continue
        if rel.endswith(".ttf") and subset_font(src, dst):
            continue
        if rel.endswith(".ttf"):
            fonts_whole.append(rel)
        shutil.copyfile(src, dst)
    if fonts_whole:
        warn("fonts kept whole (install fonttools for pyftsubset): " + ", ".join(fonts_whole))

    os.makedirs(args.late_dir, exist_ok=True)
    index = {"packages": []}
    for (name, _), members in zip(LATE_PACKAGES, late):
        if not members:
            continue
        url = f"{args.late_prefix}{name}.data"
        entries = []
        offset = 0
        with open(os.path.join(args.late_dir, url + ".part"), "wb") as out:
            for rel in members:
                with open(os.path.join(args.content, rel), "rb") as f:
                    data = f.read()
                out.write(data)
                entries.append([rel, offset, len(data)])
                offset += len(data)
        os.replace(os.path.join(args.late_dir, url + ".part"), os.path.join(args.late_dir, url))
        index["packages"].append({"url": url, "bytes": offset, "files": entries})
    # A package this content no longer has must not linger beside the page.
    kept = {p["url"] for p in index["packages"]}
    for name, _ in LATE_PACKAGES:
        stale = os.path.join(args.late_dir, f"{args.late_prefix}{name}.data")
        if f"{args.late_prefix}{name}.data" not in kept and os.path.exists(stale):
            os.remove(stale)

    with open(args.index + ".part", "w") as f:
        json.dump(index, f, separators=(",", ":"))
        f.write("\n")
    os.replace(args.index + ".part", args.index)
    if os.path.isdir(args.first):
        shutil.rmtree(args.first)
    os.replace(staging, args.first)


if __name__ == "__main__":
    main()
