"""Velk's own searches from Python against a breadth-first search over
NLTK's reader: every shortest path through hypernyms and hyponyms (the
default relations), and the distances they give."""
import os
import sys

from conftest import SOURCE

sys.path.insert(0, os.path.join(SOURCE, "tests", "examples"))
from check_examples import find_shortest_paths  # noqa: E402

# One, two and three shortest paths, and an instance's edge.
PAIRS = [("dog", "cat"), ("man", "woman"), ("king", "queen"), ("teacher", "student"),
         ("Einstein", "physicist")]
SYMBOLS = {"Hypernym": "@", "Hyponym": "~"}


def spell(path):
    """A path as check_examples spells one: first words and edge symbols."""
    text = path[0][0].lemma_names()[0].replace("_", " ")
    for (_, relation), (synset, _) in zip(path, path[1:]):
        text += " %s %s" % (SYMBOLS[relation], synset.lemma_names()[0].replace("_", " "))
    return text


def test_every_shortest_path_of_the_taxonomy(nltk_wn, velk_wn):
    for first, second in PAIRS:
        start, goal = velk_wn.synsets(first, "n")[0], velk_wn.synsets(second, "n")[0]
        distance, expected = find_shortest_paths(nltk_wn.synsets(first, "n")[0],
                                                 nltk_wn.synsets(second, "n")[0])
        paths = list(start.all_shortest_paths(goal))
        assert sorted(spell(path) for path in paths) == sorted(expected), (first, second)
        assert start.distances()[goal] == distance
        named = start.all_shortest_paths(goal, ["hypernyms", "hyponyms"])
        assert [spell(path) for path in named] == [spell(path) for path in paths]


def test_weights_and_unreachable_goals(velk_wn):
    dog, cat = velk_wn.synset("dog.n.01"), velk_wn.synset("cat.n.01")
    # Doubling every weight doubles every distance and keeps the paths.
    single = dog.distances()
    double = dog.distances(weights={"Hypernym": 2, "Hyponym": 2})
    assert double == {synset: 2 * d for synset, d in single.items()}
    # Up only: cat is not above dog.
    assert list(dog.all_shortest_paths(cat, ["Hypernym"])) == []
    assert cat not in dog.distances(["hypernyms"])
    assert list(dog.all_shortest_paths(dog)) == [[(dog, None)]]
