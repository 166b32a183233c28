"""An NLTK program runs unchanged on velk, its import line aside: run with
each reader, it prints the same."""
import os
import subprocess
import sys

from conftest import DICT_DIR, HERE, PACKAGE, SOURCE

NLTK_IMPORT = "from nltk.corpus import wordnet as wn\n"
# NLTK's corpus loader needs nltk_data, which this machine has not got: the
# program gets NLTK's reader over the dictionary folder instead, with the
# index.sense lines of the key it looks up (after the first line, which
# NLTK's search never finds).
NLTK_READER = ("import atexit, shutil, wordnet_reader\n"
               "wn, copy = wordnet_reader.open_reader(%r)\n"
               "wordnet_reader.write_index_sense(wn, copy, [wn.synset(\"'hood.n.01\"),\n"
               "                                            wn.synset('dog.n.01')])\n"
               "atexit.register(shutil.rmtree, copy)\n" % DICT_DIR)
VELK_IMPORT = "from velk import wordnet as wn\n"


def run_with(import_line, tmp_path, name):
    with open(os.path.join(HERE, "nltk_script.py")) as script:
        text = script.read()
    assert text.count(NLTK_IMPORT) == 1
    program = tmp_path / name
    program.write_text(text.replace(NLTK_IMPORT, import_line))
    environment = dict(os.environ, PYTHONPATH=os.pathsep.join(
        [PACKAGE, os.path.join(SOURCE, "tests", "oracle")]))
    done = subprocess.run([sys.executable, "-W", "ignore", str(program)], capture_output=True,
                          text=True, env=environment, check=True)
    return done.stdout


def test_same_output_with_either_reader(tmp_path):
    expected = run_with(NLTK_READER, tmp_path, "with_nltk.py")
    assert expected.count("\n") > 100
    assert run_with(VELK_IMPORT, tmp_path, "with_velk.py") == expected
