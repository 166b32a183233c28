"""Velk: WordNet 3.0 compiled into a shared library, read with the names of
NLTK's WordNet reader.

    import velk
    velk.synsets("dog")[0].definition()

    from velk import wordnet as wn      # in place of NLTK's corpus reader
    wn.synset("dog.n.01").path_similarity(wn.synset("cat.n.01"))

The package calls the companion library libvelkx (VELKX.DLL on Windows)
through ctypes. It loads the copy beside the package when there is one (a
wheel ships it), else the file the environment variable VELK_LIBRARY names,
else libvelkx.so.0 from the system's library path. The licence (LICENSE)
and the notices of each release it reads (WORDNET-LICENSE for WordNet 3.0)
are installed in the package's folder.
"""
from velk import wordnet  # noqa: F401 - velk.wordnet, as the package's docs name it
from velk.wordnet import *  # noqa: F401,F403
from velk.wordnet import __all__ as _reader_names

_IDENTIFICATION = ("@(#)$Workfile: __init__.py $\n"
                   "@(#)$Revision: 0.72.0 $\n"
                   "@(#)    $Date: $\n"
                   "@(#)---------:")

__version__ = "0.72.0"
__all__ = ["wordnet"] + list(_reader_names)
