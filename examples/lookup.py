#!/usr/bin/python3
"""lookup.py WORD [OTHER]: the senses of WORD (any inflected form: geese,
ran, better) with their definitions, through the Python package velk; with
OTHER, the path and Wu-Palmer similarities of the two words' first senses.

    VELK_LIBRARY=build/companion/libvelkx.so.0 PYTHONPATH=python examples/lookup.py dog cat
"""
import sys

from velk import wordnet as wn

_IDENTIFICATION = ("@(#)$Workfile: lookup.py $\n"
                   "@(#)$Revision: 0.72.0 $\n"
                   "@(#)    $Date: $\n"
                   "@(#)---------:")


def main(argv):
    if len(argv) not in (2, 3):
        sys.exit(__doc__)
    senses = wn.synsets(argv[1])
    if not senses:
        sys.exit("lookup.py: %s: not in WordNet" % argv[1])
    for synset in senses:
        words = ", ".join(name.replace("_", " ") for name in synset.lemma_names())
        print("%s (%s): %s" % (synset.name(), words, synset.definition()))
    if len(argv) == 3:
        others = wn.synsets(argv[2])
        if not others:
            sys.exit("lookup.py: %s: not in WordNet" % argv[2])
        first, other = senses[0], others[0]
        print("%s ~ %s: path %s, Wu-Palmer %s"
              % (first.name(), other.name(), spell(first.path_similarity(other)),
                 spell(first.wup_similarity(other))))


def spell(similarity):
    # None: no path joins the two, even through the simulated root.
    return "none" if similarity is None else "%.4f" % similarity


if __name__ == "__main__":
    main(sys.argv)
