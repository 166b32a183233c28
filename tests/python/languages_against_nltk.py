"""velk.wordnet's lang= answers against NLTK's reader over the same tab
files, in a process of its own (the library the languages come from is
VELK_LIBRARY's, which the process reads when it imports velk):

    languages_against_nltk.py TABS DICT WORK

NLTK reads TABS as its omw-1.4 corpus, through a folder of links made under
WORK, and Princeton's WordNet 3.0 (DICT). Checked, for every language NLTK
lists: langs(); every lemma's synsets(lemma, lang=) in order, as the file
spells it and in upper case, with each part of speech; its lemmas(lemma,
lang=); every synset's lemma_names, lemmas, definition and examples in the
language; all_lemma_names and all_omw_synsets as sets (NLTK's order is a
set's or its file's; velk's is all_synsets()'); license and citation; the
same for a tab file read with custom_lemmas. Prints the failures (the
first 40) and their count; exits 1 when there is one."""
import io
import os
import sys
import unicodedata
import warnings

from nltk.corpus.reader import CorpusReader, WordNetCorpusReader

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.environ.get("VELK_PYTHON_DIR") or os.path.join(HERE, "..", "..", "python"))
sys.path.insert(0, os.path.join(HERE, "..", "languages"))
from velk import wordnet as velk_wn  # noqa: E402
from check_languages import Failures, make_omw_links  # noqa: E402

POS = ("n", "v", "a", "s", "r")


def open_nltk(tabs, dict_dir, work):
    with warnings.catch_warnings():
        warnings.simplefilter("ignore")
        omw = make_omw_links(os.path.abspath(tabs), str(work))
        reader = WordNetCorpusReader(dict_dir, CorpusReader(omw, r".*/wn-data-.*\.tab"))
        reader.add_omw()
    return reader


def nfc(lemma):
    return unicodedata.normalize("NFC", lemma.lower())


def ids(synsets):
    return ["%08d-%s" % (s.offset(), s.pos()) for s in synsets if s is not None]


def velk_synset(nltk_synset):
    return velk_wn.synset_from_pos_and_offset(nltk_synset.pos(), nltk_synset.offset())


def check_language(wn, code, failures):
    with warnings.catch_warnings():
        warnings.simplefilter("ignore")
        wn._load_lang_data(code)
        lemma_table, lookup, definitions, examples = wn._lang_data[code]
        # Every lemma's synsets in order (those WordNet 3.0 has), in upper
        # case too, and with each part of speech on every fifth.
        for k, lemma in enumerate(lookup):
            expected = ids(wn.synsets(lemma, lang=code))
            failures.check(ids(velk_wn.synsets(lemma, lang=code)) == expected,
                           "%s: synsets(%r)" % (code, lemma))
            upper = lemma.upper()
            if upper.lower() == lemma:
                failures.check(ids(velk_wn.synsets(upper, lang=code)) == expected,
                               "%s: synsets(%r)" % (code, upper))
            if k % 5 == 0:
                for pos in POS:
                    failures.check(ids(velk_wn.synsets(lemma, pos, lang=code))
                                   == ids(wn.synsets(lemma, pos, lang=code)),
                                   "%s: synsets(%r, %r)" % (code, lemma, pos))
                # NLTK's lemmas(lemma, lang=), its names compared in NFC
                # (NLTK compares them as spelled: docs/python.md).
                expected = [(ids([s]), x.name(), x.lang()) for s in wn.synsets(lemma, lang=code)
                            if s is not None for x in s.lemmas(code) if nfc(x.name()) == nfc(lemma)]
                failures.check([(ids([x.synset()]), x.name(), x.lang())
                                for x in velk_wn.lemmas(lemma, lang=code)] == expected,
                               "%s: lemmas(%r)" % (code, lemma))
        # Every synset's texts in the language.
        synsets = {}
        for table in (lemma_table, definitions, examples):
            for synset_id in table:
                if synset_id not in synsets:
                    synsets[synset_id] = wn.of2ss(synset_id)
        for synset_id, synset in synsets.items():
            if synset is None:
                continue
            mine = velk_synset(synset)
            failures.check(mine.lemma_names(code) == synset.lemma_names(code)
                           and mine.lemma_names(lang=code) == synset.lemma_names(code),
                           "%s: %s lemma_names" % (code, synset_id))
            failures.check(mine.definition(code) == synset.definition(code)
                           and mine.definition(lang=code) == synset.definition(code),
                           "%s: %s definition %r, NLTK %r" % (code, synset_id,
                                                              mine.definition(code),
                                                              synset.definition(code)))
            failures.check(mine.examples(code) == synset.examples(code),
                           "%s: %s examples" % (code, synset_id))
            theirs = synset.lemmas(code)
            found = mine.lemmas(code)
            failures.check([(x.name(), x.lang(), x.key(), x.count(), repr(x)) for x in found]
                           == [(x.name(), x.lang(), x.key(), x.count(), repr(x)) for x in theirs],
                           "%s: %s lemmas" % (code, synset_id))

        # NLTK's lemma names of the synsets WordNet 3.0 has (NLTK's lists
        # those of the lines it cannot map too: docs/python.md).
        def names(pos):
            return {name for synset_id, found in lemma_table.items() if synsets.get(synset_id)
                    and (pos is None or synset_id[-1] == pos) for name in found}

        failures.check(set(velk_wn.all_lemma_names(lang=code)) == names(None)
                       and set(velk_wn.words(code)) == names(None)
                       and names(None) <= set(wn.all_lemma_names(lang=code)),
                       "%s: all_lemma_names" % code)
        for pos in (None,) + POS:
            failures.check(set(ids(velk_wn.all_omw_synsets(pos, code)))
                           == set(ids(wn.all_omw_synsets(pos, code)))
                           and set(ids(velk_wn.all_synsets(pos, code)))
                           == set(ids(wn.all_synsets(pos, code))),
                           "%s: all_omw_synsets(%r)" % (code, pos))
            if pos is not None:
                failures.check(set(velk_wn.all_lemma_names(pos, code)) == names(pos)
                               and names(pos) <= set(wn.all_lemma_names(pos, code)),
                               "%s: all_lemma_names(%r)" % (code, pos))
    for name in ("license", "citation"):
        mine, theirs = getattr(velk_wn, name)(lang=code), getattr(wn, name)(lang=code)
        # A notice not in UTF-8 NLTK cannot read; velk gives it with U+FFFD.
        unreadable = theirs.startswith("Cannot determine") and "\ufffd" in mine
        failures.check(mine == theirs or unreadable,
                       "%s: %s %r, NLTK %r" % (code, name, mine[:60], theirs[:60]))


def check_custom(wn, tabs, failures):
    """A tab file of the data read with custom_lemmas by both readers, as
    the language "tst"."""
    path = next(os.path.join(root, name) for root, _, names in sorted(os.walk(tabs))
                for name in sorted(names) if name.startswith("wn-data-") and name.endswith(".tab"))
    with open(path, encoding="utf-8") as text:
        lines = [line for line in text.readlines()][:2000]
    short = os.path.basename(path)[8:11]
    renamed = "".join(line.replace(short + ":", "tst:") for line in lines)
    with warnings.catch_warnings():
        warnings.simplefilter("ignore")
        wn.custom_lemmas(io.StringIO(renamed), "tst")
    velk_wn.custom_lemmas(io.BytesIO(renamed.encode("utf-8")), "tst")
    # NLTK leaves the language out of langs(), and so has no definition in
    # it (docs/python.md); velk lists it and has them.
    failures.check("tst" in velk_wn.langs() and "tst" not in wn.langs(),
                   "custom_lemmas: tst in langs()")
    for synset_id, texts in wn._lang_data["tst"][2].items():
        synset = wn.of2ss(synset_id)
        if synset is not None:
            failures.check(synset.definition("tst") is None
                           and velk_synset(synset).definition("tst") == texts,
                           "tst: %s definition" % synset_id)
    for lemma in wn._lang_data["tst"][1]:
        failures.check(ids(velk_wn.synsets(lemma, lang="tst"))
                       == ids(wn.synsets(lemma, lang="tst")), "tst: synsets(%r)" % lemma)
    for synset_id in wn._lang_data["tst"][0]:
        synset = wn.of2ss(synset_id)
        if synset is not None:
            failures.check(velk_synset(synset).lemma_names("tst") == synset.lemma_names("tst"),
                           "tst: %s lemma_names" % synset_id)
    failures.check(set(velk_wn.all_lemma_names(lang="tst"))
                   == {name for synset_id, found in wn._lang_data["tst"][0].items()
                       if wn.of2ss(synset_id) for name in found}, "tst: all_lemma_names")


def main():
    tabs, dict_dir, work = sys.argv[1:4]
    wn = open_nltk(tabs, dict_dir, work)
    failures = Failures()
    failures.check(velk_wn.langs() == wn.langs(),
                   "langs() %r, NLTK %r" % (velk_wn.langs(), wn.langs()))
    for code in wn.langs()[1:]:
        check_language(wn, code, failures)
    check_custom(wn, tabs, failures)
    print("%d languages, %d failures" % (len(wn.langs()) - 1, failures.count))
    return 1 if failures.count else 0


if __name__ == "__main__":
    sys.exit(main())
