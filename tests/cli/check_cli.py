"""Runs the velk program and checks what it prints against independent
sources: Debian's `wn` for the trees and the base forms, NLTK's reader for
the names, identifiers, relations and similarities that --json reports, and
Graphviz for the graphs of --dot.

    check_cli.py trees VELK WN
    check_cli.py forms VELK WN
    check_cli.py json VELK DICT
    check_cli.py dot VELK DOT
    check_cli.py batch VELK
    check_cli.py encoding VELK
    check_cli.py completion VELK SCRIPT
    check_cli.py usage VELK DICT
    check_cli.py manpage VELK PAGE
    check_cli.py readme VELK README
    check_cli.py release VELK OWN_ID ID=DICT...
    check_cli.py searches VELK WN DOCS
"""
import json
import math
import os
import re
import shutil
import subprocess
import sys
import warnings

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "oracle"))
from nltk.corpus.reader.wordnet import WordNetError  # noqa: E402

FAILURES = []


def fail(message):
    FAILURES.append(message)
    print("FAIL: " + message)


def expect(condition, message):
    if not condition:
        fail(message)


def run(command, status=0, stdin=None):
    done = subprocess.run(command, capture_output=True, text=True, input=stdin)
    if status is not None and done.returncode != status:
        fail("%s: status %d, expected %d\n%s" % (" ".join(command), done.returncode, status,
                                                 done.stderr))
    return done.stdout


def velk_json(velk, *arguments):
    return json.loads(run([velk, "--json"] + list(arguments)))


# ---------------------------------------------------------------------------
# Trees against wn
# ---------------------------------------------------------------------------

def split_senses(text, keep_line):
    """The "Sense N" blocks of wn's or velk's tree output: {N: lines}."""
    blocks = {}
    current = None
    for line in text.splitlines():
        heading = re.match(r"Sense (\d+)$", line)
        if heading:
            current = blocks.setdefault(int(heading.group(1)), [])
        elif current is not None and line.strip() and keep_line(line):
            current.append(line.rstrip())
        elif not line.strip():
            current = None
    return blocks


# (velk arguments, wn arguments, senses wn leaves out): nouns with several
# hypernyms and instance hypernyms (Bach); direct hyponyms with instances
# (composer); a whole tree (feline, wn -treen). wn prints phrasal verbs and
# such under a verb's tree; only the chains are compared.
TREE_CASES = [
    (["hypernyms", "--pos", "n", "dog"], ["dog", "-hypen"]),
    (["hypernyms", "--pos", "n", "bach"], ["bach", "-hypen"]),
    (["hypernyms", "--pos", "n", "bank"], ["bank", "-hypen"]),
    (["hypernyms", "--pos", "v", "run"], ["run", "-hypev"]),
    (["hyponyms", "--pos", "n", "dog"], ["dog", "-hypon"]),
    (["hyponyms", "--pos", "n", "composer"], ["composer", "-hypon"]),
    (["hyponyms", "--pos", "n", "--depth", "100", "feline"], ["feline", "-treen"]),
]


def check_trees(velk, wn):
    def chain(line):
        return "=> " in line or not line.startswith(" ")

    for velk_arguments, wn_arguments in TREE_CASES:
        printed = split_senses(run([velk] + velk_arguments), chain)
        expected = split_senses(run([wn] + wn_arguments, status=None), chain)
        expect(expected, "wn %s printed no senses" % " ".join(wn_arguments))
        # wn's hyponym searches leave out the senses without hyponyms.
        shown = {n: lines for n, lines in printed.items() if len(lines) > 1 or
                 wn_arguments[1] not in ("-hypon", "-treen")}
        if shown != expected:
            for n in sorted(set(shown) | set(expected)):
                if shown.get(n) != expected.get(n):
                    fail("velk %s, sense %d:\n%s\nwn %s:\n%s" % (
                        " ".join(velk_arguments), n, "\n".join(shown.get(n, [])),
                        " ".join(wn_arguments), "\n".join(expected.get(n, []))))


# ---------------------------------------------------------------------------
# Base forms against wn's overview
# ---------------------------------------------------------------------------

def check_forms(velk, wn):
    """An inflected word shows the senses of the base forms wn finds."""
    for word in ["dogs", "geese", "ran", "better", "oxen", "went"]:
        overview = run([wn, word, "-over"], status=None)
        headings = re.findall(r"The (noun|verb|adj|adv) (.+) has (\d+) senses?", overview)
        names = {"noun": "noun", "verb": "verb", "adj": "adjective", "adv": "adverb"}
        expected = ["%s %s: %s sense%s" % (names[pos], lemma, count, "" if count == "1" else "s")
                    for pos, lemma, count in headings]
        # A word wn finds nothing for (geese in a release without exception
        # lists) is not found here either.
        printed = run([velk, word], status=0 if headings else 1)
        found = re.findall(r"^(?:noun|verb|adjective|adverb) .+: \d+ senses?$", printed, re.M)
        expect(found == expected, "velk %s: %s; wn -over: %s" % (word, found, expected))
        forms = sorted({lemma for _, lemma, _ in headings} - {word})
        if forms:
            note = re.match(r"(\S+): (also )?showing (.*)$", printed.splitlines()[0])
            expect(note and note.group(1) == word and
                   bool(note.group(2)) == (word in {lemma for _, lemma, _ in headings}) and
                   sorted(note.group(3).split(", ")) == forms,
                   "velk %s: note %r, wn's forms %s" % (word, printed.splitlines()[0], forms))
    expect(run([velk, "--exact", "dogs"], status=1) == "", "velk --exact dogs found senses")


# ---------------------------------------------------------------------------
# JSON against NLTK
# ---------------------------------------------------------------------------

def check_synset_object(synset, expected):
    """A full synset object (docs/cli.md) against NLTK's synset."""
    expect(synset["name"] == expected.name(),
           "name %s, NLTK %s" % (synset["name"], expected.name()))
    expect(synset["offset"] == expected.offset(), "%s: offset" % expected.name())
    expect(synset["lexname"] == expected.lexname(), "%s: lexname" % expected.name())
    expect(synset["definition"] == expected.definition(), "%s: definition" % expected.name())
    expect(synset["examples"] == expected.examples(), "%s: examples" % expected.name())
    expect([w.replace(" ", "_") for w in synset["words"]] == expected.lemma_names(),
           "%s: words %s" % (expected.name(), synset["words"]))


def check_lookup_json(velk, wn, dict_dir):
    # An inflected form through the exception lists where the release has
    # them, else by rule. NLTK's synsets("geese") adds verbs of goose that
    # wn's morphology does not find; the noun base form is the same.
    import wordnet_reader
    inflected, base, pos = (("geese", "goose", "n") if wordnet_reader.has_exception_lists(dict_dir)
                            else ("cats", "cat", None))
    document = velk_json(velk, "lookup", "dog", "hot_dog", inflected)
    expect(document["command"] == "lookup" and len(document["words"]) == 3, "lookup shape")
    for answer, (word, pos) in zip(document["words"], [("dog", None), ("hot_dog", None),
                                                       (base, pos)]):
        names = [sense["synset"]["name"] for sense in answer["senses"]]
        expect(names == [s.name() for s in wn.synsets(word, pos)],
               "lookup %s: %s, NLTK %s" % (word, names, wn.synsets(word, pos)))
        for sense in answer["senses"]:
            expected = wn.synset(sense["synset"]["name"])
            check_synset_object(sense["synset"], expected)
            lemma = [m for m in expected.lemmas() if m.name().lower() == word][0]
            expect(sense["key"] == lemma.key(), "%s: key %s" % (lemma, sense["key"]))
    expect(document["words"][2]["forms"] == [wn.morphy(inflected, "n")], "%s: forms" % inflected)


def check_selection_json(velk, wn):
    """Each way of naming one sense names NLTK's."""
    cases = [("dog.n.03", "dog.n.03"), ("dog#3", "dog.n.03"), ("dog#n#3", "dog.n.03"),
             ("dog#8", "chase.v.01"), ("dog#v#1", "chase.v.01"),
             (wn.synset("dog.n.01").lemmas()[0].key(), "dog.n.01"),
             (wn.synset("good.s.06").lemmas()[0].key(), "good.s.06"),
             ("good.s.06", "good.s.06"), ("hot_dog.n.01", "hot_dog.n.01"),
             ("good.s.02", "good.s.02"), ("able.a.02", "able.a.02")]
    for typed, name in cases:
        senses = velk_json(velk, typed)["words"][0]["senses"]
        expect([s["synset"]["name"] for s in senses] == [wn.synset(name).name()],
               "%s: %s, NLTK %s" % (typed, [s["synset"]["name"] for s in senses], name))
    # A satellite's name that lands on a head adjective names nothing, in
    # NLTK's reader as here, written either way; one that lands on a
    # satellite names NLTK's synset.
    for lemma, number in [("good", 1), ("able", 1), ("good", 2), ("good", 6), ("able", 2)]:
        name = "%s.s.%02d" % (lemma, number)
        try:
            expected = [wn.synset(name).name()]
        except WordNetError:
            expected = []
        for typed in [name, "%s#s#%d" % (lemma, number)]:
            done = subprocess.run([velk, "--json", typed], capture_output=True, text=True)
            found = [s["synset"]["name"] for s in json.loads(done.stdout)["words"][0]["senses"]]
            expect(found == expected and done.returncode == (0 if expected else 1),
                   "%s: %s (status %d), NLTK %s" % (typed, found, done.returncode, expected))
    # With --pos, the number counts that part of speech's senses.
    senses = velk_json(velk, "--pos", "v", "dog#1")["words"][0]["senses"]
    expect([s["synset"]["name"] for s in senses] == ["chase.v.01"], "--pos v dog#1")


def check_relation_json(velk, wn):
    cases = [("part_meronyms", "car.n.01", lambda s: s.part_meronyms()),
             ("PartMeronym", "car.n.01", lambda s: s.part_meronyms()),
             ("member_holonym", "dog.n.01", lambda s: s.member_holonyms()),
             ("instance_hypernyms", "einstein.n.01", lambda s: s.instance_hypernyms()),
             ("hypernyms", "einstein.n.01", lambda s: s.hypernyms()),
             ("Hypernym", "bach.n.01", lambda s: s.hypernyms() + s.instance_hypernyms()),
             ("entailments", "snore.v.01", lambda s: s.entailments()),
             ("similar_tos", "good.a.01", lambda s: s.similar_tos())]
    for relation, name, related in cases:
        expected = sorted(s.name() for s in related(wn.synset(name)))
        done = subprocess.run([velk, "--json", "relation", relation, name], capture_output=True,
                              text=True)
        document = json.loads(done.stdout)
        senses = document["words"][0]["senses"]
        found = sorted(e["target"]["name"] for s in senses for e in s["edges"])
        expect(found == expected,
               "relation %s %s: %s, NLTK %s" % (relation, name, found, expected))
        expect(done.returncode == (0 if expected else 1), "relation %s %s: status %d" % (
            relation, name, done.returncode))
    # A word's own edges: antonyms of a lemma.
    document = velk_json(velk, "relation", "antonyms", "good.a.01")
    found = [e["word"] for s in document["words"][0]["senses"] for e in s["edges"]
             for e in [e["target"]]]
    expected = [m.name() for m in wn.synset("good.a.01").lemmas()[0].antonyms()]
    expect(found == expected, "antonyms of good.a.01: %s, NLTK %s" % (found, expected))


def check_similarity_json(velk, wn):
    # Plain words take the first senses of the first part of speech both
    # have; named senses are taken as named, verbs and adjectives through
    # NLTK's simulated root.
    cases = [("dog", "cat", "dog.n.01", "cat.n.01"), ("run", "walk", "run.n.01", "walk.n.01"),
             ("run.v.01", "walk.v.01", "run.v.01", "walk.v.01"),
             ("good.a.01", "bad.a.01", "good.a.01", "bad.a.01"),
             ("dog.n.01", "chase.v.01", "dog.n.01", "chase.v.01"),
             ("quickly", "slowly", "quickly.r.01", "slowly.r.01")]
    for first, second, a, b in cases:
        document = velk_json(velk, "similarity", first, second)
        senses = (document["first"]["synset"]["name"], document["second"]["synset"]["name"])
        expect(senses == (a, b), "similarity %s %s: senses %s %s" % ((first, second) + senses))
        sa, sb = wn.synset(a), wn.synset(b)
        expected = {"path": sa.path_similarity(sb), "wup": sa.wup_similarity(sb),
                    "lch": sa.lch_similarity(sb) if sa.pos() == sb.pos() else None}
        # Each number is written as the shortest text that reads back to
        # it, as Python's repr writes it.
        raw = run([velk, "--json", "similarity", first, second])
        for measure, value in expected.items():
            got = document[measure]
            written = re.search(r'"%s":([^,}]*)' % measure, raw).group(1)
            expect(written == ("null" if got is None else repr(got)),
                   "similarity %s %s: %s written %s" % (first, second, measure, written))
            same = (got is None and value is None) or (
                got is not None and value is not None and math.isclose(got, value, rel_tol=1e-12))
            expect(same, "similarity %s %s: %s %s, NLTK %s" % (first, second, measure, got, value))


def neighbours(synset):
    return (synset.hypernyms() + synset.instance_hypernyms() + synset.hyponyms() +
            synset.instance_hyponyms())


def count_least_edges(starts, goals):
    """Breadth first over NLTK's hypernym and hyponym edges, both kinds."""
    seen = set(starts)
    frontier = list(starts)
    for distance in range(0, 20):
        if seen & set(goals):
            return distance
        frontier = [n for s in frontier for n in neighbours(s) if n not in seen]
        seen.update(frontier)
    return None


def check_path_json(velk, wn):
    """The least number of hypernym and hyponym edges between the senses."""
    for first, second in [("dog", "cat"), ("dog.n.01", "cat.n.01"), ("king", "queen")]:
        document = velk_json(velk, "path", first, second)
        pick = lambda w: [wn.synset(w)] if "." in w else wn.synsets(w)
        least = count_least_edges(pick(first), pick(second))
        expect(document["distance"] == least, "path %s %s: distance %s, NLTK %d" % (
            first, second, document["distance"], least))
        for path in document["paths"]:
            expect(len(path["relations"]) == least and len(path["synsets"]) == least + 1,
                   "path %s %s: a path of %d edges" % (first, second, len(path["relations"])))
            steps = [wn.synset(s["name"]) for s in path["synsets"]]
            expect(all(b in neighbours(a) for a, b in zip(steps, steps[1:])),
                   "path %s %s: %s is no chain of edges" % (first, second, path["synsets"]))


def check_path_text(velk, wn):
    """The text of a path shows each synset's offset and gloss when asked,
    as the other searches do: NLTK's offset, and its definition opening the
    gloss (which goes on with the examples), of each synset the JSON
    document of the same path names."""
    document = velk_json(velk, "path", "dog.n.01", "cat.n.01")
    text = run([velk, "path", "--offsets", "--glosses", "dog.n.01", "cat.n.01"])
    shown = [line for line in text.splitlines() if "[synset " in line]
    names = [s["name"] for path in document["paths"] for s in path["synsets"]]
    expect(len(shown) == len(names), "path --offsets: %d synset lines" % len(shown))
    for line, name in zip(shown, names):
        synset = wn.synset(name)
        expect("{%08d}" % synset.offset() in line and "-- (%s" % synset.definition() in line,
               "path --offsets --glosses: %s for %s" % (line, name))


def check_other_json(velk, wn, dict_dir):
    synset = velk_json(velk, "synset", "0")["synset"]
    check_synset_object(synset, wn.synset_from_pos_and_offset("n", synset["offset"]))
    tree = velk_json(velk, "hypernyms", "bach.n.01")["words"][0]["senses"][0]["tree"]
    expected = wn.synset("bach.n.01")
    expect(sorted(c["name"] for c in tree["children"]) ==
           sorted(s.name() for s in expected.hypernyms() + expected.instance_hypernyms()),
           "hypernyms of bach.n.01: %s" % tree["children"])
    expect(all(c["instance"] for c in tree["children"]), "bach.n.01: instance edges")
    children = velk_json(velk, "hyponyms", "dog.n.01")["words"][0]["senses"][0]["tree"]["children"]
    expect(sorted(c["name"] for c in children) ==
           sorted(s.name() for s in wn.synset("dog.n.01").hyponyms()), "hyponyms of dog.n.01")
    expect(all(c["children"] == [] for c in children), "hyponyms default to one level")
    # The release as the dictionary's licence lines name it.
    with open(os.path.join(dict_dir, "data.noun")) as data:
        release = re.search(r"WordNet (\d+\.\d+)", data.read(4000)).group(0)
    version = velk_json(velk, "--version")
    expect(version["wordnet"] == release, "version: %s, dictionary %s" % (version, release))
    names = [c["name"] for c in velk_json(velk, "help")["commands"]]
    for name in names:
        run([velk, "help", name])
        run([velk, name, "--help"])
    relations = velk_json(velk, "relations")["relations"]
    expect({"part_meronyms", "PartMeronym", "instance_hyponyms"} <=
           {r["name"] for r in relations}, "relations: names")
    # Each text row names a relation once: a Velk.h name with its code, an
    # NLTK name with the Velk.h name it stands for.
    for row in run([velk, "relations"]).splitlines():
        words = re.findall(r"[A-Za-z_]+", row)
        expect(len(words) == len(set(words)), "relations: %r names one twice" % row)
    edges = velk_json(velk, "children", "1")["edges"]
    expect([e["target"]["name"] for e in edges if e["relation"] == "Hypernym"] ==
           [s.name() for s in wn.synset("physical_entity.n.01").hypernyms()], "children 1")


def check_json(velk, dict_dir):
    import wordnet_reader
    warnings.simplefilter("ignore")
    wn, folder = wordnet_reader.open_reader(dict_dir)
    try:
        check_lookup_json(velk, wn, dict_dir)
        check_selection_json(velk, wn)
        check_relation_json(velk, wn)
        check_similarity_json(velk, wn)
        check_path_json(velk, wn)
        check_path_text(velk, wn)
        check_other_json(velk, wn, dict_dir)
    finally:
        shutil.rmtree(folder)


# ---------------------------------------------------------------------------
# Trees over a cycle of hypernyms, against NLTK
# ---------------------------------------------------------------------------

def canonical_tree(name, children):
    """[name, child trees...], the children in name order (velk lists them
    as the data files do, NLTK by name)."""
    return [name] + sorted(children)


def nltk_tree(tree):
    return canonical_tree(tree[0].name(), [nltk_tree(child) for child in tree[1:]])


def velk_tree(node):
    return canonical_tree(node["name"], [velk_tree(child) for child in node["children"]])


def check_cycles(velk, dict_dir):
    """In Princeton's WordNet 3.0 inhibit.v.04 and restrain.v.01 are each
    other's hypernym. For every such pair NLTK's reading finds, and the
    pair's hyponyms: velk's hypernym and hyponym trees end, as text and as
    JSON, and are NLTK's tree() (which passes over a synset already on the
    branch). A release without such a pair skips."""
    import wordnet_reader

    warnings.simplefilter("ignore")
    wn, folder = wordnet_reader.open_reader(dict_dir)
    try:
        loops, synsets = wordnet_reader.hypernym_loops(wn)
        if not loops:
            wordnet_reader.skip("%s has no two synsets each other's hypernym" % dict_dir)
        for synset in synsets:
            for command, relation in (("hypernyms", lambda s: s.hypernyms()),
                                      ("hyponyms", lambda s: s.hyponyms())):
                arguments = [command] + (["--tree"] if command == "hyponyms" else [])
                for output in ([], ["--json"]):
                    done = subprocess.run([velk] + output + arguments + [synset.name()],
                                          capture_output=True, text=True, timeout=60)
                    expect(done.returncode == 0 and done.stdout,
                           "velk %s %s: status %d" % (" ".join(output + arguments),
                                                      synset.name(), done.returncode))
                document = velk_json(velk, *arguments, synset.name())
                tree = document["words"][0]["senses"][0]["tree"]
                expected = nltk_tree(synset.tree(relation))
                expect(velk_tree(tree) == expected,
                       "velk %s %s: %s\nNLTK's tree: %s" % (" ".join(arguments), synset.name(),
                                                            velk_tree(tree), expected))
        print("%d synsets' trees over %d cycle(s)" % (len(synsets), len(loops)))
    finally:
        shutil.rmtree(folder)


# ---------------------------------------------------------------------------
# Graphs through Graphviz
# ---------------------------------------------------------------------------

# (arguments, texts the drawing shows): the words of synsets known to be on
# the graph, and the relation labels.
DOT_CASES = [
    (["path", "dog.n.01", "cat.n.01"], ["domestic animal, domesticated animal", "cat, true cat",
                                        "Hypernym", "Hyponym"]),
    (["hypernyms", "bach.n.01"], ["organist", "composer", "entity", "Hypernym (instance)"]),
    (["hyponyms", "feline"], ["feline, felid", "cat, true cat", "Hyponym"]),
]


def check_dot(velk, dot):
    for arguments, texts in DOT_CASES:
        graph = run([velk, "--dot"] + arguments)
        svg = run([dot, "-Tsvg"], stdin=graph)
        for text in texts:
            shown = text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")
            expect(">%s</text>" % shown in svg, "velk --dot %s: no node or edge %r in the SVG" %
                   (" ".join(arguments), text))


# ---------------------------------------------------------------------------
# Batch mode
# ---------------------------------------------------------------------------

def check_batch(velk):
    """Each line answers as its own command line would; the batch's status
    is the greatest of its lines'."""
    lines = [(["dog"], 0), (["path", "dog", "cat"], 0), (["xyzzy"], 1),
             (["hypernyms", "bach#1"], 0),
             (["relation", "member_holonyms", "entity"], 1)]
    text = "# a comment\n\n" + "\n".join(
        " ".join('"%s"' % w if " " in w else w for w in words) for words, _ in lines) + "\n"
    expected = "".join(run([velk] + words, status=status) for words, status in lines)
    expect(run([velk, "--batch"], status=1, stdin=text) == expected, "batch: answers")
    expected = "".join(run([velk, "--json"] + words, status=status) for words, status in lines)
    printed = run([velk, "--batch", "--json"], status=1, stdin=text)
    expect(printed == expected, "batch --json: answers")
    for document in printed.splitlines():
        json.loads(document)
    run([velk, "--batch"], status=0, stdin="dog\nsynset 0")
    run([velk, "--batch"], status=2, stdin="dog\nsynset x\nxyzzy\n")
    run([velk, "--batch"], status=2, stdin="'dog\n")
    check_batch_documents(velk)
    # A batch whose answers cannot be written stops with status 1.
    with open("/dev/full", "w") as full:
        done = subprocess.run([velk, "--batch"], input="dog\n" * 2000, stdout=full,
                              stderr=subprocess.PIPE, text=True)
    expect(done.returncode == 1 and
           done.stderr == "velk: cannot write the output: No space left on device\n",
           "batch to /dev/full: status %d, %r" % (done.returncode, done.stderr))


# Lines without an answer of their own, second in a batch: (line, status,
# message). With --json each gives a document saying why.
BATCH_FAILURES = [
    ("path dog", 2, r"path takes two words"),
    ("synset x", 2, r"'x' is not a synset number"),
    ("path dog xyzzy", 1, r"no senses of 'xyzzy'"),
    ("'dog", 2, r"a quote is not closed"),
    ("--json", 2, r"the line has options but no command or word"),
    ("serve --port 0", 2, r"serve is not for a batch"),
    # A NUL would cut the word short where the lookup reads it.
    ("dog\0cat", 2, r"the line holds a NUL byte"),
    # The lines read are bounded: millions of words in one line would take
    # the memory of millions of answers.
    ("a " * 1000000, 2, r"the line is longer than 4096 bytes"),
]


def check_batch_documents(velk):
    """With --json every line but the skipped ones gives one document, and
    every message names its line."""
    for line, status, message in BATCH_FAILURES:
        stdin = "# skipped\ndog\n%s\ncat\n" % line
        printed = {}
        for form in ["--json", "--exact"]:
            done = subprocess.run([velk, "--batch", form], input=stdin, capture_output=True,
                                  text=True)
            printed[form] = done.stdout
            expect(done.returncode == status and
                   re.match(r"^velk: line 3: %s" % message, done.stderr),
                   "batch %s line %.40r: status %d, %r" % (form, line, done.returncode,
                                                           done.stderr))
        documents = [json.loads(document) for document in printed["--json"].splitlines()]
        expect([d["command"] for d in documents] == ["lookup", "error", "lookup"] and
               documents[1]["line"] == 3 and documents[1]["status"] == status and
               re.match(message, documents[1]["error"]),
               "batch --json line %.40r: %s" % (line, [str(d)[:80] for d in documents]))


# ---------------------------------------------------------------------------
# JSON is UTF-8 whatever the query's bytes
# ---------------------------------------------------------------------------

# Bytes that are not UTF-8: a sequence cut short (at the end, and before an
# ASCII letter), a lone continuation byte, bytes UTF-8 never uses, overlong
# forms, a surrogate, a code point past U+10FFFF; with well-formed letters
# around them.
INVALID_UTF8 = [b"caf\xc3", b"caf\xc3x", b"\x80dog", b"\xff\xfe", b"\xc0\xaf", b"\xe0\x80\x80",
                b"\xed\xa0\x80", b"\xf4\x90\x80\x80", b"se\xc3\xb1or\xe2\x82", b"\xf0\x9f\x98"]


def check_encoding(velk):
    """Each document reads as strict UTF-8, and each run of bytes that is
    not UTF-8 is one U+FFFD where Python's decoder puts one."""
    for raw in INVALID_UTF8:
        expected = raw.decode("utf-8", "replace")
        for arguments, stdin in [([raw], None), (["grep", raw], None), (["--batch"], raw + b"\n")]:
            done = subprocess.run([velk, "--json"] + arguments, input=stdin, capture_output=True)
            try:
                document = json.loads(done.stdout.decode("utf-8", "strict"))
                query = document["words"][0]["query"]
            except (UnicodeDecodeError, ValueError, KeyError, IndexError) as error:
                fail("velk --json %r: %s: %r" % (arguments, error, done.stdout[:80]))
                continue
            expect(query == expected, "velk --json %r: query %r, Python %r" % (arguments, query,
                                                                               expected))


# ---------------------------------------------------------------------------
# Bash completion
# ---------------------------------------------------------------------------

COMPLETION_CASES = [
    ("velk hyp", "hypernyms hyponyms"),
    ("velk relation part_m", "part_meronyms"),
    ("velk children 0 PartM", "PartMeronym"),
    ("velk path --rel", "--relations"),
    ("velk lookup --pos ", "n v a s r noun verb adj adjective adv adverb"),
    ("velk dog --js", "--json"),
    ("velk dom", "domain-terms domains"),
    ("velk meronyms --t", "--tree"),
    ("velk --sense", "--sense-numbers"),
    ("velk serve --ho", "--host"),
]


def check_completion(velk, script):
    folder = os.path.dirname(os.path.abspath(velk))
    for line, expected in COMPLETION_CASES:
        words = line.split(" ")
        program = ('source "%s"; COMP_WORDS=(%s); COMP_CWORD=%d; COMP_LINE="%s"; '
                   '_velk velk "%s" "%s"; echo "${COMPREPLY[*]}"' % (
                       script, " ".join("'%s'" % w for w in words), len(words) - 1, line,
                       words[-1], words[-2]))
        done = subprocess.run(["bash", "-c", program], capture_output=True, text=True,
                              env=dict(os.environ, PATH=folder + os.pathsep + os.environ["PATH"]))
        got = sorted(done.stdout.split())
        expect(got == sorted(expected.split()), "completing %r: %s, expected %s (%s)" % (
            line, got, expected, done.stderr))


# ---------------------------------------------------------------------------
# Bad usage: status 2, a message, nothing on standard output
# ---------------------------------------------------------------------------

USAGE_CASES = [
    ([], r"^usage: velk "),
    (["--bogus", "dog"], r"^velk: unknown option '--bogus' \(see velk help\)\n$"),
    (["lookup"], r"lookup takes a word"),
    (["serve", "--port", "x"], r"--port takes a number from 0 to 65535"),
    (["serve", "--port", "65536"], r"--port takes a number from 0 to 65535"),
    (["serve", "--host"], r"--host takes an address or a name"),
    (["serve", "--bogus"], r"unknown option '--bogus'"),
    (["serve", "dog"], r"serve takes no words \('dog'\)"),
    (["serve", "--pos", "n"], r"--pos is for commands that take words, not serve"),
    (["lookup", ""], r"an empty word"),
    (["synset", "0", "--pos", "n"], r"--pos is for commands that take words, not synset"),
    (["children", "0", "--exact"], r"--exact is for commands that take words, not children"),
    (["--dot", "dog"], r"--dot is for path, hypernyms and hyponyms"),
    (["--dot", "--json", "path", "dog", "cat"], r"--dot and --json exclude each other"),
    (["dog#0"], r"dog#0: write WORD#N or WORD#POS#N"),
    (["dog#x"], r"dog#x: write WORD#N"),
    (["dog#q#1"], r"dog#q#1: write WORD#N"),
    (["#1"], r"#1: write WORD#N"),
    (["dog.n.00"], r"'dog.n.00': senses count from 1"),
    (["dog", "cat#0"], r"cat#0: write WORD#N"),
    (["relation", "cousins", "dog"], r"unknown relation 'cousins'; velk relations lists"),
    (["relation", "part_meronyms"], r"relation takes a relation name and a word"),
    (["children", "0", "Cousin"], r"unknown relation 'Cousin'"),
    (["children"], r"children takes a synset number"),
    (["synset"], r"synset takes one synset number"),
    (["path", "dog"], r"path takes two words"),
    (["path", "dog", "cat", "cow"], r"path takes two words"),
    (["path", "--relations", "Cousin", "dog", "cat"], r"unknown relation 'Cousin'"),
    (["path", "--relations", "Hypernym,hypernym", "dog", "cat"], r"is given twice"),
    (["path", "--weights", "0", "dog", "cat"], r"weight '0' is not a number from 1 to 10000"),
    (["path", "--weights", "1,2,3", "dog", "cat"], r"--weights needs one weight, or one for"),
    (["path", "--max-paths", "0", "dog", "cat"], r"--max-paths needs a positive number"),
    (["similarity", "dog"], r"similarity takes two words"),
    (["hyponyms", "--depth", "0", "dog"], r"--depth needs a number of levels from 1"),
    (["hyponyms"], r"hyponyms takes a word"),
    (["hypernyms", "--bogus", "dog"], r"unknown option '--bogus'"),
    (["help", "bogus"], r"no command 'bogus'"),
    (["help", "path", "lookup"], r"help takes at most one command"),
    (["version", "1"], r"version takes no arguments"),
    (["relations", "x"], r"relations takes no arguments"),
    (["--batch", "dog"], r"--batch takes its lines from standard input"),
    (["--pos", "x", "dog"], r"unknown part of speech 'x'; use n, v, a, s, r"),
    (["--pos"], r"--pos needs a part of speech"),
    # --release is given once, and names a program beside this one.
    (["--release", "x1", "--release=x2", "dog"], r"--release is given once"),
    (["--release", "oewn2025/../x", "dog"],
     r"--release oewn2025/\.\./x: a release's id is letters and digits"),
    (["--release=", "dog"], r"--release needs a release"),
    # A command's name, a wn-style name or a mistyped command is never
    # looked up as a word.
    (["antonym", "good"], r"'antonym' is not a command: did you mean velk antonyms\? velk "
                          r"lookup antonym looks the word up"),
    (["hypernym", "dog"], r"did you mean velk hypernyms\?"),
    (["synonym", "dog"], r"did you mean velk synonyms\?"),
    (["meronym", "car"], r"did you mean velk meronyms\?"),
    (["troponyms", "walk"], r"did you mean velk hyponyms\?"),
    (["part_meronyms", "car"], r"did you mean velk relation part_meronyms WORD\?"),
    (["PartMeronym", "car"], r"did you mean velk relation PartMeronym WORD\?"),
    (["hypernims", "dog"], r"'hypernims' is not a command: did you mean velk hypernyms\?"),
    (["similarty", "dog", "cat"], r"did you mean velk similarity\?"),
    (["synonymz", "dog"], r"did you mean velk synonyms\?"),
    # Two letters past a long name are still near it, whatever their case.
    (["synonymsxy", "dog"], r"'synonymsxy' is not a command: did you mean velk synonyms\?"),
    (["HYPERNIMS", "dog"], r"'HYPERNIMS' is not a command: did you mean velk hypernyms\?"),
    (["-hypen", "dog"], r"'-hypen' is wn's; velk's is velk hypernyms --pos n WORD"),
    (["dog", "-antsa"], r"'-antsa' is wn's; velk's is velk antonyms --pos a WORD"),
    (["-n2", "dog"], r"velk's is velk WORD#POS#N"),
    (["meronyms", "--groups", "car"], r"unknown option '--groups'"),
    (["synonyms"], r"synonyms takes a word"),
    (["grep"], r"grep takes a text"),
    (["grep", "_"], r"an empty text"),
]

# The first word that names a command runs it; a word that only looks like
# one is looked up: a lemma near a command's name (pat, paths) or too long
# to be one mistyped (pathway), an everyday word that names a relation
# (cause), anything after -- or lookup.
LOOKED_UP = [["pat"], ["paths"], ["pathway"], ["cause"], ["--", "path"], ["lookup", "hypernym"],
             ["lookup", "antonyms"], ["--", "synonyms"]]


def check_looked_up(velk):
    for arguments in LOOKED_UP:
        word = arguments[-1]
        document = velk_json(velk, *arguments)
        expect(document["command"] == "lookup" and document["words"][0]["query"] == word and
               document["words"][0]["senses"], "velk %s: %s" % (arguments, document))


def check_usage(velk, dict_dir):
    import wordnet_reader
    check_looked_up(velk)
    count = wordnet_reader.count_synsets(dict_dir)
    past_the_last = (["synset", str(count)], r"'%d' is not a synset number \(0 to %d\)" % (
        count, count - 1))
    for arguments, message in USAGE_CASES + [past_the_last]:
        done = subprocess.run([velk] + arguments, capture_output=True, text=True)
        expect(done.returncode == 2 and done.stdout == "" and re.search(message, done.stderr),
               "velk %s: status %d, stdout %r, stderr %r; expected 2 and /%s/" % (
                   " ".join(arguments), done.returncode, done.stdout[:80], done.stderr, message))
        # In a batch the same line fails the same way.
        if arguments and "--batch" not in arguments and not arguments[0].startswith("#"):
            line = " ".join("''" if a == "" else a for a in arguments)
            done = subprocess.run([velk, "--batch"], input=line + "\n", capture_output=True,
                                  text=True)
            expect(done.returncode == 2 and done.stdout == "",
                   "batch line %r: status %d" % (line, done.returncode))


# ---------------------------------------------------------------------------
# The man page
# ---------------------------------------------------------------------------

def check_manpage(velk, page):
    done = subprocess.run(["man", "--warnings", "-l", page], capture_output=True, text=True,
                          env=dict(os.environ, MANWIDTH="80"))
    expect(done.returncode == 0 and done.stderr == "", "man %s: %s" % (page, done.stderr))
    text = re.sub(r".\x08", "", done.stdout)
    for command in velk_json(velk, "help")["commands"]:
        expect(re.search(r"^ {7}%s\b" % command["name"], text, re.M),
               "the man page does not describe %s" % command["name"])
    for status in ("0", "1", "2"):
        expect(re.search(r"^ {7}%s\s" % status, text, re.M), "exit status %s" % status)


# ---------------------------------------------------------------------------
# The README's transcript
# ---------------------------------------------------------------------------

def check_readme(velk, readme):
    """Each `$ velk ...` of the README's shell section prints the lines shown
    under it, in order; a line with "..." stands for what is left out."""
    with open(readme) as text:
        section = text.read().split("### The shell\n")[1].split("\n### ")[0]
    transcript = [line[4:] for line in section.splitlines() if line.startswith("    ")]
    commands = []
    for line in transcript:
        if line.startswith("$ velk "):
            commands.append((line[len("$ velk "):].split(), []))
        elif "..." not in line:
            commands[-1][1].append(line)
    expect(commands, "README: no transcript in The shell")
    for arguments, shown in commands:
        printed = iter(run([velk] + arguments).splitlines())
        for line in shown:
            expect(any(line == p for p in printed), "README: velk %s does not print %r" % (
                " ".join(arguments), line))


# ---------------------------------------------------------------------------
# Every wn search against wn
# ---------------------------------------------------------------------------

# A dozen words of each part of speech, each with many senses or relations.
SEARCH_WORDS = {
    "n": "dog car bank run good computer tree water house light back set".split(),
    "v": "run take kill buy dog be open make give break eat set".split(),
    "a": "good fast atomic hard light open bad big cold happy full right".split(),
    "r": "well fast quickly hard badly back up right still early far much".split(),
}
# wn's -hmern prints the inherited meronyms of water's third sense under
# its fourth, without the third's heading: wn's fault, left out.
SEARCH_SKIPS = {("-hmern", "water")}

WN_MARKER = re.compile(r"^(=>|->|\*>|INSTANCE OF=>|HAS INSTANCE=>"
                       r"|(?:HAS |)(?:PART|MEMBER|SUBSTANCE)(?: OF)?:"
                       r"|(?:TOPIC|REGION|USAGE)(?: TERM)?->|INDIRECT \(VIA [^)]*\) ->)\s*")
WN_WORD_HEADER = re.compile(r"^(Antonym of |Derived from |Pertains to |RELATED TO->)")
VELK_LABEL = re.compile(r"^(=>|\*>|INSTANCE OF=>|HAS INSTANCE=>|(?!EX:)[A-Z][A-Z ]*:|"
                        r"\S+\.[nvasr]\.\d+:)\s*")


def clean_wn_synset(text):
    """wn's words of a synset without its annotations: (noun), #N, (vs. X),
    the adjective markers."""
    text = re.sub(r"^\((noun|verb|adj|adv)\) ", "", text)
    text = re.sub(r"#\d+", "", text)
    text = re.sub(r"^EX:\s+", "EX: ", text)
    text = re.sub(r" ?\(vs\. [^)]*\)", "", text)
    text = re.sub(r"\((predicate|prenominal|postnominal)\)", "", text)
    return text.strip()


def wn_search_blocks(text):
    """{sense: [the sense's synset, then each synset wn reached, "----" for
    -simsv's group ends]}; a line naming the target word only is dropped."""
    blocks, current = {}, None
    for line in text.splitlines():
        heading = re.match(r"Sense (\d+)$", line)
        if heading:
            current = blocks.setdefault(int(heading.group(1)), [])
            continue
        stripped = line.strip()
        if current is None or not stripped or WN_WORD_HEADER.match(stripped):
            continue
        also = re.match(r"^(Also See|Phrasal Verb)-> (.*)$", stripped)
        if stripped.startswith("-----"):
            current.append("----")
        elif also:
            current.extend(clean_wn_synset(item) for item in also.group(2).split("; "))
        else:
            current.append(clean_wn_synset(WN_MARKER.sub("", stripped)))
    return blocks


def velk_search_blocks(text):
    """The same of velk's text: its labels and word notes dropped, a phrasal
    verb or also-see word as the word alone."""
    blocks, current = {}, None
    for line in text.splitlines():
        heading = re.match(r"Sense (\d+)( \S+)?$", line)
        if heading:
            current = blocks.setdefault(int(heading.group(1)), [])
            continue
        stripped = line.strip()
        if current is None or not stripped:
            current = None if not stripped else current
            continue
        word = re.match(r"^(ALSO SEE|PHRASAL VERB): .*  \[word ([^]]*)\]$", stripped)
        if stripped.startswith("-----"):
            current.append("----")
        elif word:
            current.append(word.group(2))
        else:
            stripped = re.sub(r"(  \[(word|via) [^]]*\])+$", "", stripped)
            current.append(VELK_LABEL.sub("", VELK_LABEL.sub("", stripped)))
    return blocks


def flatten_tree(children):
    for child in children:
        yield ", ".join(child["words"])
        yield from flatten_tree(child["children"])


def velk_json_blocks(document):
    """The same from the --json document of any command the table names."""
    blocks = {}
    group = previous = None
    for answer in document["words"]:
        for sense in answer["senses"]:
            lines = [", ".join(sense["synset"]["words"])]
            if "found" in sense:
                for found in sense["found"]:
                    also = found["relation"] == "AlsoSee" and "word" in found
                    lines.append(found["word"] if also else ", ".join(found["words"]))
            if "edges" in sense:
                lines += [", ".join(e["target"]["words"]) for e in sense["edges"]]
            if "tree" in sense:
                lines += list(flatten_tree(sense["tree"]["children"]))
                lines += [p["word"] for p in sense.get("phrasal_verbs", [])]
            if "frames" in sense:
                lines += ["EX: " + s for s in sense["sentences"]] or [
                    f["text"] for f in sense["frames"]]
            if "group" in sense:
                if group is not None and sense["group"] != group:
                    blocks[previous].append("----")
                group, previous = sense["group"], sense["sense"]
            blocks[sense["sense"]] = lines
    if group is not None:
        blocks[previous].append("----")
    return blocks


def differing_senses(expected, printed):
    """The senses where wn and velk differ; a sense that one of them shows
    without any result counts as not shown."""
    return [n for n in sorted(set(expected) | set(printed))
            if expected.get(n, [])[1:] != printed.get(n, [])[1:] or
            (expected.get(n, [])[1:] and expected[n][:1] != printed[n][:1])]


def read_wn_table(velk, docs):
    """`velk help wn`'s rows, (wn option, velk command), checked against the
    table of docs/cli.md and against the options of `man wn`."""
    rows = [tuple(line.split(None, 3)[1::2]) for line in run([velk, "help", "wn"]).splitlines()
            if line.startswith("  wn ")]
    with open(docs) as page:
        documented = re.findall(r"^\| `wn (-\S+)` \| `velk ([^`]*)` \|", page.read(), re.M)
    expect(documented == rows, "docs/cli.md's wn table differs from velk help wn:\n%s\n%s" % (
        documented, rows))
    manual = subprocess.run(["man", "wn"], capture_output=True, text=True,
                            env=dict(os.environ, MANWIDTH="200")).stdout
    manual = re.sub(r".\x08", "", manual)
    options = set()
    for name, letters in re.findall(r"^\s+(-[a-z]+)(?:\(([nvar| ]+)\))?(?:\s|$)", manual, re.M):
        letters = letters.replace("|", "").split()
        options.update([name + letter for letter in letters] if letters else [name])
    options = {o for o in options if o != "-n"} | {"-n#"}
    missing = options - {option for option, _ in rows}
    expect(not missing, "wn options without a velk command: %s" % sorted(missing))
    return rows


def compare_search(velk, wn, option, command, word, tally):
    arguments = command.replace("WORD", word).split()
    expected = wn_search_blocks(run([wn, word, option], status=None))
    document = run([velk, "--json"] + arguments, status=None)
    expect(document, "velk --json %s printed nothing" % " ".join(arguments))
    for form, printed in [("text", velk_search_blocks(run([velk] + arguments, status=None))),
                          ("json", velk_json_blocks(json.loads(document or '{"words": []}')))]:
        tally[form][0] += 1
        wrong = differing_senses(expected, printed)
        if wrong:
            n = wrong[0]
            fail("velk %s (%s) against wn %s %s, sense %d:\n velk %s\n wn   %s" % (
                " ".join(arguments), form, word, option, n, printed.get(n), expected.get(n)))
        else:
            tally[form][1] += 1


def compare_overview(velk, wn, word, tally):
    """wn -over: each sense's number, tag count and words; velk lookup's
    text and JSON."""
    overview = run([wn, word, "-over"], status=None)
    expected = re.findall(r"^(\d+)\. (?:\((\d+)\) )?(.*?) -- \(", overview, re.M)
    expected = [(int(n), int(c or 0), clean_wn_synset(w)) for n, c, w in expected]
    text = run([velk, "--exact", "lookup", word])
    printed = [(int(n), int(c or 0), w) for n, c, w in
               re.findall(r"^ +(\d+)\. (?:\((\d+)\) )?(.*?)  \[", text, re.M)]
    document = velk_json(velk, "--exact", "lookup", word)
    from_json = [(s["sense"], s["tag_count"], ", ".join(s["synset"]["words"]))
                 for s in document["words"][0]["senses"]]
    for form, found in [("text", printed), ("json", from_json)]:
        tally[form][0] += 1
        tally[form][1] += found == expected
        expect(found == expected, "velk lookup %s (%s): %s\n wn -over: %s" % (
            word, form, found, expected))


def compare_familiarity(velk, wn, option, word, tally):
    pos = option[-1]
    expected = re.findall(r"^.* used as an? .* is .* \(polysemy count = \d+\)$",
                          run([wn, word, option], status=None), re.M)
    text = run([velk, "familiarity", "--exact", "--pos", pos, word], status=None)
    tally["text"][0] += 1
    tally["text"][1] += text.splitlines() == expected
    expect(text.splitlines() == expected, "velk familiarity %s %s: %r, wn %r" % (
        pos, word, text, expected))
    document = velk_json(velk, "familiarity", "--exact", "--pos", pos, word)
    found = ["%s used as %s %s is %s (polysemy count = %d)" % (
        p["lemma"], "an" if p["pos"][0] in "aeiou" else "a", p["pos"], p["familiarity"],
        p["polysemy"]) for p in document["words"][0]["parts"]]
    tally["json"][0] += 1
    tally["json"][1] += found == expected
    expect(found == expected, "velk --json familiarity %s %s: %s" % (pos, word, found))


def compare_grep(velk, wn, option, word, tally):
    expected = [line for line in run([wn, word, option], status=None).splitlines()[2:] if line]
    text = run([velk, "grep", "--pos", option[-1], word], status=None).splitlines()[1:]
    document = velk_json(velk, "grep", "--pos", option[-1], word)
    found = [lemma for part in document["words"][0]["parts"] for lemma in part["lemmas"]]
    for form, lemmas in [("text", text), ("json", found)]:
        tally[form][0] += 1
        tally[form][1] += lemmas == expected
        expect(lemmas == expected, "velk grep --pos %s %s (%s): %d lemmas, wn %d" % (
            option[-1], word, form, len(lemmas), len(expected)))


def check_searches(velk, wn, docs):
    """Each wn search in the table, for the words of its part of speech, in
    text and in JSON: the same synsets, words, frames, counts and lemmas."""
    tally = {"text": [0, 0], "json": [0, 0]}
    options = 0
    for option, command in read_wn_table(velk, docs):
        if not re.match(r"^[a-z-]+ .*(WORD|TEXT)$", command):
            continue
        options += 1
        pos = re.search(r"--pos (\w)", command)
        for word in SEARCH_WORDS[pos.group(1) if pos else "n"]:
            if (option, word) in SEARCH_SKIPS:
                continue
            if option == "-over":
                compare_overview(velk, wn, word, tally)
            elif option.startswith("-faml"):
                compare_familiarity(velk, wn, option, word, tally)
            elif option.startswith("-grep"):
                compare_grep(velk, wn, option, word, tally)
            else:
                compare_search(velk, wn, option, command, word, tally)
    # The shared options of wn -o, -a, -s and -g on one search.
    # The shared options of wn -o, -a, -s and -g on one search.
    expected = run([wn, "dog", "-synsn", "-o", "-a", "-s", "-g"], status=None)
    printed = run([velk, "synonyms", "--offsets", "--lexfiles", "--sense-numbers", "--glosses",
                   "--pos", "n", "dog"])
    pick = lambda text: [line for line in text.splitlines() if line.strip() and
                         not re.match(r"^(\d+ senses|Synonyms|noun )", line)]
    expect(pick(printed) == pick(expected),
           "synonyms with wn's -o -a -s -g:\n%s\nwn:\n%s" % (printed, expected))
    print("wn searches compared: %d options, %d option-word pairs; text equal %d of %d, JSON "
          "equal %d of %d" % (options, tally["text"][0], tally["text"][1], tally["text"][0],
                              tally["json"][1], tally["json"][0]))


# ---------------------------------------------------------------------------
# --release: each further release's program answers from its own release
# ---------------------------------------------------------------------------

def check_release(velk, own, *pairs):
    """velk --release ID runs velk-ID, which reads release ID: its synset
    numbers end where that release's files count them to. pairs are ID=DICT."""
    import edition_reader
    import wordnet_reader
    for pair in pairs:
        release, dict_dir = pair.split("=", 1)
        # The release as its own files name it.
        name = edition_reader.release_name(dict_dir)
        expect(name is not None and
               run([velk, "--release", release, "version"]).splitlines()[-1] == name,
               "velk --release %s version: not %r" % (release, name))
        count = wordnet_reader.count_synsets(dict_dir)
        run([velk, "--release", release, "synset", str(count - 1)])
        done = subprocess.run([velk, "--release=" + release, "synset", str(count)],
                              capture_output=True, text=True)
        expect(done.returncode == 2 and "(0 to %d)" % (count - 1) in done.stderr,
               "velk --release %s synset %d: status %d, %r" % (release, count, done.returncode,
                                                               done.stderr))
    # The program's own release, and one that is not built.
    expect(run([velk, "--release", own, "dog"]) == run([velk, "dog"]), "--release " + own)
    done = subprocess.run([velk, "--release", "wn99", "dog"], capture_output=True, text=True)
    expect(done.returncode == 2 and done.stdout == "" and
           "--release wn99: no such release" in done.stderr, "--release wn99: %r" % done.stderr)
    run([velk, "--batch"], status=2, stdin="--release %s dog\n" % own)


def main():
    check, arguments = sys.argv[1], sys.argv[2:]
    {"trees": check_trees, "forms": check_forms, "json": check_json, "dot": check_dot,
     "batch": check_batch, "completion": check_completion, "usage": check_usage,
     "manpage": check_manpage, "readme": check_readme, "encoding": check_encoding,
     "searches": check_searches, "release": check_release,
     "cycles": check_cycles}[check](*arguments)
    if FAILURES:
        sys.exit("%d failure(s)" % len(FAILURES))


if __name__ == "__main__":
    main()
