"""NLTK's own lemmatizer and lesk over velk.nltk.use(), in a process whose
NLTK finds no data: reads the questions (JSON) on its standard input and
prints the answers (JSON).

    {"lemmatize": [[word, pos], ...], "lesk": [[context words, word, pos], ...],
     "script": path or null, "doctest": true or false}

NLTK's lemmatizer is imported before use() and lesk after it: a module that
took NLTK's corpus object before the call reads velk through it as well.
With "doctest", the numbers of the examples of NLTK's wordnet.doctest that
pass as the file writes them (wordnet_doctest.run_as_written).
With "script", that program (written for nltk.corpus.wordnet) runs after
the answers are printed, unchanged."""
import json
import os
import runpy
import sys

import nltk.data
from nltk.stem import WordNetLemmatizer

# NLTK_DATA names an empty folder: NLTK's own search path is cut to it, so
# that no nltk_data anywhere on the machine is read.
nltk.data.path[:] = [os.environ["NLTK_DATA"]]
try:
    nltk.data.find("corpora/wordnet")
    sys.exit("NLTK finds its WordNet corpus in %s" % os.environ["NLTK_DATA"])
except LookupError:
    pass

import velk.nltk  # noqa: E402

bridged = velk.nltk.use()

from nltk.corpus import wordnet  # noqa: E402
from nltk.wsd import lesk  # noqa: E402

questions = json.load(sys.stdin)
lemmatizer = WordNetLemmatizer()
answers = {
    "bridged": bridged,
    "lemmatize": [lemmatizer.lemmatize(word, pos) for word, pos in questions["lemmatize"]],
    "lesk": [repr(lesk(context, word, pos)) for context, word, pos in questions["lesk"]],
    "releases": {},
}
for name in bridged:
    corpus = getattr(nltk.corpus, name)
    corpus.ensure_loaded()
    answers["releases"][name] = ["%08d-%s" % (s.offset(), s.pos()) for s in corpus.synsets("dog")]
answers["version"] = wordnet.get_version()
if questions.get("doctest"):
    import warnings

    import wordnet_doctest

    with warnings.catch_warnings():
        warnings.simplefilter("ignore")
        answers["doctest"] = sorted(wordnet_doctest.run_as_written())
json.dump(answers, sys.stdout)
sys.stdout.write("\n")
sys.stdout.flush()
if questions.get("script"):
    runpy.run_path(questions["script"], run_name="__main__")
