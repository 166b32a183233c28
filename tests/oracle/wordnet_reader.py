"""An independent reader of the WordNet database files, for test oracles.

NLTK's WordNet reader also opens a `lexnames` file, which Debian's
wordnet-base leaves out, and the morphological exception lists `*.exc`, which
the WordNet 3.1 database files come without; this module copies the
dictionary folder into a temporary one, adds the standard lexnames table (as
`man 5 lexnames` gives it) and empty exception lists where there are none (no
oracle looks words up through them), and opens NLTK's reader on it.
"""
import os
import shutil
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

DEFAULT_DICT = "/usr/share/wordnet"
PARTS = ("noun", "verb", "adj", "adv")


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
            lines.append("%s %08d %d %d\n" % (lemma.key(), synset.offset(), number + 1,
                                             lemma.count()))
    lines.sort()
    with open(os.path.join(folder, "index.sense"), "w") as out:
        out.writelines(lines)


def syntactic_category(lexname):
    """The lexnames file's third column: 1 noun, 2 verb, 3 adjective, 4 adverb."""
    return {"noun": 1, "verb": 2, "adj": 3, "adv": 4}[lexname.split(".")[0]]


def open_reader(dict_dir=DEFAULT_DICT):
    """Returns (reader, folder); the folder is a temporary copy to remove later."""
    folder = tempfile.mkdtemp(prefix="velk-wordnet-")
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
    return _Reader(folder, None), folder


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
                offsets = fields[6 + pointer_count :]
                assert len(offsets) == int(fields[2]), line
                yield fields[0].replace("_", " "), pos, [int(o) for o in offsets]

