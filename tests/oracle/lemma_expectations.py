#!/usr/bin/env python3
"""Writes the expectations of the lemma enumeration tests over the full image.

Everything here is read from the WordNet files themselves: the index files give
the lemma entries and their senses in sense order, the data files the synset
numbering (files noun, verb, adj, adv; lines in file order) and the written
words; the lookups come from NLTK's reader. The entry order of the library
(folded key, then the placement of hyphens and apostrophes, then part of
speech from adverb down to noun) is rebuilt here from those readings.

usage: lemma_expectations.py DICT_DIR OUTPUT_FILE

Output, one record a line, fields separated by tabs:
  senses COUNT            every sense, all filters off
  first SYNSET / last SYNSET
  order SYNSET...         the synset of every sense, in index order
  groups pos|lemma|sense COUNT
  firstGroup pos|lemma|sense POS TEXT SENSE   the first call of each group callback
  secondGroup pos|lemma|sense POS TEXT SENSE  the second call
  lookup QUERY SYNSET...  the synsets of a lemma lookup in order
"""
import os
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import wordnet_reader  # noqa: E402

PARTS = ("noun", "verb", "adj", "adv")  # PosCode order
NLTK_POS = ("n", "v", "a", "r")


def fold_case(text):
    return "".join(chr(ord(c) + 32) if "A" <= c <= "Z" else c for c in text)


def strip_marker(word):
    """Adjective words may carry a syntactic marker: outback(a)."""
    return word[: word.index("(")] if word.endswith(")") else word


def read_data_file(path, pos, numbering, words):
    """Numbers the synsets of one data file and keeps their words."""
    with open(path, "rb") as data:
        offset = 0
        for raw in data:
            if not raw.startswith(b"  "):
                fields = raw.decode("latin-1").split()
                count = int(fields[3], 16)
                numbering[(pos, offset)] = len(numbering)
                words[(pos, offset)] = [
                    strip_marker(fields[4 + 2 * k]).replace("_", " ") for k in range(count)
                ]
            offset += len(raw)


def stored_form(lemma, first_words):
    """The first word of the first sense's synset that spells the lemma."""
    for word in first_words:
        if fold_case(word) == lemma:
            return word
    raise SystemExit("no word of the first synset spells %r" % lemma)


def entry_order_key(entry):
    text, pos = entry["text"], entry["pos"]
    folded = "".join(c for c in fold_case(text) if c not in "-'")
    runs = [""]
    for c in text:
        if c in "-'":
            runs[-1] += c
        else:
            runs.append("")
    return (folded.encode("latin-1"), [r.encode() for r in reversed(runs)], -pos)


def read_entries(dict_dir):
    numbering, words = {}, {}
    for pos, part in enumerate(PARTS):
        read_data_file(os.path.join(dict_dir, "data." + part), pos, numbering, words)
    entries = []
    for lemma, pos, offsets in wordnet_reader.read_index_lines(dict_dir):
        senses = [numbering[(pos, o)] for o in offsets]
        text = stored_form(lemma, words[(pos, offsets[0])])
        entries.append({"lemma": lemma, "text": text, "pos": pos, "senses": senses})
    entries.sort(key=entry_order_key)
    return entries, numbering


def group_calls(entries, key_of):
    """The calls of one group callback with every filter off: one whenever
    the key differs from the key of the sense before."""
    calls, last = [], None
    for entry in entries:
        text = entry["text"]
        for j in range(len(entry["senses"])):
            key = key_of(entry, j)
            if key != last:
                calls.append((entry["pos"], text, j))
                last = key
    return calls


def sample_lookups(entries):
    """A few hundred lemmas of every kind, each once."""
    lemmas = sorted({e["lemma"] for e in entries})
    chosen = set(lemmas[:: max(1, len(lemmas) // 150)])
    kinds = [
        lambda t: " " in t,
        lambda t: "-" in t,
        lambda t: "'" in t,
        lambda t: "." in t,
        lambda t: any(c.isdigit() for c in t),
        lambda t: "/" in t,
    ]
    for kind in kinds:
        matching = [lemma for lemma in lemmas if kind(lemma)]
        chosen.update(matching[:: max(1, len(matching) // 25)])
    capitalised = sorted({e["text"] for e in entries if e["text"] != e["lemma"]})
    chosen.update(fold_case(t) for t in capitalised[:: max(1, len(capitalised) // 40)])
    chosen.update(["dog", "bank", "break", "well", "confederate", "american", "e-mail"])
    return sorted(chosen)


def query_spelling(lemma, k):
    """The lemma written in one of three letter cases, in turn."""
    if k % 3 == 1:
        return lemma.upper()
    if k % 3 == 2:
        return " ".join(word[:1].upper() + word[1:] for word in lemma.split(" "))
    return lemma


def nltk_senses(reader, lemma, pos, numbering):
    """NLTK's synsets of the lemma itself (not of its morphological bases),
    in NLTK's order, as synset numbers."""
    name = lemma.replace(" ", "_")
    found = []
    for synset in reader.synsets(name, NLTK_POS[pos]):
        if not any(fold_case(lemma.name()) == name for lemma in synset.lemmas()):
            continue
        number = numbering[(pos, synset.offset())]
        if number not in found:
            found.append(number)
    return found


def write_group_records(out, name, calls):
    out.write("groups\t%s\t%d\n" % (name, len(calls)))
    for label, call in zip(("firstGroup", "secondGroup"), calls):
        out.write("%s\t%s\t%d\t%s\t%d\n" % ((label, name) + call))


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    dict_dir, output = sys.argv[1], sys.argv[2]
    entries, numbering = read_entries(dict_dir)
    senses = [s for e in entries for s in e["senses"]]
    reader, folder = wordnet_reader.open_reader(dict_dir)
    lines = []
    for k, lemma in enumerate(sample_lookups(entries)):
        expected = []
        for pos in reversed(range(4)):  # adverb first, noun last
            expected += nltk_senses(reader, lemma, pos, numbering)
        lines.append("lookup\t%s\t%s\n" % (query_spelling(lemma, k), " ".join(map(str, expected))))
    shutil.rmtree(folder)
    with open(output + ".part", "w") as out:
        out.write("senses\t%d\n" % len(senses))
        out.write("first\t%d\nlast\t%d\n" % (senses[0], senses[-1]))
        out.write("order\t%s\n" % " ".join(map(str, senses)))
        write_group_records(out, "pos", group_calls(entries, lambda e, j: e["pos"]))
        write_group_records(out, "lemma", group_calls(entries, lambda e, j: e["text"]))
        write_group_records(out, "sense", group_calls(entries, lambda e, j: j))
        out.writelines(lines)
    os.replace(output + ".part", output)


if __name__ == "__main__":
    main()
