#!/usr/bin/env bash
# Installs what only `make bench` needs: the peer programs measured side by side and the X
# tools that time their first window. Kept out of the build and test dependencies so that CI
# does not pay for them. Only packages not installed yet are requested.
set -euo pipefail

packages=(handbrake-cli mystiq qwinff xvfb xauth xdotool x11-utils linux-perf valgrind)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing for the benchmarks: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
