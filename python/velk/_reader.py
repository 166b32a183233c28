"""A reader of one release: Reader, as NLTK's WordNetCorpusReader, owns its
library handle, its threads' buffers, the answers it keeps and its own
Synset and Lemma classes. velk.wordnet, velk.wordnet31 and velk.wordnet2025
each make one and bind its names (Reader.bind).

Every method may be called from any number of threads at once: the
library shares nothing writable between threads, and a reader keeps no
state but per-thread buffers, tables filled once (under a lock, or by
dict.setdefault, which keeps the first of two threads' equal answers), and
one Synset per synset number (its Lemmas within it), each answer of which
is worked out once, when first asked for: the database never changes, so
nothing kept goes stale."""
import array
import ctypes
import os
import threading
import warnings

from velk import _library
from velk._common import (ADJ, ADJ_SAT, ALL_SYNSETS_CODES, NOUN, POS_CODES, POS_LETTERS,
                          POS_LIST, VERB, ADV, WordNetError, decode, encode, is_plain_question,
                          pos_letters, refuse_pos, require_text, spells_in_utf8)
from velk._ic import TAG_COUNT_IC, InformationContentReader, SynsetContents
from velk._languages import LanguagesReader, SynsetLanguages, make_language_lemma
from velk._library import (INT_MAX, INT_MIN, VELKX_BAD_ARGUMENT, VELKX_BAD_IMAGE,
                           VELKX_BUFFER_TOO_SMALL, VELKX_NO_MEMORY, VELKX_NOT_IN_RELEASE,
                           VELKX_OK, VELKX_TEXT_BUFFER_SIZE, ExampleCallback, FormCallback,
                           FrameCallback, LemmaGroupCallback, LemmaSynsetCallback, PathCallback,
                           SenseCallback, SynsetCallback)
from velk._morphology import MorphologyReader, is_index_form
from velk._synsets import (CODES, RELATIONS, PythonSynsetCore, make_classes, refuse_type)
from velk._taxonomy import SynsetTaxonomy, TaxonomyReader
from velk._trees import SynsetTrees, TreesReader

_IDENTIFICATION = ("@(#)$Workfile: _reader.py $\n"
                   "@(#)$Revision: 0.72.0 $\n"
                   "@(#)    $Date: $\n"
                   "@(#)---------:")

# The part of the reader in C (python/velk/_core.c), when the package was
# built with it for this Python; VELK_PURE_PYTHON=1 leaves it out.
core = None
if not os.environ.get("VELK_PURE_PYTHON"):
    try:
        from velk import _core as core
    except ImportError:
        pass

# NLTK's names and Velk's documented additions: what a reader module binds
# and shows (dir()).
PUBLIC_NAMES = [
    "NOUN", "VERB", "ADJ", "ADJ_SAT", "ADV", "POS_LIST", "WordNetError", "Synset", "Lemma",
    "synsets", "synset", "synset_from_pos_and_offset", "lemma", "lemma_from_key", "lemmas",
    "morphy", "all_synsets", "all_lemma_names", "path_similarity", "wup_similarity",
    "lch_similarity", "RELATIONS", "ic", "information_content", "res_similarity",
    "jcn_similarity", "lin_similarity", "TAG_COUNT_IC", "words", "synonyms",
    "synset_from_sense_key", "lemma_count", "of2ss", "ss2of", "get_version", "langs",
    "license", "readme", "citation", "digraph", "ensure_loaded", "all_omw_synsets",
    "custom_lemmas", "add_omw",
]
# The reader's other names a module binds, for NLTK's own code (_morphy),
# the lemmatizer (_lemmatize) and the package's tests and benchmarks.
PRIVATE_NAMES = [
    "lib", "_core", "_reader", "_PythonSynsetCore", "_ROOT", "_morphy", "_lemmatize", "_unload",
    "_release", "_answers", "_buffers", "_base_forms", "_base_forms_by_rules", "_synset_numbers",
    "_lookup_synsets", "_frequency_table", "_TABLE_SIZE",
]
_CONSTANTS = {"NOUN": NOUN, "VERB": VERB, "ADJ": ADJ, "ADJ_SAT": ADJ_SAT, "ADV": ADV,
              "POS_LIST": POS_LIST, "WordNetError": WordNetError, "RELATIONS": RELATIONS,
              "TAG_COUNT_IC": TAG_COUNT_IC, "_PythonSynsetCore": PythonSynsetCore}

_CITATION = """@book{_Fellbaum:1998,
  booktitle = "{WordNet}: An Electronic Lexical Database",
  address = "Cambridge, MA",
  editor = "Fellbaum, Christiane",
  publisher = "MIT Press",
  year = 1998,
}
"""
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

    def make_forms_buffer(self, size):
        """The buffer of a lookup's base forms, with its size as ctypes
        passes a size_t (the call is made bare)."""
        self.forms = ctypes.create_string_buffer(size)
        self.forms_size = ctypes.c_size_t.from_param(size)


class Reader(MorphologyReader, TaxonomyReader, InformationContentReader, TreesReader,
             LanguagesReader):
    """The reader of one release's library, under the names of NLTK's
    WordNetCorpusReader. module_name is the module that binds it
    (velk.wordnet, velk.wordnet31, velk.wordnet2025): its Synsets and
    Lemmas are that module's, and pickle as its."""

    def __init__(self, module_name):
        self.module_name = module_name
        self.lib = lib = _library.library_for_module(module_name)
        # The same library for the calls of a few microseconds the reader
        # makes most, taken from it by name and called bare: as ctypes.PyDLL
        # calls, without letting other threads run meanwhile, since
        # releasing Python's lock and taking it back costs a good share of
        # such a call. None of them calls back into Python. ctypes converts
        # the arguments of a function with argtypes one by one, which costs
        # as much as the call: every argument of these is a Python int of
        # C's int range, bytes, or a parameter made once (_Buffers).
        quick = self._quick_lib = ctypes.PyDLL(lib._name, handle=lib._handle)
        self._read_record = quick["getVelkXSynsetRecord"]
        self._find_synset_at = quick["getVelkXSynsetAtOffset"]
        self._look_up_forms = quick["getVelkXLookupForms"]
        self._look_up = lib.getVelkXLookupSynsets
        # The callbacks append to the calling thread's current list: the
        # library calls them on that thread, before the call returns.
        self._thread = threading.local()
        append = self._append
        self._take_lemma = LemmaGroupCallback(lambda pos, lemma, sense: append(lemma))
        self._take_form = FormCallback(lambda host, pos, form: append(form))
        self._take_sense = SenseCallback(lambda host, pos, form, sense, synset:
                                         append((pos, form, synset)))
        self._take_frame = FrameCallback(lambda host, frame, word: append((frame, word)))
        self._take_example = ExampleCallback(lambda host, number, text: append(text))
        self._take_path = PathCallback(lambda host, path, length: append(tuple(path[:length])))
        self._take_taxon = SynsetCallback(lambda host, synset: append(synset))
        self._no_group = LemmaGroupCallback()
        self._no_synset = LemmaSynsetCallback()
        # What the reader keeps: one Synset per synset number; per pos
        # letter the Synset at each offset asked for (never more than twice
        # the synsets: an adjective's offset under "a" and "s"); the senses
        # of each lemma entry asked for; the answers of the questions a
        # program repeats; tables of the image read once.
        self._synsets = {}
        self._synsets_at_offset = {letter: {} for letter in POS_CODES}
        self._entry_senses = {}
        self._answers = {}
        self._lex_file_names = {}
        self._lemma_names = {}
        self._lemma_names_lock = threading.Lock()
        # The synset numbers of each PosCode: fixed by the image.
        self._POS_BLOCKS = [range(self._first_pos_at_or_after(code),
                                  self._first_pos_at_or_after(code + 1)) for code in range(4)]
        self._core = core
        # NLTK's morphology of most words in one call made from C, when
        # the C part is in use (velk._core.Reader.base_form).
        self._base_form = None
        self.Synset, self.Lemma, self._ROOT = make_classes(
            self, core.SynsetCore if core is not None else PythonSynsetCore,
            (SynsetTaxonomy, SynsetTrees, SynsetContents, SynsetLanguages))
        self.LanguageLemma = make_language_lemma(self)
        self._start_languages()
        if core is not None:
            self._use_core()
        self._start_information_content()

    def _use_core(self):
        """velk._core's reader of this library and these tables, whose
        synset and synset_from_pos_and_offset take the place of the Python
        ones (which still answer the arguments the C part leaves to them,
        with their own errors)."""
        made = self.Synset._core_reader = core.Reader(
            read_record=ctypes.cast(self._read_record, ctypes.c_void_p).value,
            find_synset_at=ctypes.cast(self._find_synset_at, ctypes.c_void_p).value,
            synset_type=self.Synset, synsets=self._synsets,
            synsets_at_offset=self._synsets_at_offset, pos_codes=POS_CODES,
            pos_letters=tuple(POS_LETTERS), satellite_letter=ADJ_SAT,
            find_from_pos_and_offset=self._python_synset_from_pos_and_offset,
            check=self._check, in_language=self._in_language,
            make_edge_array=lambda data: array.array("i", data),
            hypernym_code=CODES["Hypernym"],
            look_up_forms=ctypes.cast(self._look_up_forms, ctypes.c_void_p).value)
        self._synset = made.synset
        self._base_form = made.base_form
        self.synset_from_pos_and_offset = made.synset_from_pos_and_offset

    def bind(self, namespace):
        """Binds the reader's names into a module's namespace: NLTK's names
        and Velk's (__all__, which dir() shows), and the few others the
        package's own modules read."""
        for name in PUBLIC_NAMES + PRIVATE_NAMES:
            if name in _CONSTANTS:
                namespace[name] = _CONSTANTS[name]
            elif name == "_reader":
                namespace[name] = self
            else:
                namespace[name] = getattr(self, name)
        namespace["__all__"] = list(PUBLIC_NAMES)
        namespace["__dir__"] = lambda: sorted(PUBLIC_NAMES)

    # --- calls into the library ---------------------------------------------

    def _collect(self, call, *arguments):
        """Runs a library call with a fresh list for its callbacks; returns
        the call's result and the list."""
        thread = self._thread
        outer = getattr(thread, "sink", None)
        sink = thread.sink = []
        try:
            result = call(*arguments)
        finally:
            thread.sink = outer
        return result, sink

    def _append(self, item):
        self._thread.sink.append(item)
        return 0

    def _buffers(self):
        try:
            return self._thread.buffers
        except AttributeError:
            buffers = self._thread.buffers = _Buffers()
            return buffers

    def _read_int(self, call, *arguments):
        buffers = self._buffers()
        result = call(*arguments, buffers.value_ref)
        return result, buffers.value.value

    def _read_text(self, call, *arguments):
        buffers = self._buffers()
        result = call(*arguments, buffers.text, len(buffers.text), buffers.needed_ref)
        if result == VELKX_BUFFER_TOO_SMALL:
            buffers.text = ctypes.create_string_buffer(buffers.needed.value)
            result = call(*arguments, buffers.text, len(buffers.text), buffers.needed_ref)
        self._check(result)
        return decode(buffers.text.value)

    def _synset_record(self, number, parts):
        """The library's record of a synset number (checked by the caller)
        with the VelkXRecordPart bits parts, in the calling thread's buffers,
        which it returns: the numbers in record_numbers (an array.array of
        ints) up to count, the texts in record_text up to needed, each with
        its NUL."""
        buffers = self._buffers()
        result = self._read_record(number, parts, *buffers.record_arguments)
        if result != VELKX_OK:
            if result == VELKX_BUFFER_TOO_SMALL:
                count, size = buffers.record_sizes
                buffers.make_record_buffers(max(buffers.count.value, count),
                                            max(buffers.needed.value, size))
                result = self._read_record(number, parts, *buffers.record_arguments)
            self._check(result)
        return buffers

    def _check(self, result):
        if result == VELKX_NO_MEMORY:
            raise MemoryError("velk: the library could not obtain working memory")
        if result == VELKX_BAD_ARGUMENT:
            raise ValueError("velk: the library refused an argument")
        if result == VELKX_BAD_IMAGE:
            raise WordNetError("velk: " + decode(self.lib.getVelkXResultText(result)))
        return result

    def _tag_count(self, synset, word):
        result, found = self._read_int(self.lib.getVelkXTagCount, synset, word)
        if result == VELKX_NOT_IN_RELEASE:
            return 0
        if self._check(result) != VELKX_OK:
            raise WordNetError("velk: the library gave result %d" % result)
        return found

    # --- synsets --------------------------------------------------------------

    def _synset_count(self):
        return self.lib.getVelkSynsetCount()

    def _first_pos_at_or_after(self, code):
        """The first synset number of a PosCode's block (the library numbers
        noun, verb, adjective and adverb synsets in turn)."""
        low, high = 0, self._synset_count()
        while low < high:
            middle = (low + high) // 2
            if self._synset_record(middle, 0).record_numbers[0] < code:
                low = middle + 1
            else:
                high = middle
        return low

    def _synset(self, number):
        """The Synset of a synset number; two threads that make it at once
        both get the one kept first."""
        found = self._synsets.get(number)
        if found is None:
            found = self._synsets.setdefault(number, self.Synset(number))
        return found

    def _lex_file_name(self, number):
        """The lexicographer file names, by number: fixed by the image."""
        name = self._lex_file_names.get(number)
        if name is None:
            name = self._lex_file_names.setdefault(
                number, self._read_text(self.lib.getVelkXLexFileName, number))
        return name

    def _require_lemma(self, lemma):
        if not isinstance(lemma, self.Lemma):
            raise refuse_type(self, lemma, "Lemma")

    # --- the reader's functions -----------------------------------------------

    def synsets(self, lemma, pos=None, lang="eng", check_exceptions=True):
        """The synsets of every base form of lemma (lower-cased) by NLTK's
        morphology, in noun, verb, adjective, adverb order (or in pos), each
        base form's in sense order."""
        if lang == "eng" and is_plain_question(lemma, pos):
            key = ("synsets", lemma, pos, bool(check_exceptions))
            found = self._answers.get(key)
            if found is None:
                found = self._keep_answer(key, tuple(self._find_synsets(lemma, pos, lang,
                                                                        check_exceptions)))
            return list(found)
        if lang != "eng":
            return self._language_synsets(lemma, pos, lang)
        return self._find_synsets(lemma, pos, lang, check_exceptions)

    def _find_synsets(self, lemma, pos, lang, check_exceptions):
        if not isinstance(lemma, str):
            require_text(lemma, "lemma")
        form = lemma.lower()
        kept, synset = self._synsets.get, self._synset
        if pos is None:
            # POS_LIST is the library's order of the four.
            return [kept(number) or synset(number)
                    for number in self._synset_numbers(form, -1, check_exceptions)]
        by_code = {}
        for letter in pos_letters(pos):
            code = POS_CODES[letter]
            if code not in by_code:
                by_code[code] = self._synset_numbers(form, code, check_exceptions)
        return [kept(number) or synset(number) for letter in pos
                for number in by_code[POS_CODES[letter]]]

    def lemmas(self, lemma, pos=None, lang="eng"):
        """The lemmas named lemma (letter case ignored) of its synsets."""
        if lang != "eng":
            return self._language_lemmas(lemma, pos, lang)
        require_text(lemma, "lemma")
        lemma = lemma.lower()
        return [word for synset in self.synsets(lemma, pos, lang) for word in synset.lemmas()
                if word.name().lower() == lemma]

    def synset(self, name):
        """The synset "lemma.pos.nn" names: the nn-th sense of lemma in pos."""
        if type(name) is str:
            found = self._answers.get(("synset", name))
            if found is None:
                found = self._keep_answer(("synset", name), self._find_synset(name))
            return found
        return self._find_synset(name)

    def _find_synset(self, name):
        require_text(name, "name")
        parts = name.lower().rsplit(".", 2)
        if len(parts) != 3:
            raise ValueError("not a synset name (lemma.pos.nn): %r" % name)
        lemma_name, pos, number = parts
        index = int(number) - 1
        senses = ()
        if pos in POS_CODES and is_index_form(lemma_name):
            senses = self._senses_of(lemma_name, POS_CODES[pos])
        if not senses:
            raise WordNetError("No lemma %r with part of speech %r" % (lemma_name, pos))
        if index >= len(senses):
            raise WordNetError("Lemma %r with part of speech %r only has %i %s"
                               % (lemma_name, pos, len(senses), "sense" if len(senses) == 1
                                  else "senses"))
        if index < 0:
            raise WordNetError("Lemma %r with part of speech %r has no sense %s"
                               % (lemma_name, pos, number))
        found = self._synset(senses[index])
        if pos == ADJ_SAT and found.pos() == ADJ:
            raise WordNetError("Adjective satellite requested but only plain adjective found "
                               "for lemma %r" % lemma_name)
        return found

    def synset_from_pos_and_offset(self, pos, offset):
        """The synset whose line starts at offset in the data file of pos;
        None, with a warning, when no line starts there."""
        return self._python_synset_from_pos_and_offset(pos, offset)

    def _python_synset_from_pos_and_offset(self, pos, offset):
        try:
            kept = self._synsets_at_offset.get(pos)
        except TypeError:
            # An unhashable pos, which _find_synset_from_pos_and_offset
            # refuses.
            kept = None
        # kept is None unless pos is a letter of POS_CODES.
        if kept is not None and type(offset) is int:
            found = kept.get(offset)
            if found is not None:
                return found
            if INT_MIN <= offset <= INT_MAX:
                buffers = self._buffers()
                if self._find_synset_at(POS_CODES[pos], offset, buffers.value_ref) == VELKX_OK:
                    found = kept[offset] = self._synset(buffers.value.value)
                    return found
        return self._find_synset_from_pos_and_offset(pos, offset)

    def _find_synset_from_pos_and_offset(self, pos, offset):
        """synset_from_pos_and_offset for any arguments: NLTK's errors, and
        the warning for an offset where no line starts."""
        plain = type(pos) is str and type(offset) is int
        code = POS_CODES.get(require_text(pos, "pos"))
        if code is None:
            refuse_pos(pos)
        if isinstance(offset, bool) or not isinstance(offset, int):
            raise TypeError("offset must be an int, not %s" % type(offset).__name__)
        if INT_MIN <= offset <= INT_MAX:
            buffers = self._buffers()
            if self._find_synset_at(code, offset, buffers.value_ref) == VELKX_OK:
                found = self._synset(buffers.value.value)
                if plain:
                    self._synsets_at_offset[pos][offset] = found
                return found
        warnings.warn("No WordNet synset found for pos=%s at offset=%s." % (pos, offset))
        return None

    def lemma(self, name, lang="eng"):
        """The lemma "lemma.pos.nn.word" names: the word of that synset (in
        lang, a word of that synset in that language)."""
        require_text(name, "name")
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
        for found in self.synset(synset_name).lemmas(lang):
            if found.name() == word:
                return found
        raise WordNetError("No lemma %r in %r" % (word, synset_name))

    def lemma_from_key(self, key):
        """The lemma a sense key names ("dog%1:05:00::"), letter case
        ignored."""
        require_text(key, "key")
        if "\0" not in key and (key.isascii() or spells_in_utf8(key)):
            number, word = ctypes.c_int(), ctypes.c_int()
            # Lower-cased as NLTK reads the key (the library itself ignores
            # the case of A-Z only).
            result = self.lib.getVelkXSenseOfKey(encode(key.lower()), ctypes.byref(number),
                                                 ctypes.byref(word))
            if self._check(result) == VELKX_OK:
                return self._synset(number.value)._lemmas()[word.value]
        raise WordNetError("No synset found for key %r" % key.lower())

    def all_synsets(self, pos=None, lang="eng"):
        """Every synset, as NLTK's reader lists them: the data files of
        adjectives, adverbs, nouns and verbs in turn, in file order; pos "a"
        the adjectives with their satellites, "s" the satellites alone. In
        another language, all_omw_synsets(pos, lang)."""
        if lang != "eng":
            return self.all_omw_synsets(pos, lang)
        return self._all_english_synsets(pos)

    def _all_english_synsets(self, pos):
        letters = "arnv" if pos is None else require_text(pos, "pos")
        if letters not in ("arnv", NOUN, VERB, ADJ, ADJ_SAT, ADV):
            refuse_pos(pos)
        for letter in letters:
            for number in self._POS_BLOCKS[POS_CODES[letter]]:
                found = self._synset(number)
                if letter != ADJ_SAT or found.pos() == ADJ_SAT:
                    yield found

    def _lemma_names_of(self, code):
        """The lemmas of a PosCode in the index file's order (bytes,
        underscores for spaces); read once, then shared, never changed."""
        with self._lemma_names_lock:
            if code not in self._lemma_names:
                _, names = self._collect(self.lib.enumVelkLemmas, self._no_synset, None, 1, code,
                                         0, self._no_group, 0, None, 1, self._take_lemma, 0, 0,
                                         2, self._no_group)
                spelled = (decode(name).replace(" ", "_") for name in names)
                # The index files' order: by bytes, which for UTF-8 is by
                # code points, as Python orders texts.
                self._lemma_names[code] = tuple(sorted(set(spelled)))
            return self._lemma_names[code]

    def all_lemma_names(self, pos=None, lang="eng"):
        """Every lemma, once, in the order NLTK's reader meets them: the
        indexes of adjectives, adverbs, nouns and verbs in turn, each in its
        file's order, a lemma where it first appears; with pos, those of pos
        in that same order. In another language, its lemmas of the synsets
        of pos (all four when None; "a" without satellites, as NLTK), in
        all_synsets()' order, each once."""
        if lang != "eng":
            return self._language_lemma_names(pos, lang)
        ordered = dict.fromkeys(name for code in ALL_SYNSETS_CODES
                                for name in self._lemma_names_of(code))
        if pos is None:
            return iter(ordered)
        wanted = set(self._lemma_names_of(POS_CODES[pos_letters(pos)[0]]))
        return (name for name in ordered if name in wanted)

    def words(self, lang="eng"):
        """Every lemma name, as all_lemma_names()."""
        return self.all_lemma_names(lang=lang)

    def synonyms(self, word, lang="eng"):
        """For each synset of word, the other lemma names of the synset,
        sorted."""
        return [sorted(set(found.lemma_names(lang=lang)) - {word})
                for found in self.synsets(word, lang=lang)]

    def synset_from_sense_key(self, sense_key):
        """The synset of the lemma a sense key names."""
        return self.lemma_from_key(sense_key).synset()

    def lemma_count(self, lemma):
        """The tag count of a lemma (its count())."""
        self._require_lemma(lemma)
        return lemma.count()

    def of2ss(self, of):
        """The synset of an identifier "OFFSET-POS" ("02084071-n")."""
        require_text(of, "of")
        return self.synset_from_pos_and_offset(of[-1], int(of[:8]))

    def ss2of(self, ss):
        """The identifier "OFFSET-POS" of a synset; None for None."""
        if ss:
            return "%08d-%s" % (ss.offset(), ss.pos())
        return None

    # --- the release and its documents --------------------------------------

    def _release(self):
        return self._read_text(self.lib.getVelkXRelease)

    def get_version(self):
        """The release's version, "3.0", as NLTK reads it from the data
        files' licence lines."""
        # Imported here, its one use: importing re (with enum) would cost
        # every process that imports the reader a few milliseconds.
        import re

        found = re.search(r"(\d+(?:\.\d+)?)", self._release())
        return found.group(1) if found else None

    def ensure_loaded(self):
        """NLTK's corpus readers load their files on the first call, or on
        this one; the database is the library's own, loaded with it: nothing
        to do."""

    def _notice_files(self, release):
        """The notices the package carries for a release, as the build names
        them: WORDNET-LICENSE for WordNet 3.0, WORDNET-<version>-LICENSE for
        another WordNet, the edition's two for the Open English WordNet."""
        if release.startswith("Open English WordNet"):
            return ["OEWN-2025-LICENSE.md", "OEWN-2025-WNDB-LICENSE.txt"]
        version = self.get_version()
        return ["WORDNET-LICENSE" if version == "3.0" else "WORDNET-%s-LICENSE" % version]

    def license(self, lang="eng"):
        """The licence of the release this reader holds, which the package
        carries beside it (for WordNet 3.0, WORDNET-LICENSE)."""
        return _document(lambda: "\n".join(_package_text(name)
                                           for name in self._notice_files(self._release())),
                         lang) if lang == "eng" else self._language_document(lang, 5, "LICENSE")

    def readme(self, lang="eng"):
        """What the reader holds: the release compiled into the library."""
        return _document(lambda: "%s, compiled into velk's library: %d synsets.\n"
                         % (self._release(), self._synset_count()), lang) \
            if lang == "eng" else self._language_readme(lang)

    def citation(self, lang="eng"):
        """The reference the release's authors ask users to cite, in BibTeX:
        WordNet's book, or for the Open English WordNet its project's paper
        and that book."""
        return _document(lambda: _OEWN_CITATION
                         if self._release().startswith("Open English WordNet")
                         else _CITATION, lang) \
            if lang == "eng" else self._language_document(lang, 6, "citation.bib")

    def _unload(self):
        """NLTK's corpus loader frees its reader's tables; velk keeps none
        to free."""


def _package_text(name):
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), name),
              encoding="utf-8") as text:
        return text.read()


def _document(text, lang):
    if lang != "eng":
        return "Language %s is not supported." % lang
    return text()
