"""velk serve's other languages, those of the Open Multilingual Wordnet that
libvelkl holds. Over the build's own languages the pages must show what
the tab files give (read here as plain text): a synset's lemmas in each
language in the file's order, and a lemma's synsets in a language in the
file's order, found from the search box's form. A fixture's language whose
every text is HTML's specials (fixture/) must come out escaped, and a
velk whose libvelkx finds no libvelkl serves English pages without a
language selector or section."""
import html.parser
import os
import urllib.parse

import pytest

from conftest import Server
from test_api import get

TABS = os.environ.get("VELK_LANGUAGES_TABS", "")
FIXTURE_TAB = os.path.join(os.path.dirname(__file__), "fixture", "hostile", "wn-data-heb.tab")

needs_tabs = pytest.mark.skipif(not TABS, reason="the build has no Open Multilingual Wordnet")


def read_tab(path):
    """The header's fields and the lines (synset, type, value...) of a tab
    file."""
    with open(path, encoding="utf-8") as tab:
        header = tab.readline().rstrip("\n").lstrip("#").split("\t")
        lines = [line.rstrip("\n").split("\t") for line in tab
                 if line.strip() and not line.startswith("#")]
    return [field.strip() for field in header], lines


def is_lemma(fields, code):
    """A lemma line: the type lemma, alone or after the language (not
    arb's lemma:root and the like)."""
    return fields[1] in ("lemma", code + ":lemma")


def tab_lemma(fields):
    return fields[2].strip().replace("_", " ")


class LanguagePage(html.parser.HTMLParser):
    """What a page shows of the languages, as a browser reads it (entities
    decoded): the language selector's options, the synset page's section
    by language code (its lemma links with their href and dir, its licence
    link's text), the lookup page's offsets in order, and every text."""

    def __init__(self, text):
        super().__init__()
        self.options, self.selected, self.languages, self.offsets = [], None, {}, []
        self.text, self.hrefs = [], []
        self._open, self._code, self._link = [], None, None
        self.feed(text)

    def handle_starttag(self, tag, attributes):
        attributes = dict(attributes)
        classes = (attributes.get("class") or "").split()
        self._open.append((tag, classes, attributes.get("id")))
        if tag == "option":
            self.options.append(attributes["value"])
            if "selected" in attributes:
                self.selected = attributes["value"]
        if tag == "a":
            href = attributes.get("href", "")
            self.hrefs.append(href)
            self._link = {"href": href, "dir": attributes.get("dir"), "text": ""}
            if href.startswith("/offset/") and self._inside("section", "synsets"):
                self.offsets.append(href[len("/offset/"):])

    def _inside(self, tag, name):
        """Within an element tag whose class or id is name."""
        return any(t == tag and (name in c or i == name) for t, c, i in self._open)

    def handle_endtag(self, tag):
        while self._open and self._open.pop()[0] != tag:
            pass
        if tag == "a" and self._link is not None:
            link, self._link = self._link, None
            if self._code and self._inside("section", "languages"):
                entry = self.languages[self._code]
                if self._inside("dd", "lemmas"):
                    entry["lemmas"].append(link)
                elif "licence" in link["href"]:
                    entry["licence"] = link["text"]

    def handle_data(self, data):
        self.text.append(data)
        if self._link is not None:
            self._link["text"] += data
        if self._inside("section", "languages") and self._inside("span", "code"):
            self._code = data
            self.languages[data] = {"lemmas": [], "licence": None}


def fetch(server, path):
    status, headers, body = get(server, path)
    return status, headers, body.decode(), LanguagePage(body.decode())


# Languages of the synset dog.n.01 (02084071-n) and their files: Latin,
# Arabic (right to left, with lemma:root lines that are no lemmas) and
# Chinese script.
SYNSET_CASES = [("fra", "fra/wn-data-fra.tab"), ("arb", "arb/wn-data-arb.tab"),
                ("cmn", "cow/wn-data-cmn.tab")]


@needs_tabs
def test_a_synset_shows_each_language_s_lemmas_in_the_file_s_order(server):
    status, _, _, page = fetch(server, "/offset/02084071-n")
    assert status == 200
    for code, file in SYNSET_CASES:
        header, lines = read_tab(os.path.join(TABS, file))
        expected = [tab_lemma(f) for f in lines if f[0] == "02084071-n" and is_lemma(f, code)]
        shown = page.languages[code]
        assert [link["text"] for link in shown["lemmas"]] == expected, code
        # Each lemma opens its own lookup in its language, its direction
        # the text's.
        assert [link["href"] for link in shown["lemmas"]] == [
            "/word/%s?lang=%s" % (urllib.parse.quote(lemma, safe=""), code)
            for lemma in expected], code
        assert {link["dir"] for link in shown["lemmas"]} == {"auto"}, code
        assert shown["licence"] == header[3], code


@needs_tabs
def test_a_lemma_s_synsets_in_a_language_from_the_search_box(server):
    tabs = sorted(os.path.relpath(os.path.join(folder, name), TABS)
                  for folder, _, names in os.walk(TABS) for name in names
                  if name.startswith("wn-data-") and name.endswith(".tab"))
    _, lines = read_tab(os.path.join(TABS, "fra", "wn-data-fra.tab"))
    expected = [f[0] for f in lines if is_lemma(f, "fra") and tab_lemma(f).lower() == "chien"]
    assert expected[0] == "02084071-n"
    status, headers, _, _ = fetch(server, "/search?q=chien&lang=fra")
    assert (status, headers["Location"]) == (303, "/word/chien?lang=fra")
    status, _, _, page = fetch(server, "/word/chien?lang=fra")
    assert status == 200 and page.offsets == expected
    # The selector: English first, then one language per tab file, the
    # page's own chosen.
    assert page.options[0] == "eng" and len(page.options) == 1 + len(tabs)
    assert len(set(page.options)) == len(page.options) and page.selected == "fra"
    assert fetch(server, "/word/qqqzzx?lang=fra")[0] == 404
    assert fetch(server, "/word/chien?lang=xx")[0] == 400
    # A language's notices: its licence file, whole, in the ISO-8859-1 it
    # declares.
    status, headers, _, page = fetch(server, "/licence/fra")
    with open(os.path.join(TABS, "fra", "LICENSE"), encoding="iso-8859-1") as licence:
        assert status == 200 and licence.read().strip() in "".join(page.text)


def served_with(folder):
    """velk serve whose libvelkx (and what it loads beside it) is the
    folder's."""
    return Server(env=dict(os.environ, LD_LIBRARY_PATH=folder))


def test_a_language_s_hostile_texts_are_escaped():
    header, lines = read_tab(FIXTURE_TAB)
    lemmas = [tab_lemma(f) for f in lines if is_lemma(f, "heb")]
    texts = [f[-1] for f in lines if not is_lemma(f, "heb")] + lemmas + [header[0], header[3]]
    with open(os.path.join(os.path.dirname(FIXTURE_TAB), "LICENSE"), encoding="utf-8") as notice:
        texts.append(notice.read().strip())
    running = served_with(os.environ["VELK_HOSTILE_LIBRARY"])
    try:
        pages = ["/offset/02084071-n", "/", "/licence", "/licence/heb",
                 "/word/" + urllib.parse.quote(lemmas[1], safe="") + "?lang=heb",
                 "/word/%3Cscript%3E?lang=heb"]
        shown = ""
        for path in pages:
            status, _, body, page = fetch(running, path)
            assert status == (404 if "script" in path else 200), path
            # No text of the file reaches the page as markup ...
            for raw in ("<b>", "<script>", "<i>", "<BY>", "<x>", "<a href=\"x\">"):
                assert raw not in body, (path, raw)
            assert not [href for href in page.hrefs if href.startswith("javascript")], path
            shown += "".join(page.text) + "\n"
        # ... and each reads as the file gives it.
        for text in texts:
            assert text in shown, text
        _, _, _, page = fetch(running, "/offset/02084071-n")
        assert [link["text"] for link in page.languages["heb"]["lemmas"]] == lemmas
    finally:
        assert running.stop()[0] == 0


def test_without_the_languages_library_the_pages_are_english():
    running = served_with(os.environ["VELK_NO_LANGUAGES_LIBRARY"])
    try:
        for path in ["/", "/word/dog", "/offset/02084071-n", "/licence"]:
            status, _, body, page = fetch(running, path)
            assert status == 200 and page.options == [] and not page.languages, path
            assert 'id="languages"' not in body and 'id="language-list"' not in body, path
        for path in ["/word/chien?lang=fra", "/licence/fra"]:
            status, _, body, _ = fetch(running, path)
            assert status == 400 and "English alone" in body, path
        status, headers, _, _ = fetch(running, "/search?q=dog&lang=eng")
        assert (status, headers["Location"]) == (303, "/word/dog")
    finally:
        assert running.stop()[0] == 0
