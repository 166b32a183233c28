#!/usr/bin/python3
"""The Python package velk beside NLTK's WordNet reader (Debian's
python3-nltk) on the same WordNet 3.0 files, in one run: the works
py_synsets_1000 (synsets() of 1000 words: every 148th lemma of NLTK's
all_lemma_names, every other one inflected with -s), py_synset_info_1000
(name, definition, lemma keys and hypernyms of the first synset of each)
and py_wup_1000 (Wu-Palmer similarity of the neighbours among those
synsets), each reader warm: every input answered once before the timing,
NLTK's synset cache filled; and py_first_lookup, a new Python process that
opens the reader and prints the synsets of "dog" (NLTK's on a copy of the
files made beforehand). Writes the medians as <work>/velk and <work>/nltk
in the JSON shape report.py reads.

    bench/python_reader.py --library build/companion/libvelkx.so.0 --output python.json
"""
import itertools
import os
import shutil
import subprocess
import sys

from benchjson import parse_peer_arguments, time_median, write_results

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "oracle"))
sys.path.insert(0, os.path.join(HERE, "..", "python"))
import wordnet_reader  # noqa: E402

WORDS = 1000


def draw_words(reader):
    step = sum(1 for _ in reader.all_lemma_names()) // WORDS
    names = itertools.islice(reader.all_lemma_names(), 0, None, step)
    return [name + ("s" if k % 2 else "") for k, name in enumerate(itertools.islice(names, WORDS))]


def make_works(wn, words):
    firsts = [found[0].name() for found in map(wn.synsets, words) if found]

    def lookups():
        return sum(len(wn.synsets(word)) for word in words)

    def infos():
        total = 0
        for name in firsts:
            synset = wn.synset(name)
            total += len(synset.definition()) + len(synset.hypernyms())
            total += sum(len(lemma.key()) for lemma in synset.lemmas())
        return total

    def similarities():
        synsets = [wn.synset(name) for name in firsts]
        return sum(1 for a, b in zip(synsets, synsets[1:]) if a.wup_similarity(b) is not None)

    return {"py_synsets_1000": lookups, "py_synset_info_1000": infos,
            "py_wup_1000": similarities}


def time_first_lookup(runner, program, repetitions):
    command = [sys.executable, "-W", "ignore", "-c", program]
    return time_median("py_first_lookup", runner, repetitions,
                       lambda: len(subprocess.run(command, check=True, capture_output=True).stdout))


def main():
    args = parse_peer_arguments(__doc__, wordnet_reader.DEFAULT_DICT, library=True)
    os.environ["VELK_LIBRARY"] = os.path.abspath(args.library)
    from velk import wordnet as velk_wn

    nltk_wn, folder = wordnet_reader.open_reader(args.dict)
    try:
        words = draw_words(nltk_wn)
        readers = {"velk": make_works(velk_wn, words), "nltk": make_works(nltk_wn, words)}
        entries = []
        for work in readers["velk"]:
            for runner, works in readers.items():
                entries.append(time_median(work, runner, args.repetitions, works[work]))
        package = os.path.join(HERE, "..", "python")
        entries.append(time_first_lookup("velk", "import sys; sys.path.insert(0, %r); "
                                         "import velk; print(velk.synsets('dog'))" % package,
                                         args.repetitions))
        entries.append(time_first_lookup("nltk", "from nltk.corpus.reader.wordnet import "
                                         "WordNetCorpusReader as R; "
                                         "print(R(%r, None).synsets('dog'))" % folder,
                                         args.repetitions))
        write_results(args.output, "python_reader.py", entries)
    finally:
        shutil.rmtree(folder)


if __name__ == "__main__":
    main()
