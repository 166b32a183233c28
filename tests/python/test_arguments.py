"""Bad arguments raise Python exceptions, and texts the library could
misread (non-ASCII, embedded NUL, over-long, spaces) are answered as NLTK
answers them, before any call; no weight outside the library's limits ever
reaches it."""
import io
import warnings

import pytest

LONG = "a" * 100000


def calls(wn):
    dog = wn.synset("dog.n.01")
    # (label, call, the exception it raises, or the value it returns)
    return [
        ("synsets of an int", lambda: wn.synsets(123), TypeError),
        ("synsets of None", lambda: wn.synsets(None), TypeError),
        ("synsets of bytes", lambda: wn.synsets(b"dog"), TypeError),
        ("synsets in pos x", lambda: wn.synsets("dog", "x"), ValueError),
        ("synsets in pos 5", lambda: wn.synsets("dog", 5), TypeError),
        ("synsets in no pos", lambda: wn.synsets("dog", ""), []),
        ("morphy in pos x", lambda: wn.morphy("dogs", "x"), ValueError),
        # Japanese: a language of NLTK's omw-1.4 that velk does not hold.
        ("synsets in Japanese", lambda: wn.synsets("dog", lang="jpn"), wn.WordNetError),
        ("synsets of non-ASCII", lambda: wn.synsets("café"), []),
        ("synsets with NUL", lambda: wn.synsets("dog\0"), []),
        ("synsets of a long text", lambda: wn.synsets(LONG + "s"), []),
        ("synsets of a space", lambda: wn.synsets(" "), []),
        ("synset of one part", lambda: wn.synset("dog"), ValueError),
        ("synset of no number", lambda: wn.synset("dog.n.xx"), ValueError),
        ("synset past the senses", lambda: wn.synset("dog.n.99"), wn.WordNetError),
        ("synset of a negative sense", lambda: wn.synset("dog.n.-1"), wn.WordNetError),
        ("synset with NUL", lambda: wn.synset("dog\0.n.01"), wn.WordNetError),
        ("synset of non-ASCII", lambda: wn.synset("café.n.01"), wn.WordNetError),
        ("synset with spaces", lambda: wn.synset("hot dog.n.01"), wn.WordNetError),
        ("synset in pos x", lambda: wn.synset("dog.x.01"), wn.WordNetError),
        ("synset of an int", lambda: wn.synset(5), TypeError),
        ("satellite of a head", lambda: wn.synset("good.s.01"), wn.WordNetError),
        ("lemma not in synset", lambda: wn.lemma("dog.n.01.cat"), wn.WordNetError),
        ("lemma without synset", lambda: wn.lemma("dog"), ValueError),
        ("key with NUL", lambda: wn.lemma_from_key("dog%1:05:00::\0"), wn.WordNetError),
        ("key of non-ASCII", lambda: wn.lemma_from_key("café%1:13:00::"), wn.WordNetError),
        ("key of a long text", lambda: wn.lemma_from_key(LONG), wn.WordNetError),
        ("key None", lambda: wn.lemma_from_key(None), TypeError),
        ("offset of a text", lambda: wn.synset_from_pos_and_offset("n", "2084071"), TypeError),
        ("offset of a float", lambda: wn.synset_from_pos_and_offset("n", 1.5), TypeError),
        # A float equal to the offset of a synset found (and kept) before.
        ("offset of a float of a line", lambda: (wn.synset_from_pos_and_offset("n", 2084071),
                                                 wn.synset_from_pos_and_offset("n", 2084071.0)),
         TypeError),
        ("pos of a list", lambda: wn.synset_from_pos_and_offset(["n"], 2084071), TypeError),
        ("offset past int", lambda: wn.synset_from_pos_and_offset("n", 2**40), None),
        ("negative offset", lambda: wn.synset_from_pos_and_offset("n", -1), None),
        ("offset inside a line", lambda: wn.synset_from_pos_and_offset("n", 2084072), None),
        ("morphy of an int", lambda: wn.morphy(5), TypeError),
        ("morphy of non-ASCII", lambda: wn.morphy("cafés"), None),
        ("all_synsets in pos x", lambda: list(wn.all_synsets("x")), ValueError),
        ("similarity to a str", lambda: dog.path_similarity("cat"), TypeError),
        ("lch to a verb", lambda: dog.lch_similarity(wn.synset("run.v.01")), wn.WordNetError),
        ("paths to a str", lambda: list(dog.all_shortest_paths("cat")), TypeError),
        ("unknown relation", lambda: dog.distances(["Cousin"]), ValueError),
        ("relation of an int", lambda: dog.distances([3]), TypeError),
        ("negative weight", lambda: dog.distances(weights={"Hypernym": -1}), ValueError),
        ("huge weight", lambda: dog.distances(weights={"Hypernym": 2**31 - 1}), ValueError),
        ("float weight", lambda: dog.distances(weights={"Hypernym": 1.0}), TypeError),
        ("bool weight", lambda: dog.distances(weights={"Hypernym": True}), TypeError),
    ]


def test_table_of_bad_arguments(velk_wn):
    for label, call, expected in calls(velk_wn):
        if isinstance(expected, type) and issubclass(expected, Exception):
            with pytest.raises(expected):
                call()
                pytest.fail("%s: no %s" % (label, expected.__name__))
        else:
            with warnings.catch_warnings():
                warnings.simplefilter("ignore")
                assert call() == expected, label


def test_an_offset_of_no_line_warns(velk_wn):
    with pytest.warns(UserWarning):
        assert velk_wn.synset_from_pos_and_offset("n", 1) is None


def test_a_tab_offset_outside_c_int_names_no_synset(velk_wn):
    if velk_wn.get_version() != "3.0":
        pytest.skip("custom_lemmas reads tab files on WordNet 3.0's offsets only")
    # 2**32 + 2084071: its low 32 bits are the offset of dog.n.01's line in
    # data.noun, a synset no line of the tab file names.
    tab = io.StringIO("%d-n\tlemma\tfar_away\n" % (2**32 + 2084071))
    assert velk_wn.custom_lemmas(tab, "zzq") == 1
    assert velk_wn.synsets("far_away", lang="zzq") == []


def test_zero_weights_and_their_cycles(velk_wn):
    # Hypernym and Hyponym at weight 0 make cycles of weight 0: distances
    # are fine, paths refuse with an exception.
    dog, cat = velk_wn.synset("dog.n.01"), velk_wn.synset("cat.n.01")
    weights = {"Hypernym": 0, "Hyponym": 0}
    assert dog.distances(weights=weights)[cat] == 0
    with pytest.raises(ValueError):
        list(dog.all_shortest_paths(cat, weights=weights))
