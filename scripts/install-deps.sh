#!/usr/bin/env bash
# Installs the Debian packages the project needs to build, run and test, or the packages given
# as arguments instead. Only packages that are not installed yet are requested, so a prepared
# machine costs nothing.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-svg-dev libgl-dev qt6-gtk-platformtheme
    ffmpeg libmediainfo0v5 parallel
    libgtest-dev libgmock-dev googletest libbenchmark-dev
    xvfb xauth x11-apps imagemagick
    desktop-file-utils xdg-utils
    clang libclang-rt-14-dev lld
    fonts-dejavu-core
    openbox x11-utils xdotool
    dbus-daemon
)
[ $# -gt 0 ] && packages=("$@")

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
