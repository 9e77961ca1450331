#!/usr/bin/env bash
# Gives a build folder that has never run its tests the usual run times of the longest ones
# (tests/test-costs.txt), so that CTest starts them first instead of last: on a clean clone the
# suite otherwise ends with one long test running on an idle machine. CTest keeps its own figures
# from then on; the file is only an ordering hint, and a test missing from it just starts later.
#
#   scripts/seed-test-costs.sh BUILD
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
costs=${1:?usage: $0 BUILD}/Testing/Temporary/CTestCostData.txt
if [ ! -s "$costs" ]; then
    mkdir -p "$(dirname "$costs")"
    cp "$root/tests/test-costs.txt" "$costs"
fi
