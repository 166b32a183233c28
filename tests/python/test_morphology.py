"""The ways velk.wordnet applies NLTK's morphology, against each other: the
library's lookups in one call (enumVelkXSenses, which morphy takes for a
form without underscores, and getVelkXLookupSynsets, which synsets() takes
for any form of fewer bytes than the library's word buffer), and the rules
applied in Python over the library's exception lists and lemmas, which
morphy takes for forms with underscores and both take for longer forms.
Inputs: every form of the four exception lists, and every 20th lemma of
each index with each ending of its part of speech's rules."""
import os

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
    from velk.wordnet import _buffers

    expected = velk_wn.synsets("runs")
    assert len(expected) > 1
    _buffers().synsets = (ctypes.c_int * 1)()
    assert velk_wn.synsets("runs") == expected
    assert len(_buffers().synsets) == len(expected)
