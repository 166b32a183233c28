#!/usr/bin/python3
"""The languages of the Python package velk beside NLTK's reader over the
same Open Multilingual Wordnet tab files (its omw-1.4 layout, a folder of
links) and WordNet 3.0 files, for French: py_fra_synsets_random
(synsets(lemma, lang='fra') of 1000 French lemmas drawn in random order,
fixed seed, from the file's; each reader warm: every lemma answered once
before the timing, NLTK's French file read), beside py_synsets_random_eng
(synsets() of 1000 English lemmas of NLTK's all_lemma_names, drawn alike,
warm) for English's speed; and py_fra_first_lookup, a new Python process
that opens the reader and prints synsets('chien', lang='fra') (NLTK's
reads the French file there). Writes the medians as <work>/velk and
<work>/nltk in the JSON shape report.py reads.

    bench/python_languages.py --library build/companion/libvelkx.so.0 \
        --package build/python --languages DIR --output languages.json

DIR is the folder of the tab files the build compiled (VELK_LANGUAGES_DIR:
<project>/wn-data-<lang>.tab, or a folder holding them under wns/).
"""
import os
import random
import shutil
import subprocess
import sys
import tempfile
import warnings

from benchjson import parse_peer_arguments, time_median, write_results

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "oracle"))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "python"))
import wordnet_reader  # noqa: E402

WORDS = 1000


def tab_folder(folder):
    wns = os.path.join(folder, "wns")
    return wns if os.path.isdir(wns) else folder


def main():
    sys.argv, languages = split_languages(sys.argv)
    args = parse_peer_arguments(__doc__, wordnet_reader.DEFAULT_DICT, library=True)
    os.environ["VELK_LIBRARY"] = os.path.abspath(args.library)
    os.environ["VELK_PYTHON_DIR"] = os.path.abspath(args.package)
    sys.path.insert(0, args.package)
    import languages_against_nltk
    from velk import wordnet as velk_wn

    tabs = tab_folder(languages)
    work = tempfile.mkdtemp(prefix="velk-bench-omw-")
    try:
        with warnings.catch_warnings():
            warnings.simplefilter("ignore")
            nltk_wn = languages_against_nltk.open_nltk(tabs, args.dict, work)
            nltk_wn._load_lang_data("fra")
        rng = random.Random(31)
        french = rng.sample(sorted(nltk_wn._lang_data["fra"][1]), WORDS)
        english = rng.sample(sorted(nltk_wn.all_lemma_names()), WORDS)

        def lookups(reader, words, **lang):
            return lambda: sum(len(reader.synsets(word, **lang)) for word in words)

        entries = []
        for work_name, words, lang in (("py_fra_synsets_random", french, {"lang": "fra"}),
                                       ("py_synsets_random_eng", english, {})):
            for runner, reader in (("velk", velk_wn), ("nltk", nltk_wn)):
                entries.append(time_median(work_name, runner, args.repetitions,
                                           lookups(reader, words, **lang)))
        omw = os.path.join(work, "omw-1.4")
        programs = {
            "velk": "import sys; sys.path.insert(0, %r); from velk import wordnet as wn; "
                    "print(wn.synsets('chien', lang='fra'))" % os.path.abspath(args.package),
            "nltk": "from nltk.corpus.reader import CorpusReader, WordNetCorpusReader as R; "
                    "wn = R(%r, CorpusReader(%r, r'.*/wn-data-.*\\.tab')); "
                    "print(wn.synsets('chien', lang='fra'))" % (args.dict, omw),
        }
        for runner, program in programs.items():
            command = [sys.executable, "-W", "ignore", "-c", program]
            entries.append(time_median(
                "py_fra_first_lookup", runner, args.repetitions,
                lambda: len(subprocess.run(command, check=True, capture_output=True).stdout)))
        write_results(args.output, "python_languages.py", entries)
    finally:
        shutil.rmtree(work)


def split_languages(argv):
    """argv without --languages DIR, and DIR."""
    if "--languages" not in argv or argv.index("--languages") + 1 >= len(argv):
        sys.exit("python_languages.py: --languages DIR is required")
    at = argv.index("--languages")
    return argv[:at] + argv[at + 2:], argv[at + 1]


if __name__ == "__main__":
    main()
