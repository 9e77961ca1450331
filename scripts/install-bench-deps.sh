#!/usr/bin/env bash
# Installs what only `make bench` needs: the peer programs measured side by side and the X
# tools that time their first window. Kept out of the build and test dependencies so that CI
# does not pay for them.
set -euo pipefail
exec bash "$(dirname "$0")/install-deps.sh" \
    handbrake-cli mystiq qwinff xvfb xauth xdotool x11-utils linux-perf valgrind
