"""Shared set-up of the Python package's tests: the package the build staged
with its C part (VELK_PYTHON_DIR, which CTest sets), else the one of the
source tree (python/), the library the build made (VELK_LIBRARY, which CTest sets),
and NLTK's reader over the WordNet files the image is made from
(VELK_WORDNET_DIR, which CTest sets; Princeton's WordNet 3.0 of sources/ by
default) as the oracle."""
import os
import re
import shutil
import sys

import pytest

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.normpath(os.path.join(HERE, "..", ".."))
PACKAGE = os.environ.get("VELK_PYTHON_DIR") or os.path.join(SOURCE, "python")
sys.path.insert(0, PACKAGE)
sys.path.insert(0, os.path.join(SOURCE, "tests", "oracle"))

DICT_DIR = (os.environ.get("VELK_WORDNET_DIR")
            or os.path.join(SOURCE, "sources", "wordnet-3.0", "dict"))
PARTS = ("noun", "verb", "adj", "adv")


def notice_line(folder):
    """A line the notice of a release's folder holds, read from its own
    files: the copyright line of data.noun's licence lines, or the first
    line of the edition's LICENSE.md."""
    noun = os.path.join(folder, "data.noun")
    if os.path.exists(noun):
        with open(noun, encoding="latin-1") as lines:
            found = re.search(r"WordNet \d+\.\d+ Copyright \d+ by Princeton University",
                              lines.read(4000))
        return found.group(0)
    with open(os.path.join(folder, "LICENSE.md"), encoding="utf-8") as lines:
        return lines.readline().strip()


def has_exception_lists():
    return all(os.path.exists(os.path.join(DICT_DIR, part + ".exc")) for part in PARTS)


# For the tests of the exception lists themselves: WordNet 3.1 has none.
needs_exception_lists = pytest.mark.skipif(
    not has_exception_lists(), reason="%s has no exception lists (noun.exc, ...)" % DICT_DIR)


@pytest.fixture(scope="session")
def nltk_reader():
    """NLTK's reader and the folder of its copy of the files."""
    import wordnet_reader

    if not os.path.exists(os.path.join(DICT_DIR, "data.noun")):
        pytest.skip("NLTK's WordNet reader reads WordNet's database files, and %s holds none"
                    % DICT_DIR)
    reader, folder = wordnet_reader.open_reader(DICT_DIR)
    yield reader, folder
    shutil.rmtree(folder)


@pytest.fixture(scope="session")
def nltk_wn(nltk_reader):
    return nltk_reader[0]


@pytest.fixture(scope="session")
def velk_wn():
    from velk import wordnet

    return wordnet


@pytest.fixture(scope="session")
def nltk_sensed(nltk_reader):
    """NLTK's reader over a copy of the files with an index.sense, which
    NLTK's lemma_from_key reads (and Debian's files lack): written from
    NLTK's own keys and tag counts of every lemma."""
    import tempfile

    import wordnet_reader

    reader, folder = nltk_reader
    sensed = tempfile.mkdtemp(prefix="velk-wordnet-sensed-")
    for name in os.listdir(folder):
        shutil.copy(os.path.join(folder, name), sensed)
    wordnet_reader.write_index_sense(reader, sensed)
    yield wordnet_reader._Reader(sensed, None)
    shutil.rmtree(sensed)
