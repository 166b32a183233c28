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


# The languages of the Open Multilingual Wordnet (docs/python.md), where the
# build compiled them: NLTK's reader over the same tab files, as a program
# meets it (no language read yet).
@pytest.fixture(scope="module")
def nltk_omw(tmp_path_factory):
    import languages_against_nltk
    from test_languages import DICT_DIR, TAB_DIR

    if not TAB_DIR:
        pytest.skip("no Open Multilingual Wordnet in this build (VELK_LANGUAGES_DIR)")
    with warnings.catch_warnings():
        warnings.simplefilter("ignore")
        reader = languages_against_nltk.open_nltk(TAB_DIR, DICT_DIR,
                                                  tmp_path_factory.mktemp("omw"))
    reader.provenances = type(reader.provenances)(str, eng="")
    reader.omw_langs = set()
    return reader


def test_languages_are_there_before_any_is_asked_for(nltk_omw, velk_wn):
    # NLTK lists English alone, and has no definition in another language,
    # until a question in one makes it read the files.
    assert nltk_omw.langs() == ["eng"]
    assert nltk_omw.synset("dog.n.01").definition(lang="ell") is None
    nltk_omw.synset("dog.n.01").lemma_names("ell")
    defined = nltk_omw.synset("dog.n.01").definition(lang="ell")
    assert defined and velk_wn.synset("dog.n.01").definition(lang="ell") == defined
    assert velk_wn.langs() == nltk_omw.langs()


def test_a_second_add_omw_leaves_langs_alone(nltk_omw, velk_wn):
    nltk_omw.provenances = type(nltk_omw.provenances)(str, eng="")
    nltk_omw.add_omw()
    once = nltk_omw.langs()
    nltk_omw.add_omw()
    # NLTK's second call names the languages again, as LANG_PROJECT.
    assert set(once) < set(nltk_omw.langs()) and len(nltk_omw.langs()) > 1.9 * len(once)
    assert "fra_fra" in nltk_omw.langs()
    velk_wn.add_omw()
    velk_wn.add_omw()
    assert velk_wn.langs()[:len(once)] == once and "fra_fra" not in velk_wn.langs()


def test_a_lemma_of_another_language_has_no_relations_of_its_own(nltk_omw, velk_wn):
    # French "abaxial" of abaxial.a.01 is spelled as its English lemma, whose
    # antonym NLTK lends it.
    theirs = [x for x in nltk_omw.synset("abaxial.a.01").lemmas("fra") if x.name() == "abaxial"]
    assert theirs[0].antonyms() == [nltk_omw.lemma("adaxial.a.01.adaxial")]
    mine = [x for x in velk_wn.synset("abaxial.a.01").lemmas("fra") if x.name() == "abaxial"]
    assert mine and mine[0].antonyms() == [] and mine[0].lang() == "fra"
    assert velk_wn.lemma("abaxial.a.01.abaxial").antonyms() == [
        velk_wn.lemma("adaxial.a.01.adaxial")]


def test_a_lemma_of_another_language_is_found_with_spaces_too(nltk_omw, velk_wn):
    # NLTK finds the file's spelling with underscores alone, as English's
    # lookups find both.
    with warnings.catch_warnings():
        warnings.simplefilter("ignore")
        theirs = nltk_omw.synsets("chien_de_garde", lang="fra")
        assert theirs and nltk_omw.synsets("chien de garde", lang="fra") == []
    expected = [velk_wn.synset(s.name()) for s in theirs]
    assert velk_wn.synsets("chien de garde", lang="fra") == expected
    assert velk_wn.synsets("Chien_de_Garde", lang="fra") == expected
