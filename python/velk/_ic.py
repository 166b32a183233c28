"""Information content as NLTK's reader has it: IC dictionaries made from a
corpus or from WordNet's own tag counts, read into VelkX.h's frequency
tables, and the Resnik, Jiang-Conrath and Lin similarities measured over
them by the library (InformationContentReader, a part of every reader;
SynsetContents, the Synset methods)."""
import ctypes
import threading
from collections import defaultdict

from velk._common import ADJ, ADJ_SAT, POS_CODES, POS_LETTERS, POS_LIST, WordNetError
from velk._library import (VELKX_BAD_ARGUMENT, VELKX_INFINITY, VELKX_NOT_FOUND,
                           VELKX_NOT_IN_RELEASE, VELKX_OK)
from velk._synsets import require_synset

_IDENTIFICATION = ("@(#)$Workfile: _ic.py $\n"
                   "@(#)$Revision: 0.72.0 $\n"
                   "@(#)    $Date: $\n"
                   "@(#)---------:")

# NLTK's stand-in for an infinite content or similarity.
_INF = VELKX_INFINITY
# The IC of WordNet's own tag counts, by this name: wn.ic("wordnet").
TAG_COUNT_IC = "wordnet"
# The IC dictionaries' tables a reader keeps (the last used), and the most
# pair contents a table keeps; each emptied when it holds this many.
_TABLES_KEPT = 16
_CONTENTS_KEPT = 1 << 16


class _FrequencyTable:
    """An IC dictionary read into VelkX.h's table, with the parts of speech
    it has entries for and the contents of the pairs measured with it, each
    worked out once. A dictionary is read at its first use: changes made to
    it afterwards are not seen (NLTK's measures read the dictionary itself
    each time)."""

    def __init__(self, ic, table):
        self.ic = ic
        self.table = table
        self.table_ref = ctypes.byref(table)
        self.letters = frozenset(letter for letter in ic if letter in POS_CODES)
        # The Synset.pos() letters whose contents the dictionary has: a
        # satellite's are the adjectives'.
        self.synset_letters = frozenset(letter for letter in POS_CODES
                                        if _ic_letter(letter) in self.letters)
        self.contents = {}


class InformationContentReader:
    """The reader's IC dictionaries and measures. A frequency table of
    VelkX.h holds one value per synset, then one total per PosCode
    (_TABLE_SIZE); the reader keeps the tables of the IC dictionaries used
    last, by id (each holds its dictionary, so no other object takes that
    id while it is kept)."""

    def _start_information_content(self):
        self._TABLE_SIZE = self._synset_count() + 4
        self._Table = ctypes.c_double * self._TABLE_SIZE
        self._table_size_argument = ctypes.c_size_t.from_param(self._TABLE_SIZE)
        # Called for every IC measure, and called bare, as the record:
        # ctypes references, a size_t and synset numbers.
        self._measure_contents = self._quick_lib["calcVelkXInformationContents"]
        self._offsets_lock = threading.Lock()
        self._offsets = []
        self._numbers_at = []
        self._tables = {}
        self._tables_lock = threading.Lock()

    def _offset_tables(self):
        """The data file offset of every synset number, and per PosCode
        {offset: synset number}; read once, then shared, never changed."""
        with self._offsets_lock:
            if not self._offsets:
                offsets = [self._read_int(self.lib.getVelkXSynsetOffset, n)[1]
                           for n in range(self._synset_count())]
                self._numbers_at.extend({offsets[n]: n for n in block}
                                        for block in self._POS_BLOCKS)
                self._offsets.extend(offsets)
        return self._offsets, self._numbers_at

    def _keep_table(self, ic, table):
        kept = _FrequencyTable(ic, table)
        with self._tables_lock:
            while len(self._tables) >= _TABLES_KEPT:
                del self._tables[next(iter(self._tables))]
            self._tables[id(ic)] = kept
        return kept

    def _read_ic(self, ic):
        """An IC dictionary as NLTK's measures read it, {pos letter: {offset:
        frequency}} with the total at offset 0, as a frequency table; entries at
        no synset's offset are never read, by NLTK's measures either."""
        if not hasattr(ic, "items"):
            raise TypeError("an information content dictionary must be a mapping, not %s"
                            % type(ic).__name__)
        table = self._Table()
        _, numbers_at = self._offset_tables()
        for letter, values in ic.items():
            # NLTK reads a satellite's content from "a".
            if letter not in POS_LIST:
                continue
            code = POS_CODES[letter]
            numbers = numbers_at[code]
            for offset, value in values.items():
                if offset == 0:
                    table[self._synset_count() + code] = value
                else:
                    number = numbers.get(offset)
                    if number is not None:
                        table[number] = value
        return table

    def _frequency_table(self, ic):
        kept = self._tables.get(id(ic))
        if kept is None or kept.ic is not ic:
            kept = self._keep_table(ic, self._read_ic(ic))
        return kept

    def _tag_count_ic(self, smoothing):
        """NLTK's IC dictionary of WordNet's own tag counts: as ic() counts a
        corpus, each synset's tag counts added to it and its hypernyms."""
        table = self._Table()
        result = self.lib.getVelkXTagFrequencies(float(smoothing), table, self._TABLE_SIZE)
        if result == VELKX_NOT_IN_RELEASE:
            raise WordNetError("the compiled release has no tag counts, so no information content")
        self._check(result)
        offsets, _ = self._offset_tables()
        ic = {letter: defaultdict(float) for letter in POS_LIST}
        for code, letter in enumerate(POS_LETTERS):
            values = ic[letter]
            values[0] = table[self._synset_count() + code]
            for number in self._POS_BLOCKS[code]:
                if table[number] != 0:
                    values[offsets[number]] = table[number]
        self._keep_table(ic, table)
        return ic

    def ic(self, corpus, weight_senses_equally=False, smoothing=1.0):
        """An information content dictionary, as NLTK's ic() makes it: from a
        corpus (anything with words()), each word's count shared among its
        synsets (or given whole to each with weight_senses_equally) and added to
        each synset and its hypernyms, every synset and total starting at
        smoothing when above 0. ic("wordnet") counts WordNet's own sense tag
        counts instead, compiled into the library."""
        if isinstance(corpus, str):
            if corpus != TAG_COUNT_IC:
                raise ValueError("ic() takes a corpus (an object with words()) or %r, not %r"
                                 % (TAG_COUNT_IC, corpus))
            return self._tag_count_ic(smoothing)
        counts = {}
        for word in corpus.words():
            counts[word] = counts.get(word, 0) + 1
        made = {letter: defaultdict(float) for letter in POS_LIST}
        if smoothing > 0.0:
            offsets, _ = self._offset_tables()
            for code, letter in enumerate(POS_LETTERS):
                made[letter][0] = smoothing
                for number in self._POS_BLOCKS[code]:
                    made[letter][offsets[number]] = smoothing
        for word, count in counts.items():
            found = self.synsets(word)
            if not found:
                continue
            weight = float(count)
            if not weight_senses_equally:
                weight /= float(len(found))
            for synset in found:
                values = made[_ic_key(synset)]
                for offset in _ancestry(synset):
                    values[offset] += weight
                values[0] += weight
        return made

    def _table_for(self, synset, ic):
        """The frequency table of an IC dictionary, which must have entries for
        the synset's part of speech."""
        kept = self._frequency_table(ic)
        key = _ic_key(synset)
        if key not in kept.letters:
            raise WordNetError("Information content file has no entries for part-of-speech: %s"
                               % key)
        return kept

    def _contents(self, synset1, synset2, ic):
        """The contents of the two synsets and of their most informative common
        hypernym, as NLTK's _lcs_ic, with the measures made of them:
        _add_measures's (c1, c2, cs, jcn, lin), cs 0 when there is none; kept
        with the dictionary's table. The kept ones are answered first: each was
        checked when made; then a pair of Synsets whose parts of speech are known
        already, the same and in the table, goes straight to the library."""
        kept = self._tables.get(id(ic))
        if (kept is not None and kept.ic is ic and type(synset1) is self.Synset
                and type(synset2) is self.Synset):
            pair = (synset1._number, synset2._number)
            found = kept.contents.get(pair)
            if found is not None:
                return found
            pos = synset1._pos
            if pos is not None and pos == synset2._pos and pos in kept.synset_letters:
                return self._measure_pair(kept, pair)
        return self._work_out_contents(synset1, synset2, ic)

    def _work_out_contents(self, synset1, synset2, ic):
        require_synset(self, synset1)
        require_synset(self, synset2)
        if synset1.pos() != synset2.pos():
            raise WordNetError("Computing the least common subsumer requires %s and %s to have the "
                               "same part of speech." % (synset1, synset2))
        return self._measure_pair(self._table_for(synset1, ic), (synset1._number, synset2._number))

    def _measure_pair(self, kept, pair):
        """A checked pair's contents from the library, kept with its table."""
        buffers = self._buffers()
        result = self._measure_contents(kept.table_ref, self._table_size_argument, pair[0],
                                        pair[1], buffers.contents_ref, buffers.value_ref)
        if result != VELKX_OK:
            _refuse_contents(self, result)
        contents = buffers.contents
        found = _add_measures(contents[0], contents[1],
                              contents[2] if buffers.value.value >= 0 else 0)
        if len(kept.contents) >= _CONTENTS_KEPT:
            kept.contents.clear()
        kept.contents[pair] = found
        return found

    def information_content(self, synset, ic):
        """NLTK's information_content: 1e300 for a frequency of 0, else
        -log(frequency / total of the part of speech)."""
        require_synset(self, synset)
        table = self._table_for(synset, ic).table
        buffers = self._buffers()
        result = self.lib.calcVelkXInformationContent(table, self._TABLE_SIZE, synset._number,
                                                      buffers.contents)
        if result != VELKX_OK:
            _refuse_contents(self, result)
        return buffers.contents[0]

    def res_similarity(self, synset1, synset2, ic, verbose=False):
        return self._contents(synset1, synset2, ic)[2]

    def jcn_similarity(self, synset1, synset2, ic, verbose=False):
        # One Synset per synset: two Synsets are the same synset when they are
        # the same object.
        if synset1 is synset2 or (type(synset2) is not self.Synset and synset1 == synset2):
            return _INF
        return self._contents(synset1, synset2, ic)[3]

    def lin_similarity(self, synset1, synset2, ic, verbose=False):
        found = self._contents(synset1, synset2, ic)
        lin = found[4]
        return lin if lin is not None else (2.0 * found[2]) / (found[0] + found[1])


class SynsetContents:
    """The IC similarities as Synset methods: NLTK prints nothing for
    verbose in these three either."""

    def res_similarity(self, other, ic, verbose=False):
        return self._reader.res_similarity(self, other, ic, verbose)

    def jcn_similarity(self, other, ic, verbose=False):
        return self._reader.jcn_similarity(self, other, ic, verbose)

    def lin_similarity(self, other, ic, verbose=False):
        return self._reader.lin_similarity(self, other, ic, verbose)


def _ancestry(synset):
    """The offsets NLTK's ic() adds a weight to for a synset: those of its
    walk up (_iter_hypernym_lists), level by level, where a hypernym that
    two synsets of one level reach before it is seen comes twice."""
    offsets = synset.__dict__.get("_ancestry_kept")
    if offsets is None:
        seen, level, listed = set(), [synset], []
        while level:
            seen.update(level)
            listed.extend(level)
            level = [above for below in level for above in below._hypernyms_then_instances()
                     if above not in seen]
        # The first value kept is the one every caller gets.
        offsets = synset.__dict__.setdefault("_ancestry_kept",
                                             tuple(s.offset() for s in listed))
    return offsets


def _ic_letter(letter):
    return ADJ if letter == ADJ_SAT else letter


def _ic_key(synset):
    return _ic_letter(synset.pos())


def _refuse_contents(reader, result):
    """NLTK's errors for a table it cannot divide by or take the logarithm
    of."""
    if result == VELKX_NOT_FOUND:
        raise ZeroDivisionError("float division by zero")
    if result == VELKX_BAD_ARGUMENT:
        raise ValueError("math domain error")
    reader._check(result)
    raise WordNetError("velk: the library gave result %d" % result)


def _add_measures(content1, content2, subsumer):
    """A pair's contents with its Jiang-Conrath and Lin similarities, worked
    out once with them: (c1, c2, cs, jcn, lin), lin None where its division
    fails, which lin_similarity then makes again to raise NLTK's error."""
    # A root or a synset of frequency 0 gives 0, as in NLTK.
    if content1 == 0 or content2 == 0:
        jcn = 0
    else:
        difference = content1 + content2 - 2 * subsumer
        jcn = _INF if difference == 0 else 1 / difference
    total = content1 + content2
    lin = None if total == 0 else (2.0 * subsumer) / total
    return content1, content2, subsumer, jcn, lin
