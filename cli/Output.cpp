// The velk commands' machine-readable forms: JSON documents (their shapes
// are in docs/cli.md) and Graphviz graphs.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "Commands.h"

// Builds JSON and Graphviz text in strings and prints it on standard output. The describe
// functions nest: a sense holds a full synset, which extends the short synset form, and each
// returns an object still open for more members until close is called. DotGraph collects nodes and
// edges first and writes them out in print. Text from outside passes through quoteText, which
// escapes it for either format.
VELK_IDENTIFY(sOutputId, "Output.cpp");

namespace velkcli {

namespace {

// How many words of a synset a graph node shows.
constexpr size_t kNodeWords = 3;

// The length of the well-formed UTF-8 sequence at the start of text, or 0
// when it is not one; then skip is the length of its longest well-formed
// start (at least 1), which one U+FFFD stands for, as Python's decoder and
// the Unicode standard's "maximal subpart" rule replace it.
size_t measureUtf8Sequence(std::string_view text, size_t& skip) {
    auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(0);
    skip = 1;
    if (lead < 0x80) return 1;
    size_t length = lead >= 0xc2 && lead <= 0xdf   ? 2
                    : lead >= 0xe0 && lead <= 0xef ? 3
                    : lead >= 0xf0 && lead <= 0xf4 ? 4
                                                   : 0;
    if (length == 0) return 0;
    // The second byte's range excludes overlong forms, surrogates and what
    // lies past U+10FFFF.
    unsigned char least = lead == 0xe0 ? 0xa0 : lead == 0xf0 ? 0x90 : 0x80;
    unsigned char most = lead == 0xed ? 0x9f : lead == 0xf4 ? 0x8f : 0xbf;
    for (size_t i = 1; i < length; ++i) {
        if (i >= text.size()) return 0;
        unsigned char c = byte(i);
        if (c < (i == 1 ? least : 0x80) || c > (i == 1 ? most : 0xbf)) return 0;
        skip = i + 1;
    }
    return length;
}

// Both JSON and Graphviz strings take a backslash before '"' and '\'; a
// control character is a \u escape in JSON, and a Graphviz label shows a
// space for it (its own escapes, \n and \l, would end a line). Bytes that
// are not UTF-8 (a query typed in another encoding) become U+FFFD: both
// readers take UTF-8 only.
std::string quoteText(std::string_view text, bool json) {
    std::string out = "\"";
    for (size_t i = 0; i < text.size();) {
        char c = text[i];
        size_t skip = 1;
        size_t length = measureUtf8Sequence(text.substr(i), skip);
        if (length == 0) {
            out += "\xef\xbf\xbd";
            i += skip;
            continue;
        }
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            out += json ? escape : " ";
        } else {
            out.append(text.substr(i, length));
        }
        i += length;
    }
    return out + '"';
}

}  // namespace

int keepText(void* host, int, const char* text) {
    static_cast<std::vector<std::string>*>(host)->push_back(text);
    return 0;
}

std::vector<std::string> listExamples(int synset) {
    std::vector<std::string> examples;
    enumVelkXExamples(keepText, &examples, synset);
    return examples;
}

std::string findLexFileName(int synset) {
    int number = 0;
    // Starts empty, so a synset whose file number cannot be read gives "".
    char name[VELKX_TEXT_BUFFER_SIZE] = "";
    if (getVelkXLexFileNumber(synset, &number) == VELKX_OK)
        getVelkXLexFileName(number, name, sizeof name, nullptr);
    return name;
}

namespace {
thread_local std::FILE* tAnswers = nullptr;
thread_local std::FILE* tErrors = nullptr;
}  // namespace

std::FILE* answerStream() {
    return tAnswers != nullptr ? tAnswers : stdout;
}

std::FILE* errorStream() {
    return tErrors != nullptr ? tErrors : stderr;
}

OutputRedirect::OutputRedirect(std::FILE* answers, std::FILE* errors)
    : answers_(tAnswers), errors_(tErrors) {
    tAnswers = answers;
    tErrors = errors;
}

OutputRedirect::~OutputRedirect() {
    tAnswers = answers_;
    tErrors = errors_;
}

std::string quoteJson(std::string_view text) {
    return quoteText(text, true);
}

std::string quoteDot(std::string_view text) {
    return quoteText(text, false);
}

std::string listJsonTexts(const std::vector<std::string>& texts) {
    std::vector<std::string> items;
    for (const std::string& text : texts) items.push_back(quoteJson(text));
    return joinJsonArray(items);
}

bool isUtf8(std::string_view text, bool controls) {
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (!controls && (c < 0x20 || c == 0x7f)) return false;
        size_t skip = 1;
        size_t length = measureUtf8Sequence(text.substr(i), skip);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

// The shortest text that reads back as the same double, as Python's repr
// writes it; JSON has no infinity or NaN.
std::string formatJsonNumber(double value) {
    if (!std::isfinite(value)) return "null";
    char text[32];
    auto [end, error] = std::to_chars(text, text + sizeof text, value);
    return error == std::errc() ? std::string(text, end) : "null";
}

JsonObject& JsonObject::add(std::string_view key, std::string_view json) {
    // text_ starts as "{", so a size above 1 means a member is already there and a comma is due.
    // Keys are not checked for duplicates.
    if (text_.size() > 1) text_ += ',';
    text_ += quoteJson(key);
    text_ += ':';
    text_ += json;
    return *this;
}

JsonObject& JsonObject::addText(std::string_view key, std::string_view text) {
    return add(key, quoteJson(text));
}

JsonObject& JsonObject::addNumber(std::string_view key, long long value) {
    return add(key, std::to_string(value));
}

std::string JsonObject::close() const {
    // Returns a closed copy and leaves text_ open, so members can still be added afterwards.
    return text_ + '}';
}

std::string joinJsonArray(const std::vector<std::string>& items) {
    std::string array = "[";
    for (const std::string& item : items) {
        // The same test as in JsonObject::add, here on "["; no items give "[]".
        if (array.size() > 1) array += ',';
        array += item;
    }
    return array + ']';
}

JsonObject describeSynsetRef(int synset) {
    JsonObject object;
    object.addNumber("synset", synset)
        .addText("name", nameSynset(synset))
        .add("words", listJsonTexts(listSynsetWords(synset)));
    return object;
}

JsonObject describeSynset(int synset) {
    int offset = 0;
    getVelkXSynsetOffset(synset, &offset);
    std::vector<std::string> examples = listExamples(synset);
    JsonObject object = describeSynsetRef(synset);
    object.addText("pos", namePartOfSpeech(findPartOfSpeech(synset)))
        .addNumber("offset", offset)
        .addText("lexname", findLexFileName(synset))
        .addText("definition", readSynsetText(getVelkXDefinition, synset))
        .add("examples", listJsonTexts(examples));
    return object;
}

JsonObject describeSense(const Sense& sense) {
    // One position serves both the sense key and the tag count, so they describe the same word of
    // the synset.
    int word = findWordOfLemma(sense.synset, sense.lemma);
    JsonObject object;
    object.addText("lemma", sense.lemma)
        .addText("pos", namePartOfSpeech(sense.pos))
        .addNumber("sense", sense.number + 1)
        .addText("key", findSenseKey(sense.synset, word))
        .addNumber("tag_count", findTagCount(sense.synset, word))
        .add("synset", describeSynset(sense.synset).close());
    return object;
}

JsonObject describeSelectionHead(const Selection& selection) {
    JsonObject object;
    // Left open so that the caller can add the answer itself, as lookup does with "senses".
    object.addText("query", selection.query).add("forms", listJsonTexts(selection.forms));
    return object;
}

namespace {
size_t gDocumentsPrinted = 0;
}  // namespace

void printJson(const std::string& document) {
    std::fputs(document.c_str(), answerStream());
    std::fputc('\n', answerStream());
    ++gDocumentsPrinted;
}

size_t countPrintedDocuments() {
    return gDocumentsPrinted;
}

// A tree walk meets a synset again through each of its hypernyms; the graph
// draws it once, with each edge once.
void printCommandJson(std::string_view command, std::string_view key, std::string_view value) {
    // The command is quoted here but value must already be JSON, giving for instance
    // {"command":"lookup","words":[]}.
    printJson(JsonObject().addText("command", command).add(key, value).close());
}

void DotGraph::addNode(int synset) {
    // The set only tells whether the synset is new; nodes_ keeps the order of first arrival for
    // print.
    if (seenNodes_.insert(synset).second) nodes_.push_back(synset);
}

void DotGraph::addEdge(int from, int to, std::string_view relation) {
    addNode(from);
    addNode(to);
    std::string edge = "  s" + std::to_string(from) + " -> s" + std::to_string(to) +
                       " [label=" + quoteDot(relation) + "];\n";
    // The whole line is the key, label included, so two synsets joined by two different relations
    // keep both edges.
    if (seenEdges_.insert(edge).second) edges_ += edge;
}

void DotGraph::print() const {
    std::fprintf(answerStream(), "digraph velk {\n  node [shape=box];\n");
    for (int synset : nodes_) {
        std::fprintf(answerStream(), "  s%d [label=%s];\n", synset,
                     quoteDot(joinSynsetWords(synset, kNodeWords)).c_str());
    }
    std::fputs(edges_.c_str(), answerStream());
    std::fprintf(answerStream(), "}\n");
}

}  // namespace velkcli
