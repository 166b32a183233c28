"""NLTK's WordNet lemmatizer over velk's reader:

    from velk.stem import WordNetLemmatizer    # in place of nltk.stem's
    WordNetLemmatizer().lemmatize("geese")     # 'goose'
"""
from velk import wordnet

_IDENTIFICATION = ("@(#)$Workfile: stem.py $\n"
                   "@(#)$Revision: 0.72.0 $\n"
                   "@(#)    $Date: $\n"
                   "@(#)---------:")

__all__ = ["WordNetLemmatizer"]


class WordNetLemmatizer:
    """Lemmatizes with WordNet's morphology as NLTK's WordNetLemmatizer
    does: the shortest of the base forms NLTK's morphology finds for the
    word in the part of speech (the first of the shortest), or the word
    itself when there is none."""

    def lemmatize(self, word, pos="n"):
        return wordnet._lemmatize(word, pos)

    def __repr__(self):
        return "<WordNetLemmatizer>"
