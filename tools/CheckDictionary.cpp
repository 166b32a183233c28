// The checks of a dictionary that hold whatever format it was read from:
// each reader names its own file and line in Synset::source and the other
// records' sources, and every refusal here names that line.
//
// Before a check refuses anything, what WordNet's releases really hold was
// counted in their files (2.0's verbs, adjectives and adverbs, 3.0 and 3.1),
// and in the Open English WordNet 2025 edition where it has the data: none
// of them has a pointer word number past its synset's words or one word
// number 0 and the other not, a relation of the rule table joining other
// parts of speech, a satellite whose first similar-to pointer names no head,
// an exception line without a base form, a tag count key of another shape,
// one key counted twice, a word its own antonym, or a synset its own
// hypernym; above one, Princeton's WordNet 3.0 has a cycle of two verbs,
// which is refused in the edition alone.
#include <algorithm>
#include <climits>

#include "VelkGen.h"
#include "VelkXPrivate.h"

VELK_IDENTIFY(sCheckDictionaryId, "CheckDictionary.cpp");

namespace velkgen {

const char* nameSynsetOfPos(int pos) {
    static const char* const kSynsetOf[kPosCount] = {"a noun", "a verb", "an adjective",
                                                     "an adverb"};
    return kSynsetOf[pos];
}

int findSenseKeyPos(std::string_view key) {
    auto isDigits = [](std::string_view field) {
        return field.size() == 2 && field[0] >= '0' && field[0] <= '9' && field[1] >= '0' &&
               field[1] <= '9';
    };
    size_t percent = key.find('%');
    // lemma%T:FF:LL: then "head:HH" for a satellite (T 5), ":" for the others.
    if (percent == 0 || percent == std::string_view::npos || key.size() < percent + 10) return -1;
    std::string_view rest = key.substr(percent + 1);
    char type = rest[0];
    if (type < '1' || type > '5' || rest[1] != ':' || !isDigits(rest.substr(2, 2)) ||
        rest[4] != ':' || !isDigits(rest.substr(5, 2)) || rest[7] != ':') {
        return -1;
    }
    std::string_view head = rest.substr(8);
    if (type != '5') return head == ":" ? type - '1' : -1;
    size_t colon = head.find(':');
    if (colon == 0 || colon == std::string_view::npos || !isDigits(head.substr(colon + 1)) ||
        head.size() != colon + 3) {
        return -1;
    }
    return PosAdjective;
}

namespace {

std::string describeLine(const SourceLine& source) {
    return source.file.str() + ":" + std::to_string(source.line);
}

// A synset's id is its offset within its part of speech; WordNet's own
// files cannot repeat one (it is the line's byte offset), other formats can.
void checkSynsetIds(const Dictionary& dictionary) {
    std::array<std::map<uint32_t, const Synset*>, kPosCount> seen;
    for (const Synset& synset : dictionary.synsets) {
        auto [first, fresh] = seen[synset.pos].emplace(synset.offset, &synset);
        if (!fresh) {
            failAt(synset.source, "second synset " + formatOffset(synset.offset) +
                                      " of its part of speech (the first at " +
                                      describeLine(first->second->source) + ")");
        }
    }
}

// The synset a pointer names; none when its part of speech is left out or
// no synset has the offset, which resolveEdges counts or refuses.
const Synset* findTarget(const Dictionary& dictionary, const Pointer& pointer) {
    if (!dictionary.selected[pointer.targetPos]) return nullptr;
    const auto& offsets = dictionary.synsetAtOffset[pointer.targetPos];
    auto found = offsets.find(pointer.targetOffset);
    return found == offsets.end() ? nullptr : &dictionary.synsets[found->second];
}

std::string describePointer(const Pointer& pointer) {
    static const char kLetters[kPosCount] = {'n', 'v', 'a', 'r'};
    return "pointer to " + formatOffset(pointer.targetOffset) + " " + kLetters[pointer.targetPos];
}

// Word numbers count from 1 in each synset; 0 on both sides means the whole
// synsets, and a word of one synset is never joined to the whole other.
void checkPointerWords(const Synset& synset, const Pointer& pointer, const Synset* target) {
    size_t from = pointer.words >> kWordShift;
    size_t to = pointer.words & 0xFF;
    auto failPast = [&](const char* side, size_t word, size_t count) {
        failAt(synset.source, describePointer(pointer) + ": " + side + " word " +
                                  std::to_string(word) + " of a synset of " +
                                  std::to_string(count) + " words");
    };
    if (from > synset.words.size()) failPast("from", from, synset.words.size());
    if (target && to > target->words.size()) failPast("to", to, target->words.size());
    if ((from == 0) != (to == 0)) {
        failAt(synset.source, describePointer(pointer) + ": word numbers " + std::to_string(from) +
                                  " and " + std::to_string(to) + " join a word to a whole synset");
    }
}

// The relations whose parts of speech every release counted keeps to one
// rule: the searches take hypernyms to stay within nouns or within verbs.
// Antonyms, also-see, derivations and the domains join what they like (the
// edition has also-see between nouns and a topic domain that is an
// adjective).
struct JoinRule {
    const char* name;
    std::vector<std::pair<int, int>> parts;  // source and target PosCode
};

const std::map<signed char, JoinRule>& getJoinRules() {
    const std::pair<int, int> nn{PosNoun, PosNoun}, vv{PosVerb, PosVerb};
    static const std::map<signed char, JoinRule> kRules = {
        {Hypernym, {"hypernym", {nn, vv}}},
        {Hyponym, {"hyponym", {nn, vv}}},
        {MemberHolonym, {"member holonym", {nn}}},
        {MemberMeronym, {"member meronym", {nn}}},
        {PartHolonym, {"part holonym", {nn}}},
        {PartMeronym, {"part meronym", {nn}}},
        {SubstanceHolonym, {"substance holonym", {nn}}},
        {SubstanceMeronym, {"substance meronym", {nn}}},
        {Entailment, {"entailment", {vv}}},
        {Cause, {"cause", {vv}}},
        {VerbGroup, {"verb group", {vv}}},
        // The edition writes WordNet's verb groups as "similar" too, read
        // as similar-to (1,724 pointers).
        {SimilarTo, {"similar-to", {{PosAdjective, PosAdjective}, vv}}},
        {Participle, {"participle", {{PosAdjective, PosVerb}}}},
        {Attribute, {"attribute", {{PosAdjective, PosNoun}, {PosNoun, PosAdjective}}}},
    };
    return kRules;
}

void checkPointerParts(const Synset& synset, const Pointer& pointer) {
    auto rule = getJoinRules().find(pointer.code);
    if (rule == getJoinRules().end()) return;
    std::pair<int, int> parts{synset.pos, pointer.targetPos};
    const std::vector<std::pair<int, int>>& allowed = rule->second.parts;
    bool joins = std::find(allowed.begin(), allowed.end(), parts) != allowed.end();
    if (pointer.instance) joins = parts == std::pair<int, int>{PosNoun, PosNoun};
    if (joins) return;
    std::string kinds;
    for (const auto& [from, to] : allowed) {
        if (!kinds.empty()) kinds += " or ";
        kinds += std::string(nameSynsetOfPos(from)) + " to " + nameSynsetOfPos(to);
    }
    failAt(synset.source, std::string(pointer.instance ? "instance " : "") + rule->second.name +
                              " " + describePointer(pointer) + " from " +
                              nameSynsetOfPos(synset.pos) + " to " +
                              nameSynsetOfPos(pointer.targetPos) + ": it joins " +
                              (pointer.instance ? "a noun to a noun" : kinds));
}

// A satellite's sense keys name its head: the synset of its first
// similar-to pointer, which must be an adjective synset that is no
// satellite.
void checkSatelliteHead(const Dictionary& dictionary, const Synset& synset) {
    for (const Pointer& pointer : synset.pointers) {
        if (pointer.code != SimilarTo) continue;
        const Synset* head = findTarget(dictionary, pointer);
        if (head && head->satellite) {
            failAt(synset.source, "satellite synset: its similar-to " + describePointer(pointer) +
                                      " names another satellite, not its head");
        }
        return;
    }
    failAt(synset.source, "satellite synset without a similar-to pointer to its head");
}

// A word is not its own antonym.
void checkAntonym(const Synset& synset, const Pointer& pointer, const Synset* target) {
    size_t from = pointer.words >> kWordShift;
    if (pointer.code != Antonym || target != &synset || from != (pointer.words & 0xFFu)) return;
    failAt(synset.source, from == 0 ? std::string("the synset is its own antonym")
                                    : "its word " + std::to_string(from) + " " +
                                          quoteField(synset.words[from - 1].text) +
                                          " is its own antonym");
}

void checkSynsets(const Dictionary& dictionary) {
    for (const Synset& synset : dictionary.synsets) {
        for (const Pointer& pointer : synset.pointers) {
            const Synset* target = findTarget(dictionary, pointer);
            checkPointerWords(synset, pointer, target);
            if (target) checkPointerParts(synset, pointer);
            checkAntonym(synset, pointer, target);
        }
        if (synset.satellite) checkSatelliteHead(dictionary, synset);
    }
}

std::string describeSynset(const Synset& synset) {
    static const char kLetters[kPosCount] = {'n', 'v', 'a', 'r'};
    return formatOffset(synset.offset) + " " + kLetters[synset.pos];
}

// No synset is its own hypernym (instance ones too). Further up a cycle is
// refused in the edition, which has none, but not in WordNet's files:
// Princeton's WordNet 3.0 has one (inhibit.v.04 and restrain.v.01 are each
// other's hypernym), which the companion's depth searches allow for. A walk
// of each synset's hypernyms, depth first, with the synsets of the walk's
// path marked: a pointer back onto the path closes a cycle.
void checkHypernymCycles(const Dictionary& dictionary) {
    enum : uint8_t { kUnseen, kOnPath, kDone };
    const std::vector<Synset>& synsets = dictionary.synsets;
    std::vector<uint8_t> state(synsets.size(), kUnseen);
    std::vector<std::pair<size_t, size_t>> path;  // a synset and its next pointer
    for (size_t start = 0; start < synsets.size(); ++start) {
        if (state[start] != kUnseen) continue;
        state[start] = kOnPath;
        path.push_back({start, 0});
        while (!path.empty()) {
            size_t s = path.back().first;
            size_t next = path.back().second++;
            if (next == synsets[s].pointers.size()) {
                state[s] = kDone;
                path.pop_back();
                continue;
            }
            const Pointer& pointer = synsets[s].pointers[next];
            const Synset* target =
                pointer.code == Hypernym ? findTarget(dictionary, pointer) : nullptr;
            if (!target) continue;
            auto t = static_cast<size_t>(target - synsets.data());
            if (state[t] == kOnPath) {
                if (t == s) failAt(synsets[s].source, "the synset is its own hypernym");
                if (!dictionary.fromEdition) continue;
                std::string cycle;
                auto from = std::find_if(path.begin(), path.end(),
                                         [&](const auto& step) { return step.first == t; });
                for (auto step = from; step != path.end(); ++step)
                    cycle += describeSynset(synsets[step->first]) + " -> ";
                failAt(synsets[s].source,
                       "hypernym pointers go round: " + cycle + describeSynset(synsets[t]));
            }
            if (state[t] == kUnseen) {
                state[t] = kOnPath;
                path.push_back({t, 0});
            }
        }
    }
}

void checkExceptions(const Dictionary& dictionary) {
    for (const std::vector<ExceptionLine>& lines : dictionary.exceptions) {
        for (const ExceptionLine& line : lines) {
            if (line.bases.empty()) {
                failAt(line.source,
                       "exception line without a base form for " + quoteField(line.form));
            }
        }
    }
}

void checkTagCounts(const Dictionary& dictionary) {
    std::map<std::string_view, const TagCountLine*> seen;
    for (const TagCountLine& line : dictionary.tagCounts) {
        if (findSenseKeyPos(line.key) < 0) {
            failAt(line.source, "malformed sense key " + quoteField(line.key));
        }
        if (line.count < 0 || line.count > INT32_MAX) {
            failAt(line.source, "tag count " + std::to_string(line.count) + " outside 0 to " +
                                    std::to_string(INT32_MAX));
        }
        auto [first, fresh] = seen.emplace(line.key, &line);
        if (!fresh && first->second->count != line.count) {
            failAt(line.source, "second tag count for " + quoteField(line.key) + ", " +
                                    std::to_string(line.count) + ", after " +
                                    std::to_string(first->second->count) + " at " +
                                    describeLine(first->second->source));
        }
    }
}

}  // namespace

void checkDictionary(const Dictionary& dictionary) {
    checkSynsetIds(dictionary);
    checkSynsets(dictionary);
    checkHypernymCycles(dictionary);
    checkExceptions(dictionary);
    checkTagCounts(dictionary);
}

}  // namespace velkgen
