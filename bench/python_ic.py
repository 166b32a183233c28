#!/usr/bin/python3
"""The Python package velk beside NLTK's WordNet reader (Debian's
python3-nltk) on the same WordNet 3.0 files, in one run, for information
content and the lemmatizer: py_res_1000, py_jcn_1000, py_lin_1000 (the
three IC similarities of 1000 fixed pairs: 800 neighbouring noun synsets
and 200 neighbouring verb synsets of a fixed sample, both readers reading
the one IC dictionary, velk's of WordNet's tag counts, a plain dict of
defaultdicts NLTK reads as its own), py_res_new_1000 (Resnik's again, the
contents velk keeps per pair dropped before each run), py_lemmatize_1000 (WordNetLemmatizer
of 1000 fixed words of WordNet's glosses, each as a noun) and
py_lemmatize_new_1000 (the same, velk's kept answers dropped before each
run, so that every word is worked out again). Each reader warm: every input
answered once before the timing. Writes the medians as <work>/velk and
<work>/nltk in the JSON shape report.py reads.

    bench/python_ic.py --library build/companion/libvelkx.so.0 --package build/python \
        --output python_ic.json
"""
import os
import re
import shutil
import sys

from benchjson import parse_peer_arguments, time_median, write_results

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "oracle"))
import wordnet_reader  # noqa: E402

NOUN_PAIRS, VERB_PAIRS, WORDS = 800, 200, 1000


def draw_pairs(reader):
    names = []
    for pos, count in (("n", NOUN_PAIRS), ("v", VERB_PAIRS)):
        synsets = list(reader.all_synsets(pos))
        step = len(synsets) // (count + 1)
        picked = [s.name() for s in synsets[::step][: count + 1]]
        names += list(zip(picked, picked[1:]))
    return names


def draw_words(reader):
    words = []
    for synset in list(reader.all_synsets())[::97]:
        words += re.findall(r"[a-z][a-z'-]*", synset.definition())
    words = list(dict.fromkeys(words))
    return words[:: len(words) // WORDS][:WORDS]


def make_works(wn, lemmatizer, pairs, words, ic, forget_lemmas=None, forget_contents=None):
    synsets = [(wn.synset(a), wn.synset(b)) for a, b in pairs]

    def measure(name):
        def run():
            return sum(getattr(a, name)(b, ic) > 0 for a, b in synsets)
        return run

    def lemmatize():
        return sum(lemmatizer.lemmatize(word) != word for word in words)

    def afresh(forget, run):
        def run_afresh():
            if forget:
                forget()
            return run()
        return run_afresh

    return {"py_res_1000": measure("res_similarity"), "py_jcn_1000": measure("jcn_similarity"),
            "py_lin_1000": measure("lin_similarity"),
            "py_res_new_1000": afresh(forget_contents, measure("res_similarity")),
            "py_lemmatize_1000": lemmatize,
            "py_lemmatize_new_1000": afresh(forget_lemmas, lemmatize)}


def main():
    args = parse_peer_arguments(__doc__, wordnet_reader.DEFAULT_DICT, library=True)
    os.environ["VELK_LIBRARY"] = os.path.abspath(args.library)
    sys.path.insert(0, args.package)
    import nltk.stem.wordnet

    from velk import wordnet as velk_wn
    from velk.stem import WordNetLemmatizer

    nltk_wn, folder = wordnet_reader.open_reader(args.dict)
    # NLTK's lemmatizer reads the module's reader.
    nltk.stem.wordnet.wn = nltk_wn
    try:
        pairs, words = draw_pairs(nltk_wn), draw_words(nltk_wn)
        ic = velk_wn.ic("wordnet")
        readers = {
            "velk": make_works(velk_wn, WordNetLemmatizer(), pairs, words, ic,
                               velk_wn._answers.clear,
                               lambda: velk_wn._frequency_table(ic).contents.clear()),
            "nltk": make_works(nltk_wn, nltk.stem.wordnet.WordNetLemmatizer(), pairs, words, ic),
        }
        entries = []
        for work in readers["velk"]:
            for runner, works in readers.items():
                entries.append(time_median(work, runner, args.repetitions, works[work]))
        write_results(args.output, "python_ic.py", entries)
    finally:
        shutil.rmtree(folder)


if __name__ == "__main__":
    main()
