"""Eight threads at once give the answers of one thread: each runs the same
transcript of lookups, relations, measures and searches, and every
transcript equals the one made first on the main thread alone."""
import threading

WORDS = ["dog", "geese", "ran", "better", "hot_dogs", "quickly", "bank", "Einstein", "lay",
         "axes"]


def transcript(wn):
    lines = []
    for word in WORDS:
        found = wn.synsets(word)
        lines.append((word, repr(found), wn.morphy(word)))
        for synset in found[:3]:
            lines.append((synset.name(), synset.definition(), repr(synset.hypernyms()),
                          repr(synset.lemmas()), [l.key() for l in synset.lemmas()],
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


def test_eight_threads_at_once(velk_wn):
    expected = transcript(velk_wn)
    results = [None] * 8
    start = threading.Barrier(8)

    def run(k):
        start.wait()
        results[k] = [transcript(velk_wn) for _ in range(2)]

    threads = [threading.Thread(target=run, args=(k,)) for k in range(8)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    for k, runs in enumerate(results):
        assert runs == [expected] * 2, k
