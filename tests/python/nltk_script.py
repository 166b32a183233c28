"""A small program written for NLTK's WordNet reader: senses, lemmas,
relations, morphology and similarities of a few words. The tests run it
twice, with NLTK's reader and with velk's in its import line, and compare
what it prints."""
from nltk.corpus import wordnet as wn

for word in ["dog", "geese", "ran", "better", "hot_dog", "quickly"]:
    print("== %s (morphy: %s)" % (word, wn.morphy(word)))
    for synset in wn.synsets(word):
        print(synset.name(), synset.pos(), synset.lexname(), "|", synset.definition())
        for example in synset.examples():
            print("   e.g.", example)
        print("   lemmas:", ", ".join("%s [%s] %d" % (lemma.name(), lemma.key(), lemma.count())
                                      for lemma in synset.lemmas()))
        print("   hypernyms:", synset.hypernyms(), synset.instance_hypernyms())

dog, cat = wn.synset("dog.n.01"), wn.synset("cat.n.01")
print(dog.lowest_common_hypernyms(cat), dog.min_depth(), dog.max_depth())
print(dog.path_similarity(cat), dog.wup_similarity(cat), dog.lch_similarity(cat))
print(wn.synset("walk.v.01").path_similarity(wn.synset("run.v.01")))
print([p.name() for p in dog.hypernym_paths()[0]])
print(sorted(s.name() for s in dog.closure(lambda s: s.hyponyms())))
print(wn.lemma("good.a.01.good").antonyms(), wn.lemma_from_key("dog%1:05:00::"))
for lemma in wn.synset("run.v.01").lemmas():
    print(lemma, lemma.frame_strings())
print(len(wn.lemmas("run", wn.VERB)), wn.synset_from_pos_and_offset(wn.NOUN, 2084071))
