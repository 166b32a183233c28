"""NLTK's own WordNet doctest (nltk/test/wordnet.doctest, as NLTK's package
ships it), example by example, against any reader: its imports of NLTK's
reader become the reader given, and for velk its imports of NLTK's IC
reader, information_content and lemmatizer become velk's. Each example's
outcome is recorded; one failing example does not stop the others (later
ones may still depend on what it would have set)."""
import doctest
import os

import nltk
import nltk.stem.wordnet

DOCTEST = os.path.join(os.path.dirname(nltk.__file__), "test", "wordnet.doctest")
FLAGS = doctest.ELLIPSIS | doctest.NORMALIZE_WHITESPACE

_READER_IMPORTS = {
    "from nltk.corpus import wordnet as wn\n": "wn = READER\n",
    "from nltk.corpus import wordnet\n": "wordnet = READER\n",
}
_VELK_IMPORTS = {
    "from nltk.corpus import wordnet_ic\n": "from velk import wordnet_ic\n",
    "from nltk.corpus.reader.wordnet import information_content\n":
        "from velk.wordnet import information_content\n",
    "from nltk.stem.wordnet import WordNetLemmatizer\n":
        "from velk.stem import WordNetLemmatizer\n",
}


def read_examples():
    with open(DOCTEST, encoding="utf-8") as text:
        return doctest.DocTestParser().get_examples(text.read())


class _Recorder(doctest.DocTestRunner):
    def __init__(self):
        super().__init__(optionflags=FLAGS)
        self.passed = set()

    def report_success(self, out, test, example, got):
        self.passed.add(test.examples.index(example))

    def report_failure(self, out, test, example, got):
        pass

    def report_unexpected_exception(self, out, test, example, exc_info):
        pass


def run(reader, velk=False):
    """The numbers of the examples that pass with the reader (velk's module,
    or NLTK's reader with velk false), out of read_examples()."""
    rewrites = dict(_READER_IMPORTS, **(_VELK_IMPORTS if velk else {}))
    examples = read_examples()
    for example in examples:
        example.source = rewrites.get(example.source, example.source)
    kept = nltk.stem.wordnet.wn
    if not velk:
        # NLTK's lemmatizer reads the module's reader.
        nltk.stem.wordnet.wn = reader
    try:
        return _passed(examples, {"READER": reader})
    finally:
        nltk.stem.wordnet.wn = kept


def run_as_written():
    """The numbers of the examples that pass as the file writes them, every
    import NLTK's own: in a process where velk.nltk.use() has handed NLTK's
    corpus objects velk's readers."""
    return _passed(read_examples(), {})


def listing_english_alone(examples, reader):
    """The example NLTK's reader passes by listing English alone until a
    language is read (wn.langs() is ['eng']): one a reader that holds
    languages from the start answers otherwise (docs/python.md)."""
    if reader.langs() == ["eng"]:
        return set()
    return {k for k, example in enumerate(examples) if example.source.strip() == "wn.langs()"}


def _passed(examples, globs):
    test = doctest.DocTest(examples, globs, "wordnet.doctest", DOCTEST, 0, None)
    recorder = _Recorder()
    recorder.run(test, out=lambda text: None, clear_globs=True)
    return recorder.passed
