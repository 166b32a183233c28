"""Runs the command blocks of the README and the docs/ pages as a reader
types them, page by page in that order, in a fresh copy of the repository's
tracked files: a block that fails fails the run.

    run_blocks.py SOURCE WORK

Each page's blocks (indented four spaces, outside fences; a blank line
parts a block into alternatives, each taken alone) are sorted thus:
 - a transcript (lines starting "$ ") is left to tests/cli, which compares
   what velk prints with it;
 - a block that no reader can run as it stands (a placeholder path, root,
   a long run that CI makes anyway) is listed in SKIPPED with the reason;
 - a block whose first command is none of COMMANDS is code (CMake, Python,
   a synopsis), not commands;
 - every other block runs in bash -e from the copy's top folder.
A program a block compiles or runs is the page's fenced block of that
language before it (glosses.c, dogs.py); a host the reader writes himself
(myhost.c) is the installed-tree test's host of that library. The prefix
/opt/velk is a folder of WORK, so that no run needs root. The environment
is a user's shell with no Velk variable; only ccache and a parallel level
of 8 are added, which change how fast the commands run, not what they do.
"""
import os
import re
import shutil
import subprocess
import sys

_IDENTIFICATION = ("@(#)$Workfile: run_blocks.py $\n"
                   "@(#)$Revision: 0.72.0 $\n"
                   "@(#)    $Date: $\n"
                   "@(#)---------:")

# The first words of commands a page's reader types.
COMMANDS = {"cmake", "cc", "c++", "python3", "pip", "ctest", "mkdir", "export", "sed", "apt-get",
            "xargs", "readelf"}
# Paths to programs of the tree, or made by a block before.
COMMAND_PATHS = ("build/", "python/", "tests/", "bench/", "env/", "build-")

# First lines of blocks that are not run, with the reason.
SKIPPED = {
    "apt-get update": "needs root and the network; CI installs .ci/packages before every stage",
    "tests/run-all": "the whole CI (about 15 minutes on 15 cores); CI runs it",
    "mkdir -p work && build-fuzz/": "fuzzes for ten minutes; tests/run-all fuzzes each target",
    "bench/run-benchmarks": "the benchmarks, minutes long; tests/bench checks their report",
    "bench/report.py": "needs a benchmark run's results",
    "build-bench/": "needs the benchmark build",
    "cmake -S . -B build -G Ninja -DVELK_WORDNET_DIR=/path/to/dict": "/path/to/dict: the reader's",
    "cmake -S . -B build-wn31 -G Ninja -DVELK_WORDNET_DIR=":
        "builds and tests WordNet 3.1, minutes long; tests/run-all runs its suite",
    "sed -n 's/^  [0-9]* \\{0,1\\}//p' /path/to/dict": "/path/to/dict: the reader's",
    'cmake -S . -B build -G Ninja "-DVELK_RELEASES=':
        "builds the images of two more releases, minutes long",
    "cmake -S . -B build -G Ninja && cmake --build build\ncmake -S . -B build-win-x86_64":
        "the Windows cross builds under Wine; tests/run-all runs them",
}

# A host the reader writes himself, by the library its command links.
HOSTS = {"velkx": "tests/boundary/host/companion_host.c", "velk": "tests/boundary/host/host.c"}
PAGES = ["README.md"]
EXTENSIONS = {"c": ".c", "python": ".py"}


def read_blocks(text):
    """The page's blocks in order: ("fence", language, text) and
    ("indent", None, text)."""
    lines = text.split("\n")
    blocks = []
    i = 0
    while i < len(lines):
        line = lines[i]
        if line.startswith("```"):
            language = line[3:].strip()
            end = i + 1
            while end < len(lines) and not lines[end].startswith("```"):
                end += 1
            blocks.append(("fence", language, "\n".join(lines[i + 1:end]) + "\n"))
            i = end + 1
            continue
        if line.startswith("    ") and line.strip() and (i == 0 or not lines[i - 1].strip()):
            body = []
            while i < len(lines) and (lines[i].startswith("    ") or not lines[i].strip()):
                body.append(lines[i][4:])
                i += 1
            # Blank lines part one block's alternatives, each run alone.
            for chunk in "\n".join(body).split("\n\n"):
                if chunk.strip():
                    blocks.append(("indent", None, chunk.strip("\n")))
            continue
        i += 1
    return blocks


def first_command(block):
    words = block.split()
    while words and re.match(r"^[A-Za-z_][A-Za-z0-9_]*=", words[0]):
        words.pop(0)
    return words[0] if words else ""


def classify(block):
    """("transcript" | "skip" | "code" | "run", reason)."""
    if block.startswith("$ "):
        return "transcript", "tests/cli compares it with what velk prints"
    for start, reason in SKIPPED.items():
        if block.startswith(start):
            return "skip", reason
    command = first_command(block)
    if command in COMMANDS or command.startswith(COMMAND_PATHS):
        return "run", ""
    return "code", "not commands"


def copy_tracked_files(source, clone):
    listed = subprocess.run(["git", "-C", source, "ls-files", "-z"], check=True,
                            capture_output=True).stdout.decode().split("\0")
    for name in filter(None, listed):
        origin = os.path.join(source, name)
        if not os.path.lexists(origin):
            continue
        target = os.path.join(clone, name)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        shutil.copy2(origin, target, follow_symlinks=False)


def make_environment(work, clone):
    environment = {"PATH": "/usr/bin:/bin", "HOME": os.path.join(work, "home"),
                   "LANG": "C.UTF-8", "CMAKE_BUILD_PARALLEL_LEVEL": "8"}
    os.makedirs(environment["HOME"], exist_ok=True)
    if shutil.which("ccache", path=environment["PATH"]):
        environment.update({"CMAKE_C_COMPILER_LAUNCHER": "ccache",
                            "CMAKE_CXX_COMPILER_LAUNCHER": "ccache", "CCACHE_BASEDIR": clone})
        if "CCACHE_DIR" in os.environ:
            environment["CCACHE_DIR"] = os.environ["CCACHE_DIR"]
        else:
            environment["CCACHE_DIR"] = os.path.join(os.path.expanduser("~"), ".ccache")
    return environment


def write_programs(block, programs, source, clone):
    """The files a block names and the page has given before it."""
    for name in re.findall(r"[\w./-]+\.(?:c|py)\b", block):
        target = os.path.join(clone, name)
        if os.path.exists(target):
            continue
        language = "c" if name.endswith(".c") else "python"
        if name == "myhost.c":
            library = "velkx" if "velkx" in block else "velk"
            shutil.copy(os.path.join(source, HOSTS[library]), target)
        elif language in programs:
            with open(target, "w") as out:
                out.write(programs[language])


def run_page(page, source, clone, work, environment):
    with open(os.path.join(clone, page)) as text:
        blocks = read_blocks(text.read())
    programs = {}
    failures = 0
    for kind, language, block in blocks:
        if kind == "fence":
            if language in EXTENSIONS:
                programs[language] = block
            continue
        disposition, reason = classify(block)
        head = block.split("\n")[0]
        if disposition != "run":
            print("%s: %s: %s (%s)" % (page, disposition, head, reason))
            continue
        write_programs(block, programs, source, clone)
        script = block.replace("/opt/velk", os.path.join(work, "opt", "velk"))
        done = subprocess.run(["bash", "-e", "-o", "pipefail", "-c", script], cwd=clone,
                              env=environment, capture_output=True, text=True)
        if done.returncode != 0:
            failures += 1
            print("%s: FAILED (status %d): %s\n%s\n%s" % (page, done.returncode, head,
                                                          done.stdout[-3000:], done.stderr[-3000:]))
        else:
            print("%s: ran: %s" % (page, head))
    return failures


def main():
    sys.stdout.reconfigure(line_buffering=True)
    source, work = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    shutil.rmtree(work, ignore_errors=True)
    clone = os.path.join(work, "velk")
    copy_tracked_files(source, clone)
    # CI puts shared/ beside the clone.
    shared = os.path.join(os.path.dirname(source), "shared")
    if os.path.isdir(shared):
        os.symlink(shared, os.path.join(work, "shared"))
    environment = make_environment(work, clone)
    pages = PAGES + sorted(os.path.join("docs", name)
                           for name in os.listdir(os.path.join(clone, "docs"))
                           if name.endswith(".md"))
    failures = sum(run_page(page, source, clone, work, environment) for page in pages)
    if failures:
        sys.exit("%d command blocks failed" % failures)


if __name__ == "__main__":
    main()
