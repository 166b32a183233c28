#!/usr/bin/python3
"""The image generator as a whole process: `velkgen` on WordNet 3.0's files
and on the Open English WordNet 2025 edition's YAML, its wall and processor
time (medians of a few runs after an untimed one, so that the input is in
the page cache: the lines are named _cached; the two inputs take turns) and
its peak resident memory (VmHWM at its exit, read under ptrace as
process_peers.py reads it).

The edition's run is held to two limits, printed beside its figures: a peak
under 300 MB, and a time within twice the run on WordNet 3.0.

Writes velkgen_wordnet30_cached/velkgen and velkgen_oewn2025_cached/velkgen,
with peak_rss_kib, in the JSON shape report.py reads.

    bench/generator_runs.py --velkgen build-bench/tools/velkgen --output generator.json
"""
import argparse
import os
import shutil
import statistics
import sys
import tempfile

from benchjson import make_median, write_results
from process_peers import measure_peak_resident, open_ptrace, run_once

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
PEAK_LIMIT_MB = 300  # 10^6 bytes
TIME_LIMIT_RATIO = 2.0


def find_folder(candidates, marker):
    for folder in candidates:
        if os.path.exists(os.path.join(folder, marker)):
            return folder
    return None


def measure(velkgen, folders, output, runs, null, ptrace):
    """{name: (wall seconds, processor seconds, peak KiB)} of each input's
    runs; the inputs take turns, so that the machine's noise falls on all
    of them alike."""
    argvs = {name: [velkgen, "--input", folder, "--output", output, "--quiet"]
             for name, folder in folders.items()}
    samples = {name: ([], []) for name in argvs}
    for argv in argvs.values():
        run_once(argv, null)  # untimed: the page cache, and a check that it runs
    for _ in range(runs):
        for name, argv in argvs.items():
            seconds, processor, _ = run_once(argv, null)
            samples[name][0].append(seconds)
            samples[name][1].append(processor)
    return {name: (wall, cpu, statistics.median(
                measure_peak_resident(argvs[name], null, ptrace) for _ in range(3)))
            for name, (wall, cpu) in samples.items()}


def megabytes(kib):
    return kib * 1024 / 1e6


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--velkgen", required=True, help="the velkgen program of a build")
    parser.add_argument("--output", required=True, help="the JSON file to write")
    parser.add_argument("--wordnet30", help="WordNet 3.0's dict folder (default: "
                        "sources/wordnet-3.0/dict)")
    parser.add_argument("--edition", help="the edition's folder (default: sources/oewn-2025)")
    parser.add_argument("--runs", type=int, default=5, help="timed runs of each (default 5)")
    args = parser.parse_args()
    wordnet30 = args.wordnet30 or find_folder(
        [os.path.join(ROOT, "sources", "wordnet-3.0", "dict")], "data.noun")
    edition = args.edition or find_folder([os.path.join(ROOT, "sources", "oewn-2025")], "yaml")
    null = os.open(os.devnull, os.O_WRONLY)
    ptrace = open_ptrace()
    output = tempfile.mkdtemp(prefix="velkgen-bench-")
    entries, medians = [], {}
    folders = {}
    for name, folder in (("wordnet30", wordnet30), ("oewn2025", edition)):
        if folder:
            folders[name] = folder
        else:
            print("generator_runs.py: no %s input found; its line is left out" % name,
                  file=sys.stderr)
    try:
        results = measure(args.velkgen, folders, output, args.runs, null, ptrace)
    finally:
        shutil.rmtree(output, ignore_errors=True)
    for name, (wall, cpu, peak) in results.items():
        entry = make_median("velkgen_%s_cached" % name, "velkgen", wall, cpu, unit="s",
                            peak_rss_kib=peak)
        entries.append(entry)
        medians[name] = (entry["real_time"], peak)
        print("velkgen_%s_cached: median %.2f s (processor %.2f s) over %d runs, peak %.0f MB"
              % (name, entry["real_time"], entry["cpu_time"], len(wall), megabytes(peak)),
              file=sys.stderr)
    if "oewn2025" in medians:
        seconds, peak = medians["oewn2025"]
        print("velkgen_oewn2025_cached: peak %.0f MB, limit %.0f MB"
              % (megabytes(peak), PEAK_LIMIT_MB), file=sys.stderr)
        if "wordnet30" in medians:
            print("velkgen_oewn2025_cached: %.2f times WordNet 3.0's run, limit %.1f"
                  % (seconds / medians["wordnet30"][0], TIME_LIMIT_RATIO), file=sys.stderr)
    write_results(args.output, args.velkgen, entries)


if __name__ == "__main__":
    main()
