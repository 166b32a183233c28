"""WordNet 3.1 through libvelkx-wn31, under the names of NLTK's WordNet
reader: one reader, velk._reader.Reader, over that release's library (a build with
-DVELK_RELEASES makes it; docs/python.md).

    from velk import wordnet31 as wn
    wn.synsets("dog")[0].definition()
"""
from velk._reader import Reader

_IDENTIFICATION = ("@(#)$Workfile: wordnet31.py $\n"
                   "@(#)$Revision: 0.72.0 $\n"
                   "@(#)    $Date: $\n"
                   "@(#)---------:")

Reader(__name__).bind(globals())
