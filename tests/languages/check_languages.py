#!/usr/bin/env python3
"""The companion's languages against NLTK's reader over the same tab files.

    check_languages.py --library DIR --tabs DIR --wordnet DICT --work DIR
                       [--expect-absent] [--cases]

DIR of --library holds libvelkx.so.0 (a link to the built one) and the
libvelkl.so.0 it should load. NLTK reads the tab files as its omw-1.4
corpus, through a folder of links to their project folders that this script
makes under --work, and Princeton's WordNet 3.0 (--wordnet). Checked, for
every language NLTK lists: langs(); every lemma's synsets in order (as the
file spells it, in upper case, and in NFC); every synset's lemma_names,
definitions and examples; the counts of lines whose synset WordNet 3.0
lacks, from a plain reading of the files. --cases adds the upper-case
lookups the fixture's and the full data's languages share a use for.
--expect-absent: the library beside libvelkx is none or another image's,
and every call answers VELKX_NOT_IN_RELEASE.
"""
import argparse
import ctypes
import os
import shutil
import sys
import unicodedata
import warnings

VELKX_OK = 0
VELKX_NOT_FOUND = 101
VELKX_NOT_IN_RELEASE = 102

TEXT_CALLBACK = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_int, ctypes.c_char_p)
SYNSET_CALLBACK = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_int)

FIELDS = ["code", "name", "project", "url", "licence", "licence_text", "citation", "file",
          "fold_version", "nfc_version"]


class Velkx:
    def __init__(self, folder):
        self.lib = ctypes.CDLL(os.path.join(folder, "libvelkx.so.0"))
        self.lib.enumVelkXLanguageSynsets.argtypes = [SYNSET_CALLBACK, ctypes.c_void_p,
                                                      ctypes.c_char_p, ctypes.c_int]
        self.lib.enumVelkXSynsetLanguageTexts.argtypes = [TEXT_CALLBACK, ctypes.c_void_p,
                                                          ctypes.c_int, ctypes.c_int, ctypes.c_int]
        self.lib.getVelkXSynsetId.argtypes = [ctypes.c_int, ctypes.c_char_p, ctypes.c_size_t,
                                              ctypes.c_void_p]
        self.lib.getVelkXLanguageText.argtypes = [ctypes.c_int, ctypes.c_int, ctypes.c_char_p,
                                                  ctypes.c_size_t,
                                                  ctypes.POINTER(ctypes.c_size_t)]
        self.lib.getVelkXSynsetOfId.argtypes = [ctypes.c_char_p, ctypes.POINTER(ctypes.c_int)]
        self.found = []
        self.texts = []
        self.synset_callback = SYNSET_CALLBACK(lambda host, s: self.found.append(s) or 0)
        self.text_callback = TEXT_CALLBACK(
            lambda host, n, t: self.texts.append(t.decode("utf-8")) or 0)
        self.ids = {}

    def count(self):
        n = ctypes.c_int(-1)
        return self.lib.getVelkXLanguageCount(ctypes.byref(n)), n.value

    def text(self, language, field):
        needed = ctypes.c_size_t(0)
        result = self.lib.getVelkXLanguageText(language, field, None, 0, ctypes.byref(needed))
        if result not in (VELKX_OK, -102):
            return result, None
        buffer = ctypes.create_string_buffer(needed.value)
        result = self.lib.getVelkXLanguageText(language, field, buffer, needed.value, None)
        # The notices are the projects' files byte for byte (not all UTF-8).
        return result, buffer.value.decode("utf-8", "surrogateescape")

    def find(self, code):
        n = ctypes.c_int(-1)
        return self.lib.findVelkXLanguage(code.encode(), ctypes.byref(n)), n.value

    def synset_id(self, synset):
        if synset not in self.ids:
            buffer = ctypes.create_string_buffer(16)
            self.lib.getVelkXSynsetId(synset, buffer, 16, None)
            self.ids[synset] = buffer.value.decode()
        return self.ids[synset]

    def synset_of(self, synset_id):
        n = ctypes.c_int(-1)
        if self.lib.getVelkXSynsetOfId(synset_id.encode(), ctypes.byref(n)) != VELKX_OK:
            return None
        return n.value

    def lookup(self, lemma, language):
        self.found = []
        result = self.lib.enumVelkXLanguageSynsets(self.synset_callback, None,
                                                   lemma.encode("utf-8"), language)
        return result, [self.synset_id(s) for s in self.found]

    def synset_texts(self, synset, language, kind):
        self.texts = []
        result = self.lib.enumVelkXSynsetLanguageTexts(self.text_callback, None, synset, language,
                                                       kind)
        return result, self.texts


class Failures:
    def __init__(self):
        self.count = 0

    def check(self, ok, message):
        if not ok:
            self.count += 1
            if self.count <= 40:
                print("FAIL: " + message)
        return ok


def make_omw_links(tabs, work):
    """NLTK's omw-1.4 layout: a folder per project, of links to its files
    (NLTK's reader walks no linked folder)."""
    omw = os.path.join(work, "omw-1.4")
    shutil.rmtree(omw, ignore_errors=True)
    for project in sorted(os.listdir(tabs)):
        source = os.path.join(tabs, project)
        if not os.path.isdir(source):
            continue
        os.makedirs(os.path.join(omw, project), exist_ok=True)
        for name in os.listdir(source):
            link = os.path.join(omw, project, name)
            if not os.path.lexists(link):
                os.symlink(os.path.join(source, name), link)
    return omw


def plain_lines(path, lang):
    """The lemma lines of a tab file in order: (synset id, lemma), as the
    format says, with NLTK's reading of the value."""
    with open(path, encoding="utf-8") as lines:
        for line in lines:
            if line.startswith("#"):
                continue
            fields = line.strip().split("\t")
            if len(fields) < 3:
                continue
            label = fields[1].split(":")
            if label[-1] == "lemma" and (len(label) == 1 or label[0] == lang):
                yield fields[0], fields[-1].strip().replace(" ", "_")


def nltk_fold(text):
    return text.lower().replace("_", " ")


def check_language(velkx, wn, code, language, tabs, failures, cases):
    wn._load_lang_data(code)
    lemmas, _, definitions, examples = wn._lang_data[code]
    file_lang = code.split("_")[0]
    _, file_name = velkx.text(language, 7)
    offsets_known = {}

    def known(synset_id):
        if synset_id not in offsets_known:
            offsets_known[synset_id] = velkx.synset_of(synset_id)
        return offsets_known[synset_id]

    # Every lemma's synsets in order, those WordNet 3.0 has.
    for key, ids in wn._lang_data[code][1].items():
        expected = [i for i in ids if known(i) is not None]
        result, found = velkx.lookup(key, language)
        failures.check(found == expected and result == (VELKX_OK if expected else VELKX_NOT_FOUND),
                       "%s: synsets(%r) %r, NLTK %r" % (code, key, found, expected))
        upper = key.upper()
        nltk_upper = [i for i in wn._lang_data[code][1].get(upper.lower(), [])
                      if known(i) is not None]
        if nltk_upper and upper != key:
            found = velkx.lookup(upper, language)[1]
            failures.check(found == nltk_upper,
                           "%s: synsets(%r) %r, NLTK %r" % (code, upper, found, nltk_upper))
    # NFC spellings of the lemmas the file spells otherwise: the synsets of
    # the NFC spelling when the file has it, else those of every spelling
    # with that NFC form, in the file's order.
    lines = list(plain_lines(os.path.join(tabs, file_name), file_lang))
    by_nfc = {}
    for synset_id, lemma in lines:
        if known(synset_id) is None:
            continue
        nfc = nltk_fold(unicodedata.normalize("NFC", lemma))
        if nfc != nltk_fold(lemma):
            by_nfc.setdefault(nfc, []).append(known(synset_id))
    for nfc, synsets in by_nfc.items():
        own = wn._lang_data[code][1].get(nfc.replace(" ", "_"))
        expected = ([i for i in own if known(i) is not None] if own
                    else [velkx.synset_id(s) for s in synsets])
        found = velkx.lookup(nfc, language)[1]
        failures.check(found == expected,
                       "%s: synsets(NFC %r) %r, expected %r" % (code, nfc, found, expected))
    # Every synset's lemma names, definitions and examples.
    for kind, table in ((0, lemmas), (1, definitions), (2, examples)):
        for synset_id, texts in table.items():
            synset = known(synset_id)
            if synset is None:
                continue
            result, found = velkx.synset_texts(synset, language, kind)
            if kind == 0:
                found = [t.replace(" ", "_") for t in found]
            failures.check(result == VELKX_OK and found == texts,
                           "%s: %s kind %d: %r, NLTK %r" % (code, synset_id, kind, found, texts))
    # Lines on synsets WordNet 3.0 lacks, by a plain reading.
    unmapped = sum(1 for i, _ in lines if known(i) is None)
    figure = ctypes.c_int(-1)
    velkx.lib.getVelkXLanguageFigure(language, 3, ctypes.byref(figure))
    failures.check(figure.value == unmapped,
                   "%s: %d unmapped senses, a plain reading %d" % (code, figure.value, unmapped))
    velkx.lib.getVelkXLanguageFigure(language, 2, ctypes.byref(figure))
    failures.check(figure.value == len(lines),
                   "%s: %d senses, a plain reading %d" % (code, figure.value, len(lines)))


# Upper-case lookups of each language compiled in that has them: Greek's
# final sigma after an accented capital, Portuguese's and French's accented
# capitals; each must find synsets, and NLTK's synsets(lemma, lang=).
CASES = [("ΣΚΎΛΟΣ", "ell"), ("CÃO", "por"), ("ÉCOLE", "fra"), ("CHIEN", "fra")]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--library", required=True)
    parser.add_argument("--tabs")
    parser.add_argument("--wordnet")
    parser.add_argument("--work")
    parser.add_argument("--expect-absent", action="store_true")
    parser.add_argument("--cases", action="store_true")
    args = parser.parse_args()
    velkx = Velkx(args.library)
    failures = Failures()
    if args.expect_absent:
        failures.check(velkx.count() == (VELKX_NOT_IN_RELEASE, -1), "count %r" % (velkx.count(),))
        failures.check(velkx.find("fra")[0] == VELKX_NOT_IN_RELEASE, "find")
        failures.check(velkx.lookup("chien", 0)[0] == VELKX_NOT_IN_RELEASE, "lookup")
        failures.check(velkx.synset_texts(0, 0, 0)[0] == VELKX_NOT_IN_RELEASE, "texts")
        failures.check(velkx.text(0, 0)[0] == VELKX_NOT_IN_RELEASE, "text")
        print("%d failures" % failures.count)
        return 1 if failures.count else 0

    from nltk.corpus.reader import CorpusReader, WordNetCorpusReader
    omw = make_omw_links(args.tabs, args.work)
    with warnings.catch_warnings():
        warnings.simplefilter("ignore")
        wn = WordNetCorpusReader(args.wordnet, CorpusReader(omw, r".*/wn-data-.*\.tab"))
        wn.add_omw()
    result, count = velkx.count()
    codes = []
    for language in range(count):
        codes.append(velkx.text(language, 0)[1])
    failures.check(result == VELKX_OK and ["eng"] + codes == wn.langs(),
                   "langs %r, NLTK %r" % (["eng"] + codes, wn.langs()))
    for language, code in enumerate(codes):
        failures.check(velkx.find(code) == (VELKX_OK, language), "find %s" % code)
        project = velkx.text(language, 2)[1]
        with open(os.path.join(args.tabs, project, "LICENSE"), encoding="utf-8", newline="",
                  errors="surrogateescape") as licence:
            failures.check(velkx.text(language, 5)[1] == licence.read(), "%s: licence" % code)
        citation = os.path.join(args.tabs, project, "citation.bib")
        expected = ""
        if os.path.exists(citation):
            with open(citation, encoding="utf-8", errors="surrogateescape", newline="") as text:
                expected = text.read()
        failures.check(velkx.text(language, 6)[1] == expected, "%s: citation" % code)
        check_language(velkx, wn, code, language, args.tabs, failures, args.cases)
    failures.check(velkx.find("eng")[0] == VELKX_NOT_FOUND, "eng is no tab file here")
    if args.cases:
        for lemma, code in CASES:
            result, language = velkx.find(code)
            if result != VELKX_OK:
                continue
            found = velkx.lookup(lemma, language)[1]
            expected = ["%08d-%s" % (s.offset(), s.pos()) for s in wn.synsets(lemma, lang=code)]
            failures.check(found and found == expected,
                           "%s %s: %r, NLTK %r" % (code, lemma, found, expected))
            print("%s %s: %d synsets" % (code, lemma, len(found)))
    print("%d languages, %d failures" % (len(codes), failures.count))
    return 1 if failures.count else 0


if __name__ == "__main__":
    sys.exit(main())
