"""Runs the programs of examples/ and checks what they print against
independent sources: Debian's `wn` for the lookups, NLTK's reader for the
shortest paths, and the release's own files for its notices.

    check_examples.py lookup PROGRAM WN WORD...
    check_examples.py glosses PROGRAM WN WORD
    check_examples.py paths PROGRAM DICT WORD1:WORD2...
    check_examples.py notice DICT NOTICE_FILE...
    check_examples.py python-lookup SCRIPT DICT WORD[:OTHER]...
    check_examples.py python-readme README DICT
The Python checks run the package of python/ (PYTHONPATH and VELK_LIBRARY
as the caller sets them) against NLTK's reader of DICT.
"""
import atexit
import os
import re
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "oracle"))


def run(command, must_succeed=True):
    done = subprocess.run(command, capture_output=True, text=True)
    if must_succeed and done.returncode != 0:
        sys.exit("%s: status %d\n%s" % (" ".join(command), done.returncode, done.stderr))
    return done.stdout


def read_overview(wn, word):
    """`wn WORD -over` as the example prints it: per part of speech a heading
    "pos lemma: N senses" and one line per sense, words -- (gloss), without
    wn's tag counts. wn also shows entries it finds for other spellings (for
    hot_dog, the verb hot-dog); only the word's own entries are kept."""
    lemma = word.replace("_", " ")
    sections = []
    keep = False
    # wn's exit status is the number of senses it found, not a failure.
    for line in run([wn, word, "-over"], must_succeed=False).splitlines():
        heading = re.match(r"The (noun|verb|adj|adv) (.+) has (\d+) senses? ", line)
        if heading:
            keep = heading.group(2) == lemma
            if keep:
                count = int(heading.group(3))
                sections.append(["%s %s: %d sense%s" % (heading.group(1), lemma, count,
                                                        "" if count == 1 else "s")])
        elif keep and re.match(r"\d+\. ", line):
            sections[-1].append(re.sub(r"^(\d+\. )\(\d+\) ", r"\1", line))
    return "\n\n".join("\n".join(section) for section in sections) + "\n"


def check_lookup(program, wn, words):
    failures = 0
    for word in words:
        expected = read_overview(wn, word)
        printed = run([program, word])
        if printed != expected:
            failures += 1
            print("lookup %s printed:\n%s\nwn -over has:\n%s" % (word, printed, expected))
    return failures


def check_glosses(program, wn, words):
    """The README's first program: the gloss of each noun sense of a word."""
    overview = read_overview(wn, words[0]).split("\n\n")[0].splitlines()
    expected = [line.split(" -- (", 1)[1][:-1] for line in overview[1:]]
    if not overview[0].startswith("noun ") or not expected:
        sys.exit("wn has no noun %s" % words[0])
    printed = run([program]).splitlines()
    if printed == expected:
        return 0
    print("%s printed:\n%s\nwn -over has:\n%s" % (program, "\n".join(printed), "\n".join(expected)))
    return 1


def first_word(synset):
    return synset.lemma_names()[0].replace("_", " ")


def neighbours(synset):
    """The edges the example follows: hypernyms (instances' included), then
    hyponyms, each with its pointer symbol."""
    for target in synset.hypernyms() + synset.instance_hypernyms():
        yield "@", target
    for target in synset.hyponyms() + synset.instance_hyponyms():
        yield "~", target


def find_shortest_paths(start, goal):
    """Every shortest path by a breadth-first search that keeps, for each
    synset, every edge reaching it from the layer before; returns the
    distance and the paths written as the example writes them."""
    layer = [start]
    reached = {start: []}
    while goal not in reached and layer:
        following = {}
        for synset in layer:
            for symbol, target in neighbours(synset):
                if target not in reached:
                    following.setdefault(target, []).append((synset, symbol))
        reached.update(following)
        layer = list(following)
    if goal not in reached:
        return None, []

    def spell(synset):
        if synset == start:
            return [first_word(start)]
        return [text + " %s %s" % (symbol, first_word(synset))
                for before, symbol in reached[synset] for text in spell(before)]

    paths = spell(goal)
    return paths[0].count(" @ ") + paths[0].count(" ~ "), paths


def check_paths(program, dict_dir, pairs):
    from wordnet_reader import open_reader

    reader, _ = open_reader(dict_dir)
    failures = 0
    for pair in pairs:
        first, second = pair.split(":")
        distance, paths = find_shortest_paths(reader.synsets(first, "n")[0],
                                              reader.synsets(second, "n")[0])
        printed = run([program, first, second]).splitlines()
        header = "%s to %s: distance %d" % (first, second, distance)
        footer = "%d shortest path%s" % (len(paths), "" if len(paths) == 1 else "s")
        # The example lists the paths in the library's order, by edge position.
        listed = sorted(line.strip() for line in printed[1:-1])
        if printed[0] != header or printed[-1] != footer or listed != sorted(paths):
            failures += 1
            print("paths %s %s printed:\n%s\nNLTK has: %s, %d paths\n%s"
                  % (first, second, "\n".join(printed), header, len(paths), "\n".join(paths)))
    return failures


def read_header_notice(dict_dir):
    """The licence text at the top of each database file: the lines that
    start with two spaces, less their line numbers."""
    expected = []
    with open(os.path.join(dict_dir, "data.noun"), encoding="latin-1") as data:
        for line in data:
            if not line.startswith("  "):
                break
            expected.append(re.sub(r"^  \d+ ?", "", line.rstrip()))
    return "\n".join(expected) + "\n"


def check_notice(dict_dir, notice_files):
    """The notices shipped with the library are the release's: for
    WordNet's database files the text of their licence lines, for the Open
    English WordNet's folder its LICENSE.md and WNDB_License.txt."""
    if os.path.exists(os.path.join(dict_dir, "data.noun")):
        pairs = [(notice_files[0], read_header_notice(dict_dir))] if len(notice_files) == 1 else []
    else:
        pairs = []
        for theirs, ours in zip(["LICENSE.md", "WNDB_License.txt"], notice_files):
            with open(os.path.join(dict_dir, theirs), encoding="utf-8") as text:
                pairs.append((ours, text.read()))
    failures = 0 if pairs and len(pairs) == len(notice_files) else 1
    for notice_file, expected in pairs:
        with open(notice_file, encoding="latin-1" if notice_file.endswith("LICENSE")
                  else "utf-8") as notice:
            if notice.read() != expected:
                failures += 1
                print("%s is not the notice of %s" % (notice_file, dict_dir))
    if failures and not pairs:
        print("%s: the notices %s are not the release's" % (dict_dir, notice_files))
    return failures


def check_python_lookup(script, dict_dir, words):
    """examples/lookup.py: each sense's name, words and definition, and the
    similarities of two words' first senses, as NLTK's reader gives them."""
    from wordnet_reader import open_reader

    reader, folder = open_reader(dict_dir)
    atexit.register(shutil.rmtree, folder)
    failures = 0
    for pair in words:
        first, *other = pair.split(":")
        senses = reader.synsets(first)
        expected = ["%s (%s): %s" % (s.name(), ", ".join(n.replace("_", " ")
                                                         for n in s.lemma_names()),
                                     s.definition()) for s in senses]
        if other and senses:
            a, b = senses[0], reader.synsets(other[0])[0]
            spelled = ["none" if v is None else "%.4f" % v
                       for v in (a.path_similarity(b), a.wup_similarity(b))]
            expected.append("%s ~ %s: path %s, Wu-Palmer %s" % (a.name(), b.name(), *spelled))
        # A word the release has not got (geese where it has no exception
        # lists) is refused with status 1.
        done = subprocess.run([sys.executable, script, first] + other, capture_output=True,
                              text=True)
        printed = done.stdout.splitlines()
        if done.returncode != (0 if senses else 1):
            failures += 1
            print("%s %s: status %d, NLTK has %d senses\n%s"
                  % (script, pair, done.returncode, len(senses), done.stderr))
        elif printed != expected:
            failures += 1
            print("%s %s printed:\n%s\nNLTK has:\n%s" % (script, pair, "\n".join(printed),
                                                         "\n".join(expected)))
    return failures


VELK_IMPORT = "from velk import wordnet as wn"


def check_python_readme(readme, dict_dir, _):
    """The README's Python program, as a reader copies it (its first
    ```python block), prints what it prints with NLTK's reader in its
    import line's place."""
    with open(readme) as text:
        program = text.read().split("```python\n", 1)[1].split("```", 1)[0]
    if VELK_IMPORT not in program:
        sys.exit("%s: the Python program does not import %s" % (readme, VELK_IMPORT))
    oracle = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "oracle")
    with_nltk = program.replace(VELK_IMPORT, "import sys; sys.path.insert(0, %r); "
                                "import atexit, shutil, wordnet_reader; "
                                "wn, folder = wordnet_reader.open_reader(%r); "
                                "atexit.register(shutil.rmtree, folder)"
                                % (oracle, dict_dir))
    printed = run([sys.executable, "-c", program])
    expected = run([sys.executable, "-W", "ignore", "-c", with_nltk])
    if printed and printed == expected:
        return 0
    print("The README's Python program printed:\n%s\nwith NLTK's reader:\n%s"
          % (printed, expected))
    return 1


def main(argv):
    checks = {"lookup": check_lookup, "glosses": check_glosses, "paths": check_paths,
              "notice": check_notice, "python-lookup": check_python_lookup,
              "python-readme": check_python_readme}
    if len(argv) < 4 or argv[1] not in checks:
        sys.exit(__doc__)
    if argv[1] == "notice":
        return 1 if check_notice(argv[2], argv[3:]) else 0
    return 1 if checks[argv[1]](argv[2], argv[3], argv[4:]) else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
