#!/usr/bin/python3
"""Writes a table of calls of the ten exports over the full image, each with
the answer it must give, for the test programs that load the built library
(libvelk.so on Linux, VELK.DLL under Wine) and run the same table.

Every answer is read from the WordNet files by a plain parse (the synsets,
words, glosses and edges of image_figures.py, the lemma entries in the
library's order of lemma_expectations.py); the searches are a breadth-first
search and Dijkstra's algorithm over those edges, written here.

usage: call_table.py DICT_DIR OUTPUT_FILE
Output, one call a line, fields separated by tabs; WEIGHTS is a list
code=weight,... of the followed relation codes, D a distance or "max":
  count N                 fanout N
  words SYNSET POS [LEXID TEXT]...
  gloss SYNSET TEXT
  children SYNSET WEIGHTS [TARGET,EDGE,CODE]...         no distances
  pathChildren START SYNSET WEIGHTS [TARGET,EDGE,CODE]... distances from START
  senses COUNT FIRST LAST   every sense, all filters off
  lemma QUERY POS SENSE [SYNSET]...  lemma filter on; POS, SENSE -1 for off
  distances START WEIGHTS REACHED [SYNSET=D]...
  depth START WEIGHTS DEPTH
  paths START GOAL WEIGHTS [PATH]...   PATH: SYNSET:EDGE ... GOAL
"""
import heapq
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import image_figures  # noqa: E402
import lemma_expectations  # noqa: E402

HYPERNYM, HYPONYM = 10, 11
TAXONOMY = {HYPERNYM: 1, HYPONYM: 1}
EVERY_RELATION = {code: 1 for code in range(image_figures.RELATION_COUNT)}
UNEVEN_TAXONOMY = {HYPERNYM: 2, HYPONYM: 3}
SAMPLES = 40
INFINITY = float("inf")


def weights_field(weights):
    return ",".join("%d=%d" % item for item in sorted(weights.items()))


def distances_from(edges, start, weights):
    """Dijkstra's algorithm over the followed edges."""
    distances = [INFINITY] * len(edges)
    distances[start] = 0
    queue = [(0, start)]
    while queue:
        distance, synset = heapq.heappop(queue)
        if distance > distances[synset]:
            continue
        for code, target in edges[synset]:
            if code in weights and distance + weights[code] < distances[target]:
                distances[target] = distance + weights[code]
                heapq.heappush(queue, (distances[target], target))
    return distances


def path_edges(edges, synset, distances, weights):
    """(target, position, code) of the synset's edges on the shortest-path
    graph."""
    return [(target, k, code) for k, (code, target) in enumerate(edges[synset])
            if code in weights and distances[synset] + weights[code] == distances[target]]


def every_edge(edges, synset, weights):
    return [(target, k, code) for k, (code, target) in enumerate(edges[synset]) if code in weights]


def children_fields(children):
    return ["%d,%d,%d" % child for child in children]


def unit_depth(distances):
    return max(d for d in distances if d != INFINITY)


def shortest_paths(edges, start, goal, distances, weights):
    """Every shortest path from start to goal, in increasing order of the
    edge positions: a depth-first walk of the shortest-path graph, kept to the
    synsets from which goal is reached."""
    leads_to_goal = {goal}
    by_distance = sorted((s for s, d in enumerate(distances) if d < distances[goal]),
                         key=lambda s: -distances[s])
    for synset in by_distance:
        if any(t in leads_to_goal for t, _, _ in path_edges(edges, synset, distances, weights)):
            leads_to_goal.add(synset)
    paths = []

    def walk(synset, steps):
        if synset == goal:
            paths.append(" ".join(steps + [str(goal)]))
            return
        for target, k, _ in path_edges(edges, synset, distances, weights):
            if target in leads_to_goal:
                walk(target, steps + ["%d:%d" % (synset, k)])

    walk(start, [])
    return paths


def spread(count, samples):
    return sorted(set(range(0, count, max(1, count // samples))) | {count - 1})


def first_sense(entries, lemma, pos):
    return next(e["senses"][0] for e in entries if e["lemma"] == lemma and e["pos"] == pos)


def lemma_call(entries, query, pos, sense):
    """The synsets that pass the lemma filter (and the part-of-speech and
    sense filters when on), in index order."""
    lemma = lemma_expectations.fold_case(query)
    found = []
    for entry in entries:
        if entry["lemma"] != lemma or pos not in (-1, entry["pos"]):
            continue
        found += [s for j, s in enumerate(entry["senses"]) if sense in (-1, j)]
    return ["lemma", query, str(pos), str(sense)] + [str(s) for s in found]


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    dict_dir, output = sys.argv[1], sys.argv[2]
    synsets = image_figures.read_synsets(dict_dir)
    edges = image_figures.resolve_edges(synsets)
    entries, _ = lemma_expectations.read_entries(dict_dir)
    senses = [s for e in entries for s in e["senses"]]
    rows = [["count", str(len(synsets))], ["fanout", str(max(len(e["senses"]) for e in entries))]]

    dog, cat = first_sense(entries, "dog", 0), first_sense(entries, "cat", 0)
    run, walk = first_sense(entries, "run", 1), first_sense(entries, "walk", 1)
    sampled = spread(len(synsets), SAMPLES) + [dog, cat]
    for number in sampled:
        s = synsets[number]
        words = [field for lexid, word in zip(s.lexids, s.words)
                 for field in (str(int(lexid, 16)), word)]
        rows.append(["words", str(number), str(s.pos)] + words)
        rows.append(["gloss", str(number), " ".join(s.gloss)])
        for weights in (EVERY_RELATION, TAXONOMY):
            rows.append(["children", str(number), weights_field(weights)]
                        + children_fields(every_edge(edges, number, weights)))

    rows.append(["senses", str(len(senses)), str(senses[0]), str(senses[-1])])
    for query in ("dog", "Bank", "E-MAIL", "take a breath", "cat"):
        rows.append(lemma_call(entries, query, -1, -1))
    rows.append(lemma_call(entries, "dog", 1, -1))
    rows.append(lemma_call(entries, "bank", -1, 0))
    rows.append(lemma_call(entries, "run", 1, 2))

    for start, weights in ((dog, TAXONOMY), (dog, EVERY_RELATION), (dog, UNEVEN_TAXONOMY),
                           (run, TAXONOMY)):
        distances = distances_from(edges, start, weights)
        reached = sum(1 for d in distances if d != INFINITY)
        values = ["%d=%s" % (s, "max" if distances[s] == INFINITY else distances[s])
                  for s in sampled]
        rows.append(["distances", str(start), weights_field(weights), str(reached)] + values)
        if weights is not UNEVEN_TAXONOMY:
            rows.append(["depth", str(start), weights_field(weights), str(unit_depth(distances))])
        near = sorted({t for t, _, _ in path_edges(edges, start, distances, weights)})
        for synset in [start] + near[:3]:
            rows.append(["pathChildren", str(start), str(synset), weights_field(weights)]
                        + children_fields(path_edges(edges, synset, distances, weights)))

    for start, goal in ((dog, cat), (cat, dog), (dog, 0), (run, walk)):
        distances = distances_from(edges, start, TAXONOMY)
        rows.append(["paths", str(start), str(goal), weights_field(TAXONOMY)]
                    + shortest_paths(edges, start, goal, distances, TAXONOMY))

    with open(output + ".part", "w", encoding="latin-1") as out:
        out.writelines("\t".join(row) + "\n" for row in rows)
    os.replace(output + ".part", output)


if __name__ == "__main__":
    main()
