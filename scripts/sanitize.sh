#!/usr/bin/env bash
# Builds the whole suite with AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer in
# its own folder (clang; the fuzz targets are built there too, see scripts/fuzz.sh) and runs
# every test there but the fuzz runs. Any report fails the test it came from.
#
#   scripts/sanitize.sh [all|build|test]   both steps (the default), or one of them
#
# SANITIZE_GUI=0 leaves out the windows and their tests (about half the build time) for a
# quicker check of the Qt-free code.
#
# Environment: ASAN_BUILD (default build-asan), JOBS (build jobs), TEST_JOBS (tests at once,
# default JOBS), SANITIZE_GUI (default 1).
set -euo pipefail

mode=${1:-all}
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ASAN_BUILD:-build-asan}
[[ $build = /* ]] || build=$root/$build
jobs=${JOBS:-$(nproc)}
test_jobs=${TEST_JOBS:-$jobs}

build_suite() {
    CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G "${GENERATOR:-Ninja}" \
        -DMORVEK_SANITIZE=ON >/dev/null
    if [ "${SANITIZE_GUI:-1}" = 1 ]; then
        cmake --build "$build" -j "$jobs"
        return
    fi
    # The window-free test areas, as the build lists them.
    local areas targets
    areas=$(paste -sd '|' "$build/test-areas.txt")
    mapfile -t targets < <(cmake --build "$build" --target help |
        grep -oE "^(\.\.\. )?(${areas})_test_[a-z0-9_]+" | sed "s/^\.\.\. //" | sort -u)
    cmake --build "$build" -j "$jobs" --target "${targets[@]}" StartTolvix program_folder
}

run_suite() {
    local exclude='^$'
    [ "${SANITIZE_GUI:-1}" = 1 ] || exclude='^gui\.|_NOT_BUILT$'
    source "$root/scripts/sanitizer-env.sh"
    bash "$root/scripts/seed-test-costs.sh" "$build"
    (cd "$build" && ctest --output-on-failure -j "$test_jobs" --timeout 900 -E "$exclude" -LE fuzz)
}

start=$(date +%s)
case $mode in
all)
    build_suite
    built=$(date +%s)
    run_suite
    echo "sanitizer stage: build $((built - start)) s, tests $(($(date +%s) - built)) s"
    ;;
build)
    build_suite
    echo "sanitized build: $(($(date +%s) - start)) s"
    ;;
test)
    run_suite
    echo "sanitized tests: $(($(date +%s) - start)) s"
    ;;
*)
    echo "usage: $0 [all|build|test]" >&2
    exit 2
    ;;
esac
