"""Information content against NLTK: ic() over a corpus (words of WordNet's
own glosses: no corpus can be downloaded here) in both of NLTK's settings,
IC files in the format of NLTK's wordnet_ic corpus written from NLTK's own
IC dictionary and read by both readers, the three IC similarities over
noun, verb and adjective pairs with IC dictionaries made by NLTK, by velk,
and read from a file, the IC of WordNet's own tag counts against NLTK's
counting over a plain parse of cntlist.rev, and the library's C measures
against the Python ones."""
import ctypes
import math
import os
import re

import pytest

GLOSS_STEP = 23


class GlossCorpus:
    """A corpus reader's one call that ic() makes: words(), here the words
    of the glosses of every GLOSS_STEP-th synset."""

    def __init__(self, nltk_wn):
        self._words = []
        for synset in list(nltk_wn.all_synsets())[::GLOSS_STEP]:
            self._words += re.findall(r"[A-Za-z][A-Za-z'-]*", synset.definition())

    def words(self):
        return list(self._words)


@pytest.fixture(scope="module")
def corpus(nltk_wn):
    made = GlossCorpus(nltk_wn)
    assert len(made.words()) > 30000
    return made


SETTINGS = [(False, 1.0), (True, 0.0)]


@pytest.fixture(scope="module")
def nltk_ics(nltk_wn, corpus):
    return {setting: nltk_wn.ic(corpus, *setting) for setting in SETTINGS}


@pytest.fixture(scope="module")
def velk_ics(velk_wn, corpus):
    return {setting: velk_wn.ic(corpus, *setting) for setting in SETTINGS}


def plain(ic):
    return {pos: dict(values) for pos, values in ic.items()}


@pytest.mark.parametrize("setting", SETTINGS)
def test_ic_of_a_corpus_is_nltks(nltk_ics, velk_ics, setting):
    expected, found = plain(nltk_ics[setting]), plain(velk_ics[setting])
    assert sorted(found) == sorted(expected)
    for pos in expected:
        assert found[pos].keys() == expected[pos].keys(), pos
        assert found[pos] == pytest.approx(expected[pos], rel=1e-12, abs=1e-12), pos


def write_ic_file(path, nltk_wn, ic, zero_every=40):
    """An IC file as NLTK's wordnet_ic corpus has them: a header line, then
    "OFFSETPOS VALUE" per synset, "ROOT" after the roots, lines of value 0
    for synsets the corpus never reached."""
    lines = ["wnver::eOS9lXC6GvMWznF1wkZofDdtbBU\n"]
    for pos in ("n", "v"):
        for k, synset in enumerate(nltk_wn.all_synsets(pos)):
            value = ic[pos].get(synset.offset(), 0.0)
            if value == 0 and k % zero_every:
                continue
            root = not (synset.hypernyms() or synset.instance_hypernyms())
            lines.append("%d%s %r%s\n" % (synset.offset(), pos, value, " ROOT" if root else ""))
    with open(path, "w") as out:
        out.writelines(lines)


@pytest.fixture(scope="module")
def ic_file(tmp_path_factory, nltk_wn, nltk_ics):
    folder = tmp_path_factory.mktemp("wordnet_ic")
    write_ic_file(folder / "ic-glosses.dat", nltk_wn, nltk_ics[(True, 0.0)])
    return folder, "ic-glosses.dat"


def read_with_nltk(folder, name):
    from nltk.corpus.reader.wordnet import WordNetICCorpusReader

    return WordNetICCorpusReader(str(folder), [name]).ic(name)


def test_ic_file_is_read_as_nltk_reads_it(ic_file):
    from velk import wordnet_ic

    folder, name = ic_file
    expected = read_with_nltk(folder, name)
    found = wordnet_ic.ic(str(folder / name))
    assert plain(found) == plain(expected)
    assert expected["n"][0] > 0 and expected["v"][0] > 0
    # A bare name is looked for under NLTK's data folders.
    os.environ["NLTK_DATA"] = str(folder.parent)
    os.makedirs(folder.parent / "corpora", exist_ok=True)
    link = folder.parent / "corpora" / "wordnet_ic"
    if not link.exists():
        link.symlink_to(folder)
    assert plain(wordnet_ic.ic(name)) == plain(expected)


@pytest.mark.parametrize("text,error", [
    ("header\n123a 1.5\n", ValueError),   # no IC for adjectives in this format
    ("header\n123n x\n", ValueError),
    ("header\n123n\n", IndexError),
])
def test_bad_ic_files_fail_as_in_nltk(tmp_path, text, error):
    from velk import wordnet_ic

    (tmp_path / "bad.dat").write_text(text)
    with pytest.raises(error) as nltk_error:
        read_with_nltk(tmp_path, "bad.dat")
    with pytest.raises(error) as velk_error:
        wordnet_ic.ic(str(tmp_path / "bad.dat"))
    assert str(velk_error.value) == str(nltk_error.value)
    with pytest.raises(FileNotFoundError, match="NLTK's data"):
        wordnet_ic.ic(str(tmp_path / "none.dat"))


@pytest.fixture(scope="module")
def pairs(nltk_wn):
    """Names of noun and verb pairs (consecutive synsets of a sample, so
    near and far ones, verbs under different roots among them), a synset
    with itself, roots, satellites with adjectives, and mixed parts of
    speech."""
    nouns = [s.name() for s in list(nltk_wn.all_synsets("n"))[::397]]
    verbs = [s.name() for s in list(nltk_wn.all_synsets("v"))[::61]]
    adjectives = [s.name() for s in list(nltk_wn.all_synsets("a"))[::1201]]
    made = list(zip(nouns, nouns[1:])) + list(zip(nouns, nouns[7:]))
    made += list(zip(verbs, verbs[1:])) + list(zip(verbs, verbs[5:]))
    made += [(n, n) for n in nouns[:15] + verbs[:15]] + list(zip(adjectives, adjectives[1:]))
    made += [("dog.n.01", "cat.n.01"), ("john.n.02", "dog.n.01"), ("entity.n.01", "entity.n.01"),
             ("entity.n.01", "dog.n.01"), ("breathe.v.01", "breathe.v.01"),
             ("good.a.01", "beneficial.s.01"), ("full.s.06", "full.s.06"),
             ("dog.n.01", "run.v.01"), ("einstein.n.01", "physicist.n.01")]
    assert len(made) > 300
    return made


def outcome(call):
    """A measure's value (with its type: NLTK answers 0, an int, where it
    has no subsumer), or its error."""
    try:
        value = call()
    except Exception as error:  # the error itself is compared
        return ("error", type(error).__name__, str(error))
    return ("value", type(value).__name__, value)


def same(found, expected):
    if found[:2] != expected[:2] or found[0] == "error":
        return found == expected
    return math.isclose(found[2], expected[2], rel_tol=1e-9, abs_tol=1e-9)


MEASURES = ["res_similarity", "jcn_similarity", "lin_similarity"]


def compare_measures(nltk_wn, velk_wn, pairs, nltk_ic, velk_ic):
    wrong, values = [], 0
    for a, b in pairs:
        nltk_a, nltk_b = nltk_wn.synset(a), nltk_wn.synset(b)
        velk_a, velk_b = velk_wn.synset(a), velk_wn.synset(b)
        for measure in MEASURES:
            expected = outcome(lambda: getattr(nltk_a, measure)(nltk_b, nltk_ic))
            found = outcome(lambda: getattr(velk_a, measure)(velk_b, velk_ic))
            module = outcome(lambda: getattr(velk_wn, measure)(velk_a, velk_b, velk_ic))
            if not same(found, expected) or not same(module, expected):
                wrong.append((a, b, measure, expected, found, module))
            values += expected[0] == "value"
    assert not wrong, wrong[:10]
    return values


@pytest.mark.parametrize("setting", SETTINGS)
def test_measures_over_a_corpus_ic_are_nltks(nltk_wn, velk_wn, pairs, nltk_ics, velk_ics,
                                             setting):
    # Each reader with its own IC, and velk with NLTK's.
    assert compare_measures(nltk_wn, velk_wn, pairs, nltk_ics[setting], velk_ics[setting]) > 900
    compare_measures(nltk_wn, velk_wn, pairs, nltk_ics[setting], nltk_ics[setting])


def test_measures_over_an_ic_file_are_nltks(nltk_wn, velk_wn, pairs, ic_file):
    from velk import wordnet_ic

    folder, name = ic_file
    compare_measures(nltk_wn, velk_wn, pairs, read_with_nltk(folder, name),
                     wordnet_ic.ic(str(folder / name)))


def test_ic_of_a_corpus_holding_forms_listed_twice_is_nltks(nltk_wn, velk_wn, corpus):
    """A corpus holding the forms an exception list has on two lines
    ("offer" in WordNet 3.0's adj.exc), whose synsets NLTK takes from the
    last line alone, counts as NLTK counts it."""
    from test_against_nltk import forms_listed_twice

    listed = [form for _, form in forms_listed_twice()]
    if not listed:
        pytest.skip("the exception lists have no form on two lines")
    held = ListCorpus(corpus.words()[::7] + listed * 3)
    for setting in SETTINGS:
        expected, found = plain(nltk_wn.ic(held, *setting)), plain(velk_wn.ic(held, *setting))
        for pos in expected:
            assert found[pos] == pytest.approx(expected[pos], rel=1e-12, abs=1e-12), pos


class ListCorpus:
    def __init__(self, words):
        self._words = words

    def words(self):
        return list(self._words)


def test_edge_cases_are_nltks(nltk_wn, velk_wn, nltk_ics):
    """The huge jcn of a synset with itself, a root's content of 0 (jcn 0,
    Lin dividing by zero), and a changed copy of an IC."""
    ic = nltk_ics[(False, 1.0)]
    cases = [("entity.n.01", "entity.n.01"), ("dog.n.01", "dog.n.01"),
             ("entity.n.01", "physical_entity.n.01")]
    for a, b in cases:
        for measure in MEASURES:
            expected = outcome(lambda: getattr(nltk_wn.synset(a), measure)(nltk_wn.synset(b), ic))
            found = outcome(lambda: getattr(velk_wn.synset(a), measure)(velk_wn.synset(b), ic))
            assert same(found, expected), (a, b, measure, found, expected)
    assert velk_wn.synset("dog.n.01").jcn_similarity(velk_wn.synset("dog.n.01"), ic) == 1e300
    # A dictionary is read at its first use: a changed copy is a new one.
    dog, cat = velk_wn.synset("dog.n.01"), velk_wn.synset("cat.n.01")
    before = dog.res_similarity(cat, ic)
    changed = {pos: type(values)(float, values) for pos, values in ic.items()}
    changed["n"][nltk_wn.synset("carnivore.n.01").offset()] = 1.0
    after = dog.res_similarity(cat, changed)
    assert after != before
    assert after == nltk_wn.synset("dog.n.01").res_similarity(nltk_wn.synset("cat.n.01"), changed)


@pytest.fixture(scope="module")
def tag_count_ic(nltk_reader):
    """NLTK's counting (its walk up, _iter_hypernym_lists) of each synset's
    tag count: the counts of its lemmas' keys (NLTK's keys) in a plain parse
    of cntlist.rev ("key sense_number count"), as NLTK's Lemma.count()
    reads them; smoothing 1."""
    from nltk.corpus.reader.wordnet import ADJ, ADJ_SAT, POS_LIST

    nltk_wn, folder = nltk_reader
    counts = {}
    # The reader's copy has cntlist.rev, made from index.sense where a
    # release has only that.
    with open(os.path.join(folder, "cntlist.rev")) as lines:
        for line in lines:
            key, _, count = line.split()
            counts[key] = int(count)
    ic = {pos: {0: 1.0} for pos in POS_LIST}
    tagged = []
    for synset in nltk_wn.all_synsets():
        pos = ADJ if synset.pos() == ADJ_SAT else synset.pos()
        ic[pos][synset.offset()] = 1.0
        count = sum(counts.get(lemma.key(), 0) for lemma in synset.lemmas())
        if count:
            tagged.append((pos, synset, count))
    for pos, synset, count in tagged:
        for level in synset._iter_hypernym_lists():
            for above in level:
                ic[pos][above.offset()] += count
        ic[pos][0] += count
    assert len(tagged) > 20000
    return ic


def test_tag_count_ic_is_nltks_counting_of_cntlist(velk_wn, tag_count_ic):
    found = velk_wn.ic("wordnet")
    assert plain(found) == tag_count_ic
    assert velk_wn.ic(velk_wn.TAG_COUNT_IC, smoothing=0.0)["n"][0] == tag_count_ic["n"][0] - 1
    with pytest.raises(ValueError, match="wordnet"):
        velk_wn.ic("brown")


def test_measures_over_the_tag_count_ic_are_nltks(nltk_wn, velk_wn, pairs, tag_count_ic):
    compare_measures(nltk_wn, velk_wn, pairs, tag_count_ic, velk_wn.ic("wordnet"))


def c_measures(velk_wn, table, size, a, b):
    from velk._library import VELKX_OK, lib

    value, found = ctypes.c_double(), []
    for call in (lib.calcVelkXResSimilarity, lib.calcVelkXJcnSimilarity,
                 lib.calcVelkXLinSimilarity):
        result = call(table, size, a._number, b._number, ctypes.byref(value))
        found.append(value.value if result == VELKX_OK else result)
    return found


def test_c_measures_are_the_python_ones(velk_wn, pairs, velk_ics):
    """The library's measures, over the table velk made of an IC and over
    its own tag count table (a null table), against the Python methods; a
    failure is a result code where Python raises."""
    from velk._library import VELKX_BAD_ARGUMENT, VELKX_NOT_FOUND

    cases = [(velk_ics[(False, 1.0)], None), (velk_wn.ic("wordnet"), "null")]
    for ic, which in cases:
        kept = velk_wn._frequency_table(ic)
        table, size = (None, 0) if which == "null" else (kept.table, velk_wn._TABLE_SIZE)
        for a, b in pairs:
            sa, sb = velk_wn.synset(a), velk_wn.synset(b)
            # The library's parts of speech hold satellites among the
            # adjectives; Python refuses the pair by NLTK's letters.
            if {sa.pos(), sb.pos()} == {"a", "s"}:
                continue
            expected = []
            for measure in MEASURES:
                kind, _, value = outcome(lambda: getattr(sa, measure)(sb, ic))
                if kind == "value":
                    expected.append(float(value))
                else:
                    expected.append(VELKX_NOT_FOUND if _ == "ZeroDivisionError"
                                    else VELKX_BAD_ARGUMENT)
            assert c_measures(velk_wn, table, size, sa, sb) == expected, (a, b, which)
