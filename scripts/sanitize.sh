#!/usr/bin/env bash
# Builds the whole suite with AddressSanitizer and UndefinedBehaviorSanitizer (LeakSanitizer
# included) in its own folder and runs every test there. Any report fails the test it came from.
#
# Environment: ASAN_BUILD (default build-asan), JOBS.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${ASAN_BUILD:-build-asan}
[[ $build = /* ]] || build=$root/$build
jobs=${JOBS:-$(nproc)}

start=$(date +%s)
cmake -S "$root" -B "$build" -G "${GENERATOR:-Ninja}" -DMORVEK_SANITIZE=ON >/dev/null
cmake --build "$build" -j "$jobs"
built=$(date +%s)

# Leaks are reported at exit of every test program; the suppressions name only one-time
# allocations of the libraries we load (see scripts/lsan.supp), never our code.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=0
export LSAN_OPTIONS=suppressions=$root/scripts/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
(cd "$build" && ctest --output-on-failure -j "$jobs" --timeout 900)
echo "sanitizer stage: build $((built - start)) s, tests $(($(date +%s) - built)) s"
