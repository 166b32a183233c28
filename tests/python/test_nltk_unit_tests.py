"""NLTK's own unit tests of its WordNet reader (nltk/test/unit/test_wordnet.py of
the installed NLTK) over velk: a copy of the file whose two import lines name
velk's reader and velk's IC reader, and no other line changed, run by pytest in
a process of its own. Three of its tests need what a build may lack, and are
skipped with the reason while it lacks it: the two over the Open Multilingual
Wordnet's Slovenian and Catalan (in a build without the languages, configured
without VELK_LANGUAGES_DIR), and the one whose information content comes from
NLTK's ic-brown.dat and ic-semcor.dat (counts of the Brown corpus and SemCor,
nltk_data's wordnet_ic, which no Debian package carries), while velk's
wordnet_ic finds neither file. Every other test must pass. Each of NLTK's tests
is one test here, its outcome that of NLTK's test in the copy's run."""
import difflib
import os
import re
import subprocess
import sys
import xml.etree.ElementTree as ElementTree

import pytest

from conftest import PACKAGE

IMPORTS = {
    "from nltk.corpus import wordnet as wn\n": "from velk import wordnet as wn\n",
    "from nltk.corpus import wordnet_ic as wnic\n": "from velk import wordnet_ic as wnic\n",
}

# The tests skipped while velk lacks what they read, and why; the conftest
# written beside the copy skips each only when its condition holds.
CONFTEST = '''
import pytest
from velk import wordnet, wordnet_ic


def _has_ic_files():
    for name in ("ic-brown.dat", "ic-semcor.dat"):
        try:
            wordnet_ic.ic(name)
        except OSError:
            return False
    return True


MULTILINGUAL = ("the Open Multilingual Wordnet's %s: this build has no languages library "
                "(configure with -DVELK_LANGUAGES_DIR=<folder>)")
SKIPPED = {
    "test_omw_lemma_no_trailing_underscore": ("slv" not in wordnet.langs(),
                                              MULTILINGUAL % "Slovenian"),
    "test_iterable_type_for_all_lemma_names": ("cat" not in wordnet.langs(),
                                               MULTILINGUAL % "Catalan"),
    "test_wordnet_similarities": (
        not _has_ic_files(),
        "NLTK's information content files ic-brown.dat and ic-semcor.dat (nltk_data's "
        "wordnet_ic: counts of the Brown corpus and SemCor, in no Debian package) are "
        "not found"),
}


def pytest_collection_modifyitems(items):
    for item in items:
        condition, reason = SKIPPED.get(item.name, (False, None))
        if condition:
            item.add_marker(pytest.mark.skip(reason=reason))
'''
KNOWN_SKIPS = {"test_omw_lemma_no_trailing_underscore", "test_iterable_type_for_all_lemma_names",
               "test_wordnet_similarities"}


def nltk_test_file():
    import nltk

    return os.path.join(os.path.dirname(nltk.__file__), "test", "unit", "test_wordnet.py")


def nltk_test_names():
    """The tests NLTK's file defines, read from it."""
    if not os.path.exists(nltk_test_file()):
        return ["the installed NLTK has no test_wordnet.py"]
    with open(nltk_test_file(), encoding="utf-8") as stream:
        return re.findall(r"^    def (test_\w+)\(", stream.read(), re.M)


@pytest.fixture(scope="module")
def outcomes(velk_wn, tmp_path_factory):
    """{test name: (outcome, message)} of NLTK's file run over velk."""
    if not os.path.exists(nltk_test_file()):
        pytest.skip("the installed NLTK has no %s" % nltk_test_file())
    if velk_wn.get_version() != "3.0":
        pytest.skip("NLTK's unit tests expect WordNet 3.0's answers, and velk.wordnet reads %s"
                    % velk_wn.get_version())
    with open(nltk_test_file(), encoding="utf-8") as stream:
        original = stream.readlines()
    copy = list(original)
    for line, replacement in IMPORTS.items():
        assert copy.count(line) == 1, line
        copy[copy.index(line)] = replacement
    changed = [d for d in difflib.unified_diff(original, copy, n=0)
               if d[:1] in "+-" and not d.startswith(("+++", "---"))]
    assert sorted(changed) == sorted(["-" + k for k in IMPORTS] + ["+" + v for v in
                                                                   IMPORTS.values()])
    folder = tmp_path_factory.mktemp("nltk-unit")
    (folder / "test_wordnet.py").write_text("".join(copy), encoding="utf-8")
    (folder / "conftest.py").write_text(CONFTEST, encoding="utf-8")
    report = folder / "report.xml"
    done = subprocess.run([sys.executable, "-m", "pytest", "-q", "-rs", "-p", "no:cacheprovider",
                           "--junitxml", str(report), str(folder / "test_wordnet.py")],
                          capture_output=True, text=True, cwd=str(folder), timeout=600,
                          env=dict(os.environ, PYTHONPATH=PACKAGE))
    found = {}
    for case in ElementTree.parse(str(report)).getroot().iter("testcase"):
        kinds = [child for child in case if child.tag in ("failure", "error", "skipped")]
        found[case.get("name")] = ((kinds[0].tag, kinds[0].get("message")) if kinds
                                   else ("passed", None))
    # The run's own count beside the outcomes read: every test of the file ran.
    assert set(found) == set(nltk_test_names()), done.stdout[-4000:]
    assert (done.returncode == 0) == all(kind in ("passed", "skipped")
                                         for kind, _ in found.values())
    return found


def test_nltk_file_has_its_tests():
    assert len(nltk_test_names()) >= 13


@pytest.mark.parametrize("name", nltk_test_names())
def test_nltk_reader_unit_test_over_velk(outcomes, name):
    kind, message = outcomes[name]
    if kind == "skipped":
        assert name in KNOWN_SKIPS
        pytest.skip("NLTK's %s: %s" % (name, message))
    assert kind == "passed", message
