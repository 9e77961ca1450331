#!/usr/bin/env bash
# Runs every benchmark program with repetitions and writes docs/performance.md: the medians of
# each figure, the command that produced it and the machine it ran on. The machine is shared
# and its load drifts, so the load average is taken before every program, and figures meant to
# be compared are measured in the same program run, their repetitions interleaved at random.
# The start-up program runs on a private X server (xvfb-run) for the figures of the peers.
set -euo pipefail

build=${1:-build}
out=${2:-docs/performance.md}
repetitions=${REPETITIONS:-5}
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

raw=$(mktemp -d)
trap 'rm -rf "$raw"' EXIT

cpu_model=$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')
memory=$(awk '/MemTotal/ {printf "%.1f GiB", $2 / 1048576}' /proc/meminfo)

{
    echo "# Performance"
    echo
    echo "Written by \`make bench\` (scripts/bench.sh) on $(date -u '+%Y-%m-%d %H:%M UTC')."
    echo "Each figure is the median of $repetitions repetitions (Google Benchmark"
    echo "\`--benchmark_repetitions=$repetitions\`); \"cv\" is the coefficient of variation over them."
    echo "Wall time drifts with the load of this shared machine: CPU time is the steadier figure"
    echo "for in-process work; for figures that are mostly child processes, compare the ratios"
    echo "taken within one run rather than absolute times."
    echo
    echo "## Machine"
    echo
    echo "- Processors (nproc): $(nproc)"
    echo "- CPU: $cpu_model"
    echo "- Memory: $memory"
    echo "- System: $(uname -sr)"
    echo "- Load average when the run began: $(cut -d' ' -f1-3 /proc/loadavg)"
} >"$raw/head.md"

: >"$raw/body.md"
for program in "$build"/bench/bench_*; do
    [ -x "$program" ] || continue
    name=$(basename "$program")
    load=$(cut -d' ' -f1-3 /proc/loadavg)
    prefix=()
    if [ "$name" = bench_startup ] && command -v xvfb-run >/dev/null; then
        prefix=(xvfb-run -a -s "-screen 0 1280x1024x24 -noreset")
    fi
    command=("${prefix[@]}" "$program" "--benchmark_repetitions=$repetitions"
        "--benchmark_enable_random_interleaving=true"
        "--benchmark_report_aggregates_only=true" "--benchmark_format=json")
    started=$(date +%s)
    echo "running $name (load $load)" >&2
    if ! "${command[@]}" >"$raw/$name.json" 2>"$raw/$name.err"; then
        echo "$name failed:" >&2
        cat "$raw/$name.err" >&2
        printf '## %s\n\nFailed; see its error output by running it by hand.\n\n' "$name" >>"$raw/body.md"
        continue
    fi
    echo "  took $(($(date +%s) - started)) s" >&2
    shown="${prefix[*]:+${prefix[*]} }$program --benchmark_repetitions=$repetitions"
    shown+=" --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true"
    python3 "$root/scripts/bench_report.py" "$raw/$name.json" "$name" "$load" "$shown" \
        >>"$raw/body.md"
done

mkdir -p "$(dirname "$out")"
cat "$raw/head.md" >"$out"
echo >>"$out"
cat "$raw/body.md" >>"$out"
cat "$root/scripts/bench-notes.md" >>"$out"
echo "wrote $out" >&2
