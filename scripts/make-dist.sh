#!/usr/bin/env bash
# Lays out the portable suite folder:
#   StartTolvix                      the starter, at the top
#   Tolvix_Suite/Tolvix              the launcher
#   Tolvix_Suite/tolvix.ini          its registry (relative Dir entries)
#   Tolvix_Suite/Rendomat/           the converter's program folder: rendomat, rendomat-cli,
#                                    lang/, data/, profiles/ and an empty tools/ (ffmpeg and
#                                    the MediaInfo library then come from the system)
# Usage: make-dist.sh [build folder] [output folder]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
build=${1:-build}
dist=${2:-dist}
case "$dist" in
"" | "/" | "." | "..") echo "refusing to lay out the suite in '$dist'" >&2; exit 1 ;;
esac

cmake --build "$build" -j "${JOBS:-2}" --target rendomat rendomat-cli Tolvix StartTolvix

suite="$dist/Tolvix_Suite"
converter="$suite/Rendomat"
rm -rf "$dist"
mkdir -p "$converter/tools"
install -m 755 "$build/bin/StartTolvix" "$dist/"
install -m 755 "$build/bin/Tolvix" "$suite/"
install -m 644 tolvix/tolvix.ini "$suite/"
install -m 755 "$build/bin/rendomat" "$build/bin/rendomat-cli" "$converter/"
for folder in lang data profiles; do
    mkdir -p "$converter/$folder"
    cp -R "$folder/." "$converter/$folder/"
    rm -f "$converter/$folder/.keep"
done
echo "Suite laid out in $dist: run ./StartTolvix there."
