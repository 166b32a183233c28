// Building the companion's tables from the dictionary and the image made of
// it: identifiers, word markers, tag counts, edge words, verb frames and the
// exception lists.
#include <algorithm>
#include <unordered_set>

#include "VelkGen.h"
#include "VelkXPrivate.h"

VELK_IDENTIFY(sBuildExtraId, "BuildExtra.cpp");

namespace velkgen {

// The lexicographer files by number, as man 5 lexnames lists them. The
// dictionary files give only the numbers.
const std::vector<std::string> kLexFileNames = {
    "adj.all",          "adj.pert",           "adv.all",
    "noun.Tops",        "noun.act",           "noun.animal",
    "noun.artifact",    "noun.attribute",     "noun.body",
    "noun.cognition",   "noun.communication", "noun.event",
    "noun.feeling",     "noun.food",          "noun.group",
    "noun.location",    "noun.motive",        "noun.object",
    "noun.person",      "noun.phenomenon",    "noun.plant",
    "noun.possession",  "noun.process",       "noun.quantity",
    "noun.relation",    "noun.shape",         "noun.state",
    "noun.substance",   "noun.time",          "verb.body",
    "verb.change",      "verb.cognition",     "verb.communication",
    "verb.competition", "verb.consumption",   "verb.contact",
    "verb.creation",    "verb.emotion",       "verb.motion",
    "verb.perception",  "verb.possession",    "verb.social",
    "verb.stative",     "verb.weather",       "adj.ppl"};

// The generic verb frames by number from 1, as WordNet's documentation and
// its browser print them; the data lines give only the numbers.
const std::vector<std::string> kFrameTexts = {"Something ----s",
                                              "Somebody ----s",
                                              "It is ----ing",
                                              "Something is ----ing PP",
                                              "Something ----s something Adjective/Noun",
                                              "Something ----s Adjective/Noun",
                                              "Somebody ----s Adjective",
                                              "Somebody ----s something",
                                              "Somebody ----s somebody",
                                              "Something ----s somebody",
                                              "Something ----s something",
                                              "Something ----s to somebody",
                                              "Somebody ----s on something",
                                              "Somebody ----s somebody something",
                                              "Somebody ----s something to somebody",
                                              "Somebody ----s something from somebody",
                                              "Somebody ----s somebody with something",
                                              "Somebody ----s somebody of something",
                                              "Somebody ----s something on somebody",
                                              "Somebody ----s somebody PP",
                                              "Somebody ----s something PP",
                                              "Somebody ----s PP",
                                              "Somebody's (body part) ----s",
                                              "Somebody ----s somebody to INFINITIVE",
                                              "Somebody ----s somebody INFINITIVE",
                                              "Somebody ----s that CLAUSE",
                                              "Somebody ----s to somebody",
                                              "Somebody ----s to INFINITIVE",
                                              "Somebody ----s whether INFINITIVE",
                                              "Somebody ----s somebody into V-ing something",
                                              "Somebody ----s something with something",
                                              "Somebody ----s INFINITIVE",
                                              "Somebody ----s VERB-ing",
                                              "It ----s that CLAUSE",
                                              "Something ----s INFINITIVE"};

namespace {

void fillSynsetKinds(const Dictionary& dictionary, ExtraTables& extra) {
    for (const Synset& synset : dictionary.synsets) {
        if (synset.lexFile >= static_cast<int>(kLexFileNames.size())) {
            failAt(synset.source, "lexicographer file number " + std::to_string(synset.lexFile) +
                                      " names no lexicographer file");
        }
        extra.synsetOffsets.push_back(synset.offset);
        extra.synsetKinds.push_back(
            static_cast<uint8_t>(synset.lexFile | (synset.satellite ? kSatelliteBit : 0)));
    }
}

// A satellite's head is the adjective synset its similar-to pointer names.
int32_t findHead(const Dictionary& dictionary, const Synset& synset) {
    for (const Pointer& pointer : synset.pointers) {
        if (pointer.code != SimilarTo || !dictionary.selected[pointer.targetPos]) continue;
        const auto& offsets = dictionary.synsetAtOffset[pointer.targetPos];
        auto found = offsets.find(pointer.targetOffset);
        if (found != offsets.end()) return found->second;
    }
    return -1;
}

void fillSatelliteHeads(const Dictionary& dictionary, ExtraTables& extra) {
    for (size_t s = 0; s < dictionary.synsets.size(); ++s) {
        const Synset& synset = dictionary.synsets[s];
        if (!synset.satellite) continue;
        int32_t head = findHead(dictionary, synset);
        if (head < 0) continue;
        extra.satellites.push_back(static_cast<int32_t>(s));
        extra.satelliteHeads.push_back(head);
    }
    extra.satellites.push_back(kEndKey);
    extra.satelliteHeads.push_back(-1);
}

// The key the tag count lists name a word of a synset by.
std::string spellSenseKey(const Dictionary& dictionary, const Synset& synset, const Word& word,
                          int32_t head) {
    char key[kSenseKeyBufferSize];
    const Word* headWord = head >= 0 ? &dictionary.synsets[head].words.front() : nullptr;
    composeSenseKey(key, word.text.c_str(), getSynsetTypeDigit(synset.pos, synset.satellite),
                    synset.lexFile, getLexIdValue(word.lexId),
                    headWord ? headWord->text.c_str() : nullptr,
                    headWord ? getLexIdValue(headWord->lexId) : 0);
    return key;
}

// Each tag count list line by its key, and whether a word has that key;
// checkDictionary has left one count per key.
struct KeyedCount {
    const TagCountLine* line = nullptr;
    bool matched = false;
};

std::map<std::string_view, KeyedCount> keyTagCounts(const Dictionary& dictionary) {
    std::map<std::string_view, KeyedCount> counts;
    for (const TagCountLine& line : dictionary.tagCounts) counts[line.key].line = &line;
    return counts;
}

// Keys of a part of speech read that name no sense: index.sense lists the
// dictionary's senses, so one there is refused; cntlist.rev's are counted.
void noteUnmatchedTagCounts(const Dictionary& dictionary,
                            const std::map<std::string_view, KeyedCount>& counts,
                            ExtraTables& extra) {
    for (const auto& [key, count] : counts) {
        if (count.matched || !dictionary.selected[findSenseKeyPos(key)]) continue;
        if (dictionary.tagCountsNameSenses) {
            failAt(count.line->source, "sense key " + quoteField(key) + " names no sense");
        }
        ++extra.unmatchedTagCounts;
    }
}

void fillWordTables(const Dictionary& dictionary, ExtraTables& extra) {
    std::map<std::string_view, KeyedCount> counts = keyTagCounts(dictionary);
    int32_t number = 0;
    for (const Synset& synset : dictionary.synsets) {
        int32_t head = synset.satellite ? findHead(dictionary, synset) : -1;
        for (const Word& word : synset.words) {
            if (word.marker != 0) {
                extra.markedWords.push_back(number);
                extra.wordMarkers.push_back(word.marker);
            }
            if (!counts.empty()) {
                auto found = counts.find(spellSenseKey(dictionary, synset, word, head));
                if (found != counts.end()) found->second.matched = true;
                if (found != counts.end() && found->second.line->count != 0) {
                    extra.taggedWords.push_back(number);
                    extra.tagCounts.push_back(static_cast<int32_t>(found->second.line->count));
                }
            }
            ++number;
        }
    }
    noteUnmatchedTagCounts(dictionary, counts, extra);
    extra.markedWords.push_back(kEndKey);
    extra.wordMarkers.push_back(0);
    extra.taggedWords.push_back(kEndKey);
    extra.tagCounts.push_back(0);
}

// The edges in the image's order: the pointers that resolveEdges keeps,
// and an end element.
void fillEdgeTables(const Dictionary& dictionary, ExtraTables& extra) {
    for (const Synset& synset : dictionary.synsets) {
        for (const Pointer& pointer : synset.pointers) {
            if (!dictionary.selected[pointer.targetPos]) continue;
            if (pointer.instance) {
                extra.instanceEdges.push_back(static_cast<int32_t>(extra.edgeWords.size()));
            }
            if (pointer.words != 0) ++extra.lexicalEdgeCount;
            extra.edgeWords.push_back(pointer.words);
        }
    }
    extra.instanceEdges.push_back(kEndKey);
    extra.edgeWords.push_back(0);
}

// Verb synsets make one run of the image, since the data files are read one
// part of speech after another.
void fillFrameTables(const Dictionary& dictionary, ExtraTables& extra) {
    const std::vector<Synset>& synsets = dictionary.synsets;
    auto first = std::find_if(synsets.begin(), synsets.end(),
                              [](const Synset& s) { return s.pos == PosVerb; });
    auto last =
        std::find_if(first, synsets.end(), [](const Synset& s) { return s.pos != PosVerb; });
    extra.frameBase = static_cast<int32_t>(first - synsets.begin());
    for (auto synset = first; synset != last; ++synset) {
        extra.frameStart.push_back(static_cast<uint32_t>(extra.frames.size()));
        for (uint16_t frame : synset->frames) {
            int number = frame >> kWordShift;
            if (number < 1 || number > static_cast<int>(dictionary.frameTexts.size())) {
                failAt(synset->source,
                       "frame number " + std::to_string(number) + " names no verb frame");
            }
            if ((frame & 0xFF) > synset->words.size()) {
                failAt(synset->source, "frame of word " + std::to_string(frame & 0xFF) +
                                           " in a synset of " +
                                           std::to_string(synset->words.size()) + " words");
            }
            extra.frames.push_back(frame);
        }
    }
    extra.frameStart.push_back(static_cast<uint32_t>(extra.frames.size()));
    extra.frames.push_back(0);
}

// The NodeId of a text the trie holds, or -1: the children of a node are
// the runs of nodes after it, each a child and its subtree.
NodeId findTrieNode(const std::vector<TrieNode>& trie, const std::string& text) {
    int32_t node = 0;
    for (char c : text) {
        int32_t child = node + 1;
        int32_t end = node + getSubtreeSize(trie.data(), node);
        while (child <= end && static_cast<char>(trie[child].character) != c) {
            child += getSubtreeSize(trie.data(), child) + 1;
        }
        if (child > end) return -1;
        node = child;
    }
    return node;
}

// A node ends a stored string when a word, lemma or gloss token is its text;
// an inner node of a longer string is no such end, but its text is still the
// form's, so any node reached will do.
int32_t storeForm(const ImageTables& tables, const std::string& form, ExtraTables& extra) {
    NodeId node = form.empty() ? -1 : findTrieNode(tables.trie, form);
    if (node > 0) return node;
    int32_t offset = static_cast<int32_t>(extra.exceptionPool.size());
    extra.exceptionPool += form;
    extra.exceptionPool += '\0';
    return ~offset;
}

using EntryKey = std::pair<int, std::string>;

// Each lemma entry by part of speech and lower-cased text, as collectLemmas
// orders them.
std::map<EntryKey, int32_t> numberEntries(const std::vector<LemmaRecord>& lemmas) {
    std::map<EntryKey, int32_t> entries;
    for (size_t k = 0; k < lemmas.size(); ++k) {
        entries[{lemmas[k].pos, lemmas[k].folded}] = static_cast<int32_t>(k);
    }
    return entries;
}

// An inflected form's bases that are lemma entries of the part of speech:
// those of all its lines, each once (the companion's rule), and those of
// its last line alone (NLTK's reader's), with the number of its lines.
struct ListedForm {
    std::vector<int32_t> bases;
    std::vector<int32_t> lastLineBases;
    int lines = 0;
};

static void addBase(std::vector<int32_t>& bases, int32_t entry) {
    if (std::find(bases.begin(), bases.end(), entry) == bases.end()) bases.push_back(entry);
}

// A base form that is no lemma of the part of speech could never be
// reported, so only lemma entries are kept; a form whose bases are all
// dropped stays, since it still stops the detachment rules. The edition's
// forms are one per entry, not lines of a list: none is relisted.
void fillExceptionTables(const Dictionary& dictionary, const std::vector<LemmaRecord>& lemmas,
                         const ImageTables& tables, ExtraTables& extra) {
    std::map<EntryKey, int32_t> entries = numberEntries(lemmas);
    for (int pos = 0; pos < kPosCount; ++pos) {
        extra.exceptionStart.push_back(static_cast<int32_t>(extra.exceptionForms.size()));
        std::map<std::string, ListedForm> forms;
        for (const ExceptionLine& line : dictionary.exceptions[pos]) {
            ListedForm& listed = forms[lowerAsciiLetters(line.form)];
            ++listed.lines;
            listed.lastLineBases.clear();
            for (const std::string& base : line.bases) {
                auto found = entries.find({pos, lowerAsciiLetters(base)});
                if (found == entries.end()) continue;
                addBase(listed.bases, found->second);
                addBase(listed.lastLineBases, found->second);
            }
        }
        for (const auto& [form, listed] : forms) {
            if (listed.lines > 1 && !dictionary.fromEdition &&
                listed.lastLineBases != listed.bases) {
                extra.relistedForms.push_back(static_cast<int32_t>(extra.exceptionForms.size()));
                extra.relistedBaseStart.push_back(static_cast<int32_t>(extra.relistedBases.size()));
                extra.relistedBases.insert(extra.relistedBases.end(), listed.lastLineBases.begin(),
                                           listed.lastLineBases.end());
            }
            extra.exceptionForms.push_back(storeForm(tables, form, extra));
            extra.exceptionPrefixes.push_back(readExceptionPrefix(form.c_str()));
            extra.exceptionBaseStart.push_back(static_cast<int32_t>(extra.exceptionBases.size()));
            extra.exceptionBases.insert(extra.exceptionBases.end(), listed.bases.begin(),
                                        listed.bases.end());
        }
    }
    extra.exceptionStart.push_back(static_cast<int32_t>(extra.exceptionForms.size()));
    extra.exceptionForms.push_back(-1);
    extra.exceptionBaseStart.push_back(static_cast<int32_t>(extra.exceptionBases.size()));
    extra.exceptionBases.push_back(-1);
    extra.relistedForms.push_back(kEndKey);
    extra.relistedBaseStart.push_back(static_cast<int32_t>(extra.relistedBases.size()));
    extra.relistedBases.push_back(-1);
}

// Each text once in the pool, so that the many repeats (varieties, sources)
// cost one copy.
class PoolWriter {
  public:
    explicit PoolWriter(std::string& pool)
        : pool_(pool), offsets_(0, Hash{&pool_}, Equal{&pool_}) {}

    int32_t store(const std::string& text) {
        auto found = offsets_.find(std::string_view(text));
        if (found != offsets_.end()) return *found;
        auto offset = static_cast<int32_t>(pool_.size());
        pool_ += text;
        pool_ += '\0';
        offsets_.insert(offset);
        return offset;
    }

  private:
    // The texts stored are known by their offsets in the pool, which holds
    // each once (ended by its NUL): no second copy of them is kept.
    struct Text {
        const std::string* pool;
        std::string_view operator()(int32_t offset) const { return pool->c_str() + offset; }
        std::string_view operator()(std::string_view text) const { return text; }
    };
    struct Hash {
        using is_transparent = void;
        Text text;
        template <class Key>
        size_t operator()(const Key& key) const {
            return std::hash<std::string_view>()(text(key));
        }
    };
    struct Equal {
        using is_transparent = void;
        Text text;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            return text(a) == text(b);
        }
    };

    std::string& pool_;
    std::unordered_set<int32_t, Hash, Equal> offsets_;
};

// One key's texts, with their notes ("" gives -1); a key without texts is
// left out.
void addTextRun(TextRunTable& table, int32_t key, const std::vector<std::string>& texts,
                const std::vector<std::string>& notes, PoolWriter& pool) {
    if (texts.empty()) return;
    table.keys.push_back(key);
    table.starts.push_back(static_cast<int32_t>(table.texts.size()));
    for (size_t k = 0; k < texts.size(); ++k) {
        table.texts.push_back(pool.store(texts[k]));
        table.notes.push_back(k < notes.size() && !notes[k].empty() ? pool.store(notes[k]) : -1);
    }
}

void endTextRuns(TextRunTable& table) {
    table.keys.push_back(kEndKey);
    table.starts.push_back(static_cast<int32_t>(table.texts.size()));
    table.texts.push_back(-1);
    table.notes.push_back(-1);
}

std::vector<std::string> listOne(const std::string& text) {
    return text.empty() ? std::vector<std::string>() : std::vector<std::string>{text};
}

void fillSynsetTexts(const Synset& synset, int32_t s, ExtraTables& extra, PoolWriter& pool) {
    addTextRun(extra.iliIds, s, listOne(synset.ili), {}, pool);
    addTextRun(extra.wikidataIds, s, synset.wikidata, {}, pool);
    addTextRun(extra.synsetSources, s, listOne(synset.origin), {}, pool);
    addTextRun(extra.definitions, s, synset.definitions, {}, pool);
    std::vector<std::string> texts, sources;
    for (const Example& example : synset.examples) {
        texts.push_back(example.text);
        sources.push_back(example.source);
    }
    addTextRun(extra.examples, s, texts, sources, pool);
}

// The example sentences of a verb word's frames: the edition's, or those
// sents.vrb gives the word's sense key in WordNet's format, the word at
// each %s.
std::vector<std::string> listFrameSentences(const Dictionary& dictionary, const Synset& synset,
                                            const Word& word) {
    if (dictionary.fromEdition || synset.pos != PosVerb) return word.sentences;
    auto found = dictionary.senseSentences.find(spellSenseKey(dictionary, synset, word, -1));
    std::vector<std::string> sentences;
    if (found == dictionary.senseSentences.end()) return sentences;
    for (int32_t number : found->second) {
        const std::string& text = dictionary.verbSentences.at(number);
        size_t hole = text.find("%s");
        sentences.push_back(text.substr(0, hole) + word.text + text.substr(hole + 2));
    }
    return sentences;
}

void fillWordTexts(const Dictionary& dictionary, const Synset& synset, const Word& word,
                   int32_t number, ExtraTables& extra, PoolWriter& pool) {
    std::vector<std::string> values, varieties;
    for (const Pronunciation& pronunciation : word.pronunciations) {
        values.push_back(pronunciation.value);
        varieties.push_back(pronunciation.variety);
    }
    addTextRun(extra.pronunciations, number, values, varieties, pool);
    addTextRun(extra.sentences, number, listFrameSentences(dictionary, synset, word), {}, pool);
}

// The synset's morphosemantic relations outside the graph, by source word,
// each word's by target as the synset lists them; firstWord is its first
// word in image order.
void fillMorphosemanticLinks(const Dictionary& dictionary, const Synset& synset, int32_t firstWord,
                             ExtraTables& extra) {
    for (size_t k = 0; k < synset.words.size(); ++k) {
        int32_t word = firstWord + static_cast<int32_t>(k);
        for (const Pointer& link : synset.morphosemanticLinks) {
            if ((link.words >> kWordShift) != k + 1 || !dictionary.selected[link.targetPos]) {
                continue;
            }
            if (extra.linkWords.empty() || extra.linkWords.back() != word) {
                extra.linkWords.push_back(word);
                extra.linkStarts.push_back(static_cast<int32_t>(extra.linkTargets.size()));
            }
            extra.linkTargets.push_back(
                dictionary.synsetAtOffset[link.targetPos].at(link.targetOffset));
            extra.linkTargetWords.push_back((link.words & 0xFF) - 1);
            extra.linkKinds.push_back(link.kinds);
        }
    }
}

// The edition's identifiers, sources, definitions and examples apart,
// pronunciations and frame sentences, and the morphosemantic kinds of its
// derivations and its relations no derivation carries, in the image's
// order.
void fillEditionTables(const Dictionary& dictionary, ExtraTables& extra) {
    PoolWriter pool(extra.editionPool);
    int32_t word = 0;
    int32_t edge = 0;
    for (size_t s = 0; s < dictionary.synsets.size(); ++s) {
        const Synset& synset = dictionary.synsets[s];
        fillSynsetTexts(synset, static_cast<int32_t>(s), extra, pool);
        fillMorphosemanticLinks(dictionary, synset, word, extra);
        for (const Word& each : synset.words)
            fillWordTexts(dictionary, synset, each, word++, extra, pool);
        for (const Pointer& pointer : synset.pointers) {
            if (!dictionary.selected[pointer.targetPos]) continue;
            if (pointer.kinds != 0) {
                extra.kindEdges.push_back(edge);
                extra.edgeKinds.push_back(pointer.kinds);
            }
            ++edge;
        }
    }
    for (TextRunTable* table :
         {&extra.iliIds, &extra.wikidataIds, &extra.synsetSources, &extra.definitions,
          &extra.examples, &extra.pronunciations, &extra.sentences}) {
        endTextRuns(*table);
    }
    extra.kindEdges.push_back(kEndKey);
    extra.edgeKinds.push_back(0);
    extra.linkWords.push_back(kEndKey);
    extra.linkStarts.push_back(static_cast<int32_t>(extra.linkTargets.size()));
    extra.linkTargets.push_back(0);
    extra.linkTargetWords.push_back(0);
    extra.linkKinds.push_back(0);
}

// A synset's Hypernym edges nearly always come first among its edges, and a
// general synset has hundreds of Hyponym ones after them: the span lets the
// walk up the hierarchy stop after the last Hypernym edge.
void fillHypernymSpans(const ImageTables& tables, ExtraTables& extra) {
    for (size_t s = 0; s < static_cast<size_t>(tables.synsetCount); ++s) {
        uint32_t first = tables.edgeStart[s];
        uint32_t span = 0;
        for (uint32_t k = first; k < tables.edgeStart[s + 1]; ++k) {
            if (tables.edgeCodes[k] == Hypernym) span = k - first + 1;
        }
        extra.hypernymSpans.push_back(span);
    }
}

// The gloss text the image's tokens spell, joined by spaces, as the run-time
// library decodes it from the trie: a whole gloss in one place is read from
// a page or two where its tokens lie all over the trie.
void fillGlossTexts(const Dictionary& dictionary, ExtraTables& extra) {
    for (const Synset& synset : dictionary.synsets) {
        extra.glossStarts.push_back(static_cast<uint32_t>(extra.glossPool.size()));
        if (dictionary.fromEdition) continue;
        for (size_t k = 0; k < synset.gloss.size(); ++k) {
            if (k != 0) extra.glossPool += ' ';
            extra.glossPool += synset.gloss[k];
        }
        extra.glossPool += '\0';
    }
    extra.glossStarts.push_back(static_cast<uint32_t>(extra.glossPool.size()));
}

// A word's sense number is its synset's place in the senses of the lemma
// that folds as it does, in its part of speech; a place past the entry's
// range is left to the run-time lookup.
void fillSenseNumbers(const Dictionary& dictionary, const std::vector<LemmaRecord>& lemmas,
                      ExtraTables& extra) {
    std::vector<int32_t> firstWords;
    int32_t words = 0;
    for (const Synset& synset : dictionary.synsets) {
        firstWords.push_back(words);
        words += static_cast<int32_t>(synset.words.size());
    }
    extra.wordSenseNumbers.assign(static_cast<size_t>(words), kNoSenseNumber);
    for (const LemmaRecord& lemma : lemmas) {
        for (size_t k = 0; k < lemma.senses.size(); ++k) {
            const Synset& synset = dictionary.synsets[static_cast<size_t>(lemma.senses[k])];
            for (size_t w = 0; w < synset.words.size(); ++w) {
                if (lowerAsciiLetters(synset.words[w].text) != lemma.folded) continue;
                size_t word =
                    static_cast<size_t>(firstWords[static_cast<size_t>(lemma.senses[k])]) + w;
                extra.wordSenseNumbers[word] =
                    static_cast<uint16_t>(std::min<size_t>(k, kNoSenseNumber));
            }
        }
    }
}

// The words' texts in image order, so that a synset's are one run of the
// pool: a record copies them at once, and a new process reads them from a
// page or two instead of the trie's.
void fillWordPool(const Dictionary& dictionary, ExtraTables& extra) {
    for (const Synset& synset : dictionary.synsets) {
        for (const Word& word : synset.words) {
            extra.wordTextStarts.push_back(static_cast<uint32_t>(extra.wordTextPool.size()));
            extra.wordTextPool += word.text;
            extra.wordTextPool += '\0';
        }
    }
    extra.wordTextStarts.push_back(static_cast<uint32_t>(extra.wordTextPool.size()));
}

}  // namespace

ExtraTables buildExtra(const Dictionary& dictionary, const ImageTables& tables) {
    ExtraTables extra;
    extra.release = dictionary.release;
    extra.frameTexts = dictionary.frameTexts;
    fillSynsetKinds(dictionary, extra);
    fillSatelliteHeads(dictionary, extra);
    fillWordTables(dictionary, extra);
    fillEdgeTables(dictionary, extra);
    fillFrameTables(dictionary, extra);
    const std::vector<LemmaRecord>& lemmas = tables.lemmas;
    fillExceptionTables(dictionary, lemmas, tables, extra);
    extra.fromEdition = dictionary.fromEdition;
    extra.hasTagCounts = dictionary.hasTagCounts;
    fillEditionTables(dictionary, extra);
    fillHypernymSpans(tables, extra);
    fillGlossTexts(dictionary, extra);
    fillSenseNumbers(dictionary, lemmas, extra);
    fillWordPool(dictionary, extra);
    return extra;
}

}  // namespace velkgen
