// Building the image tables from the dictionary: edges, lemma entries, the
// trie and the flat arrays with their end elements.
#include <algorithm>
#include <bit>
#include <numeric>
#include <unordered_set>

#include "VelkGen.h"

// Turns a checked dictionary into the flat arrays of the image. Pointers become numbered edges,
// words are gathered into lemma entries whose senses follow the index files, and the distinct
// lemma spellings, words and gloss tokens go into one trie whose node numbers the synset and entry
// arrays store. Runs of variable length are kept as start indexes, each ending where the next
// begins, so the arrays get an end element that closes the last run. buildImage drives the steps
// in an order that matters: lemmas are sorted before they are numbered, and the key table reads
// the finished entry and sense arrays. Input faults and broken limits end the build by an
// exception.
VELK_IDENTIFY(sBuildImageId, "BuildImage.cpp");

namespace velkgen {

namespace {

// A file of the dictionary as messages name it beside the one at fault.
std::string nameFile(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

// Senses of one lemma in one part of speech while they are being collected.
struct LemmaHolders {
    std::vector<int32_t> synsets;  // synset order, each once
    // Points into dictionary.indexLines, so the dictionary must outlive the holders; null until
    // attachIndexLines finds a line for the lemma.
    const IndexLine* indexLine = nullptr;
};

using LemmaKey = std::pair<int, std::string>;

// Groups the synsets under the part of speech and lower-cased text of their words. Synsets are
// visited by rising number, so each list comes out ascending, which orderSenses and
// checkEveryWordListed depend on.
std::map<LemmaKey, LemmaHolders> collectHolders(const Dictionary& dictionary) {
    std::map<LemmaKey, LemmaHolders> holders;
    for (size_t s = 0; s < dictionary.synsets.size(); ++s) {
        const Synset& synset = dictionary.synsets[s];
        for (const Word& word : synset.words) {
            auto& synsets = holders[{synset.pos, lowerAsciiLetters(word.text)}].synsets;
            // A synset may hold two spellings that fold alike, such as "Cat" and "cat". Numbers
            // only rise, so a repeat can only equal the last one stored and no search is needed.
            if (synsets.empty() || synsets.back() != static_cast<int32_t>(s)) {
                synsets.push_back(static_cast<int32_t>(s));
            }
        }
    }
    return holders;
}

// The line's lemma is looked up as it stands, while the holders' keys are lower-cased: a line
// whose lemma has a capital letter finds no holder and is refused.
void attachIndexLines(const Dictionary& dictionary, std::map<LemmaKey, LemmaHolders>& holders) {
    for (int pos = 0; pos < kPosCount; ++pos) {
        for (const IndexLine& line : dictionary.indexLines[pos]) {
            auto found = holders.find({pos, line.lemma});
            if (found == holders.end()) {
                failAt(line.source, "no synset of " + nameFile(dictionary.dataFiles[pos]) +
                                        " holds the lemma " + quoteField(line.lemma));
            }
            if (found->second.indexLine) {
                failAt(line.source, "second index line for the lemma " + quoteField(line.lemma));
            }
            found->second.indexLine = &line;
        }
    }
}

// The index line's synsets, in its order; a lemma without one has none.
std::vector<int32_t> orderSenses(const Dictionary& dictionary, int pos, const LemmaHolders& holders,
                                 InputNotes& notes) {
    // Stays empty for a lemma without an index line; checkEveryWordListed later refuses such a
    // lemma, so the empty list does not reach the image.
    std::vector<int32_t> senses;
    if (!holders.indexLine) return senses;
    const IndexLine& line = *holders.indexLine;
    // Runs parallel to holders.synsets, not to the line's offsets: a flag tells that the synset at
    // that place is already among the senses.
    std::vector<bool> taken(holders.synsets.size(), false);
    for (uint32_t offset : line.offsets) {
        auto found = dictionary.synsetAtOffset[pos].find(offset);
        if (found == dictionary.synsetAtOffset[pos].end()) {
            failAt(line.source, "offset " + formatOffset(offset) + " names no synset in " +
                                    nameFile(dictionary.dataFiles[pos]));
        }
        // The binary search works because collectHolders left the synset numbers ascending.
        auto at = std::lower_bound(holders.synsets.begin(), holders.synsets.end(), found->second);
        if (at == holders.synsets.end() || *at != found->second) {
            failAt(line.source, "the synset at offset " + formatOffset(offset) +
                                    " does not hold the lemma " + quoteField(line.lemma));
        }
        size_t k = static_cast<size_t>(at - holders.synsets.begin());
        // A repeated offset keeps its first place and is only counted: a line listing A, B, A
        // gives the senses A, B and adds one to repeatedOffsets.
        if (taken[k]) {
            ++notes.repeatedOffsets;
            continue;
        }
        taken[k] = true;
        senses.push_back(found->second);
    }
    return senses;
}

std::string describeSynset(const Synset& synset) {
    std::string text = "{";
    for (const Word& word : synset.words) {
        // The text is longer than the opening brace once a word has been added, so no comma
        // precedes the first word.
        if (text.size() > 1) text += ", ";
        text += word.text;
    }
    return text + "}";
}

// Index files are sorted by lemma, written with underscores.
std::string spellAsInIndex(std::string lemma) {
    // The replacement matters for comparing: a space sorts before digits and the hyphen, an
    // underscore after them, so keys left with spaces would compare in another order than the
    // file's lines.
    std::replace(lemma.begin(), lemma.end(), ' ', '_');
    return lemma;
}

// When every lemma without an index line sorts after the last line of the
// index file, the file was most likely cut short at a line end.
std::string explainMissingIndexLines(const Dictionary& dictionary, int pos,
                                     const std::map<LemmaKey, LemmaHolders>& holders) {
    const std::vector<IndexLine>& lines = dictionary.indexLines[pos];
    // This return also guards the calls of back() below, which need at least one line.
    if (lines.empty()) return " (" + nameFile(dictionary.indexFiles[pos]) + " holds no index line)";
    std::string last = spellAsInIndex(lines.back().lemma);
    for (const auto& [key, found] : holders) {
        // One lemma lacking its line that sorts before the last line is enough to rule out a cut
        // at the end, so no hint is given.
        if (key.first == pos && !found.indexLine && spellAsInIndex(key.second) < last) return "";
    }
    return " (" + nameFile(dictionary.indexFiles[pos]) + " ends at line " +
           std::to_string(lines.back().source.line) + ", before every lemma it lacks: cut short?)";
}

// WordNet's sense order is kept only in the index files, so every synset
// must be reached from an index line of its part of speech: an index cut
// short or left empty is refused rather than read as synset order. Names
// the data line of the first synset no index line lists.
void checkEverySynsetListed(const Dictionary& dictionary,
                            const std::map<LemmaKey, LemmaHolders>& holders,
                            const std::vector<LemmaRecord>& lemmas) {
    // One flag per synset of all parts of speech; the first flag left false picks the synset that
    // the message names.
    std::vector<bool> listed(dictionary.synsets.size(), false);
    for (const LemmaRecord& lemma : lemmas) {
        for (int32_t s : lemma.senses) listed[s] = true;
    }
    auto unlisted = std::find(listed.begin(), listed.end(), false);
    if (unlisted == listed.end()) return;
    const Synset& first = dictionary.synsets[unlisted - listed.begin()];
    // Both totals cover only the part of speech of that first synset, since the message speaks of
    // one file.
    int64_t count = 0, total = 0;
    for (size_t s = 0; s < listed.size(); ++s) {
        if (dictionary.synsets[s].pos != first.pos) continue;
        ++total;
        if (!listed[s]) ++count;
    }
    failAt(first.source, "no line of " + nameFile(dictionary.indexFiles[first.pos]) +
                             " lists this synset " + quoteField(describeSynset(first)) +
                             "; unlisted: " + std::to_string(count) + " of the " +
                             std::to_string(total) + " synsets in this file" +
                             explainMissingIndexLines(dictionary, first.pos, holders));
}

// Likewise each word of a synset must be listed by the index line of its
// lemma. lemmas are in the order of holders.
void checkEveryWordListed(const Dictionary& dictionary,
                          const std::map<LemmaKey, LemmaHolders>& holders,
                          const std::vector<LemmaRecord>& lemmas) {
    // Goes through all holders before failing, so that the message can give the total of unlisted
    // senses and name the lowest-numbered synset at fault, whichever lemma that belongs to.
    int64_t count = 0;
    int32_t first = -1;
    const std::pair<const LemmaKey, LemmaHolders>* culprit = nullptr;
    auto lemma = lemmas.begin();
    for (const auto& holder : holders) {
        // The two containers are walked in step, so this must run while lemmas still has the map's
        // order, before sortLemmas.
        const std::vector<int32_t>& senses = (lemma++)->senses;
        // Senses are a subset of the holder's synsets without repeats, so the difference is never
        // negative and is exactly the number missing.
        count += static_cast<int64_t>(holder.second.synsets.size() - senses.size());
        for (int32_t s : holder.second.synsets) {  // ascending
            // The numbers ascend, so from here on no synset of this holder could lower first.
            if (first >= 0 && s >= first) break;
            // Senses stand in the index line's order, not by number, so a binary search would not
            // do here.
            if (std::find(senses.begin(), senses.end(), s) == senses.end()) {
                first = s;
                culprit = &holder;
            }
        }
    }
    if (!culprit) return;
    const Synset& synset = dictionary.synsets[first];
    const IndexLine* line = culprit->second.indexLine;
    std::string index = nameFile(dictionary.indexFiles[synset.pos]);
    std::string name = quoteField(culprit->first.second);
    failAt(synset.source,
           (line ? "the line of " + name + " (" + index + ":" + std::to_string(line->source.line) +
                       ") does not list this synset, which holds the lemma"
                 : "no line of " + index + " lists the lemma " + name + " of this synset") +
               "; unlisted senses: " + std::to_string(count));
}

// Takes the first word of the synset that folds to the lemma. Given the lemma's first sense, this
// makes the entry show the capitals used there: for "paris" in a synset holding "Paris", the
// result is "Paris".
std::string findStoredSpelling(const Synset& synset, const std::string& folded) {
    for (const Word& word : synset.words) {
        if (lowerAsciiLetters(word.text) == folded) return word.text;
    }
    return folded;  // unreachable: the synset holds the lemma
}

// Builds each key once and sorts positions instead of records, then moves every record to its
// place. Entry numbers come from this order, so nothing may reorder the lemmas afterwards.
void sortLemmas(std::vector<LemmaRecord>& lemmas) {
    std::vector<IndexKey> keys;
    keys.reserve(lemmas.size());
    for (const LemmaRecord& lemma : lemmas) keys.push_back(makeIndexKey(lemma.folded, lemma.pos));
    std::vector<size_t> order(lemmas.size());
    std::iota(order.begin(), order.end(), 0);
    // No two records tie: the folded key and its runs together spell the lower-cased text, and
    // collectHolders has each text once per part of speech. The order is therefore the same on
    // every run although std::sort is not stable.
    std::sort(order.begin(), order.end(),
              [&](size_t a, size_t b) { return precedesInIndex(keys[a], keys[b]); });
    std::vector<LemmaRecord> sorted;
    sorted.reserve(lemmas.size());
    for (size_t k : order) sorted.push_back(std::move(lemmas[k]));
    lemmas = std::move(sorted);
}

// Counts the tokens and one space between neighbours: "a", "small", "dog" give 2 + 1 + 5 + 3 = 11.
// Without the test for an empty list, the size less one would wrap around.
int32_t composeGlossLength(const std::vector<std::string>& tokens) {
    size_t length = tokens.empty() ? 0 : tokens.size() - 1;
    for (const std::string& token : tokens) length += token.size();
    return static_cast<int32_t>(length);
}

// Every stored string must fit a word buffer: the library decodes a string
// into a word-sized scratch buffer whether it is a word or a gloss token.
void checkStringLength(const Synset& synset, const char* what, const std::string& text) {
    // One character of the buffer is kept for the terminating NUL, so a text of exactly
    // kWordBufferSize characters is already refused.
    if (text.size() > kWordBufferSize - 1) {
        failAt(synset.source, std::string(what) + " of " + std::to_string(text.size()) +
                                  " characters, more than " + std::to_string(kWordBufferSize - 1));
    }
}

// Limits a single synset can break; they name its line.
void checkSynsetLimits(const Synset& synset) {
    if (synset.words.empty()) failAt(synset.source, "synset has no words");
    if (synset.gloss.empty()) failAt(synset.source, "synset has no gloss");
    for (const Word& word : synset.words) checkStringLength(synset, "word", word.text);
    for (const std::string& token : synset.gloss) checkStringLength(synset, "gloss token", token);
    int32_t glossLength = composeGlossLength(synset.gloss);
    if (glossLength > kGlossBufferSize - 1) {
        failAt(synset.source, "gloss of " + std::to_string(glossLength) +
                                  " characters, more than " + std::to_string(kGlossBufferSize - 1));
    }
}

// Views of the dictionary's strings, which outlive the trie's building: a
// copy of every word and gloss token would be the largest table of the run.
// Most gloss tokens repeat: the distinct ones are found by hashing, in no
// order, as buildTrie sorts them all.
void appendStrings(std::vector<std::string_view>& all, const std::vector<std::string_view>& strings,
                   int32_t& distinct) {
    // Views hash and compare by their characters, not their addresses, so equal tokens from
    // different synsets collapse to one. A text that is both a word and a token is still added by
    // both calls; buildTrie removes those repeats.
    std::unordered_set<std::string_view> seen(strings.begin(), strings.end());
    distinct = static_cast<int32_t>(seen.size());
    all.insert(all.end(), seen.begin(), seen.end());
}

// The views point into the lemma records as well as the dictionary, so neither may change until
// buildTrie has returned. The three counts are of distinct texts of each kind, and their sum can
// exceed the number of strings in the trie.
std::vector<std::string_view> collectStrings(const Dictionary& dictionary,
                                             const std::vector<LemmaRecord>& lemmas,
                                             ImageSummary& summary) {
    std::vector<std::string_view> spellings, words, tokens;
    for (const LemmaRecord& lemma : lemmas) spellings.push_back(lemma.spelling);
    for (const Synset& synset : dictionary.synsets) {
        for (const Word& word : synset.words) words.push_back(word.text);
        tokens.insert(tokens.end(), synset.gloss.begin(), synset.gloss.end());
    }
    std::vector<std::string_view> all;
    appendStrings(all, spellings, summary.lemmaStrings);
    appendStrings(all, words, summary.wordStrings);
    appendStrings(all, tokens, summary.glossStrings);
    return all;
}

void fillSynsetArrays(const Dictionary& dictionary, const BuiltTrie& trie, ImageTables& tables) {
    for (const Synset& synset : dictionary.synsets) {
        // The starts are the array sizes before this synset's words and tokens are added. Two
        // synsets of 2 and 3 words get the word starts 0 and 2, and the end element gets 5.
        tables.synsets.push_back(
            {static_cast<uint32_t>(tables.glossTokens.size()),
             makePosStartWord(static_cast<int32_t>(tables.wordNodes.size()), synset.pos)});
        for (const Word& word : synset.words) {
            // The lookup throws if the text is missing, so every string stored here must have gone
            // through collectStrings.
            tables.wordNodes.push_back(trie.ids.at(word.text));
            tables.wordLexIds.push_back(word.lexId);
            tables.maxWordLength =
                std::max(tables.maxWordLength, static_cast<int32_t>(word.text.size()));
        }
        for (const std::string& token : synset.gloss) {
            tables.glossTokens.push_back(trie.ids.at(token));
        }
        tables.maxSynsetWords =
            std::max(tables.maxSynsetWords, static_cast<int32_t>(synset.words.size()));
        tables.maxGlossLength = std::max(tables.maxGlossLength, composeGlossLength(synset.gloss));
    }
    // The counts are taken before the end elements are pushed, so they cover real elements only.
    tables.synsetCount = static_cast<int32_t>(dictionary.synsets.size());
    tables.wordCount = static_cast<int32_t>(tables.wordNodes.size());
    tables.glossTokenCount = static_cast<int32_t>(tables.glossTokens.size());
    tables.synsets.push_back({static_cast<uint32_t>(tables.glossTokenCount),
                              makePosStartWord(tables.wordCount, PosNoun)});
    tables.wordNodes.push_back(-1);
    tables.wordLexIds.push_back('0');
    tables.glossTokens.push_back(-1);
}

void fillEdgeArrays(const std::vector<std::vector<Edge>>& edges, ImageTables& tables) {
    for (const std::vector<Edge>& run : edges) {
        // A synset without edges gets the same start as the one after it, which reads as an empty
        // run.
        tables.edgeStart.push_back(static_cast<uint32_t>(tables.edgeCodes.size()));
        for (const Edge& edge : run) {
            tables.edgeCodes.push_back(edge.code);
            tables.edgeTargets.push_back(edge.target);
        }
        tables.maxSynsetEdges = std::max(tables.maxSynsetEdges, static_cast<int32_t>(run.size()));
    }
    tables.edgeCount = static_cast<int32_t>(tables.edgeCodes.size());
    tables.edgeStart.push_back(static_cast<uint32_t>(tables.edgeCount));
    tables.edgeCodes.push_back(-1);
    tables.edgeTargets.push_back(0xFFFFFFFFu);
}

// The position in lemmas becomes the entry number, so the records must already be sorted.
void fillLemmaArrays(const std::vector<LemmaRecord>& lemmas, const BuiltTrie& trie,
                     ImageTables& tables) {
    for (const LemmaRecord& lemma : lemmas) {
        tables.entries.push_back(
            {trie.ids.at(lemma.spelling),
             makePosStartWord(static_cast<int32_t>(tables.senseSynsets.size()), lemma.pos)});
        tables.senseSynsets.insert(tables.senseSynsets.end(), lemma.senses.begin(),
                                   lemma.senses.end());
        tables.senseFanout =
            std::max(tables.senseFanout, static_cast<int32_t>(lemma.senses.size()));
        tables.maxLemmaLength =
            std::max(tables.maxLemmaLength, static_cast<int32_t>(lemma.spelling.size()));
    }
    tables.entryCount = static_cast<int32_t>(lemmas.size());
    tables.senseCount = static_cast<int32_t>(tables.senseSynsets.size());
    // Its start is the total of senses, so that the last entry's run is bounded like the others;
    // appendKeyRecord reads the element after each entry for this.
    tables.entries.push_back({-1, makePosStartWord(tables.senseCount, PosNoun)});
    tables.senseSynsets.push_back(-1);
}

std::string describeEntry(const LemmaRecord& lemma) {
    return "\"" + lemma.spelling + "\" (" + kPosNames[lemma.pos] + ")";
}

void summarize(const Dictionary& dictionary, const std::vector<LemmaRecord>& lemmas,
               const BuiltTrie& trie, const ImageTables& tables, ImageSummary& summary) {
    for (const Synset& synset : dictionary.synsets) ++summary.synsetsByPos[synset.pos];
    for (const LemmaRecord& lemma : lemmas) {
        ++summary.entriesByPos[lemma.pos];
        summary.sensesByPos[lemma.pos] += static_cast<int32_t>(lemma.senses.size());
    }
    // Stops at edgeCount because the end element's code is -1, which would index outside the
    // counters.
    for (int32_t k = 0; k < tables.edgeCount; ++k) ++summary.edgesByCode[tables.edgeCodes[k]];
    // Skips the root at 0 and the end element, whose subtree size of 0 would otherwise count as a
    // leaf.
    for (size_t n = 1; n + 1 < trie.nodes.size(); ++n) {
        if (trie.nodes[n].subtreeSize == 0) ++summary.trieLeaves;
    }
    summary.stringEnds = static_cast<int32_t>(trie.ids.size());
    if (!dictionary.synsets.empty()) {
        summary.firstSynset = describeSynset(dictionary.synsets.front());
        summary.lastSynset = describeSynset(dictionary.synsets.back());
    }
    if (!lemmas.empty()) {
        summary.firstEntry = describeEntry(lemmas.front());
        summary.lastEntry = describeEntry(lemmas.back());
    }
}

[[noreturn]] void failLimit(const std::string& message) {
    throw LimitError("the image would break a limit: " + message);
}

}  // namespace

// Keeps the outer list parallel to the synsets and the pointers in their given order.
// fillEdgeTables and fillEditionTables number edges by walking the same pointers with the same
// test on selected, so a change to what is kept here must be made there too.
std::vector<std::vector<Edge>> resolveEdges(const Dictionary& dictionary, InputNotes& notes) {
    std::vector<std::vector<Edge>> edges(dictionary.synsets.size());
    for (size_t s = 0; s < dictionary.synsets.size(); ++s) {
        const Synset& synset = dictionary.synsets[s];
        for (const Pointer& pointer : synset.pointers) {
            if (!dictionary.selected[pointer.targetPos]) {
                // Pointers into a part of speech that is not being read are counted and left out;
                // one into a part that is read must find its synset.
                ++notes.droppedPointers;
                continue;
            }
            const auto& offsets = dictionary.synsetAtOffset[pointer.targetPos];
            auto found = offsets.find(pointer.targetOffset);
            if (found == offsets.end()) {
                failAt(synset.source, "pointer to offset " + formatOffset(pointer.targetOffset) +
                                          " names no synset in " +
                                          nameFile(dictionary.dataFiles[pointer.targetPos]));
            }
            edges[s].push_back({pointer.code, static_cast<uint32_t>(found->second)});
        }
    }
    return edges;
}

// The steps depend on each other: index lines are attached before senses are ordered, both checks
// run while lemmas matches the map's order, and sorting comes last.
std::vector<LemmaRecord> collectLemmas(const Dictionary& dictionary, InputNotes& notes) {
    std::map<LemmaKey, LemmaHolders> holders = collectHolders(dictionary);
    attachIndexLines(dictionary, holders);
    std::vector<LemmaRecord> lemmas;
    lemmas.reserve(holders.size());
    for (const auto& [key, found] : holders) {
        LemmaRecord lemma;
        lemma.pos = key.first;
        lemma.folded = key.second;
        lemma.senses = orderSenses(dictionary, key.first, found, notes);
        lemmas.push_back(std::move(lemma));
    }
    checkEverySynsetListed(dictionary, holders, lemmas);
    checkEveryWordListed(dictionary, holders, lemmas);
    for (LemmaRecord& lemma : lemmas) {
        // front() needs a sense: each holder has at least one synset, and checkEveryWordListed has
        // refused any lemma whose senses lack one of them.
        lemma.spelling = findStoredSpelling(dictionary.synsets[lemma.senses.front()], lemma.folded);
    }
    sortLemmas(lemmas);
    return lemmas;
}

// Splits the lower-cased lemma into the characters kept and the runs of dropped ones before each
// of them and at the end. With the hyphen dropped, "x-ray" gives the folded key "xray" and five
// runs, of which only the second, "-", is not empty.
IndexKey makeIndexKey(const std::string& lemma, int pos) {
    IndexKey key;
    key.pos = pos;
    std::string run;
    std::vector<std::string> runs;
    for (char c : lowerAsciiLetters(lemma)) {
        if (isDroppedFromFoldedKey(c)) {
            run += c;
            continue;
        }
        key.folded += c;
        runs.push_back(std::move(run));
        // A moved-from string has an unspecified value, so it is cleared before the next run is
        // gathered.
        run.clear();
    }
    runs.push_back(std::move(run));
    // Counts down from the last run; the test comes before the decrement, since an unsigned k
    // could never fall below zero.
    for (size_t k = runs.size(); k-- > 0;) key.runs.append(runs[k]).push_back('\0');
    return key;
}

// std::string compares its bytes as unsigned values; the runs are compared
// from the last, each ended by a NUL, which no lemma holds and which comes
// before every byte, as the end of a shorter run does.
bool precedesInIndex(const IndexKey& a, const IndexKey& b) {
    // Comparing the folded keys first puts lemmas that differ only in dropped characters next to
    // each other, which fillKeyTable needs to see them as one run.
    if (int order = a.folded.compare(b.folded); order != 0) return order < 0;
    if (int order = a.runs.compare(b.runs); order != 0) return order < 0;
    // Of entries with the same text, the one with the higher part of speech number comes first.
    return a.pos > b.pos;
}

// Lays the nodes out so that each is followed directly by its subtree. "car" and "cat" give the
// root 0, c 1, a 2, r 3 and t 4; the subtree sizes are 4, 3, 2, 0 and 0, and the ids of the two
// texts are 3 and 4.
BuiltTrie buildTrie(std::vector<std::string_view> strings) {
    std::sort(strings.begin(), strings.end());
    strings.erase(std::unique(strings.begin(), strings.end()), strings.end());
    BuiltTrie trie;
    trie.nodes.push_back({0, 0});
    std::vector<int32_t> path = {0};  // the nodes of the previous string, root first
    auto closeLast = [&]() {
        int32_t node = path.back();
        // Everything appended after a node until it closes lies below it, so the size is right
        // only if a node is closed before its next sibling is appended.
        trie.nodes[node].subtreeSize = static_cast<uint32_t>(trie.nodes.size() - 1 - node);
        path.pop_back();
    };
    const std::string_view* previous = nullptr;
    for (const std::string_view& text : strings) {
        size_t common = 0;
        if (previous) {
            size_t limit = std::min(previous->size(), text.size());
            while (common < limit && (*previous)[common] == text[common]) ++common;
        }
        while (path.size() > common + 1) closeLast();
        // Sorting puts a prefix before its extensions, so "cart" after "car" adds one node below
        // the r and leaves the id of "car" as it was.
        for (size_t i = common; i < text.size(); ++i) {
            path.push_back(static_cast<int32_t>(trie.nodes.size()));
            trie.nodes.push_back({static_cast<unsigned char>(text[i]), 0});
        }
        trie.ids.emplace_hint(trie.ids.end(), text, path.back());
        previous = &text;
    }
    while (!path.empty()) closeLast();
    // Added after the root has closed, so no subtree size includes it.
    trie.nodes.push_back({0, 0});
    return trie;
}

// The nodes on the path from the root to the last node visited form a stack:
// a node's parent is the deepest of them whose subtree still reaches it.
std::vector<NodeId> findTrieParents(const std::vector<TrieNode>& nodes) {
    // The root and the end element keep -1.
    std::vector<NodeId> parents(nodes.size(), -1);
    std::vector<int32_t> path;
    int32_t end = static_cast<int32_t>(nodes.size()) - 1;  // the end element
    for (int32_t n = 0; n < end; ++n) {
        // A node's number plus its subtree size is the last node it reaches. In the trie of "car"
        // and "cat", visiting t at 4 pops r, as 3 + 0 is below 4, and keeps a, as 2 + 2 is not, so
        // the parent is 2.
        while (!path.empty() && path.back() + getSubtreeSize(nodes.data(), path.back()) < n) {
            path.pop_back();
        }
        if (!path.empty()) parents[n] = path.back();
        path.push_back(n);
    }
    return parents;
}

void checkLimits(const ImageTables& tables) {
    if (tables.synsetCount == 0) failLimit("the dictionary holds no synset");
    // Takes off the root and the end element.
    int64_t nodesBelowRoot = static_cast<int64_t>(tables.trie.size()) - 2;
    if (nodesBelowRoot > kTrieSizeLimit) {
        failLimit(std::to_string(nodesBelowRoot) + " trie nodes below the root, more than " +
                  std::to_string(kTrieSizeLimit));
    }
    // Word and sense starts share a word with the part of speech.
    for (int32_t total : {tables.wordCount, tables.senseCount}) {
        // A total equal to the limit is refused too, because the end elements store the total
        // itself as a start.
        if (total >= kStartLimit) {
            failLimit("a start index of " + std::to_string(total) + ", not below " +
                      std::to_string(kStartLimit));
        }
    }
    if (tables.synsetCount > kTargetLimit) {
        failLimit(std::to_string(tables.synsetCount) + " synsets, more than edge targets hold (" +
                  std::to_string(kTargetLimit) + ")");
    }
}

namespace {

// Few enough runs per slot that a lookup that misses reads a slot or two:
// at most three runs in five slots, and one slot always free.
size_t countKeySlots(size_t runCount) {
    // Doubling keeps the count a power of two, which the mask in placeKeySlot needs. Three runs
    // need 15 / 3 = 5 slots and get 8; no runs at all still get one slot.
    size_t slots = 1;
    while (slots * 3 < runCount * 5 || slots <= runCount) slots *= 2;
    return slots;
}

void placeKeySlot(ImageTables& tables, const std::string& key, int32_t record) {
    uint64_t hash = hashFoldedKey(key.c_str());
    // The low bits of the hash choose the first slot, and a taken slot sends the search to the
    // next, wrapping from the last to 0. The search ends because countKeySlots leaves a slot free,
    // and a slot of 0 counts as free.
    size_t mask = tables.keySlots.size() - 1;
    size_t place = hash & mask;
    while (tables.keySlots[place] != 0) place = (place + 1) & mask;
    tables.keySlots[place] = makeKeySlot(hash, record, tables.keyRecordBits);
}

// One run of entries with one folded key.
struct KeyRun {
    std::string key;
    // The run covers the entries from firstEntry up to but not including endEntry.
    size_t firstEntry;
    size_t endEntry;
    bool dropped;  // a spelling holds a hyphen or an apostrophe
};

// Sixteen words of four bytes make a line of 64 bytes.
constexpr size_t kRecordLineWords = 16;

// A text with its NUL in whole little-endian words, NULs after it.
void appendTextWords(std::string text, std::vector<uint32_t>& words) {
    // Adds one to four NULs, never none: "cat" fills one word, while "cats" takes a second word of
    // NULs so that its end is still marked.
    text.append(4 - text.size() % 4, '\0');
    for (size_t k = 0; k < text.size(); k += 4) {
        uint32_t word = 0;
        for (size_t b = 0; b < 4; ++b) {
            // The first character goes into the lowest byte, so "cat" becomes 0x00746163. The cast
            // to unsigned char keeps a byte above 127 from spreading its sign over the higher
            // bits.
            word |= static_cast<uint32_t>(static_cast<unsigned char>(text[k + b])) << (8 * b);
        }
        words.push_back(word);
    }
}

// A run's record (LemmaKeyTable in VelkPrivate.h), where the records so far
// end, or at the next line when it would cross one that it could fit in.
size_t appendKeyRecord(const KeyRun& run, const std::vector<LemmaRecord>& lemmas,
                       const ImageTables& tables, std::vector<uint32_t>& records) {
    size_t count = run.endEntry - run.firstEntry;
    // The first entry, the count and the flag share one word, so a value too large for its field
    // would spill into its neighbour.
    if (run.firstEntry > kRunFirstEntryMask || count >= kRunCountLimit) {
        failLimit("the lemma index's run of \"" + run.key + "\": " + std::to_string(count) +
                  " entries from entry " + std::to_string(run.firstEntry) +
                  ", more than its record holds");
    }
    std::vector<uint32_t> record;
    record.push_back(static_cast<uint32_t>(run.firstEntry) |
                     static_cast<uint32_t>(count) << kRunCountShift |
                     (run.dropped ? kRunSpelledWithDropped : 0));
    appendTextWords(run.key, record);
    for (size_t e = run.firstEntry; e < run.endEntry; ++e) {
        const LemmaEntry& entry = tables.entries[e];
        int32_t first = getStartIndex(entry.firstSensePos);
        // For the last entry of all, e + 1 is the end element, so fillLemmaArrays must have
        // finished before this runs.
        int32_t end = getStartIndex(tables.entries[e + 1].firstSensePos);
        // The part of speech takes the top three bits and the number of senses the 29 below; that
        // many synset numbers follow.
        record.push_back(static_cast<uint32_t>(getPosCode(entry.firstSensePos)) << 29 |
                         static_cast<uint32_t>(end - first));
        for (int32_t k = first; k < end; ++k) {
            record.push_back(static_cast<uint32_t>(tables.senseSynsets[k]));
        }
        // The flag belongs to the whole run, so once it is set every entry carries its spelling,
        // even one without a dropped character.
        if (run.dropped) appendTextWords(lemmas[e].spelling, record);
    }
    size_t at = records.size();
    size_t lineLeft = kRecordLineWords - at % kRecordLineWords;
    // At word 12 a record of 6 words would cross the line end at 16, so four zeros are added and
    // it starts at 16. One of 20 words crosses a line wherever it starts, so it is put at 12
    // without padding.
    if (record.size() <= kRecordLineWords && record.size() > lineLeft) {
        records.resize(at + lineLeft, 0);
        at = records.size();
    }
    records.insert(records.end(), record.begin(), record.end());
    return at;
}

}  // namespace

// Expects sorted lemmas, with equal folded keys side by side; otherwise one key would be split
// over several runs and slots.
void fillKeyTable(const std::vector<LemmaRecord>& lemmas, ImageTables& tables) {
    std::vector<KeyRun> runs;
    for (size_t e = 0; e < lemmas.size(); ++e) {
        std::string key = makeIndexKey(lemmas[e].folded, lemmas[e].pos).folded;
        bool dropped = lemmas[e].folded.find_first_of("-'") != std::string::npos;
        // The comparison is done before the key is moved into the new run, so the moved-from
        // string is not read again.
        if (runs.empty() || key != runs.back().key) runs.push_back({std::move(key), e, e, false});
        runs.back().endEntry = e + 1;
        // One lemma with a hyphen or an apostrophe marks the whole run.
        runs.back().dropped |= dropped;
    }
    // The places are collected first because the slots need keyRecordBits, which is known only
    // when all records have been written.
    std::vector<size_t> places;
    for (const KeyRun& run : runs)
        places.push_back(appendKeyRecord(run, lemmas, tables, tables.keyRecords));
    tables.keyRunCount = static_cast<int32_t>(runs.size());
    // Enough bits for any place in the records: 40 words need 6 bits, which hold values up to 63.
    // At least one bit is kept when there are no records.
    tables.keyRecordBits =
        std::max(1, static_cast<int32_t>(std::bit_width(tables.keyRecords.size())));
    tables.keySlots.assign(countKeySlots(runs.size()), 0);
    for (size_t r = 0; r < runs.size(); ++r) {
        placeKeySlot(tables, runs[r].key, static_cast<int32_t>(places[r]));
    }
}

ImageTables buildImage(const Dictionary& dictionary, ImageSummary& summary) {
    // Comes before anything that relies on the dictionary being consistent; the limits of single
    // synsets follow, so that a fault is reported with its line before the larger tables are
    // built.
    checkDictionary(dictionary);
    for (const Synset& synset : dictionary.synsets) checkSynsetLimits(synset);
    std::vector<std::vector<Edge>> edges = resolveEdges(dictionary, summary.notes);
    std::vector<LemmaRecord> lemmas = collectLemmas(dictionary, summary.notes);
    BuiltTrie trie = buildTrie(collectStrings(dictionary, lemmas, summary));
    ImageTables tables;
    fillSynsetArrays(dictionary, trie, tables);
    fillEdgeArrays(edges, tables);
    fillLemmaArrays(lemmas, trie, tables);
    fillKeyTable(lemmas, tables);
    // Copied rather than moved, since summarize still reads trie.nodes.
    tables.trie = trie.nodes;
    tables.trieParents = findTrieParents(tables.trie);
    // A start too large for its field may already have been packed by now, but the exception keeps
    // such tables from being returned.
    checkLimits(tables);
    summarize(dictionary, lemmas, trie, tables, summary);
    // Moved only after summarize has read the records; buildExtra takes them from the tables, in
    // entry order.
    tables.lemmas = std::move(lemmas);
    return tables;
}

}  // namespace velkgen
