#!/usr/bin/env bash
# Builds the whole suite with AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer in
# its own folder and runs every test there. Any report fails the test it came from.
#
# SANITIZE_GUI=0 leaves out the windows and their tests (about half the build time) for a
# quicker check of the Qt-free code.
#
# Environment: ASAN_BUILD (default build-asan), JOBS, SANITIZE_GUI (default 1).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${ASAN_BUILD:-build-asan}
[[ $build = /* ]] || build=$root/$build
jobs=${JOBS:-$(nproc)}

start=$(date +%s)
cmake -S "$root" -B "$build" -G "${GENERATOR:-Ninja}" -DMORVEK_SANITIZE=ON >/dev/null
if [ "${SANITIZE_GUI:-1}" = 1 ]; then
    cmake --build "$build" -j "$jobs"
    exclude='^$'
else
    areas='common|platform|core|encoder|media|persistence|localization|cli|tolvix'
    mapfile -t targets < <(cmake --build "$build" --target help |
        grep -oE "^(\.\.\. )?(${areas})_test_[a-z0-9_]+" | sed "s/^\.\.\. //" | sort -u)
    cmake --build "$build" -j "$jobs" --target "${targets[@]}" StartTolvix program_folder
    exclude='^gui\.|_NOT_BUILT$'
fi
built=$(date +%s)

# Leaks are reported at the exit of every test program; the suppressions name only one-time
# allocations of system libraries (see scripts/lsan.supp), never our code.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1
export LSAN_OPTIONS=suppressions=$root/scripts/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
(cd "$build" && ctest --output-on-failure -j "$jobs" --timeout 900 -E "$exclude")
echo "sanitizer stage: build $((built - start)) s, tests $(($(date +%s) - built)) s"
