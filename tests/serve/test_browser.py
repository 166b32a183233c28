"""velk serve in a real browser: headless Chromium driven by Selenium, as a
person uses the pages. The figures expected (how many senses, the names of
synsets) come from NLTK's reader of the release's files, a French lemma's
synsets from the tab file. One browser serves
every test (conftest.py); the browser console must stay free of errors; a
screenshot of a synset page is kept in the build folder
(VELK_ARTEFACTS)."""
import os

import pytest
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support import expected_conditions
from selenium.webdriver.support.ui import Select, WebDriverWait

from test_languages import TABS, is_lemma, read_tab, tab_lemma


@pytest.fixture(autouse=True)
def console_stays_clean(browser):
    browser.get_log("browser")  # what an earlier test left is that test's
    yield
    errors = [entry for entry in browser.get_log("browser") if entry["level"] == "SEVERE"]
    assert errors == []


def wait_for(browser, condition, seconds=10):
    return WebDriverWait(browser, seconds).until(condition)


def open_page(browser, server, path):
    browser.get(server.url.rstrip("/") + path)
    wait_for(browser, lambda b: b.execute_script("return document.readyState") == "complete")


def path_of(browser):
    return browser.current_url.split("/", 3)[3]


def test_typing_a_word_and_enter_shows_its_senses(browser, server, nltk):
    open_page(browser, server, "/")
    box = browser.find_element(By.ID, "q")
    box.send_keys("dogs")
    # The script offers the lemmas that begin with what is typed.
    wait_for(browser, lambda b: b.find_elements(By.CSS_SELECTOR, "#lemmas option"))
    offered = [o.get_attribute("value")
               for o in browser.find_elements(By.CSS_SELECTOR, "#lemmas option")]
    assert offered and all(lemma.startswith("dogs") for lemma in offered), offered
    box.send_keys(Keys.ENTER)
    wait_for(browser, expected_conditions.url_contains("/word/dogs"))
    for pos, section in (("n", "noun"), ("v", "verb")):
        shown = browser.find_elements(By.CSS_SELECTOR, "#%s li.sense" % section)
        assert len(shown) == len(nltk.synsets("dogs", pos)), section
    assert "showing dog" in browser.find_element(By.CLASS_NAME, "forms").text


def test_the_first_sense_opens_its_synset_and_a_reload_shows_it_again(browser, server, nltk):
    open_page(browser, server, "/word/dogs")
    first = nltk.synsets("dogs", "n")[0].name()
    browser.find_element(By.CSS_SELECTOR, "#noun li.sense p.words a").click()
    wait_for(browser, expected_conditions.url_contains("/synset/"))
    assert path_of(browser) == "synset/" + first
    shown = browser.find_element(By.TAG_NAME, "main").text
    assert browser.find_element(By.TAG_NAME, "h1").text == first
    browser.refresh()
    wait_for(browser, lambda b: b.execute_script("return document.readyState") == "complete")
    assert path_of(browser) == "synset/" + first
    assert browser.find_element(By.TAG_NAME, "main").text == shown


def test_a_lemma_of_another_language_from_the_selector(browser, server, nltk):
    if not TABS:
        pytest.skip("the build has no Open Multilingual Wordnet")
    _, lines = read_tab(os.path.join(TABS, "fra", "wn-data-fra.tab"))
    first = next(f[0] for f in lines if is_lemma(f, "fra") and tab_lemma(f) == "chien")
    expected = nltk.synset_from_pos_and_offset(first[-1], int(first[:8])).name()
    open_page(browser, server, "/")
    Select(browser.find_element(By.ID, "lang")).select_by_value("fra")
    box = browser.find_element(By.ID, "q")
    box.send_keys("chien")
    box.send_keys(Keys.ENTER)
    wait_for(browser, expected_conditions.url_contains("lang=fra"))
    assert path_of(browser) == "word/chien?lang=fra"
    link = browser.find_element(By.CSS_SELECTOR, "#synsets li.sense p.words a")
    assert link.get_attribute("href").endswith("/synset/" + expected)
    # The selector keeps the language for the next word.
    chosen = Select(browser.find_element(By.ID, "lang")).first_selected_option
    assert chosen.get_attribute("value") == "fra"


def test_a_sense_key_typed_as_it_is_opens_its_synset(browser, server, nltk):
    dog = nltk.synset("dog.n.01")
    open_page(browser, server, "/sense/" + dog.lemmas()[0].key())
    assert browser.find_element(By.TAG_NAME, "h1").text == dog.name()


def test_the_hypernym_tree_opens_down_to_the_root(browser, server, nltk):
    dog = nltk.synset("dog.n.01")
    root = dog.root_hypernyms()[0]
    open_page(browser, server, "/synset/dog.n.01")
    tree = browser.find_element(By.ID, "hypernym-tree")
    # Selenium reads the text of shown elements only: textContent finds the
    # hidden ones too.

    def links_to_root():
        return [a for a in tree.find_elements(By.TAG_NAME, "a")
                if a.get_attribute("textContent") == root.lemma_names()[0]]

    # A closed <details> hides its content from rendering, not from
    # layout: checkVisibility tells.
    def shown(link):
        return browser.execute_script("return arguments[0].checkVisibility()", link)

    hidden = links_to_root()
    assert hidden and not any(shown(a) for a in hidden)
    # Each click opens one level: as many as the longest way up, no more.
    longest = max(len(path) for path in dog.hypernym_paths())
    for _ in range(longest):
        closed = tree.find_elements(By.CSS_SELECTOR, "details:not([open]) > summary")
        if not closed:
            break
        for summary in closed:
            if shown(summary):
                # A person clicks the marker at the left, not the link.
                ActionChains(browser).move_to_element_with_offset(
                    summary, -summary.size["width"] // 2 + 6, 0).click().perform()
    assert not tree.find_elements(By.CSS_SELECTOR, "details:not([open])")
    opened = links_to_root()
    assert len(opened) == len(hidden) and all(shown(a) for a in opened)


def test_a_relation_opens_its_synset_and_back_returns(browser, server, nltk):
    canine = nltk.synset("dog.n.01").hypernyms()[0]
    open_page(browser, server, "/synset/dog.n.01")
    relations = browser.find_element(By.ID, "relations")
    link = relations.find_element(By.PARTIAL_LINK_TEXT, canine.lemma_names()[0])
    link.click()
    wait_for(browser, expected_conditions.url_contains("/synset/" + canine.name()))
    assert browser.find_element(By.TAG_NAME, "h1").text == canine.name()
    browser.back()
    wait_for(browser, expected_conditions.url_contains("/synset/dog.n.01"))
    assert browser.find_element(By.TAG_NAME, "h1").text == "dog.n.01"


def test_the_path_page_draws_linked_nodes(browser, server, nltk):
    open_page(browser, server, "/path?from=dog&to=cat")
    links = browser.find_elements(By.CSS_SELECTOR, ".picture svg a")
    targets = [browser.execute_script("return arguments[0].getAttribute('xlink:href')", a)
               for a in links]
    assert len(links) >= 2
    assert all("/synset/" in target for target in targets), targets
    names = {target.rsplit("/synset/", 1)[1] for target in targets}
    assert {nltk.synsets("dog")[0].name(), nltk.synsets("cat")[0].name()} <= names
    # A node of the picture opens its synset's page.
    browser.execute_script("arguments[0].dispatchEvent(new MouseEvent('click', "
                           "{bubbles: true, cancelable: true}))", links[-1])
    wait_for(browser, lambda b: path_of(b) in {"synset/" + n for n in names})


def test_pages_fit_a_phone(browser, server):
    browser.set_window_size(390, 844)
    try:
        for path in ("/word/dogs", "/synset/dog.n.01", "/path?from=dog&to=cat", "/"):
            open_page(browser, server, path)
            wide, room = browser.execute_script(
                "return [document.documentElement.scrollWidth, window.innerWidth]")
            assert wide <= room, (path, wide, room)
    finally:
        browser.set_window_size(1000, 1400)


def test_a_screenshot_is_kept(browser, server):
    folder = os.environ.get("VELK_ARTEFACTS", ".")
    open_page(browser, server, "/synset/dog.n.01")
    path = os.path.join(folder, "serve-synset-dog.png")
    assert browser.save_screenshot(path)
    with open(path, "rb") as picture:
        assert picture.read(8) == b"\x89PNG\r\n\x1a\n"
