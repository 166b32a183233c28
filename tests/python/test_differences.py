"""Where velk.wordnet answers otherwise than NLTK's reader, on purpose (each
listed in docs/python.md): both readers are asked, and each answer is
checked."""
import warnings

import pytest
from conftest import needs_exception_lists


def test_sense_number_zero_names_no_synset(nltk_wn, velk_wn):
    # NLTK reads "00" as the index -1: the lemma's last sense.
    assert nltk_wn.synset("dog.n.00") == nltk_wn.synsets("dog", "n")[-1]
    with pytest.raises(velk_wn.WordNetError):
        velk_wn.synset("dog.n.00")


def test_lemmas_of_one_name_in_two_synsets_differ(nltk_wn, velk_wn):
    # NLTK compares lemmas by their names alone.
    assert nltk_wn.lemma("dog.n.01.dog") == nltk_wn.lemma("frump.n.01.dog")
    first, second = velk_wn.lemma("dog.n.01.dog"), velk_wn.lemma("frump.n.01.dog")
    assert first != second
    assert len({first, second, velk_wn.lemma("dog.n.01.dog")}) == 2
    assert sorted([first, second]) == [first, second]


# An inflected form listed on two lines of an exception list: NLTK keeps the
# last line, and so does the reader; the library's own lookups take both
# (docs/python.md, docs/companion.md).
@needs_exception_lists
@pytest.mark.parametrize("form, pos", [("involucra", "n"), ("offer", "a")])
def test_forms_listed_twice_keep_the_last_line(nltk_wn, velk_wn, form, pos):
    from conftest import DICT_DIR

    with open("%s/%s.exc" % (DICT_DIR, {"n": "noun", "a": "adj"}[pos])) as listed:
        lines = [line.split()[1:] for line in listed if line.split()[0] == form]
    assert len(lines) == 2
    lemmas = set(nltk_wn.all_lemma_names(pos))

    def kept(bases):
        return [base for base in dict.fromkeys([form] + bases) if base in lemmas]

    both = kept(lines[0] + lines[1])
    assert nltk_wn._morphy(form, pos) == kept(lines[1]) != both
    assert velk_wn.synsets(form, pos) == [velk_wn.synset(s.name())
                                          for s in nltk_wn.synsets(form, pos)]
    assert velk_wn.morphy(form, pos) == nltk_wn.morphy(form, pos)
    # The library's lookup of WordNet's morphology: both lines' bases.
    senses = [nltk_wn.synset_from_pos_and_offset(pos, offset).name() for base in both
              for offset in nltk_wn._lemma_pos_offset_map[base][pos]]
    from velk._library import VELKX_ALL_LOOKUP_STEPS

    found = velk_wn._lookup_synsets(form, {"n": 0, "a": 2}[pos], VELKX_ALL_LOOKUP_STEPS)
    assert [velk_wn.Synset(number).name() for number in found] == senses


def test_common_hypernyms_come_in_name_order(nltk_wn, velk_wn):
    dog, cat = velk_wn.synset("dog.n.01"), velk_wn.synset("cat.n.01")
    found = dog.common_hypernyms(cat)
    assert found == sorted(found)
    expected = nltk_wn.synset("dog.n.01").common_hypernyms(nltk_wn.synset("cat.n.01"))
    assert sorted(map(repr, found)) == sorted(map(repr, expected))


def test_malformed_sense_keys_name_no_lemma(nltk_wn, velk_wn):
    with pytest.raises(ValueError):
        nltk_wn.lemma_from_key("dog")
    with pytest.raises(velk_wn.WordNetError):
        velk_wn.lemma_from_key("dog")


def test_unknown_parts_of_speech_are_value_errors(nltk_wn, velk_wn):
    with pytest.raises(KeyError):
        nltk_wn.synsets("dog", "x")
    with pytest.raises(ValueError):
        velk_wn.synsets("dog", "x")
    with pytest.raises(ValueError):
        velk_wn.synset_from_pos_and_offset("x", 2084071)


def test_closure_warns_of_nothing(nltk_wn, velk_wn):
    # dog.n.01 reaches animal.n.01 by two hypernyms: NLTK warns as it
    # discards the second way.
    with warnings.catch_warnings(record=True) as caught:
        warnings.simplefilter("always")
        expected = list(nltk_wn.synset("dog.n.01").closure(lambda s: s.hypernyms()))
    assert caught
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        found = list(velk_wn.synset("dog.n.01").closure(lambda s: s.hypernyms()))
    assert list(map(repr, found)) == list(map(repr, expected))


def test_namespace_holds_nltk_names_and_documented_additions(nltk_wn, velk_wn):
    import nltk.corpus.reader.wordnet as nltk_reader

    shown = {name for name in dir(velk_wn) if not name.startswith("_")}
    # velk's additions, each in docs/python.md.
    additions = {"RELATIONS", "TAG_COUNT_IC"}
    assert shown - set(dir(nltk_wn)) - set(dir(nltk_reader)) == additions
    assert not shown & {"ctypes", "lib", "threading", "warnings", "VELKX_OK", "VELKX_NOT_FOUND",
                        "INT_MAX", "EdgeCallback"}
