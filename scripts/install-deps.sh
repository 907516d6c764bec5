#!/usr/bin/env bash
# Installs the Debian packages Korvane needs, when they are missing.
#   scripts/install-deps.sh game   what building and playing the game needs
#   scripts/install-deps.sh web    what building the page (the browser edition) needs
#   scripts/install-deps.sh        all of that, and what the tools, tests and the package need
set -euo pipefail
game_packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-wayland libwayland-dev libsdl2-dev libasound2-dev libopenmpt-dev
  nlohmann-json3-dev libfmt-dev libfast-float-dev zlib1g-dev
  fonts-dejavu-core
)
development_packages=(
  clang libclang-rt-14-dev libgif-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xdotool imagemagick pulseaudio pulseaudio-utils sox libx11-dev iproute2
  sway wtype grim jq
  chromium
  appstream appstream-compose desktop-file-utils
  dpkg-dev file lintian
)
# The page: emscripten, the header-only libraries it compiles, and Node with npm (the image's own
# Node counts: Debian's is installed only when there is none).
web_packages=(cmake ninja-build nlohmann-json3-dev libfmt-dev libfast-float-dev emscripten)
command -v node >/dev/null || web_packages+=(nodejs)
command -v npm >/dev/null || web_packages+=(npm)
case ${1:-all} in
  game) packages=("${game_packages[@]}") ;;
  web) packages=("${web_packages[@]}") ;;
  *) packages=("${game_packages[@]}" "${development_packages[@]}" "${web_packages[@]}") ;;
esac

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0
echo "Installing missing packages: ${missing[*]}"
sudo_cmd=()
[[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
