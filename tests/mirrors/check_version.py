"""The project's version is set once, by project(VERSION) in CMakeLists.txt;
the build writes it into VelkIdentify.h and the generated banners. The files
that must spell it out for readers who never run CMake (the public headers,
the Python package, the man page, examples and docs) are checked here against
it, so that a version change that misses one fails.

usage: check_version.py SOURCE_DIR VERSION
"""

import os
import re
import sys

# (file, pattern with one group, what the group must read). A pattern that no
# longer matches fails too: the text moved, so move its line here.
PLACES = [
    ("include/Velk.h", r"#define VELK_VERSION_MAJOR (\d+)\n", "{major}"),
    ("include/Velk.h", r"#define VELK_VERSION_MINOR (\d+)\n", "{minor}"),
    ("include/Velk.h", r"the header it was built with, (\d+ and \d+)\)", "{major} and {minor}"),
    ("python/pyproject.toml", r'\nversion = "([^"]*)"', "{version}"),
    ("python/velk/__init__.py", r'\n__version__ = "([^"]*)"', "{version}"),
    ("cli/velk.1", r'^\.TH VELK 1 "[^"]*" "Velk ([^"]*)"', "{major}.{minor}"),
    ("tests/boundary/host/CMakeLists.txt", r"find_package\(Velk (\S+) ", "{major}.{minor}"),
    ("docs/cli.md", r'"command": "version", "program": "([^"]*)"', "{version}"),
    ("docs/cli.md", r'"command": "version", "program": "[^"]*", "library": "([^"]*)"',
     "{major}.{minor}"),
    ("docs/python.md", r"velk-([0-9][^-]*)-cp3", "{version}"),
]

# Every identification block written out by hand (Python modules, public
# headers, examples) carries the full version as its revision.
REVISION = re.compile(r"@\(#\)\$Revision: ([0-9][^ $\"]*) \$")
SKIPPED_FOLDERS = {".git", "data"}
SUFFIXES = (".py", ".c", ".cpp", ".h", ".in", ".md", ".txt", ".toml", ".1")


def source_files(root):
    for folder, folders, files in os.walk(root):
        folders[:] = [f for f in folders
                      if f not in SKIPPED_FOLDERS and not f.startswith("build")]
        for name in files:
            if name.endswith(SUFFIXES):
                yield os.path.join(folder, name)


def main():
    root, version = sys.argv[1], sys.argv[2]
    major, minor = version.split(".")[:2]
    values = {"version": version, "major": major, "minor": minor}
    faults = []
    for path, pattern, form in PLACES:
        with open(os.path.join(root, path), encoding="utf-8") as f:
            match = re.search(pattern, f.read())
        expected = form.format(**values)
        if match is None:
            faults.append(f"{path}: no text matches {pattern!r}; "
                          "update tests/mirrors/check_version.py")
        elif match.group(1) != expected:
            faults.append(f"{path}: reads {match.group(1)!r}, project(VERSION) gives {expected!r}")
    revisions = 0
    for path in source_files(root):
        with open(path, encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                for match in REVISION.finditer(line):
                    revisions += 1
                    if match.group(1) != version:
                        faults.append(f"{os.path.relpath(path, root)}:{number}: revision "
                                      f"{match.group(1)!r}, project(VERSION) gives {version!r}")
    if revisions < 5:
        faults.append(f"only {revisions} identification blocks with a revision found")
    for fault in faults:
        print(fault, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
