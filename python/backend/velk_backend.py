"""The package's build backend: setuptools', with nothing to install first.

pip builds a package in an isolated environment, into which it installs the
build requirements from the package index; a machine that reaches no index
could then not run `pip install ./python`. This backend asks for no
requirement. It takes setuptools and wheel from the environment when the
build sees them, and otherwise from the system's packages of them
(Debian's python3-setuptools and python3-wheel), which are pure Python and
serve any Python 3 of the system.
"""
import os
import sys
import sysconfig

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

# The hooks pip calls, setuptools' own, except that the requirements they
# would ask pip to install (wheel, for a wheel) are here already.
build_wheel = _setuptools.build_wheel
build_sdist = _setuptools.build_sdist
prepare_metadata_for_build_wheel = _setuptools.prepare_metadata_for_build_wheel


def get_requires_for_build_wheel(config_settings=None):
    return []


def get_requires_for_build_sdist(config_settings=None):
    return []
