"""The package over a cycle of hypernyms, against NLTK's reader.

In Princeton's WordNet 3.0 inhibit.v.04 and restrain.v.01 are each other's
hypernym, with no root above them. NLTK's closures, trees, distances and
similarities end there, and so must velk's, with the same answers; NLTK's
depths, hypernym paths and lowest common hypernyms recurse until Python
stops them, where velk answers as docs/python.md says. The synsets are
found in NLTK's reading of the release (every pair each other's hypernym),
with their hyponyms; a release without such a pair skips."""
import os
import sys
import warnings

import pytest
from conftest import DICT_DIR, SOURCE

sys.path.insert(0, os.path.join(SOURCE, "tests", "examples"))
sys.path.insert(0, os.path.join(SOURCE, "tests", "oracle"))
from check_examples import find_shortest_paths  # noqa: E402
from taxonomy_expectations import walk_paths  # noqa: E402
from test_searches import spell  # noqa: E402
import wordnet_reader  # noqa: E402


def hypernyms(synset):
    return synset.hypernyms()


def hyponyms(synset):
    return synset.hyponyms()


@pytest.fixture(scope="module")
def cycle(nltk_wn):
    """NLTK's pairs of synsets each other's hypernym, and the synsets of
    the pairs with their hyponyms."""
    found = wordnet_reader.hypernym_loops(nltk_wn)
    if not found[0]:
        pytest.skip("the release has no two synsets each other's hypernym")
    return found


@pytest.fixture(scope="module")
def loops(cycle):
    """The pairs, by name."""
    return [(a.name(), b.name()) for a, b in cycle[0]]


@pytest.fixture(scope="module")
def around(cycle):
    """The names of the loops' synsets and of their hyponyms."""
    return [s.name() for s in cycle[1]]


def names(found):
    """NLTK's or velk's answer with each synset as its name, nested lists
    kept."""
    if isinstance(found, list):
        return [names(item) for item in found]
    return found.name()


def quietly(call):
    """NLTK's answer; it warns as it cuts a cycle."""
    with warnings.catch_warnings():
        warnings.simplefilter("ignore")
        return call()


def test_princetons_wordnet30_has_its_one_loop(loops):
    if os.path.normpath(DICT_DIR) != os.path.join(SOURCE, "sources", "wordnet-3.0", "dict"):
        pytest.skip("the loop named here is Princeton's WordNet 3.0's")
    assert loops == [("inhibit.v.04", "restrain.v.01")]


@pytest.mark.parametrize("relation", [hypernyms, hyponyms])
def test_closures_and_trees_end_with_nltks_answers(nltk_wn, velk_wn, around, relation):
    for name in around:
        ours, theirs = velk_wn.synset(name), nltk_wn.synset(name)
        assert names(list(ours.closure(relation))) == names(quietly(
            lambda: list(theirs.closure(relation)))), name
        assert names(ours.tree(relation)) == names(quietly(lambda: theirs.tree(relation))), name
        assert names(ours.acyclic_tree(relation)) == names(quietly(
            lambda: theirs.acyclic_tree(relation))), name


def test_distances_and_similarities_are_nltks(nltk_wn, velk_wn, around):
    run = "run.v.01"
    for first in around:
        for second in around + [run]:
            ours, theirs = velk_wn.synset(first), nltk_wn.synset(second)
            mine, other = nltk_wn.synset(first), velk_wn.synset(second)
            for simulate in (False, True):
                assert ours.shortest_path_distance(other, simulate_root=simulate) == \
                    mine.shortest_path_distance(theirs, simulate_root=simulate), (first, second)
            assert ours.path_similarity(other) == mine.path_similarity(theirs), (first, second)
            assert ours.lch_similarity(other) == quietly(
                lambda: mine.lch_similarity(theirs)), (first, second)
            # In name order, NLTK's in its walk's (test_differences.py).
            assert names(ours.common_hypernyms(other)) == sorted(names(
                mine.common_hypernyms(theirs))), (first, second)
        # A pair whose common hypernym is the simulated root alone: NLTK's
        # depths are not asked for.
        assert velk_wn.synset(first).wup_similarity(velk_wn.synset(run)) == \
            nltk_wn.synset(first).wup_similarity(nltk_wn.synset(run)), first


def test_velks_searches_end_with_every_shortest_path(nltk_wn, velk_wn, around):
    for first in around:
        for second in around:
            start, goal = velk_wn.synset(first), velk_wn.synset(second)
            distance, expected = find_shortest_paths(nltk_wn.synset(first),
                                                     nltk_wn.synset(second))
            assert start.distances()[goal] == distance, (first, second)
            assert sorted(spell(p) for p in start.all_shortest_paths(goal)) == \
                sorted(expected), (first, second)


def test_where_nltk_never_ends_velk_answers(nltk_wn, velk_wn, around):
    for name in around:
        ours, theirs = velk_wn.synset(name), nltk_wn.synset(name)
        for depth in ("min_depth", "max_depth"):
            with pytest.raises(RecursionError):
                getattr(theirs, depth)()
            with pytest.raises(velk_wn.WordNetError, match="form a cycle"):
                getattr(ours, depth)()
        with pytest.raises(RecursionError):
            theirs.hypernym_paths()
        # The paths of a walk that passes over a synset already on the path.
        assert names(ours.hypernym_paths()) == names(walk_paths(theirs))
        assert ours.root_hypernyms() == [] == theirs.root_hypernyms()
        # A common hypernym without a depth leaves no lowest one.
        for other in around:
            with pytest.raises(RecursionError):
                theirs.lowest_common_hypernyms(nltk_wn.synset(other))
            assert ours.lowest_common_hypernyms(velk_wn.synset(other)) == []
