#!/usr/bin/env bash
# The browser build, on Debian 12:
#   scripts/web.sh build         install what is missing, build the game into web-dist/
#   scripts/web.sh smoke         the same for the small smoke page (web/smoke/)
#   scripts/web.sh serve [PORT]  serve web-dist/ on 127.0.0.1 (default port 8080)
#   scripts/web.sh test [ARGS]   open web-dist/ in headless Chromium and check it
#                                (ARGS go to tests/web/run.mjs, e.g. --update)
#   scripts/web.sh deps          only build (or find) the cached libraries
# PAIRFALL_WEB_CACHE overrides the library cache folder (default ~/.cache/pairfall-web).
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
DIST=$ROOT/web-dist
JOBS=${PAIRFALL_WEB_JOBS:-8}

# Emscripten's JavaScript optimiser needs Debian's node modules (acorn).
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

# What the browser build needs, and what the native build of the content needs.
# fonttools cuts the page's fonts down to the characters the game shows (web/pack.py).
WEB_PACKAGES=(emscripten chromium dpkg-dev python3 nlohmann-json3-dev fonts-dejavu-core fonttools)
NATIVE_PACKAGES=(cmake g++ make pkg-config libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev
                 libsdl2-mixer-dev libcairo2-dev libgtest-dev libgmock-dev libbenchmark-dev)

say() { echo "[web] $*" >&2; }
die() { echo "[web] error: $*" >&2; exit 1; }
as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

install_missing() {
  local missing=() p
  for p in "${WEB_PACKAGES[@]}" "${NATIVE_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  # Node may come from elsewhere than Debian (it then brings its own npm).
  command -v node >/dev/null || missing+=(nodejs)
  command -v npm >/dev/null || missing+=(npm)
  [ ${#missing[@]} -eq 0 ] && return 0
  say "installing: ${missing[*]}"
  as_root apt-get update -qq
  DEBIAN_FRONTEND=noninteractive as_root apt-get install -y -qq "${missing[@]}"
}

deps_prefix() { "$ROOT/web/deps.sh" | tail -n1; }

# Content is generated natively (the generator draws with cairo) and preloaded as it is.
native_content() {
  say "native content build (build/release)"
  if ! cmake --preset release >/dev/null; then
    say "warning: the native release build does not configure; the page gets the content already there"
    return 0
  fi
  if ! cmake --build --preset release -j"$JOBS" --target pairfall_content; then
    say "warning: pairfall_content did not build; the page gets the content already there"
  fi
}

# Copies a page into web-dist/. build-info.json says which app it is (the test picks its
# checks by it) and which files the page fetches only after its first frame.
stage() {
  local build=$1 app=$2 index=${3:-} f
  local late=()
  if [ -n "$index" ] && [ -f "$index" ]; then
    mapfile -t late < <(python3 -c 'import json,sys; [print(p["url"]) for p in json.load(open(sys.argv[1]))["packages"]]' "$index")
  fi
  rm -rf "$DIST"
  mkdir -p "$DIST"
  cp "$build/pairfall.html" "$DIST/index.html"
  for f in pairfall.js pairfall.wasm pairfall.data "${late[@]}"; do
    [ -f "$build/$f" ] && cp "$build/$f" "$DIST/"
  done
  local names=""
  for f in "${late[@]}"; do names+="${names:+, }\"$f\""; done
  printf '{"app": "%s", "deps": "%s", "late": [%s]}\n' "$app" "$(basename "$PREFIX")" "$names" >"$DIST/build-info.json"
  say "web-dist/ ready:"
  (cd "$DIST" && ls -l | tail -n +2) >&2
}

emscripten_build() {
  local src=$1 build=$2 target=$3
  shift 3
  emcmake cmake -S "$src" -B "$build" -DCMAKE_BUILD_TYPE=MinSizeRel -DPAIRFALL_WEB_DEPS="$PREFIX" "$@" >/dev/null
  cmake --build "$build" -j"$JOBS" --target "$target"
}

test_tools() {
  local dir=$ROOT/tests/web
  if [ ! -d "$dir/node_modules/playwright-core" ] || [ "$dir/package-lock.json" -nt "$dir/node_modules/.package-lock.json" ]; then
    say "npm ci in tests/web"
    # The browser is Debian's chromium; never let npm fetch one.
    (cd "$dir" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
  fi
}

cmd=${1:-}
shift || true
case "$cmd" in
  deps)
    install_missing
    PREFIX=$(deps_prefix)
    echo "$PREFIX"
    ;;
  build)
    install_missing
    PREFIX=$(deps_prefix)
    native_content
    emscripten_build "$ROOT" "$ROOT/build/web" pairfall \
      -DPAIRFALL_BUILD_TESTS=OFF -DPAIRFALL_WEB_CONTENT="$ROOT/build/release/content"
    stage "$ROOT/build/web/app" game "$ROOT/build/web/pairfall-pack/late.json"
    ;;
  smoke)
    install_missing
    PREFIX=$(deps_prefix)
    emscripten_build "$ROOT/web/smoke" "$ROOT/build/web-smoke" pairfall_smoke
    stage "$ROOT/build/web-smoke" smoke
    ;;
  serve)
    [ -f "$DIST/index.html" ] || die "nothing in web-dist/; run scripts/web.sh build (or smoke) first"
    exec node "$ROOT/web/serve.mjs" "$DIST" "${1:-8080}"
    ;;
  test)
    [ -f "$DIST/index.html" ] || die "nothing in web-dist/; run scripts/web.sh build (or smoke) first"
    install_missing
    test_tools
    exec node "$ROOT/tests/web/run.mjs" --dist "$DIST" "$@"
    ;;
  *)
    echo "usage: scripts/web.sh build|smoke|serve [PORT]|test [--update]|deps" >&2
    exit 2
    ;;
esac
