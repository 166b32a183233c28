"""Answers a user of the edition asks first, in the C part (libvelkx through
ctypes) and in the Python part (velk.wordnet), against a plain reading of
the edition's YAML and sense-orders.csv with python3-yaml
(tests/oracle/edition_reader.py): the verb groups the edition writes as
`similar` between verbs, the derivations (and the morphosemantic relations
that are none), the sense order across letter case, and the edition's name.

Run by CTest with VELK_LIBRARY (libvelkx), VELK_PYTHON_DIR (the staged
package), VELK_PROGRAM (velk) and VELK_WORDNET_DIR (the edition's folder)."""
import ctypes
import os
import subprocess
import sys

import pytest

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, os.environ.get("VELK_PYTHON_DIR") or os.path.join(SOURCE, "python"))
sys.path.insert(0, os.path.join(SOURCE, "tests", "oracle"))
import edition_reader  # noqa: E402

c_int, c_char_p, c_void_p = ctypes.c_int, ctypes.c_char_p, ctypes.c_void_p
SynsetCallback = ctypes.CFUNCTYPE(c_int, c_int)
EdgeCallback = ctypes.CFUNCTYPE(c_int, c_void_p, c_int, c_int, c_int, c_int, c_int, c_int)
MorphosemanticCallback = ctypes.CFUNCTYPE(c_int, c_void_p, c_char_p, c_int, c_int, c_int, c_int)
VELKX_OK = 0
DERIVATION, SIMILAR, VERB_GROUP = 5, 21, 24
POS_LETTERS = "nvar"


@pytest.fixture(scope="module")
def edition():
    return edition_reader.Edition(os.environ["VELK_WORDNET_DIR"])


@pytest.fixture(scope="module")
def lib():
    return ctypes.CDLL(os.environ["VELK_LIBRARY"])


@pytest.fixture(scope="module")
def wn():
    from velk import wordnet

    return wordnet


# --- The C part --------------------------------------------------------------

def synset_id(lib, synset):
    buffer = ctypes.create_string_buffer(16)
    assert lib.getVelkXSynsetId(synset, buffer, 16, None) == VELKX_OK
    return buffer.value.decode()


def synset_of_id(lib, text):
    found = c_int(-1)
    assert lib.getVelkXSynsetOfId(text.encode(), ctypes.byref(found)) == VELKX_OK, text
    return found.value


def sense_key(lib, synset, word):
    buffer = ctypes.create_string_buffer(128)
    assert lib.getVelkXSenseKey(synset, word, buffer, 128, None) == VELKX_OK
    return buffer.value.decode()


def sense_of_key(lib, key):
    synset, word = c_int(-1), c_int(-1)
    assert lib.getVelkXSenseOfKey(key.encode(), ctypes.byref(synset),
                                  ctypes.byref(word)) == VELKX_OK, key
    return synset.value, word.value


def c_senses(lib, lemma, pos):
    found = []
    callback = SynsetCallback(lambda synset: found.append(synset) or 0)
    lib.enumVelkLemmas(callback, None, 1, pos, 1, None, 1, lemma.encode(), 0, None, 0, 0, 2, None)
    return [synset_id(lib, s) for s in found]


def c_edges(lib, synset):
    found = []
    callback = EdgeCallback(lambda *edge: found.append(edge[1:]) or 0)
    assert lib.enumVelkXSynsetEdges(callback, None, synset) == VELKX_OK
    return found  # (edge, code, target, source word, target word, instance)


def c_synset_targets(lib, text, code):
    """The ids of the synsets an edge of code joins the synset to, whole
    synsets or words."""
    return sorted({synset_id(lib, e[2]) for e in c_edges(lib, synset_of_id(lib, text))
                   if e[1] == code})


def c_word_targets(lib, key, code):
    synset, word = sense_of_key(lib, key)
    return sorted(sense_key(lib, e[2], e[4]) for e in c_edges(lib, synset)
                  if e[1] == code and e[3] == word)


def c_relations_apart(lib, key):
    synset, word = sense_of_key(lib, key)
    found = []
    callback = MorphosemanticCallback(
        lambda host, kind, reversed_, target, target_word, edge:
        found.append((kind.decode(), reversed_, target, target_word, edge)) or 0)
    assert lib.enumVelkXMorphosemanticRelations(callback, None, synset, word) == VELKX_OK
    return sorted((kind, reversed_, sense_key(lib, target, target_word))
                  for kind, reversed_, target, target_word, edge in found if edge < 0)


# --- The YAML ----------------------------------------------------------------

def first_verb_synset(edition, lemma):
    return edition.sense_lists()[(lemma, 1)][0]


def yaml_similar(edition):
    """The synsets `similar` joins each synset to, either end writing it."""
    found = {}
    for source, synset in edition.synsets.items():
        for target in synset.get("similar", []):
            found.setdefault(source, set()).add(target)
            found.setdefault(target, set()).add(source)
    return {source: sorted(targets) for source, targets in found.items()}


def yaml_word_targets(edition, key, name):
    found = set(edition.senses[key][2].get(name, []))
    found.update(k for k, (_, _, sense, _) in edition.senses.items()
                 if key in sense.get(name, []))
    return sorted(found)


def yaml_relations_apart(edition, key):
    derived = edition.derivation_pairs()
    return sorted((kind, reversed_, target)
                  for (source, target), kinds in edition.morphosemantic_relations().items()
                  if source == key and (source, target) not in derived
                  for kind, reversed_ in kinds)


def file_order_first(edition, lemma, pos):
    """The first synset of a lemma as the entries list them in file order,
    before sense-orders.csv: what the edition's capitalised entries gave."""
    for entry_lemma, key, entry in edition.entries:
        if entry_lemma.lower() == lemma and edition_reader.POS_OF_LETTER[key[0]] == pos:
            return entry["sense"][0]["synset"]
    return None


# --- Verb groups ---------------------------------------------------------------

def test_verb_similar_is_a_verb_group_in_the_c_part(edition, lib):
    breathe = first_verb_synset(edition, "breathe")
    expected = yaml_similar(edition)[breathe]
    assert expected, "the edition writes breathe's verb groups as similar"
    assert c_synset_targets(lib, breathe, VERB_GROUP) == expected
    assert c_synset_targets(lib, breathe, SIMILAR) == []
    for key in ("bear%2:35:00::", "bear%2:35:01::"):
        assert c_word_targets(lib, key, VERB_GROUP) == yaml_word_targets(edition, key, "similar")


def test_verb_similar_is_a_verb_group_in_the_python_part(edition, wn):
    breathe = wn.synset("breathe.v.01")
    assert wn.ss2of(breathe) == first_verb_synset(edition, "breathe")
    assert sorted(wn.ss2of(s) for s in breathe.verb_groups()) == \
        yaml_similar(edition)[wn.ss2of(breathe)]
    assert breathe.similar_tos() == []
    bear = wn.lemma_from_key("bear%2:35:00::")
    assert [lemma.key() for lemma in bear.verb_groups()] == \
        yaml_word_targets(edition, "bear%2:35:00::", "similar")


def test_every_verb_similar_is_a_verb_group(edition, lib):
    """All of them, counted in the YAML: 1,481 synsets in the 2025 edition."""
    similar = yaml_similar(edition)
    verbs = [s for s in similar if s.endswith("-v")]
    assert verbs
    for text in verbs:
        assert c_synset_targets(lib, text, VERB_GROUP) == similar[text], text
        assert c_synset_targets(lib, text, SIMILAR) == [], text


# --- Derivations ---------------------------------------------------------------

BATHE_SENSES = ("bathe%2:29:00::", "bathe%1:04:00::")


@pytest.mark.parametrize("key", BATHE_SENSES)
def test_a_morphosemantic_relation_alone_is_no_derivation(edition, lib, wn, key):
    derivations = yaml_word_targets(edition, key, "derivation")
    assert c_word_targets(lib, key, DERIVATION) == derivations
    assert sorted(lemma.key() for lemma in
                  wn.lemma_from_key(key).derivationally_related_forms()) == derivations
    apart = yaml_relations_apart(edition, key)
    assert apart, "the edition joins the two bathe senses by event alone"
    assert c_relations_apart(lib, key) == apart


def test_every_relation_apart_has_no_derivation_edge(edition, lib):
    derived = edition.derivation_pairs()
    pairs = [pair for pair in edition.morphosemantic_relations() if pair not in derived]
    assert pairs
    for source, target in pairs:
        assert target not in c_word_targets(lib, source, DERIVATION), (source, target)
        assert c_relations_apart(lib, source) == yaml_relations_apart(edition, source)


# --- Sense order across letter case ----------------------------------------------

FIRST_SENSES = ["cat", "aa", "ace", "march"]


@pytest.mark.parametrize("lemma", FIRST_SENSES)
def test_first_sense_follows_the_sense_orders(edition, lib, wn, lemma):
    expected = edition.sense_lists()[(lemma, 0)][0]
    # The case shows the fault: in file order the capitalised entry comes
    # first.
    assert file_order_first(edition, lemma, 0) != expected
    assert int(expected[:8]) in edition.sense_orders[(lemma, 0)]
    assert c_senses(lib, lemma, 0)[0] == expected
    assert wn.ss2of(wn.synsets(lemma, "n")[0]) == expected


def test_every_lemma_of_the_sense_orders(edition, lib, wn):
    """The whole sense order of each lemma sense-orders.csv lists and the
    edition has, by enumVelkLemmas and by NLTK's synset names."""
    lists = edition.sense_lists()
    checked = 0
    for (lemma, pos), offsets in sorted(edition.sense_orders.items()):
        expected = lists.get((lemma, pos))
        if expected is None:
            continue
        checked += 1
        assert c_senses(lib, lemma, pos) == expected, lemma
        name = lemma.replace(" ", "_")
        assert [wn.ss2of(wn.synset("%s.%s.%02d" % (name, POS_LETTERS[pos], k + 1)))
                for k in range(len(expected))] == expected, lemma
    assert checked > 0


# --- The edition's name ------------------------------------------------------------

def test_the_edition_is_named(wn):
    assert wn.get_version() == "2025"
    text = subprocess.run([os.environ["VELK_PROGRAM"], "version"], capture_output=True,
                          text=True, check=True).stdout
    assert "Open English WordNet 2025" in text.splitlines()
    citation = wn.citation()
    # The canonical citation the edition's README gives, and WordNet's book,
    # which its LICENSE.md asks to credit too.
    assert "{E}nglish {W}ord{N}et 2019" in citation and "McCrae, John P." in citation
    assert "Fellbaum, Christiane" in citation
