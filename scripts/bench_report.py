#!/usr/bin/env python3
"""One benchmark program's Google Benchmark JSON (aggregates only) as a Markdown section:
the median of every figure with its spread, and the ratios that compare figures taken in
the same run (a figure against its limit or against the work it is made of)."""
import json
import sys

# (program, numerator, denominator(s), what the ratio means). Names are benchmark run names.
RATIOS = [
    ("bench_probe", "BM_ParseReport", ["BM_ProbeMediaFile"],
     "parser's share of a whole probe (should be negligible)"),
    ("bench_probe", "BM_ProbeMediaFile", ["BM_EncoderReportProcess", "BM_MediaInfoLibrary"],
     "whole probe / (encoder report process + MediaInfo library); 1.0 = no overhead"),
    ("bench_startup", "BM_StartToFirstWindow/rendomat", ["BM_StartToFirstWindow/minimal_window"],
     "converter / minimal Widgets window, process start to first window (target <= 1.5)"),
    ("bench_startup", "BM_StartToFirstWindow/minimal_text_window",
     ["BM_StartToFirstWindow/minimal_window"],
     "reference, not a limit: the minimal window with one label / the minimal window"),
    ("bench_startup", "BM_StartToFirstWindow/rendomat", ["BM_StartToFirstWindow/minimal_text_window"],
     "reference, not a limit: converter / the minimal window with one label"),
    ("bench_startup", "BM_StartToMappedWindow/rendomat", ["BM_StartToMappedWindow/minimal_window"],
     "converter / minimal Widgets window, start to first mapped window on X (target <= 1.5)"),
    ("bench_startup", "BM_StartToMappedWindow/rendomat", ["BM_StartToMappedWindow/mystiq"],
     "converter / MystiQ, start to first mapped window on X (below 1 = faster than the peer)"),
    ("bench_startup", "BM_StartToMappedWindow/rendomat", ["BM_StartToMappedWindow/qwinff"],
     "converter / QWinFF, start to first mapped window on X (below 1 = faster than the peer)"),
]
# Limits on counters (medians): (program, benchmark, counter, limit, what). A counter must stay
# below its limit.
COUNTER_LIMITS = [
    ("bench_batch", "BM_BatchOverhead", "engine_overhead_ms", 20.0,
     "engine's overhead per file beyond the encoder's processes, the probe and the waits (none "
     "with the tool's settings), ms (wall)"),
    ("bench_batch", "BM_BatchOverhead", "cli_overhead_ms", 20.0,
     "rendomat-cli's overhead per file, the same way, ms (wall)"),
    ("bench_batch", "BM_BatchOverhead", "engine_gap_ms", 20.0,
     "engine's wall time per file outside its encoder runs, its probes and the two waits, "
     "timed within its own run, ms"),
    ("bench_batch", "BM_BatchOverhead", "engine_cpu_overhead_ms", 20.0,
     "engine's CPU overhead per file beyond the encoder's processes and the probe, ms"),
    ("bench_batch", "BM_BatchOverhead", "cli_cpu_overhead_ms", 20.0,
     "rendomat-cli's CPU overhead per file, ms"),
    ("bench_batch", "BM_BatchOverhead", "cli_vs_handbrake", 1.0,
     "rendomat-cli's wall time per file / HandBrakeCLI's"),
    ("bench_jobs", "BM_Jobs", "jobs1_ratio", 1.15,
     "rendomat-cli --jobs 1 / the shell loop of its exported commands, wall"),
    ("bench_jobs", "BM_Jobs", "jobs2_ratio", 0.65,
     "rendomat-cli --jobs 2 / the shell loop of its exported commands, wall"),
    ("bench_jobs", "BM_Export1000", "export_s", 60.0,
     "rendomat-cli --jobs 0 --export-sh of 1000 list entries, s"),
    ("bench_input_list", "BM_RemoveChecked", "max_rss_mb", 200.0, "largest resident set, MB"),
    ("bench_ui_input_list", "BM_ViewSaveFileList", "max_rss_mb", 200.0,
     "largest resident set with the main window, MB"),
]
# Ratios of one counter between two benchmarks of the same run: (program, numerator,
# denominator, counter, limit or None, what).
COUNTER_RATIOS = [
    ("bench_ui_output", "BM_OutputThroughWindow/1000000", "BM_OutputThroughWindow/10000",
     "window_ns_per_line", 1.5,
     "per-line cost through the progress window, 1 000 000 lines / 10 000 lines (flat = 1)"),
    ("bench_ui_output", "BM_OutputThroughWindow/100000", "BM_OutputThroughWindow/10000",
     "window_ns_per_line", 1.5,
     "per-line cost through the progress window, 100 000 lines / 10 000 lines (flat = 1)"),
    ("bench_monitor", "BM_RunnerAndMonitor/10000", "BM_RunnerAndMonitor/1000000",
     "items_per_second", None,
     "per-line cost, runner and monitor without a window, 1 000 000 / 10 000 lines"),
]
# Fixed limits in milliseconds of CPU time: (program, benchmark, limit, what).
LIMITS = [
    ("bench_input_list", "BM_LoadFileList/existing_files", 1000.0, "load 100 000 rows"),
    ("bench_input_list", "BM_LoadFileList/missing_files", 1000.0, "load 100 000 rows"),
    ("bench_input_list", "BM_CheckAll", 1000.0, "check all"),
    ("bench_input_list", "BM_InvertChecks", 1000.0, "invert"),
    ("bench_input_list", "BM_RemoveChecked", 1000.0, "remove checked"),
    ("bench_input_list", "BM_SaveFileList", 1000.0, "save"),
    ("bench_ui_input_list", "BM_ViewLoadFileList/existing_files", 1000.0,
     "load 100 000 rows through the main window"),
    ("bench_ui_input_list", "BM_ViewLoadFileList/missing_files", 1000.0,
     "load 100 000 rows through the main window"),
    ("bench_ui_input_list", "BM_ViewCheckAll", 1000.0, "check all through the main window"),
    ("bench_ui_input_list", "BM_ViewInvertChecks", 1000.0, "invert through the main window"),
    ("bench_ui_input_list", "BM_ViewRemoveChecked", 1000.0,
     "remove checked through the main window"),
    ("bench_ui_input_list", "BM_ViewSaveFileList", 1000.0, "save through the main window"),
]
TO_MS = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}


def verdict(ok):
    return "— met" if ok else "— **missed**"


def fmt(value):
    return f"{value:.0f}" if abs(value) >= 100 else f"{value:.3g}"


def main():
    path, program, load, command = sys.argv[1:5]
    with open(path) as f:
        data = json.load(f)
    rows = {}
    single = {}
    for b in data["benchmarks"]:
        name = "/".join(part for part in b["run_name"].split("/")
                        if not part.startswith(("iterations:", "repeats:", "min_time:"))
                        and part not in ("real_time", "manual_time"))
        if b.get("run_type") == "aggregate":
            rows.setdefault(name, {})[b["aggregate_name"]] = b
        else:
            single.setdefault(name, []).append(b)
    # A benchmark run once has no aggregates: its one run stands for the median.
    for name, runs in single.items():
        if name not in rows and len(runs) == 1:
            rows[name] = {"median": runs[0]}
    print(f"## {program}\n")
    print(f"Command: `{command}`  ")
    print(f"Load average before the run: {load}\n")
    print("| Benchmark | Wall (median) | CPU (median) | cv (CPU) | Counters |")
    print("|---|---|---|---|---|")
    medians = {}
    for name, agg in rows.items():
        med = agg.get("median")
        if not med:
            continue
        unit = med.get("time_unit", "ns")
        cv = agg.get("cv", {}).get("cpu_time")
        counters = ", ".join(
            f"{k}={fmt(v)}" for k, v in med.items()
            if k not in ("name", "run_name", "run_type", "aggregate_name", "aggregate_unit",
                         "family_index", "per_family_instance_index", "repetitions",
                         "threads", "iterations", "real_time", "cpu_time", "time_unit",
                         "repetition_index")
            and isinstance(v, (int, float)))
        cv_text = f"{cv * 100:.1f} %" if isinstance(cv, (int, float)) else ""
        print(f"| {name} | {fmt(med['real_time'])} {unit} | {fmt(med['cpu_time'])} {unit} "
              f"| {cv_text} | {counters} |")
        medians[name] = {"real": med["real_time"] * TO_MS[unit],
                         "cpu": med["cpu_time"] * TO_MS[unit],
                         "counters": med}
    lines = []
    for prog, num, dens, what in RATIOS:
        if prog != program or num not in medians or not all(d in medians for d in dens):
            continue
        for kind in ("real", "cpu"):
            if kind == "cpu":
                # Own CPU plus the children's; a program-timing benchmark counts only children.
                def total(n):
                    own = 0 if program == "bench_startup" else medians[n]["cpu"]
                    return own + medians[n]["counters"].get("child_cpu_ms", 0)
                top = total(num)
                bottom = sum(total(d) for d in dens)
                label = "CPU incl. child processes"
            else:
                top = medians[num]["real"]
                bottom = sum(medians[d]["real"] for d in dens)
                label = "wall"
            if top is not None and bottom:
                lines.append(f"- {what}: **{top / bottom:.3g}** ({label})")
    for prog, name, limit, what in LIMITS:
        if prog == program and name in medians:
            cpu = medians[name]["cpu"]
            real = medians[name]["real"]
            lines.append(f"- {what} ({name}): {cpu:.0f} ms CPU = **{cpu / limit:.2f}** of the "
                         f"{limit:.0f} ms limit ({real:.0f} ms wall = {real / limit:.2f}) "
                         f"{verdict(cpu <= limit)}")
    for prog, name, counter, limit, what in COUNTER_LIMITS:
        value = medians.get(name, {}).get("counters", {}).get(counter)
        if prog == program and isinstance(value, (int, float)):
            lines.append(f"- {what}: **{fmt(value)}** (limit {fmt(limit)}) "
                         f"{verdict(value < limit)}")
    for prog, num, den, counter, limit, what in COUNTER_RATIOS:
        top = medians.get(num, {}).get("counters", {}).get(counter)
        bottom = medians.get(den, {}).get("counters", {}).get(counter)
        if prog == program and isinstance(top, (int, float)) and bottom:
            mark = "" if limit is None else f" (limit {fmt(limit)}) {verdict(top / bottom <= limit)}"
            lines.append(f"- {what}: **{top / bottom:.3g}**{mark}")
    if lines:
        print("\nRatios from this run:\n")
        print("\n".join(lines))
    print()


if __name__ == "__main__":
    main()
