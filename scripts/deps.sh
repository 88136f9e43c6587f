# Sourced by ./play and ./test: makes sure the Debian packages a command needs are installed.
# ensure_packages PKG...: installs what is missing through apt-get when root; otherwise
# prints the exact command to run and exits 1.
ensure_packages() {
  local missing=()
  local pkg
  for pkg in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$pkg")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing missing packages: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get install -y --no-install-recommends "${missing[@]}" \
      || { apt-get update && apt-get install -y --no-install-recommends "${missing[@]}"; } \
      || { echo "apt-get could not install: ${missing[*]}" >&2; exit 1; }
  else
    echo "Missing packages: ${missing[*]}" >&2
    echo "Install them with:" >&2
    echo "  sudo apt-get install -y --no-install-recommends ${missing[*]}" >&2
    exit 1
  fi
}

BUILD_PACKAGES=(build-essential cmake pkg-config libsdl2-dev libsdl2-ttf-dev libgl-dev libfontconfig-dev
                fonts-wqy-microhei libglm-dev nlohmann-json3-dev libcli11-dev libfmt-dev libtomlplusplus-dev)
# xvfb and xauth give the window tests a display of their own, xdotool and x11-utils (xprop) a
# pointer and keys to use there and the window's title to read; chromium and python3-websocket
# play the web build in a browser; desktop-file-utils and appstream validate the package's
# .desktop entry and metadata.
TEST_PACKAGES=(libgtest-dev libgmock-dev xvfb xauth xdotool x11-utils chromium python3-websocket desktop-file-utils appstream)
# The libFuzzer targets (fuzz/): clang and its sanitizer and fuzzer runtimes.
FUZZ_PACKAGES=(clang libclang-rt-14-dev)
# The browser build: Emscripten, whose tools need node's acorn; fmt, GLM, nlohmann-json and toml++ headers.
WEB_PACKAGES=(emscripten node-acorn cmake libfmt-dev libglm-dev nlohmann-json3-dev libtomlplusplus-dev)

jobs_for_build() {
  local n
  n=$(nproc 2>/dev/null || echo 2)
  echo "$n"
}

# build_web: builds the browser version into build/web (page, skyraid.js, skyraid.wasm, icons).
build_web() {
  # Emscripten's tools look for acorn among Debian's node modules, which a node from elsewhere
  # does not search by itself.
  export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
  emcmake cmake -S . -B build/web -DCMAKE_BUILD_TYPE=Release -DSKYRAID_TESTS=OFF -DSKYRAID_BENCH=OFF >/dev/null
  cmake --build build/web -j "$(jobs_for_build)"
}

# build_package: builds the release game and its .deb into build/release
# (skyraid_VERSION_ARCH.deb; dpkg-shlibdeps, from build-essential's dpkg-dev, finds its libraries).
build_package() {
  cmake --preset release >/dev/null
  cmake --build --preset release -j "$(jobs_for_build)"
  cpack --preset release
}

# build_fuzz: builds the libFuzzer targets into build/fuzz (fuzz/README.md says how to run them).
build_fuzz() {
  cmake --preset fuzz >/dev/null
  cmake --build --preset fuzz -j "$(jobs_for_build)"
}
