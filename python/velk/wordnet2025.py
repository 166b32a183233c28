"""The Open English WordNet 2025 edition through libvelkx-oewn2025, under the
names of NLTK's WordNet reader: one reader, velk._reader.Reader, over that release's
library (a build with -DVELK_RELEASES makes it; docs/python.md).

    from velk import wordnet2025 as wn
    wn.synsets("dog")[0].definition()
"""
from velk._reader import Reader

_IDENTIFICATION = ("@(#)$Workfile: wordnet2025.py $\n"
                   "@(#)$Revision: 0.72.0 $\n"
                   "@(#)    $Date: $\n"
                   "@(#)---------:")

Reader(__name__).bind(globals())
