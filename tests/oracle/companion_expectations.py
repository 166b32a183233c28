"""Expectations for the companion library from NLTK's WordNet reader.

Usage: companion_expectations.py DICT_DIR OUTPUT

For synsets drawn with a fixed seed (numbered as the library numbers them)
and inflected forms drawn from the exception lists and made by rule, writes
one tab-separated line per fact:
  synset  N  offset lexname definition
  example N  K  text
  word    N  J  key tag_count
  frames  N  J  frame ids (space-separated)
  antonym N  J  keys of the lemma's antonyms
  pertainym N J keys of the lemma's pertainyms
  instance N  offsets of the instance hypernyms
  morphy  POS form  results (space-separated, spaces as underscores)
  lookup  POS STEPS form  synset numbers of the lookup (space-separated):
                POS -1 and STEPS 3 NLTK's synsets(form), STEPS 2 with
                check_exceptions false (forms an exception list has on two
                lines left out); POS a PosCode and STEPS 0 the senses of an
                index line, from a plain parse
  senses  POS lemma  key:tag_count of each sense of the lemma's index line,
                in sense order (one index line in 50)
  exception POS form  its bases that are lemmas of POS, from a plain parse
                of the exception list and the index (a form listed twice:
                the bases of both lines)
  no-exception-lists FILES  where the release has none (WordNet 3.1)
"""
import collections
import os
import random
import shutil
import sys

from wordnet_reader import (has_exception_lists, open_reader, read_index_lines,
                            synsets_in_image_order)

POS_LETTERS = "nvar"


def main():
    dict_dir, output = sys.argv[1], sys.argv[2]
    reader, folder = open_reader(dict_dir)
    try:
        synsets = synsets_in_image_order(reader, dict_dir)
        rng = random.Random(20240610)
        picks = sorted(rng.sample(range(len(synsets)), 3000))
        with open(output, "w") as out:
            for n in picks:
                write_synset(out, n, synsets[n])
            forms = draw_forms(rng, dict_dir)
            for pos, form in forms:
                results = reader._morphy(form, POS_LETTERS[pos])
                out.write("morphy\t%d\t%s\t%s\n" % (pos, form, " ".join(results)))
            write_lookups(out, reader, dict_dir, synsets, forms)
            for pos, form, bases in read_exception_lists(dict_dir):
                out.write("exception\t%d\t%s\t%s\n" % (pos, form, " ".join(bases)))
            if not has_exception_lists(dict_dir):
                out.write("no-exception-lists\tnoun.exc verb.exc adj.exc adv.exc\n")
    finally:
        shutil.rmtree(folder)


def write_synset(out, n, synset):
    out.write("synset\t%d\t%d\t%s\t%s\n"
              % (n, synset.offset(), synset.lexname(), synset.definition()))
    for k, example in enumerate(synset.examples()):
        out.write("example\t%d\t%d\t%s\n" % (n, k, example))
    for j, lemma in enumerate(synset.lemmas()):
        out.write("word\t%d\t%d\t%s\t%d\n" % (n, j, lemma.key(), lemma.count()))
        if synset.pos() == "v":
            out.write("frames\t%d\t%d\t%s\n" % (n, j, " ".join(map(str, lemma.frame_ids()))))
        out.write("antonym\t%d\t%d\t%s\n" % (n, j, " ".join(a.key() for a in lemma.antonyms())))
        out.write("pertainym\t%d\t%d\t%s\n" % (n, j,
                                               " ".join(p.key() for p in lemma.pertainyms())))
    out.write("instance\t%d\t%s\n" % (n, " ".join(str(h.offset())
                                                  for h in synset.instance_hypernyms())))


def write_lookups(out, reader, dict_dir, synsets, forms):
    numbers = {synset: n for n, synset in enumerate(synsets)}
    twice = set(read_forms_listed_twice(dict_dir))
    for form in dict.fromkeys(form for _, form in forms):
        if form in twice:
            continue
        for steps, check_exceptions in ((3, True), (2, False)):
            found = reader.synsets(form, check_exceptions=check_exceptions)
            out.write("lookup\t-1\t%d\t%s\t%s\n"
                      % (steps, form, " ".join(str(numbers[s]) for s in found)))
    at_offset = {(POS_LETTERS.index(s.pos().replace("s", "a")), s.offset()): n
                 for n, s in enumerate(synsets)}
    for k, (lemma, pos, offsets) in enumerate(read_index_lines(dict_dir)):
        if k % 50 == 0:
            out.write("lookup\t%d\t0\t%s\t%s\n" % (pos, lemma, " ".join(
                str(at_offset[pos, offset]) for offset in offsets)))
            write_senses(out, reader, lemma, pos, offsets)


def write_senses(out, reader, lemma, pos, offsets):
    """The key and tag count of each sense of an index line, in sense order:
    the lemma of each synset whose name is the line's."""
    name = lemma.replace(" ", "_")
    facts = []
    for offset in offsets:
        synset = reader.synset_from_pos_and_offset(POS_LETTERS[pos], offset)
        word = next(w for w in synset.lemmas() if w.name().lower() == name)
        facts.append("%s:%d" % (word.key(), word.count()))
    out.write("senses\t%d\t%s\t%s\n" % (pos, lemma, " ".join(facts)))


def read_forms_listed_twice(dict_dir):
    for part in ("noun", "verb", "adj", "adv"):
        path = os.path.join(dict_dir, part + ".exc")
        if os.path.exists(path):
            with open(path) as lines:
                listed = collections.Counter(line.split()[0] for line in lines if line.strip())
            yield from (form for form, lines in listed.items() if lines > 1)


def draw_forms(rng, dict_dir):
    """Inflected forms of every part of speech: from the exception lists, and
    made by rule from index lemmas."""
    forms = []
    for pos, part in enumerate(("noun", "verb", "adj", "adv")):
        path = os.path.join(dict_dir, part + ".exc")
        if os.path.exists(path):
            with open(path) as lines:
                listed = [line.split()[0] for line in lines if line.strip()]
            forms += [(pos, f) for f in rng.sample(listed, min(300, len(listed)))]
        with open(os.path.join(dict_dir, "index." + part)) as lines:
            lemmas = [line.split()[0] for line in lines if not line.startswith("  ")]
        endings = {0: ["s", "es", "ies", "ves", "men"], 1: ["s", "es", "ed", "ing", "ies"],
                   2: ["er", "est"], 3: ["ly"]}[pos]
        for lemma in rng.sample(lemmas, 300):
            forms.append((pos, lemma + rng.choice(endings)))
            forms.append((pos, lemma))
    return forms


def read_exception_lists(dict_dir):
    """Every inflected form of the four lists, with its bases in the lines'
    order, each once, those that the index of the part of speech holds."""
    lemmas = {(pos, lemma.replace(" ", "_")) for lemma, pos, _ in read_index_lines(dict_dir)}
    for pos, part in enumerate(("noun", "verb", "adj", "adv")):
        path = os.path.join(dict_dir, part + ".exc")
        if not os.path.exists(path):
            continue
        listed = {}
        with open(path) as lines:
            for line in lines:
                form, *bases = line.split()
                kept = listed.setdefault(form, [])
                for base in bases:
                    if (pos, base) in lemmas and base not in kept:
                        kept.append(base)
        for form, bases in listed.items():
            yield pos, form, bases


if __name__ == "__main__":
    main()
