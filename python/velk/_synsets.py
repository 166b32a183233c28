"""Synsets and lemmas as NLTK's reader presents them, and NLTK's relation
names over Velk.h's relation codes.

A reader makes its own Synset and Lemma classes (make_classes): Synset
over the part of a synset kept in C (velk._core.SynsetCore) or its Python
equal here (PythonSynsetCore), each class holding its reader as _reader,
so that a synset of one release is never taken for another's. Methods are
written once, in the classes below and in the taxonomy, trees and
information content modules, and gathered into each reader's classes."""
import struct
import threading

from velk._common import ADJ_SAT, POS_CODES, POS_LETTERS, WordNetError, decode
from velk._library import (INT_MAX, INT_MIN, VELKX_ALL_RECORD_PARTS, VELKX_OK,
                           VELKX_RECORD_DEFINITION, VELKX_RECORD_EDGE_FIELDS, VELKX_RECORD_EDGES,
                           VELKX_RECORD_FIELDS, VELKX_RECORD_WORDS, VELKX_SIMULATED_ROOT)

_IDENTIFICATION = ("@(#)$Workfile: _synsets.py $\n"
                   "@(#)$Revision: 0.72.0 $\n"
                   "@(#)    $Date: $\n"
                   "@(#)---------:")

# ===========================================================================
# Relations: NLTK's names and Velk's codes
# ===========================================================================

# Velk.h's RelationCode names, by code.
RELATIONS = ["AlsoSee", "Antonym", "Attribute", "Cause", "DerivedFromAdjective",
             "DerivationallyRelated", "DomainTopic", "DomainRegion", "DomainUsage", "Entailment",
             "Hypernym", "Hyponym", "MemberHolonym", "MemberMeronym", "DomainMemberTopic",
             "DomainMemberRegion", "DomainMemberUsage", "PartHolonym", "PartMeronym",
             "Participle", "Pertainym", "SimilarTo", "SubstanceHolonym", "SubstanceMeronym",
             "VerbGroup"]
CODES = {name: code for code, name in enumerate(RELATIONS)}

# NLTK's relation name: (the codes it covers, 1 for instance edges only, 0
# for the others, None for either). WordNet's "\" is a pertainym on an
# adjective and "derived from adjective" on an adverb: NLTK calls both
# pertainyms.
NLTK_RELATIONS = {
    "hypernyms": ({CODES["Hypernym"]}, 0),
    "instance_hypernyms": ({CODES["Hypernym"]}, 1),
    "hyponyms": ({CODES["Hyponym"]}, 0),
    "instance_hyponyms": ({CODES["Hyponym"]}, 1),
    "member_holonyms": ({CODES["MemberHolonym"]}, None),
    "substance_holonyms": ({CODES["SubstanceHolonym"]}, None),
    "part_holonyms": ({CODES["PartHolonym"]}, None),
    "member_meronyms": ({CODES["MemberMeronym"]}, None),
    "substance_meronyms": ({CODES["SubstanceMeronym"]}, None),
    "part_meronyms": ({CODES["PartMeronym"]}, None),
    "topic_domains": ({CODES["DomainTopic"]}, None),
    "region_domains": ({CODES["DomainRegion"]}, None),
    "usage_domains": ({CODES["DomainUsage"]}, None),
    "in_topic_domains": ({CODES["DomainMemberTopic"]}, None),
    "in_region_domains": ({CODES["DomainMemberRegion"]}, None),
    "in_usage_domains": ({CODES["DomainMemberUsage"]}, None),
    "attributes": ({CODES["Attribute"]}, None),
    "entailments": ({CODES["Entailment"]}, None),
    "causes": ({CODES["Cause"]}, None),
    "also_sees": ({CODES["AlsoSee"]}, None),
    "verb_groups": ({CODES["VerbGroup"]}, None),
    "similar_tos": ({CODES["SimilarTo"]}, None),
    "antonyms": ({CODES["Antonym"]}, None),
    "derivationally_related_forms": ({CODES["DerivationallyRelated"]}, None),
    "pertainyms": ({CODES["Pertainym"], CODES["DerivedFromAdjective"]}, None),
}
# Relations NLTK offers on lemmas only.
LEMMA_ONLY = {"antonyms", "derivationally_related_forms", "pertainyms"}

# ===========================================================================
# A synset's record
# ===========================================================================

# A record's fixed fields (VelkXRecordField), read from its numbers in one
# step.
_RECORD_FIELDS = struct.Struct("%di" % VELKX_RECORD_FIELDS)
# The numbers of each edge of an edge array, read in one step.
EDGE = struct.Struct("%di" % VELKX_RECORD_EDGE_FIELDS)
# Whether parts (VelkXRecordPart bits) asks for the words, the edges and the
# definition, by parts.
_RECORD_PARTS = [(bool(parts & VELKX_RECORD_WORDS), bool(parts & VELKX_RECORD_EDGES),
                  bool(parts & VELKX_RECORD_DEFINITION))
                 for parts in range(VELKX_ALL_RECORD_PARTS + 1)]
# The parts of a synset's record its name needs (with the edges, which cost
# little beside them), for the names a sort by name compares.
_NAME_PARTS = VELKX_RECORD_WORDS | VELKX_RECORD_EDGES
# Where a Synset keeps its Lemmas among its relations (no NLTK relation has
# this name).
_LEMMAS = "lemmas"
# The ends of NLTK's synset names, ".n.01", by part-of-speech letter and
# sense number from 0, for the numbers most lemmas have.
_NAME_TAIL_COUNT = 64
_NAME_TAILS = {letter: [".%s.%02d" % (letter, sense + 1) for sense in range(_NAME_TAIL_COUNT)]
               for letter in POS_CODES}
_ADJECTIVE_MARKERS = {0: None, 1: "(p)", 2: "(a)", 3: "(ip)"}
# Held while a Synset makes its table of relations.
_relation_tables_lock = threading.Lock()


class PythonSynsetCore:
    """What a Synset keeps of its record, read when first asked for: its
    identity, words, definition, edges and hypernyms. velk._core's
    SynsetCore is the same in C, with the same attributes; this one serves
    a Python that module was not built for (or VELK_PURE_PYTHON=1)."""

    # The answers not worked out yet, None in the class until a Synset sets
    # its own: a Synset is made with its number alone, as most are the
    # targets of the relations read, of which nothing more may be asked.
    # The record's answers (_read_record): the words as NLTK spells them, a
    # tuple (which the collector stops tracking, holding texts alone); the
    # edges, an array of VELKX_RECORD_EDGE_FIELDS numbers per edge.
    _name = _pos = _offset = _lex_file = _definition = None
    _words_kept = _edge_numbers = None
    # The relation read most, kept beside the others as an attribute.
    _hypernyms_kept = None

    def __init__(self, number):
        # ctypes would pass a number outside C's int cut to its low bits.
        if not INT_MIN <= number <= INT_MAX:
            raise OverflowError("velk: synset number %d outside C's int" % number)
        self._number = number

    def _read_record(self, parts=VELKX_ALL_RECORD_PARTS):
        """Keeps the answers of the synset's record with the VelkXRecordPart
        bits parts (the fixed fields whatever parts says). Two threads that
        read it at once keep equal answers."""
        reader = self._reader
        buffers = reader._buffers()
        # The library's call, made here (once per Synset read): a refusal
        # goes to _synset_record, which grows the buffers or raises.
        if reader._read_record(self._number, parts, *buffers.record_arguments) != VELKX_OK:
            buffers = reader._synset_record(self._number, parts)
        numbers = buffers.record_numbers
        code, satellite, self._offset, self._lex_file, sense, word_count, _ = (
            _RECORD_FIELDS.unpack_from(numbers))
        pos = self._pos = ADJ_SAT if satellite else POS_LETTERS[code]
        # The texts without the last NUL (parts asks for one text at least).
        texts = decode(buffers.record_text[:buffers.needed.value - 1])
        has_words, has_edges, has_definition = _RECORD_PARTS[parts]
        if has_words:
            if has_definition:
                texts, _, self._definition = texts.rpartition("\0")
            words = self._words_kept = tuple(texts.replace(" ", "_").split("\0"))
            tails = _NAME_TAILS[pos]
            self._name = words[0].lower() + (tails[sense] if sense < _NAME_TAIL_COUNT
                                             else ".%s.%02d" % (pos, sense + 1))
        elif has_definition:
            self._definition = texts
        if has_edges:
            first = VELKX_RECORD_FIELDS + (word_count if has_words else 0)
            self._edge_numbers = numbers[first:buffers.count.value]

    def _kept(self, attribute):
        value = getattr(self, attribute)
        if value is None:
            self._read_record()
            value = getattr(self, attribute)
        return value

    def _words(self):
        """The synset's words as NLTK spells them, a tuple."""
        return self._kept("_words_kept")

    def pos(self):
        return self._kept("_pos")

    def name(self):
        return self._kept("_name")

    def _sort_name(self):
        """The name, read without the definition when not known yet."""
        name = self._name
        if name is None:
            self._read_record(_NAME_PARTS)
            name = self._name
        return name

    def offset(self):
        return self._kept("_offset")

    def lemma_names(self, lang="eng"):
        if lang != "eng":
            return self._in_language("lemma_names", lang)
        return [*self._kept("_words_kept")]

    def definition(self, lang="eng"):
        if lang != "eng":
            return self._in_language("definition", lang)
        definition = self._definition
        if definition is None:
            # A synset whose name a sort read has its words already.
            self._read_record(VELKX_ALL_RECORD_PARTS if self._words_kept is None
                              else VELKX_RECORD_DEFINITION)
            definition = self._definition
        return definition

    def _edge_array(self):
        """The synset's edges in stored order, VELKX_RECORD_EDGE_FIELDS
        numbers each (code, target, source word, target word, instance
        flag), an array."""
        return self._kept("_edge_numbers")

    def hypernyms(self):
        found = self._hypernyms_kept
        if found is None:
            found = self._hypernyms_kept = self._find_related("hypernyms")
        return [*found]


class SynsetMethods:
    """The methods of every reader's Synset beyond its core: identity,
    lemmas, examples, frames, comparison and NLTK's relations."""

    # NLTK relation name: sorted tuple of Synsets; and _LEMMAS: the Lemmas.
    # Made when first needed (_relation_table).
    _relations = None
    _lexname = _lemmas_kept = _examples_kept = _frames_kept = None

    def lexname(self):
        lexname = self._lexname
        if lexname is None:
            if self._lex_file is None:
                self._read_record()
            lexname = self._lexname = self._reader._lex_file_name(self._lex_file)
        return lexname

    def _lemmas(self):
        """The synset's Lemmas, a tuple: the one Lemma of each of its words."""
        lemmas = self._lemmas_kept
        if lemmas is None:
            made_lemma = self._reader.Lemma
            made = tuple(made_lemma(self, k, name) for k, name in enumerate(self._words()))
            # The first tuple kept is the one every caller gets.
            lemmas = self._lemmas_kept = self._relation_table().setdefault(_LEMMAS, made)
        return lemmas

    def lemmas(self, lang="eng"):
        if lang != "eng":
            return self._in_language("lemmas", lang)
        return list(self._lemmas())

    def examples(self, lang="eng"):
        if lang != "eng":
            return self._in_language("examples", lang)
        examples = self._examples_kept
        if examples is None:
            reader = self._reader
            _, found = reader._collect(reader.lib.enumVelkXExamples, reader._take_example, None,
                                       self._number)
            examples = self._examples_kept = tuple(decode(text) for text in found)
        return list(examples)

    def _frames(self):
        frames = self._frames_kept
        if frames is None:
            reader = self._reader
            _, found = reader._collect(reader.lib.enumVelkXSynsetFrames, reader._take_frame,
                                       None, self._number)
            frames = self._frames_kept = tuple(found)
        return frames

    def frame_ids(self):
        return [frame for frame, word in self._frames() if word == -1]

    def __repr__(self):
        return "Synset('%s')" % self.name()

    def __eq__(self, other):
        return isinstance(other, self._reader.Synset) and self._number == other._number

    def __ne__(self, other):
        return not self == other

    def __lt__(self, other):
        if not isinstance(other, self._reader.Synset):
            return NotImplemented
        return self.name() < other.name()

    def __hash__(self):
        # Equal synsets have one number: hashing it spares the name's calls.
        return hash(self._number)

    def __reduce__(self):
        # Pickled (or copied) as its name: what comes back is the one Synset
        # of that name of the reader module of its release.
        return unpickle_synset, (self._reader.module_name, self.name())

    # --- relations --------------------------------------------------------

    def _edges(self):
        """The synset's edges, as tuples of _edge_array's numbers."""
        return EDGE.iter_unpack(self._edge_array())

    def _relation_table(self):
        """The table of the relations worked out, made once: two threads
        that make it at once get the one kept first."""
        table = self._relations
        if table is None:
            with _relation_tables_lock:
                table = self._relations
                if table is None:
                    table = self._relations = {}
        return table

    def _related_synsets(self, relation):
        """The synsets of an NLTK relation, a tuple sorted by name. Two
        threads that work one out at once keep equal tuples of the same
        Synsets; hypernyms, kept as an attribute, need no table."""
        if relation == "hypernyms":
            related = self._hypernyms_kept
            if related is None:
                related = self._hypernyms_kept = self._find_related(relation)
            return related
        table = self._relations
        related = table.get(relation) if table is not None else None
        if related is None:
            related = self._relation_table().setdefault(relation, self._find_related(relation))
        return related

    def _find_related(self, relation):
        codes, instance = NLTK_RELATIONS[relation]
        targets = whole_synset_targets(self._edge_array(), codes, instance)
        synset = self._reader._synset
        if len(targets) == 1:
            # Most synsets have one target of a relation, if any.
            return (synset(targets[0]),)
        kept = self._reader._synsets
        found = [kept.get(target) or synset(target) for target in targets]
        if len(found) > 1:
            found.sort(key=type(self)._sort_name)
        return tuple(found)

    def _related(self, relation):
        return list(self._related_synsets(relation))

    def _hypernyms_then_instances(self):
        return self._related_synsets("hypernyms") + self._related_synsets("instance_hypernyms")


def whole_synset_targets(edges, codes, instance):
    """The targets, each once, of the edges between whole synsets with a
    code of codes (and the instance flag instance, unless None), from an
    edge array: the codes' column searched at C's speed, as nearly every
    synset has few edges of any one code; a list."""
    column = edges[0::VELKX_RECORD_EDGE_FIELDS]
    targets = []
    for code in codes:
        count = column.count(code)
        if count == 0:
            continue
        places = ((column.index(code),) if count == 1
                  else [at for at, found in enumerate(column) if found == code])
        for at in places:
            edge = at * VELKX_RECORD_EDGE_FIELDS
            if edges[edge + 2] == -1 and (instance is None or edges[edge + 4] == instance):
                targets.append(edges[edge + 1])
    return list(dict.fromkeys(targets)) if len(targets) > 1 else targets


def _make_relation_method(relation):
    """A relation's method: the kept tuple as a list, once worked out."""

    def related(self):
        table = self._relations
        found = table.get(relation) if table is not None else None
        return [*found] if found is not None else self._related(relation)

    related.__name__ = relation
    return related


def unpickle_synset(module_name, name):
    """The Synset of name in the reader module module_name, for pickle."""
    import importlib

    return importlib.import_module(module_name).synset(name)


def unpickle_root(module_name):
    import importlib

    return importlib.import_module(module_name)._ROOT


class SimulatedRootMethods:
    """The root NLTK's similarities add above every verb root: a synset of
    its own, without hypernyms."""

    def __eq__(self, other):
        return other is self

    def __hash__(self):
        return hash(self._number)

    def __reduce__(self):
        return unpickle_root, (self._reader.module_name,)

    def _hypernyms_then_instances(self):
        return ()


class Lemma:
    """A word of a synset, one sense, as NLTK's Lemma presents it; its
    Synset holds the one Lemma of each of its words."""

    # The answers not worked out yet, as in Synset.
    _key = _count = None

    def __init__(self, synset, word, name):
        self._synset = synset
        self._word = word
        self._name = name

    def name(self):
        return self._name

    def synset(self):
        return self._synset

    def key(self):
        key = self._key
        if key is None:
            reader = self._reader
            key = self._key = reader._read_text(reader.lib.getVelkXSenseKey,
                                                self._synset._number, self._word)
        return key

    def count(self):
        """The sense's tag count; 0 in a release that counts no tags (the
        Open English WordNet's editions), as NLTK counts a sense that no
        list names."""
        count = self._count
        if count is None:
            count = self._count = self._reader._tag_count(self._synset._number, self._word)
        return count

    def syntactic_marker(self):
        reader = self._reader
        _, marker = reader._read_int(reader.lib.getVelkXAdjectiveMarker, self._synset._number,
                                     self._word)
        return _ADJECTIVE_MARKERS[marker]

    def frame_ids(self):
        return [frame for frame, word in self._synset._frames() if word in (-1, self._word)]

    def frame_strings(self):
        # A frame's text "Somebody ----s something" with the lemma in the
        # gap, "----s" and "----" alike.
        reader = self._reader
        return [reader._read_text(reader.lib.getVelkXFrameText, frame)
                .replace("----s", self._name).replace("----", self._name)
                for frame in self.frame_ids()]

    def lang(self):
        return "eng"

    def _related(self, relation):
        codes, instance = NLTK_RELATIONS[relation]
        synset = self._reader._synset
        found = []
        for code, target, source_word, target_word, is_instance in self._synset._edges():
            if (source_word == self._word and code in codes
                    and (instance is None or is_instance == instance)):
                found.append(synset(target)._lemmas()[target_word])
        return found

    def __repr__(self):
        return "Lemma('%s.%s')" % (self._synset.name(), self._name)

    def __eq__(self, other):
        return (isinstance(other, Lemma) and self._synset == other._synset
                and self._word == other._word)

    def __ne__(self, other):
        return not self == other

    def __lt__(self, other):
        # By name alone, as NLTK: a sort keeps the order of equal names.
        if not isinstance(other, Lemma):
            return NotImplemented
        return self._name < other._name

    def __hash__(self):
        return hash((self._synset._number, self._word))


for _relation in NLTK_RELATIONS:
    setattr(Lemma, _relation, lambda self, r=_relation: self._related(r))


def _namespace(*sources):
    """The methods and attributes of classes, later ones first, as one
    class body."""
    namespace = {}
    for source in sources:
        for name, value in vars(source).items():
            if name not in ("__dict__", "__weakref__", "__module__", "__qualname__"):
                namespace.setdefault(name, value)
    return namespace


def make_classes(reader, core, method_sources):
    """A reader's Synset (over core, velk._core.SynsetCore or
    PythonSynsetCore, with the methods of method_sources and SynsetMethods
    and one per NLTK relation), its Lemma and its simulated root."""
    namespace = _namespace(*method_sources, SynsetMethods)
    for relation in NLTK_RELATIONS:
        if relation not in LEMMA_ONLY and not hasattr(core, relation):
            namespace.setdefault(relation, _make_relation_method(relation))
    namespace.update(_reader=reader, __module__=reader.module_name, __qualname__="Synset",
                     __doc__="A synset of %s, as NLTK's Synset presents it. The reader "
                     "makes one per synset number; each answer is kept in the object once "
                     "worked out (lists are handed out as copies)." % reader.module_name)
    synset = type("Synset", (core,), namespace)
    lemma = type("Lemma", (Lemma,), {"_reader": reader, "__module__": reader.module_name,
                                     "__qualname__": "Lemma", "__doc__": Lemma.__doc__})
    root_type = type("_SimulatedRoot", (synset,), dict(_namespace(SimulatedRootMethods),
                                                       __module__=reader.module_name))
    root = root_type(VELKX_SIMULATED_ROOT)
    root._name = "*ROOT*"
    return synset, lemma, root


def require_synset(reader, other):
    if not isinstance(other, reader.Synset):
        raise refuse_type(reader, other, "Synset")


def refuse_type(reader, value, kind):
    """The TypeError for a value that is not this reader's kind ("Synset",
    "Lemma"): one of another release's reader says whose it is."""
    given = type(value)
    other = getattr(value, "_reader", None)
    if given.__name__ == kind and other is not None and other is not reader:
        return TypeError("a %s of %s given to the %s reader (%s): each release's reader takes "
                         "its own" % (kind, other._release(), reader._release(),
                                      reader.module_name))
    return TypeError("expected a %s, not %s" % (kind, given.__name__))


__all__ = ["RELATIONS", "WordNetError", "make_classes"]
