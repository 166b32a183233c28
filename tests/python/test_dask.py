"""examples/dask_tagging.py on a local Dask cluster of worker processes
(Debian's python3-distributed): a partitioned text tagged with lemmas,
synsets and similarities by NLTK's own code over velk in other processes
gives this process's answers, with the Synsets pickled from worker to
worker and back. The cluster is bounded: three workers of one thread and
2 GiB each, on the loopback interface, every wait with a timeout."""
import os
import pickle
import subprocess
import sys

import pytest

from conftest import PACKAGE, SOURCE

distributed = pytest.importorskip("distributed", reason="Debian's python3-distributed is needed")
sys.path.insert(0, os.path.join(SOURCE, "examples"))
import dask_tagging  # noqa: E402

WORKERS = 3
PARTS = 9
TIMEOUT = 120


@pytest.fixture(scope="module")
def client():
    # The workers are processes of their own: they import the package and
    # the example as this process does.
    os.environ["PYTHONPATH"] = os.pathsep.join([PACKAGE, os.path.join(SOURCE, "examples")])
    cluster, client = dask_tagging.start_cluster(WORKERS)
    client.wait_for_workers(WORKERS, timeout=TIMEOUT)
    yield client
    client.close()
    cluster.close()


@pytest.fixture(scope="module")
def lines():
    # Glosses of every 40th synset, then words no synset has.
    from velk import wordnet as wn

    text = [s.definition() for k, s in enumerate(wn.all_synsets()) if k % 40 == 0]
    return text[:1500] + ["xyzzy plugh frobnicate"]


def spelled(parts):
    """The answers with each Synset as its name, the similarities exact."""
    name = lambda synset: None if synset is None else synset.name()
    return [([(w, l, name(s)) for w, l, s in tagged],
             [(name(a), name(b), path, wup) for a, b, path, wup in scored])
            for tagged, scored in parts]


def test_cluster_tags_as_one_process(client, lines):
    here = dask_tagging.tag_here(lines, PARTS)
    there = dask_tagging.tag_on_cluster(client, lines, PARTS)
    assert len(there) == PARTS
    assert spelled(there) == spelled(here)
    words = sum(len(tagged) for tagged, _ in here)
    tagged = [s for part, _ in here for _, _, s in part if s is not None]
    assert words > 10000 and len(tagged) > 0.7 * words
    # Answers that can differ: lemmas other than the word, similarities.
    assert sum(w.lower() != l for part, _ in here for w, l, _ in part) > 500
    assert len({p for _, scored in here for _, _, p, _ in scored}) > 20
    # The Synsets came back from the workers as this process's own objects.
    from velk import wordnet as wn

    first = there[0][0][0][2]
    assert type(first) is wn.Synset and first is wn.synset(first.name())


def where(_=None):
    return os.getpid()


def test_synsets_travel_between_workers(client, lines):
    """Tagged on one worker, scored on another: the Synsets cross between
    two processes pickled (by name) and answer there as here."""
    first, second = sorted(client.scheduler_info()["workers"])[:2]
    part = dask_tagging.cut(lines, PARTS)[0]
    tagged = client.submit(dask_tagging.tag_lines, part, workers=[first], pure=False)
    scored = client.submit(dask_tagging.similarities, tagged, workers=[second],
                           allow_other_workers=False, pure=False)
    pids = client.gather([client.submit(where, tagged, workers=[w], allow_other_workers=False,
                                        pure=False) for w in (first, second)])
    assert len(set(pids) | {os.getpid()}) == 3
    here = dask_tagging.tag_here(part, 1)
    assert spelled([(tagged.result(timeout=TIMEOUT), scored.result(timeout=TIMEOUT))]) \
        == spelled(here)
    # What crossed: each Synset as its name alone.
    synset = here[0][0][0][2]
    assert len(pickle.dumps(synset)) < 100 + len(synset.name())


def test_example_program_prints_the_tags(lines, tmp_path):
    text = tmp_path / "text.txt"
    text.write_text("\n".join(lines[:200]) + "\n", encoding="utf-8")
    done = subprocess.run([sys.executable, os.path.join(SOURCE, "examples", "dask_tagging.py"),
                           "--workers", "2", "--parts", "4", str(text)], capture_output=True,
                          text=True, timeout=TIMEOUT, env=dict(os.environ, PYTHONPATH=PACKAGE))
    assert done.returncode == 0, done.stderr[-2000:]
    expected = []
    for tagged, scored in dask_tagging.tag_here(lines[:200], 4):
        expected += ["%s\t%s\t%s" % (w, l, s.name() if s else "-") for w, l, s in tagged]
        expected += ["%s ~ %s\tpath %s\twup %s"
                     % (a.name(), b.name(), dask_tagging.spell(p), dask_tagging.spell(u))
                     for a, b, p, u in scored]
    assert done.stdout.splitlines() == expected
    assert "200 lines, %d words on 2 workers" % sum(
        1 for line in expected if " ~ " not in line) in done.stderr
