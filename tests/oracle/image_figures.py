#!/usr/bin/python3
"""The figures a database image of a WordNet dictionary must show, read
straight from the dictionary files and checked against NLTK's reader.

Usage: image_figures.py DICT_DIR OUTPUT_FILE

Writes one `key=value` line per figure. The synsets are numbered as the
image numbers them: files noun, verb, adj, adv, lines in file order. Every
figure is derived here from the WordNet files by this script's own plain
parse; the counts that NLTK can also give (synsets, words, lex ids, edges per
pointer symbol, lemmas) are compared with NLTK's reading, and the script
fails if the two readings disagree.
"""
import argparse
import collections
import os
import re
import shutil
import sys
import warnings

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import wordnet_reader  # noqa: E402

PARTS = ("noun", "verb", "adj", "adv")
POS_LETTERS = {"n": 0, "v": 1, "a": 2, "s": 2, "r": 3}
NLTK_POS = ("n", "v", "a", "r")

# Pointer symbols and their relation codes; "\" depends on the source: a
# pertainym on an adjective, "derived from adjective" elsewhere (adverbs, and
# the few nouns WordNet 3.1 gives it, all pointing to adjectives).
RELATION_CODES = {
    "^": 0, "!": 1, "=": 2, ">": 3, "+": 5, ";c": 6, ";r": 7, ";u": 8,
    "*": 9, "@": 10, "@i": 10, "~": 11, "~i": 11, "#m": 12, "%m": 13,
    "-c": 14, "-r": 15, "-u": 16, "#p": 17, "%p": 18, "<": 19, "&": 21,
    "#s": 22, "%s": 23, "$": 24,
}
PERTAINYM = 20
DERIVED_FROM_ADJECTIVE = 4
RELATION_COUNT = 25

INVERSE_PAIRS = ((10, 11), (12, 13), (17, 18), (22, 23), (6, 14), (7, 15), (8, 16))
SYMMETRIC_CODES = (0, 1, 2, 5, 21, 24)

ADJECTIVE_MARKER = re.compile(r"\((a|p|ip)\)$")

Synset = collections.namedtuple("Synset", "pos offset words lexids gloss pointers")


def relation_code(symbol, source_pos, target_pos):
    if symbol == "\\":
        if source_pos == 2:
            return PERTAINYM
        assert target_pos == 2, "a backslash from a non-adjective to a non-adjective"
        return DERIVED_FROM_ADJECTIVE
    return RELATION_CODES[symbol]


def lower_ascii(text):
    return "".join(chr(ord(c) + 32) if "A" <= c <= "Z" else c for c in text)


def parse_data_line(pos, line):
    """One synset from one data-file line (newline removed)."""
    bar = line.index("|")
    fields = line[:bar].split()
    gloss = line[bar + 1:]
    word_count = int(fields[3], 16)
    words, lexids = [], []
    for k in range(word_count):
        word = fields[4 + 2 * k]
        if pos == 2:
            word = ADJECTIVE_MARKER.sub("", word)
        words.append(word.replace("_", " "))
        lexids.append("%X" % int(fields[5 + 2 * k], 16))
    at = 4 + 2 * word_count
    pointers = []
    for k in range(int(fields[at])):
        symbol, offset, target_pos = fields[at + 1 + 4 * k: at + 4 + 4 * k]
        target = POS_LETTERS[target_pos]
        pointers.append((relation_code(symbol, pos, target), target, int(offset)))
    tokens = [piece for piece in gloss.split(" ") if piece]
    return Synset(pos, None, words, lexids, tokens, pointers)


def read_synsets(dict_dir):
    synsets = []
    for pos, part in enumerate(PARTS):
        offset = 0
        with open(os.path.join(dict_dir, "data." + part), "rb") as data:
            for raw in data:
                if not raw.startswith(b"  "):
                    parsed = parse_data_line(pos, raw.decode("ascii").rstrip("\n"))
                    synsets.append(parsed._replace(offset=offset))
                offset += len(raw)
    return synsets


def read_index_senses(dict_dir):
    """(lemma with spaces, pos) -> synset offsets in sense order."""
    return {(lemma, pos): offsets
            for lemma, pos, offsets in wordnet_reader.read_index_lines(dict_dir)}


def resolve_edges(synsets):
    index_of = {(s.pos, s.offset): i for i, s in enumerate(synsets)}
    return [[(code, index_of[(pos, offset)]) for code, pos, offset in s.pointers]
            for s in synsets]


def build_entries(synsets, index_senses):
    """(lowered word, pos) -> (stored spelling, senses in sense order)."""
    holders = collections.defaultdict(list)
    for i, s in enumerate(synsets):
        for word in s.words:
            key = (lower_ascii(word), s.pos)
            if i not in holders[key]:
                holders[key].append(i)
    entries = {}
    index_of = {(s.pos, s.offset): i for i, s in enumerate(synsets)}
    for key, held in holders.items():
        listed = [index_of[(key[1], o)] for o in index_senses.get(key, [])]
        order = [i for i in listed if i in held] + [i for i in held if i not in listed]
        first = synsets[order[0]]
        spelling = next(w for w in first.words if lower_ascii(w) == key[0])
        entries[key] = (spelling, order)
    return entries


def count_missing_inverses(edges, present, code, inverse):
    """Edges of `code` with no edge of `inverse` back; `present` holds every
    edge as (source, target, code)."""
    return sum(1 for s, run in enumerate(edges) for c, t in run
               if c == code and (t, s, inverse) not in present)


def count_prefixes(strings):
    prefixes = set()
    for text in strings:
        for n in range(1, len(text) + 1):
            prefixes.add(text[:n])
    inner = {text[:n] for text in strings for n in range(1, len(text))}
    return len(prefixes), len(strings - inner)


def pos_figures(out, name, per_pos):
    out["%s.total" % name] = sum(per_pos)
    for pos, part in enumerate(PARTS):
        out["%s.%s" % (name, part)] = per_pos[pos]


def synset_figures(out, synsets, edges):
    pos_figures(out, "synsets", [sum(1 for s in synsets if s.pos == p) for p in range(4)])
    out["words"] = sum(len(s.words) for s in synsets)
    out["gloss_tokens"] = sum(len(s.gloss) for s in synsets)
    out["max_word_length"] = max(len(w) for s in synsets for w in s.words)
    out["max_gloss_length"] = max(len(" ".join(s.gloss)) for s in synsets)
    out["max_token_length"] = max(len(t) for s in synsets for t in s.gloss)
    out["max_synset_words"] = max(len(s.words) for s in synsets)
    out["max_synset_tokens"] = max(len(s.gloss) for s in synsets)
    out["lexid_digits"] = "".join(sorted({x for s in synsets for x in s.lexids}))
    out["max_synset_edges"] = max(len(run) for run in edges)
    out["nouns_without_hypernym"] = sum(1 for s, run in zip(synsets, edges)
                                        if s.pos == 0 and all(c != 10 for c, _ in run))
    pos_figures(out, "edgeless", [sum(1 for s, run in zip(synsets, edges) if s.pos == p and not run)
                                  for p in range(4)])


def edge_figures(out, edges):
    out["edges.total"] = sum(len(run) for run in edges)
    by_code = collections.Counter(c for run in edges for c, _ in run)
    self_edges = collections.Counter(c for s, run in enumerate(edges) for c, t in run if t == s)
    repeats = collections.Counter()
    for run in edges:
        seen = set()
        for edge in run:
            if edge in seen:
                repeats[edge[0]] += 1
            seen.add(edge)
    for code in range(RELATION_COUNT):
        out["edges.code.%d" % code] = by_code[code]
        out["self_edges.code.%d" % code] = self_edges[code]
        out["repeats.code.%d" % code] = repeats[code]
    present = {(s, t, c) for s, run in enumerate(edges) for c, t in run}
    checks = [pair for code, inverse in INVERSE_PAIRS
              for pair in ((code, inverse), (inverse, code))]
    checks += [(code, code) for code in SYMMETRIC_CODES]
    for code, back in checks:
        out["missing_inverse.%d.%d" % (code, back)] = count_missing_inverses(edges, present,
                                                                             code, back)


def entry_figures(out, entries):
    pos_figures(out, "entries", [sum(1 for k in entries if k[1] == p) for p in range(4)])
    pos_figures(out, "senses", [sum(len(v[1]) for k, v in entries.items() if k[1] == p)
                                for p in range(4)])
    out["sense_fanout"] = max(len(v[1]) for v in entries.values())
    out["max_lemma_length"] = max(len(v[0]) for v in entries.values())


def string_figures(out, synsets, entries):
    lemmas = {v[0] for v in entries.values()}
    words = {w for s in synsets for w in s.words}
    tokens = {t for s in synsets for t in s.gloss}
    strings = lemmas | words | tokens
    out["strings.lemmas"] = len(lemmas)
    out["strings.words"] = len(words)
    out["strings.tokens"] = len(tokens)
    out["strings.tokens_also_words"] = len(tokens & words)
    out["strings.total"] = len(strings)
    prefixes, leaves = count_prefixes(strings)
    out["trie.nodes"] = prefixes + 1
    out["trie.leaves"] = leaves
    out["trie.root_children"] = len({text[0] for text in strings})
    out["trie.depth"] = max(len(text) for text in strings)


def spot_synset(out, name, index, synsets, edges):
    s = synsets[index]
    out["spot.%s.index" % name] = index
    out["spot.%s.pos" % name] = s.pos
    out["spot.%s.words" % name] = "|".join(s.words)
    out["spot.%s.lexids" % name] = "".join(s.lexids)
    out["spot.%s.gloss" % name] = " ".join(s.gloss)
    out["spot.%s.edges" % name] = " ".join("%d:%d" % edge for edge in edges[index])


def spot_entry(out, name, key, entries):
    spelling, senses = entries[key]
    out["entry.%s.lemma" % name] = key[0]
    out["entry.%s.pos" % name] = key[1]
    out["entry.%s.spelling" % name] = spelling
    out["entry.%s.senses" % name] = " ".join(str(i) for i in senses)


def spot_figures(out, synsets, edges, entries, reader):
    index_of = {(s.pos, s.offset): i for i, s in enumerate(synsets)}
    named = [("first", 0), ("last", len(synsets) - 1)]
    for name in ("dog.n.01", "breathe.v.01", "city.n.01", "fleet.n.02", "able.a.01",
                 "well.r.01", "animal.n.01"):
        nltk_synset = reader.synset(name)
        named.append((name.replace(".", "_"),
                      index_of[(POS_LETTERS[nltk_synset.pos()], nltk_synset.offset())]))
    named.append(("most_words", max(range(len(synsets)), key=lambda i: len(synsets[i].words))))
    named.append(("most_edges", max(range(len(synsets)), key=lambda i: len(edges[i]))))
    named.append(("longest_word", max(range(len(synsets)),
                                      key=lambda i: max(len(w) for w in synsets[i].words))))
    named.append(("longest_gloss",
                  max(range(len(synsets)), key=lambda i: len(" ".join(synsets[i].gloss)))))
    for name, index in named:
        spot_synset(out, name, index, synsets, edges)
    out["spots"] = ",".join(name for name, _ in named)
    picked = [("dog_n", ("dog", 0)), ("break_v", ("break", 1)), ("bank_n", ("bank", 0)),
              ("aa_n", ("aa", 0)), ("well_r", ("well", 3))]
    picked.append(("fanout", max(entries, key=lambda k: len(entries[k][1]))))
    for name, key in picked:
        spot_entry(out, name, key, entries)
    out["entry_spots"] = ",".join(name for name, _ in picked)


def nltk_edge_counts(reader, nltk_synsets):
    """Edges per relation code as NLTK reads the pointers. NLTK keeps a
    synset's whole-synset pointers as sets, so a dictionary that repeats one
    such pointer on a line would count one less here: the comparison then
    fails and the repeat has to be looked at."""
    counts = collections.Counter()
    for s in nltk_synsets:
        source_pos = POS_LETTERS[s.pos()]
        for symbol, targets in s._pointers.items():
            for target in targets:
                counts[relation_code(symbol, source_pos, POS_LETTERS[target[0]])] += 1
        for (_, symbol), targets in s._lemma_pointers.items():
            for target in targets:
                counts[relation_code(symbol, source_pos, POS_LETTERS[target[0]])] += 1
    return counts


def compare_with_nltk(synsets, edges, entries, reader, dict_dir):
    """Fails unless NLTK's reading agrees with this script's."""
    nltk_synsets = wordnet_reader.synsets_in_image_order(reader, dict_dir)
    problems = []
    if len(nltk_synsets) != len(synsets):
        problems.append("synset count %d against %d" % (len(nltk_synsets), len(synsets)))
    for i, (mine, theirs) in enumerate(zip(synsets, nltk_synsets)):
        words = [lemma.name().replace("_", " ") for lemma in theirs.lemmas()]
        lexids = "".join("%X" % lemma._lex_id for lemma in theirs.lemmas())
        if (words != mine.words or lexids != "".join(mine.lexids)
                or POS_LETTERS[theirs.pos()] != mine.pos):
            problems.append("synset %d: %r %s against %r" % (i, words, lexids, mine.words))
    theirs = nltk_edge_counts(reader, nltk_synsets)
    mine = collections.Counter(c for run in edges for c, _ in run)
    for code in range(RELATION_COUNT):
        if theirs[code] != mine[code]:
            problems.append("code %d: NLTK %d against %d" % (code, theirs[code], mine[code]))
    nltk_lemmas = collections.Counter()
    for s in nltk_synsets:
        for name in {lower_ascii(lemma.name()) for lemma in s.lemmas()}:
            nltk_lemmas[(name.replace("_", " "), POS_LETTERS[s.pos()])] += 1
    if nltk_lemmas != collections.Counter({k: len(v[1]) for k, v in entries.items()}):
        problems.append("lemma entries or their sense counts differ")
    if problems:
        sys.exit("image_figures: NLTK disagrees:\n  " + "\n  ".join(problems[:20]))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("dict")
    parser.add_argument("output")
    args = parser.parse_args()

    synsets = read_synsets(args.dict)
    edges = resolve_edges(synsets)
    entries = build_entries(synsets, read_index_senses(args.dict))

    warnings.simplefilter("ignore")
    reader, folder = wordnet_reader.open_reader(args.dict)
    try:
        compare_with_nltk(synsets, edges, entries, reader, args.dict)
        out = {}
        synset_figures(out, synsets, edges)
        edge_figures(out, edges)
        entry_figures(out, entries)
        string_figures(out, synsets, entries)
        spot_figures(out, synsets, edges, entries, reader)
    finally:
        shutil.rmtree(folder)

    temporary = args.output + ".part"
    with open(temporary, "w", encoding="ascii") as result:
        for key, value in out.items():
            result.write("%s=%s\n" % (key, value))
    os.replace(temporary, args.output)


if __name__ == "__main__":
    main()
