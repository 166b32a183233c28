"""velk.wordnet's languages (NLTK's lang= arguments) against NLTK's reader
over the same tab files (languages_against_nltk.py, in a process of its
own, over the C part or the Python part as this run's VELK_PURE_PYTHON
says): always over the tab files of tests/languages/fixture, with the
libvelkl the build makes of them; over the Open Multilingual Wordnet's
data when the build compiled it (VELK_LANGUAGES_TAB_DIR, which CTest sets
from VELK_LANGUAGES_DIR). Then NLTK's wordnet.doctest examples of the
languages, and the answers that do not depend on the data's size."""
import os
import re
import subprocess
import sys
import warnings

import pytest

import wordnet_doctest
from conftest import DICT_DIR, HERE, PACKAGE, SOURCE

FIXTURE = os.path.join(SOURCE, "tests", "languages", "fixture")
TAB_DIR = os.environ.get("VELK_LANGUAGES_TAB_DIR")
BUILD_DIR = os.environ.get("VELK_BUILD_DIR")
FIXTURE_LIBRARY = os.path.join(BUILD_DIR or "", "tests", "languages", "fixture-languages",
                               "libvelkx.so.0")
needs_data = pytest.mark.skipif(
    not TAB_DIR, reason="no Open Multilingual Wordnet in this build: configure with "
    "-DVELK_LANGUAGES_DIR=<folder> (sources/omw-data by default once it holds the data)")

# NLTK's wordnet.doctest examples of the languages that the data here
# cannot run: Japanese is not among its languages (nor Finnish, Romanian or
# Thai, which sorted(wn.langs()) lists).
NEEDS_ABSENT_LANGUAGES = [
    "wn.synsets(b'\\xe7\\x8a\\xac'.decode('utf-8'), lang='jpn')",
    "wn.synset('spy.n.01').lemma_names('jpn')",
    "sorted(wn.langs())",
    "len(list(wordnet.all_lemma_names(pos='n', lang='jpn')))",
]
# Those whose answer the Italian file of this data gives in another order
# than the omw-1.4 that the doctest was written on (Canis_familiaris after
# cane): NLTK's reader and velk alike fail them on this data.
ITALIAN_ORDER = [
    "wn.synset('dog.n.01').lemma_names('ita')",
    "wn.lemmas('cane', lang='ita')",
]
# The one NLTK passes and velk answers otherwise on purpose (docs/python.md):
# NLTK lists English alone until a language is first asked for.
ANSWERED_OTHERWISE = ["wn.langs()"]


def run_against_nltk(tabs, library, work):
    done = subprocess.run([sys.executable, "-W", "ignore",
                           os.path.join(HERE, "languages_against_nltk.py"), tabs, DICT_DIR,
                           str(work)], capture_output=True, text=True, timeout=1500,
                          env=dict(os.environ, VELK_LIBRARY=library, VELK_PYTHON_DIR=PACKAGE))
    assert done.returncode == 0 and done.stdout.strip().endswith(" 0 failures"), (
        done.stdout[-4000:] + done.stderr[-4000:])


def test_fixture_against_nltk(tmp_path):
    if not os.path.exists(FIXTURE_LIBRARY):
        pytest.skip("the build made no libvelkl of the fixture (%s): its main release is not "
                    "WordNet 3.0" % FIXTURE_LIBRARY)
    run_against_nltk(FIXTURE, FIXTURE_LIBRARY, tmp_path)


@needs_data
def test_every_language_against_nltk(tmp_path):
    run_against_nltk(TAB_DIR, os.environ["VELK_LIBRARY"], tmp_path)


def multilingual(example):
    """Whether a doctest example asks about a language other than English."""
    return re.search(r"lang=|langs\(\)|add_omw|dog_lemma|lemma_names\('\w+'\)|lemmas\('\w+'\)",
                     example.source) is not None


@needs_data
def test_nltk_doctest_examples_of_the_languages(velk_wn, tmp_path):
    import languages_against_nltk

    examples = wordnet_doctest.read_examples()
    chosen = {k for k, example in enumerate(examples) if multilingual(example)}
    with warnings.catch_warnings():
        warnings.simplefilter("ignore")
        nltk_wn = languages_against_nltk.open_nltk(TAB_DIR, DICT_DIR, tmp_path)
        # NLTK's reader as the doctest meets it: no language read yet.
        nltk_wn.provenances = type(nltk_wn.provenances)(str, eng="")
        nltk_wn.omw_langs = set()
        theirs = wordnet_doctest.run(nltk_wn) & chosen
        mine = wordnet_doctest.run(velk_wn, velk=True) & chosen
    source = {k: examples[k].source.strip() for k in chosen}
    absent = {k for k in chosen if source[k] in NEEDS_ABSENT_LANGUAGES}
    reordered = {k for k in chosen if source[k] in ITALIAN_ORDER}
    otherwise = {k for k in chosen if source[k] in ANSWERED_OTHERWISE}
    print("%d multilingual examples; NLTK passes %d, velk %d; %d need languages absent here, "
          "%d another order of the Italian file" % (len(chosen), len(theirs), len(mine),
                                                    len(absent), len(reordered)))
    assert len(chosen) == 21 and len(absent) == 4 and len(otherwise) == 1
    assert not (theirs | mine) & absent
    assert mine == theirs - otherwise
    # velk passes every other example (add_omw() among them).
    assert chosen - absent - otherwise - mine <= reordered
    assert len(mine) >= 14


@needs_data
def test_upper_case_lemmas_of_three_scripts(velk_wn, tmp_path):
    import languages_against_nltk

    with warnings.catch_warnings():
        warnings.simplefilter("ignore")
        nltk_wn = languages_against_nltk.open_nltk(TAB_DIR, DICT_DIR, tmp_path)
    for lemma, lang in [("ΣΚΎΛΟΣ", "ell"), ("CÃO", "por"), ("ÉCOLE", "fra")]:
        found = velk_wn.synsets(lemma, lang=lang)
        expected = [s.name() for s in nltk_wn.synsets(lemma, lang=lang)]
        assert found and [s.name() for s in found] == expected


def test_without_the_languages_library_english_alone(tmp_path):
    """libvelkx with no libvelkl beside it: NLTK's answers of a reader
    without its omw-1.4 corpus (English alone; another language refused,
    or None where NLTK gives None)."""
    library = os.path.join(BUILD_DIR or "", "tests", "languages", "no-languages",
                           "libvelkx.so.0")
    if not os.path.exists(library):
        pytest.skip("the build made no folder of libvelkx without libvelkl (%s)" % library)
    program = "\n".join([
        "from velk import wordnet as wn",
        "assert wn.langs() == ['eng'], wn.langs()",
        "dog = wn.synset('dog.n.01')",
        "assert dog.definition(lang='fra') is None and dog.examples(lang='fra') is None",
        "assert list(wn.all_omw_synsets(lang='fra')) == []",
        "assert wn.license(lang='fra') == 'Language fra is not supported.'",
        "for call in (lambda: wn.synsets('chien', lang='fra'), lambda: dog.lemma_names('fra'),",
        "             lambda: dog.lemmas('fra'), lambda: list(wn.all_lemma_names(lang='fra'))):",
        "    try:",
        "        call()",
        "    except wn.WordNetError:",
        "        continue",
        "    raise AssertionError('no WordNetError')",
        "print('english alone')",
    ])
    done = subprocess.run([sys.executable, "-c", program], capture_output=True, text=True,
                          timeout=120, cwd=str(tmp_path),
                          env=dict(os.environ, VELK_LIBRARY=library, PYTHONPATH=PACKAGE))
    assert done.returncode == 0 and done.stdout.strip() == "english alone", done.stderr
