"""The Open English WordNet edition through velk.wordnet2025 against a
plain reading of its YAML with python3-yaml (tests/oracle/edition_reader.py):
every definition, example and synset word that is not ASCII, the lookups of
a word and of a sense key that are not ASCII, and the tag counts, which the
edition does not have, read after the calls whose answers share the
reader's buffers. The build gives the edition's library as
VELK_LIBRARY_OEWN2025 and its folder as VELK_RELEASE_DIR_OEWN2025."""
import os

import pytest


@pytest.fixture(scope="module")
def edition():
    from edition_reader import Edition

    folder = os.environ.get("VELK_RELEASE_DIR_OEWN2025")
    if not folder or not os.environ.get("VELK_LIBRARY_OEWN2025"):
        pytest.skip("the build made no oewn2025 library (configure with -DVELK_RELEASES)")
    return Edition(folder)


@pytest.fixture(scope="module")
def wn(edition):
    from velk import wordnet2025

    return wordnet2025


def by_id(wn, synset_id):
    """The synset of a YAML id, "06353232-n": its offset and letter."""
    offset, letter = synset_id.split("-")
    return wn.synset_from_pos_and_offset(letter, int(offset))


def yaml_definition(edition, synset_id):
    return "; ".join(edition.synsets[synset_id]["definition"])


def yaml_words(edition, synset_id):
    return [member.replace(" ", "_") for member in edition.synsets[synset_id]["members"]]


def yaml_examples(edition, synset_id):
    return [text for text, _ in edition.examples(synset_id)]


def first_sense(edition, lemma, pos):
    for name, key, entry in edition.entries:
        if name == lemma and key == pos:
            return entry["sense"][0]["synset"]
    raise KeyError((lemma, pos))


# What the texts are read by: the answer of velk's reader for a synset id,
# and the YAML's.
TEXTS = [
    ("definition", lambda s: s.definition(), yaml_definition),
    ("examples", lambda s: s.examples(), yaml_examples),
    ("lemma names", lambda s: s.lemma_names(), yaml_words),
]


@pytest.mark.parametrize("what, answer, expected", TEXTS, ids=[t[0] for t in TEXTS])
def test_every_text_that_is_not_ascii(edition, wn, what, answer, expected):
    differ, read = [], 0
    for synset_id in edition.synsets:
        wanted = expected(edition, synset_id)
        if all(text.isascii() for text in ([wanted] if isinstance(wanted, str) else wanted)):
            continue
        read += 1
        found = answer(by_id(wn, synset_id))
        if found != wanted:
            differ.append((synset_id, found, wanted))
    assert read > 0
    assert differ == [], (len(differ), differ[:5])


# Named cases, each a call of velk's reader and the YAML's answer.
CASES = [
    ("able.a.01's definition", lambda wn: wn.synset("able.a.01").definition(),
     lambda ed: yaml_definition(ed, first_sense(ed, "able", "a"))),
    ("06353232-n's lemma names", lambda wn: by_id(wn, "06353232-n").lemma_names(),
     lambda ed: yaml_words(ed, "06353232-n")),
    ("synsets('señor')", lambda wn: [wn.ss2of(s) for s in wn.synsets("señor")],
     lambda ed: ed.sense_lists()[("señor", 0)]),
    ("synsets('Señor')", lambda wn: [wn.ss2of(s) for s in wn.synsets("Señor")],
     lambda ed: ed.sense_lists()[("señor", 0)]),
    ("lemmas('provençal')", lambda wn: [(wn.ss2of(lemma.synset()), lemma.name())
                                        for lemma in wn.lemmas("provençal")],
     lambda ed: [(s, "Provençal") for s in ed.sense_lists()[("provençal", 0)]]),
    ("lemma_from_key('señor%1:10:01::')",
     lambda wn: (wn.ss2of(wn.lemma_from_key("señor%1:10:01::").synset()),
                 wn.lemma_from_key("señor%1:10:01::").name()),
     lambda ed: (ed.senses["señor%1:10:01::"][0],
                 yaml_words(ed, ed.senses["señor%1:10:01::"][0])[ed.senses["señor%1:10:01::"][1]])),
    ("lemma_from_key('SEÑOR%1:10:01::')",
     lambda wn: wn.lemma_from_key("SEÑOR%1:10:01::").key(),
     lambda ed: "señor%1:10:01::"),
    ("morphy('señoritas')", lambda wn: wn.morphy("señoritas"), lambda ed: "señorita"),
]


@pytest.mark.parametrize("name, answer, expected", CASES, ids=[c[0] for c in CASES])
def test_words_that_are_not_ascii(edition, wn, name, answer, expected):
    assert answer(wn) == expected(edition)


def test_tag_counts_after_other_answers_are_zero(edition, wn):
    """The edition counts no tags (its YAML has none): every lemma's count
    is 0, each read right after a depth, whose answer the reader's buffers
    held before."""
    counts = {}
    assert not any("count" in sense for _, _, entry in edition.entries
                   for sense in entry["sense"])
    dog = wn.synset("dog.n.01")
    for synset in wn.all_synsets():
        assert dog.min_depth() > 0
        for lemma in synset.lemmas():
            counts[lemma.count()] = counts.get(lemma.count(), 0) + 1
    assert counts == {0: len(edition.senses)}
