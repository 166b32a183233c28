"""Walks over any relation: NLTK's closure, its acyclic depth-first trees,
its breadth-first spanning tree and its Graphviz digraph, without
recursion (SynsetTrees: the Synset methods; TreesReader: digraph)."""

_IDENTIFICATION = ("@(#)$Workfile: _trees.py $\n"
                   "@(#)$Revision: 0.72.0 $\n"
                   "@(#)    $Date: $\n"
                   "@(#)---------:")


class SynsetTrees:
    """NLTK's walks from a synset over any relation."""

    def closure(self, rel, depth=-1):
        """The synsets rel reaches, breadth first, without the synset itself:
        a synset is queued from each synset before it that reaches it while
        it has not been visited yet, so it may come more than once, as in
        NLTK."""
        visited = set()
        queue = [(self, 0)]
        for synset, level in queue:
            if synset != self:
                yield synset
            visited.add(synset)
            if level != depth:
                queue.extend((child, level + 1) for child in rel(synset) if child not in visited)

    def tree(self, rel, depth=-1, cut_mark=None):
        """[synset, tree of each synset rel gives, ...], depth levels deep, as
        NLTK's tree(): a synset already on the branch is not walked again
        (with cut_mark, "Cycle(synset,depth,cut_mark)" stands in its place),
        and cut_mark (when given) ends a branch where the depth ran out."""
        return depth_first_tree(self, rel, depth, cut_mark, None, True)

    def acyclic_tree(self, children=iter, depth=-1, cut_mark=None, traversed=None):
        """As tree(), but each synset walked once in the whole tree (NLTK's
        acyclic_depth_first): a spanning tree, depth first."""
        return depth_first_tree(self, children, depth, cut_mark, traversed, False)

    def mst(self, children=iter):
        """NLTK's unweighted_minimum_spanning_tree: the breadth-first spanning
        tree, each synset reached by fewest edges, children in rel's order."""
        return breadth_first_tree(self, children)


def _children_of(node, children):
    """An iterator over children(node); none when that is no iterable, as
    NLTK's walks pass over a TypeError."""
    try:
        return iter(children(node))
    except TypeError:
        return iter(())


def _next_child(iterator):
    try:
        return next(iterator, _NO_CHILD)
    except TypeError:
        return _NO_CHILD


_NO_CHILD = object()


def depth_first_tree(root, children, depth, cut_mark, traversed, per_branch):
    """NLTK's acyclic depth-first trees without recursion: [node, subtree,
    ...]. A child met before (on its branch when per_branch, anywhere in the
    tree otherwise) is not walked again; with cut_mark it leaves
    "Cycle(child,depth,cut_mark)", depth that of its level, and cut_mark
    ends each branch cut by the depth."""
    if traversed is None:
        traversed = {root}
    tree = [root]
    # Each level: its tree, its children not yet read, its depth, and the
    # synsets met (its branch's own set when per_branch).
    levels = [(tree, _children_of(root, children) if depth != 0 else None, depth, traversed)]
    if depth == 0 and cut_mark:
        tree.append(cut_mark)
    while levels:
        branch, pending, level_depth, met = levels[-1]
        child = _NO_CHILD if pending is None else _next_child(pending)
        if child is _NO_CHILD:
            levels.pop()
            continue
        if child in met:
            if cut_mark:
                branch.append("Cycle(%s,%d,%s)" % (child, level_depth - 1, cut_mark))
            continue
        if per_branch:
            met = met | {child}
        else:
            met.add(child)
        subtree = [child]
        branch.append(subtree)
        if level_depth - 1 != 0:
            levels.append((subtree, _children_of(child, children), level_depth - 1, met))
        elif cut_mark:
            subtree.append(cut_mark)
    return tree


def breadth_first_tree(root, children):
    """NLTK's unweighted_minimum_spanning_tree: each node's children are
    those of its children(node) not queued before, in that order."""
    tree = [root]
    subtrees = {root: tree}
    queue, queued = [root], {root}
    for node in queue:
        for child in children(node):
            if child not in queued:
                queued.add(child)
                queue.append(child)
                subtrees[child] = [child]
                subtrees[node].append(subtrees[child])
    return tree


def edge_closure(start, rel, maxdepth):
    """The edges (node, child) that a breadth-first walk over rel from start
    meets, each once, maxdepth levels deep (-1: all), as NLTK's
    edge_closure."""
    edges, found = set(), []
    walked, queue = set(), [(start, 0)]
    for node, depth in queue:
        walked.add(node)
        if depth == maxdepth:
            continue
        for child in _children_of(node, rel):
            if child not in walked:
                queue.append((child, depth + 1))
            if (node, child) not in edges:
                edges.add((node, child))
                found.append((node, child))
    return found


def _node_name(node):
    return node.name() if hasattr(node, "_number") else node._name


class TreesReader:
    """The reader's digraph."""

    def digraph(self, inputs, rel=lambda s: s.hypernyms(), pos=None, maxdepth=-1, shapes=None,
                attr=None, verbose=False):
        """The graph of rel from each input (a Synset, a Lemma, or a word for
        its lemmas in pos), in Graphviz's DOT language, as NLTK's digraph
        writes it: the graph's attributes, then each edge, sorted, after the
        shape of each of its nodes whose repr holds a key of shapes."""
        synsets_found, edges = set(), set()
        for node in inputs:
            if type(node) is self.Synset:
                synsets_found.add(node)
            elif type(node) is self.Lemma:
                synsets_found.add(node.synset())
                edges.add((node, node.synset()))
            elif isinstance(node, str):
                for found in self.lemmas(node, pos):
                    synsets_found.add(found.synset())
                    edges.add((found, found.synset()))
        for synset in synsets_found:
            edges.update(edge_closure(synset, rel, maxdepth))
        lines = ["digraph G {\n"]
        lines += ["%s = %s;\n" % item for item in (attr or {}).items()]
        for edge in sorted(edges, key=lambda e: (_node_name(e[0]), _node_name(e[1]))):
            for text, shape in (shapes or {}).items():
                lines += ['"%s" [shape = %s];\n' % (node, shape) for node in edge
                          if text in repr(node)]
            lines.append('"%s" -> "%s";\n' % edge)
        lines.append("}\n")
        return "".join(lines)
