#!/usr/bin/python3
"""Every shortest path between 100 pairs of noun synsets, found by networkx
(Debian's python3-networkx) over the Hypernym and Hyponym edges of the image:
the peer of paths_hyp_100/velk.

The graph is read from the built library itself through its public calls
(getVelkSynsetCount, enumVelkSynsetChildren), so both runners search the same
edges. Writes the median total time of the 100 pairs as paths_hyp_100/networkx
in the JSON shape report.py reads.

    bench/networkx_paths.py --library build-bench/src/libvelk.so --output paths.json
"""
import argparse
import ctypes
import sys
import time

import networkx as nx

from benchjson import make_median, write_results

INT_MAX = 2**31 - 1
RELATION_COUNT = 25
HYPERNYM = 10
HYPONYM = 11
# Synsets 0 to 82114 are the nouns of WordNet 3.0.
NOUN_COUNT = 82115
PAIR_COUNT = 100

ChildCallback = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_int, ctypes.c_int, ctypes.c_int)


def make_pairs():
    """The pairs the search benchmark uses too, spread over the nouns."""
    return [((i * 7919 + 13) % NOUN_COUNT, (i * 104729 + 29) % NOUN_COUNT)
            for i in range(PAIR_COUNT)]


def load_graph(library_path):
    """A DiGraph of the Hypernym and Hyponym edges the library reports. A
    DiGraph keeps one edge per ordered pair of synsets, so parallel edges
    (a synset that is both a hypernym and an instance hypernym of another)
    collapse into one: distances are the same, but a path through such a
    pair counts once here."""
    velk = ctypes.CDLL(library_path)
    velk.enumVelkSynsetChildren.argtypes = [ChildCallback, ctypes.c_int, ctypes.c_void_p,
                                            ctypes.POINTER(ctypes.c_int)]
    weights = (ctypes.c_int * RELATION_COUNT)(*([INT_MAX] * RELATION_COUNT))
    weights[HYPERNYM] = 1
    weights[HYPONYM] = 1
    graph = nx.DiGraph()
    source = 0

    # Reads the synset the loop below is at.
    def add_edge(target, edge, code):
        graph.add_edge(source, target)
        return 0

    callback = ChildCallback(add_edge)
    count = velk.getVelkSynsetCount()
    graph.add_nodes_from(range(count))
    for source in range(count):
        velk.enumVelkSynsetChildren(callback, source, None, weights)
    return graph


def find_all_paths(graph, pairs):
    """Every shortest path of every pair; returns how many there are."""
    paths = 0
    for a, b in pairs:
        paths += len(list(nx.all_shortest_paths(graph, a, b)))
    return paths


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--library", required=True, help="the built libvelk.so")
    parser.add_argument("--output", required=True, help="the JSON file to write")
    parser.add_argument("--repetitions", type=int, default=3)
    args = parser.parse_args()

    graph = load_graph(args.library)
    pairs = make_pairs()
    wall, cpu = [], []
    paths = 0
    for _ in range(args.repetitions):
        wall_start, cpu_start = time.perf_counter(), time.process_time()
        paths = find_all_paths(graph, pairs)
        wall.append(time.perf_counter() - wall_start)
        cpu.append(time.process_time() - cpu_start)
    entry = make_median("paths_hyp_100", "networkx", wall, cpu, paths=paths,
                        edges=graph.number_of_edges())
    write_results(args.output, sys.argv[0], [entry])
    print("paths_hyp_100/networkx: median %.1f ms over %d repetitions, %d paths, %d edges"
          % (entry["real_time"], args.repetitions, paths, graph.number_of_edges()),
          file=sys.stderr)


if __name__ == "__main__":
    main()
