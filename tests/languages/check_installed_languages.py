#!/usr/bin/env python3
"""The installed tree's languages: cmake --install into a fresh prefix,
then the installed libvelkx finds the installed libvelkl beside it and
answers every language of the tab files, and each language's project has
its LICENSE (and its citation.bib where the data has one) in the
installed documentation, with the notice of utf8proc, which libvelkl
carries.

    check_installed_languages.py BUILD_DIR PREFIX TABS
"""
import glob
import os
import shutil
import subprocess
import sys

from check_languages import Velkx


def main():
    build, prefix, tabs = sys.argv[1:4]
    shutil.rmtree(prefix, ignore_errors=True)
    subprocess.run(["cmake", "--install", build, "--prefix", prefix], check=True,
                   stdout=subprocess.DEVNULL)
    failures = []
    libdir = os.path.dirname(glob.glob(os.path.join(prefix, "lib*", "**", "libvelkx.so.0"),
                                       recursive=True)[0])
    velkx = Velkx(libdir)
    files = sorted(glob.glob(os.path.join(tabs, "*", "wn-data-*.tab")))
    result, count = velkx.count()
    if (result, count) != (0, len(files)):
        failures.append("installed libvelkx: %r languages, the data %d" % ((result, count),
                                                                           len(files)))
    docs = os.path.join(prefix, "share", "doc", "velk", "languages")
    for path in files:
        project = os.path.basename(os.path.dirname(path))
        for notice in ("LICENSE", "citation.bib"):
            source = os.path.join(tabs, project, notice)
            installed = os.path.join(docs, project, notice)
            if os.path.exists(source) and (not os.path.exists(installed) or
                                           open(source, "rb").read() !=
                                           open(installed, "rb").read()):
                failures.append("%s: not installed as the data has it" % installed)
    # utf8proc, inside libvelkl, with its notice.
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, "..", "..", "languages", "UTF8PROC-LICENSE"), "rb") as kept:
        notice = os.path.join(docs, "UTF8PROC-LICENSE")
        if not os.path.exists(notice) or open(notice, "rb").read() != kept.read():
            failures.append("%s: not installed as the source has it" % notice)
    loaded = [line for line in open("/proc/self/maps") if "libvelkl" in line]
    if not all(libdir in line for line in loaded) or not loaded:
        failures.append("libvelkl loaded from elsewhere: %r" % loaded)
    for failure in failures:
        print("FAIL: " + failure)
    print("%d languages installed, %d failures" % (count, len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
