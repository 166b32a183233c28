"""The languages of the Open Multilingual Wordnet under NLTK's lang=
arguments: LanguagesReader, mixed into the Reader, answers from the
languages library (libvelkl, which the companion loads from its own folder)
and from the tab files a program adds with custom_lemmas; SynsetLanguages,
mixed into the Synset, gives a synset's lemmas, definitions and examples in
a language; LanguageLemma is a lemma of a language other than English.

NLTK's answers, with these differences (docs/python.md): the languages are
there from the start (no add_omw(), which is a no-op and never doubles
langs()); a lemma of another language has no relations of its own, though
an English lemma of the synset be spelled alike; all_lemma_names and
all_omw_synsets go in a fixed order, the synsets' (all_synsets'); a lemma
is looked up with spaces and underscores alike, in NFC as well."""
import ctypes
import threading
import unicodedata

from velk._common import (ALL_SYNSETS_CODES, POS_CODES, WordNetError, decode, encode,
                          require_text)
from velk._library import INT_MAX, VELKX_NOT_FOUND, VELKX_OK, SynsetCallback, TextCallback

_IDENTIFICATION = ("@(#)$Workfile: _languages.py $\n"
                   "@(#)$Revision: 0.72.0 $\n"
                   "@(#)    $Date: $\n"
                   "@(#)---------:")

# VelkXLanguageTextKind, by NLTK's name of the answer.
LEMMAS, DEFINITIONS, EXAMPLES = 0, 1, 2
_KINDS = {"lemma_names": LEMMAS, "definition": DEFINITIONS, "examples": EXAMPLES}
# VelkXLanguageField.
_CODE, _NAME, _PROJECT, _URL, _LICENCE, _LICENCE_TEXT, _CITATION, _FILE = range(8)
# A tab file's labels that NLTK keeps, by the kind they fill.
_TAB_KINDS = {"lemma": LEMMAS, "def": DEFINITIONS, "exe": EXAMPLES}


def fold(lemma):
    """A lemma as the lookups compare it: lower-cased as str.lower(), with
    underscores for spaces, in NFC."""
    return unicodedata.normalize("NFC", lemma.lower().replace(" ", "_"))


class CustomLanguage:
    """A tab file custom_lemmas read: per synset number its lemmas,
    definitions and examples in the file's order, and per folded lemma its
    synset numbers in the file's order."""

    def __init__(self):
        self.texts = ({}, {}, {})
        self.lookup = {}


class LanguagesReader:
    """The reader's functions of the lang= arguments (a mixin of Reader)."""

    _languages_lock = threading.Lock()
    _language_numbers = None

    def _start_languages(self):
        # Language code -> CustomLanguage, in the order they were added.
        self._custom_languages = {}
        # (lang, kind) -> {synset number: texts}, for the questions over
        # every synset of a language, filled once per language asked.
        self._language_tables = {}
        self._take_text = TextCallback(lambda host, number, text: self._append(text))
        self._take_language_synset = SynsetCallback(lambda host, synset: self._append(synset))

    def _compiled_languages(self):
        """Language code -> the library's number, in its order; empty when
        the languages library is absent."""
        numbers = self._language_numbers
        if numbers is None:
            with self._languages_lock:
                numbers = self._language_numbers
                if numbers is None:
                    numbers = {}
                    result, count = self._read_int(self.lib.getVelkXLanguageCount)
                    if result == VELKX_OK:
                        for language in range(count):
                            numbers[self._language_text(language, _CODE)] = language
                    self._language_numbers = numbers
        return numbers

    def _language_text(self, language, field):
        """A field of a compiled language; the projects' notices are their
        files byte for byte, not all UTF-8: what is not shows as U+FFFD."""
        buffers = self._buffers()
        call = self.lib.getVelkXLanguageText
        self._check(call(language, field, None, 0, buffers.needed_ref))
        size = buffers.needed.value
        buffer = ctypes.create_string_buffer(size)
        self._check(call(language, field, buffer, size, None))
        return buffer.value.decode("utf-8", "replace")

    def _language(self, lang):
        """A custom language's CustomLanguage, a compiled one's number, or
        None for a language velk does not hold."""
        if lang == "eng":
            return None
        require_text(lang, "lang")
        custom = self._custom_languages.get(lang)
        if custom is not None:
            return custom
        return self._compiled_languages().get(lang)

    def _require_language(self, lang):
        language = self._language(lang)
        if language is None:
            raise WordNetError("Language %r is not supported: langs() lists those velk holds"
                               % (lang,))
        return language

    def _texts_in(self, number, language, kind):
        """A synset's texts of a kind in a language (a number or a
        CustomLanguage), a list."""
        if isinstance(language, CustomLanguage):
            return list(language.texts[kind].get(number, ()))
        if number < 0:
            return []
        _, found = self._collect(self.lib.enumVelkXSynsetLanguageTexts, self._take_text, None,
                                 number, language, kind)
        if kind == LEMMAS:
            return [decode(text).replace(" ", "_") for text in found]
        return [decode(text) for text in found]

    def _in_language(self, synset, method, lang):
        """Synset.lemma_names, definition, examples and lemmas in a language
        other than English, as NLTK answers them once the language is
        loaded: lemma_names and lemmas refuse a language velk does not hold;
        definition and examples are None for it, and for a synset the
        language gives none."""
        if method == "lemmas":
            language = self._require_language(lang)
            make = self.LanguageLemma
            return [make(synset, (lang, k), name)
                    for k, name in enumerate(self._texts_in(synset._number, language, LEMMAS))]
        if method == "lemma_names":
            return self._texts_in(synset._number, self._require_language(lang), LEMMAS)
        language = self._language(lang)
        if language is None:
            return None
        return self._texts_in(synset._number, language, _KINDS[method]) or None

    # --- lookups ---------------------------------------------------------

    def _language_synset_numbers(self, lemma, language):
        if isinstance(language, CustomLanguage):
            return language.lookup.get(fold(lemma), ())
        if "\0" in lemma:
            return ()
        try:
            text = encode(lemma)
        except UnicodeEncodeError:
            return ()
        result, found = self._collect(self.lib.enumVelkXLanguageSynsets,
                                      self._take_language_synset, None, text, language)
        if result != VELKX_NOT_FOUND:
            self._check(result)
        return found

    def _language_synsets(self, lemma, pos, lang):
        """NLTK's synsets(lemma, pos, lang) in another language: the
        synsets the language gives the lemma, in its file's order, those of
        pos alone when given ("a" without the satellites, as NLTK)."""
        require_text(lemma, "lemma")
        language = self._require_language(lang)
        kept = not isinstance(language, CustomLanguage) and (pos is None or type(pos) is str)
        if kept:
            key = ("synsets", lemma, pos, lang)
            found = self._answers.get(key)
            if found is not None:
                return list(found)
        synset = self._synset
        found = [synset(number) for number in self._language_synset_numbers(lemma, language)]
        if pos is not None:
            found = [each for each in found if each.pos() == pos]
        if kept:
            self._keep_answer(key, tuple(found))
        return found

    def _language_lemmas(self, lemma, pos, lang):
        """NLTK's lemmas(lemma, pos, lang) in another language: the lemmas
        of its synsets spelled as lemma, compared as the lookup compares."""
        wanted = fold(require_text(lemma, "lemma"))
        return [found for synset in self._language_synsets(lemma, pos, lang)
                for found in synset.lemmas(lang) if fold(found.name()) == wanted]

    # --- every synset of a language ------------------------------------------

    def _language_table(self, lang, language):
        """Synset number -> its lemmas in a language, for every synset the
        language names, in all_synsets()' order; made once."""
        if isinstance(language, CustomLanguage):
            names = language.texts[LEMMAS]
            rank = {code: k for k, code in enumerate(ALL_SYNSETS_CODES)}
            blocks = self._POS_BLOCKS

            def order(number):
                code = next(code for code in range(4) if number in blocks[code])
                return rank[code], number
            return {number: tuple(names[number]) for number in sorted(names, key=order)}
        table = self._language_tables.get(lang)
        if table is None:
            table = {}
            for code in ALL_SYNSETS_CODES:
                for number in self._POS_BLOCKS[code]:
                    found = self._texts_in(number, language, LEMMAS)
                    if found:
                        table[number] = tuple(found)
            table = self._language_tables.setdefault(lang, table)
        return table

    def _language_synsets_of_pos(self, lang, pos):
        """The synset numbers a language names of pos (all for None), in
        all_synsets()' order, with their lemmas."""
        table = self._language_table(lang, self._require_language(lang))
        if pos is None:
            return table.items()
        code = POS_CODES.get(pos) if type(pos) is str else None
        if code is None:
            return ()
        block = self._POS_BLOCKS[code]
        synset = self._synset
        return [(number, names) for number, names in table.items()
                if number in block and (code != 2 or synset(number).pos() == pos)]

    def _language_lemma_names(self, pos, lang):
        return iter(dict.fromkeys(name for _, names in self._language_synsets_of_pos(lang, pos)
                                  for name in names))

    def all_omw_synsets(self, pos=None, lang=None):
        """The synsets a language other than English gives a lemma, of pos
        when given, in all_synsets()' order; none for a language velk does
        not hold, as NLTK."""
        if lang == "eng" or lang is None or self._language(lang) is None:
            return iter(())
        synset = self._synset
        return (synset(number) for number, _ in self._language_synsets_of_pos(lang, pos))

    # --- the languages and their notices ----------------------------------

    def langs(self):
        """English, the languages compiled in, in the library's order (that
        of NLTK's omw-1.4 reader), then those custom_lemmas added."""
        found = ["eng", *self._compiled_languages()]
        return found + [lang for lang in self._custom_languages if lang not in found]

    def add_omw(self):
        """NLTK's reader reads the languages' files here; velk's are
        compiled in, there from the start: nothing to do."""

    def _language_document(self, lang, field, file_name):
        """A compiled language's notice; for another, NLTK's answers."""
        language = self._language(lang)
        if isinstance(language, int):
            text = self._language_text(language, field)
            if text:
                return text
            file_name = self._language_text(language, _PROJECT) + "/" + file_name
        if language is None:
            return "Language %s is not supported." % lang
        return "Cannot determine %s for %s" % (file_name, lang)

    def _language_readme(self, lang):
        language = self._language(lang)
        if not isinstance(language, int):
            return self._language_document(lang, None, "README")
        name, url, licence, path = (self._language_text(language, field)
                                    for field in (_NAME, _URL, _LICENCE, _FILE))
        return ("%s (%s), %s, licensed under %s, compiled into velk's languages library "
                "from %s.\n" % (name, lang, url, licence, path))

    # --- custom_lemmas ----------------------------------------------------

    def custom_lemmas(self, tab_file, lang):
        """Reads a tab file (a file object of text or bytes) of lemmas,
        definitions and examples in the language lang on WordNet 3.0's
        synsets, as NLTK reads it: lines "OFFSET-POS<TAB>[LANG:]lemma<TAB>
        text", "def" and "exe" for "lemma", "#" opening a comment. The
        language then answers every lang= question of this reader, in place
        of a compiled one of that code. Lines of synsets the release lacks
        are counted in the returned count of unmapped lines (NLTK warns)."""
        require_text(lang, "lang")
        short = lang.split("_")[0]
        if len(short) != 3:
            raise ValueError("lang should be a (3 character) ISO 639-3 code")
        if self.get_version() != "3.0":
            raise WordNetError("velk: custom_lemmas reads tab files on WordNet 3.0's offsets; "
                               "this reader holds %s" % self._release())
        data = CustomLanguage()
        unmapped = 0
        for line in tab_file.readlines():
            if isinstance(line, bytes):
                line = line.decode("utf-8")
            if line.startswith("#"):
                continue
            fields = line.strip().split("\t")
            if len(fields) < 3:
                continue
            label = fields[1].split(":")
            kind = _TAB_KINDS.get(label[-1])
            if kind is None or not (len(label) == 1 or label[0] == short):
                continue
            number = self._synset_of_tab_id(fields[0])
            if number is None:
                unmapped += 1
                continue
            value = fields[-1]
            if kind == LEMMAS:
                value = value.strip().replace(" ", "_")
                data.lookup.setdefault(fold(value), []).append(number)
            data.texts[kind].setdefault(number, []).append(value)
        self._custom_languages.pop(lang, None)
        self._custom_languages[lang] = data
        self._language_tables.pop(lang, None)
        # The answers kept for a compiled language of that code no longer hold.
        self._answers.clear()
        return unmapped

    def _synset_of_tab_id(self, synset_id):
        """The synset number of a tab file's "OFFSET-POS" ("a" naming a
        satellite too); None when the release has none there."""
        offset, _, pos = synset_id.partition("-")
        code = POS_CODES.get(pos)
        if code is None or not offset.isdigit() or int(offset) > INT_MAX:
            # The bare call would cut an offset outside C's int to its low
            # bits, which may be another synset's offset.
            return None
        buffers = self._buffers()
        if self._find_synset_at(code, int(offset), buffers.value_ref) != VELKX_OK:
            return None
        return buffers.value.value


class SynsetLanguages:
    """The Synset's methods in other languages (a mixin of the Synset)."""

    def _in_language(self, method, lang):
        return self._reader._in_language(self, method, lang)


class LanguageLemma:
    """A lemma of a language other than English: a word of the synset in
    that language, with no sense key (None), no tag count (0), no frames
    and no relations of its own (NLTK's lends it those of an English lemma
    spelled alike). _word is (lang, its place among the synset's lemmas in
    lang)."""

    def key(self):
        return None

    def count(self):
        return 0

    def lang(self):
        return self._word[0]

    def syntactic_marker(self):
        return None

    def frame_ids(self):
        return []

    def frame_strings(self):
        return []

    def _related(self, relation):
        return []

    def __reduce__(self):
        return unpickle_language_lemma, (self._reader.module_name, self._synset.name(),
                                         *self._word)


def unpickle_language_lemma(module_name, synset_name, lang, place):
    import importlib

    reader = importlib.import_module(module_name)._reader
    return reader.synset(synset_name).lemmas(lang)[place]


def make_language_lemma(reader):
    """A reader's Lemma class of other languages: a subclass of its
    Lemma."""
    return type("Lemma", (LanguageLemma, reader.Lemma),
                {"_reader": reader, "__module__": reader.module_name, "__qualname__": "Lemma",
                 "__doc__": LanguageLemma.__doc__})


__all__ = ["LanguagesReader", "SynsetLanguages", "make_language_lemma"]
