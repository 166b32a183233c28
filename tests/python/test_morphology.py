"""The ways velk.wordnet applies NLTK's morphology, against each other: the
library's lookups in one call (getVelkXLookupForms, which morphy and the
lemmatizer take, and getVelkXLookupSynsets, which synsets() takes, for any
form of fewer bytes than the library's word buffer), and the rules applied
in Python over the library's exception lists and lemmas, which they take
for longer forms.
Inputs: every form of the four exception lists, and every 20th lemma of
each index with each ending of its part of speech's rules."""
import os

import pytest
from conftest import DICT_DIR, PARTS
ENDINGS = {0: ["", "s", "ses", "ves", "xes", "men", "ies"], 1: ["", "s", "ies", "es", "ed", "ing"],
           2: ["", "er", "est"], 3: ["", "ly"]}


def read_forms():
    for code, part in enumerate(PARTS):
        exceptions = os.path.join(DICT_DIR, part + ".exc")
        if os.path.exists(exceptions):  # WordNet 3.1 has none
            with open(exceptions) as lines:
                for line in lines:
                    yield code, line.split()[0]
        with open(os.path.join(DICT_DIR, "index." + part)) as lines:
            lemmas = [line.split()[0] for line in lines if not line.startswith("  ")]
        for lemma in lemmas[::20]:
            for ending in ENDINGS[code]:
                yield code, lemma + ending


def test_library_lookup_against_rules_in_python(velk_wn):
    from velk.wordnet import _base_forms, _base_forms_by_rules

    compared = 0
    for code, form in read_forms():
        if "_" in form:
            continue
        assert _base_forms(form, code) == _base_forms_by_rules(form, code), (code, form)
        compared += 1
    assert compared > 20000


def test_synsets_lookup_against_rules_in_python(velk_wn):
    from velk.wordnet import _base_forms_by_rules, _synset_numbers

    compared = 0
    for code, form in read_forms():
        for check_exceptions in (True, False):
            by_rules = [number for _, senses in _base_forms_by_rules(form, code, check_exceptions)
                        for number in senses]
            assert _synset_numbers(form, code, check_exceptions) == by_rules, (code, form)
            compared += 1
    assert compared > 40000


def test_a_thread_buffer_too_small_is_replaced(velk_wn):
    import ctypes
    from velk.wordnet import _answers, _buffers

    expected = velk_wn.synsets("runs")
    assert len(expected) > 1
    _buffers().synsets = (ctypes.c_int * 1)()
    # The kept answer would spare the library's lookup.
    _answers.clear()
    assert velk_wn.synsets("runs") == expected
    assert len(_buffers().synsets) == len(expected)


# Forms whose answers differ by part of speech and by check_exceptions
# ("saw": an exception of see, and a noun and verb itself), forms that are
# no lemma, and one of upper case.
KEPT_FORMS = ["saw", "geese", "dogs", "running", "best", "qqqq", "Dogs", "hardrock", "abaci"]


def test_kept_answers_stay_nltks(velk_wn, nltk_wn):
    """synsets(), morphy(), synset() and synset_from_pos_and_offset keep
    their answers per question: asked again, in any order, each is still
    NLTK's, a refusal is made again, and a list handed out may be changed
    without changing the next answer."""
    questions = [(form, pos, check) for form in KEPT_FORMS for pos in (None, "n", "v", "a")
                 for check in (True, False)]
    for round_ in range(2):
        for form, pos, check in questions if round_ == 0 else reversed(questions):
            found = velk_wn.synsets(form, pos, check_exceptions=check)
            assert ([s.name() for s in found]
                    == [s.name() for s in nltk_wn.synsets(form, pos, check_exceptions=check)]), (
                form, pos, check)
            found.append(None)
            assert velk_wn.morphy(form, pos, check) == nltk_wn.morphy(form, pos, check), (
                form, pos, check)
    for _ in range(2):
        assert velk_wn.synset("Dog.N.01").name() == nltk_wn.synset("Dog.N.01").name()
        with pytest.raises(velk_wn.WordNetError):
            velk_wn.synset("dog.n.99")
    dog = nltk_wn.synset("dog.n.01").offset()
    assert [velk_wn.synset_from_pos_and_offset("n", dog).name() for _ in range(2)] == [
        "dog.n.01", "dog.n.01"]
