"""NLTK's own WordNet doctest against velk's reader. The selection is the
examples NLTK's reader passes on the same files, as they are or with an
index.sense written from NLTK's own keys where they lack one (NLTK's
lemma_from_key reads it; velk has the keys in its image): velk must pass
every one. The examples neither
passes need data this machine has not got (the multilingual wordnets, the
IC files of NLTK's wordnet_ic corpus, the genesis corpus, WordNet 3.1 as
NLTK's corpus)."""
import os
import warnings

import wordnet_doctest
from conftest import DICT_DIR


def test_velk_passes_every_example_nltk_passes(nltk_wn, nltk_sensed, velk_wn):
    with warnings.catch_warnings():
        warnings.simplefilter("ignore")
        plain = wordnet_doctest.run(nltk_wn)
        sensed = wordnet_doctest.run(nltk_sensed)
        velk = wordnet_doctest.run(velk_wn, velk=True)
    examples = wordnet_doctest.read_examples()
    selection = plain | sensed
    print("examples %d, NLTK on the release's files %d, NLTK with index.sense %d, selection %d, "
          "velk %d of the selection" % (len(examples), len(plain), len(sensed), len(selection),
                                        len(selection & velk)))
    # The file still holds the examples this test was written for.
    assert len(examples) > 150 and len(selection) > 120
    selection -= wordnet_doctest.listing_english_alone(examples, velk_wn)
    missed = ["line %d: %s" % (examples[k].lineno + 1, examples[k].source.strip())
              for k in sorted(selection - velk)]
    assert not missed, "velk fails examples NLTK passes:\n" + "\n".join(missed)
    if os.path.exists(os.path.join(DICT_DIR, "index.sense")):
        # A release with its own index.sense (Princeton's WordNet 3.0, 3.1):
        # NLTK reads it on the release's files already.
        assert sensed == plain
    else:
        # index.sense is what NLTK lacks on such files (Debian's), and velk
        # has not.
        assert sensed - plain and not (sensed - plain) - velk
