"""An independent reader of the WordNet database files, for test oracles.

NLTK's WordNet reader also opens a `lexnames` file, which Debian's
wordnet-base leaves out, the morphological exception lists `*.exc`, which
the WordNet 3.1 database files come without, and reads tag counts from
`cntlist.rev` alone, where WordNet 3.1 has them in `index.sense`. This module
copies the dictionary folder into a temporary one, adds the standard lexnames
table (as `man 5 lexnames` gives it), empty exception lists where there are
none (the release then has no exceptions, for the reader as for the library)
and `cntlist.rev` from `index.sense` where only that holds the counts, and
opens NLTK's reader on it. Debian's `wn` needs the same exception lists and
counts file; `python3 wordnet_reader.py --wn-folder DICT FOLDER` makes such a
copy for it.

A test whose peer cannot read the compiled release at all (a folder without
WordNet's database files) exits with SKIP_STATUS after printing why
(`skip_unless_wordnet_files`); ctest counts it as skipped.
"""
import os
import re
import shutil
import sys
import tempfile

from nltk.corpus.reader.wordnet import WordNetCorpusReader

LEXNAMES = [
    "adj.all", "adj.pert", "adv.all", "noun.Tops", "noun.act", "noun.animal",
    "noun.artifact", "noun.attribute", "noun.body", "noun.cognition",
    "noun.communication", "noun.event", "noun.feeling", "noun.food", "noun.group",
    "noun.location", "noun.motive", "noun.object", "noun.person", "noun.phenomenon",
    "noun.plant", "noun.possession", "noun.process", "noun.quantity", "noun.relation",
    "noun.shape", "noun.state", "noun.substance", "noun.time", "verb.body",
    "verb.change", "verb.cognition", "verb.communication", "verb.competition",
    "verb.consumption", "verb.contact", "verb.creation", "verb.emotion", "verb.motion",
    "verb.perception", "verb.possession", "verb.social", "verb.stative", "verb.weather",
    "adj.ppl",
]

# Princeton's WordNet 3.0, as the repository keeps it (sources/).
DEFAULT_DICT = os.path.normpath(
    os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "sources", "wordnet-3.0",
                 "dict"))
PARTS = ("noun", "verb", "adj", "adv")
# The status of a skipped test (SKIP_RETURN_CODE in the test trees).
SKIP_STATUS = 77


def skip(reason):
    """Ends a test as skipped, its reason printed."""
    print("skipped: " + reason)
    sys.exit(SKIP_STATUS)


def skip_unless_wordnet_files(dict_dir, peer):
    """Skips unless dict_dir holds WordNet's database files, the only format
    NLTK's WordNet reader and Debian's wn read."""
    if not os.path.exists(os.path.join(dict_dir, "data.noun")):
        skip("%s reads WordNet's database files, and %s holds none (another format's release "
             "is checked against its own reading)" % (peer, dict_dir))


def count_synsets(dict_dir):
    """The release's synsets, counted in its files: the data lines of
    WordNet's data.* files, or the synset keys ("02086723-n:" at the start
    of a line) of the Open English WordNet's YAML files."""
    if os.path.exists(os.path.join(dict_dir, "data.noun")):
        count = 0
        for part in PARTS:
            with open(os.path.join(dict_dir, "data." + part), "rb") as data:
                count += sum(1 for line in data if not line.startswith(b"  "))
        return count
    folder = os.path.join(dict_dir, "yaml")
    key = re.compile(rb"^[0-9]{8}-[nvasr]:")
    count = 0
    for name in os.listdir(folder):
        if name.split(".")[0] in PARTS[:3] + ("adv",) and name.endswith(".yaml"):
            with open(os.path.join(folder, name), "rb") as lines:
                count += sum(1 for line in lines if key.match(line))
    return count


def has_exception_lists(dict_dir):
    return all(os.path.exists(os.path.join(dict_dir, part + ".exc")) for part in PARTS)


def has_tag_count_file(dict_dir):
    return os.path.exists(os.path.join(dict_dir, "cntlist.rev"))


class _Reader(WordNetCorpusReader):
    """NLTK's reader, less the map it draws for a release other than 3.0 from
    that release to NLTK's own copy of WordNet 3.0 (for the multilingual
    data, which no oracle uses, and from a copy this machine has not got)."""

    def map_wn30(self):
        return None


def write_index_sense(reader, folder, synsets=None):
    """index.sense, which NLTK's lemma_from_key reads and Debian's files
    lack, written into the reader's copy from NLTK's own keys of the lemmas
    of synsets (of every synset by default: half a minute): "key offset
    sense_number tag_count", sorted."""
    lines = []
    for synset in reader.all_synsets() if synsets is None else synsets:
        for number, lemma in enumerate(synset.lemmas()):
            lines.append("%s %08d %d %d\n"
                         % (lemma.key(), synset.offset(), number + 1, lemma.count()))
    lines.sort()
    with open(os.path.join(folder, "index.sense"), "w") as out:
        out.writelines(lines)


def syntactic_category(lexname):
    """The lexnames file's third column: 1 noun, 2 verb, 3 adjective, 4 adverb."""
    return {"noun": 1, "verb": 2, "adj": 3, "adv": 4}[lexname.split(".")[0]]


def write_tag_count_file(folder):
    """cntlist.rev ("key sense_number tag_count", in index.sense's order, by
    key) from index.sense ("key offset sense_number tag_count"), unless the
    folder has one or no index.sense."""
    counts = os.path.join(folder, "cntlist.rev")
    senses = os.path.join(folder, "index.sense")
    if os.path.exists(counts) or not os.path.exists(senses):
        return
    with open(senses, encoding="latin-1") as lines, open(counts, "w", encoding="latin-1") as out:
        for line in lines:
            key, _, number, count = line.split()
            out.write("%s %s %s\n" % (key, number, count))


def copy_release(dict_dir, folder):
    """Copies the release's files into folder and adds what the peers open
    and the release lacks: lexnames, exception lists, cntlist.rev."""
    skip_unless_wordnet_files(dict_dir, "NLTK's WordNet reader")
    os.makedirs(folder, exist_ok=True)
    for name in os.listdir(dict_dir):
        path = os.path.join(dict_dir, name)
        if os.path.isfile(path):
            shutil.copy(path, folder)
    with open(os.path.join(folder, "lexnames"), "w") as out:
        for number, name in enumerate(LEXNAMES):
            out.write("%02d\t%s\t%d\n" % (number, name, syntactic_category(name)))
    for part in PARTS:
        exceptions = os.path.join(folder, part + ".exc")
        if not os.path.exists(exceptions):
            open(exceptions, "w").close()
    write_tag_count_file(folder)


def open_reader(dict_dir=DEFAULT_DICT):
    """Returns (reader, folder); the folder is a temporary copy to remove later."""
    folder = tempfile.mkdtemp(prefix="velk-wordnet-")
    copy_release(dict_dir, folder)
    return _Reader(folder, None), folder


def hypernym_loops(reader):
    """The pairs (a, b) of the reader's synsets that are each other's
    hypernym, a's name before b's (Princeton's WordNet 3.0 has one:
    inhibit.v.04 and restrain.v.01), and the synsets of those pairs with
    their hyponyms, in name order: what the tests over a cycle of hypernyms
    ask about."""
    loops = [(a, b) for pos in "nv" for a in reader.all_synsets(pos) for b in a.hypernyms()
             if a.name() < b.name() and a in b.hypernyms()]
    around = sorted({s for pair in loops for t in pair for s in [t] + t.hyponyms()})
    return loops, around


def synsets_in_image_order(reader, dict_dir=DEFAULT_DICT):
    """Every synset in the library's numbering: files noun, verb, adj, adv,
    lines in file order. Read with NLTK by byte offset."""
    result = []
    for part, pos in zip(PARTS, "nvar"):
        with open(os.path.join(dict_dir, "data." + part), "rb") as data:
            offset = 0
            for line in data:
                if not line.startswith(b"  "):
                    result.append(reader.synset_from_pos_and_offset(pos, offset))
                offset += len(line)
    return result


def read_index_lines(dict_dir=DEFAULT_DICT):
    """Every index line as (lemma with spaces, PosCode, synset offsets in
    sense order): files noun, verb, adj, adv, lines in file order."""
    for pos, part in enumerate(PARTS):
        with open(os.path.join(dict_dir, "index." + part), encoding="latin-1") as index:
            for line in index:
                if line.startswith("  "):
                    continue
                fields = line.split()
                pointer_count = int(fields[3])
                offsets = fields[6 + pointer_count:]
                assert len(offsets) == int(fields[2]), line
                yield fields[0].replace("_", " "), pos, [int(o) for o in offsets]


if __name__ == "__main__" and len(sys.argv) == 4 and sys.argv[1] == "--wn-folder":
    copy_release(sys.argv[2], sys.argv[3])
