"""The library compiled from the Open English WordNet's YAML edition against
a plain reading of the same files (tests/oracle/edition_reader.py): every
synset's words, gloss (whole, or cut as documented) and edges; every entry's
senses in order through enumVelkLemmas in every part of speech; sense keys,
offsets, ILI ids, forms, frames, pronunciations, definitions and examples
with their sources through the companion; and a sample of distances,
depths and shortest paths against a breadth-first search over the edges the
YAML names.

usage: check_edition.py LIBVELKX EDITION_FOLDER"""

import collections
import ctypes
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "oracle"))
import edition_reader  # noqa: E402

c_int, c_char_p, c_void_p, size_t = ctypes.c_int, ctypes.c_char_p, ctypes.c_void_p, ctypes.c_size_t
WordCallback = ctypes.CFUNCTYPE(c_int, c_int, c_char_p, c_int)
SynsetCallback = ctypes.CFUNCTYPE(c_int, c_int)
EdgeCallback = ctypes.CFUNCTYPE(c_int, c_void_p, c_int, c_int, c_int, c_int, c_int, c_int)
FrameCallback = ctypes.CFUNCTYPE(c_int, c_void_p, c_int, c_int)
TextCallback = ctypes.CFUNCTYPE(c_int, c_void_p, c_int, c_char_p)
PronunciationCallback = ctypes.CFUNCTYPE(c_int, c_void_p, c_int, c_char_p, c_char_p)
FormCallback = ctypes.CFUNCTYPE(c_int, c_void_p, c_int, c_char_p)
MorphosemanticCallback = ctypes.CFUNCTYPE(c_int, c_void_p, c_char_p, c_int, c_int, c_int, c_int)
VELKX_OK, VELKX_NOT_FOUND, VELKX_NOT_IN_RELEASE = 0, 101, 102
GLOSS_LIMIT = 511
RELATION_COUNT, INT_MAX = 25, 2**31 - 1
HYPERNYM, HYPONYM = 10, 11
SEARCH_STARTS = 12


class PathStep(ctypes.Structure):
    _fields_ = [("synset", c_int), ("edge", c_int)]


failures = []


def check(condition, message):
    if not condition and len(failures) < 40:
        failures.append(message)
    return condition


def read_text(call, *args):
    size = size_t()
    result = call(*args, None, 0, ctypes.byref(size))
    if result not in (VELKX_OK, -102):
        return result, None
    buffer = ctypes.create_string_buffer(size.value)
    result = call(*args, buffer, size.value, None)
    return result, buffer.value.decode("utf-8")


def collect(call, callback_type, *args):
    found = []
    callback = callback_type(lambda *values: found.append(values) or 0)
    result = call(callback, *args)
    return result, found


def cut_gloss(gloss):
    """Velk.h's rule: the longest start of at most GLOSS_LIMIT bytes that
    ends at a character boundary (a space at the cut stays)."""
    return gloss.encode("utf-8")[:GLOSS_LIMIT].decode("utf-8", "ignore")


def main(library_path, folder):
    lib = ctypes.CDLL(library_path)
    lib.getVelkSynsetGloss.restype = c_char_p
    edition = edition_reader.Edition(folder)
    number = {}
    for synset_id in edition.synsets:
        found = c_int(-1)
        if check(lib.getVelkXSynsetOfId(synset_id.encode(), ctypes.byref(found)) == VELKX_OK,
                 "no synset of id " + synset_id):
            number[synset_id] = found.value
    check(lib.getVelkSynsetCount() == len(edition.synsets),
          "%d synsets, the edition %d" % (lib.getVelkSynsetCount(), len(edition.synsets)))
    check_synsets(lib, edition, number)
    check_edges(lib, edition, number)
    check_senses(lib, edition, number)
    check_morphosemantic(lib, edition, number)
    check_companion(lib, edition, number)
    check_searches(lib, edition, number)
    for failure in failures:
        print("FAIL:", failure)
    print("synsets %d, entries %d, senses %d, edges %d checked" %
          (len(edition.synsets), len(edition.entries), len(edition.senses), edition.edge_count))
    return 1 if failures else 0


def check_synsets(lib, edition, number):
    cut = 0
    for synset_id, synset in edition.synsets.items():
        s = number.get(synset_id)
        if s is None:
            continue
        words = []
        callback = WordCallback(lambda pos, word, lex_id: words.append(word.decode()) or 0)
        lib.enumVelkSynsetWords(callback, s)
        check(words == synset["members"], "%s words %r, the edition %r" %
              (synset_id, words, synset["members"]))
        whole = edition.gloss(synset_id)
        kept = lib.getVelkSynsetGloss(s).decode("utf-8")
        cut += kept != whole
        check(kept == cut_gloss(whole), "%s gloss %r" % (synset_id, kept))
        check(read_text(lib.getVelkXGloss, s) == (VELKX_OK, whole), synset_id + " whole gloss")
        check(read_text(lib.getVelkXDefinition, s) == (VELKX_OK, "; ".join(synset["definition"])),
              synset_id + " definition")
        _, examples = collect(lib.enumVelkXExamples, TextCallback, None, s)
        expected = edition.examples(synset_id)
        check([e[2].decode() for e in examples] == [text for text, _ in expected],
              synset_id + " examples")
        for k, (_, source) in enumerate(expected):
            check(read_text(lib.getVelkXExampleSource, s, k) == (VELKX_OK, source),
                  "%s example %d source" % (synset_id, k))
        offset = c_int()
        lib.getVelkXSynsetOffset(s, ctypes.byref(offset))
        check(offset.value == int(synset_id[:8]), synset_id + " offset")
        ili = read_text(lib.getVelkXIliId, s)
        check(ili == ((VELKX_OK, synset["ili"]) if "ili" in synset else (VELKX_NOT_FOUND, None)),
              "%s ili %r" % (synset_id, ili))
        _, wikidata = collect(lib.enumVelkXWikidataIds, TextCallback, None, s)
        ids = synset.get("wikidata", [])
        ids = [ids] if isinstance(ids, str) else ids
        check([w[2].decode() for w in wikidata] == ids, synset_id + " wikidata")
    print("glosses cut to the buffer: %d" % cut)


def check_edges(lib, edition, number):
    expected = {}
    for source, code, target, source_word, target_word in edition.edges():
        expected.setdefault(source, set()).add((code, number.get(target), source_word,
                                                target_word))
    edition.edge_count = sum(len(edges) for edges in expected.values())
    by_code = {}
    for synset_id, s in number.items():
        _, edges = collect(lib.enumVelkXSynsetEdges, EdgeCallback, None, s)
        found = [(code, target, source_word, target_word)
                 for _, _, code, target, source_word, target_word, _ in edges]
        for edge in found:
            by_code[edge[0]] = by_code.get(edge[0], 0) + 1
        check(len(found) == len(set(found)), synset_id + " holds an edge twice")
        wanted = expected.get(synset_id, set())
        check(set(found) == wanted,
              "%s edges: extra %r, missing %r" % (synset_id, sorted(set(found) - wanted)[:3],
                                                  sorted(wanted - set(found))[:3]))
    print("edges by code: %s" % sorted(by_code.items()))


def check_senses(lib, edition, number):
    for (lemma, pos), synsets in edition.sense_lists().items():
        found = []
        callback = SynsetCallback(lambda synset: found.append(synset) or 0)
        lib.enumVelkLemmas(callback, None, 1, pos, 1, None, 1, lemma.encode(), 0, None, 0, 0, 2,
                           None)
        check(found == [number.get(s) for s in synsets], "%r (%d) senses %r" % (lemma, pos, found))


def check_morphosemantic(lib, edition, number):
    """Every sense's morphosemantic relations: those a derivation also joins
    on that derivation edge, the others as links apart (edge -1), and no
    derivation edge for a pair the edition joins by them alone."""
    relations = edition.morphosemantic_relations()
    derived = edition.derivation_pairs()
    expected = collections.defaultdict(set)
    for (key, target), kinds in relations.items():
        target_id, target_word, _, _ = edition.senses[target]
        for kind, reversed_ in kinds:
            expected[key].add((kind, reversed_, number.get(target_id), target_word,
                               (key, target) in derived))
    apart = 0
    for key, (synset_id, word, _, _) in edition.senses.items():
        s = number.get(synset_id)
        _, found = collect(lib.enumVelkXMorphosemanticRelations, MorphosemanticCallback, None, s,
                           word)
        edges = {}
        if found:
            _, edges = collect(lib.enumVelkXSynsetEdges, EdgeCallback, None, s)
            edges = {e[1]: e for e in edges}
        got = set()
        for _, kind, reversed_, target, target_word, edge in found:
            if edge >= 0:
                check(edges[edge][2:6] == (5, target, word, target_word),
                      "%s: %s carried by edge %r" % (key, kind, edges[edge]))
            got.add((kind.decode(), reversed_, target, target_word, edge >= 0))
            apart += edge < 0
        check(got == expected.get(key, set()), "%s morphosemantic relations: extra %r, missing %r"
              % (key, sorted(got - expected[key])[:3], sorted(expected[key] - got)[:3]))
    print("morphosemantic relations apart from derivations: %d" % apart)


def check_companion(lib, edition, number):
    frames = {}
    for k in range(1, 100):
        result, text = read_text(lib.getVelkXFrameText, k)
        if result != VELKX_OK:
            break
        frames[text] = k
    tag = c_int(7)
    check(lib.getVelkXTagCount(0, 0, ctypes.byref(tag)) == VELKX_NOT_IN_RELEASE, "tag counts")
    for key, (synset_id, word, sense, entry) in edition.senses.items():
        s = number.get(synset_id)
        found_synset, found_word = c_int(-1), c_int(-1)
        check(lib.getVelkXSenseOfKey(key.encode(), ctypes.byref(found_synset),
                                     ctypes.byref(found_word)) == VELKX_OK and
              (found_synset.value, found_word.value) == (s, word), "key " + key)
        check(read_text(lib.getVelkXSenseKey, s, word) == (VELKX_OK, key), "key of " + key)
        _, own = collect(lib.enumVelkXWordFrames, FrameCallback, None, s, word)
        check(sorted(f[1] for f in own) ==
              sorted(frames.get(edition.frames[name]) for name in sense.get("subcat", [])),
              key + " frames")
        _, sentences = collect(lib.enumVelkXFrameSentences, TextCallback, None, s, word)
        check([t[2].decode() for t in sentences] == sense.get("sent", []), key + " sentences")
        _, sounds = collect(lib.enumVelkXPronunciations, PronunciationCallback, None, s, word)
        check([(v.decode(), w.decode()) for _, _, v, w in sounds] ==
              [(p["value"], p.get("variety", "")) for p in entry.get("pronunciation", [])],
              key + " pronunciations")
    for lemma, key, entry in edition.entries:
        pos = edition_reader.POS_OF_LETTER[key[0]]
        for form in entry.get("form", []):
            _, bases = collect(lib.enumVelkXExceptionBases, FormCallback, None, form.encode(), pos)
            check(lemma.lower() in [b[2].decode().lower() for b in bases],
                  "form %r of %r" % (form, lemma))


def check_searches(lib, edition, number):
    """Distances and depths from a spread of starts, every relation followed
    at weight 1 and then hypernyms and hyponyms alone, and every shortest
    path from those starts to a spread of goals, against a breadth-first
    search over the edition's own edges (an edge the YAML names twice, as two
    senses' relation, is two edges of the graph, as in the image)."""
    count = len(number)
    targets = [collections.defaultdict(list) for _ in range(2)]
    for source, code, target, _, _ in edition.edges():
        s, t = number.get(source), number.get(target)
        if s is not None and t is not None:
            targets[0][s].append(t)
            if code in (HYPERNYM, HYPONYM):
                targets[1][s].append(t)
    starts = [number[i] for i in sorted(number)[::max(1, count // SEARCH_STARTS)]]
    paths = 0
    for followed, codes in zip(targets, (range(RELATION_COUNT), (HYPERNYM, HYPONYM))):
        weights = (c_int * RELATION_COUNT)(*[1 if c in codes else INT_MAX
                                             for c in range(RELATION_COUNT)])
        for start in starts:
            expected = breadth_first(followed, start, count)
            distances = (c_int * count)()
            check(lib.calcVelkDistances(start, distances, weights) == 0, "distances %d" % start)
            check(list(distances) == expected, "distances from %d (codes %r)" % (start, codes))
            depth = c_int(-1)
            check(lib.calcVelkDepth(start, distances, weights, ctypes.byref(depth)) == 0 and
                  depth.value == max(d for d in expected if d != INT_MAX),
                  "depth from %d (codes %r): %d" % (start, codes, depth.value))
            if len(codes) == 2:
                for goal in starts:
                    if expected[goal] != INT_MAX:
                        listed = list_paths(lib, start, goal, distances, weights, depth.value)
                        paths += sum(listed.values())
                        check(listed == shortest_paths(followed, expected, start, goal),
                              "shortest paths %d to %d" % (start, goal))
    print("searches from %d starts, %d shortest paths listed" % (len(starts), paths))


def breadth_first(followed, start, count):
    distances = [INT_MAX] * count
    distances[start] = 0
    queue = collections.deque([start])
    while queue:
        s = queue.popleft()
        for t in followed[s]:
            if distances[t] == INT_MAX:
                distances[t] = distances[s] + 1
                queue.append(t)
    return distances


def shortest_paths(followed, distances, start, goal):
    """Every shortest path as its synsets, with how many edge sequences
    spell it, walked back from the goal along the edges that keep to a
    shortest path."""
    sources = collections.defaultdict(list)
    for s, ts in followed.items():
        for t in ts:
            if distances[s] != INT_MAX and distances[t] == distances[s] + 1:
                sources[t].append(s)
    found = collections.Counter()
    stack = [(goal,)]
    while stack:
        path = stack.pop()
        if path[0] == start:
            found[path] += 1
            continue
        stack.extend((s,) + path for s in sources[path[0]])
    return found


def list_paths(lib, start, goal, distances, weights, depth):
    path = (PathStep * (depth + 1))()
    path[0].synset = start
    length = c_int(0)
    found = collections.Counter()
    resume = 0
    while lib.calcVelkSearchInfos(start, distances, weights, path, ctypes.byref(length), goal,
                                  depth, resume) == 0 and length.value >= 0:
        found[tuple(path[k].synset for k in range(length.value + 1))] += 1
        resume = 1
    return found


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
