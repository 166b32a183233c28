"""The package's build backend: setuptools', with nothing to install first.

pip builds a package in an isolated environment, into which it installs the
build requirements from the package index; a machine that reaches no index
could then not run `pip install ./python`. This backend asks for no
requirement. It takes setuptools and wheel from the environment when the
build sees them, and otherwise from the system's packages of them
(Debian's python3-setuptools and python3-wheel), which are pure Python and
serve any Python 3 of the system.

Each hook runs in a temporary copy of the package's folder, as setuptools
writes its build/ and velk.egg-info/ where it builds: the folder pip is
given stays as it was, and may be one the user cannot write, such as the
copy `cmake --install` puts in PREFIX/share/velk/python.
"""
import contextlib
import os
import shutil
import sys
import tempfile

_IDENTIFICATION = ("@(#)$Workfile: velk_backend.py $\n"
                   "@(#)$Revision: 0.72.0 $\n"
                   "@(#)    $Date: $\n"
                   "@(#)---------:")

# Where Debian installs the pure-Python packages of every Python 3.
SYSTEM_PACKAGES = "/usr/lib/python3/dist-packages"


def _can_import(name):
    import importlib.util

    return importlib.util.find_spec(name) is not None


def _find_build_tools():
    """Puts the system's packages last on the path when the build's
    environment lacks setuptools or wheel; the environment's own stay first."""
    if _can_import("setuptools") and _can_import("wheel"):
        return
    if os.path.isdir(SYSTEM_PACKAGES) and SYSTEM_PACKAGES not in sys.path:
        sys.path.append(SYSTEM_PACKAGES)
    if not (_can_import("setuptools") and _can_import("wheel")):
        raise ImportError("building velk needs setuptools and wheel: install Debian's "
                          "python3-setuptools and python3-wheel, or have pip install them "
                          "(pip install --no-index --find-links /usr/share/python-wheels ./python)")


_find_build_tools()

from setuptools import build_meta as _setuptools  # noqa: E402


@contextlib.contextmanager
def _in_a_copy():
    source = os.getcwd()
    with tempfile.TemporaryDirectory(prefix="velk-build-") as folder:
        copy = os.path.join(folder, "python")
        shutil.copytree(source, copy,
                        ignore=shutil.ignore_patterns("build", "*.egg-info", "__pycache__"))
        os.chdir(copy)
        try:
            yield
        finally:
            os.chdir(source)


# The hooks pip calls, setuptools' own in a copy of the folder, except that
# the requirements they would ask pip to install (wheel, for a wheel) are
# here already.
def build_wheel(wheel_directory, config_settings=None, metadata_directory=None):
    wheel_directory = os.path.abspath(wheel_directory)
    if metadata_directory is not None:
        metadata_directory = os.path.abspath(metadata_directory)
    with _in_a_copy():
        return _setuptools.build_wheel(wheel_directory, config_settings, metadata_directory)


def build_sdist(sdist_directory, config_settings=None):
    sdist_directory = os.path.abspath(sdist_directory)
    with _in_a_copy():
        return _setuptools.build_sdist(sdist_directory, config_settings)


def prepare_metadata_for_build_wheel(metadata_directory, config_settings=None):
    metadata_directory = os.path.abspath(metadata_directory)
    with _in_a_copy():
        return _setuptools.prepare_metadata_for_build_wheel(metadata_directory, config_settings)


def get_requires_for_build_wheel(config_settings=None):
    return []


def get_requires_for_build_sdist(config_settings=None):
    return []
