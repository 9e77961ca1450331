#!/usr/bin/env bash
# Runs a built suite round after round while every core is kept busy, to find the tests whose
# verdict depends on the machine's speed. A test that fails in any round is a fault to fix at
# its cause; the summary names every failure of every round.
#
#   scripts/soak.sh BUILD [ROUNDS]     BUILD is a build folder (build, build-asan), ROUNDS 5
#
# Environment: SOAK_LOAD (busy workers, default the number of cores), JOBS (tests at once).
set -uo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:?usage: $0 BUILD [ROUNDS]}
[[ $build = /* ]] || build=$root/$build
rounds=${2:-5}
jobs=${JOBS:-$(nproc)}
load=${SOAK_LOAD:-$(nproc)}

bash "$root/scripts/install-deps.sh" stress-ng
[ -f "$build/CMakeCache.txt" ] || { echo "no build in $build" >&2; exit 2; }
grep -q '^MORVEK_SANITIZE:BOOL=ON' "$build/CMakeCache.txt" && source "$root/scripts/sanitizer-env.sh"

stress-ng --cpu "$load" --quiet &
stress=$!
trap 'kill $stress 2>/dev/null; wait $stress 2>/dev/null' EXIT

logs=$build/soak
mkdir -p "$logs"
failed_rounds=0
for round in $(seq 1 "$rounds"); do
    start=$(date +%s)
    log=$logs/round-$round.log
    (cd "$build" && ctest -j "$jobs" --timeout 900 -LE fuzz --output-on-failure) >"$log" 2>&1
    status=$?
    summary=$(grep -E '^[0-9]+% tests passed' "$log" || echo "no summary")
    echo "round $round: $summary, $(($(date +%s) - start)) s"
    if [ $status -ne 0 ]; then
        failed_rounds=$((failed_rounds + 1))
        sed -n '/The following tests FAILED/,$p' "$log" | grep -E '^\s+[0-9]+ - ' || true
        echo "  (log: $log)"
    fi
done
echo "soak: $failed_rounds of $rounds rounds failed under a load of $load busy workers"
[ $failed_rounds -eq 0 ]
