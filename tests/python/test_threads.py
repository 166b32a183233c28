"""Eight threads at once give the answers of one thread: each runs the same
transcript of lookups, relations, measures and searches, and every
transcript equals the one made first on the main thread alone; and in a
new process, where no Synset has been made yet, eight threads that make
them at once give those answers and share one Synset per synset."""
import os
import subprocess
import sys
import threading

HERE = os.path.dirname(os.path.abspath(__file__))

WORDS = ["dog", "geese", "ran", "better", "hot_dogs", "quickly", "bank", "Einstein", "lay",
         "axes"]


def transcript(wn):
    lines = []
    for word in WORDS:
        found = wn.synsets(word)
        lines.append((word, repr(found), wn.morphy(word)))
        for synset in found[:3]:
            lines.append((synset.name(), synset.definition(), repr(synset.hypernyms()),
                          repr(synset.lemmas()), [lemma.key() for lemma in synset.lemmas()],
                          repr(synset.hypernym_paths()), synset.max_depth(),
                          repr(synset.root_hypernyms())))
            other = found[-1]
            lines.append((synset.path_similarity(other), synset.wup_similarity(other),
                          synset.shortest_path_distance(other, True),
                          repr(synset.lowest_common_hypernyms(other, True))))
    dog, cat = wn.synset("dog.n.01"), wn.synset("cat.n.01")
    lines.append(repr(list(dog.all_shortest_paths(cat))))
    lines.append(len(dog.distances()))
    lines.append(repr(wn.lemma_from_key("dog%1:05:00::")))
    lines.append(sum(1 for _ in wn.all_lemma_names("r")))
    return lines


def run_eight_threads(wn, runs):
    """Each thread's transcripts, and each thread's synsets of "dog"."""
    results = [None] * 8
    dogs = [None] * 8
    start = threading.Barrier(8)

    def run(k):
        start.wait()
        results[k] = [transcript(wn) for _ in range(runs)]
        dogs[k] = wn.synsets("dog")

    threads = [threading.Thread(target=run, args=(k,)) for k in range(8)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    return results, dogs


def test_eight_threads_at_once(velk_wn):
    expected = transcript(velk_wn)
    results, _ = run_eight_threads(velk_wn, 2)
    for k, runs in enumerate(results):
        assert runs == [expected] * 2, k


# Run in a new process: prints whether every thread's transcript is the
# same and every thread got the same Synset objects, then one transcript.
COLD_PROGRAM = """
import sys
sys.path[:0] = sys.argv[1:3]
from velk import wordnet as wn
import test_threads
results, dogs = test_threads.run_eight_threads(wn, 1)
print(all(r == results[0] for r in results))
print(all(a is b for d in dogs for a, b in zip(d, dogs[0])))
print(repr(results[0][0]))
"""


def test_eight_threads_making_the_synsets(velk_wn):
    from conftest import PACKAGE

    output = subprocess.run([sys.executable, "-c", COLD_PROGRAM, PACKAGE, HERE], check=True,
                            capture_output=True, text=True).stdout.split("\n", 2)
    assert output[:2] == ["True", "True"]
    assert output[2].rstrip("\n") == repr(transcript(velk_wn))
