"""velk serve's pages as HTML: the permalinks land on the synset NLTK's
reader names, a synset's relations link to the synsets NLTK gives, base
forms are followed as NLTK's morphy follows them, the completions are
NLTK's lemmas, and the pictures fall back to text when Graphviz's dot is
missing, fails or hangs (it is killed after its time)."""
import html.parser
import json
import os
import time
import urllib.parse

import pytest

from conftest import Server
from test_api import get


class Page(html.parser.HTMLParser):
    """A page's h1 text, the links of each section (by id) and its tags."""

    def __init__(self, text):
        super().__init__()
        self.h1, self.links, self.tags, self.sections = "", {}, [], []
        self._in_h1 = False
        self.feed(text)

    def handle_starttag(self, tag, attributes):
        attributes = dict(attributes)
        self.tags.append(tag)
        if tag == "section":
            self.sections.append(attributes.get("id") or attributes.get("class"))
        if tag == "h1":
            self._in_h1 = True
        href = attributes.get("href") or attributes.get("xlink:href")
        if tag == "a" and href and self.sections:
            self.links.setdefault(self.sections[-1], []).append(href)

    def handle_endtag(self, tag):
        if tag == "h1":
            self._in_h1 = False

    def handle_data(self, data):
        if self._in_h1:
            self.h1 += data


def fetch_page(server, path):
    status, _, body = get(server, path)
    return status, Page(body.decode())


def synset_link(name):
    return "/synset/" + urllib.parse.quote(name, safe="")


def test_permalinks_land_on_the_synset(server, nltk):
    dog = nltk.synset("dog.n.01")
    for path in ["/synset/dog.n.01",
                 "/sense/" + urllib.parse.quote(dog.lemmas()[0].key(), safe=""),
                 "/offset/%08d-n" % dog.offset(),
                 # A sense key as a person types it: its '%' is no escape.
                 "/sense/" + dog.lemmas()[0].key()]:
        status, page = fetch_page(server, path)
        assert (status, page.h1) == (200, "dog.n.01"), path
    for path in ["/synset/dog.n.99", "/synset/dog", "/sense/dog%251:99:99::",
                 "/offset/00000001-n", "/ili/i0"]:
        assert get(server, path)[0] == 404, path


def test_a_synset_links_every_relation_nltk_gives(server, nltk):
    for name in ["dog.n.01", "car.n.01", "run.v.01", "good.a.01"]:
        synset = nltk.synset(name)
        status, page = fetch_page(server, synset_link(name))
        assert status == 200
        shown = set(page.links.get("relations", []))
        related = (synset.hypernyms() + synset.instance_hypernyms() + synset.hyponyms()
                   + synset.member_holonyms() + synset.part_meronyms() + synset.entailments()
                   + synset.similar_tos() + synset.also_sees())
        expected = {synset_link(other.name()) for other in related}
        assert expected <= shown, (name, expected - shown)
        words = set(page.links.get("word-relations", []))
        for lemma in synset.lemmas():
            for antonym in lemma.antonyms():
                assert synset_link(antonym.synset().name()) in words, (name, antonym)
        assert ("frames" in page.sections) == bool(synset.frame_ids()), name


def test_the_hypernym_tree_holds_every_path_to_the_root(server, nltk):
    dog = nltk.synset("dog.n.01")
    status, page = fetch_page(server, "/synset/dog.n.01")
    tree = page.links["hypernym-tree"]
    for path in dog.hypernym_paths():
        assert {synset_link(s.name()) for s in path[:-1]} <= set(tree)


def test_a_word_page_follows_base_forms(server, nltk):
    for word in ["dogs", "geese", "ran", "better"]:
        status, page = fetch_page(server, "/word/" + word)
        expected = [synset_link(s.name()) for s in nltk.synsets(word)]
        assert status == (200 if expected else 404), word
        senses = [link for link in page.links.get("noun", []) + page.links.get("verb", [])
                  + page.links.get("adjective", []) + page.links.get("adverb", [])
                  if link.startswith("/synset/")]
        assert set(expected) <= set(senses), word


def test_completions_are_the_lemmas_that_begin_so(server, nltk):
    lemmas = sorted({name.lower().replace("_", " ") for name in nltk.all_lemma_names()})
    for prefix in ["dog", "hot d", "Zyg"]:
        _, _, body = get(server, "/complete?q=" + urllib.parse.quote(prefix))
        expected = [lemma for lemma in lemmas if lemma.startswith(prefix.lower())][:10]
        assert json.loads(body) == expected, prefix


def test_path_and_similarity_pages(server, nltk):
    status, page = fetch_page(server, "/path?from=dog&to=cat")
    assert status == 200
    assert {synset_link("dog.n.01"), synset_link("cat.n.01")} <= set(page.links["graph"])
    status, _, body = get(server, "/similarity?from=dog&to=cat")
    similarity = nltk.synset("dog.n.01").path_similarity(nltk.synset("cat.n.01"))
    assert status == 200 and ("path  %g" % similarity).encode() in body
    assert get(server, "/similarity?from=dog&to=qqqzzx")[0] == 404
    assert get(server, "/path?from=dog&to=qqqzzx")[0] == 404


def children_of(pid):
    found = []
    for task in os.listdir("/proc/%d/task" % pid):
        with open("/proc/%d/task/%s/children" % (pid, task)) as listed:
            found += listed.read().split()
    return found


# A dot of each kind the server must survive: missing, failing, hanging.
DOT_SCRIPTS = [None, "#!/bin/sh\necho broken >&2\nexit 1\n", "#!/bin/sh\nexec /bin/sleep 60\n"]


@pytest.mark.parametrize("script", DOT_SCRIPTS, ids=["missing", "failing", "hanging"])
def test_pictures_fall_back_to_text(tmp_path, script):
    if script is not None:
        (tmp_path / "dot").write_text(script)
        (tmp_path / "dot").chmod(0o755)
    running = Server(env=dict(os.environ, PATH=str(tmp_path)))
    try:
        start = time.monotonic()
        status, _, body = get(running, "/synset/dog.n.01")
        took = time.monotonic() - start
        page = body.decode()
        assert status == 200 and "<svg" not in page
        assert '<pre class="graph-text">' in page and "canine" in page
        assert took < 4, took  # dot gets two seconds
        assert children_of(running.process.pid) == []  # a hanging dot is killed and reaped
    finally:
        assert running.stop()[0] == 0


def test_every_kind_of_name_is_a_permalink(server, nltk):
    """A sample of synsets across the release, odd names among them (dots,
    apostrophes, slashes in a lemma): each page answers under its name and
    sense keys."""
    every = list(nltk.all_synsets())
    sample = every[::997] + [s for s in every if "'" in s.name() or "/" in s.name()][:5]
    for synset in sample:
        status, page = fetch_page(server, synset_link(synset.name()))
        assert (status, page.h1) == (200, synset.name())
        key = synset.lemmas()[-1].key()
        status, page = fetch_page(server, "/sense/" + urllib.parse.quote(key, safe=""))
        assert (status, page.h1) == (200, synset.name()), key
