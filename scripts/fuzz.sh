#!/usr/bin/env bash
# Builds the fuzz targets in the sanitized build folder (clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer; the folder scripts/sanitize.sh builds) and runs them.
#
#   scripts/fuzz.sh smoke   each target over its seeds, then a few seconds (the test stage)
#   scripts/fuzz.sh run     each target until it has run FUZZ_RUNS inputs (default 1 000 000)
#                           or for FUZZ_SECONDS (default 5400), whichever comes first, one after
#                           the other, and a table of executions, wall and processor time,
#                           executions per second of each, and corpus size per target
#
# fuzz/flags.txt holds further flags of single targets (an input length cap).
#
# Environment: FUZZ_BUILD (default build-asan), FUZZ_RUNS, FUZZ_SECONDS, FUZZ_SMOKE_SECONDS
# (default 5), JOBS (build jobs), FUZZ_TARGETS (names without "fuzz_", default all).
set -euo pipefail

mode=${1:-smoke}
root=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD:-build-asan}
[[ $build = /* ]] || build=$root/$build
seconds=${FUZZ_SECONDS:-5400}
runs=${FUZZ_RUNS:-1000000}
smoke_seconds=${FUZZ_SMOKE_SECONDS:-5}
jobs=${JOBS:-$(nproc)}

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G "${GENERATOR:-Ninja}" -DMORVEK_SANITIZE=ON \
    -DMORVEK_FUZZ_SMOKE_SECONDS="$smoke_seconds" >/dev/null
cmake --build "$build" -j "$jobs" --target fuzzers

targets=${FUZZ_TARGETS:-$(cd "$root/fuzz" && ls fuzz_*.cpp | sed 's/^fuzz_//; s/\.cpp$//')}

case $mode in
smoke)
    start=$(date +%s)
    (cd "$build" && ctest -L fuzz --output-on-failure -j "$jobs")
    echo "fuzz smoke: $(($(date +%s) - start)) s"
    ;;
run)
    # Wall time and the target's own processor time: on a shared machine only the second tells
    # what a core does.
    printf '%-18s %12s %8s %8s %8s %10s %8s\n' target executions seconds exec/s cpu-s exec/cpu-s corpus
    status=0
    LC_NUMERIC=C
    TIMEFORMAT='%U %S'
    for t in $targets; do
        work=$build/fuzz/corpus/$t
        mkdir -p "$work"
        log=$build/fuzz/$t.log
        read -ra flags <<<"$(sed -n "s/^$t //p" "$root/fuzz/flags.txt")"
        start=$(date +%s%N)
        if { time ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
            "$build/fuzz/fuzz_$t" -runs="$runs" -max_total_time="$seconds" -timeout=20 \
            -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$build/fuzz/crash-$t-" \
            "${flags[@]}" "$work" "$root/fuzz/corpus/$t" >"$log" 2>&1; } 2>"$log.time"; then
            result=""
        else
            result="  FAILED (see $log)"
            status=1
        fi
        elapsed=$(($(date +%s%N) - start))
        executed=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | tail -1 | grep -o '[0-9]*$' || true)
        awk -v t="$t" -v n="${executed:-0}" -v wall="$elapsed" -v corpus="$(ls "$work" | wc -l)" \
            -v result="$result" '{
                wall /= 1e9; cpu = $1 + $2
                printf "%-18s %12d %8.0f %8.0f %8.1f %10.0f %8d%s\n", t, n, wall, n / (wall > 0 ? wall : 1),
                    cpu, n / (cpu > 0 ? cpu : 0.01), corpus, result
            }' "$log.time"
    done
    exit $status
    ;;
*)
    echo "usage: $0 smoke|run" >&2
    exit 2
    ;;
esac
