#!/usr/bin/env bash
# The stages of `make test` after the main build: the unit tests, the sanitized suite and the
# fuzz smoke run, in that order; the first failure stops the run.
#
# The unit tests spend much of their time waiting for the programs they start, so the sanitized
# build is compiled while they run. Its output goes to ASAN_BUILD/build.log and is shown when the
# build fails.
#
# Environment: BUILD (default build), ASAN_BUILD (default build-asan), JOBS, TEST_JOBS,
# GENERATOR, FUZZ_SMOKE_SECONDS.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-build}
asan=${ASAN_BUILD:-build-asan}
[[ $asan = /* ]] || asan=$root/$asan
export ASAN_BUILD=$asan FUZZ_BUILD=$asan
export JOBS=${JOBS:-$(nproc)}
export TEST_JOBS=${TEST_JOBS:-$JOBS}

start=$(date +%s)
mkdir -p "$asan"
# A process group of its own, so that a failed unit stage stops the whole build.
set -m
bash "$root/scripts/sanitize.sh" build >"$asan/build.log" 2>&1 &
sanitized_build=$!
set +m
trap 'kill -- -$sanitized_build 2>/dev/null || true' EXIT

bash "$root/scripts/seed-test-costs.sh" "$build"
if ! (cd "$build" && ctest --output-on-failure -j "$TEST_JOBS" --timeout 600); then
    echo "unit stage failed"
    exit 1
fi
unit_done=$(date +%s)
echo "unit stage: tests $((unit_done - start)) s (the sanitized build ran beside them)"

if ! wait $sanitized_build; then
    tail -n 60 "$asan/build.log"
    echo "sanitized build failed (whole output: $asan/build.log)"
    exit 1
fi
trap - EXIT
built=$(date +%s)
echo "sanitized build: $((built - start)) s in all, $((built - unit_done)) s after the unit tests"

bash "$root/scripts/sanitize.sh" test
bash "$root/scripts/fuzz.sh" smoke
echo "test stages: $(($(date +%s) - start)) s after the main build"
