#!/usr/bin/python3
"""Prints one table from Google Benchmark JSON files (the benchmark programs'
--benchmark_format=json, and the peers' files in the same shape): for each
work, the median time of each runner, and each peer's ratio to velk (peer time
divided by velk time, so above 1 means velk is faster).

A benchmark named <work>/<runner> (runner a lower-case name such as velk,
princeton, boost) is one runner of that work; the settings Google Benchmark
appends to a name (repeats:5, min_time:0.050, ...) are dropped first. Any
other name is a work of its own with no runner named. Times are wall-clock
(real_time); the median is the "median" aggregate, or the median of the
repetitions when a program reported no aggregates.

    bench/report.py build-bench/results/*.json
"""
import json
import re
import statistics
import sys

# The runners of our own libraries: a work's peers are measured against
# whichever of them it has (velkx: the companion library).
REFERENCES = ("velk", "velkx")
UNNAMED = "-"
SETTING = re.compile(r"^(repeats|min_time|min_warmup_time|iterations|threads):|"
                     r"^(real_time|process_time|manual_time)$")
RUNNER = re.compile(r"^[a-z][a-z0-9_]*$")
TO_NANOSECONDS = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}


def split_name(run_name):
    """(work, runner) of a benchmark's run name."""
    parts = [part for part in run_name.split("/") if not SETTING.match(part)]
    if len(parts) > 1 and RUNNER.match(parts[-1]):
        return "/".join(parts[:-1]), parts[-1]
    return "/".join(parts), UNNAMED


def read_entries(paths):
    """The usable entries of every file; a file that is missing or not JSON
    (a program that failed part way) is reported and left out."""
    entries = []
    for path in paths:
        try:
            with open(path) as data:
                entries += json.load(data).get("benchmarks", [])
        except (OSError, ValueError) as error:
            print("report.py: leaving out %s: %s" % (path, error), file=sys.stderr)
    return [entry for entry in entries if not entry.get("error_occurred")]


def collect_medians(entries):
    """{(work, runner): (nanoseconds, peak resident KiB or None)}, in the order
    the works first appear."""
    medians, repetitions = {}, {}
    for entry in entries:
        key = split_name(entry.get("run_name", entry["name"]))
        time = entry["real_time"] * TO_NANOSECONDS[entry.get("time_unit", "ns")]
        value = (time, entry.get("peak_rss_kib"))
        if entry.get("run_type") == "aggregate":
            if entry.get("aggregate_name") == "median":
                medians[key] = value
        else:
            repetitions.setdefault(key, []).append(value)
    for key, values in repetitions.items():
        if key not in medians:
            medians[key] = (statistics.median(v[0] for v in values), values[0][1])
    order = dict.fromkeys(split_name(entry.get("run_name", entry["name"])) for entry in entries)
    return {key: medians[key] for key in order if key in medians}


def format_time(nanoseconds):
    for unit, scale in (("s", 1e9), ("ms", 1e6), ("us", 1e3)):
        if nanoseconds >= scale:
            return "%.3g %s" % (nanoseconds / scale, unit)
    return "%.3g ns" % nanoseconds


def make_rows(medians):
    """Table rows, our runner first in each work, then the peers in name order."""
    works = {}
    for (work, runner), value in medians.items():
        works.setdefault(work, {})[runner] = value
    rows = []
    for work, runners in works.items():
        ours = next((name for name in REFERENCES if name in runners), None)
        reference = runners.get(ours)
        names = sorted(runners, key=lambda name: (name != ours, name))
        for index, runner in enumerate(names):
            time, peak = runners[runner]
            ratio = ""
            if reference is not None and runner != ours:
                ratio = "%.3g" % (time / reference[0])
            memory = "" if peak is None else "%.1f MiB" % (peak / 1024)
            rows.append((work if index == 0 else "", runner, format_time(time), ratio, memory))
    return rows


def print_table(rows):
    header = ("work", "runner", "median", "peer/velk", "peak RSS")
    widths = [max(len(row[k]) for row in rows + [header]) for k in range(len(header))]
    line = "  ".join("%%-%ds" % width for width in widths)
    print(line % header)
    print(line % tuple("-" * width for width in widths))
    for row in rows:
        print((line % row).rstrip())


def main():
    if len(sys.argv) < 2:
        sys.exit("usage: report.py RESULT.json...")
    medians = collect_medians(read_entries(sys.argv[1:]))
    if not medians:
        sys.exit("report.py: no benchmark results")
    print_table(make_rows(medians))


if __name__ == "__main__":
    main()
