"""WordNet 3.1 through libvelkx-wn31, under the names of NLTK's WordNet
reader: velk.wordnet's code over that release's library (a build with
-DVELK_RELEASES makes it; docs/python.md).

    from velk import wordnet31 as wn
    wn.synsets("dog")[0].definition()
"""
from velk._library import run_reader

run_reader(globals())
