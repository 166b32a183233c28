"""The hypernym hierarchy and the similarities NLTK measures over it, and
Velk's searches over any set of relations with a weight each: the methods
every reader's Synset takes (SynsetTaxonomy) and the reader's own
(TaxonomyReader)."""
import ctypes

from velk._common import WordNetError, require_text
from velk._library import INT_MAX, VELK_RELATION_COUNT, VELKX_NOT_FOUND, VELKX_RECORD_EDGE_FIELDS
from velk._library import VELKX_SIMULATED_ROOT, PathStep
from velk._synsets import NLTK_RELATIONS, RELATIONS, require_synset

_IDENTIFICATION = ("@(#)$Workfile: _taxonomy.py $\n"
                   "@(#)$Revision: 0.72.0 $\n"
                   "@(#)    $Date: $\n"
                   "@(#)---------:")

# The relations a search follows when none are named: the taxonomy.
_DEFAULT_SEARCH = ("Hypernym", "Hyponym")


class SynsetTaxonomy:
    """NLTK's taxonomy measures and Velk's searches, as Synset methods."""

    def hypernym_paths(self):
        reader = self._reader
        result, paths = reader._collect(reader.lib.enumVelkXHypernymPaths, reader._take_path,
                                        None, self._number)
        reader._check(result)
        synset = reader._synset
        return [[synset(number) for number in path] for path in paths]

    def root_hypernyms(self):
        """The roots above the synset, in the order of a depth-first walk that
        takes the last hypernym found first."""
        roots, seen, pending = [], set(), [self]
        while pending:
            synset = pending.pop()
            if synset in seen:
                continue
            seen.add(synset)
            above = synset._hypernyms_then_instances()
            if above:
                pending.extend(above)
            else:
                roots.append(synset)
        return roots

    def _depth(self, call):
        reader = self._reader
        result, depth = reader._read_int(call, self._number)
        if reader._check(result) == VELKX_NOT_FOUND:
            raise WordNetError("the hypernyms of %r form a cycle" % self)
        return depth

    def min_depth(self):
        return self._depth(self._reader.lib.calcVelkXMinDepth)

    def max_depth(self):
        return self._depth(self._reader.lib.calcVelkXMaxDepth)

    def lowest_common_hypernyms(self, other, simulate_root=False, use_min_depth=False):
        reader = self._reader
        require_synset(reader, other)
        result, found = reader._collect(reader.lib.enumVelkXLowestCommonHypernyms,
                                        reader._take_taxon, None, self._number, other._number,
                                        int(bool(simulate_root)), int(bool(use_min_depth)))
        reader._check(result)
        return [reader._ROOT if number == VELKX_SIMULATED_ROOT else reader._synset(number)
                for number in found]

    def _all_hypernyms(self):
        seen, pending = {self}, [self]
        while pending:
            for above in pending.pop()._hypernyms_then_instances():
                if above not in seen:
                    seen.add(above)
                    pending.append(above)
        return seen

    def common_hypernyms(self, other):
        """The synsets above both (each counting as its own hypernym), by
        name."""
        require_synset(self._reader, other)
        return sorted(self._all_hypernyms() & other._all_hypernyms())

    def shortest_path_distance(self, other, simulate_root=False):
        reader = self._reader
        require_synset(reader, other)
        result, distance = reader._read_int(reader.lib.calcVelkXShortestPathDistance,
                                            self._number, other._number,
                                            int(bool(simulate_root)))
        return None if reader._check(result) == VELKX_NOT_FOUND else distance

    def _similarity(self, call, other, simulate_root):
        reader = self._reader
        require_synset(reader, other)
        value = ctypes.c_double()
        result = call(self._number, other._number, int(bool(simulate_root)), ctypes.byref(value))
        return None if reader._check(result) == VELKX_NOT_FOUND else value.value

    def path_similarity(self, other, verbose=False, simulate_root=True):
        return self._similarity(self._reader.lib.calcVelkXPathSimilarity, other, simulate_root)

    def wup_similarity(self, other, verbose=False, simulate_root=True):
        return self._similarity(self._reader.lib.calcVelkXWupSimilarity, other, simulate_root)

    def lch_similarity(self, other, verbose=False, simulate_root=True):
        require_synset(self._reader, other)
        # As NLTK, by the letters: a satellite and its head adjective differ.
        if self.pos() != other.pos():
            raise WordNetError("Computing the lch similarity requires %s and %s to have the same "
                               "part of speech." % (self, other))
        return self._similarity(self._reader.lib.calcVelkXLchSimilarity, other, simulate_root)

    def hypernym_distances(self, distance=0, simulate_root=False):
        """{(synset, d)}: each synset above this one (and this one at
        distance) at the distance of each hypernym path to it, instance
        hypernyms included; with simulate_root also NLTK's *ROOT* one edge
        above the farthest."""
        distances = {(self, distance)}
        pending = [(self, distance)]
        # The hypernyms of an image hold no cycle; one could not make this
        # walk endless.
        limit = distance + self._reader._synset_count()
        while pending:
            synset, at = pending.pop()
            if at >= limit:
                continue
            for above in synset._hypernyms_then_instances():
                if (above, at + 1) not in distances:
                    distances.add((above, at + 1))
                    pending.append((above, at + 1))
        if simulate_root:
            distances.add((self._reader._ROOT, max(d for _, d in distances) + 1))
        return distances

    # --- Velk's searches over any set of relations -------------------------

    def distances(self, relations=None, weights=None):
        """{synset: least total weight of a path from this synset} over the
        chosen relations, for every synset reached (this one at 0)."""
        reader = self._reader
        table = reader._weight_table(relations, weights)
        distances = reader._search_distances(self._number, table)
        return {reader._synset(number): d for number, d in enumerate(distances) if d != INT_MAX}

    def all_shortest_paths(self, other, relations=None, weights=None):
        """Every shortest path from this synset to other over the chosen
        relations, one at a time, in the order of the edges' positions: each a
        list of (synset, relation) pairs, relation the Velk name of the edge to
        the next synset (None at other). Nothing when other is out of reach."""
        reader = self._reader
        require_synset(reader, other)
        table = reader._weight_table(relations, weights)
        return reader._walk_shortest_paths(self._number, other._number, table)


def relation_codes(name):
    """The codes a relation name covers: a Velk.h code name (letter case
    ignored) or an NLTK relation name (instance or not alike: the search
    weighs codes)."""
    require_text(name, "a relation name")
    for code, velk_name in enumerate(RELATIONS):
        if velk_name.lower() == name.lower():
            return {code}
    if name in NLTK_RELATIONS:
        return NLTK_RELATIONS[name][0]
    raise ValueError("unknown relation %r: a name of velk.wordnet.RELATIONS or NLTK's" % name)


class TaxonomyReader:
    """The reader's similarity functions and the searches' calls."""

    def path_similarity(self, synset1, synset2, verbose=False, simulate_root=True):
        require_synset(self, synset1)
        return synset1.path_similarity(synset2, verbose, simulate_root)

    def wup_similarity(self, synset1, synset2, verbose=False, simulate_root=True):
        require_synset(self, synset1)
        return synset1.wup_similarity(synset2, verbose, simulate_root)

    def lch_similarity(self, synset1, synset2, verbose=False, simulate_root=True):
        require_synset(self, synset1)
        return synset1.lch_similarity(synset2, verbose, simulate_root)

    def _weight_table(self, relations, weights):
        """A RelationWeights array: weight 1 for each named relation (the
        taxonomy when none are), the weights of the mapping on top."""
        if relations is None and weights is None:
            relations = _DEFAULT_SEARCH
        if isinstance(relations, str):
            relations = [relations]
        table = [INT_MAX] * VELK_RELATION_COUNT
        for name in relations or ():
            for code in relation_codes(name):
                table[code] = 1
        # Followed weights stay small enough that no path of the image, of
        # fewer edges than synsets, reaches INT_MAX, where the library would
        # give up.
        most = INT_MAX // (self._synset_count() + 1)
        for name, weight in (weights or {}).items():
            if isinstance(weight, bool) or not isinstance(weight, int):
                raise TypeError("a relation weight must be an int, not %s"
                                % type(weight).__name__)
            # A negative weight is outside the library's limits (a cycle of
            # them ends the process), so none goes to it.
            if not 0 <= weight <= most:
                raise ValueError("relation weight %d of %r is not within 0 to %d"
                                 % (weight, name, most))
            for code in relation_codes(name):
                table[code] = weight
        return (ctypes.c_int * VELK_RELATION_COUNT)(*table)

    def _search_distances(self, start, table):
        distances = (ctypes.c_int * self._synset_count())()
        if self.lib.calcVelkDistances(start, distances, table) != 0:
            raise MemoryError("velk: the distance search gave up")
        return distances

    def _walk_shortest_paths(self, start, goal, table):
        distances = self._search_distances(start, table)
        if distances[goal] == INT_MAX:
            return
        depth = ctypes.c_int()
        if self.lib.calcVelkDepth(start, distances, table, ctypes.byref(depth)) != 0:
            raise ValueError("velk: the shortest-path edges form a cycle (weights of 0)")
        steps = (PathStep * (depth.value + 1))()
        steps[0].synset = start
        length = ctypes.c_int(0)
        resume = 0
        # Each call hands back the library's own last path, so the path
        # always follows the graph, as calcVelkSearchInfos requires.
        while True:
            if self.lib.calcVelkSearchInfos(start, distances, table, steps, ctypes.byref(length),
                                            goal, depth.value, resume) != 0:
                raise ValueError("velk: the shortest-path edges form a cycle (weights of 0)")
            if length.value < 0:
                return
            yield self._spell_path(steps, length.value)
            resume = 1

    def _spell_path(self, steps, length):
        path = []
        for k in range(length + 1):
            synset = self._synset(steps[k].synset)
            relation = None
            if k < length:
                edges = synset._edge_array()
                relation = RELATIONS[edges[steps[k].edge * VELKX_RECORD_EDGE_FIELDS]]
            path.append((synset, relation))
        return path
