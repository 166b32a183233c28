"""NLTK's own code over velk.nltk.use(), with no nltk_data: NLTK's
WordNetLemmatizer and nltk.wsd.lesk give the answers they give over NLTK's
reader of the release's files, a program written for nltk.corpus.wordnet
prints what it prints there, and each further release's corpus name reads
that release (its synsets of "dog" as its files give them); NLTK's
wordnet.doctest, as written, passes every example NLTK's reader passes."""
import json
import os
import re
import subprocess
import sys

import nltk.stem.wordnet
import nltk.wsd
import pytest

import release_ids
from conftest import DICT_DIR, HERE, PACKAGE
from test_nltk_script import NLTK_READER, run_with

GLOSS_STEP = 37
LESK_CASES = 400
# velk.nltk's corpus names of the further releases -> their short names.
RELEASES = {"wordnet31": "wn31", "wordnet2025": "oewn2025"}


@pytest.fixture(scope="module")
def questions(nltk_wn):
    """Words of every GLOSS_STEP-th synset's gloss for the lemmatizer in each
    part of speech; for lesk, each of those synsets' examples as the context
    of its first word with more than one synset, with and without a part of
    speech."""
    words, cases = [], []
    for synset in list(nltk_wn.all_synsets())[::GLOSS_STEP]:
        words += re.findall(r"[A-Za-z][A-Za-z'-]*", synset.definition())
        for example in synset.examples():
            context = example.split()
            ambiguous = [w for w in context if len(nltk_wn.synsets(w)) > 1]
            if ambiguous and len(cases) < LESK_CASES:
                cases.append([context, ambiguous[0], None])
                cases.append([context, ambiguous[0], synset.pos()])
    words = list(dict.fromkeys(words + [w.lower() for w in words] + ["geese", "ran", "better"]))
    assert len(words) > 3000 and len(cases) == LESK_CASES
    return {"lemmatize": [[w, pos] for w in words for pos in "nvasr"], "lesk": cases}


def run_bridged(questions, tmp_path, script=None):
    empty = tmp_path / "nltk_data"
    empty.mkdir()
    environment = dict(os.environ, NLTK_DATA=str(empty), PYTHONPATH=PACKAGE)
    done = subprocess.run([sys.executable, "-W", "ignore", os.path.join(HERE, "nltk_bridged.py")],
                          input=json.dumps(dict(questions, script=script)), capture_output=True,
                          text=True, env=environment, timeout=600)
    assert done.returncode == 0, done.stderr
    first, _, rest = done.stdout.partition("\n")
    return json.loads(first), rest


@pytest.fixture(scope="module")
def nltk_answers(nltk_wn, questions):
    """The answers of NLTK's lemmatizer and lesk over NLTK's reader of the
    release's files."""
    kept = nltk.stem.wordnet.wn, nltk.wsd.wordnet
    nltk.stem.wordnet.wn = nltk.wsd.wordnet = nltk_wn
    try:
        lemmatizer = nltk.stem.wordnet.WordNetLemmatizer()
        return {"lemmatize": [lemmatizer.lemmatize(w, pos) for w, pos in questions["lemmatize"]],
                "lesk": [repr(nltk.wsd.lesk(c, w, pos)) for c, w, pos in questions["lesk"]]}
    finally:
        nltk.stem.wordnet.wn, nltk.wsd.wordnet = kept


def test_lemmatizer_and_lesk_give_nltks_answers(questions, nltk_answers, nltk_wn, tmp_path):
    found, _ = run_bridged(questions, tmp_path)
    assert found["bridged"]["wordnet"] == "velk.wordnet"
    assert found["version"] == nltk_wn.get_version()
    for name in ("lemmatize", "lesk"):
        wrong = [(q, e, f) for q, e, f in zip(questions[name], nltk_answers[name], found[name])
                 if e != f]
        assert not wrong, (name, len(wrong), wrong[:5])
        assert len(found[name]) == len(questions[name])
    # Questions that can fail: words the lemmatizer changes, lesk's choices.
    changed = sum(e != q[0] for q, e in zip(questions["lemmatize"], nltk_answers["lemmatize"]))
    assert changed > 1000
    assert len(set(nltk_answers["lesk"])) > LESK_CASES // 4


def test_nltk_doctest_as_written(nltk_wn, nltk_sensed, tmp_path):
    """NLTK's wordnet.doctest with its own imports over the bridge passes
    every example NLTK's reader passes on the release's files (with or
    without the index.sense they may lack)."""
    import warnings

    import wordnet_doctest

    with warnings.catch_warnings():
        warnings.simplefilter("ignore")
        selection = wordnet_doctest.run(nltk_wn) | wordnet_doctest.run(nltk_sensed)
    found, _ = run_bridged({"lemmatize": [], "lesk": [], "doctest": True}, tmp_path)
    examples = wordnet_doctest.read_examples()
    assert len(selection) > 120
    from velk import wordnet as velk_wn

    selection -= wordnet_doctest.listing_english_alone(examples, velk_wn)
    missed = ["line %d: %s" % (examples[k].lineno + 1, examples[k].source.strip())
              for k in sorted(selection - set(found["doctest"]))]
    assert not missed, "the bridge fails examples NLTK passes:\n" + "\n".join(missed)


def test_program_for_nltk_runs_unchanged(nltk_wn, tmp_path):
    expected = run_with(NLTK_READER, tmp_path, "with_nltk.py")
    assert expected.count("\n") > 100
    _, printed = run_bridged({"lemmatize": [], "lesk": []}, tmp_path,
                             os.path.join(HERE, "nltk_script.py"))
    assert printed == expected


@pytest.mark.parametrize("name, release", sorted(RELEASES.items()))
def test_further_releases_answer_under_their_names(nltk_wn, name, release, tmp_path):
    folder = os.environ.get("VELK_RELEASE_DIR_" + release.upper())
    if not folder or not os.environ.get("VELK_LIBRARY_" + release.upper()):
        pytest.skip("the build made no %s library (configure with -DVELK_RELEASES)" % release)
    found, _ = run_bridged({"lemmatize": [], "lesk": []}, tmp_path)
    assert found["bridged"][name] == "velk." + name
    if os.path.exists(os.path.join(folder, "data.noun")):
        _, wanted = release_ids.database_ids(folder, "dog")
    else:
        _, wanted = release_ids.edition_ids(folder, "dog")
    assert sorted(found["releases"][name]) == sorted(wanted)
    _, main = release_ids.database_ids(DICT_DIR, "dog")
    assert sorted(found["releases"]["wordnet"]) == sorted(main)


def test_use_refuses_an_unknown_name_and_is_idempotent():
    code = ("import velk.nltk, nltk.corpus\n"
            "first = velk.nltk.use(['wordnet'])\n"
            "wn = nltk.corpus.wordnet\n"
            "assert velk.nltk.use(['wordnet']) == first and nltk.corpus.wordnet is wn\n"
            "assert wn.synset('dog.n.01').name() == 'dog.n.01'\n"
            "assert 'synsets' in dir(wn) and repr(wn).startswith('<WordNetCorpusReader')\n"
            "try:\n"
            "    velk.nltk.use(['brown'])\n"
            "except ValueError as error:\n"
            "    print(error)\n")
    done = subprocess.run([sys.executable, "-c", code], capture_output=True, text=True,
                          env=dict(os.environ, PYTHONPATH=PACKAGE), timeout=120)
    assert done.returncode == 0, done.stderr
    assert done.stdout.startswith("no velk reader for nltk.corpus.brown")
