#!/usr/bin/python3
"""Word forms and sense keys by NLTK's WordNet reader (Debian's
python3-nltk) on the WordNet 3.0 files: the peers of morphy_forms/velkx
(wn.morphy), lookup_forms/velkx (synsets() of the same forms) and
sense_keys/velkx (lemma_from_key).

The inputs are those of bench/CompanionBenchmark.cpp, read from the same
files the same way: every 8th line of each exception list and every 100th
lemma of each index with a regular ending ("s", "ed", "er", none), every
37th key of cntlist.rev, one-word entries only. morphy is asked for every
base form of a form (NLTK's _morphy, which wn.morphy takes the first of).
lemma_from_key reads index.sense, which Debian's files lack: it is written
into the reader's copy first, from NLTK's own keys of every lemma. The
reader is warm: every input answered once before the timing. Writes the
median total times as morphy_forms/nltk, lookup_forms/nltk and
sense_keys/nltk in the JSON shape report.py reads, with the number of
answers as "found".

    bench/nltk_companion.py --output companion.json
"""
import os
import sys

from benchjson import parse_peer_arguments, time_median, write_results
from nltk.corpus.reader.wordnet import WordNetError

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests",
                                "oracle"))
import wordnet_reader  # noqa: E402

POS_NAMES = ["noun", "verb", "adj", "adv"]
POS_LETTERS = "nvar"
ENDINGS = ["s", "ed", "er", ""]
EXCEPTION_STEP, INDEX_STEP, KEY_STEP = 8, 100, 37


def read_first_fields(path, step):
    fields = []
    line = 0
    with open(path) as lines:
        for text in lines:
            text = text.rstrip("\n")
            if text.startswith("  "):
                continue
            field = text.split(" ")[0]
            if line % step == 0 and "_" not in field:
                fields.append(field)
            line += 1
    return fields


def read_forms(dict_dir):
    forms = []
    for pos, name in enumerate(POS_NAMES):
        for form in read_first_fields(os.path.join(dict_dir, name + ".exc"), EXCEPTION_STEP):
            forms.append((POS_LETTERS[pos], form))
        for lemma in read_first_fields(os.path.join(dict_dir, "index." + name), INDEX_STEP):
            forms.append((POS_LETTERS[pos], lemma + ENDINGS[pos]))
    return forms


def find_forms(reader, forms):
    return sum(len(reader._morphy(form, pos)) for pos, form in forms)


def look_up_forms(reader, forms):
    return sum(len(reader.synsets(form, pos)) for pos, form in forms)


# cntlist.rev also lists keys of senses WordNet 3.0 no longer has, for which
# lemma_from_key raises.
def find_key(reader, key):
    try:
        return reader.lemma_from_key(key) is not None
    except WordNetError:
        return False


def find_keys(reader, keys):
    return sum(1 for key in keys if find_key(reader, key))


def main():
    args = parse_peer_arguments(__doc__, wordnet_reader.DEFAULT_DICT)

    reader, folder = wordnet_reader.open_reader(args.dict)
    wordnet_reader.write_index_sense(reader, folder)
    forms = read_forms(args.dict)
    keys = read_first_fields(os.path.join(args.dict, "cntlist.rev"), KEY_STEP)
    entries = [time_median("morphy_forms", "nltk", args.repetitions,
                           lambda: find_forms(reader, forms)),
               time_median("lookup_forms", "nltk", args.repetitions,
                           lambda: look_up_forms(reader, forms)),
               time_median("sense_keys", "nltk", args.repetitions,
                           lambda: find_keys(reader, keys))]
    write_results(args.output, sys.argv[0], entries)


if __name__ == "__main__":
    main()
