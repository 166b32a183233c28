"""WordNet through libvelkx, under the names of NLTK's WordNet reader.

    from velk import wordnet as wn      # in place of: from nltk.corpus import wordnet as wn
    wn.synsets("dog")[0].hypernyms()    # [Synset('canine.n.02'), Synset('domestic_animal.n.01')]

The answers are those of NLTK's reader over the same WordNet files, in the
same order, except where docs/python.md lists a difference. Nothing is read
from files: the database is the one compiled into the library, which is
found as velk._library says (beside the package, then the path in the
environment variable VELK_LIBRARY, then the system's library path).

The module is one reader, velk._reader.Reader, over that library: its
names are the reader's, bound here (Reader.bind).
"""
from velk._reader import Reader

_IDENTIFICATION = ("@(#)$Workfile: wordnet.py $\n"
                   "@(#)$Revision: 0.72.0 $\n"
                   "@(#)    $Date: $\n"
                   "@(#)---------:")

Reader(__name__).bind(globals())
