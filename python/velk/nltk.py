"""NLTK's own code over Velk, with no nltk_data:

    import velk.nltk
    velk.nltk.use()

    from nltk.stem import WordNetLemmatizer
    WordNetLemmatizer().lemmatize("geese")              # 'goose', from libvelkx
    from nltk.wsd import lesk
    lesk("I went to the bank to deposit money".split(), "bank")

use() makes NLTK's WordNet corpus readers answer from velk's readers:
nltk.corpus.wordnet from velk.wordnet (WordNet 3.0), nltk.corpus.wordnet31
from velk.wordnet31 and nltk.corpus.wordnet2025 (a name NLTK does not have)
from velk.wordnet2025, each where its library was built. NLTK's corpus
objects are changed in place, as NLTK's own loader changes them on first
use, so that every module that has imported one already (nltk.stem's
lemmatizer, nltk.wsd, a program's `from nltk.corpus import wordnet as wn`)
reads velk from then on. Every name of velk's reader, NLTK's names among
them, is the bridged object's: synsets, synset, morphy, _morphy (which
NLTK's lemmatizer calls), ensure_loaded, ... and the Synsets and Lemmas it
answers are velk's. velk's readers are thread-safe and their Synsets pickle
by name, so the same holds for NLTK's code over them.
"""
import importlib

_IDENTIFICATION = ("@(#)$Workfile: nltk.py $\n"
                   "@(#)$Revision: 0.72.0 $\n"
                   "@(#)    $Date: $\n"
                   "@(#)---------:")

__all__ = ["use", "READERS"]

# NLTK's corpus name -> the velk reader that answers for it.
READERS = {
    "wordnet": "velk.wordnet",
    "wordnet31": "velk.wordnet31",
    "wordnet2025": "velk.wordnet2025",
}


class VelkCorpusReader:
    """What an NLTK WordNet corpus object becomes under use(): every
    attribute is the velk reader's."""

    def __init__(self, reader):
        self.__dict__["_velk_reader"] = reader

    def __getattr__(self, name):
        try:
            reader = self.__dict__["_velk_reader"]
        except KeyError:
            raise AttributeError(name) from None
        return getattr(reader, name)

    def __dir__(self):
        return sorted(set(dir(self._velk_reader)) | {"_velk_reader"})

    def __repr__(self):
        return "<WordNetCorpusReader through %s>" % self._velk_reader.__name__

    def _unload(self):
        """NLTK's corpus objects can drop what they read; velk's read nothing."""


def _bridge(corpus, name, reader):
    """Turns the NLTK corpus object corpus.<name> (a LazyCorpusLoader, or the
    reader it became) into a VelkCorpusReader over reader, in place; makes
    one where NLTK has no such name."""
    found = corpus.__dict__.get(name)
    if found is None:
        setattr(corpus, name, VelkCorpusReader(reader))
        return
    found.__class__ = VelkCorpusReader
    found.__dict__.clear()
    found.__dict__["_velk_reader"] = reader


def use(names=None):
    """Makes NLTK's WordNet corpus objects answer from velk (see the module's
    text): those of names (keys of READERS), by default every one whose
    velk reader loads. A name asked for whose library is missing raises the
    reader's error. Returns the names bridged, each to its velk module;
    calling it again changes nothing more."""
    # The module itself: nltk.corpus as an attribute of nltk is NLTK's lazy
    # stand-in for it.
    corpus = importlib.import_module("nltk.corpus")
    asked = list(READERS) if names is None else list(names)
    bridged = {}
    for name in asked:
        if name not in READERS:
            raise ValueError("no velk reader for nltk.corpus.%s: one of %s"
                             % (name, ", ".join(READERS)))
        try:
            reader = importlib.import_module(READERS[name])
        except (ImportError, OSError):
            if names is not None or name == "wordnet":
                raise
            continue
        _bridge(corpus, name, reader)
        bridged[name] = reader.__name__
    return bridged
