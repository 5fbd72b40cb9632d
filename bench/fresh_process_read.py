#!/usr/bin/env python3
"""Reads of one chart, each in a fresh process, as a host that reads one chart has them.

    fresh_process_read.py PEAK_MEMORY_BINARY RUNS LABEL=FILE ...

For every file, RUNS processes read it with our reader and RUNS with Little CMS,
interleaved with as many processes that start and read nothing. Each process's
CPU time (user + system) and minor page faults come from wait4; the medians of
the start-up-only processes are subtracted. Prints one line per file and reader.
"""
import os
import statistics
import subprocess
import sys


def run(binary, mode, path):
    process = subprocess.Popen([binary, mode, path], stdout=subprocess.DEVNULL)
    _, status, usage = os.wait4(process.pid, 0)
    process.returncode = os.waitstatus_to_exitcode(status)
    if process.returncode != 0:
        sys.exit(f"{mode} {path}: exit status {process.returncode}")
    return (usage.ru_utime + usage.ru_stime) * 1000.0, usage.ru_minflt, usage.ru_maxrss


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    binary, runs = sys.argv[1], int(sys.argv[2])
    modes = ("nothing", "redavudeva", "lcms")
    print(f"{'':24} {'reader':10} {'CPU ms':>8} {'faults':>8} {'peak MiB':>9} {'ours/it':>8}")
    for item in sys.argv[3:]:
        label, path = item.split("=", 1)
        samples = {mode: [] for mode in modes}
        for _ in range(runs):
            for mode in modes:
                samples[mode].append(run(binary, mode, path))

        def median(mode, field):
            return statistics.median(s[field] for s in samples[mode])

        base_ms, base_faults = median("nothing", 0), median("nothing", 1)
        ours = median("redavudeva", 0) - base_ms
        for mode in ("redavudeva", "lcms"):
            ms = median(mode, 0) - base_ms
            faults = median(mode, 1) - base_faults
            ratio = ours / ms if mode == "lcms" and ms > 0 else float("nan")
            shown = f"{ratio:8.2f}" if mode == "lcms" else f"{'':8}"
            print(f"{label:24} {mode:10} {ms:8.1f} {faults:8.0f} {median(mode, 2) / 1024:9.1f} "
                  f"{shown}")


if __name__ == "__main__":
    main()
