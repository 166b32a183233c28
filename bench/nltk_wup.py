#!/usr/bin/python3
"""Wu-Palmer similarity of 1000 fixed noun pairs by NLTK's WordNet reader
(Debian's python3-nltk) on the WordNet 3.0 files: the peer of wup_1000/velkx.

The pairs are those of bench/TaxonomyBenchmark.cpp, in the library's synset
numbers: the nouns in offset order, so noun k is the k-th offset of
data.noun. The reader is warm: every synset loaded and every pair's
similarity computed once before the timing (NLTK keeps the depths it finds).
Writes the median total time of the 1000 pairs as wup_1000/nltk in the JSON
shape report.py reads, with the sum of the similarities as "sum", as the
program reports its own.

    bench/nltk_wup.py --output wup.json
"""
import os
import sys
import time

from benchjson import make_median, parse_peer_arguments, write_results

# The test oracles' reader opens NLTK's reader on a dictionary folder.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests",
                                "oracle"))
import wordnet_reader  # noqa: E402

NOUN_COUNT = 82115
PAIR_COUNT = 1000


def read_noun_offsets(dict_dir):
    offsets = []
    with open(os.path.join(dict_dir, "data.noun"), "rb") as data:
        position = 0
        for line in data:
            if not line.startswith(b"  "):
                offsets.append(position)
            position += len(line)
    return sorted(offsets)


def make_pairs(reader, offsets):
    def noun(k):
        return reader.synset_from_pos_and_offset("n", offsets[k])
    return [(noun((i * 7919 + 13) % NOUN_COUNT), noun((i * 104729 + 29) % NOUN_COUNT))
            for i in range(PAIR_COUNT)]


def sum_similarities(pairs):
    return sum(a.wup_similarity(b) for a, b in pairs)


def main():
    args = parse_peer_arguments(__doc__, wordnet_reader.DEFAULT_DICT)

    reader, folder = wordnet_reader.open_reader(args.dict)
    pairs = make_pairs(reader, read_noun_offsets(args.dict))
    total = sum_similarities(pairs)
    wall, cpu = [], []
    for _ in range(args.repetitions):
        wall_start, cpu_start = time.perf_counter(), time.process_time()
        sum_similarities(pairs)
        wall.append(time.perf_counter() - wall_start)
        cpu.append(time.process_time() - cpu_start)
    entry = make_median("wup_1000", "nltk", wall, cpu, sum=total)
    write_results(args.output, sys.argv[0], [entry])
    print("wup_1000/nltk: median %.1f ms over %d repetitions, sum %.12f"
          % (entry["real_time"], args.repetitions, total), file=sys.stderr)


if __name__ == "__main__":
    main()
