"""Several releases in one process: velk.wordnet (the main release) beside
the reader of each further release a build made with VELK_RELEASES
(velk.wordnet2025, velk.wordnet31), each over its own library and each
checked against that release's own independent reading: NLTK's reader of
its folder for WordNet's format, a plain reading of the YAML with
python3-yaml for the Open English WordNet. The build gives each further
release's library as VELK_LIBRARY_<ID> and its folder as
VELK_RELEASE_DIR_<ID>."""
import ast
import atexit
import functools
import importlib
import inspect
import os
import shutil

import pytest
import yaml

from conftest import DICT_DIR, notice_line

WORDS = [("dog", "n"), ("run", "v"), ("good", "a"), ("quickly", "r")]
# Reader module -> the short name of its release.
READERS = {"velk.wordnet2025": "oewn2025", "velk.wordnet31": "wn31"}


def release_folder(release):
    folder = os.environ.get("VELK_RELEASE_DIR_" + release.upper())
    if not folder or not os.environ.get("VELK_LIBRARY_" + release.upper()):
        pytest.skip("the build made no %s library (configure with -DVELK_RELEASES)" % release)
    return folder


@functools.lru_cache(maxsize=None)
def nltk_reader(folder):
    import wordnet_reader

    reader, copy = wordnet_reader.open_reader(folder)
    atexit.register(shutil.rmtree, copy)
    return reader


def senses_from_nltk(folder, word, pos):
    return [(s.lemma_names(), s.definition()) for s in nltk_reader(folder).synsets(word, pos)]


@functools.lru_cache(maxsize=None)
def read_yaml(path):
    loader = getattr(yaml, "CSafeLoader", yaml.SafeLoader)
    with open(path, encoding="utf-8") as f:
        return yaml.load(f, Loader=loader)


def senses_from_yaml(folder, word, pos):
    """The entry's senses in order, each synset's members and definitions,
    read from the YAML files as they stand."""
    entry = read_yaml(os.path.join(folder, "yaml", "entries-%s.yaml" % word[0]))[word]
    keys = (pos, "s" if pos == "a" else pos)
    wanted = [sense["synset"] for key, value in entry.items() if key in keys
              for sense in value["sense"]]
    synsets = {}
    for name in os.listdir(os.path.join(folder, "yaml")):
        if name.startswith({"n": "noun.", "v": "verb.", "a": "adj.", "r": "adv."}[pos]):
            synsets.update(read_yaml(os.path.join(folder, "yaml", name)))
    return [([m.replace(" ", "_") for m in synsets[s]["members"]],
             "; ".join(synsets[s]["definition"])) for s in wanted]


def expected_senses(folder, word, pos):
    if os.path.exists(os.path.join(folder, "data.noun")):
        return senses_from_nltk(folder, word, pos)
    return senses_from_yaml(folder, word, pos)


def answered(reader, word, pos):
    return [(s.lemma_names(), s.definition()) for s in reader.synsets(word, pos)]


@pytest.mark.parametrize("module, release", sorted(READERS.items()))
def test_one_process_reads_both_releases(module, release):
    folder = release_folder(release)
    main = importlib.import_module("velk.wordnet")
    other = importlib.import_module(module)
    assert other.lib is not main.lib
    assert other.Synset is not main.Synset
    differ = 0
    for word, pos in WORDS:
        assert answered(main, word, pos) == expected_senses(DICT_DIR, word, pos), (word, pos)
        assert answered(other, word, pos) == expected_senses(folder, word, pos), (module, word)
        differ += answered(main, word, pos) != answered(other, word, pos)
    # The two are different releases, asked alternately in one process.
    assert differ > 0
    assert main.synset("dog.n.01").definition() == expected_senses(DICT_DIR, "dog", "n")[0][1]


@pytest.mark.parametrize("module, release", sorted(READERS.items()))
def test_each_reader_gives_its_release_notice(module, release):
    folder = release_folder(release)
    main = importlib.import_module("velk.wordnet")
    other = importlib.import_module(module)
    assert notice_line(folder) in other.license()
    assert notice_line(DICT_DIR) in main.license()
    assert notice_line(DICT_DIR) not in other.license()


@pytest.mark.parametrize("module, release", sorted(READERS.items()))
def test_each_reader_gives_its_release_version(module, release):
    """get_version() as the release's own files name it (data.noun's
    licence lines, the edition's README: 2025), and citation() as its
    authors ask: the edition's canonical paper."""
    import edition_reader

    folder = release_folder(release)
    other = importlib.import_module(module)
    name = edition_reader.release_name(folder)
    assert name is not None and other.get_version() == name.split()[-1]
    is_edition = name.startswith("Open English WordNet")
    assert ("McCrae, John P." in other.citation()) == is_edition
    assert "Fellbaum, Christiane" in other.citation()


@pytest.mark.parametrize("module, release", sorted(READERS.items()))
def test_a_synset_of_another_release_is_refused_by_name(module, release):
    """A synset or lemma of one release given to another's reader: the error
    names both releases rather than "expected a Synset, not Synset"."""
    release_folder(release)
    main = importlib.import_module("velk.wordnet")
    other = importlib.import_module(module)
    mine, theirs = other.synsets("dog")[0], main.synset("cat.n.01")
    calls = [lambda: mine.path_similarity(theirs), lambda: mine.lowest_common_hypernyms(theirs),
             lambda: mine.shortest_path_distance(theirs),
             lambda: other.lemma_count(theirs.lemmas()[0])]
    assert main._release() != other._release()
    for call in calls:
        with pytest.raises(TypeError) as refused:
            call()
        assert "of %s given to the %s reader" % (main._release(), other._release()) in str(
            refused.value)


def stub_names(module):
    """The names a module's stub (velk/NAME.pyi, for static tools) declares,
    by name: its definition for a function, else None. A star import takes
    the other stub's names, as type checkers read it."""
    import velk

    path = os.path.join(os.path.dirname(velk.__file__), module.split(".")[-1] + ".pyi")
    with open(path, encoding="utf-8") as f:
        tree = ast.parse(f.read(), path)
    names = {}
    for node in tree.body:
        if isinstance(node, ast.ImportFrom):
            for alias in node.names:
                if alias.name == "*":
                    names.update(stub_names(node.module))
                elif alias.asname == alias.name:
                    names[alias.name] = None
        elif isinstance(node, (ast.FunctionDef, ast.ClassDef)):
            names[node.name] = node if isinstance(node, ast.FunctionDef) else None
        elif isinstance(node, ast.AnnAssign):
            names[node.target.id] = None
    return {name: node for name, node in names.items() if not name.startswith("_")}


def stub_parameters(function):
    """A stub's function's parameters, (name, default): the default is
    inspect.Parameter.empty where the stub gives none, Ellipsis where it
    writes `...` (some default)."""
    arguments = function.args
    defaults = [None] * (len(arguments.args) - len(arguments.defaults)) + arguments.defaults
    return [(a.arg, inspect.Parameter.empty if d is None else
             Ellipsis if isinstance(d, ast.Constant) and d.value is Ellipsis else
             ast.literal_eval(d)) for a, d in zip(arguments.args, defaults)]


def runtime_parameters(function, stubbed):
    """The function's own (name, default), each default given as Ellipsis
    where the stub's is and the function has one."""
    return [(p.name, Ellipsis if p.default is not p.empty and (p.name, Ellipsis) in stubbed
             else p.default) for p in inspect.signature(function).parameters.values()]


@pytest.mark.parametrize("module", ["velk.wordnet"] + sorted(READERS))
def test_each_stub_declares_the_names_its_reader_binds(module):
    """velk/wordnet.pyi (and each release's stub, which takes its names)
    shows static tools what Reader.bind puts in the module at import: the
    same names as dir(), each function with the reader's parameters and
    defaults. A failure names the stub to change."""
    declared = stub_names(module)
    assert sorted(declared) == sorted(stub_names("velk.wordnet")), module
    if module in READERS:
        release_folder(READERS[module])
    reader = importlib.import_module(module)
    stub = "velk/%s.pyi" % module.split(".")[-1]
    assert sorted(declared) == dir(reader), "%s: declare %s, remove %s" % (
        stub, sorted(set(dir(reader)) - set(declared)), sorted(set(declared) - set(dir(reader))))
    for name, function in declared.items():
        if function is not None:
            expected = stub_parameters(function)
            assert runtime_parameters(getattr(reader, name), expected) == expected, (
                "%s: %s's parameters" % (stub, name))
