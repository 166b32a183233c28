#!/usr/bin/env python3
"""Writes the expectations of the taxonomy and similarity tests over the full
image, from NLTK's WordNet reader on the same dictionary.

Synsets are named by the library's numbers: the data files noun, verb, adj,
adv in turn, each in offset order, so a synset's number is the count of the
synsets before its part of speech plus its rank by offset in its own. The
pairs are drawn with a fixed seed: nouns with nouns, verbs with verbs, and a
few nouns with verbs; the synsets that have hypernyms of both kinds join
them.

usage: taxonomy_expectations.py DICT_DIR OUTPUT_FILE

Output, one record a line, fields separated by tabs; a value NLTK does not
give (None) is "none", a call NLTK refuses "refused"; doubles as repr writes
them:
  taxonomy POS DEPTH                    _compute_max_depth as lch uses it
  depth SYNSET MIN MAX                  "cycle cycle" where NLTK's walk never
                                        ends (below)
  paths SYNSET COUNT
  path SYNSET STEP...                   each hypernym path, in NLTK's order
  lowest A B SIMULATE USEMIN SYNSET...|none|cycle   (-1 is the simulated root)
  distance A B SIMULATE VALUE|none
  similarity KIND A B SIMULATE VALUE|none|refused|cycle   KIND path, wup or lch

Above some synsets the hypernyms close a cycle: in Princeton's WordNet 3.0,
inhibit.v.04 and restrain.v.01 are each other's hypernym, with no root above
them. NLTK's depths and hypernym paths recurse there until Python stops
them; for those synsets the depths are "cycle" (no depth: the library
answers VELKX_NOT_FOUND) and the paths are those of a plain walk up NLTK's
hypernyms that passes over a synset already on the path, as the library's
enumeration does. A pair's lowest common hypernyms, and so its Wu-Palmer
similarity, are "cycle" where one of its common hypernyms has no depth.
"""
import os
import random
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import wordnet_reader  # noqa: E402

NLTK_POS = "nvar"
SEED = 20240611
SAME_POS_PAIRS = 200
CROSS_POS_PAIRS = 20
SIMULATED_ROOT = -1


def read_offsets(dict_dir):
    """Per part of speech, the synsets' offsets in order, read from the data
    files' lines."""
    result = []
    for part in wordnet_reader.PARTS:
        offsets = []
        with open(os.path.join(dict_dir, "data." + part), "rb") as data:
            position = 0
            for line in data:
                if not line.startswith(b"  "):
                    offsets.append(position)
                position += len(line)
        result.append(sorted(offsets))
    return result


class Numbering:
    def __init__(self, reader, offsets):
        self.reader = reader
        self.offsets = offsets
        self.bases = [sum(len(o) for o in offsets[:p]) for p in range(len(offsets))]
        self.ranks = [{o: k for k, o in enumerate(part)} for part in offsets]

    def number(self, synset):
        if synset.name() == "*ROOT*":
            return SIMULATED_ROOT
        pos = NLTK_POS.index("a" if synset.pos() == "s" else synset.pos())
        return self.bases[pos] + self.ranks[pos][synset.offset()]

    def synset(self, pos, rank):
        return self.reader.synset_from_pos_and_offset(NLTK_POS[pos], self.offsets[pos][rank])


def hypernyms(synset):
    return synset.hypernyms() + synset.instance_hypernyms()


def mixes_kinds(synset):
    """NLTK lists hypernyms before instance hypernyms, each kind in name
    order; where that is not name order alone, only the edges' instance flags
    give the order."""
    found = hypernyms(synset)
    return found != sorted(found)


def draw_synsets(numbering, rng):
    """The pairs' synsets: nouns, verbs, then nouns with verbs."""
    noun_count, verb_count = len(numbering.offsets[0]), len(numbering.offsets[1])
    pairs = []
    for pos, count in ((0, noun_count), (1, verb_count)):
        for _ in range(SAME_POS_PAIRS):
            pairs.append((numbering.synset(pos, rng.randrange(count)),
                          numbering.synset(pos, rng.randrange(count))))
    for _ in range(CROSS_POS_PAIRS):
        pairs.append((numbering.synset(0, rng.randrange(noun_count)),
                      numbering.synset(1, rng.randrange(verb_count))))
    return pairs


def value(result):
    return "none" if result is None else repr(result)


def walk_paths(synset, path=()):
    """The hypernym paths, root first, of a walk that passes over a hypernym
    already on the path: NLTK's hypernym_paths where the hypernyms close no
    cycle."""
    path = path + (synset,)
    above = [s for s in hypernyms(synset) if s not in path]
    if not hypernyms(synset):
        return [[synset]]
    return [found + [synset] for s in above for found in walk_paths(s, path)]


def write_synset(out, numbering, synset):
    n = numbering.number(synset)
    try:
        out.write("depth\t%d\t%d\t%d\n" % (n, synset.min_depth(), synset.max_depth()))
        paths = synset.hypernym_paths()
    except RecursionError:
        out.write("depth\t%d\tcycle\tcycle\n" % n)
        paths = walk_paths(synset)
    out.write("paths\t%d\t%d\n" % (n, len(paths)))
    for path in paths:
        out.write("path\t%d\t%s\n" % (n, "\t".join(str(numbering.number(s)) for s in path)))


def write_pair(out, numbering, a, b):
    na, nb = numbering.number(a), numbering.number(b)
    for simulate in (False, True):
        for use_min in (False, True):
            try:
                lowest = a.lowest_common_hypernyms(b, simulate_root=simulate,
                                                   use_min_depth=use_min)
                names = "\t".join(str(numbering.number(s)) for s in lowest) or "none"
            except RecursionError:  # a common hypernym below a cycle
                names = "cycle"
            out.write("lowest\t%d\t%d\t%d\t%d\t%s\n" % (na, nb, simulate, use_min, names))
        out.write("distance\t%d\t%d\t%d\t%s\n"
                  % (na, nb, simulate, value(a.shortest_path_distance(b, simulate_root=simulate))))
        for kind in ("path", "wup", "lch"):
            try:
                result = value(getattr(a, kind + "_similarity")(b, simulate_root=simulate))
            except RecursionError:  # wup: a common hypernym below a cycle
                result = "cycle"
            except Exception:  # WordNetError: lch across parts of speech
                result = "refused"
            out.write("similarity\t%s\t%d\t%d\t%d\t%s\n" % (kind, na, nb, simulate, result))


def main():
    dict_dir, output = sys.argv[1], sys.argv[2]
    reader, folder = wordnet_reader.open_reader(dict_dir)
    try:
        numbering = Numbering(reader, read_offsets(dict_dir))
        rng = random.Random(SEED)
        pairs = draw_synsets(numbering, rng)
        mixed = [s for pos in "nv" for s in reader.all_synsets(pos) if mixes_kinds(s)]
        pairs += [(s, t) for s, t in zip(mixed, mixed[1:] + mixed[:1])]
        with open(output, "w") as out:
            for pos in range(4):
                reader._compute_max_depth(NLTK_POS[pos], pos != 0)
                out.write("taxonomy\t%d\t%d\n" % (pos, reader._max_depth[NLTK_POS[pos]]))
            seen = set()
            for a, b in pairs:
                for s in (a, b):
                    if s not in seen:
                        seen.add(s)
                        write_synset(out, numbering, s)
                write_pair(out, numbering, a, b)
    finally:
        shutil.rmtree(folder)


if __name__ == "__main__":
    main()
