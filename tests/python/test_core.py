"""velk.wordnet's C part (velk/_core.c) against its Python part: the part
a run uses, the answers of both over every synset of the image, what a
Synset of either is to pickle and copy, and the C part's references, which
a missing or extra count would leak or free too early."""
import copy
import json
import os
import pickle
import subprocess
import sys

import pytest

from conftest import PACKAGE

PURE = bool(os.environ.get("VELK_PURE_PYTHON"))
needs_core = pytest.mark.skipif(PURE, reason="the Python part alone (VELK_PURE_PYTHON)")

# Every synset's answers the C part works out, as the JSON of a list.
FACTS_PROGRAM = """
import json, sys
sys.path.insert(0, sys.argv[1])
from velk import wordnet as wn
facts = [[s.name(), s.pos(), s.offset(), s.definition(), s.lemma_names(),
          [h.name() for h in s.hypernyms()], list(s._edge_array()),
          wn.synset_from_pos_and_offset(s.pos(), s.offset()) is s]
         for s in wn.all_synsets()]
print(json.dumps(facts))
"""


def test_the_part_in_use(velk_wn):
    """The C part whenever the build made it, so that the other tests test
    it; the Python part when VELK_PURE_PYTHON asks."""
    if PURE:
        assert velk_wn._core is None
        assert velk_wn.Synset.__bases__ == (velk_wn._PythonSynsetCore,)
    elif os.environ.get("VELK_EXPECT_CORE"):
        assert velk_wn.Synset.__bases__ == (velk_wn._core.SynsetCore,)
        assert velk_wn.synset_from_pos_and_offset == \
            velk_wn.Synset._core_reader.synset_from_pos_and_offset
    else:
        pytest.skip("the build made no C part")


def read_facts(pure):
    environment = dict(os.environ)
    environment.pop("VELK_PURE_PYTHON", None)
    if pure:
        environment["VELK_PURE_PYTHON"] = "1"
    done = subprocess.run([sys.executable, "-c", FACTS_PROGRAM, PACKAGE], check=True,
                          capture_output=True, text=True, env=environment)
    return json.loads(done.stdout)


@needs_core
def test_both_parts_answer_alike_over_every_synset():
    c_part, python_part = read_facts(False), read_facts(True)
    assert len(c_part) > 1000
    wrong = [(c, p) for c, p in zip(c_part, python_part) if c != p]
    assert not wrong, wrong[:5]
    assert len(c_part) == len(python_part)
    assert all(facts[-1] for facts in c_part)


def test_pickled_and_copied_synsets_are_the_same(velk_wn):
    dog, root = velk_wn.synset("dog.n.01"), velk_wn._ROOT
    for synset in (dog, root):
        assert pickle.loads(pickle.dumps(synset)) is synset
        assert copy.copy(synset) is synset and copy.deepcopy([synset])[0] is synset


def test_attributes_set_to_none_are_read_again(velk_wn):
    dog = velk_wn.synset("dog.n.01")
    expected = (dog.name(), dog.definition(), dog.hypernyms())
    dog._name = dog._definition = dog._hypernyms_kept = None
    assert (dog.name(), dog.definition(), dog.hypernyms()) == expected


def test_refused_arguments_name_the_method(velk_wn):
    dog = velk_wn.synset("dog.n.01")
    number = dog._number
    cases = [
        (lambda: dog.lemma_names("eng", "x"), TypeError, "lemma_names"),
        (lambda: dog.definition(language="eng"), TypeError, "definition"),
        # A language velk does not hold: refused, as NLTK refuses it.
        (lambda: dog.lemma_names("jpn"), velk_wn.WordNetError, "jpn"),
        (lambda: dog.lemma_names(lang="jpn"), velk_wn.WordNetError, "jpn"),
        (lambda: velk_wn.synset_from_pos_and_offset("n"), TypeError,
         "synset_from_pos_and_offset"),
        (lambda: velk_wn.Synset(number, bogus=1), TypeError, "Synset"),
        (lambda: velk_wn.Synset(2**40), OverflowError, ""),
    ]
    for call, error, text in cases:
        with pytest.raises(error, match=text):
            call()
    assert dog.definition(lang="eng") == dog.definition("eng") == dog.definition()
    # NLTK's definition in a language it does not hold: None.
    assert dog.definition(lang="jpn") is None and dog.definition("jpn") is None
    assert velk_wn.Synset(number=number).name() == dog.name()


@needs_core
def test_answers_keep_their_references(velk_wn):
    """Warm calls, first reads and refused arguments a thousand times over
    leave every kept object's count as it was."""
    dog = velk_wn.synset("dog.n.01")
    offset = dog.offset()
    # Kept under its offset by the first call.
    assert velk_wn.synset_from_pos_and_offset("n", offset) is dog
    dog.hypernyms()
    kept = [dog, dog.name(), dog.pos(), dog.offset(), dog.definition(), dog._words(),
            dog._hypernyms_kept, dog._edge_array(), dog.hypernyms()[0]]
    before = [sys.getrefcount(item) for item in kept]
    for _ in range(1000):
        velk_wn.synset_from_pos_and_offset("n", offset)
        dog.name(), dog.pos(), dog.offset(), dog.definition(), dog.lemma_names()
        dog.definition("eng"), dog.lemma_names(lang="eng"), dog.hypernyms(), dog._edge_array()
        dog._sort_name(), dog._words()
        with pytest.raises(velk_wn.WordNetError):
            dog.lemma_names("jpn")
        with pytest.raises(TypeError):
            velk_wn.synset_from_pos_and_offset("n", float(offset))
        fresh = velk_wn.Synset(dog._number)
        fresh.hypernyms(), fresh.definition()
        fresh._read_record(1)
    del fresh
    assert [sys.getrefcount(item) for item in kept] == before
