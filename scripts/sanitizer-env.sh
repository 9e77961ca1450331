# The sanitizer runtime's options for running tests of the sanitized build; sourced by the
# scripts that run them.
#
# Leaks are reported at the exit of every test program; the suppressions name only one-time
# allocations of system libraries (see scripts/lsan.supp), never our code.
#
# strndup is not checked: the X keyboard library (xkbcommon, which the toolkit uses on a real
# display) copies names out of unterminated reply buffers with strndup, which is correct, but
# which the strict string check reads as an overflow. Our code never calls strndup.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1:intercept_strndup=0
export LSAN_OPTIONS=suppressions=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
