#!/usr/bin/env bash
# Builds the SDL2 family (SDL2, freetype, SDL2_ttf, SDL2_image, SDL2_mixer) as static
# WebAssembly libraries from Debian's own source packages, once per set of versions, into
# a cache folder outside the source tree. Emscripten's ports would download their sources
# at build time, which we cannot do, so we build the same libraries the native game uses.
#
#   web/deps.sh          build if missing; the last line on stdout is the install prefix
#   web/deps.sh --key    print the cache key only
#
# PAIRFALL_WEB_CACHE overrides the cache folder (default ~/.cache/pairfall-web).
# Logs of each library build go to <cache>/logs-<key>/.
set -euo pipefail

HERE=$(cd "$(dirname "$0")" && pwd)
CACHE=${PAIRFALL_WEB_CACHE:-$HOME/.cache/pairfall-web}
JOBS=${PAIRFALL_WEB_JOBS:-8}

# Debian source package -> the binary package whose version we key on.
SOURCES=(libsdl2 freetype libsdl2-ttf libsdl2-image libsdl2-mixer nlohmann-json3)
declare -A BINARY=([libsdl2]=libsdl2-dev [freetype]=libfreetype-dev [libsdl2-ttf]=libsdl2-ttf-dev
                   [libsdl2-image]=libsdl2-image-dev [libsdl2-mixer]=libsdl2-mixer-dev
                   [nlohmann-json3]=nlohmann-json3-dev)

log() { echo "[web deps] $*" >&2; }
die() { echo "[web deps] error: $*" >&2; exit 1; }
as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

# The version apt would give us for a source package: the installed one if present
# (so a cached build is found without touching the network), otherwise the candidate.
source_version() {
  local bin=${BINARY[$1]} v
  v=$(dpkg-query -W -f='${db:Status-Abbrev} ${source:Version}' "$bin" 2>/dev/null | awk '/^ii/{print $2}')
  if [ -z "$v" ]; then
    v=$(apt-cache policy "$bin" 2>/dev/null | awk '/Candidate:/{print $2}')
  fi
  [ -n "$v" ] && [ "$v" != "(none)" ] || die "no version of $bin known to apt (run apt-get update?)"
  echo "$v"
}

versions_text() {
  echo "emscripten $(cat "$(dirname "$(readlink -f "$(command -v emcc)")")/emscripten-version.txt" 2>/dev/null || emcc -dumpversion)"
  local s
  for s in "${SOURCES[@]}"; do echo "$s $(source_version "$s")"; done
  # The recipe is part of the key: changing a build step or flag below rebuilds, a comment
  # does not (bash prints functions without their comments).
  echo "recipe $(declare -f build_all cmake_lib | sha256sum | cut -c1-16)"
}

# apt-get source needs deb-src entries; mirror the machine's Debian entries if there are none.
ensure_deb_src() {
  if grep -rqsE '^[[:space:]]*(deb-src[[:space:]]|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    return 0
  fi
  local codename out=/etc/apt/sources.list.d/pairfall-deb-src
  codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
  [ -n "$codename" ] || die "cannot tell the Debian release from /etc/os-release"
  log "adding deb-src entries for $codename"
  local f tmp
  tmp=$(mktemp)
  # deb822 stanzas: keep those whose Suites are this release's, turned into deb-src.
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -e "$f" ] || continue
    awk -v rel="$codename" '
      function flush() { if (keep && text != "") printf "%s\n", text; text = ""; keep = 0 }
      /^[[:space:]]*$/ { flush(); next }
      /^#/ { next }
      /^Types:/ { text = text "Types: deb-src\n"; next }
      /^Suites:/ { n = split($0, s, /[[:space:]]+/); for (i = 2; i <= n; i++) if (s[i] ~ ("^" rel "(-|$)")) keep = 1 }
      { text = text $0 "\n" }
      END { flush() }' "$f" >>"$tmp"
  done
  if [ -s "$tmp" ]; then
    as_root install -m 0644 "$tmp" "$out.sources"
  else
    # One-line format: mirror every "deb" line of this release.
    grep -hE "^[[:space:]]*deb[[:space:]].*[[:space:]]$codename(-[a-z]+)?[[:space:]]" \
      /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null | sed -E 's/^([[:space:]]*)deb /\1deb-src /' >"$tmp" || true
    [ -s "$tmp" ] || die "found no Debian $codename entry in the apt sources to mirror as deb-src"
    as_root install -m 0644 "$tmp" "$out.list"
  fi
  rm -f "$tmp"
  as_root apt-get update -qq
}

fetch_sources() {
  local dir=$1 s v
  mkdir -p "$dir"
  ensure_deb_src
  for s in libsdl2 freetype libsdl2-ttf libsdl2-image libsdl2-mixer; do
    v=$(source_version "$s")
    log "fetching source $s $v"
    (cd "$dir" && { apt-get source -qq --download-only "$s=$v" >/dev/null 2>&1 ||
                    apt-get source -qq --download-only "$s" >/dev/null; }) || die "apt-get source $s failed"
  done
  local dsc
  for dsc in "$dir"/*.dsc; do
    (cd "$dir" && dpkg-source -x --no-check "$(basename "$dsc")" >/dev/null) || die "cannot unpack $dsc"
  done
}

# The unpacked tree of a source package: the directory holding its top CMakeLists.txt.
tree_of() {
  local d
  d=$(find "$1" -maxdepth 1 -mindepth 1 -type d -name "$2-*" | sort | head -n1)
  [ -n "$d" ] && [ -f "$d/CMakeLists.txt" ] || die "no unpacked $2 tree in $1"
  echo "$d"
}

cmake_lib() {
  local name=$1 src=$2 build=$3 prefix=$4 logs=$5
  shift 5
  log "building $name"
  {
    emcmake cmake -S "$src" -B "$build/$name" -DCMAKE_BUILD_TYPE=MinSizeRel \
      -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
      -DBUILD_SHARED_LIBS=OFF "$@" &&
    cmake --build "$build/$name" -j"$JOBS" &&
    cmake --install "$build/$name"
  } >"$logs/$name.log" 2>&1 || die "$name failed; see $logs/$name.log"
}

build_all() {
  local work=$1 prefix=$2 logs=$3
  local src=$work/src build=$work/build
  fetch_sources "$src"
  mkdir -p "$build" "$prefix"

  cmake_lib SDL2 "$(tree_of "$src" libsdl2)" "$build" "$prefix" "$logs" \
    -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF

  cmake_lib freetype "$(tree_of "$src" freetype)" "$build" "$prefix" "$logs" \
    -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON

  cmake_lib SDL2_ttf "$(tree_of "$src" libsdl2-ttf)" "$build" "$prefix" "$logs" \
    -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF

  cmake_lib SDL2_image "$(tree_of "$src" libsdl2-image)" "$build" "$prefix" "$logs" \
    -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=OFF \
    -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF \
    -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF \
    -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF

  cmake_lib SDL2_mixer "$(tree_of "$src" libsdl2-mixer)" "$build" "$prefix" "$logs" \
    -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_WAVE=ON \
    -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_MP3=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF

  # nlohmann/json is header-only; a copy keeps the host's /usr/include off the browser build's
  # include path, where it would shadow Emscripten's own C library headers.
  local nl
  nl=$(dpkg -L nlohmann-json3-dev 2>/dev/null | grep -m1 '/nlohmann/json.hpp$' || true)
  [ -n "$nl" ] || nl=/usr/include/nlohmann/json.hpp
  [ -f "$nl" ] || die "nlohmann/json.hpp not found (is nlohmann-json3-dev installed?)"
  mkdir -p "$prefix/include"
  cp -r "$(dirname "$nl")" "$prefix/include/"
}

main() {
  command -v emcc >/dev/null || die "emcc not found (apt-get install emscripten)"
  local versions key
  versions=$(versions_text)
  key=$(echo "$versions" | sha256sum | cut -c1-12)
  if [ "${1:-}" = "--key" ]; then echo "$key"; return 0; fi

  local prefix=$CACHE/deps-$key
  if [ -f "$prefix/VERSIONS" ]; then
    log "cached: $prefix"
    echo "$prefix"
    return 0
  fi

  log "building into $prefix (about 5 minutes, once)"
  local work=$CACHE/work-$key logs=$CACHE/logs-$key staging=$CACHE/deps-$key.partial
  rm -rf "$work" "$staging"
  mkdir -p "$work" "$logs"
  build_all "$work" "$staging" "$logs"
  echo "$versions" >"$staging/VERSIONS"
  rm -rf "$prefix"
  mv "$staging" "$prefix"
  rm -rf "$work"
  log "done: $prefix"
  echo "$prefix"
}

main "$@"
