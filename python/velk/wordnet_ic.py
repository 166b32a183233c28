"""Information content files in the format of NLTK's wordnet_ic corpus
(ic-brown.dat, ic-semcor.dat, ...), read as NLTK's WordNetICCorpusReader
reads them, for the similarities of velk.wordnet:

    from velk import wordnet as wn, wordnet_ic
    brown_ic = wordnet_ic.ic("ic-brown.dat")
    wn.synset("dog.n.01").res_similarity(wn.synset("cat.n.01"), brown_ic)

The files are NLTK's data (the wordnet_ic package of nltk_data), not part
of velk: ic(path) opens the path given, or else looks for the name in the
folders where NLTK keeps its data (corpora/wordnet_ic under each folder of
the environment variable NLTK_DATA, ~/nltk_data, and the system's shared
folders). The IC of WordNet's own tag counts needs no file:
velk.wordnet.ic("wordnet").
"""
import os
from collections import defaultdict

from velk.wordnet import NOUN, VERB

_IDENTIFICATION = ("@(#)$Workfile: wordnet_ic.py $\n"
                   "@(#)$Revision: 0.72.0 $\n"
                   "@(#)    $Date: $\n"
                   "@(#)---------:")

__all__ = ["ic"]

# Where NLTK's downloader puts its data, after the folders of NLTK_DATA.
_DATA_FOLDERS = ["~/nltk_data", "/usr/share/nltk_data", "/usr/local/share/nltk_data",
                 "/usr/lib/nltk_data", "/usr/local/lib/nltk_data"]


def _candidate_paths(name):
    yield name
    if os.path.isabs(name):
        return
    folders = [f for f in os.environ.get("NLTK_DATA", "").split(os.pathsep) if f]
    for folder in folders + _DATA_FOLDERS:
        yield os.path.join(os.path.expanduser(folder), "corpora", "wordnet_ic", name)


def _find(name):
    tried = []
    for path in _candidate_paths(name):
        if os.path.isfile(path):
            return path
        tried.append(path)
    raise FileNotFoundError("velk: no information content file %r; tried %s (the files are "
                            "NLTK's data, its wordnet_ic package)" % (name, ", ".join(tried)))


def _pos_of(field):
    if field[-1] == "n":
        return NOUN
    if field[-1] == "v":
        return VERB
    raise ValueError("Unidentified part of speech in WordNet Information Content file for "
                     "field %s" % field)


def ic(path):
    """The information content dictionary of a file: {"n": {offset: value},
    "v": {...}}, each a defaultdict(float), the total of a part of speech
    (the sum of its ROOT lines) at offset 0. The first line is a header;
    every other is "OFFSETPOS VALUE" or "OFFSETPOS VALUE ROOT"; lines of value
    0 add nothing."""
    read = {NOUN: defaultdict(float), VERB: defaultdict(float)}
    with open(_find(path), encoding="utf8") as lines:
        for number, line in enumerate(lines):
            if number == 0:
                continue
            fields = line.split()
            offset = int(fields[0][:-1])
            value = float(fields[1])
            values = read[_pos_of(fields[0])]
            if len(fields) == 3 and fields[2] == "ROOT":
                values[0] += value
            if value != 0:
                values[offset] = value
    return read
