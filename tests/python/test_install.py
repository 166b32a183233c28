"""The package installed as a user installs it, offline, each time into a
fresh virtual environment: `pip install ./python` (the package alone, the
library named by VELK_LIBRARY), the wheel of python/build-wheel (the
library inside it, no VELK_LIBRARY), and the source `cmake --install`
puts in PREFIX/share/velk/python (the installed library, no VELK_LIBRARY,
the installed folder left as it was). All hold the licence and notice."""
import os
import shutil
import subprocess
import sys
import sysconfig
import zipfile

import pytest

from conftest import DICT_DIR, PACKAGE, SOURCE, notice_line

# A package index at a port where nothing listens.
NO_INDEX = "http://127.0.0.1:9/simple"
PROGRAM = ("import os, velk, velk._library as l, velk.wordnet as w; "
           "print(velk.synsets('dog')[0].name()); "
           "print(os.path.dirname(velk.__file__)); print(l.lib._name); print(w._core is not None)")
# Whether this Python can build the package's C part (its headers are
# installed: python3-dev), which every install below then holds.
HAS_HEADERS = os.path.exists(os.path.join(sysconfig.get_paths()["include"], "Python.h"))
# The wheel's tags: this Python, this platform.
PYTHON_TAG = "cp%d%d" % sys.version_info[:2]
WHEEL_TAGS = "-%s-%s-%s.whl" % (PYTHON_TAG, PYTHON_TAG,
                                sysconfig.get_platform().replace("-", "_").replace(".", "_"))


def make_environment(folder):
    subprocess.run([sys.executable, "-m", "venv", str(folder)], check=True)
    return str(folder / "bin" / "python")


def run(command, **environment):
    clean = {k: v for k, v in os.environ.items() if k not in ("VELK_LIBRARY", "PYTHONPATH")}
    clean.update(environment)
    done = subprocess.run(command, capture_output=True, text=True, env=clean, cwd="/")
    assert done.returncode == 0, done.stderr
    return done.stdout.splitlines()


def assert_licences_in(folder, python, **environment):
    """The package's licence and its release's notices, as the source keeps
    them, and license() reading that release's."""
    notices = [name for name in os.listdir(folder) if "LICENSE" in name]
    assert "LICENSE" in notices and len(notices) > 1, notices
    for name in notices:
        with open(os.path.join(folder, name)) as installed, \
                open(os.path.join(SOURCE, name)) as source:
            assert installed.read() == source.read(), name
    text = run([python, "-c", "import velk.wordnet as w; print(w.license())"], **environment)
    assert notice_line(DICT_DIR) in "\n".join(text)


@pytest.fixture(scope="module")
def build_dir():
    folder = os.environ.get("VELK_BUILD_DIR")
    if not folder:
        pytest.skip("VELK_BUILD_DIR names no build tree")
    return folder


def test_pip_install_of_the_source(tmp_path):
    # pip builds in the folder it is given: a copy keeps the tree clean.
    source = tmp_path / "python"
    shutil.copytree(os.path.join(SOURCE, "python"), source)
    python = make_environment(tmp_path / "venv")
    # The plain command; an index that refuses every connection shows that it
    # needs none.
    run([python, "-m", "pip", "install", str(source)], PIP_INDEX_URL=NO_INDEX)
    name, folder, _, core = run([python, "-c", PROGRAM],
                                VELK_LIBRARY=os.environ["VELK_LIBRARY"])
    assert name == "dog.n.01"
    assert core == str(HAS_HEADERS)
    assert folder.startswith(str(tmp_path / "venv"))
    assert_licences_in(folder, python, VELK_LIBRARY=os.environ["VELK_LIBRARY"])


def test_pip_install_without_a_compiler(tmp_path):
    """The C part is optional: where it cannot be built (here a compiler
    that always fails), the install goes on and the reader runs its Python
    part."""
    source = tmp_path / "python"
    shutil.copytree(os.path.join(SOURCE, "python"), source)
    python = make_environment(tmp_path / "venv")
    run([python, "-m", "pip", "install", str(source)], PIP_INDEX_URL=NO_INDEX, CC="false")
    name, _, _, core = run([python, "-c", PROGRAM], VELK_LIBRARY=os.environ["VELK_LIBRARY"])
    assert (name, core) == ("dog.n.01", "False")


def test_wheel_carries_the_library(tmp_path, build_dir):
    run([os.path.join(SOURCE, "python", "build-wheel"), build_dir, str(tmp_path / "wheel")])
    (wheel,) = (tmp_path / "wheel").glob("velk-*.whl")
    assert wheel.name.endswith(WHEEL_TAGS)
    with zipfile.ZipFile(wheel) as archive:
        names = set(archive.namelist())
    assert {"velk/libvelkx.so.0", "velk/LICENSE", "velk/py.typed", "velk/wordnet.pyi",
            "velk/wordnet31.pyi", "velk/wordnet2025.pyi"} <= names
    assert any(name.startswith("velk/_core.") for name in names) == HAS_HEADERS
    python = make_environment(tmp_path / "venv")
    run([python, "-m", "pip", "install", "--no-index", str(wheel)])
    name, folder, library, core = run([python, "-c", PROGRAM])
    assert name == "dog.n.01"
    assert library == os.path.join(folder, "libvelkx.so.0")
    assert core == str(HAS_HEADERS)
    assert_licences_in(folder, python)


def test_wheel_carries_the_languages(tmp_path, build_dir):
    """A build with the languages: the wheel holds libvelkl, which needs no
    library beyond the C run-time (utf8proc is inside it), every project's
    LICENSE and citation as the data has them, and utf8proc's notice; the
    installed package answers French from it."""
    tabs = os.environ.get("VELK_LANGUAGES_TAB_DIR")
    if not tabs:
        pytest.skip("the build compiled no languages")
    run([os.path.join(SOURCE, "python", "build-wheel"), build_dir, str(tmp_path / "wheel")])
    (wheel,) = (tmp_path / "wheel").glob("velk-*.whl")
    notices = {os.path.join("velk", "languages", "UTF8PROC-LICENSE"):
               os.path.join(SOURCE, "languages", "UTF8PROC-LICENSE")}
    for project in os.listdir(tabs):
        for notice in ("LICENSE", "citation.bib"):
            if os.path.exists(os.path.join(tabs, project, notice)):
                notices["velk/languages/%s/%s" % (project, notice)] = os.path.join(
                    tabs, project, notice)
    with zipfile.ZipFile(wheel) as archive:
        assert "velk/libvelkl.so.0" in archive.namelist()
        for name, source in notices.items():
            with open(source, "rb") as kept:
                assert archive.read(name) == kept.read(), name
    python = make_environment(tmp_path / "venv")
    run([python, "-m", "pip", "install", "--no-index", str(wheel)])
    # 02084071-n, dog.n.01, is chien's first synset in the French tab file.
    program = ("import velk; print(velk.synsets('chien', lang='fra')[0].name()); "
               "print(*sorted({l.split()[-1] for l in open('/proc/self/maps') "
               "if 'libvelkl' in l}))")
    first, loaded = run([python, "-c", program])
    assert first == "dog.n.01"
    assert loaded.startswith(str(tmp_path / "venv")) and " " not in loaded, loaded
    needs = subprocess.run(["readelf", "-d", loaded], capture_output=True, text=True).stdout
    assert "utf8proc" not in needs


def list_tree(folder):
    return sorted(os.path.relpath(os.path.join(top, name), folder)
                  for top, folders, files in os.walk(folder) for name in folders + files)


def test_pip_install_of_the_installed_source(tmp_path, build_dir):
    prefix = tmp_path / "prefix"
    run([os.environ.get("VELK_CMAKE", "cmake"), "--install", build_dir, "--prefix", str(prefix)])
    source = prefix / "share" / "velk" / "python"
    before = list_tree(source)
    python = make_environment(tmp_path / "venv")
    run([python, "-m", "pip", "install", str(source)], PIP_INDEX_URL=NO_INDEX)
    name, folder, library, core = run([python, "-c", PROGRAM])
    assert name == "dog.n.01"
    assert core == str(HAS_HEADERS)
    assert folder.startswith(str(tmp_path / "venv"))
    assert library == str(prefix / "lib" / "libvelkx.so.0")
    assert_licences_in(folder, python)
    assert {"py.typed", "wordnet.pyi", "wordnet31.pyi", "wordnet2025.pyi"} <= set(
        os.listdir(folder))
    assert list_tree(source) == before


def test_import_leaves_out_what_it_needs_seldom():
    """Importing the reader and looking a word up import neither ctypes.util
    (with subprocess and more), needed only when the library is found nowhere
    before the system's search, nor re, needed by get_version() alone: each
    would cost every process that imports velk milliseconds."""
    program = ("import sys; sys.path.insert(0, %r); import velk; velk.synsets('dog'); "
               "print([m for m in ('ctypes.util', 'subprocess', 're') if m in sys.modules]); "
               "velk.get_version(); print('re' in sys.modules)" % PACKAGE)
    assert run([sys.executable, "-S", "-c", program],
               VELK_LIBRARY=os.environ["VELK_LIBRARY"]) == ["[]", "True"]


def test_a_library_found_nowhere_names_its_variable(tmp_path):
    """The package alone, with no library beside it, at VELK_LIBRARY or on
    the system's path: the error lists the places tried and names the
    variable that tells it where the library is."""
    missing = str(tmp_path / "libvelkx.so.0")
    environment = {k: v for k, v in os.environ.items()
                   if k not in ("VELK_LIBRARY", "PYTHONPATH", "LD_LIBRARY_PATH")}
    environment.update(PYTHONPATH=PACKAGE, VELK_LIBRARY=missing)
    done = subprocess.run([sys.executable, "-c", "import velk.wordnet"], capture_output=True,
                          text=True, env=environment, cwd="/")
    assert done.returncode == 1
    assert missing + " (no such file)" in done.stderr
    assert "Set VELK_LIBRARY to its path" in done.stderr
