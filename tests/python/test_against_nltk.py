"""velk.wordnet against NLTK's reader on the same WordNet files: every
method, the same answers in the same order, over a fixed sample (every
SAMPLE_STEP-th lemma name of NLTK's all_lemma_names, the first synset of
each, and hand-picked hard cases). Results are compared by their repr, which
both readers spell alike (Synset('dog.n.01'), Lemma('dog.n.01.dog'))."""
import itertools
import os
import threading
import warnings

import pytest

from conftest import DICT_DIR

SAMPLE_STEP = 499

# Multiword lemmas, satellites, exception-list forms, capitalised lemmas,
# adverbs, rules applied more than once, and texts NLTK finds nothing for.
HARD_WORDS = [
    "dog", "dogs", "better", "best", "geese", "ran", "run", "running", "hot_dog", "hot_dogs",
    "Hot_Dog", "hot dog", "good", "well", "quickly", "fast", "hard", "bank", "Einstein",
    "einstein", "U.S.", "ps", "axes", "lay", "saw", "wolves", "women", "churches", "boxes",
    "teeth", "happier", "largest", "attorneys_general", "runs_out", "looked_up", "o'clock",
    "can't", ".22_caliber", "a", "i", "I", "New_York", "new_york", "st._louis", "abaci",
    "buses", "glasses", "dies", "wives", "mice", "xyzzy", "", "DOG", "Dogs", "ABC", "café",
    "dog\0", "looking", "lying", "stripped", "hopped", "beautifuler", "big", "biggest",
    "pass_away", "passed_away", "gave_up", "aardwolves", "catches", "ties", "bogged_down",
]

# Satellites, instances, verbs with frames of single words, adjectives with
# syntactic markers, synsets with lexical relations and domains.
HARD_SYNSETS = [
    "dog.n.01", "cat.n.01", "good.a.01", "full.s.06", "beneficial.s.01", "einstein.n.01",
    "run.v.01", "walk.v.01", "quickly.r.01", "galore.s.01", "elect.s.02", "bank.n.01",
    "entity.n.01", "physical_entity.n.01", "paris.n.01", "france.n.01", "china.n.01",
    "computer.n.01", "breathe.v.01", "kill.v.01", "snore.v.01", "buy.v.01", "hot.a.01",
    "academic.a.01", "slowly.r.01", "person.n.01", "tree.n.01", "water.n.01", "car.n.01",
    "president.n.04", "mercury.n.01", "abdominal.a.01", "gamble.v.01", "take.v.01",
]

POS_ARGUMENTS = [None, "n", "v", "a", "s", "r"]


@pytest.fixture(scope="module")
def sample_words(nltk_wn):
    names = list(itertools.islice(nltk_wn.all_lemma_names(), 0, None, SAMPLE_STEP))
    assert len(names) > 250
    # The longest lemma fills the library's word buffer: inflected, it is
    # longer than any lemma and still found.
    longest = max(nltk_wn.all_lemma_names(), key=len)
    return names + HARD_WORDS + [longest, longest + "s", longest + "es", "s" * 300]


@pytest.fixture(scope="module")
def sample_synset_names(nltk_wn, sample_words):
    names = []
    for word in sample_words:
        found = nltk_wn.synsets(word)
        if found:
            names.append(found[0].name())
    return list(dict.fromkeys(names + HARD_SYNSETS))


def spell(value):
    """A result as comparable text: lists element by element, generators
    drained, Synsets and Lemmas by repr, numbers exactly."""
    if isinstance(value, (list, tuple)) or hasattr(value, "__next__"):
        return [spell(item) for item in value]
    return repr(value)


def outcome(call, *arguments):
    """What a call gives: its result spelled, or the name of the exception
    it raised."""
    try:
        with warnings.catch_warnings():
            warnings.simplefilter("ignore")
            return spell(call(*arguments))
    except Exception as error:  # noqa: BLE001 - the exception's kind is the answer
        return "raises " + type(error).__name__


SYNSET_METHODS = [
    "name", "pos", "offset", "lexname", "lemma_names", "lemmas", "definition", "examples",
    "frame_ids", "hypernyms", "instance_hypernyms", "hyponyms", "instance_hyponyms",
    "member_holonyms", "substance_holonyms", "part_holonyms", "member_meronyms",
    "substance_meronyms", "part_meronyms", "topic_domains", "region_domains", "usage_domains",
    "in_topic_domains", "in_region_domains", "in_usage_domains", "attributes", "entailments",
    "causes", "also_sees", "verb_groups", "similar_tos", "hypernym_paths", "root_hypernyms",
    "min_depth", "max_depth",
]

LEMMA_METHODS = [
    "name", "key", "count", "synset", "syntactic_marker", "frame_ids", "frame_strings",
    "antonyms", "pertainyms", "derivationally_related_forms", "hypernyms", "instance_hypernyms",
    "hyponyms", "instance_hyponyms", "member_holonyms", "substance_holonyms", "part_holonyms",
    "member_meronyms", "substance_meronyms", "part_meronyms", "topic_domains",
    "region_domains", "usage_domains", "in_topic_domains", "in_region_domains",
    "in_usage_domains", "attributes", "entailments", "causes", "also_sees", "verb_groups",
    "similar_tos",
]


def describe_synset(wn, name, synset=None):
    """Every answer of the synset name (or of the object synset standing for
    it)."""
    synset = synset or wn.synset(name)
    facts = {method: outcome(getattr(synset, method)) for method in SYNSET_METHODS}
    facts["repr"] = repr(synset)
    facts["closure"] = outcome(lambda: synset.closure(lambda s: s.hypernyms()))
    facts["closure2"] = outcome(lambda: synset.closure(lambda s: s.hyponyms(), 2))
    facts["tree"] = outcome(lambda: synset.tree(lambda s: s.hypernyms()))
    facts["tree1"] = outcome(lambda: synset.tree(lambda s: s.hyponyms(), 1, "..."))
    facts["by offset"] = outcome(wn.synset_from_pos_and_offset, synset.pos(), synset.offset())
    for k, lemma in enumerate(synset.lemmas()):
        for method in LEMMA_METHODS:
            facts["lemma %d %s" % (k, method)] = outcome(getattr(lemma, method))
        facts["lemma %d repr" % k] = repr(lemma)
        facts["lemma %d by name" % k] = outcome(wn.lemma, "%s.%s" % (name, lemma.name()))
    return facts


def test_every_synset_method(nltk_wn, velk_wn, sample_synset_names):
    assert len(sample_synset_names) > 250
    for name in sample_synset_names:
        assert describe_synset(velk_wn, name) == describe_synset(nltk_wn, name), name


def outgrown_records(folder):
    """The lines of the data files (read here, as WordNet writes them) with
    the most pointers, and those with the most text in their words and
    gloss: (part-of-speech letter, offset, the numbers of its record) each."""
    found = []
    for part in ("noun", "verb", "adj", "adv"):
        most, longest = (-1, None), (-1, None)
        with open(os.path.join(DICT_DIR, "data." + part), encoding="latin-1") as lines:
            for line in lines:
                if line.startswith("  "):
                    continue
                fields, _, gloss = line.partition(" | ")
                fields = fields.split()
                words = int(fields[3], 16)
                pointers = int(fields[4 + 2 * words])
                text = len(gloss) + sum(len(w) + 1 for w in fields[4:4 + 2 * words:2])
                # The fixed fields, a lex id per word and five per edge.
                where = (fields[2], int(fields[0]), 7 + words + 5 * pointers)
                most = max(most, (pointers, where))
                longest = max(longest, (text, where))
        found += [most[1], longest[1]]
    return found


def test_records_that_outgrow_their_buffers(nltk_wn, velk_wn):
    """The synsets of the most edges and the most text, read afresh (a new
    Synset of each) on a thread of its own, answer as NLTK's reader. Each
    record comes after a refusal for buffers too small: the Python part's
    buffers start at a few bytes there, and the records of the most edges
    outgrow the C part's fixed buffers (velk._core.RECORD_NUMBERS)."""
    records = outgrown_records(DICT_DIR)
    names = [nltk_wn.synset_from_pos_and_offset(pos, offset).name()
             for pos, offset, _ in records]
    described = {}

    def describe_on_small_buffers():
        buffers = velk_wn._buffers()
        buffers.make_record_buffers(8, 8)
        for name in names:
            fresh = velk_wn.Synset(velk_wn.synset(name)._number)
            described[name] = describe_synset(velk_wn, name, fresh)
        # Grown by the synsets' records (those of the edges' targets too).
        described["grown"] = buffers.record_sizes

    reader = threading.Thread(target=describe_on_small_buffers)
    reader.start()
    reader.join()
    grown = described.pop("grown")
    if velk_wn._core is None:
        assert grown[0] > 1000 and grown[1] > 8
    else:
        assert max(numbers for _, _, numbers in records) > velk_wn._core.RECORD_NUMBERS
    assert sorted(described) == sorted(set(names))
    for name in names:
        assert described[name] == describe_synset(nltk_wn, name), name


def describe_word(wn, word):
    facts = {}
    for pos in POS_ARGUMENTS:
        facts["synsets %s" % pos] = outcome(wn.synsets, word, pos)
        facts["morphy %s" % pos] = outcome(wn.morphy, word, pos)
        facts["lemmas %s" % pos] = outcome(wn.lemmas, word, pos)
        facts["synsets %s, rules alone" % pos] = outcome(wn.synsets, word, pos, "eng", False)
        facts["morphy %s, rules alone" % pos] = outcome(wn.morphy, word, pos, False)
    return facts


def test_lookups_of_every_word(nltk_wn, velk_wn, sample_words):
    for word in sample_words:
        assert describe_word(velk_wn, word) == describe_word(nltk_wn, word), word


def describe_pair(wn, first, second):
    a, b = wn.synset(first), wn.synset(second)
    facts = {}
    for simulate_root in (False, True):
        facts["shortest %s" % simulate_root] = outcome(a.shortest_path_distance, b,
                                                       simulate_root)
        for use_min in (False, True):
            facts["lowest %s %s" % (simulate_root, use_min)] = outcome(
                a.lowest_common_hypernyms, b, simulate_root, use_min)
    for measure in ("path_similarity", "wup_similarity", "lch_similarity"):
        facts[measure] = outcome(getattr(a, measure), b)
        facts[measure + " no root"] = outcome(getattr(a, measure), b, False, False)
        facts[measure + " of wn"] = outcome(getattr(wn, measure), a, b)
    # NLTK lists them in the order of a Python set, which changes from run
    # to run: compared as sets.
    facts["common"] = sorted(spell(a.common_hypernyms(b)))
    return facts


def test_taxonomy_measures_of_pairs(nltk_wn, velk_wn, sample_synset_names):
    names = sample_synset_names
    # Neighbours in the sample, and each synset with the one of the same
    # part of speech after it (lch compares those only).
    pairs = list(zip(names, names[1:]))
    for pos in "nvasr":
        same = [n for n in names if n.split(".")[-2] == pos]
        pairs += list(zip(same, same[1:]))
    pairs += [(n, n) for n in HARD_SYNSETS]
    for first, second in pairs:
        assert (describe_pair(velk_wn, first, second)
                == describe_pair(nltk_wn, first, second)), (first, second)


def test_sense_keys_both_ways(nltk_reader, velk_wn, sample_synset_names):
    import wordnet_reader

    nltk_wn, folder = nltk_reader
    synsets = [nltk_wn.synset(name) for name in sample_synset_names]
    # NLTK's search of the file never finds its first line: that line is the
    # key that sorts first of all, of a synset left out of the comparison.
    wordnet_reader.write_index_sense(nltk_wn, folder, synsets + [nltk_wn.synset("'hood.n.01")])
    keys = [lemma.key() for synset in synsets for lemma in synset.lemmas()]
    for key in keys + [key.upper() for key in keys[:50]]:
        assert outcome(velk_wn.lemma_from_key, key) == outcome(nltk_wn.lemma_from_key, key), key


def test_every_lemma_name_in_order(nltk_wn, velk_wn):
    for pos in POS_ARGUMENTS:
        assert list(velk_wn.all_lemma_names(pos)) == list(nltk_wn.all_lemma_names(pos)), pos


def test_synsets_of_every_part_of_speech_in_order(nltk_wn, velk_wn):
    # Every 97th name, and how many there are, of each listing.
    for pos in POS_ARGUMENTS:
        velk_names = [s.name() for s in itertools.islice(velk_wn.all_synsets(pos), 0, None, 97)]
        nltk_names = [s.name() for s in itertools.islice(nltk_wn.all_synsets(pos), 0, None, 97)]
        assert velk_names == nltk_names, pos
    counts = {pos: sum(1 for _ in velk_wn.all_synsets(pos)) for pos in "nvasr"}
    assert counts == {pos: sum(1 for _ in nltk_wn.all_synsets(pos)) for pos in "nvasr"}


def test_constants(nltk_wn, velk_wn):
    for name in ("NOUN", "VERB", "ADJ", "ADJ_SAT", "ADV"):
        assert getattr(velk_wn, name) == getattr(nltk_wn, name)


def test_counts_read_after_other_answers_are_nltks(nltk_wn, velk_wn, sample_synset_names):
    """Each lemma's tag count read right after a depth, whose answer the
    reader's buffers held before: NLTK's count, never the depth."""
    dog = velk_wn.synset("dog.n.01")
    for name in sample_synset_names:
        fresh = velk_wn.Synset(velk_wn.synset(name)._number)
        found = []
        for lemma in fresh.lemmas():
            dog.min_depth()
            found.append(lemma.count())
        assert found == [lemma.count() for lemma in nltk_wn.synset(name).lemmas()], name


def test_sorted_lemmas_are_nltks(nltk_wn, velk_wn, sample_words):
    """Lemmas sort by name alone, as NLTK's: equal names keep their order."""
    for word in sample_words:
        assert (outcome(lambda: sorted(velk_wn.lemmas(word)))
                == outcome(lambda: sorted(nltk_wn.lemmas(word)))), word
    for name in HARD_SYNSETS + ["fast.n.01", "run.n.01", "light.n.01"]:
        related = [outcome(lambda: sorted(lemma.derivationally_related_forms()))
                   for lemma in velk_wn.synset(name).lemmas()]
        assert related == [outcome(lambda: sorted(lemma.derivationally_related_forms()))
                           for lemma in nltk_wn.synset(name).lemmas()], name


def forms_listed_twice():
    """The inflected forms an exception list of the files has on more than
    one line ("offer off" and "offer offer" in WordNet 3.0's adj.exc), read
    here: (part-of-speech letter, form)."""
    found = []
    for letter, part in zip("nvar", ("noun", "verb", "adj", "adv")):
        path = os.path.join(DICT_DIR, part + ".exc")
        if not os.path.exists(path):
            continue
        with open(path, encoding="latin-1") as lines:
            forms = [line.split()[0] for line in lines if line.strip()]
        found += [(letter, form) for form in sorted(set(forms)) if forms.count(form) > 1]
    return found


def test_forms_listed_twice_are_nltks(nltk_wn, velk_wn):
    """NLTK's reader keeps the last line of a form listed twice: synsets(),
    morphy(), lemmas() and the lemmatizer give its answers, in every part of
    speech."""
    from velk.stem import WordNetLemmatizer

    listed = forms_listed_twice()
    if not listed:
        pytest.skip("%s has no exception list with a form on two lines" % DICT_DIR)
    lemmatizer = WordNetLemmatizer()
    for _, form in listed:
        assert describe_word(velk_wn, form) == describe_word(nltk_wn, form), form
        for pos in "nvasr":
            bases = nltk_wn._morphy(form, pos)
            assert lemmatizer.lemmatize(form, pos) == (min(bases, key=len) if bases else form)
