#!/usr/bin/python3
"""The Python package velk beside NLTK's WordNet reader (Debian's
python3-nltk) on the same WordNet 3.0 files, in one run: the works
py_synsets_1000 (synsets() of 1000 words: every 148th lemma of NLTK's
all_lemma_names, every other one inflected with -s), py_synset_info_1000
(name, definition, lemma keys and hypernyms of the first synset of each)
and py_wup_1000 (Wu-Palmer similarity of the neighbours among those
synsets), each reader warm: every input answered once before the timing,
NLTK's synset cache filled. Then held-out work in random order (fixed
seed): py_synsets_random, py_morphy_random and py_lemmatize_random
(synsets(), morphy() and the WordNetLemmatizer of 1000 words drawn from the
glosses of random synsets), py_morphy_emptied and py_lemmatize_emptied
(the same with velk's answers kept per question emptied before each run:
first calls; NLTK keeps none), py_synset_read_random (synset_from_pos_and_offset
of 1000 random lines of data.noun, then name, definition, lemma_names and
hypernyms of each), each warm, and py_synset_first_read, the same reads of
synsets neither reader has read before (a new draw each repetition); and
py_first_lookup, a new Python process that
opens the reader and prints the synsets of "dog" (NLTK's on a copy of the
files made beforehand). Each process imports its reader's modules from
compiled bytecode, as an installed package has it: Debian's NLTK from the
.pyc files its package compiled at install, velk from a copy of the
package (--package: run-benchmarks gives the build's python/, with its C
part) compiled once beforehand by compileall (a source tree may hold
none: PYTHONDONTWRITEBYTECODE, or a tree the user cannot write, and
compiling wordnet.py in every process would time Python's compiler).
Writes the medians as <work>/velk and <work>/nltk in the JSON shape
report.py reads.

    bench/python_reader.py --library build/companion/libvelkx.so.0 --package build/python \
        --output python.json
"""
import itertools
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile

from benchjson import parse_peer_arguments, time_median, write_results

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "oracle"))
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


def read_glosses(folder):
    """The gloss of every line of the four data files, read from the files
    themselves: reading them through NLTK's reader (all_synsets) would fill
    its synset cache before the first reads are timed."""
    glosses = []
    for part in ("noun", "verb", "adj", "adv"):
        with open(os.path.join(folder, "data." + part), "rb") as lines:
            glosses.extend(line.split(b" | ", 1)[1].decode("latin-1") for line in lines
                           if not line.startswith(b"  ") and b" | " in line)
    return glosses


def draw_gloss_words(folder, count, seed):
    """count words of the glosses of synsets drawn at random, in the order
    drawn: inflected forms, function words and words WordNet lacks among
    them, as a host's text has them."""
    draw = random.Random(seed)
    glosses = read_glosses(folder)
    words = []
    while len(words) < count:
        gloss = draw.choice(glosses)
        words.extend(word.lower() for word in re.findall(r"[A-Za-z][A-Za-z'-]*", gloss))
    return words[:count]


def read_noun_offsets(folder):
    with open(os.path.join(folder, "data.noun"), "rb") as lines:
        return [int(line.split(b" ", 1)[0]) for line in lines if not line.startswith(b"  ")]


def draw_offsets(offsets, batches, seed):
    """batches disjoint draws of WORDS offsets each, at random."""
    drawn = random.Random(seed).sample(offsets, WORDS * batches)
    return [drawn[k * WORDS:(k + 1) * WORDS] for k in range(batches)]


def read_synsets(wn, offsets):
    total = 0
    for offset in offsets:
        synset = wn.synset_from_pos_and_offset("n", offset)
        total += len(synset.name()) + len(synset.definition())
        total += len(synset.lemma_names()) + len(synset.hypernyms())
    return total


def make_random_works(wn, lemmatizer, words, offsets, first_batches, empty):
    """The held-out works of one reader; first_batches, offsets never read
    before, one batch per run; empty, what empties the reader's answers
    kept per question (velk's; NLTK keeps none), which the "_emptied" works
    call first, so that each of their runs times first calls."""
    unread = iter(first_batches)

    def emptied(work):
        def run():
            empty()
            return work()
        return run

    def first_reads():
        return read_synsets(wn, next(unread))

    works = {
        "py_synsets_random": lambda: sum(len(wn.synsets(word)) for word in words),
        "py_synset_read_random": lambda: read_synsets(wn, offsets),
        "py_synset_first_read": first_reads,
        "py_morphy_random": lambda: sum(wn.morphy(word) is not None for word in words),
    }
    works["py_morphy_emptied"] = emptied(works["py_morphy_random"])
    if lemmatizer is not None:
        works["py_lemmatize_random"] = lambda: sum(
            len(lemmatizer.lemmatize(word)) for word in words)
        works["py_lemmatize_emptied"] = emptied(works["py_lemmatize_random"])
    return works


def make_lemmatizers(nltk_wn):
    """Each reader's WordNetLemmatizer: NLTK's, its module pointed at the
    reader over the copied files, and velk's when the package has one (None
    for both otherwise, and the work is left out)."""
    try:
        from velk.stem import WordNetLemmatizer as VelkLemmatizer
    except ImportError:
        return None, None
    import nltk.stem.wordnet
    nltk.stem.wordnet.wn = nltk_wn
    return VelkLemmatizer(), nltk.stem.wordnet.WordNetLemmatizer()


def compile_package(package, folder):
    """A copy of the package velk in folder, its modules compiled to
    bytecode as an install compiles them; returns folder."""
    shutil.copytree(os.path.join(package, "velk"), os.path.join(folder, "velk"),
                    ignore=shutil.ignore_patterns("__pycache__"))
    subprocess.run([sys.executable, "-m", "compileall", "-q", os.path.join(folder, "velk")],
                   check=True)
    return folder


def time_first_lookup(runner, program, repetitions):
    command = [sys.executable, "-W", "ignore", "-c", program]
    return time_median("py_first_lookup", runner, repetitions,
                       lambda: len(subprocess.run(command, check=True, capture_output=True).stdout))


def main():
    args = parse_peer_arguments(__doc__, wordnet_reader.DEFAULT_DICT, library=True)
    os.environ["VELK_LIBRARY"] = os.path.abspath(args.library)
    sys.path.insert(0, args.package)
    from velk import wordnet as velk_wn

    nltk_wn, folder = wordnet_reader.open_reader(args.dict)
    compiled = tempfile.mkdtemp(prefix="velk-bench-")
    try:
        words = draw_words(nltk_wn)
        readers = {"velk": make_works(velk_wn, words), "nltk": make_works(nltk_wn, words)}
        gloss_words = draw_gloss_words(args.dict, WORDS, 19)
        offsets = read_noun_offsets(args.dict)
        warm_offsets = draw_offsets(offsets, 1, 23)[0]
        # The untimed first run takes a batch too.
        first_batches = draw_offsets(offsets, args.repetitions + 1, 29)
        velk_lemmatizer, nltk_lemmatizer = make_lemmatizers(nltk_wn)
        random_readers = {
            "velk": make_random_works(velk_wn, velk_lemmatizer, gloss_words, warm_offsets,
                                      first_batches, velk_wn._answers.clear),
            "nltk": make_random_works(nltk_wn, velk_lemmatizer and nltk_lemmatizer, gloss_words,
                                      warm_offsets, first_batches, lambda: None)}
        entries = []
        for group in (readers, random_readers):
            for work in group["velk"]:
                for runner, works in group.items():
                    entries.append(time_median(work, runner, args.repetitions, works[work]))
        package = compile_package(args.package, compiled)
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
        shutil.rmtree(compiled)


if __name__ == "__main__":
    main()
