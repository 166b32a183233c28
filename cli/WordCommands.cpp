// velk familiarity WORD... (wn -faml), velk frames WORD... (wn -framv) and
// velk grep TEXT... (wn -grep): a word's polysemy and familiarity per part
// of speech, the verb frames of its senses, and the lemmas that hold a text.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "Commands.h"

// Answers three questions about words: how many senses they have, which sentence patterns their
// verbs take, and which lemmas contain a text. The first two look the words up as selections of
// senses and work through those; the last walks the whole index once per text. The library reports
// through callbacks, which gather results into a list for later sorting and printing. For the
// frames that list travels as the host pointer, for the index walk through gGrep. A word that
// fails changes the returned status without stopping the words after it, while bad usage ends the
// command.
VELK_IDENTIFY(sWordCommandsId, "WordCommands.cpp");

namespace velkcli {

namespace {

// wn's scale of familiarity by polysemy count: up to 0, 1, 2, 4, 8, 16, 32
// senses, and more.
const char* nameFamiliarity(size_t polysemy) {
    // Upper bounds, inclusive. The names are one more than the bounds, so a count above the last
    // bound still has a name: 3 passes 0, 1 and 2, stops at 4 and gives "uncommon", while 33
    // passes all seven and gives "extremely familiar".
    constexpr size_t kBounds[] = {0, 1, 2, 4, 8, 16, 32};
    constexpr const char* kNames[] = {
        "extremely rare", "very rare", "rare",          "uncommon",
        "common",         "familiar",  "very familiar", "extremely familiar"};
    size_t k = 0;
    while (k < std::size(kBounds) && polysemy > kBounds[k]) ++k;
    return kNames[k];
}

// Fits the article to the names namePartOfSpeech gives, of which "adjective" and "adverb" start
// with a vowel.
const char* articleOf(int pos) {
    return pos == PosAdjective || pos == PosAdverb ? "an" : "a";
}

// One run of senses of one lemma in one part of speech per call.
template <typename EachGroup>
void forEachGroup(const std::vector<Sense>& senses, EachGroup eachGroup) {
    // Only neighbours are joined, so the senses must come sorted by lemma and part of speech for
    // the count to be the full polysemy. Seven noun senses followed by one verb sense of the same
    // lemma make two calls, with counts 7 and 1. An empty list makes none.
    for (size_t first = 0; first < senses.size();) {
        size_t end = first;
        // The first sense always matches itself, so a group has at least one sense and the outer
        // loop moves on.
        while (end < senses.size() && senses[end].pos == senses[first].pos &&
               senses[end].lemma == senses[first].lemma) {
            ++end;
        }
        eachGroup(senses[first], end - first);
        first = end;
    }
}

std::string describeFamiliarity(const Selection& selection) {
    std::vector<std::string> items;
    forEachGroup(selection.senses, [&](const Sense& sense, size_t count) {
        items.push_back(JsonObject()
                            .addText("pos", namePartOfSpeech(sense.pos))
                            .addText("lemma", sense.lemma)
                            .addNumber("polysemy", static_cast<long long>(count))
                            .addText("familiarity", nameFamiliarity(count))
                            .close());
    });
    return describeSelectionHead(selection).add("parts", joinJsonArray(items)).close();
}

void printFamiliarity(const Selection& selection) {
    printFormsNote(selection);
    // A noun lemma with seven senses reads "used as a noun is common (polysemy count = 7)", as 7
    // lies above 4 and within 8.
    forEachGroup(selection.senses, [&](const Sense& sense, size_t count) {
        std::fprintf(answerStream(), "%s used as %s %s is %s (polysemy count = %zu)\n",
                     sense.lemma.c_str(), articleOf(sense.pos), namePartOfSpeech(sense.pos),
                     nameFamiliarity(count), count);
    });
}

// ---------------------------------------------------------------------------
// Verb frames
// ---------------------------------------------------------------------------

struct Frame {
    int number;
    // True for a frame of the whole synset, false for one of the sense's word alone.
    bool everyWord;
};

struct FrameList {
    // The word whose own frames are wanted, as an index into the synset's words; -1 keeps just the
    // frames of the whole synset.
    int word;
    std::vector<Frame> frames;
};

// The library's callback: host is the FrameList that listSenseFrames passes in. A negative word
// marks a frame that holds for the whole synset; frames of the synset's other words are dropped.
int keepFrame(void* host, int frame, int word) {
    auto* list = static_cast<FrameList*>(host);
    if (word < 0 || word == list->word) list->frames.push_back({frame, word < 0});
    return 0;
}

// The frames of every word of the synset first, then the word's own, as wn
// prints them ("*>" and "=>").
std::vector<Frame> listSenseFrames(const Sense& sense) {
    FrameList list{findWordOfLemma(sense.synset, sense.lemma), {}};
    enumVelkXSynsetFrames(keepFrame, &list, sense.synset);
    // The partition must be stable to keep the stored order within both parts: own frame 8, shared
    // frame 2, own frame 9 become 2, 8, 9.
    std::stable_partition(list.frames.begin(), list.frames.end(),
                          [](const Frame& frame) { return frame.everyWord; });
    return list.frames;
}

// The example sentences of the sense's word, the verb in place.
std::vector<std::string> listSenseSentences(const Sense& sense) {
    std::vector<std::string> sentences;
    enumVelkXFrameSentences(keepText, &sentences, sense.synset,
                            findWordOfLemma(sense.synset, sense.lemma));
    return sentences;
}

// Gives both the frames and the sentences, where printFrames chooses between them.
std::string describeFrames(const Sense& sense, const std::vector<Frame>& frames) {
    std::vector<std::string> items;
    for (const Frame& frame : frames) {
        items.push_back(JsonObject()
                            .addNumber("frame", frame.number)
                            .addText("text", findFrameText(frame.number))
                            .add("every_word", frame.everyWord ? "true" : "false")
                            .close());
    }
    std::vector<std::string> sentences;
    for (const std::string& sentence : listSenseSentences(sense))
        sentences.push_back(quoteJson(sentence));
    return describeSense(sense)
        .add("frames", joinJsonArray(items))
        .add("sentences", joinJsonArray(sentences))
        .close();
}

// As wn -framv: a sense's example sentences where it has any, its frames
// otherwise.
void printFrames(const Sense& sense, const std::vector<Frame>& frames, const Options& options) {
    std::fprintf(answerStream(), "\nSense %d\n%s\n", sense.number + 1,
                 showSynset(sense.synset, options).c_str());
    std::vector<std::string> sentences = listSenseSentences(sense);
    for (const std::string& sentence : sentences)
        std::fprintf(answerStream(), "          EX: %s\n", sentence.c_str());
    if (!sentences.empty()) return;
    for (const Frame& frame : frames) {
        std::fprintf(answerStream(), "          %s %s\n", frame.everyWord ? "*>" : "=>",
                     findFrameText(frame.number).c_str());
    }
}

// ---------------------------------------------------------------------------
// Lemmas holding a text
// ---------------------------------------------------------------------------

// enumVelkLemmas's callbacks carry no user pointer, so the lemmas collect
// here for the length of one call.
struct GrepWalk {
    // The text sought, already through normalizeText.
    std::string text;
    std::string lemma;  // the entry being walked
    std::vector<std::string> lemmas[kPartsOfSpeech];
};
// Set only while findLemmasHolding runs its walk. The callbacks use it unchecked, so they must not
// be called at another time, and two walks cannot run at once.
GrepWalk* gGrep = nullptr;

bool isWordBreak(char c) {
    return c == ' ' || c == '-';
}

// As wn's grep: the text where it starts or ends the lemma, or as a whole
// word of it ("dogbane", "bulldog", "mad-dog skullcap"; not "endogamy",
// "bulldog ant").
bool holdsText(const std::string& lemma, const std::string& text) {
    // The search resumes one character after a hit, so a later place in the lemma can still
    // qualify. For "dog" in "mad-dog skullcap" the hit is at 4 and ends at 7, between '-' and a
    // space. An empty text would match any lemma; runGrepCommand turns blank texts away
    // beforehand.
    for (size_t at = lemma.find(text); at != std::string::npos; at = lemma.find(text, at + 1)) {
        size_t end = at + text.size();
        // The first two tests also guard the indexing: past them there is a character on both
        // sides of the hit.
        if (at == 0 || end == lemma.size() ||
            (isWordBreak(lemma[at - 1]) && isWordBreak(lemma[end])))
            return true;
    }
    return false;
}

// An entry starts where the lemma or the part of speech changes.
int noteEntry(int pos, const char*, int) {
    // Reads the lemma that noteLemma stored, not its own argument, because a change of part of
    // speech alone also leads here. Comparing with the last lemma kept is enough to avoid repeats
    // as long as calls for the same lemma follow one another.
    std::vector<std::string>& lemmas = gGrep->lemmas[pos];
    if (holdsText(gGrep->lemma, gGrep->text) && (lemmas.empty() || lemmas.back() != gGrep->lemma)) {
        lemmas.push_back(gGrep->lemma);
    }
    return 0;
}

int noteLemma(int pos, const char* lemma, int senseNumber) {
    // The lemma has to be stored before noteEntry runs, which tests the stored one.
    gGrep->lemma = lemma;
    return noteEntry(pos, lemma, senseNumber);
}

// Every lemma of the index whose text holds the given one (case ignored,
// '_' as a space), per part of speech in the index's order.
void findLemmasHolding(GrepWalk& walk) {
    // The callbacks write into walk through this pointer, so it is set before the enumeration and
    // cleared straight after it.
    gGrep = &walk;
    enumVelkLemmas(nullptr, nullptr, 0, 0, 1, noteEntry, 0, nullptr, 0, noteLemma, 0, 0, 2,
                   nullptr);
    gGrep = nullptr;
    // The index files' order: '_' between words, which sorts after '-'.
    auto indexSpelling = [](std::string lemma) {
        for (char& c : lemma) c = c == ' ' ? '_' : c;
        return lemma;
    };
    for (std::vector<std::string>& lemmas : walk.lemmas) {
        std::stable_sort(lemmas.begin(), lemmas.end(),
                         [&](const std::string& a, const std::string& b) {
                             return indexSpelling(a) < indexSpelling(b);
                         });
    }
}

// holdsText compares byte for byte, so ignoring case and '_' rests on this step: "Mad_Dog" becomes
// "mad dog".
std::string normalizeText(std::string_view text) {
    std::string normal = lowerAscii(text);
    for (char& c : normal) c = c == '_' ? ' ' : c;
    return normal;
}

}  // namespace

int runFamiliarityCommand(Arguments arguments, const Options& options) {
    std::vector<std::string_view> words;
    std::vector<Selection> selections;
    int status = selectCommandWords("familiarity", arguments, options, words, selections);
    if (status == kBadUsage) return status;
    std::vector<std::string> documents;
    for (const Selection& selection : selections) {
        // JSON keeps an entry for a selection without senses, with an empty parts array; text
        // output passes it over.
        if (options.json) {
            documents.push_back(describeFamiliarity(selection));
        } else if (!selection.senses.empty()) {
            printFamiliarity(selection);
        }
    }
    if (options.json) printCommandJson("familiarity", "words", joinJsonArray(documents));
    return status;
}

int runFramesCommand(Arguments arguments, const Options& options) {
    std::vector<std::string_view> words;
    std::vector<Selection> selections;
    int status = selectCommandWords("frames", arguments, options, words, selections);
    if (status == kBadUsage) return status;
    std::vector<std::string> documents;
    bool first = true;
    for (const Selection& selection : selections) {
        std::vector<std::string> items;
        bool any = false;
        for (const Sense& sense : selection.senses) {
            if (sense.pos != PosVerb) continue;
            std::vector<Frame> frames = listSenseFrames(sense);
            if (options.json) {
                items.push_back(describeFrames(sense, frames));
            } else {
                // The heading waits for the first verb sense, so a word that has none prints no
                // heading.
                if (!any) printSelectionHeading(selection, words.size(), first);
                printFrames(sense, frames, options);
            }
            any = true;
        }
        if (options.json)
            documents.push_back(
                describeSelectionHead(selection).add("senses", joinJsonArray(items)).close());
        // Only a word that has senses, but none of a verb, is reported here; one without senses
        // leaves the status of the lookup as it is.
        if (!any && !selection.senses.empty())
            status = reportNotFound("'" + selection.query + "' has no verb senses");
    }
    if (options.json) printCommandJson("frames", "words", joinJsonArray(documents));
    return status;
}

int runGrepCommand(Arguments arguments, const Options& options) {
    std::vector<std::string_view> words;
    if (!collectWords(arguments, words)) return kBadUsage;
    if (words.empty()) return reportUsageError("grep takes a text");
    std::vector<std::string> documents;
    int status = kFound;
    for (std::string_view word : words) {
        // A new walk for each text, so that lemmas of the one before do not carry over.
        GrepWalk walk;
        walk.text = normalizeText(word);
        // Tested after normalizing, so a text of underscores alone is refused as well.
        if (walk.text.find_first_not_of(' ') == std::string::npos)
            return reportUsageError("an empty text");
        findLemmasHolding(walk);
        std::vector<std::string> parts;
        bool any = false;
        for (int pos = 0; pos < kPartsOfSpeech; ++pos) {
            // The walk gathers lemmas of all parts of speech; the option only chooses which are
            // shown and counted as a match.
            if (options.pos != kAnyPartOfSpeech && pos != options.pos) continue;
            const std::vector<std::string>& lemmas = walk.lemmas[pos];
            if (lemmas.empty()) continue;
            any = true;
            if (options.json) {
                std::vector<std::string> quoted;
                for (const std::string& lemma : lemmas) quoted.push_back(quoteJson(lemma));
                parts.push_back(JsonObject()
                                    .addText("pos", namePartOfSpeech(pos))
                                    .add("lemmas", joinJsonArray(quoted))
                                    .close());
                continue;
            }
            std::fprintf(answerStream(), "%s%s lemmas holding '%s': %zu\n",
                         documents.empty() ? "" : "\n", namePartOfSpeech(pos), walk.text.c_str(),
                         lemmas.size());
            for (const std::string& lemma : lemmas)
                std::fprintf(answerStream(), "%s\n", lemma.c_str());
            // With text output the list holds no documents: an empty entry marks that a block was
            // printed, so that the next one starts with a blank line.
            documents.emplace_back();
        }
        if (options.json)
            documents.push_back(
                JsonObject().addText("query", word).add("parts", joinJsonArray(parts)).close());
        // A later text that is found does not set the status back, so one miss among several texts
        // shows in the result.
        if (!any) status = reportNotFound("no lemma holds '" + walk.text + "'");
    }
    if (options.json) printCommandJson("grep", "words", joinJsonArray(documents));
    return status;
}

}  // namespace velkcli
