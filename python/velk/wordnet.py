"""WordNet through libvelkx, under the names of NLTK's WordNet reader.

    from velk import wordnet as wn      # in place of: from nltk.corpus import wordnet as wn
    wn.synsets("dog")[0].hypernyms()    # [Synset('canine.n.02'), Synset('domestic_animal.n.01')]

The answers are those of NLTK's reader over the same WordNet files, in the
same order, except where docs/python.md lists a difference. Nothing is read
from files: the database is the one compiled into the library, which is
found as velk._library says (beside the package, then the path in the
environment variable VELK_LIBRARY, then the system's library path).

Every function may be called from any number of threads at once: the
library shares nothing writable between threads, and this module keeps no
state but per-thread buffers, tables filled once (under a lock, or by
dict.setdefault, which keeps the first of two threads' equal answers), and
one Synset per synset number (its Lemmas within it), each answer of which is
worked out once, when first asked for: the database never changes, so
nothing kept goes stale, and at most one object per synset and per sense is
kept.
"""
import array
import ctypes
import os
import struct
import sys
import threading
import warnings
from collections import defaultdict

from velk._library import (INT_MAX, INT_MIN, VELK_RELATION_COUNT, VELK_WORD_BUFFER_SIZE,
                           VELKX_ALL_RECORD_PARTS, VELKX_BAD_ARGUMENT, VELKX_BAD_IMAGE,
                           VELKX_BUFFER_TOO_SMALL, VELKX_EXCEPTION_STEP, VELKX_INFINITY,
                           VELKX_LAST_LINE_STEP, VELKX_NLTK_LOOKUP_STEPS, VELKX_NO_MEMORY,
                           VELKX_NOT_FOUND, VELKX_NOT_IN_RELEASE, VELKX_OK,
                           VELKX_RECORD_DEFINITION, VELKX_RECORD_EDGE_FIELDS,
                           VELKX_RECORD_EDGES, VELKX_RECORD_FIELDS, VELKX_RECORD_WORDS,
                           VELKX_RULE_STEP, VELKX_SIMULATED_ROOT, VELKX_TEXT_BUFFER_SIZE,
                           ExampleCallback, FormCallback, FrameCallback, LemmaGroupCallback,
                           LemmaSynsetCallback, PathCallback, PathStep, SenseCallback,
                           SynsetCallback, library_for_module)

# The part of this module in C (python/velk/_core.c), when the package was
# built with it for this Python; VELK_PURE_PYTHON=1 leaves it out.
_core = None
if not os.environ.get("VELK_PURE_PYTHON"):
    try:
        from velk import _core
    except ImportError:
        pass

# The library of this module's release: libvelkx for velk.wordnet; the same
# code runs as velk.wordnet2025 and velk.wordnet31 over theirs.
lib = library_for_module(__name__)
# The same library for the calls of a few microseconds the reader makes
# most, taken from it by name and called bare (see _read_record): as
# ctypes.PyDLL calls, without letting other threads run meanwhile, since
# releasing Python's lock and taking it back costs a good share of such a
# call. None of them calls back into Python.
_quick_lib = ctypes.PyDLL(lib._name, handle=lib._handle)

_IDENTIFICATION = ("@(#)$Workfile: wordnet.py $\n"
                   "@(#)$Revision: 0.72.0 $\n"
                   "@(#)    $Date: $\n"
                   "@(#)---------:")

__all__ = [
    "NOUN", "VERB", "ADJ", "ADJ_SAT", "ADV", "POS_LIST", "WordNetError", "Synset", "Lemma",
    "synsets", "synset", "synset_from_pos_and_offset", "lemma", "lemma_from_key", "lemmas",
    "morphy", "all_synsets", "all_lemma_names", "path_similarity", "wup_similarity",
    "lch_similarity", "RELATIONS", "ic", "information_content", "res_similarity",
    "jcn_similarity", "lin_similarity", "TAG_COUNT_IC", "words", "synonyms",
    "synset_from_sense_key", "lemma_count", "of2ss", "ss2of", "get_version", "langs",
    "license", "readme", "citation", "digraph", "ensure_loaded",
]

NOUN, VERB, ADJ, ADJ_SAT, ADV = "n", "v", "a", "s", "r"
POS_LIST = [NOUN, VERB, ADJ, ADV]
# A part-of-speech letter's PosCode: satellites are adjectives.
_POS_CODES = {NOUN: 0, VERB: 1, ADJ: 2, ADJ_SAT: 2, ADV: 3}
_POS_LETTERS = "nvar"


class WordNetError(Exception):
    """A synset name, lemma name or sense key that names nothing, as NLTK's
    reader raises it."""


# ===========================================================================
# Calls into the library
# ===========================================================================

# The callbacks append to the calling thread's current list: the library
# calls them on that thread, before the call returns.
_thread = threading.local()


def _collect(call, *arguments):
    """Runs a library call with a fresh list for its callbacks; returns the
    call's result and the list."""
    outer = getattr(_thread, "sink", None)
    sink = _thread.sink = []
    try:
        result = call(*arguments)
    finally:
        _thread.sink = outer
    return result, sink


def _append(*item):
    _thread.sink.append(item if len(item) > 1 else item[0])
    return 0


_take_lemma = LemmaGroupCallback(lambda pos, lemma, sense: _append(lemma))
_take_form = FormCallback(lambda host, pos, form: _append(form))
_take_sense = SenseCallback(lambda host, pos, form, sense, synset: _append(pos, form, synset))
_take_frame = FrameCallback(lambda host, frame, word: _append(frame, word))
_take_example = ExampleCallback(lambda host, number, text: _append(text))
_take_path = PathCallback(lambda host, path, length: _append(tuple(path[:length])))
_take_taxon = SynsetCallback(lambda host, synset: _append(synset))
_no_group = LemmaGroupCallback()
_no_synset = LemmaSynsetCallback()


# The library's texts are UTF-8 (WordNet's own releases are ASCII; the Open
# English WordNet's editions are not), and so are the texts it is asked.
def _decode(text):
    return text.decode("utf-8")


def _encode(text):
    return text.encode("utf-8")


class _Buffers:
    """One thread's arguments for the library's results, made once and
    used by every call of that thread (each call reads its result out before
    it returns); a buffer too small is replaced by one of the size needed."""

    def __init__(self):
        self.value = ctypes.c_int()
        self.value_ref = ctypes.byref(self.value)
        self.needed = ctypes.c_size_t()
        self.needed_ref = ctypes.byref(self.needed)
        self.text = ctypes.create_string_buffer(VELKX_TEXT_BUFFER_SIZE)
        self.synsets = (ctypes.c_int * 256)()
        self.contents = (ctypes.c_double * 3)()
        self.contents_ref = ctypes.byref(self.contents)
        # A synset's record: its numbers and its texts, grown as needed.
        self.count = ctypes.c_size_t()
        self.count_ref = ctypes.byref(self.count)
        self.make_record_buffers(1024, 2048)
        self.make_forms_buffer(VELKX_TEXT_BUFFER_SIZE)

    def make_forms_buffer(self, size):
        """The buffer of a lookup's base forms, with its size as ctypes
        passes a size_t (the call is made bare)."""
        self.forms = ctypes.create_string_buffer(size)
        self.forms_size = ctypes.c_size_t.from_param(size)

    def make_record_buffers(self, count, size):
        """The numbers of a record in an array.array, which slices into
        another at C's speed, seen by the library through a ctypes array over
        its memory, and its texts in a ctypes buffer; record_arguments, the
        arguments of getVelkXSynsetRecord after the synset and parts, each
        made once into what ctypes passes (a pointer to each buffer, its size
        as a size_t, the pointers for the sizes needed), which a call then
        passes as it is."""
        self.record_numbers = array.array("i", bytes(4 * count))
        self.record_text = ctypes.create_string_buffer(size)
        self.record_sizes = (count, size)
        numbers = (ctypes.c_int * count).from_buffer(self.record_numbers)
        self.record_arguments = (ctypes.byref(numbers), ctypes.c_size_t.from_param(count),
                                 self.count_ref, ctypes.byref(self.record_text),
                                 ctypes.c_size_t.from_param(size), self.needed_ref)


def _buffers():
    try:
        return _thread.buffers
    except AttributeError:
        _thread.buffers = _Buffers()
        return _thread.buffers


def _read_int(call, *arguments):
    buffers = _buffers()
    result = call(*arguments, buffers.value_ref)
    return result, buffers.value.value


def _read_text(call, *arguments):
    buffers = _buffers()
    result = call(*arguments, buffers.text, len(buffers.text), buffers.needed_ref)
    if result == VELKX_BUFFER_TOO_SMALL:
        buffers.text = ctypes.create_string_buffer(buffers.needed.value)
        result = call(*arguments, buffers.text, len(buffers.text), buffers.needed_ref)
    _check(result)
    return _decode(buffers.text.value)


# Called for every synsets() and synset(): looked up in the library once.
_look_up = lib.getVelkXLookupSynsets


def _lookup_synsets(form, code, steps):
    """The synset numbers of the library's lookup of an index form (of
    fewer bytes than its word buffer) in a PosCode, or in all four in turn
    for -1, with the VelkXLookupStep bits steps; None when a round of rules
    outgrew the library's memory."""
    buffers = _buffers()
    text = _encode(form)
    synsets = buffers.synsets
    result = _look_up(text, code, steps, synsets, len(synsets), buffers.needed_ref)
    if result < 0:
        if result == VELKX_BUFFER_TOO_SMALL:
            synsets = buffers.synsets = (ctypes.c_int * buffers.needed.value)()
            result = _look_up(text, code, steps, synsets, len(synsets), buffers.needed_ref)
        if result == VELKX_NO_MEMORY:
            return None
        _check(result)
    return synsets[: buffers.needed.value]


# Called for every synset's first read, and called bare: ctypes converts
# the arguments of a function with argtypes one by one, which costs as much
# as the call; every argument here is a Python int of C's int range, which
# ctypes passes as an int, or one of _Buffers.record_arguments.
_read_record = _quick_lib["getVelkXSynsetRecord"]


def _synset_record(number, parts):
    """The library's record of a synset number (checked by the caller) with
    the VelkXRecordPart bits parts, in the calling thread's buffers, which
    it returns: the numbers in record_numbers (an array.array of ints) up to
    count, the texts in record_text up to needed, each with its NUL."""
    try:
        buffers = _thread.buffers
    except AttributeError:
        buffers = _buffers()
    result = _read_record(number, parts, *buffers.record_arguments)
    if result != VELKX_OK:
        if result == VELKX_BUFFER_TOO_SMALL:
            count, size = buffers.record_sizes
            buffers.make_record_buffers(max(buffers.count.value, count),
                                        max(buffers.needed.value, size))
            result = _read_record(number, parts, *buffers.record_arguments)
        _check(result)
    return buffers


def _check(result):
    if result == VELKX_NO_MEMORY:
        raise MemoryError("velk: the library could not obtain working memory")
    if result == VELKX_BAD_ARGUMENT:
        raise ValueError("velk: the library refused an argument")
    if result == VELKX_BAD_IMAGE:
        raise WordNetError("velk: " + _decode(lib.getVelkXResultText(result)))
    return result


# ===========================================================================
# Arguments
# ===========================================================================

def _require_text(value, what):
    if not isinstance(value, str):
        raise TypeError("%s must be a str, not %s" % (what, type(value).__name__))
    return value


def _is_index_text(form):
    """Whether a text could be, or could be made by detachment rules into, a
    key of WordNet's index as NLTK's reader keeps it: text that UTF-8 can
    spell without upper case letters, spaces or NUL (the rules change none
    of those). The library ignores the case of A-Z and reads underscores as
    spaces, so anything else is answered here, as NLTK answers it:
    nothing."""
    if " " in form or "\0" in form or form != form.lower():
        return False
    return form.isascii() or _spells_in_utf8(form)


def _spells_in_utf8(form):
    """Whether a text has a UTF-8 spelling (a lone surrogate has none)."""
    try:
        _encode(form)
    except UnicodeEncodeError:
        return False
    return True


def _fits_word_buffer(form):
    """Whether an index text's UTF-8 spelling fits the library's word
    buffer with its NUL, as every lemma does."""
    return 0 < len(form) < VELK_WORD_BUFFER_SIZE and (
        form.isascii() or len(_encode(form)) < VELK_WORD_BUFFER_SIZE)


def _is_index_form(form):
    """An index text that fits the library's word buffer."""
    return _fits_word_buffer(form) and _is_index_text(form)


def _pos_letters(pos):
    """The part-of-speech letters to look in, as NLTK reads its pos argument:
    None for all four, else every letter of the text."""
    if pos is None:
        return POS_LIST
    _require_text(pos, "pos")
    for letter in pos:
        if letter not in _POS_CODES:
            raise ValueError("unknown part of speech %r: one of n, v, a, s, r" % letter)
    return pos


# ===========================================================================
# Index lookups and NLTK's morphology
# ===========================================================================

# The senses of each lemma entry asked for, {(form, PosCode): tuple}: only
# forms that are lemmas are kept, each naming one entry of the index, so
# there are never more than the index has entries.
_entry_senses = {}


def _senses_of(form, code):
    """The synsets of the lemma entry (form, PosCode) in sense order, a
    tuple; form is an index form with underscores."""
    key = (form, code)
    senses = _entry_senses.get(key)
    if senses is None:
        senses = tuple(_lookup_synsets(form, code, 0))
        if senses:
            senses = _entry_senses.setdefault(key, senses)
    return senses


def _exception_bases(form, code):
    """The exception list's bases of form as NLTK's reader keeps the lists
    (the last line of a form listed on more than one), with form itself
    when it is a lemma; None when it is not listed."""
    result, _ = _collect(lib.enumVelkXExceptionBases, _take_form, None,
                         _encode(form.replace("_", " ")), code)
    if _check(result) == VELKX_NOT_FOUND:
        return None
    found = _lookup_forms(form, code, VELKX_EXCEPTION_STEP | VELKX_LAST_LINE_STEP)
    return [base for _, base in found]


# Called for every morphy() and lemmatizer question: bytes, a PosCode or -1,
# the steps, the text buffer, a size_t and a ctypes reference.
_look_up_forms = _quick_lib["getVelkXLookupForms"]


def _lookup_forms(form, code, steps):
    """The base forms of the library's lookup of an index form that fits its
    word buffer, in a PosCode or in all four in turn for -1, with the
    VelkXLookupStep bits steps: [(PosCode, base form)] in NLTK's order; None
    when a round of rules outgrew the library's memory."""
    try:
        buffers = _thread.buffers
    except AttributeError:
        buffers = _buffers()
    text = _encode(form)
    result = _look_up_forms(text, code, steps, buffers.forms, buffers.forms_size,
                            buffers.needed_ref)
    if result != VELKX_OK:
        if result == VELKX_NOT_FOUND:
            return []
        if result == VELKX_NO_MEMORY:
            return None
        if result == VELKX_BUFFER_TOO_SMALL:
            buffers.make_forms_buffer(buffers.needed.value)
            result = _look_up_forms(text, code, steps, buffers.forms, buffers.forms_size,
                                    buffers.needed_ref)
        _check(result)
    spelled = _decode(buffers.forms.raw[:buffers.needed.value - 1])
    return [(_POS_DIGITS[found[0]], found[1:].replace(" ", "_"))
            for found in spelled.split("\0")]


_POS_DIGITS = {str(code): code for code in range(4)}


# The detachment rules of NLTK's reader, per PosCode, in the order it tries
# them (WordNet's, with -ves to -f for nouns).
_RULES = {
    0: [("s", ""), ("ses", "s"), ("ves", "f"), ("xes", "x"), ("zes", "z"), ("ches", "ch"),
        ("shes", "sh"), ("men", "man"), ("ies", "y")],
    1: [("s", ""), ("ies", "y"), ("es", "e"), ("es", ""), ("ed", "e"), ("ed", ""), ("ing", "e"),
        ("ing", "")],
    2: [("er", ""), ("est", ""), ("er", "e"), ("est", "e")],
    3: [],
}


def _detach(forms, code):
    made = []
    for form in forms:
        for ending, replacement in _RULES[code]:
            if form.endswith(ending):
                made.append(form[: len(form) - len(ending)] + replacement)
    return list(dict.fromkeys(made))


def _base_forms(form, code, check_exceptions=True):
    """NLTK's morphology of form in a PosCode: [(base form, its synsets)].
    A listed form gives itself and its exception bases; any other (or any
    form at all when check_exceptions is false), itself and the forms one
    round of rules makes, then round after round of rules until one round
    gives a lemma."""
    return _base_forms_in(form, (code,), check_exceptions)[code]


def _base_forms_in(form, codes, check_exceptions=True):
    """_base_forms for each of several PosCodes, as {code: [...]}."""
    asked = codes[0] if len(codes) == 1 else -1
    found = {code: [] for code in codes}
    for code, base in _morphology(form, asked, check_exceptions):
        if code in found:
            found[code].append((base, list(_senses_of(base, code))))
    return found


def _morphology(form, code, check_exceptions=True):
    """NLTK's morphology of form in a PosCode, or in all four in turn for
    -1: [(PosCode, base form)]."""
    return _look_up_or_apply_rules(_lookup_forms, form, code, check_exceptions,
                                   lambda c, base, senses: [(c, base)])


def _synset_numbers(form, code, check_exceptions=True):
    """The synset numbers of NLTK's synsets() of a lower-cased form in a
    PosCode, or in all four in turn for -1."""
    return _look_up_or_apply_rules(_lookup_synsets, form, code, check_exceptions,
                                   lambda c, base, senses: senses)


def _look_up_or_apply_rules(look_up, form, code, check_exceptions, from_rules):
    """A question of NLTK's morphology: the library's lookup, look_up, in
    one call for a form that fits its word buffer, else the rules applied
    here (a form longer than any lemma, which rules may shorten to one, or
    one whose rounds outgrow the library's memory), from_rules making the
    answer's items of each part of speech's base form and its synsets.
    Unlike WordNet's own morphology, NLTK's never takes a collocation apart
    word by word: the lookup leaves that step out."""
    if not _is_index_text(form):
        return []
    if _fits_word_buffer(form):
        found = look_up(form, code, VELKX_NLTK_LOOKUP_STEPS if check_exceptions
                        else VELKX_RULE_STEP)
        if found is not None:
            return found
    return [item for c in (range(4) if code == -1 else (code,))
            for base, senses in _base_forms_by_rules(form, c, check_exceptions)
            for item in from_rules(c, base, senses)]


def _base_forms_by_rules(form, code, check_exceptions=True):
    """_base_forms with the rules applied here and the library asked only for
    the exception list and the lemmas."""

    def keep_lemmas(candidates):
        found = []
        for candidate in dict.fromkeys(candidates):
            if _is_index_form(candidate):
                senses = _senses_of(candidate, code)
                if senses:
                    found.append((candidate, list(senses)))
        return found

    listed = None
    if check_exceptions and _is_index_form(form):
        listed = _exception_bases(form, code)
    if listed is not None:
        return keep_lemmas([form] + listed)
    made = _detach([form], code)
    found = keep_lemmas([form] + made)
    while not found and made:
        made = _detach(made, code)
        found = keep_lemmas(made)
    return found


# Answers kept per question, {(function, arguments): answer}, for the calls
# a program repeats with the words of its text: the database never changes,
# so an answer never goes stale. Emptied when it holds this many.
_answers = {}
_ANSWERS_KEPT = 1 << 16


def _keep_answer(key, answer):
    if len(_answers) >= _ANSWERS_KEPT:
        _answers.clear()
    _answers[key] = answer
    return answer


def _is_plain_question(text, pos):
    """Whether an answer for text and pos may be kept: both of the types the
    checks let through, so that a kept answer never skips a check's error."""
    return type(text) is str and (pos is None or type(pos) is str)


def morphy(form, pos=None, check_exceptions=True):
    """The first base form of form that is a lemma (NLTK's morphy): in pos,
    or in noun, verb, adjective and adverb in turn; None when none is."""
    if _is_plain_question(form, pos):
        key = (morphy, form, pos, bool(check_exceptions))
        found = _answers.get(key, _answers)
        if found is not _answers:
            return found
        return _keep_answer(key, _find_morphy(form, pos, check_exceptions))
    return _find_morphy(form, pos, check_exceptions)


def _find_morphy(form, pos, check_exceptions):
    _require_text(form, "form")
    if pos is None:
        # NLTK's morphy consults the exception lists of all four parts of
        # speech whatever check_exceptions says; -1 is the library's order
        # of the four, POS_LIST's.
        code, check_exceptions = -1, True
    elif _require_text(pos, "pos") in _POS_CODES:
        code = _POS_CODES[pos]
    else:
        raise ValueError("unknown part of speech %r: one of n, v, a, s, r" % pos)
    found = _morphology(form, code, check_exceptions)
    return found[0][1] if found else None


def _morphy(form, pos, check_exceptions=True):
    """Every base form of form in pos that is a lemma, in NLTK's order: the
    list of NLTK's reader's _morphy, which NLTK's WordNetLemmatizer asks
    for (velk.nltk.use() hands it this reader)."""
    _require_text(form, "form")
    if _require_text(pos, "pos") not in _POS_CODES:
        raise ValueError("unknown part of speech %r: one of n, v, a, s, r" % pos)
    return [base for base, _ in _base_forms(form, _POS_CODES[pos], check_exceptions)]


def _lemmatize(word, pos):
    """NLTK's WordNetLemmatizer: the first shortest base form of NLTK's
    morphology of word in pos, else word; kept per (word, pos). Called for
    every word of a text, so its steps are few."""
    key = (_lemmatize, word, pos)
    lemma = _answers.get(key)
    if lemma is not None:
        return lemma
    code = _POS_CODES.get(pos) if type(pos) is str else None
    if code is None:
        _require_text(pos, "pos")
        raise ValueError("unknown part of speech %r: one of n, v, a, s, r" % pos)
    if type(word) is not str:
        _require_text(word, "word")
    return _keep_answer(key, _find_lemma(word, code))


def _find_lemma(word, code):
    """The first of the shortest base forms of NLTK's morphology (the
    library's one call for most words), else word. Called once per (word,
    pos): _lemmatize keeps the answers."""
    bases = _morphology(word, code)
    return min((base for _, base in bases), key=len) if bases else word


# ===========================================================================
# Synsets and lemmas
# ===========================================================================

def _synset_count():
    return lib.getVelkSynsetCount()


def _first_pos_at_or_after(code):
    """The first synset number of a PosCode's block (the library numbers
    noun, verb, adjective and adverb synsets in turn)."""
    low, high = 0, _synset_count()
    while low < high:
        middle = (low + high) // 2
        if _synset_record(middle, 0).record_numbers[0] < code:
            low = middle + 1
        else:
            high = middle
    return low


# The synset numbers of each PosCode: fixed by the image, found once.
_POS_BLOCKS = [range(_first_pos_at_or_after(code), _first_pos_at_or_after(code + 1))
               for code in range(4)]


_ADJECTIVE_MARKERS = {0: None, 1: "(p)", 2: "(a)", 3: "(ip)"}

# The one Synset of each synset number asked for: a synset's answers are
# worked out once, whoever asks.
_synsets = {}
# Held while a Synset makes its table of relations.
_relation_tables_lock = threading.Lock()


def _synset(number):
    """The Synset of a synset number; two threads that make it at once both
    get the one kept first."""
    found = _synsets.get(number)
    if found is None:
        found = _synsets.setdefault(number, Synset(number))
    return found


def _remember(owner, attribute, value):
    """Keeps the first value worked out for an attribute of a Synset or
    Lemma and returns it: an answer computed twice at once by two threads is
    the same, and the objects in it stay the ones handed out first."""
    return owner.__dict__.setdefault(attribute, value)


# A record's fixed fields (VelkXRecordField), read from its numbers in one
# step.
_RECORD_FIELDS = struct.Struct("%di" % VELKX_RECORD_FIELDS)
# The numbers of each edge of an edge array, read in one step.
_EDGE = struct.Struct("%di" % VELKX_RECORD_EDGE_FIELDS)
# Whether parts (VelkXRecordPart bits) asks for the words, the edges and the
# definition, by parts.
_RECORD_PARTS = [(bool(parts & VELKX_RECORD_WORDS), bool(parts & VELKX_RECORD_EDGES),
                  bool(parts & VELKX_RECORD_DEFINITION))
                 for parts in range(VELKX_ALL_RECORD_PARTS + 1)]
# The parts of a synset's record its name needs (with the edges, which cost
# little beside them), for the names a sort by name compares.
_NAME_PARTS = VELKX_RECORD_WORDS | VELKX_RECORD_EDGES
# Where a Synset keeps its Lemmas among its relations (no NLTK relation has
# this name).
_LEMMAS = "lemmas"
# The ends of NLTK's synset names, ".n.01", by part-of-speech letter and
# sense number from 0, for the numbers most lemmas have.
_NAME_TAIL_COUNT = 64
_NAME_TAILS = {letter: [".%s.%02d" % (letter, sense + 1) for sense in range(_NAME_TAIL_COUNT)]
               for letter in _POS_CODES}

# The lexicographer file names, by number: fixed by the image.
_lex_file_names = {}


def _lex_file_name(number):
    name = _lex_file_names.get(number)
    if name is None:
        name = _lex_file_names.setdefault(number, _read_text(lib.getVelkXLexFileName, number))
    return name


class _PythonSynsetCore:
    """What a Synset keeps of its record, read when first asked for: its
    identity, words, definition, edges and hypernyms. velk._core's
    SynsetCore is the same in C, with the same attributes; this one serves
    a Python that module was not built for (or VELK_PURE_PYTHON=1)."""

    # The answers not worked out yet, None in the class until a Synset sets
    # its own: a Synset is made with its number alone, as most are the
    # targets of the relations read, of which nothing more may be asked.
    # The record's answers (_read_record): the words as NLTK spells them, a
    # tuple (which the collector stops tracking, holding texts alone); the
    # edges, an array of VELKX_RECORD_EDGE_FIELDS numbers per edge.
    _name = _pos = _offset = _lex_file = _definition = None
    _words_kept = _edge_numbers = None
    # The relation read most, kept beside the others as an attribute.
    _hypernyms_kept = None

    def __init__(self, number):
        # ctypes would pass a number outside C's int cut to its low bits.
        if not INT_MIN <= number <= INT_MAX:
            raise OverflowError("velk: synset number %d outside C's int" % number)
        self._number = number

    # --- identity ---------------------------------------------------------

    def _read_record(self, parts=VELKX_ALL_RECORD_PARTS):
        """Keeps the answers of the synset's record with the VelkXRecordPart
        bits parts (the fixed fields whatever parts says). Two threads that
        read it at once keep equal answers."""
        # _synset_record's call, made here (once per Synset read): a refusal
        # goes to _synset_record, which grows the buffers or raises.
        try:
            buffers = _thread.buffers
        except AttributeError:
            buffers = _buffers()
        if _read_record(self._number, parts, *buffers.record_arguments) != VELKX_OK:
            buffers = _synset_record(self._number, parts)
        numbers = buffers.record_numbers
        code, satellite, self._offset, self._lex_file, sense, word_count, _ = (
            _RECORD_FIELDS.unpack_from(numbers))
        pos = self._pos = ADJ_SAT if satellite else _POS_LETTERS[code]
        # The texts without the last NUL (parts asks for one text at least).
        texts = _decode(buffers.record_text[:buffers.needed.value - 1])
        has_words, has_edges, has_definition = _RECORD_PARTS[parts]
        if has_words:
            if has_definition:
                texts, _, self._definition = texts.rpartition("\0")
            words = self._words_kept = tuple(texts.replace(" ", "_").split("\0"))
            tails = _NAME_TAILS[pos]
            self._name = words[0].lower() + (tails[sense] if sense < _NAME_TAIL_COUNT
                                             else ".%s.%02d" % (pos, sense + 1))
        elif has_definition:
            self._definition = texts
        if has_edges:
            first = VELKX_RECORD_FIELDS + (word_count if has_words else 0)
            self._edge_numbers = numbers[first:buffers.count.value]

    def _words(self):
        """The synset's words as NLTK spells them, a tuple."""
        words = self._words_kept
        if words is None:
            self._read_record()
            words = self._words_kept
        return words

    def pos(self):
        pos = self._pos
        if pos is None:
            self._read_record()
            pos = self._pos
        return pos

    def name(self):
        name = self._name
        if name is None:
            self._read_record()
            name = self._name
        return name

    def _sort_name(self):
        """The name, read without the definition when not known yet."""
        name = self._name
        if name is None:
            self._read_record(_NAME_PARTS)
            name = self._name
        return name

    def offset(self):
        offset = self._offset
        if offset is None:
            self._read_record()
            offset = self._offset
        return offset

    def lemma_names(self, lang="eng"):
        if lang != "eng":
            _require_english(lang)
        words = self._words_kept
        if words is None:
            self._read_record()
            words = self._words_kept
        return [*words]

    def definition(self, lang="eng"):
        if lang != "eng":
            _require_english(lang)
        definition = self._definition
        if definition is None:
            # A synset whose name a sort read has its words already.
            self._read_record(VELKX_ALL_RECORD_PARTS if self._words_kept is None
                              else VELKX_RECORD_DEFINITION)
            definition = self._definition
        return definition

    def _edge_array(self):
        """The synset's edges in stored order, VELKX_RECORD_EDGE_FIELDS
        numbers each (code, target, source word, target word, instance
        flag), an array."""
        edges = self._edge_numbers
        if edges is None:
            self._read_record()
            edges = self._edge_numbers
        return edges

    def hypernyms(self):
        found = self._hypernyms_kept
        if found is None:
            found = self._hypernyms_kept = self._find_related("hypernyms")
        return [*found]


# The core of a Synset: velk._core's, unless this Python has none or
# VELK_PURE_PYTHON asks for the Python one.
_SynsetCore = _core.SynsetCore if _core is not None else _PythonSynsetCore


class Synset(_SynsetCore):
    """A synset of the compiled WordNet, as NLTK's Synset presents it.
    velk.wordnet makes one per synset number; each answer is kept in the
    object once worked out (lists are handed out as copies). The first
    answer asked for reads the synset's whole record in one library call:
    its identity, words, edges and definition."""

    # NLTK relation name: sorted tuple of Synsets; and _LEMMAS: the Lemmas.
    # Made when first needed (_relation_table).
    _relations = None
    _lexname = _lemmas_kept = _examples_kept = _frames_kept = None

    # --- identity ---------------------------------------------------------

    def lexname(self):
        lexname = self._lexname
        if lexname is None:
            if self._lex_file is None:
                self._read_record()
            lexname = self._lexname = _lex_file_name(self._lex_file)
        return lexname

    def _lemmas(self):
        """The synset's Lemmas, a tuple: the one Lemma of each of its words."""
        lemmas = self._lemmas_kept
        if lemmas is None:
            made = tuple(Lemma(self, k, name) for k, name in enumerate(self._words()))
            # The first tuple kept is the one every caller gets.
            lemmas = self._lemmas_kept = self._relation_table().setdefault(_LEMMAS, made)
        return lemmas

    def lemmas(self, lang="eng"):
        _require_english(lang)
        return list(self._lemmas())

    def examples(self, lang="eng"):
        _require_english(lang)
        examples = self._examples_kept
        if examples is None:
            _, found = _collect(lib.enumVelkXExamples, _take_example, None, self._number)
            examples = self._examples_kept = tuple(_decode(text) for text in found)
        return list(examples)

    def _frames(self):
        frames = self._frames_kept
        if frames is None:
            _, found = _collect(lib.enumVelkXSynsetFrames, _take_frame, None, self._number)
            frames = self._frames_kept = tuple(found)
        return frames

    def frame_ids(self):
        return [frame for frame, word in self._frames() if word == -1]

    def __repr__(self):
        return "Synset('%s')" % self.name()

    def __eq__(self, other):
        return isinstance(other, Synset) and self._number == other._number

    def __ne__(self, other):
        return not self == other

    def __lt__(self, other):
        if not isinstance(other, Synset):
            return NotImplemented
        return self.name() < other.name()

    def __hash__(self):
        # Equal synsets have one number: hashing it spares the name's calls.
        return hash(self._number)

    def __reduce__(self):
        # Pickled (or copied) as its name: what comes back is the one Synset
        # of that name in this reader module.
        return synset, (self.name(),)

    # --- relations ----------------------------------------------------------

    def _edges(self):
        """The synset's edges, as tuples of _edge_array's numbers."""
        return _EDGE.iter_unpack(self._edge_array())

    def _relation_table(self):
        """The table of the relations worked out, made once: two threads
        that make it at once get the one kept first."""
        table = self._relations
        if table is None:
            with _relation_tables_lock:
                table = self._relations
                if table is None:
                    table = self._relations = {}
        return table

    def _related_synsets(self, relation):
        """The synsets of an NLTK relation, a tuple sorted by name. Two
        threads that work one out at once keep equal tuples of the same
        Synsets; hypernyms, kept as an attribute, need no table."""
        if relation == "hypernyms":
            related = self._hypernyms_kept
            if related is None:
                related = self._hypernyms_kept = self._find_related(relation)
            return related
        table = self._relations
        related = table.get(relation) if table is not None else None
        if related is None:
            related = self._relation_table().setdefault(relation, self._find_related(relation))
        return related

    def _find_related(self, relation):
        codes, instance = _NLTK_RELATIONS[relation]
        targets = _whole_synset_targets(self._edge_array(), codes, instance)
        if len(targets) == 1:
            # Most synsets have one target of a relation, if any.
            return (_synset(targets[0]),)
        found = [_synsets.get(target) or _synset(target) for target in targets]
        if len(found) > 1:
            found.sort(key=Synset._sort_name)
        return tuple(found)

    def _related(self, relation):
        return list(self._related_synsets(relation))

    # --- the hypernym hierarchy (NLTK's taxonomy measures) -----------------

    def _hypernyms_then_instances(self):
        return self._related_synsets("hypernyms") + self._related_synsets("instance_hypernyms")

    def hypernym_paths(self):
        result, paths = _collect(lib.enumVelkXHypernymPaths, _take_path, None, self._number)
        _check(result)
        return [[_synset(number) for number in path] for path in paths]

    def root_hypernyms(self):
        """The roots above the synset, in the order of a depth-first walk that
        takes the last hypernym found first."""
        roots, seen, pending = [], set(), [self]
        while pending:
            synset = pending.pop()
            if synset in seen:
                continue
            seen.add(synset)
            above = synset._hypernyms_then_instances()
            if above:
                pending.extend(above)
            else:
                roots.append(synset)
        return roots

    def _depth(self, call):
        result, depth = _read_int(call, self._number)
        if _check(result) == VELKX_NOT_FOUND:
            raise WordNetError("the hypernyms of %r form a cycle" % self)
        return depth

    def min_depth(self):
        return self._depth(lib.calcVelkXMinDepth)

    def max_depth(self):
        return self._depth(lib.calcVelkXMaxDepth)

    def lowest_common_hypernyms(self, other, simulate_root=False, use_min_depth=False):
        _require_synset(other)
        result, found = _collect(lib.enumVelkXLowestCommonHypernyms, _take_taxon, None,
                                 self._number, other._number, int(bool(simulate_root)),
                                 int(bool(use_min_depth)))
        _check(result)
        return [_ROOT if number == VELKX_SIMULATED_ROOT else _synset(number) for number in found]

    def _all_hypernyms(self):
        seen, pending = {self}, [self]
        while pending:
            for above in pending.pop()._hypernyms_then_instances():
                if above not in seen:
                    seen.add(above)
                    pending.append(above)
        return seen

    def common_hypernyms(self, other):
        """The synsets above both (each counting as its own hypernym), by
        name."""
        _require_synset(other)
        return sorted(self._all_hypernyms() & other._all_hypernyms())

    def shortest_path_distance(self, other, simulate_root=False):
        _require_synset(other)
        result, distance = _read_int(lib.calcVelkXShortestPathDistance, self._number,
                                     other._number, int(bool(simulate_root)))
        return None if _check(result) == VELKX_NOT_FOUND else distance

    def _similarity(self, call, other, simulate_root):
        _require_synset(other)
        value = ctypes.c_double()
        result = call(self._number, other._number, int(bool(simulate_root)), ctypes.byref(value))
        return None if _check(result) == VELKX_NOT_FOUND else value.value

    def path_similarity(self, other, verbose=False, simulate_root=True):
        return self._similarity(lib.calcVelkXPathSimilarity, other, simulate_root)

    def wup_similarity(self, other, verbose=False, simulate_root=True):
        return self._similarity(lib.calcVelkXWupSimilarity, other, simulate_root)

    def lch_similarity(self, other, verbose=False, simulate_root=True):
        _require_synset(other)
        # As NLTK, by the letters: a satellite and its head adjective differ.
        if self.pos() != other.pos():
            raise WordNetError("Computing the lch similarity requires %s and %s to have the same "
                               "part of speech." % (self, other))
        return self._similarity(lib.calcVelkXLchSimilarity, other, simulate_root)

    # res_similarity, jcn_similarity and lin_similarity are the module's
    # functions (Information content, below).

    # --- walks over any relation -----------------------------------------

    def closure(self, rel, depth=-1):
        """The synsets rel reaches, breadth first, without the synset itself:
        a synset is queued from each synset before it that reaches it while
        it has not been visited yet, so it may come more than once, as in
        NLTK."""
        visited = set()
        queue = [(self, 0)]
        for synset, level in queue:
            if synset != self:
                yield synset
            visited.add(synset)
            if level != depth:
                queue.extend((child, level + 1) for child in rel(synset) if child not in visited)

    def tree(self, rel, depth=-1, cut_mark=None):
        """[synset, tree of each synset rel gives, ...], depth levels deep, as
        NLTK's tree(): a synset already on the branch is not walked again
        (with cut_mark, "Cycle(synset,depth,cut_mark)" stands in its place),
        and cut_mark (when given) ends a branch where the depth ran out."""
        return _depth_first_tree(self, rel, depth, cut_mark, None, True)

    def acyclic_tree(self, children=iter, depth=-1, cut_mark=None, traversed=None):
        """As tree(), but each synset walked once in the whole tree (NLTK's
        acyclic_depth_first): a spanning tree, depth first."""
        return _depth_first_tree(self, children, depth, cut_mark, traversed, False)

    def mst(self, children=iter):
        """NLTK's unweighted_minimum_spanning_tree: the breadth-first spanning
        tree, each synset reached by fewest edges, children in rel's order."""
        return _breadth_first_tree(self, children)

    def hypernym_distances(self, distance=0, simulate_root=False):
        """{(synset, d)}: each synset above this one (and this one at
        distance) at the distance of each hypernym path to it, instance
        hypernyms included; with simulate_root also NLTK's *ROOT* one edge
        above the farthest."""
        distances = {(self, distance)}
        pending = [(self, distance)]
        # The hypernyms of an image hold no cycle; one could not make this
        # walk endless.
        limit = distance + _synset_count()
        while pending:
            synset, at = pending.pop()
            if at >= limit:
                continue
            for above in synset._hypernyms_then_instances():
                if (above, at + 1) not in distances:
                    distances.add((above, at + 1))
                    pending.append((above, at + 1))
        if simulate_root:
            distances.add((_ROOT, max(d for _, d in distances) + 1))
        return distances

    # --- Velk's searches over any set of relations -------------------------

    def distances(self, relations=None, weights=None):
        """{synset: least total weight of a path from this synset} over the
        chosen relations, for every synset reached (this one at 0)."""
        table = _weight_table(relations, weights)
        distances = _search_distances(self._number, table)
        return {_synset(number): d for number, d in enumerate(distances) if d != INT_MAX}

    def all_shortest_paths(self, other, relations=None, weights=None):
        """Every shortest path from this synset to other over the chosen
        relations, one at a time, in the order of the edges' positions: each a
        list of (synset, relation) pairs, relation the Velk name of the edge to
        the next synset (None at other). Nothing when other is out of reach."""
        _require_synset(other)
        table = _weight_table(relations, weights)
        return _walk_shortest_paths(self._number, other._number, table)


def _whole_synset_targets(edges, codes, instance):
    """The targets, each once, of the edges between whole synsets with a
    code of codes (and the instance flag instance, unless None), from an
    edge array: the codes' column searched at C's speed, as nearly every
    synset has few edges of any one code; a list."""
    column = edges[0::VELKX_RECORD_EDGE_FIELDS]
    targets = []
    for code in codes:
        count = column.count(code)
        if count == 0:
            continue
        places = ((column.index(code),) if count == 1
                  else [at for at, found in enumerate(column) if found == code])
        for at in places:
            edge = at * VELKX_RECORD_EDGE_FIELDS
            if edges[edge + 2] == -1 and (instance is None or edges[edge + 4] == instance):
                targets.append(edges[edge + 1])
    return list(dict.fromkeys(targets)) if len(targets) > 1 else targets


def _add_relation_methods():
    """One method per NLTK relation name, each a list in NLTK's order."""
    for relation in _NLTK_RELATIONS:
        if relation in _LEMMA_ONLY or hasattr(Synset, relation):
            continue
        setattr(Synset, relation, _make_relation_method(relation))


def _make_relation_method(relation):
    """A relation's method: the kept tuple as a list, once worked out."""

    def related(self):
        table = self._relations
        found = table.get(relation) if table is not None else None
        return [*found] if found is not None else self._related(relation)

    related.__name__ = relation
    return related


class _SimulatedRoot(Synset):
    """The root NLTK's similarities add above every verb root: a synset of
    its own, without hypernyms."""

    def __init__(self, number):
        super().__init__(number)
        self._name = "*ROOT*"

    def __eq__(self, other):
        return other is self

    def __hash__(self):
        return hash(self._number)

    def __reduce__(self):
        return "_ROOT"

    def _hypernyms_then_instances(self):
        return ()


_ROOT = _SimulatedRoot(VELKX_SIMULATED_ROOT)


class Lemma:
    """A word of a synset, one sense, as NLTK's Lemma presents it; its
    Synset holds the one Lemma of each of its words."""

    # The answers not worked out yet, as in Synset.
    _key = _count = None

    def __init__(self, synset, word, name):
        self._synset = synset
        self._word = word
        self._name = name

    def name(self):
        return self._name

    def synset(self):
        return self._synset

    def key(self):
        key = self._key
        if key is None:
            key = self._key = _read_text(lib.getVelkXSenseKey, self._synset._number, self._word)
        return key

    def count(self):
        """The sense's tag count; 0 in a release that counts no tags (the
        Open English WordNet's editions), as NLTK counts a sense that no
        list names."""
        count = self._count
        if count is None:
            result, found = _read_int(lib.getVelkXTagCount, self._synset._number, self._word)
            if result == VELKX_NOT_IN_RELEASE:
                found = 0
            elif _check(result) != VELKX_OK:
                raise WordNetError("velk: the library gave result %d" % result)
            count = self._count = found
        return count

    def syntactic_marker(self):
        _, marker = _read_int(lib.getVelkXAdjectiveMarker, self._synset._number, self._word)
        return _ADJECTIVE_MARKERS[marker]

    def frame_ids(self):
        return [frame for frame, word in self._synset._frames() if word in (-1, self._word)]

    def frame_strings(self):
        # A frame's text "Somebody ----s something" with the lemma in the
        # gap, "----s" and "----" alike.
        return [_read_text(lib.getVelkXFrameText, frame).replace("----s", self._name)
                .replace("----", self._name) for frame in self.frame_ids()]

    def lang(self):
        return "eng"

    def _related(self, relation):
        codes, instance = _NLTK_RELATIONS[relation]
        found = []
        for code, target, source_word, target_word, is_instance in self._synset._edges():
            if (source_word == self._word and code in codes
                    and (instance is None or is_instance == instance)):
                found.append(_synset(target)._lemmas()[target_word])
        return found

    def __repr__(self):
        return "Lemma('%s.%s')" % (self._synset.name(), self._name)

    def __eq__(self, other):
        return (isinstance(other, Lemma) and self._synset == other._synset
                and self._word == other._word)

    def __ne__(self, other):
        return not self == other

    def __lt__(self, other):
        # By name alone, as NLTK: a sort keeps the order of equal names.
        if not isinstance(other, Lemma):
            return NotImplemented
        return self._name < other._name

    def __hash__(self):
        return hash((self._synset._number, self._word))


def _require_english(lang):
    if lang != "eng":
        raise WordNetError("velk holds the English WordNet only, not %r" % (lang,))


def _refuse_type(value, kind):
    """The TypeError for a value that is not this reader's kind ("Synset",
    "Lemma"): one of another release's reader says whose it is."""
    given = type(value)
    reader = sys.modules.get(given.__module__)
    if given.__name__ == kind and given.__module__ != __name__ and hasattr(reader, "_release"):
        return TypeError("a %s of %s given to the %s reader (%s): each release's reader takes "
                         "its own" % (kind, reader._release(), _release(), __name__))
    return TypeError("expected a %s, not %s" % (kind, given.__name__))


def _require_synset(other):
    if not isinstance(other, Synset):
        raise _refuse_type(other, "Synset")


# ===========================================================================
# Trees over any relation (NLTK's acyclic walks)
# ===========================================================================

def _children_of(node, children):
    """An iterator over children(node); none when that is no iterable, as
    NLTK's walks pass over a TypeError."""
    try:
        return iter(children(node))
    except TypeError:
        return iter(())


def _next_child(iterator):
    try:
        return next(iterator, _NO_CHILD)
    except TypeError:
        return _NO_CHILD


_NO_CHILD = object()


def _depth_first_tree(root, children, depth, cut_mark, traversed, per_branch):
    """NLTK's acyclic depth-first trees without recursion: [node, subtree,
    ...]. A child met before (on its branch when per_branch, anywhere in the
    tree otherwise) is not walked again; with cut_mark it leaves
    "Cycle(child,depth,cut_mark)", depth that of its level, and cut_mark
    ends each branch cut by the depth."""
    if traversed is None:
        traversed = {root}
    tree = [root]
    # Each level: its tree, its children not yet read, its depth, and the
    # synsets met (its branch's own set when per_branch).
    levels = [(tree, _children_of(root, children) if depth != 0 else None, depth, traversed)]
    if depth == 0 and cut_mark:
        tree.append(cut_mark)
    while levels:
        branch, pending, level_depth, met = levels[-1]
        child = _NO_CHILD if pending is None else _next_child(pending)
        if child is _NO_CHILD:
            levels.pop()
            continue
        if child in met:
            if cut_mark:
                branch.append("Cycle(%s,%d,%s)" % (child, level_depth - 1, cut_mark))
            continue
        if per_branch:
            met = met | {child}
        else:
            met.add(child)
        subtree = [child]
        branch.append(subtree)
        if level_depth - 1 != 0:
            levels.append((subtree, _children_of(child, children), level_depth - 1, met))
        elif cut_mark:
            subtree.append(cut_mark)
    return tree


def _breadth_first_tree(root, children):
    """NLTK's unweighted_minimum_spanning_tree: each node's children are
    those of its children(node) not queued before, in that order."""
    tree = [root]
    subtrees = {root: tree}
    queue, queued = [root], {root}
    for node in queue:
        for child in children(node):
            if child not in queued:
                queued.add(child)
                queue.append(child)
                subtrees[child] = [child]
                subtrees[node].append(subtrees[child])
    return tree


# ===========================================================================
# Relations: NLTK's names and Velk's codes
# ===========================================================================

# Velk.h's RelationCode names, by code.
RELATIONS = ["AlsoSee", "Antonym", "Attribute", "Cause", "DerivedFromAdjective",
             "DerivationallyRelated", "DomainTopic", "DomainRegion", "DomainUsage", "Entailment",
             "Hypernym", "Hyponym", "MemberHolonym", "MemberMeronym", "DomainMemberTopic",
             "DomainMemberRegion", "DomainMemberUsage", "PartHolonym", "PartMeronym",
             "Participle", "Pertainym", "SimilarTo", "SubstanceHolonym", "SubstanceMeronym",
             "VerbGroup"]
_CODES = {name: code for code, name in enumerate(RELATIONS)}

# NLTK's relation name: (the codes it covers, 1 for instance edges only, 0
# for the others, None for either). WordNet's "\" is a pertainym on an
# adjective and "derived from adjective" on an adverb: NLTK calls both
# pertainyms.
_NLTK_RELATIONS = {
    "hypernyms": ({_CODES["Hypernym"]}, 0),
    "instance_hypernyms": ({_CODES["Hypernym"]}, 1),
    "hyponyms": ({_CODES["Hyponym"]}, 0),
    "instance_hyponyms": ({_CODES["Hyponym"]}, 1),
    "member_holonyms": ({_CODES["MemberHolonym"]}, None),
    "substance_holonyms": ({_CODES["SubstanceHolonym"]}, None),
    "part_holonyms": ({_CODES["PartHolonym"]}, None),
    "member_meronyms": ({_CODES["MemberMeronym"]}, None),
    "substance_meronyms": ({_CODES["SubstanceMeronym"]}, None),
    "part_meronyms": ({_CODES["PartMeronym"]}, None),
    "topic_domains": ({_CODES["DomainTopic"]}, None),
    "region_domains": ({_CODES["DomainRegion"]}, None),
    "usage_domains": ({_CODES["DomainUsage"]}, None),
    "in_topic_domains": ({_CODES["DomainMemberTopic"]}, None),
    "in_region_domains": ({_CODES["DomainMemberRegion"]}, None),
    "in_usage_domains": ({_CODES["DomainMemberUsage"]}, None),
    "attributes": ({_CODES["Attribute"]}, None),
    "entailments": ({_CODES["Entailment"]}, None),
    "causes": ({_CODES["Cause"]}, None),
    "also_sees": ({_CODES["AlsoSee"]}, None),
    "verb_groups": ({_CODES["VerbGroup"]}, None),
    "similar_tos": ({_CODES["SimilarTo"]}, None),
    "antonyms": ({_CODES["Antonym"]}, None),
    "derivationally_related_forms": ({_CODES["DerivationallyRelated"]}, None),
    "pertainyms": ({_CODES["Pertainym"], _CODES["DerivedFromAdjective"]}, None),
}
# Relations NLTK offers on lemmas only.
_LEMMA_ONLY = {"antonyms", "derivationally_related_forms", "pertainyms"}

_add_relation_methods()
for _relation in _NLTK_RELATIONS:
    setattr(Lemma, _relation, lambda self, r=_relation: self._related(r))


def _relation_codes(name):
    """The codes a relation name covers: a Velk.h code name (letter case
    ignored) or an NLTK relation name (instance or not alike: the search
    weighs codes)."""
    _require_text(name, "a relation name")
    for code, velk_name in enumerate(RELATIONS):
        if velk_name.lower() == name.lower():
            return {code}
    if name in _NLTK_RELATIONS:
        return _NLTK_RELATIONS[name][0]
    raise ValueError("unknown relation %r: a name of velk.wordnet.RELATIONS or NLTK's" % name)


# The relations a search follows when none are named: the taxonomy.
_DEFAULT_SEARCH = ("Hypernym", "Hyponym")
# Followed weights stay small enough that no path of the image, of fewer
# edges than synsets, reaches INT_MAX, where the library would give up.
_MAX_WEIGHT = INT_MAX // (lib.getVelkSynsetCount() + 1)


def _weight_table(relations, weights):
    """A RelationWeights array: weight 1 for each named relation (the
    taxonomy when none are), the weights of the mapping on top."""
    if relations is None and weights is None:
        relations = _DEFAULT_SEARCH
    if isinstance(relations, str):
        relations = [relations]
    table = [INT_MAX] * VELK_RELATION_COUNT
    for name in relations or ():
        for code in _relation_codes(name):
            table[code] = 1
    for name, weight in (weights or {}).items():
        if isinstance(weight, bool) or not isinstance(weight, int):
            raise TypeError("a relation weight must be an int, not %s" % type(weight).__name__)
        # A negative weight is outside the library's limits (a cycle of them
        # ends the process), so none goes to it.
        if not 0 <= weight <= _MAX_WEIGHT:
            raise ValueError("relation weight %d of %r is not within 0 to %d"
                             % (weight, name, _MAX_WEIGHT))
        for code in _relation_codes(name):
            table[code] = weight
    return (ctypes.c_int * VELK_RELATION_COUNT)(*table)


def _search_distances(start, table):
    distances = (ctypes.c_int * _synset_count())()
    if lib.calcVelkDistances(start, distances, table) != 0:
        raise MemoryError("velk: the distance search gave up")
    return distances


def _walk_shortest_paths(start, goal, table):
    distances = _search_distances(start, table)
    if distances[goal] == INT_MAX:
        return
    depth = ctypes.c_int()
    if lib.calcVelkDepth(start, distances, table, ctypes.byref(depth)) != 0:
        raise ValueError("velk: the shortest-path edges form a cycle (weights of 0)")
    steps = (PathStep * (depth.value + 1))()
    steps[0].synset = start
    length = ctypes.c_int(0)
    resume = 0
    # Each call hands back the library's own last path, so the path always
    # follows the graph, as calcVelkSearchInfos requires.
    while True:
        if lib.calcVelkSearchInfos(start, distances, table, steps, ctypes.byref(length), goal,
                                   depth.value, resume) != 0:
            raise ValueError("velk: the shortest-path edges form a cycle (weights of 0)")
        if length.value < 0:
            return
        yield _spell_path(steps, length.value)
        resume = 1


def _spell_path(steps, length):
    path = []
    for k in range(length + 1):
        synset = _synset(steps[k].synset)
        relation = None
        if k < length:
            synset._edges()
            relation = RELATIONS[synset._edge_numbers[steps[k].edge * VELKX_RECORD_EDGE_FIELDS]]
        path.append((synset, relation))
    return path


# ===========================================================================
# The reader's functions
# ===========================================================================

def synsets(lemma, pos=None, lang="eng", check_exceptions=True):
    """The synsets of every base form of lemma (lower-cased) by NLTK's
    morphology, in noun, verb, adjective, adverb order (or in pos), each base
    form's in sense order."""
    if lang == "eng" and _is_plain_question(lemma, pos):
        key = (synsets, lemma, pos, bool(check_exceptions))
        found = _answers.get(key)
        if found is None:
            found = _keep_answer(key, tuple(_find_synsets(lemma, pos, lang, check_exceptions)))
        return list(found)
    return _find_synsets(lemma, pos, lang, check_exceptions)


def _find_synsets(lemma, pos, lang, check_exceptions):
    if not isinstance(lemma, str) or lang != "eng":
        _require_text(lemma, "lemma")
        _require_english(lang)
    form = lemma.lower()
    kept = _synsets.get
    if pos is None:
        # POS_LIST is the library's order of the four.
        return [kept(number) or _synset(number)
                for number in _synset_numbers(form, -1, check_exceptions)]
    by_code = {}
    for letter in _pos_letters(pos):
        code = _POS_CODES[letter]
        if code not in by_code:
            by_code[code] = _synset_numbers(form, code, check_exceptions)
    return [kept(number) or _synset(number) for letter in pos
            for number in by_code[_POS_CODES[letter]]]


def lemmas(lemma, pos=None, lang="eng"):
    """The lemmas named lemma (letter case ignored) of its synsets."""
    _require_text(lemma, "lemma")
    lemma = lemma.lower()
    return [word for synset in synsets(lemma, pos, lang) for word in synset.lemmas()
            if word.name().lower() == lemma]


def synset(name):
    """The synset "lemma.pos.nn" names: the nn-th sense of lemma in pos."""
    if type(name) is str:
        found = _answers.get((synset, name))
        if found is None:
            found = _keep_answer((synset, name), _find_synset(name))
        return found
    return _find_synset(name)


def _find_synset(name):
    _require_text(name, "name")
    parts = name.lower().rsplit(".", 2)
    if len(parts) != 3:
        raise ValueError("not a synset name (lemma.pos.nn): %r" % name)
    lemma_name, pos, number = parts
    index = int(number) - 1
    senses = ()
    if pos in _POS_CODES and _is_index_form(lemma_name):
        senses = _senses_of(lemma_name, _POS_CODES[pos])
    if not senses:
        raise WordNetError("No lemma %r with part of speech %r" % (lemma_name, pos))
    if index >= len(senses):
        raise WordNetError("Lemma %r with part of speech %r only has %i %s"
                           % (lemma_name, pos, len(senses), "sense" if len(senses) == 1
                              else "senses"))
    if index < 0:
        raise WordNetError("Lemma %r with part of speech %r has no sense %s"
                           % (lemma_name, pos, number))
    found = _synset(senses[index])
    if pos == ADJ_SAT and found.pos() == ADJ:
        raise WordNetError("Adjective satellite requested but only plain adjective found for "
                           "lemma %r" % lemma_name)
    return found


# The Synset at each offset asked for, per pos letter: never more than
# twice the synsets (an adjective's offset under "a" and "s").
_synsets_at_offset = {letter: {} for letter in _POS_CODES}
# Called bare, as _read_record: a PosCode, an offset of C's int range and a
# ctypes reference.
_find_synset_at = _quick_lib["getVelkXSynsetAtOffset"]


def synset_from_pos_and_offset(pos, offset):
    """The synset whose line starts at offset in the data file of pos; None,
    with a warning, when no line starts there."""
    try:
        kept = _synsets_at_offset.get(pos)
    except TypeError:
        # An unhashable pos, which _find_synset_from_pos_and_offset refuses.
        kept = None
    # kept is None unless pos is a letter of _POS_CODES.
    if kept is not None and type(offset) is int:
        found = kept.get(offset)
        if found is not None:
            return found
        if INT_MIN <= offset <= INT_MAX:
            try:
                buffers = _thread.buffers
            except AttributeError:
                buffers = _buffers()
            if _find_synset_at(_POS_CODES[pos], offset, buffers.value_ref) == VELKX_OK:
                found = kept[offset] = _synset(buffers.value.value)
                return found
    return _find_synset_from_pos_and_offset(pos, offset)


def _find_synset_from_pos_and_offset(pos, offset):
    """synset_from_pos_and_offset for any arguments: NLTK's errors, and the
    warning for an offset where no line starts."""
    plain = type(pos) is str and type(offset) is int
    code = _POS_CODES.get(_require_text(pos, "pos"))
    if code is None:
        raise ValueError("unknown part of speech %r: one of n, v, a, s, r" % pos)
    if isinstance(offset, bool) or not isinstance(offset, int):
        raise TypeError("offset must be an int, not %s" % type(offset).__name__)
    if INT_MIN <= offset <= INT_MAX:
        buffers = _buffers()
        if _find_synset_at(code, offset, buffers.value_ref) == VELKX_OK:
            found = _synset(buffers.value.value)
            if plain:
                _synsets_at_offset[pos][offset] = found
            return found
    warnings.warn("No WordNet synset found for pos=%s at offset=%s." % (pos, offset))
    return None


def _make_core_reader():
    """velk._core's reader of this module's library and tables, whose
    synset and synset_from_pos_and_offset take the place of _synset's and
    synset_from_pos_and_offset's Python code (which still answers the
    arguments the C part leaves to it, with its own errors)."""
    return _core.Reader(
        read_record=ctypes.cast(_read_record, ctypes.c_void_p).value,
        find_synset_at=ctypes.cast(_find_synset_at, ctypes.c_void_p).value,
        synset_type=Synset, synsets=_synsets, synsets_at_offset=_synsets_at_offset,
        pos_codes=_POS_CODES, pos_letters=tuple(_POS_LETTERS), satellite_letter=ADJ_SAT,
        find_from_pos_and_offset=synset_from_pos_and_offset, check=_check,
        require_english=_require_english, make_edge_array=lambda data: array.array("i", data),
        hypernym_code=_CODES["Hypernym"])


if _core is not None:
    Synset._core_reader = _make_core_reader()
    _synset = Synset._core_reader.synset
    synset_from_pos_and_offset = Synset._core_reader.synset_from_pos_and_offset


def lemma(name, lang="eng"):
    """The lemma "lemma.pos.nn.word" names: the word of that synset."""
    _require_text(name, "name")
    _require_english(lang)
    # The synset part ends at the first ".nn." (a word may hold dots).
    for end in range(len(name)):
        if name[end] == "." and end + 1 < len(name) and name[end + 1].isdigit():
            tail = end + 1
            while tail < len(name) and name[tail].isdigit():
                tail += 1
            if tail < len(name) and name[tail] == ".":
                synset_name, word = name[:tail], name[tail + 1:]
                break
    else:
        raise ValueError("not a lemma name (lemma.pos.nn.word): %r" % name)
    for found in synset(synset_name).lemmas():
        if found.name() == word:
            return found
    raise WordNetError("No lemma %r in %r" % (word, synset_name))


def lemma_from_key(key):
    """The lemma a sense key names ("dog%1:05:00::"), letter case ignored."""
    _require_text(key, "key")
    if "\0" not in key and (key.isascii() or _spells_in_utf8(key)):
        number, word = ctypes.c_int(), ctypes.c_int()
        # Lower-cased as NLTK reads the key (the library itself ignores
        # the case of A-Z only).
        result = lib.getVelkXSenseOfKey(_encode(key.lower()), ctypes.byref(number),
                                        ctypes.byref(word))
        if _check(result) == VELKX_OK:
            return _synset(number.value)._lemmas()[word.value]
    raise WordNetError("No synset found for key %r" % key.lower())


def all_synsets(pos=None):
    """Every synset, as NLTK's reader lists them: the data files of
    adjectives, adverbs, nouns and verbs in turn, in file order; pos "a" the
    adjectives with their satellites, "s" the satellites alone."""
    letters = "arnv" if pos is None else _require_text(pos, "pos")
    if letters not in ("arnv", NOUN, VERB, ADJ, ADJ_SAT, ADV):
        raise ValueError("unknown part of speech %r: one of n, v, a, s, r" % pos)
    for letter in letters:
        for number in _POS_BLOCKS[_POS_CODES[letter]]:
            found = _synset(number)
            if letter != ADJ_SAT or found.pos() == ADJ_SAT:
                yield found


_lemma_names_lock = threading.Lock()
_lemma_names = {}


def _lemma_names_of(code):
    """The lemmas of a PosCode in the index file's order (bytes, underscores
    for spaces); read once, then shared, never changed."""
    with _lemma_names_lock:
        if code not in _lemma_names:
            _, names = _collect(lib.enumVelkLemmas, _no_synset, None, 1, code, 0, _no_group, 0,
                                None, 1, _take_lemma, 0, 0, 2, _no_group)
            spelled = (_decode(name).replace(" ", "_") for name in names)
            # The index files' order: by bytes, which for UTF-8 is by code
            # points, as Python orders texts.
            _lemma_names[code] = tuple(sorted(set(spelled)))
        return _lemma_names[code]


def all_lemma_names(pos=None, lang="eng"):
    """Every lemma, once, in the order NLTK's reader meets them: the indexes
    of adjectives, adverbs, nouns and verbs in turn, each in its file's
    order, a lemma where it first appears; with pos, those of pos in that
    same order."""
    _require_english(lang)
    ordered = dict.fromkeys(name for code in (2, 3, 0, 1) for name in _lemma_names_of(code))
    if pos is None:
        return iter(ordered)
    wanted = set(_lemma_names_of(_POS_CODES[_pos_letters(pos)[0]]))
    return (name for name in ordered if name in wanted)


def path_similarity(synset1, synset2, verbose=False, simulate_root=True):
    _require_synset(synset1)
    return synset1.path_similarity(synset2, verbose, simulate_root)


def wup_similarity(synset1, synset2, verbose=False, simulate_root=True):
    _require_synset(synset1)
    return synset1.wup_similarity(synset2, verbose, simulate_root)


def lch_similarity(synset1, synset2, verbose=False, simulate_root=True):
    _require_synset(synset1)
    return synset1.lch_similarity(synset2, verbose, simulate_root)


# ===========================================================================
# Information content
# ===========================================================================

# NLTK's stand-in for an infinite content or similarity.
_INF = VELKX_INFINITY
# The IC of WordNet's own tag counts, by this name: wn.ic("wordnet").
TAG_COUNT_IC = "wordnet"
# A frequency table of VelkX.h: one value per synset, then one total per
# PosCode.
_TABLE_SIZE = _synset_count() + 4
_Table = ctypes.c_double * _TABLE_SIZE

_offsets_lock = threading.Lock()
_offsets = []
_numbers_at = []


def _offset_tables():
    """The data file offset of every synset number, and per PosCode
    {offset: synset number}; read once, then shared, never changed."""
    with _offsets_lock:
        if not _offsets:
            offsets = [_read_int(lib.getVelkXSynsetOffset, n)[1] for n in range(_synset_count())]
            _numbers_at.extend({offsets[n]: n for n in block} for block in _POS_BLOCKS)
            _offsets.extend(offsets)
    return _offsets, _numbers_at


class _FrequencyTable:
    """An IC dictionary read into VelkX.h's table, with the parts of speech
    it has entries for and the contents of the pairs measured with it, each
    worked out once. A dictionary is read at its first use: changes made to
    it afterwards are not seen (NLTK's measures read the dictionary itself
    each time)."""

    def __init__(self, ic, table):
        self.ic = ic
        self.table = table
        self.table_ref = ctypes.byref(table)
        self.letters = frozenset(letter for letter in ic if letter in _POS_CODES)
        # The Synset.pos() letters whose contents the dictionary has: a
        # satellite's are the adjectives'.
        self.synset_letters = frozenset(letter for letter in _POS_CODES
                                        if _ic_letter(letter) in self.letters)
        self.contents = {}


# The tables of the IC dictionaries used last, by id (each holds its
# dictionary, so no other object takes that id while it is kept).
_tables = {}
_tables_lock = threading.Lock()
_TABLES_KEPT = 16


def _keep_table(ic, table):
    kept = _FrequencyTable(ic, table)
    with _tables_lock:
        while len(_tables) >= _TABLES_KEPT:
            del _tables[next(iter(_tables))]
        _tables[id(ic)] = kept
    return kept


def _read_ic(ic):
    """An IC dictionary as NLTK's measures read it, {pos letter: {offset:
    frequency}} with the total at offset 0, as a frequency table; entries at
    no synset's offset are never read, by NLTK's measures either."""
    if not hasattr(ic, "items"):
        raise TypeError("an information content dictionary must be a mapping, not %s"
                        % type(ic).__name__)
    table = _Table()
    _, numbers_at = _offset_tables()
    for letter, values in ic.items():
        # NLTK reads a satellite's content from "a".
        if letter not in POS_LIST:
            continue
        code = _POS_CODES[letter]
        numbers = numbers_at[code]
        for offset, value in values.items():
            if offset == 0:
                table[_synset_count() + code] = value
            else:
                number = numbers.get(offset)
                if number is not None:
                    table[number] = value
    return table


def _frequency_table(ic):
    kept = _tables.get(id(ic))
    if kept is None or kept.ic is not ic:
        kept = _keep_table(ic, _read_ic(ic))
    return kept


def _tag_count_ic(smoothing):
    """NLTK's IC dictionary of WordNet's own tag counts: as ic() counts a
    corpus, each synset's tag counts added to it and its hypernyms."""
    table = _Table()
    result = lib.getVelkXTagFrequencies(float(smoothing), table, _TABLE_SIZE)
    if result == VELKX_NOT_IN_RELEASE:
        raise WordNetError("the compiled release has no tag counts, so no information content")
    _check(result)
    offsets, _ = _offset_tables()
    ic = {letter: defaultdict(float) for letter in POS_LIST}
    for code, letter in enumerate(_POS_LETTERS):
        values = ic[letter]
        values[0] = table[_synset_count() + code]
        for number in _POS_BLOCKS[code]:
            if table[number] != 0:
                values[offsets[number]] = table[number]
    _keep_table(ic, table)
    return ic


def _ancestry(synset):
    """The offsets NLTK's ic() adds a weight to for a synset: those of its
    walk up (_iter_hypernym_lists), level by level, where a hypernym that
    two synsets of one level reach before it is seen comes twice."""
    offsets = synset.__dict__.get("_ancestry_kept")
    if offsets is None:
        seen, level, listed = set(), [synset], []
        while level:
            seen.update(level)
            listed.extend(level)
            level = [above for below in level for above in below._hypernyms_then_instances()
                     if above not in seen]
        offsets = _remember(synset, "_ancestry_kept", tuple(s.offset() for s in listed))
    return offsets


def _ic_letter(letter):
    return ADJ if letter == ADJ_SAT else letter


def _ic_key(synset):
    return _ic_letter(synset.pos())


def ic(corpus, weight_senses_equally=False, smoothing=1.0):
    """An information content dictionary, as NLTK's ic() makes it: from a
    corpus (anything with words()), each word's count shared among its
    synsets (or given whole to each with weight_senses_equally) and added to
    each synset and its hypernyms, every synset and total starting at
    smoothing when above 0. ic("wordnet") counts WordNet's own sense tag
    counts instead, compiled into the library."""
    if isinstance(corpus, str):
        if corpus != TAG_COUNT_IC:
            raise ValueError("ic() takes a corpus (an object with words()) or %r, not %r"
                             % (TAG_COUNT_IC, corpus))
        return _tag_count_ic(smoothing)
    counts = {}
    for word in corpus.words():
        counts[word] = counts.get(word, 0) + 1
    made = {letter: defaultdict(float) for letter in POS_LIST}
    if smoothing > 0.0:
        offsets, _ = _offset_tables()
        for code, letter in enumerate(_POS_LETTERS):
            made[letter][0] = smoothing
            for number in _POS_BLOCKS[code]:
                made[letter][offsets[number]] = smoothing
    for word, count in counts.items():
        found = synsets(word)
        if not found:
            continue
        weight = float(count)
        if not weight_senses_equally:
            weight /= float(len(found))
        for synset in found:
            values = made[_ic_key(synset)]
            for offset in _ancestry(synset):
                values[offset] += weight
            values[0] += weight
    return made


def _table_for(synset, ic):
    """The frequency table of an IC dictionary, which must have entries for
    the synset's part of speech."""
    kept = _frequency_table(ic)
    key = _ic_key(synset)
    if key not in kept.letters:
        raise WordNetError("Information content file has no entries for part-of-speech: %s"
                           % key)
    return kept


# The most pair contents a table keeps; emptied when it holds this many.
_CONTENTS_KEPT = 1 << 16


def _contents(synset1, synset2, ic):
    """The contents of the two synsets and of their most informative common
    hypernym, as NLTK's _lcs_ic, with the measures made of them:
    _add_measures's (c1, c2, cs, jcn, lin), cs 0 when there is none; kept
    with the dictionary's table. The kept ones are answered first: each was
    checked when made; then a pair of Synsets whose parts of speech are known
    already, the same and in the table, goes straight to the library."""
    kept = _tables.get(id(ic))
    if (kept is not None and kept.ic is ic and type(synset1) is Synset
            and type(synset2) is Synset):
        pair = (synset1._number, synset2._number)
        found = kept.contents.get(pair)
        if found is not None:
            return found
        pos = synset1._pos
        if pos is not None and pos == synset2._pos and pos in kept.synset_letters:
            return _measure_pair(kept, pair)
    return _work_out_contents(synset1, synset2, ic)


def _work_out_contents(synset1, synset2, ic):
    _require_synset(synset1)
    _require_synset(synset2)
    if synset1.pos() != synset2.pos():
        raise WordNetError("Computing the least common subsumer requires %s and %s to have the "
                           "same part of speech." % (synset1, synset2))
    return _measure_pair(_table_for(synset1, ic), (synset1._number, synset2._number))


def _measure_pair(kept, pair):
    """A checked pair's contents from the library, kept with its table."""
    buffers = _buffers()
    result = _measure_contents(kept.table_ref, _TABLE_SIZE_ARGUMENT, pair[0], pair[1],
                               buffers.contents_ref, buffers.value_ref)
    if result != VELKX_OK:
        _refuse_contents(result)
    contents = buffers.contents
    found = _add_measures(contents[0], contents[1],
                          contents[2] if buffers.value.value >= 0 else 0)
    if len(kept.contents) >= _CONTENTS_KEPT:
        kept.contents.clear()
    kept.contents[pair] = found
    return found


# Called for every IC measure, and called bare, as _read_record: ctypes
# references, a size_t and synset numbers.
_measure_contents = _quick_lib["calcVelkXInformationContents"]
_TABLE_SIZE_ARGUMENT = ctypes.c_size_t.from_param(_TABLE_SIZE)


def _refuse_contents(result):
    """NLTK's errors for a table it cannot divide by or take the logarithm
    of."""
    if result == VELKX_NOT_FOUND:
        raise ZeroDivisionError("float division by zero")
    if result == VELKX_BAD_ARGUMENT:
        raise ValueError("math domain error")
    _check(result)
    raise WordNetError("velk: the library gave result %d" % result)


def information_content(synset, ic):
    """NLTK's information_content: 1e300 for a frequency of 0, else
    -log(frequency / total of the part of speech)."""
    _require_synset(synset)
    table = _table_for(synset, ic).table
    buffers = _buffers()
    result = lib.calcVelkXInformationContent(table, _TABLE_SIZE, synset._number,
                                             buffers.contents)
    if result != VELKX_OK:
        _refuse_contents(result)
    return buffers.contents[0]


def _add_measures(content1, content2, subsumer):
    """A pair's contents with its Jiang-Conrath and Lin similarities, worked
    out once with them: (c1, c2, cs, jcn, lin), lin None where its division
    fails, which lin_similarity then makes again to raise NLTK's error."""
    # A root or a synset of frequency 0 gives 0, as in NLTK.
    if content1 == 0 or content2 == 0:
        jcn = 0
    else:
        difference = content1 + content2 - 2 * subsumer
        jcn = _INF if difference == 0 else 1 / difference
    total = content1 + content2
    lin = None if total == 0 else (2.0 * subsumer) / total
    return content1, content2, subsumer, jcn, lin


def res_similarity(synset1, synset2, ic, verbose=False):
    return _contents(synset1, synset2, ic)[2]


def jcn_similarity(synset1, synset2, ic, verbose=False):
    # One Synset per synset: two Synsets are the same synset when they are
    # the same object.
    if synset1 is synset2 or (type(synset2) is not Synset and synset1 == synset2):
        return _INF
    return _contents(synset1, synset2, ic)[3]


def lin_similarity(synset1, synset2, ic, verbose=False):
    found = _contents(synset1, synset2, ic)
    lin = found[4]
    return lin if lin is not None else (2.0 * found[2]) / (found[0] + found[1])


# The methods are the functions: NLTK prints nothing for verbose in these
# three either.
Synset.res_similarity = res_similarity
Synset.jcn_similarity = jcn_similarity
Synset.lin_similarity = lin_similarity



# ===========================================================================
# The rest of NLTK's reader
# ===========================================================================

def words(lang="eng"):
    """Every lemma name, as all_lemma_names()."""
    return all_lemma_names(lang=lang)


def synonyms(word, lang="eng"):
    """For each synset of word, the other lemma names of the synset, sorted."""
    return [sorted(set(found.lemma_names(lang=lang)) - {word})
            for found in synsets(word, lang=lang)]


def synset_from_sense_key(sense_key):
    """The synset of the lemma a sense key names."""
    return lemma_from_key(sense_key).synset()


def lemma_count(lemma):
    """The tag count of a lemma (its count())."""
    if not isinstance(lemma, Lemma):
        raise _refuse_type(lemma, "Lemma")
    return lemma.count()


def of2ss(of):
    """The synset of an identifier "OFFSET-POS" ("02084071-n")."""
    _require_text(of, "of")
    return synset_from_pos_and_offset(of[-1], int(of[:8]))


def ss2of(ss):
    """The identifier "OFFSET-POS" of a synset; None for None."""
    if ss:
        return "%08d-%s" % (ss.offset(), ss.pos())
    return None


def _release():
    return _read_text(lib.getVelkXRelease)


def get_version():
    """The release's version, "3.0", as NLTK reads it from the data files'
    licence lines."""
    # Imported here, its one use: importing re (with enum) would cost every
    # process that imports the reader a few milliseconds.
    import re

    found = re.search(r"(\d+(?:\.\d+)?)", _release())
    return found.group(1) if found else None


def ensure_loaded():
    """NLTK's corpus readers load their files on the first call, or on this
    one; the database is the library's own, loaded with it: nothing to do."""


def langs():
    """The languages of the reader: English alone."""
    return ["eng"]


def _package_text(name):
    import os

    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), name),
              encoding="utf-8") as text:
        return text.read()


_CITATION = """@book{_Fellbaum:1998,
  booktitle = "{WordNet}: An Electronic Lexical Database",
  address = "Cambridge, MA",
  editor = "Fellbaum, Christiane",
  publisher = "MIT Press",
  year = 1998,
}
"""


def _document(text, lang):
    if lang != "eng":
        return "Language %s is not supported." % lang
    return text()


def _notice_files(release):
    """The notices the package carries for a release, as the build names
    them: WORDNET-LICENSE for WordNet 3.0, WORDNET-<version>-LICENSE for
    another WordNet, the edition's two for the Open English WordNet."""
    if release.startswith("Open English WordNet"):
        return ["OEWN-2025-LICENSE.md", "OEWN-2025-WNDB-LICENSE.txt"]
    version = get_version()
    return ["WORDNET-LICENSE" if version == "3.0" else "WORDNET-%s-LICENSE" % version]


def license(lang="eng"):
    """The licence of the release this reader holds, which the package
    carries beside it (for WordNet 3.0, WORDNET-LICENSE)."""
    return _document(lambda: "\n".join(_package_text(name)
                                       for name in _notice_files(_release())), lang)


def readme(lang="eng"):
    """What the reader holds: the release compiled into the library."""
    return _document(lambda: "%s, compiled into velk's library: %d synsets.\n"
                     % (_release(), _synset_count()), lang)


# The Open English WordNet's canonical citation, as its README names it,
# then the book of the Princeton WordNet it derives from, which its
# LICENSE.md asks to credit as well.
_OEWN_CITATION = """@inproceedings{mccrae-etal-2019-english,
  title = "{E}nglish {W}ord{N}et 2019 {--} An Open-Source {W}ord{N}et for {E}nglish",
  author = "McCrae, John P. and Rademaker, Alexandre and Bond, Francis and
            Rudnicka, Ewa and Fellbaum, Christiane",
  booktitle = "Proceedings of the 10th Global Wordnet Conference",
  year = 2019,
  address = "Wroclaw, Poland",
  publisher = "Global Wordnet Association",
  url = "https://aclanthology.org/2019.gwc-1.31",
  pages = "245--252",
}
""" + _CITATION


def citation(lang="eng"):
    """The reference the release's authors ask users to cite, in BibTeX:
    WordNet's book, or for the Open English WordNet its project's paper
    and that book."""
    return _document(lambda: _OEWN_CITATION if _release().startswith("Open English WordNet")
                     else _CITATION, lang)


def _unload():
    """NLTK's corpus loader frees its reader's tables; velk keeps none to
    free."""


def _edge_closure(start, rel, maxdepth):
    """The edges (node, child) that a breadth-first walk over rel from start
    meets, each once, maxdepth levels deep (-1: all), as NLTK's
    edge_closure."""
    edges, found = set(), []
    walked, queue = set(), [(start, 0)]
    for node, depth in queue:
        walked.add(node)
        if depth == maxdepth:
            continue
        for child in _children_of(node, rel):
            if child not in walked:
                queue.append((child, depth + 1))
            if (node, child) not in edges:
                edges.add((node, child))
                found.append((node, child))
    return found


def _node_name(node):
    return node.name() if isinstance(node, Synset) else node._name


def digraph(inputs, rel=lambda s: s.hypernyms(), pos=None, maxdepth=-1, shapes=None,
            attr=None, verbose=False):
    """The graph of rel from each input (a Synset, a Lemma, or a word for
    its lemmas in pos), in Graphviz's DOT language, as NLTK's digraph
    writes it: the graph's attributes, then each edge, sorted, after the
    shape of each of its nodes whose repr holds a key of shapes."""
    synsets_found, edges = set(), set()
    for node in inputs:
        if type(node) is Synset:
            synsets_found.add(node)
        elif type(node) is Lemma:
            synsets_found.add(node.synset())
            edges.add((node, node.synset()))
        elif isinstance(node, str):
            for found in lemmas(node, pos):
                synsets_found.add(found.synset())
                edges.add((found, found.synset()))
    for synset in synsets_found:
        edges.update(_edge_closure(synset, rel, maxdepth))
    lines = ["digraph G {\n"]
    lines += ["%s = %s;\n" % item for item in (attr or {}).items()]
    for edge in sorted(edges, key=lambda e: (_node_name(e[0]), _node_name(e[1]))):
        for text, shape in (shapes or {}).items():
            lines += ['"%s" [shape = %s];\n' % (node, shape) for node in edge
                      if text in repr(node)]
        lines.append('"%s" -> "%s";\n' % edge)
    lines.append("}\n")
    return "".join(lines)


def __dir__():
    # What dir() and completion show: NLTK's names and velk's documented
    # additions (__all__); the imports and the library's constants stay out.
    return sorted(__all__)
