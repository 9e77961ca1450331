#!/usr/bin/env bash
# Builds the suite's Debian package with CPack into <build>/package and checks it: the package
# with lintian (no error may remain), the menu entries with desktop-file-validate and the
# software-centre record with appstreamcli.
# Usage: make-deb.sh [build folder]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
build=${1:-build}

cmake --build "$build" -j "${JOBS:-2}" --target rendomat rendomat-cli Tolvix StartTolvix install_files
rm -f "$build"/package/*.deb
(cd "$build" && cpack -G DEB)
deb=$(ls "$build"/package/*.deb)

desktop-file-validate packaging/*.desktop
appstreamcli validate --no-net packaging/*.metainfo.xml
lintian --fail-on error "$deb"
echo "Package: $deb"
