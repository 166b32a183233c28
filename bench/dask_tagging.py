#!/usr/bin/python3
"""The tagging of examples/dask_tagging.py (NLTK's lemmatizer and synsets()
over velk.nltk.use(), the path and Wu-Palmer similarities of neighbouring
synsets) in one process beside a local Dask cluster of 1, 2 and 4 worker
processes (Debian's python3-distributed), over the same text: LINES glosses
of WordNet's synsets in PARTS parts. The lines, each a median over the
repetitions:

  dask_tag_fresh/one_process   the text tagged in this process, a new slice
                               of glosses each repetition (words the answer
                               caches have mostly not met)
  dask_tag_cached/one_process  the first slice again and again (every answer
                               cached by the package)
  dask_tag_fresh/workers_N     the fresh slices on N workers, every tag and
                               Synset gathered back into this process
  dask_tag_reduced/workers_N   the same work, each part reduced on its worker
                               to its counts (no Synset sent back)
  dask_cluster_start/workers_N starting the cluster and its client

then the speed-up of each cluster beside one process. A worker has one
thread; the cluster listens on the loopback interface. Writes the medians
in the JSON shape report.py reads.

    bench/dask_tagging.py --library build/companion/libvelkx.so.0 --package build/python \\
        --output dask.json
"""
import argparse
import os
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "examples"))

from benchjson import make_median, write_results  # noqa: E402

LINES = 20000
PARTS = 16
WORKERS = (1, 2, 4)


def summary(tagged):
    """A part's counts, reduced on its worker: words, words with a synset,
    and the sum of the path similarities of neighbours."""
    import dask_tagging

    scored = dask_tagging.similarities(tagged)
    return (len(tagged), sum(s is not None for _, _, s in tagged),
            sum(p for _, _, p, _ in scored if p is not None))


def timed(name, runner, repetitions, run):
    """The median entry of run(k) over repetitions k = 0, 1, ...; noted on
    the standard error stream."""
    wall, cpu = [], []
    for k in range(repetitions):
        wall_start, cpu_start = time.perf_counter(), time.process_time()
        run(k)
        wall.append(time.perf_counter() - wall_start)
        cpu.append(time.process_time() - cpu_start)
    entry = make_median(name, runner, wall, cpu)
    print("%s/%s: median %.1f ms over %d repetitions" % (name, runner, entry["real_time"],
                                                         repetitions), file=sys.stderr)
    return entry


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--library", required=True)
    parser.add_argument("--package", required=True)
    parser.add_argument("--output", required=True)
    parser.add_argument("--repetitions", type=int, default=5)
    arguments = parser.parse_args()
    os.environ["VELK_LIBRARY"] = os.path.abspath(arguments.library)
    os.environ["PYTHONPATH"] = os.pathsep.join([os.path.abspath(arguments.package),
                                                os.path.join(HERE, "..", "examples")])
    sys.path.insert(0, os.path.abspath(arguments.package))
    import dask_tagging
    from velk import wordnet as wn

    glosses = [synset.definition() for synset in wn.all_synsets()]
    repetitions = min(arguments.repetitions, len(glosses) // LINES - 1)

    def text(k):
        return glosses[(k + 1) * LINES:(k + 2) * LINES]

    entries = [
        timed("dask_tag_fresh", "one_process", repetitions,
              lambda k: dask_tagging.tag_here(text(k), PARTS)),
        timed("dask_tag_cached", "one_process", repetitions,
              lambda k: dask_tagging.tag_here(text(0), PARTS)),
    ]
    one = entries[0]["real_time"]
    speedups = []
    for workers in WORKERS:
        runner = "workers_%d" % workers
        starts = []
        started = time.perf_counter()
        cluster, client = dask_tagging.start_cluster(workers)
        try:
            client.wait_for_workers(workers, timeout=120)
            starts.append(time.perf_counter() - started)
            # Every worker imports the package and reads a first word.
            client.gather(client.map(dask_tagging.tag_lines, [["dog"]] * workers, pure=False))
            fresh = timed("dask_tag_fresh", runner, repetitions,
                          lambda k: dask_tagging.tag_on_cluster(client, text(k), PARTS))

            def reduced(k):
                parts = client.map(dask_tagging.tag_lines, dask_tagging.cut(text(k), PARTS),
                                   pure=False)
                return client.gather(client.map(summary, parts, pure=False))

            entries += [fresh, timed("dask_tag_reduced", runner, repetitions, reduced)]
        finally:
            client.close()
            cluster.close()
        entries.append(make_median("dask_cluster_start", runner, starts, [0.0]))
        print("dask_cluster_start/%s: %.1f ms" % (runner, 1000 * starts[0]), file=sys.stderr)
        speedups.append("%d workers %.2fx (gathered), %.2fx (reduced)"
                        % (workers, one / fresh["real_time"], one / entries[-2]["real_time"]))
    words = sum(len(tagged) for tagged, _ in dask_tagging.tag_here(text(0), PARTS))
    print("speed-up beside one process over %d lines (%d words): %s"
          % (LINES, words, "; ".join(speedups)), file=sys.stderr)
    write_results(arguments.output, "dask_tagging.py", entries)


if __name__ == "__main__":
    main()
