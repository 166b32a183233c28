#!/usr/bin/python3
"""dask_tagging.py [--workers N] [--parts N] [FILE]: tags each word of a
text with its lemma and first synset, and each two neighbouring synsets
with their path and Wu-Palmer similarities, with NLTK's own code
(WordNetLemmatizer, nltk.corpus.wordnet) over velk (velk.nltk.use()), on a
local Dask cluster of worker processes (Debian's python3-distributed).
The text is FILE, or else the glosses of WordNet's first 2000 synsets.

    VELK_LIBRARY=build/companion/libvelkx.so.0 PYTHONPATH=build/python \\
        examples/dask_tagging.py --workers 4 corpus.txt

The text is cut into parts, each tagged on a worker; the Synsets the
workers answer travel pickled (by name) to the similarities' tasks, which
may run on other workers, and back to this process. Every worker reads the
library on its own: the database is compiled into it, nothing is copied
or loaded. The cluster listens on the loopback interface alone.
"""
import argparse
import re
import sys

_IDENTIFICATION = ("@(#)$Workfile: dask_tagging.py $\n"
                   "@(#)$Revision: 0.72.0 $\n"
                   "@(#)    $Date: $\n"
                   "@(#)---------:")

WORD = re.compile(r"[A-Za-z][A-Za-z'-]*")


class Part(list):
    """A part's answers. Dask's serialization may take a plain list
    returned by a task apart and serialize each item on its own, which
    makes gathering 200,000 tags about 14 times slower; a list of this
    class travels as one pickle, each Synset in it pickled as its name."""


def tag_lines(lines):
    """[(word, lemma, first synset or None)] of every word of the lines, by
    NLTK's lemmatizer and synsets(): runs on a worker."""
    import velk.nltk

    velk.nltk.use(["wordnet"])
    from nltk.corpus import wordnet as wn
    from nltk.stem import WordNetLemmatizer

    lemmatizer = WordNetLemmatizer()
    tagged = Part()
    for line in lines:
        for word in WORD.findall(line):
            found = wn.synsets(word)
            tagged.append((word, lemmatizer.lemmatize(word.lower()), found[0] if found else None))
    return tagged


def similarities(tagged):
    """[(synset, next synset, path similarity, Wu-Palmer similarity)] of the
    neighbouring synsets of a tagged part: runs on a worker."""
    synsets = [synset for _, _, synset in tagged if synset is not None]
    return Part((a, b, a.path_similarity(b), a.wup_similarity(b))
                for a, b in zip(synsets, synsets[1:]))


def cut(lines, parts):
    """The lines in parts of about equal size, in order."""
    size = max(1, -(-len(lines) // parts))
    return [lines[k:k + size] for k in range(0, len(lines), size)]


def start_cluster(workers):
    """A local cluster of worker processes, one thread each, on the loopback
    interface, without its web dashboard; and its client."""
    from dask.distributed import Client, LocalCluster

    cluster = LocalCluster(n_workers=workers, threads_per_worker=1, processes=True,
                           host="127.0.0.1", dashboard_address=None, memory_limit="2GiB")
    return cluster, Client(cluster, timeout=60)


def tag_on_cluster(client, lines, parts):
    """The tags and similarities of each part, in order, computed on the
    cluster: [(tagged, similarities)]."""
    tagged = client.map(tag_lines, cut(lines, parts), pure=False)
    scored = client.map(similarities, tagged, pure=False)
    return list(zip(client.gather(tagged), client.gather(scored)))


def tag_here(lines, parts):
    """The same in this process alone."""
    done = []
    for part in cut(lines, parts):
        tagged = tag_lines(part)
        done.append((tagged, similarities(tagged)))
    return done


def sample_text(count=2000):
    import itertools

    from velk import wordnet as wn

    return [synset.definition() for synset in itertools.islice(wn.all_synsets(), count)]


def spell(similarity):
    # None: no path joins the two, even through the simulated root.
    return "none" if similarity is None else "%.4f" % similarity


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("file", nargs="?")
    parser.add_argument("--workers", type=int, default=2)
    parser.add_argument("--parts", type=int, default=0, help="parts of the text (4 per worker)")
    arguments = parser.parse_args(argv[1:])
    if arguments.file:
        with open(arguments.file, encoding="utf-8") as stream:
            lines = stream.read().splitlines()
    else:
        lines = sample_text()
    cluster, client = start_cluster(arguments.workers)
    try:
        done = tag_on_cluster(client, lines, arguments.parts or 4 * arguments.workers)
    finally:
        client.close()
        cluster.close()
    for tagged, scored in done:
        for word, lemma, synset in tagged:
            print("%s\t%s\t%s" % (word, lemma, synset.name() if synset else "-"))
        for a, b, path, wup in scored:
            print("%s ~ %s\tpath %s\twup %s" % (a.name(), b.name(), spell(path), spell(wup)))
    words = sum(len(tagged) for tagged, _ in done)
    print("dask_tagging.py: %d lines, %d words on %d workers" % (len(lines), words,
                                                                 arguments.workers),
          file=sys.stderr)


if __name__ == "__main__":
    main(sys.argv)
