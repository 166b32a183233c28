#!/usr/bin/python3
"""NLTK's reader over the Open Multilingual Wordnet's tab files (Debian's
python3-nltk): the peers of lang_lookup_fresh_<lang>/velkx
(LanguageBenchmark.cpp), synsets(lemma, lang=) per lookup on a warm
reader, and each language's first call, which loads its file.

NLTK reads the tab files as its omw-1.4 corpus, through a folder of links
to them that this script makes (NLTK walks no linked folder), with
WordNet 3.0's files (--dict). The lemmas are the benchmark program's: every
distinct lemma of a language, one in ten made a miss by a letter added, in
a fresh random order (a seed of its own). Writes, per language,
lang_first_call_<lang>/nltk (one call; milliseconds) and the median time
per lookup over the repetitions as lang_lookup_fresh_<lang>/nltk
(nanoseconds), in the JSON shape report.py reads.

    bench/nltk_languages.py --tabs sources/omw-data/wns --output languages.json
"""
import argparse
import os
import random
import sys
import tempfile
import time
import warnings

from benchjson import make_median, write_results

HERE = os.path.dirname(os.path.abspath(__file__))


def make_omw_links(tabs, work):
    # The links name their files from anywhere: run-benchmarks gives a
    # folder relative to the repository.
    tabs = os.path.abspath(tabs)
    for project in sorted(os.listdir(tabs)):
        source = os.path.join(tabs, project)
        if not os.path.isdir(source):
            continue
        os.makedirs(os.path.join(work, project))
        for name in os.listdir(source):
            os.symlink(os.path.join(source, name), os.path.join(work, project, name))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--tabs", required=True, help="the folder of <project>/wn-data-*.tab")
    parser.add_argument("--dict", default=os.path.join(HERE, "..", "sources", "wordnet-3.0",
                                                       "dict"))
    parser.add_argument("--output", required=True)
    parser.add_argument("--repetitions", type=int, default=5)
    args = parser.parse_args()
    from nltk.corpus.reader import CorpusReader, WordNetCorpusReader
    entries = []
    with tempfile.TemporaryDirectory() as work:
        make_omw_links(args.tabs, work)
        with warnings.catch_warnings():
            warnings.simplefilter("ignore")
            wn = WordNetCorpusReader(args.dict, CorpusReader(work, r".*/wn-data-.*\.tab"))
            wn.synsets("dog")
            wn.add_omw()
            shuffle = random.Random(31)
            for lang in wn.langs()[1:]:
                wall, cpu = time.perf_counter(), time.process_time()
                wn.synsets("x", lang=lang)
                entries.append(make_median("lang_first_call_" + lang, "nltk",
                                           [time.perf_counter() - wall],
                                           [time.process_time() - cpu]))
                lemmas = sorted(wn._lang_data[lang][1])
                for k in range(9, len(lemmas), 10):
                    lemmas[k] += "q"
                shuffle.shuffle(lemmas)
                for lemma in lemmas:
                    wn.synsets(lemma, lang=lang)
                walls, cpus = [], []
                for _ in range(args.repetitions):
                    wall, cpu = time.perf_counter(), time.process_time()
                    for lemma in lemmas:
                        wn.synsets(lemma, lang=lang)
                    walls.append((time.perf_counter() - wall) / len(lemmas))
                    cpus.append((time.process_time() - cpu) / len(lemmas))
                entry = make_median("lang_lookup_fresh_" + lang, "nltk", walls, cpus, unit="ns",
                                    lemmas=len(lemmas))
                entries.append(entry)
                print("%s: first call %.0f ms, %.0f ns a lookup (median of %d)"
                      % (lang, entries[-2]["real_time"], entry["real_time"], len(walls)),
                      file=sys.stderr)
    write_results(args.output, "nltk_languages.py", entries)


if __name__ == "__main__":
    main()
