"""A plain reading of the Open English WordNet's YAML edition with Debian's
python3-yaml, and what WordNet's files would hold for it, worked out here
from the files alone as docs/other-releases.md maps them: the peer of the
edition's tests."""

import csv
import glob
import os
import re

import yaml

POS_OF_LETTER = {"n": 0, "v": 1, "a": 2, "s": 2, "r": 3}

# Synset and sense relations onto Velk.h's RelationCodes, and the inverse
# each one's target carries (None: WordNet's files write it one way only).
SYNSET_CODES = {"also": 0, "attribute": 2, "causes": 3, "domain_region": 7, "domain_topic": 6,
                "entails": 9, "exemplifies": 8, "hypernym": 10, "mero_member": 13,
                "mero_part": 18, "mero_substance": 23, "similar": 21}
SENSE_CODES = {"also": 0, "antonym": 1, "derivation": 5, "exemplifies": 8, "participle": 19,
               "similar": 21}
# `similar` between verbs is WordNet's verb group ($), as the edition's own
# WordNet-format converter writes it back.
SIMILAR, VERB_GROUP = 21, 24
MORPHOSEMANTIC = ("agent", "body_part", "by_means_of", "destination", "event", "instrument",
                  "location", "material", "property", "result", "state", "undergoer", "uses",
                  "vehicle")
INVERSES = {10: 11, 13: 12, 18: 17, 23: 22, 6: 14, 7: 15, 8: 16, 0: 0, 1: 1, 2: 2, 5: 5, 21: 21,
            24: 24}
PERTAINYM, DERIVED_FROM_ADJECTIVE = 20, 4


def release_name(folder):
    """The release a folder holds as its own files name it: "WordNet 3.1"
    from the licence lines of data.noun, or the edition and its year from
    the title of the edition's folder's README ("Open English WordNet,
    2025 edition"); None when they name none."""
    noun = os.path.join(folder, "data.noun")
    if os.path.exists(noun):
        with open(noun, encoding="latin-1") as data:
            found = re.search(r"WordNet (\d+\.\d+)", data.read(4000))
        return found and found.group(0)
    readme = os.path.join(folder, "README.md")
    if not os.path.exists(readme):
        return None
    with open(readme, encoding="utf-8") as text:
        found = re.match(r"# (Open English WordNet), (\d{4}) edition", text.readline())
    return found and "%s %s" % found.groups()


def code_of_similar(code, synset_id):
    """The code of a relation from the synset: `similar` from a verb is a
    verb group."""
    return VERB_GROUP if code == SIMILAR and synset_id.endswith("-v") else code


def find_yaml(folder):
    """The folder of the YAML files: a copy's yaml/, the edition's
    repository's src/yaml/, or the folder itself."""
    for files in (os.path.join(folder, "yaml"), os.path.join(folder, "src", "yaml")):
        if os.path.isfile(os.path.join(files, "frames.yaml")):
            return files
    return folder


def read_sense_orders(folder):
    """sense-orders.csv beside the YAML folder (in the folder itself when it
    holds the YAML): {(lemma with spaces, pos number): [offset, ...]}."""
    files = find_yaml(folder)
    path = os.path.join(folder if files == folder else os.path.dirname(files),
                        "sense-orders.csv")
    orders = {}
    if os.path.exists(path):
        with open(path, encoding="utf-8", newline="") as stream:
            for row in csv.reader(stream):
                if row:
                    lemma, pos, offsets = row
                    orders[(lemma.replace("_", " "), POS_OF_LETTER[pos])] = [
                        int(offset) for offset in offsets.split()]
    return orders


class Edition:
    def __init__(self, folder):
        files = find_yaml(folder)
        self.sense_orders = read_sense_orders(folder)
        self.synsets = {}
        self.entries = []  # (lemma, pos key, entry), files by name, keys in file order
        loader = getattr(yaml, "CSafeLoader", yaml.SafeLoader)
        for path in sorted(glob.glob(os.path.join(files, "*.yaml"))):
            name = os.path.basename(path)[:-5]
            with open(path, encoding="utf-8") as stream:
                data = yaml.load(stream, Loader=loader)
            if name == "frames":
                self.frames = data
            elif name.startswith("entries"):
                for lemma, parts in data.items():
                    for key, entry in parts.items():
                        self.entries.append((lemma, key, entry))
            else:
                self.synsets.update(data)
        self.senses = {}
        for lemma, key, entry in self.entries:
            for sense in entry["sense"]:
                members = self.synsets[sense["synset"]]["members"]
                self.senses[sense["id"]] = (sense["synset"], members.index(lemma), sense, entry)

    def gloss(self, synset_id):
        synset = self.synsets[synset_id]
        parts = list(synset["definition"])
        parts += ['"%s"' % text for text, _ in self.examples(synset_id)]
        return "; ".join(parts)

    def examples(self, synset_id):
        found = []
        for example in self.synsets[synset_id].get("example", []):
            if isinstance(example, dict):
                found.append((example["text"], example.get("source", "")))
            else:
                found.append((example, ""))
        return found

    def edges(self):
        """Every edge as (source id, code, target id, source word, target
        word), words from 0 and -1 for whole synsets, with the inverses;
        each once."""
        edges = set()

        def add(source, code, target, words):
            edges.add((source, code, target) + words)
            inverse = INVERSES.get(code)
            if inverse is not None:
                edges.add((target, inverse, source, words[1], words[0]))

        for synset_id, synset in self.synsets.items():
            for name, code in SYNSET_CODES.items():
                for target in synset.get(name, []):
                    add(synset_id, code_of_similar(code, synset_id), target, (-1, -1))
        derived = self.derivation_pairs()
        for key, (synset_id, word, sense, _) in self.senses.items():
            for name, targets in sense.items():
                if name in SENSE_CODES or name in MORPHOSEMANTIC or name == "pertainym":
                    for target in targets:
                        target_id, target_word, _, _ = self.senses[target]
                        if name == "pertainym":
                            adjective = POS_OF_LETTER[synset_id[-1]] == 2
                            code = PERTAINYM if adjective else DERIVED_FROM_ADJECTIVE
                        elif name in MORPHOSEMANTIC:
                            if (key, target) not in derived:
                                continue  # no derivation: a link apart, no edge
                            code = 5
                        else:
                            code = code_of_similar(SENSE_CODES[name], synset_id)
                        add(synset_id, code, target_id, (word, target_word))
        return edges

    def derivation_pairs(self):
        """The pairs of sense keys a `derivation` joins, both ways."""
        pairs = set()
        for key, (_, _, sense, _) in self.senses.items():
            for target in sense.get("derivation", []):
                pairs.update([(key, target), (target, key)])
        return pairs

    def morphosemantic_relations(self):
        """Every morphosemantic relation between two senses, from both ends:
        {(source key, target key): {(kind, reversed)}}, reversed 1 at the end
        the edition does not write it from. derivation_pairs() tells those
        a derivation also joins from those that are links apart."""
        relations = {}
        for key, (_, _, sense, _) in self.senses.items():
            for name in MORPHOSEMANTIC:
                for target in sense.get(name, []):
                    relations.setdefault((key, target), set()).add((name, 0))
                    relations.setdefault((target, key), set()).add((name, 1))
        return relations

    def sense_lists(self):
        """The synsets of each lemma (A-Z lowered) and part of speech in
        sense order: entries that fold together in the files' order, each
        synset once; then, for a lemma sense-orders.csv lists, the synsets of
        its row (those the lemma has) first in the row's order, the others
        after them as they were."""
        lists = {}
        for lemma, key, entry in self.entries:
            folded = "".join(c.lower() if "A" <= c <= "Z" else c for c in lemma)
            found = lists.setdefault((folded, POS_OF_LETTER[key[0]]), [])
            for sense in entry["sense"]:
                if sense["synset"] not in found:
                    found.append(sense["synset"])
        for lemma_pos, offsets in self.sense_orders.items():
            if lemma_pos in lists:
                found = lists[lemma_pos]
                first = []
                for offset in offsets:
                    first += [s for s in found if int(s[:8]) == offset and s not in first]
                lists[lemma_pos] = first + [s for s in found if s not in first]
        return lists
