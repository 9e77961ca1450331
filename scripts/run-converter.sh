#!/usr/bin/env bash
# Starts the converter; without a display it starts it on a virtual display (Xvfb).
set -u
program=$1
shift
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    display=:99
    echo "No display found: starting the converter on the virtual display $display (Xvfb)."
    Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    trap 'kill $xvfb_pid 2>/dev/null' EXIT
    sleep 1
    DISPLAY=$display "$program" "$@"
else
    exec "$program" "$@"
fi
