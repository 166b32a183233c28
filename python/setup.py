"""What pyproject.toml cannot say: velk.wordnet's C part, velk/_core.c,
built for the Python that installs the package where that Python's headers
(Debian's python3-dev) and a C compiler are. It is optional: without them
the install goes on with a warning, and velk.wordnet runs its Python part,
which gives the same answers more slowly. Either way the wheel is for this
Python and platform (cp311-cp311-linux_x86_64), as it may hold the C part
and, from python/build-wheel, the library."""
from setuptools import Extension, setup

# velk/VelkX.h and velk/Velk.h, the library's headers, beside the C part.
setup(ext_modules=[Extension("velk._core", ["velk/_core.c", "velk/_synset_core.c"],
                             include_dirs=["velk"], optional=True)])
