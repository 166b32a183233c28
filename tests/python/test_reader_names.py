"""The rest of NLTK's reader against NLTK's: the lemmatizer on every part
of speech over words of WordNet's glosses (no corpus can be downloaded
here), and the reader's other names over a sample of words and synsets;
lemma_from_key's kin against NLTK given an index.sense."""
import os
import re
from collections import Counter
import warnings

import nltk.stem.wordnet
import pytest

from conftest import DICT_DIR, PARTS, has_exception_lists

GLOSS_STEP = 37


@pytest.fixture(scope="module")
def gloss_words(nltk_wn):
    words = []
    for synset in list(nltk_wn.all_synsets())[::GLOSS_STEP]:
        words += re.findall(r"[A-Za-z][A-Za-z'-]*", synset.definition())
        words += [word for example in synset.examples() for word in example.split()]
    words = list(dict.fromkeys(words))
    assert len(words) > 3000
    return words


@pytest.fixture(scope="module")
def listed_forms():
    """The inflected forms of the exception lists, read from the files, but
    those a list has on two lines (LISTED_TWICE below, tested apart): some
    have a collocation as a base (comics: comic_strip), which NLTK writes
    with underscores."""
    forms = []
    for part in PARTS:
        path = os.path.join(DICT_DIR, part + ".exc")
        if os.path.exists(path):
            with open(path, encoding="latin-1") as lines:
                listed = Counter(line.split()[0] for line in lines if line.strip())
            forms += [form for form, lines_of_form in listed.items() if lines_of_form == 1]
    return forms


# Inflected forms on two lines of an exception list, which NLTK reads by
# their last line: tested apart, with every such form the files list, in
# test_against_nltk.py and test_differences.py.
LISTED_TWICE = {"involucra", "offer", "aurar", "diastemata", "sudatoria"}


CHANGED = {"n": 300, "v": 300, "a": 50, "s": 50, "r": 1}


@pytest.mark.parametrize("pos", ["n", "v", "a", "s", "r"])
def test_lemmatizer_is_nltks(nltk_wn, gloss_words, listed_forms, pos):
    from velk.stem import WordNetLemmatizer

    nltk.stem.wordnet.wn, kept = nltk_wn, nltk.stem.wordnet.wn
    try:
        theirs = nltk.stem.wordnet.WordNetLemmatizer()
        words = [w for w in gloss_words + [w.lower() for w in gloss_words] + ["geese", "ran"]
                 + listed_forms if w not in LISTED_TWICE]
        expected = [theirs.lemmatize(word, pos) for word in words]
    finally:
        nltk.stem.wordnet.wn = kept
    ours = WordNetLemmatizer()
    # Twice: the second answers from what the first kept.
    for _ in range(2):
        found = [ours.lemmatize(word, pos) for word in words]
        wrong = [(w, e, f) for w, e, f in zip(words, expected, found) if e != f]
        assert not wrong, wrong[:10]
    # Words the lemmatizer changes: adverbs have an exception list alone,
    # so in a release without one (WordNet 3.1) no adverb changes.
    changed = sum(e != w for w, e in zip(words, expected))
    if pos == "r" and not has_exception_lists():
        assert changed == 0
    else:
        assert changed > CHANGED[pos]
    assert repr(ours) == repr(theirs)
    assert ours.lemmatize("dogs") == "dog"


def test_lemmatizer_refuses_what_it_cannot_read():
    from velk.stem import WordNetLemmatizer

    with pytest.raises(ValueError):
        WordNetLemmatizer().lemmatize("dogs", "x")
    with pytest.raises(TypeError):
        WordNetLemmatizer().lemmatize(b"dogs")


@pytest.fixture(scope="module")
def sample_synsets(nltk_wn):
    return [s.name() for s in list(nltk_wn.all_synsets())[::1499]] + [
        "dog.n.01", "bound.a.01", "concrete.a.01", "breathe.v.01", "john.n.02", "good.a.01"]


def test_word_level_names_are_nltks(nltk_wn, velk_wn, gloss_words):
    sample = gloss_words[::17] + ["dog", "Dog", "car", "computer_science", "xyzzy"]
    for word in sample:
        assert velk_wn.synonyms(word) == nltk_wn.synonyms(word), word
    assert list(velk_wn.words()) == list(nltk_wn.words())
    # NLTK's reader without its omw-1.4 corpus: English alone; velk's the
    # languages of its build too (test_languages.py checks them).
    assert velk_wn.langs()[:1] == nltk_wn.langs() == ["eng"]
    assert velk_wn.get_version() == nltk_wn.get_version()


def test_synset_level_names_are_nltks(nltk_wn, velk_wn, sample_synsets):
    hypernyms = lambda s: s.hypernyms()
    also_sees = lambda s: s.also_sees()
    spell = repr
    with warnings.catch_warnings():
        warnings.simplefilter("ignore")
        for name in sample_synsets:
            theirs, ours = nltk_wn.synset(name), velk_wn.synset(name)
            assert velk_wn.ss2of(ours) == nltk_wn.ss2of(theirs)
            assert velk_wn.of2ss(nltk_wn.ss2of(theirs)) == ours
            for root in (False, True):
                assert (sorted(map(spell, ours.hypernym_distances(simulate_root=root)))
                        == sorted(map(spell, theirs.hypernym_distances(simulate_root=root))))
            for lemma_ours, lemma_theirs in zip(ours.lemmas(), theirs.lemmas()):
                assert velk_wn.lemma_count(lemma_ours) == nltk_wn.lemma_count(lemma_theirs)
            for rel in (hypernyms, also_sees, lambda s: s.hyponyms()[:3]):
                # also_sees has a strongly connected component of 758
                # synsets, whose trees cannot be walked whole.
                whole = rel is not also_sees or name == "bound.a.01"
                for depth, mark in ((-1, None), (-1, "..."), (2, "..."), (0, "x")):
                    if depth < 0 and not whole:
                        continue
                    assert (spell(ours.tree(rel, depth, mark))
                            == spell(theirs.tree(rel, depth, mark)))
                    assert (spell(ours.acyclic_tree(rel, depth, mark))
                            == spell(theirs.acyclic_tree(rel, depth, mark)))
                assert spell(ours.mst(rel)) == spell(theirs.mst(rel))
            assert velk_wn.digraph([ours]) == nltk_wn.digraph([theirs])
    # The walks need no recursion: a strongly connected component of 758
    # also_sees synsets, whole.
    assert (spell(velk_wn.synset("concrete.a.01").acyclic_tree(also_sees))
            == spell(nltk_wn.synset("concrete.a.01").acyclic_tree(also_sees)))
    assert velk_wn.ss2of(None) is None


def test_digraph_options_are_nltks(nltk_wn, velk_wn):
    shapes, attr = {"dog": "box", "canine": "circle"}, {"rankdir": "BT"}
    for inputs in (["dog"], ["bank"]):
        for depth in (-1, 2):
            assert (velk_wn.digraph(inputs, pos="n", maxdepth=depth, shapes=shapes, attr=attr)
                    == nltk_wn.digraph(inputs, pos="n", maxdepth=depth, shapes=shapes,
                                       attr=attr))
    lemma = "dog.n.01.domestic_dog"
    assert velk_wn.digraph([velk_wn.lemma(lemma)]) == nltk_wn.digraph([nltk_wn.lemma(lemma)])


def test_sense_key_names_are_nltks_given_index_sense(nltk_sensed, velk_wn, sample_synsets):
    for name in sample_synsets:
        for lemma in nltk_sensed.synset(name).lemmas():
            assert (repr(velk_wn.synset_from_sense_key(lemma.key()))
                    == repr(nltk_sensed.synset_from_sense_key(lemma.key())))
    assert repr(velk_wn.synset_from_sense_key("drive%1:04:03::")) == "Synset('drive.n.06')"
    with pytest.raises(velk_wn.WordNetError):
        velk_wn.synset_from_sense_key("dog%1:05:99::")


def test_documents(nltk_wn, velk_wn):
    assert "Princeton University" in velk_wn.license()
    # The release NLTK reads in the data files' licence lines.
    assert "WordNet %s," % nltk_wn.get_version() in velk_wn.readme()
    assert "Fellbaum" in velk_wn.citation()
    assert velk_wn.license("jpn") == "Language jpn is not supported."
