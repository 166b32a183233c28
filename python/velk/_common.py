"""What every part of a reader shares: NLTK's part-of-speech letters, its
error, the text encoding of the library, and the checks of arguments that
are the same for every release."""

_IDENTIFICATION = ("@(#)$Workfile: _common.py $\n"
                   "@(#)$Revision: 0.72.0 $\n"
                   "@(#)    $Date: $\n"
                   "@(#)---------:")

NOUN, VERB, ADJ, ADJ_SAT, ADV = "n", "v", "a", "s", "r"
POS_LIST = [NOUN, VERB, ADJ, ADV]
# A part-of-speech letter's PosCode: satellites are adjectives.
POS_CODES = {NOUN: 0, VERB: 1, ADJ: 2, ADJ_SAT: 2, ADV: 3}
POS_LETTERS = "nvar"
# The order of the parts of speech in NLTK's all_synsets() and
# all_lemma_names(): adjectives (with their satellites), adverbs, nouns,
# verbs, by PosCode.
ALL_SYNSETS_CODES = (2, 3, 0, 1)


class WordNetError(Exception):
    """A synset name, lemma name or sense key that names nothing, as NLTK's
    reader raises it."""


# The library's texts are UTF-8 (WordNet's own releases are ASCII; the Open
# English WordNet's editions are not), and so are the texts it is asked.
def decode(text):
    return text.decode("utf-8")


def encode(text):
    return text.encode("utf-8")


def require_text(value, what):
    if not isinstance(value, str):
        raise TypeError("%s must be a str, not %s" % (what, type(value).__name__))
    return value


def refuse_pos(pos):
    raise ValueError("unknown part of speech %r: one of n, v, a, s, r" % (pos,))


def pos_letters(pos):
    """The part-of-speech letters to look in, as NLTK reads its pos argument:
    None for all four, else every letter of the text."""
    if pos is None:
        return POS_LIST
    require_text(pos, "pos")
    for letter in pos:
        if letter not in POS_CODES:
            refuse_pos(letter)
    return pos


def is_index_text(form):
    """Whether a text could be, or could be made by detachment rules into, a
    key of WordNet's index as NLTK's reader keeps it: text that UTF-8 can
    spell without upper case letters, spaces or NUL (the rules change none
    of those). The library ignores the case of A-Z and reads underscores as
    spaces, so anything else is answered here, as NLTK answers it:
    nothing."""
    if " " in form or "\0" in form or form != form.lower():
        return False
    return form.isascii() or spells_in_utf8(form)


def spells_in_utf8(form):
    """Whether a text has a UTF-8 spelling (a lone surrogate has none)."""
    try:
        encode(form)
    except UnicodeEncodeError:
        return False
    return True


def fits_buffer(form, size):
    """Whether a text's UTF-8 spelling fits a buffer of size bytes with its
    NUL, as every lemma fits the library's word buffer."""
    return 0 < len(form) < size and (form.isascii() or len(encode(form)) < size)


def is_plain_question(text, pos):
    """Whether an answer for text and pos may be kept: both of the types the
    checks let through, so that a kept answer never skips a check's error."""
    return type(text) is str and (pos is None or type(pos) is str)
