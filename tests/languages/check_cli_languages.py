#!/usr/bin/env python3
"""velk --lang over the fixture's languages, against NLTK's reader.

    check_cli_languages.py VELK FIXTURE_LIBRARY_DIR NO_LANGUAGES_DIR TABS WORDNET WORK

velk runs with the fixture's libvelkl beside the libvelkx it loads
(LD_LIBRARY_PATH, which comes before the program's run path): lookups in a
language as text and JSON, a synset's languages, and the usage errors of
--lang, among them a velk whose libvelkx finds no libvelkl; velk serve's
/api/lookup with lang.
"""
import json
import os
import subprocess
import sys
import urllib.request
import warnings

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_languages import make_omw_links  # noqa: E402


def run(velk, library, *words):
    env = dict(os.environ, LD_LIBRARY_PATH=library)
    result = subprocess.run([velk, *words], env=env, capture_output=True, text=True)
    return result.returncode, result.stdout, result.stderr


def main():
    velk, library, none, tabs, wordnet, work = sys.argv[1:7]
    from nltk.corpus.reader import CorpusReader, WordNetCorpusReader
    with warnings.catch_warnings():
        warnings.simplefilter("ignore")
        wn = WordNetCorpusReader(wordnet, CorpusReader(make_omw_links(tabs, work),
                                                       r".*/wn-data-.*\.tab"))
    failures = []

    def check(ok, message):
        if not ok:
            failures.append(message)
            print("FAIL: " + message)

    # Lookups as NLTK's synsets(lemma, lang=), in order, any case.
    for lang, lemma in [("fra", "chien"), ("fra", "CHIEN"), ("fra", "école"), ("ell", "ΣΚΎΛΟΣ"),
                        ("fra_gamma", "cabot"), ("fra", "Canis familiaris")]:
        status, out, err = run(velk, library, "--json", "--lang", lang, lemma)
        answer = json.loads(out)["words"][0]
        names = [s["name"] for s in answer["synsets"]]
        expected = [s.name() for s in wn.synsets(lemma.replace(" ", "_"), lang=lang)]
        check(status == 0 and names == expected and answer["lang"] == lang,
              "%s %s: %r, NLTK %r (%d %s)" % (lang, lemma, names, expected, status, err))
        for synset in answer["synsets"]:
            nltk_synset = wn.synset(synset["name"])
            texts = synset["texts"]
            check([t.replace(" ", "_") for t in texts["lemmas"]] == nltk_synset.lemma_names(lang)
                  and texts["definitions"] == (nltk_synset.definition(lang) or [])
                  and texts["examples"] == (nltk_synset.examples(lang) or []),
                  "%s %s: texts %r" % (lang, synset["name"], texts))
    status, out, err = run(velk, library, "--lang", "fra", "chien")
    check(status == 0 and out.startswith("fra chien\n   1. dog, domestic dog, Canis familiaris")
          and "      fra: chien, Canis familiaris, chien\n" in out
          and "        un animal domestique\n" in out, "text lookup: %r" % out)
    status, out, err = run(velk, library, "--lang", "fra", "fantôme")
    check(status == 1 and out == "" and "no fra lemma 'fantôme'" in err,
          "unmapped lemma: %d %r %r" % (status, out, err))
    # A synset's languages, all of them or those named.
    dog = json.loads(run(velk, library, "--json", "--lang", "fra", "chien")[1])
    number = str(dog["words"][0]["synsets"][0]["synset"])
    status, out, err = run(velk, library, "--json", "synset", "--lang", "all", number)
    languages = json.loads(out)["synset"]["languages"]
    check([entry["lang"] for entry in languages] == ["fra", "ell", "fra_gamma"]
          and languages[2]["lemmas"] == ["cabot"], "synset --lang all: %r" % languages)
    status, out, err = run(velk, library, "synset", number, "--lang", "ell")
    check(status == 0 and out.endswith("languages:\n  ell: σκυ\u0301λος, σκύλος\n"),
          "synset --lang ell: %r" % out)
    # The usage errors.
    for words, library_dir, message in [
            (["--lang", "xx", "chien"], library,
             "--lang: unknown language 'xx'; use all or one of fra ell fra_gamma"),
            (["--lang", "fra", "hypernyms", "chien"], library,
             "--lang is for lookup and synset, not hypernyms"),
            (["--lang", "", "chien"], library, "--lang needs a language"),
            (["--lang", "fra", "chien"], none, "--lang: this velk finds no languages")]:
        status, out, err = run(velk, library_dir, *words)
        check(status == 2 and out == "" and message in err,
              "%r: %d %r %r" % (words, status, out, err))
    # velk serve's /api/lookup with lang: the document velk --json prints.
    env = dict(os.environ, LD_LIBRARY_PATH=library)
    server = subprocess.Popen([velk, "serve", "--port", "0"], env=env, stdout=subprocess.PIPE,
                              stderr=subprocess.DEVNULL, text=True)
    try:
        url = server.stdout.readline().strip()
        with urllib.request.urlopen(url + "api/lookup?word=chien&lang=fra") as response:
            served = response.read().decode("utf-8")
        printed = run(velk, library, "--json", "lookup", "--lang", "fra", "chien")[1]
        check(json.loads(served) == json.loads(printed),
              "served %r, printed %r" % (served, printed))
    finally:
        server.terminate()
        server.wait()
    print("%d failures" % len(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
