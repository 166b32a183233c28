"""The Open English WordNet 2025 edition through libvelkx-oewn2025, under the
names of NLTK's WordNet reader: velk.wordnet's code over that release's
library (a build with -DVELK_RELEASES makes it; docs/python.md).

    from velk import wordnet2025 as wn
    wn.synsets("dog")[0].definition()
"""
from velk._library import run_reader

run_reader(globals())
