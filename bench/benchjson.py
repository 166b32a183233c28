"""Timings of the peers measured outside the benchmark programs, written in the
JSON shape of Google Benchmark's --benchmark_format=json, so that report.py
reads them beside the programs' own results.

Each timing becomes one aggregate entry, "median", named <work>/<runner> as
the benchmark programs name theirs; an extra number of an entry (a count, the
peak resident memory) is a key of its own, as Google Benchmark writes a user
counter.
"""
import argparse
import datetime
import json
import os
import platform
import statistics
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))

UNIT_SCALE = {"ns": 1e9, "us": 1e6, "ms": 1e3, "s": 1.0}


def make_median(work, runner, wall_seconds, cpu_seconds, unit="ms", **counters):
    """The median entry of repeated timings given in seconds, shown in unit."""
    scale = UNIT_SCALE[unit]
    entry = {
        "name": "%s/%s_median" % (work, runner),
        "run_name": "%s/%s" % (work, runner),
        "run_type": "aggregate",
        "repetitions": len(wall_seconds),
        "aggregate_name": "median",
        "real_time": statistics.median(wall_seconds) * scale,
        "cpu_time": statistics.median(cpu_seconds) * scale,
        "time_unit": unit,
    }
    entry.update(counters)
    return entry


def time_median(work, runner, repetitions, run):
    """The median entry of run's wall and processor times over repetitions,
    after one run not timed (which warms the runner up and gives the
    number of answers, kept as "found"); noted on the standard error
    stream."""
    found = run()
    wall, cpu = [], []
    for _ in range(repetitions):
        wall_start, cpu_start = time.perf_counter(), time.process_time()
        run()
        wall.append(time.perf_counter() - wall_start)
        cpu.append(time.process_time() - cpu_start)
    entry = make_median(work, runner, wall, cpu, found=found)
    print("%s/%s: median %.1f ms over %d repetitions, found %d"
          % (work, runner, entry["real_time"], repetitions, found), file=sys.stderr)
    return entry


def write_results(path, program, entries):
    """Writes the entries with a context like the benchmark programs' own."""
    document = {
        "context": {
            "date": datetime.datetime.now().astimezone().isoformat(timespec="seconds"),
            "host_name": platform.node(),
            "executable": program,
            "num_cpus": os.cpu_count(),
        },
        "benchmarks": entries,
    }
    with open(path, "w") as out:
        json.dump(document, out, indent=2)
        out.write("\n")


def parse_peer_arguments(doc, default_dict, library=False):
    """The options every peer script takes: --output, --dict and
    --repetitions, and with library --library (the libvelkx.so.0 of a build,
    for the scripts that time the Python package) and --package (the folder
    of the package velk: a build's python/, which holds its C part, or by
    default the source tree's, its Python part alone); the description is
    the first paragraph of doc."""
    parser = argparse.ArgumentParser(description=doc.split("\n\n")[0])
    if library:
        parser.add_argument("--library", required=True, help="libvelkx.so.0 of a build")
        parser.add_argument("--package", default=os.path.join(HERE, "..", "python"),
                            help="the folder of the package velk (a build's python/)")
    parser.add_argument("--output", required=True, help="the JSON file to write")
    parser.add_argument("--dict", default=default_dict)
    parser.add_argument("--repetitions", type=int, default=5)
    return parser.parse_args()
