// velk serve's pages: the search box, a word's senses, a synset with its
// relations, frames, trees and hypernym graph, the path and similarity of
// two words, and the licence. Every text from the database or the request
// is HTML-escaped on its way into a page (escapeHtml); the pages need no
// script (velk.js adds the search box's completions) and fit a phone's
// width.
#include <algorithm>
#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

#include "Serve.h"

// Each page is built by joining HTML fragments in strings. A page function turns its word or key
// into a Selection or a synset number, hands that to the helpers in the unnamed namespace, and
// passes the joined body to answerPage, which wraps it and sets status 200; error pages then
// change the status. Word and key lookups call selectSenses directly, while graphs and the
// two-word pages run whole commands through runCaptured and reformat their output. The link
// helpers take plain text and escape it themselves, whereas a page body is finished HTML and goes
// in as it is. The release name, attribution, ILI map and lemma list are computed on first use and
// then kept in function-local statics.
VELK_IDENTIFY(sServePagesId, "ServePages.cpp");

namespace velkcli {

// Both kinds of quote are replaced too, so the result can stand inside an attribute value as well
// as between tags. The text is read once and never rescanned, so the ampersands written here are
// not escaped again; escaping the same text twice would show the entities to the reader. Bytes of
// multi-byte UTF-8 characters pass through unchanged.
std::string escapeHtml(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

namespace {

// The release's name, read once.
const std::string& findRelease() {
    // The buffer starts as an empty string and the status is not looked at, so a call that writes
    // nothing leaves an empty name.
    static const std::string release = [] {
        char name[VELKX_TEXT_BUFFER_SIZE] = "";
        getVelkXRelease(name, sizeof name, nullptr);
        return std::string(name);
    }();
    return release;
}

// The notices' copyright lines ("Copyright 2006 by ...", "Copyright (c)
// 2019-present, ..."), without the line numbers some notices carry: whom
// the data is from. A licence's own use of the word is left out.
std::string findAttribution() {
    std::string found;
    std::string_view notices = kReleaseNotices;
    for (size_t at = 0; at < notices.size();) {
        size_t end = notices.find('\n', at);
        // On a last line without a newline end is npos, and end - at is still larger than what is
        // left, so substr stops at the end of the text.
        std::string_view line = notices.substr(at, end - at);
        at = end == std::string_view::npos ? notices.size() : end + 1;
        size_t word = line.find("Copyright ");
        if (word == std::string_view::npos) continue;
        std::string_view after = line.substr(word + 10);
        if (after.starts_with("(c) ")) after.remove_prefix(4);
        if (after.empty() || after[0] < '0' || after[0] > '9') continue;
        size_t start = line.find_first_not_of(" 0123456789");
        size_t last = line.find_last_not_of(' ');
        std::string text(line.substr(start, last + 1 - start));
        // The test is for a substring, so a repeated line is dropped, and so is one that is
        // contained in the text gathered so far.
        if (found.find(text) == std::string::npos)
            found += (found.empty() ? "" : " \xc2\xb7 ") + text;
    }
    return found;
}

// Commands print their errors; a page says what it found in its own words.
std::FILE* discardStream() {
    // Opened on the first call and shared by all later ones; it is never closed, so callers must
    // not close it either.
    static std::FILE* sink = std::fopen("/dev/null", "w");
    return sink;
}

// The text must come in unescaped, because it is escaped here. The address is made from the
// synset's name, not its number, so the links have the same form as /synset/dog.n.01.
std::string linkSynset(int synset, std::string_view text) {
    return "<a href=\"/synset/" + encodeUrlText(nameSynset(synset)) + "\">" + escapeHtml(text) +
           "</a>";
}

std::string linkWord(std::string_view word) {
    return "<a href=\"/word/" + encodeUrlText(word) + "\">" + escapeHtml(word) + "</a>";
}

// Sense keys hold a percent sign, which has a meaning of its own in a URL, so the key is encoded
// for the address and only HTML-escaped for the visible text.
std::string linkSenseKey(std::string_view key) {
    return "<a href=\"/sense/" + encodeUrlText(key) + "\">" + escapeHtml(key) + "</a>";
}

std::string findSynsetId(int synset) {
    char id[VELKX_TEXT_BUFFER_SIZE] = "";
    getVelkXSynsetId(synset, id, sizeof id, nullptr);
    return id;
}

// An empty string means that the synset has no ILI id; showSynsetHead and listIliIds both test for
// that.
std::string findIliId(int synset) {
    char id[VELKX_TEXT_BUFFER_SIZE] = "";
    return getVelkXIliId(synset, id, sizeof id, nullptr) == VELKX_OK ? id : "";
}

// Gives nothing at all without examples, so that no empty list element lands in the page. The byte
// escapes are the UTF-8 curly quotes around each example.
std::string showExamples(int synset) {
    std::string html;
    for (const std::string& example : listExamples(synset))
        html += "<li class=\"example\">\xe2\x80\x9c" + escapeHtml(example) + "\xe2\x80\x9d</li>";
    return html.empty() ? "" : "<ul class=\"examples\">" + html + "</ul>";
}

// The title and query are plain text and escaped here, but the body is inserted untouched, so
// everything in it must have been escaped by the function that built it. The query goes back into
// the search box. The element ids q and lemmas are the ones kPageScript looks up; without them the
// script returns early and offers no completions.
std::string wrapPage(std::string_view title, std::string_view query, std::string_view body,
                     int language) {
    // The notices are fixed text, so they are scanned for the first page only.
    static const std::string attribution = findAttribution();
    return "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
           "<title>" +
           escapeHtml(title) + " \xe2\x80\x94 Velk</title>" +
           "<link rel=\"icon\" href=\"/favicon.svg\" type=\"image/svg+xml\">"
           "<link rel=\"stylesheet\" href=\"/velk.css\"><script src=\"/velk.js\" defer></script>"
           "</head><body><header><a class=\"home\" href=\"/\">Velk</a>"
           "<form action=\"/search\" method=\"get\" role=\"search\">"
           "<input id=\"q\" name=\"q\" type=\"search\" list=\"lemmas\" autocomplete=\"off\" "
           "placeholder=\"a word\" aria-label=\"Word\" value=\"" +
           escapeHtml(query) + "\"><datalist id=\"lemmas\"></datalist>" +
           showLanguageSelector(language) +
           "<button type=\"submit\">Look up</button></form></header><main>" + std::string(body) +
           "</main><footer><span class=\"release\">" + escapeHtml(findRelease()) +
           "</span> \xc2\xb7 " + escapeHtml(attribution) +
           " \xc2\xb7 <a href=\"/licence\">licence</a> \xc2\xb7 velk " VELK_VERSION_STRING
           "</footer></body></html>\n";
}

// ---------------------------------------------------------------------------
// A word
// ---------------------------------------------------------------------------

std::string showSense(const Sense& sense) {
    // The key and the tag count belong to one word of the synset, not to the synset, so the
    // lemma's position among its words has to be found first.
    int word = findWordOfLemma(sense.synset, sense.lemma);
    std::string key = findSenseKey(sense.synset, word);
    int tags = findTagCount(sense.synset, word);
    return "<li class=\"sense\"><p class=\"words\">" + linkSynsetWords(sense.synset) +
           " <span class=\"name\">" + escapeHtml(nameSynset(sense.synset)) +
           "</span></p><p class=\"definition\">" +
           escapeHtml(readSynsetText(getVelkXDefinition, sense.synset)) + "</p>" +
           showExamples(sense.synset) + "<p class=\"ids\">key " + linkSenseKey(key) +
           " \xc2\xb7 offset " + linkOffset(sense.synset) + " \xc2\xb7 tagged " +
           std::to_string(tags) + (tags == 1 ? " time" : " times") + "</p></li>";
}

// The senses in lookup's order, one section per part of speech, one list
// per lemma in it.
std::string showSenses(const Selection& selection) {
    std::string html;
    const std::vector<Sense>& senses = selection.senses;
    // Sections and lists are made from runs of neighbours, so this relies on the senses being
    // ordered by part of speech and then by lemma. Two noun senses of one lemma, one noun sense of
    // another and a verb sense give a noun section with two lists and a verb section with one.
    for (size_t first = 0; first < senses.size();) {
        int pos = senses[first].pos;
        std::string name = namePartOfSpeech(pos);
        // The arithmetic turns the first letter into a capital, "noun" into "Noun", and holds only
        // for a name that starts with a lower-case ASCII letter. The section's id keeps the
        // lower-case form.
        html += "<section class=\"pos\" id=\"" + name + "\"><h2>" +
                static_cast<char>(name[0] - 'a' + 'A') + name.substr(1) + "</h2>";
        while (first < senses.size() && senses[first].pos == pos) {
            size_t end = first;
            // The part of speech is tested again because a lemma can be the last of one section
            // and the first of the next, as a word that is both noun and verb.
            while (end < senses.size() && senses[end].pos == pos &&
                   senses[end].lemma == senses[first].lemma)
                ++end;
            html += "<h3>" + escapeHtml(senses[first].lemma) + " <small>" +
                    std::to_string(end - first) + (end - first == 1 ? " sense" : " senses") +
                    "</small></h3><ol class=\"senses\">";
            for (size_t k = first; k < end; ++k) html += showSense(senses[k]);
            html += "</ol>";
            // The sense at first always matches itself, so end is at least first + 1 and both
            // loops move on.
            first = end;
        }
        html += "</section>";
    }
    return html;
}

// ---------------------------------------------------------------------------
// A synset
// ---------------------------------------------------------------------------

// Hyponym trees stop at this many synsets; each synset's page goes on.
constexpr size_t kTreeLimit = 400;
// Counts the levels that open, not the generations listed: the direct hyponyms are shown with 3
// levels left, their children with 2 and then 1, and a fourth generation with 0, as plain lines
// that give the number of synsets below.
constexpr int kHyponymLevels = 3;

// One counter is passed by reference through all branches of a section, so kTreeLimit bounds the
// section as a whole and not each branch.
struct TreeShown {
    size_t synsets = 0;
};

// A synset and the tree below it along code: nested <details>, which open
// without a script; a synset without edges of code is a plain line.
std::string showTree(int synset, int code, int levels, std::vector<int>& chain, TreeShown& shown) {
    std::vector<int> below;
    for (const Edge& edge : listEdges(synset)) {
        // Only edges between whole synsets count; a sourceWord of 0 or more marks an edge of a
        // single word. Targets already on the way down from the page's synset are left out, which
        // keeps a cycle from recursing without end. A synset reached by two different ways is
        // still shown under both.
        if (edge.code == code && edge.sourceWord < 0 &&
            std::find(chain.begin(), chain.end(), edge.target) == chain.end())
            below.push_back(edge.target);
    }
    // Counted before the early returns, so plain lines use up the limit as well.
    ++shown.synsets;
    std::string link = linkSynsetWords(synset);
    if (below.empty()) return "<div class=\"leaf\">" + link + "</div>";
    // Levels is compared with 0 exactly, so a negative start never reaches it and sets no depth
    // limit. The 400th synset is itself cut to a line. The siblings still waiting in lists already
    // open are each written as a line too, so a section can end with more than 400 entries.
    if (levels == 0 || shown.synsets >= kTreeLimit) {
        return "<div class=\"leaf\">" + link + " <small>(" + std::to_string(below.size()) +
               " more below)</small></div>";
    }
    std::string html = "<details><summary>" + link + "</summary>";
    chain.push_back(synset);
    for (int target : below) html += showTree(target, code, levels - 1, chain, shown);
    // The chain holds only the current way down, so it must be back in its old state before the
    // caller goes on to the next sibling.
    chain.pop_back();
    return html + "</details>";
}

std::string showTreeSection(int synset, int code, int levels, std::string_view title) {
    std::string html;
    // Starting the chain with the page's own synset keeps the tree from leading back to it.
    std::vector<int> chain = {synset};
    TreeShown shown;
    for (const Edge& edge : listEdges(synset)) {
        if (edge.code == code && edge.sourceWord < 0)
            html += showTree(edge.target, code, levels, chain, shown);
    }
    // A synset without such edges, a root in the hypernym tree for instance, gets no section and
    // no heading.
    if (html.empty()) return "";
    // Every code other than Hypernym gets the hyponym id, so a tree along a third relation would
    // need an id of its own. The title is not escaped; the callers pass literals.
    return "<section class=\"tree\" id=\"" +
           std::string(code == Hypernym ? "hypernym" : "hyponym") + "-tree\"><h2>" +
           std::string(title) + "</h2>" + html + "</section>";
}

// Every edge of the synset, grouped by relation in stored order: the
// synset's own, then its words'.
std::string showRelations(int synset) {
    // Labels are gathered in the order they first appear, and the edges are then walked once per
    // label. Grouping goes by the label and not by the code, so instance edges form a group of
    // their own where labelEdge names them differently.
    std::vector<Edge> edges = listEdges(synset);
    std::vector<std::string> labels;
    for (const Edge& edge : edges) {
        std::string label = labelEdge(edge.code, edge.isInstance);
        if (edge.sourceWord < 0 && std::find(labels.begin(), labels.end(), label) == labels.end())
            labels.push_back(label);
    }
    std::string html;
    for (const std::string& label : labels) {
        html += "<dt>" + escapeHtml(label) + "</dt>";
        for (const Edge& edge : edges) {
            if (edge.sourceWord < 0 && labelEdge(edge.code, edge.isInstance) == label)
                html += "<dd>" + linkSynsetWords(edge.target) + "</dd>";
        }
    }
    std::string words;
    std::vector<std::string> names = listSynsetWords(synset);
    for (const Edge& edge : edges) {
        if (edge.sourceWord < 0) continue;
        // An edge of a word carries a word number for each end: sourceWord counts in this synset's
        // words and targetWord in the target's. Both are used as indexes, so both must be 0 or
        // more and within their lists.
        std::vector<std::string> targets = listSynsetWords(edge.target);
        words += "<li>" + escapeHtml(names[static_cast<size_t>(edge.sourceWord)]) +
                 " \xe2\x80\x94 " + escapeHtml(labelEdge(edge.code, edge.isInstance)) +
                 " \xe2\x86\x92 " +
                 linkSynset(edge.target, targets[static_cast<size_t>(edge.targetWord)]) +
                 " <small>(" + escapeHtml(nameSynset(edge.target)) + ")</small></li>";
    }
    std::string out;
    if (!html.empty())
        out += "<section id=\"relations\"><h2>Relations</h2><dl>" + html + "</dl></section>";
    if (!words.empty())
        out += "<section id=\"word-relations\"><h2>Relations of its words</h2><ul>" + words +
               "</ul></section>";
    return out;
}

// Frames are collected first and turned into HTML afterwards, because the enumeration hands them
// over one at a time through a callback.
struct FrameList {
    std::vector<std::pair<int, int>> frames;  // number, word (-1: every word)
};

// The host pointer is the FrameList whose address showFrames gives to the enumeration; the cast
// depends on that pairing.
int keepFrame(void* host, int frame, int word) {
    static_cast<FrameList*>(host)->frames.emplace_back(frame, word);
    return 0;
}

std::string showFrames(int synset) {
    FrameList list;
    enumVelkXSynsetFrames(keepFrame, &list, synset);
    // Returning here also skips the example sentences, so those are shown only for a synset that
    // has frames.
    if (list.frames.empty()) return "";
    std::vector<std::string> names = listSynsetWords(synset);
    std::string html;
    for (const auto& [frame, word] : list.frames) {
        html +=
            "<li>" + escapeHtml(findFrameText(frame)) + " <small>(" +
            (word < 0 ? std::string("every word") : escapeHtml(names[static_cast<size_t>(word)])) +
            ")</small></li>";
    }
    std::vector<std::string> sentences;
    // Sentences are stored per word, so each word is asked for in turn and all answers go into one
    // list, in word order.
    for (size_t word = 0; word < names.size(); ++word)
        enumVelkXFrameSentences(keepText, &sentences, synset, static_cast<int>(word));
    for (const std::string& sentence : sentences)
        html += "<li class=\"example\">" + escapeHtml(sentence) + "</li>";
    return "<section id=\"frames\"><h2>Frames</h2><ul>" + html + "</ul></section>";
}

// Gives each node of a velk --dot graph ("  s10815 [label=...];") a link
// to its synset's page.
std::string linkGraphNodes(const std::string& graph) {
    std::string linked;
    for (size_t at = 0; at < graph.size();) {
        size_t end = graph.find('\n', at);
        // The end is set past the newline, so each line is copied with it and the graph's layout
        // stays as it was.
        end = end == std::string::npos ? graph.size() : end + 1;
        std::string_view line(graph.data() + at, end - at);
        // Digits becomes the index just after the number, counting from 3, the first place after
        // the two spaces and the s. It is 0 when the line starts otherwise and 3 when no digit
        // follows, and both fail the test below. Edge lines fail it as well, since no label comes
        // right after their first number.
        size_t digits = line.starts_with("  s") ? line.find_first_not_of("0123456789", 3) : 0;
        int synset = 0;
        if (digits > 3 && line.substr(digits).starts_with(" [label=") &&
            parseNumber(line.substr(3, digits - 3), 0, getVelkSynsetCount() - 1, synset)) {
            // The cut is made after the space and the opening bracket, so the new attribute comes
            // first in the list. For "  s10815 [label=" digits is 8, the first 10 characters are
            // copied, then the URL and a comma, then the rest from "label=" on.
            linked.append(line.substr(0, digits + 2));
            linked += "URL=" + quoteDot("/synset/" + encodeUrlText(nameSynset(synset))) + ", ";
            linked.append(line.substr(digits + 2));
        } else {
            linked.append(line);
        }
        at = end;
    }
    return linked;
}

// The hypernym graph as a picture with a link on each node, from velk
// --dot hypernyms; its text form where dot cannot draw it.
std::string showGraph(const std::vector<std::string>& words, std::string_view title) {
    // The words are a velk command and its arguments, used twice: with --dot in front for the
    // picture and, if that gives none, as they are for the text.
    std::vector<std::string> dotWords = {"--dot"};
    dotWords.insert(dotWords.end(), words.begin(), words.end());
    CapturedRun dot = runCaptured(dotWords);
    std::string svg;
    if (dot.status == kFound) svg = drawSvg(linkGraphNodes(dot.answer));
    // Empty both when the command did not succeed and when drawSvg returned nothing, so one test
    // covers both cases. The SVG goes into the page as markup, while the text form is escaped.
    if (svg.empty()) {
        CapturedRun text = runCaptured(words);
        svg = "<pre class=\"graph-text\">" + escapeHtml(text.answer) + "</pre>";
    }
    return "<section class=\"graph\"><h2>" + std::string(title) + "</h2><div class=\"picture\">" +
           svg + "</div></section>";
}

std::string showSynsetHead(int synset) {
    std::string words;
    // The position in this list is the word number that findSenseKey and findTagCount expect,
    // hence the loop by index.
    std::vector<std::string> names = listSynsetWords(synset);
    for (size_t word = 0; word < names.size(); ++word) {
        std::string key = findSenseKey(synset, static_cast<int>(word));
        int tags = findTagCount(synset, static_cast<int>(word));
        words += "<li>" + linkWord(names[word]) + " <small>key " + linkSenseKey(key) + ", tagged " +
                 std::to_string(tags) + "</small></li>";
    }
    std::string ili = findIliId(synset);
    return "<h1>" + escapeHtml(nameSynset(synset)) + "</h1><p class=\"facts\">" +
           escapeHtml(namePartOfSpeech(findPartOfSpeech(synset))) + " \xc2\xb7 " +
           escapeHtml(findLexFileName(synset)) + " \xc2\xb7 offset " + linkOffset(synset) +
           (ili.empty() ? ""
                        : " \xc2\xb7 ILI <a href=\"/ili/" + encodeUrlText(ili) + "\">" +
                              escapeHtml(ili) + "</a>") +
           " \xc2\xb7 synset " + std::to_string(synset) + "</p><p class=\"definition\">" +
           escapeHtml(readSynsetText(getVelkXDefinition, synset)) + "</p>" + showExamples(synset) +
           "<h2>Words</h2><ul class=\"words\">" + words + "</ul>";
}

// The ILI ids of the release, read once: empty where it has none.
const std::unordered_map<std::string, int>& listIliIds() {
    static const std::unordered_map<std::string, int> ids = [] {
        std::unordered_map<std::string, int> found;
        char probe[VELKX_TEXT_BUFFER_SIZE];
        // Asking about synset 0 tells whether the release has ILI ids at all, which spares a pass
        // over all synsets that would find nothing.
        if (getVelkXIliId(0, probe, sizeof probe, nullptr) == VELKX_NOT_IN_RELEASE) return found;
        int count = 0;
        getVelkXCount(VelkXSynsets, &count);
        for (int synset = 0; synset < count; ++synset) {
            std::string id = findIliId(synset);
            // Synsets without an id are skipped, and emplace keeps the first synset if an id turns
            // up twice.
            if (!id.empty()) found.emplace(id, synset);
        }
        return found;
    }();
    return ids;
}

// The synset a key names, or -1.
int findSynset(SynsetKey kind, const std::string& key) {
    int synset = -1;
    if (kind == SynsetKey::Offset)
        return getVelkXSynsetOfId(key.c_str(), &synset) == VELKX_OK ? synset : -1;
    if (kind == SynsetKey::Ili) {
        auto found = listIliIds().find(key);
        return found == listIliIds().end() ? -1 : found->second;
    }
    // A name (dog.n.01) or a sense key (dog%1:05:00::), as the commands
    // read them.
    bool isKey = key.find('%') != std::string::npos;
    // The form of the key must agree with its kind: a percent sign is required for a sense key and
    // refused for a name, so dog%1:05:00:: asked for as a name gives -1.
    if ((kind == SynsetKey::SenseKey) != isKey || key.find('#') != std::string::npos) return -1;
    // A name has at least two dots, as in dog.n.01. Without this test a bare word such as dog
    // would be looked up as a word. More than two are allowed, because a lemma can contain dots
    // itself.
    if (kind == SynsetKey::Name && std::count(key.begin(), key.end(), '.') < 2) return -1;
    Selection selection;
    // Silences both streams until the function returns, so it has to be in place before
    // selectSenses runs.
    OutputRedirect quiet(discardStream(), discardStream());
    // The key must lead to exactly one sense; one that matches several is treated as not found
    // instead of taking the first.
    if (selectSenses(key, Options{}, selection) != kFound || selection.senses.size() != 1)
        return -1;
    return selection.senses[0].synset;
}

// A command's text answer in a page: escaped, each "[synset N]" a link to
// the synset's page, and a synset's name that starts a line ("dog.n.01
// (dog, ...)", as similarity prints them) too.
std::string showCommandText(const std::string& text) {
    std::string html = "<pre>";
    int count = getVelkSynsetCount();
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find('\n', at);
        end = end == std::string::npos ? text.size() : end + 1;
        std::string line = text.substr(at, end - at);
        at = end;
        size_t space = line.find(' ');
        std::string first = line.substr(0, space);
        // The search for a dot is a cheap filter, so that ordinary words at the start of a line do
        // not cost a lookup.
        int named = first.find('.') != std::string::npos ? findSynset(SynsetKey::Name, first) : -1;
        if (named >= 0) {
            html += linkSynset(named, first);
            // What has been written is removed from the front of the line, here and in the loop
            // below, so no part of the text comes out twice.
            line.erase(0, first.size());
        }
        for (size_t mark = line.find("[synset "); mark != std::string::npos;
             mark = line.find("[synset ")) {
            size_t close = line.find(']', mark);
            int synset = 0;
            // The number starts 8 characters after the mark, the length of "[synset ". In "dog
            // [synset 5] x" the mark is at 4 and the bracket at 13, which leaves one character,
            // the 5. A missing bracket or a number outside the release ends the linking for this
            // line, and the rest of it is written as plain text.
            if (close == std::string::npos ||
                !parseNumber(std::string_view(line).substr(mark + 8, close - mark - 8), 0,
                             count - 1, synset))
                break;
            html += escapeHtml(line.substr(0, mark)) +
                    linkSynset(synset, line.substr(mark, close + 1 - mark));
            line.erase(0, close + 1);
        }
        html += escapeHtml(line);
    }
    return html + "</pre>";
}

// Why a command answered nothing, in a page's words: its first message
// without the program's name and the pointer to velk help.
std::string showFailure(const CapturedRun& run) {
    // Without a newline find returns npos and the whole text is taken. "velk: X (see velk help)"
    // ends up as "X".
    std::string message = run.errors.substr(0, run.errors.find('\n'));
    if (message.starts_with("velk: ")) message.erase(0, 6);
    constexpr std::string_view kHelp = " (see velk help)";
    if (message.ends_with(kHelp)) message.erase(message.size() - kHelp.size());
    return "<p class=\"none\">" + escapeHtml(message) + "</p>";
}

// The answer of a page of two words: 404 or 400 as the command's status.
HttpAnswer answerTwoWordsPage(std::string_view title, std::string_view body, int status) {
    HttpAnswer answer = answerPage(title, "", body);
    // Every status other than found and not found becomes 400.
    answer.status = status == kFound ? 200 : status == kNotFound ? 404 : 400;
    return answer;
}

// The fields are called from and to because showPathPage and showSimilarityPage read those
// parameters. With the get method the words are part of the address, so a result can be linked to.
// The words come back escaped as the fields' values; action and button are written as given, and
// the callers pass literals.
std::string showTwoWordsForm(std::string_view action, std::string_view first,
                             std::string_view second, std::string_view button) {
    return "<form class=\"two\" action=\"" + std::string(action) +
           "\" method=\"get\"><input name=\"from\" aria-label=\"First word\" placeholder=\"dog\" "
           "value=\"" +
           escapeHtml(first) +
           "\"><input name=\"to\" aria-label=\"Second word\" placeholder=\"cat\" value=\"" +
           escapeHtml(second) + "\"><button type=\"submit\">" + std::string(button) +
           "</button></form>";
}

}  // namespace

// The joined words go in as plain text, since linkSynset does the escaping.
std::string linkSynsetWords(int synset) {
    return linkSynset(synset, joinSynsetWords(synset));
}

std::string linkOffset(int synset) {
    std::string id = findSynsetId(synset);
    return "<a href=\"/offset/" + encodeUrlText(id) + "\">" + escapeHtml(id) + "</a>";
}

// Answers start as 200; a page for an error builds its answer here and then overwrites the status.
HttpAnswer answerPage(std::string_view title, std::string_view query, std::string_view body,
                      int language) {
    return {200, "text/html; charset=utf-8", wrapPage(title, query, body, language), ""};
}

HttpAnswer showHomePage() {
    return answerPage(
        "WordNet", "",
        "<h1>" + escapeHtml(findRelease()) +
            "</h1><p>Look a word up in the box above: its senses, their synsets, relations and "
            "trees.</p><h2>Path between two words</h2>" +
            showTwoWordsForm("/path", "", "", "Path") + "<h2>Similarity of two words</h2>" +
            showTwoWordsForm("/similarity", "", "", "Similarity") +
            "<h2>Permalinks and data</h2><ul><li><code>/word/dogs</code>, "
            "<code>/synset/dog.n.01</code>, <code>/sense/dog%1:05:00::</code>, "
            "<code>/offset/02084071-n</code>, <code>/ili/ID</code></li>"
            "<li><code>/api/COMMAND?word=...</code>: the JSON document of <code>velk --json "
            "COMMAND ...</code></li></ul>" +
            showLanguageList());
}

HttpAnswer showWordPage(const std::string& word) {
    Selection selection;
    int status = kFound;
    {
        OutputRedirect quiet(discardStream(), discardStream());
        status = selectSenses(word, Options{}, selection);
    }
    // A successful lookup without senses is reported as not found too, so showSenses below has at
    // least one.
    if (status != kFound || selection.senses.empty()) {
        HttpAnswer answer = answerPage(word, word,
                                       "<h1>" + escapeHtml(word) +
                                           "</h1><p class=\"none\">No "
                                           "senses of \xe2\x80\x9c" +
                                           escapeHtml(word) + "\xe2\x80\x9d in " +
                                           escapeHtml(findRelease()) + ".</p>");
        // 400 is for a word the command could not accept, 404 for one it looked up in vain.
        answer.status = status == kBadUsage ? 400 : 404;
        return answer;
    }
    std::string forms;
    for (const std::string& form : selection.forms)
        forms += (forms.empty() ? "" : ", ") + linkWord(form);
    // Tells the reader why the senses belong to another spelling. For dogs with the single form
    // dog the line reads "dogs: showing dog", or "also showing" if the word as typed was found as
    // well.
    std::string note = forms.empty() ? ""
                                     : "<p class=\"forms\">" + escapeHtml(word) + ": " +
                                           (selection.queryFound ? "also showing " : "showing ") +
                                           forms + "</p>";
    return answerPage(word, word,
                      "<h1>" + escapeHtml(word) + "</h1>" + note + showSenses(selection));
}

HttpAnswer showSynsetPage(SynsetKey kind, const std::string& key) {
    int synset = findSynset(kind, key);
    // From here on only the synset number and its own name are used, so all four kinds of key lead
    // to the same page.
    if (synset < 0) return showNotFoundPage(key);
    std::string name = nameSynset(synset);
    // The hypernym tree gets -1 levels and so runs up to the roots, bounded only by kTreeLimit;
    // hyponyms spread much wider and get a fixed depth.
    return answerPage(name, "",
                      showSynsetHead(synset) + showRelations(synset) + showFrames(synset) +
                          showTreeSection(synset, Hypernym, -1, "Hypernyms, up to the roots") +
                          showTreeSection(synset, Hyponym, kHyponymLevels, "Hyponyms") +
                          showGraph({"hypernyms", name}, "Hypernym graph") +
                          showSynsetLanguages(synset));
}

HttpAnswer showPathPage(const QueryParameters& parameters) {
    std::string from = findParameter(parameters, "from");
    std::string to = findParameter(parameters, "to");
    std::string body = "<h1>Path</h1>" + showTwoWordsForm("/path", from, to, "Path");
    int status = kFound;
    // With one word or both absent the page is just the form, and the status stays kFound, so it
    // is answered with 200.
    if (!from.empty() && !to.empty()) {
        // Each word is an argument of its own, so a lemma with spaces needs no quoting.
        CapturedRun run = runCaptured({"path", from, to});
        status = run.status;
        // The graph is drawn only after the command has succeeded, because showGraph runs the same
        // path command again with --dot.
        body += status != kFound
                    ? showFailure(run)
                    : showCommandText(run.answer) + showGraph({"path", from, to}, "The paths");
    }
    return answerTwoWordsPage("path " + from + " " + to, body, status);
}

HttpAnswer showSimilarityPage(const QueryParameters& parameters) {
    std::string from = findParameter(parameters, "from");
    std::string to = findParameter(parameters, "to");
    std::string body =
        "<h1>Similarity</h1>" + showTwoWordsForm("/similarity", from, to, "Similarity");
    int status = kFound;
    // As on the path page, nothing is run until both words are there; the status of the run
    // decides between the answer and its error message, and then the HTTP status.
    if (!from.empty() && !to.empty()) {
        CapturedRun run = runCaptured({"similarity", from, to});
        status = run.status;
        body += status == kFound ? showCommandText(run.answer) : showFailure(run);
    }
    return answerTwoWordsPage("similarity " + from + " " + to, body, status);
}

HttpAnswer showLicencePage() {
    return answerPage("Licence", "",
                      "<h1>" + escapeHtml(findRelease()) + ": licence</h1><pre class=\"licence\">" +
                          escapeHtml(kReleaseNotices) + "</pre>" + showLanguageList());
}

// Takes the key as plain text and escapes it, so callers can pass on what was asked for as it
// came.
HttpAnswer showNotFoundPage(std::string_view what) {
    HttpAnswer answer = answerPage(
        "Not found", "",
        "<h1>Not found</h1><p class=\"none\">Nothing here: " + escapeHtml(what) + "</p>");
    answer.status = 404;
    return answer;
}

std::string completeLemmas(std::string_view prefix, size_t limit) {
    // Every lemma once, in lower case, sorted: read on the first request.
    static const std::vector<std::string> lemmas = [] {
        std::vector<std::string> all;
        int count = 0;
        getVelkXCount(VelkXSynsets, &count);
        for (int synset = 0; synset < count; ++synset) {
            for (std::string& word : listSynsetWords(synset)) all.push_back(lowerAscii(word));
        }
        // Sorting comes first because unique removes only neighbouring duplicates, and the binary
        // search below needs the order as well.
        std::sort(all.begin(), all.end());
        all.erase(std::unique(all.begin(), all.end()), all.end());
        return all;
    }();
    std::string lower = lowerAscii(prefix);
    // Lets hot_dog and hot dog give the same completions.
    for (char& c : lower) c = c == '_' ? ' ' : c;
    std::vector<std::string> found;
    // Every lemma starts with the empty string, so without this test an empty prefix would return
    // the first lemmas of the alphabet.
    if (!lower.empty()) {
        // In a sorted list all lemmas with the same prefix stand together, beginning at
        // lower_bound. The loop stops at the first one that does not match, at the limit or at the
        // end of the list, so most of the list is never looked at.
        for (auto at = std::lower_bound(lemmas.begin(), lemmas.end(), lower);
             at != lemmas.end() && at->starts_with(lower) && found.size() < limit; ++at)
            found.push_back(quoteJson(*at));
    }
    return joinJsonArray(found) + "\n";
}

// The selectors use the class names that the functions above write, so renaming a class means
// changing it in both places. Preformatted text wraps and a wide graph scrolls inside its own box,
// which keeps the page itself within a narrow screen.
const char* const kStyleSheet = R"css(
body { font: 16px/1.45 system-ui, sans-serif; margin: 0; color: #1b1b1b; background: #fff; }
header { display: flex; flex-wrap: wrap; gap: .5em; align-items: center; padding: .6em 1em;
         background: #24425f; }
header .home { color: #fff; font-weight: bold; text-decoration: none; font-size: 1.2em; }
header form { display: flex; flex: 1; gap: .3em; min-width: 14em; }
input { flex: 1; font-size: 1em; padding: .3em; min-width: 0; }
button { font-size: 1em; }
main { max-width: 52em; margin: 0 auto; padding: .5em 1em 2em; }
footer { border-top: 1px solid #ccc; padding: .6em 1em; font-size: .85em; color: #555; }
a { color: #1a5696; }
h1 { font-size: 1.6em; margin: .4em 0; word-break: break-word; }
h2 { font-size: 1.25em; margin-top: 1.2em; }
h3 { font-size: 1.05em; }
.name, small, .ids, .facts { color: #555; }
.ids, .facts { font-size: .9em; }
.definition { margin: .2em 0; }
.examples { margin: 0; padding-left: 1.2em; color: #333; }
li.example { font-style: italic; }
ol.senses > li { margin-bottom: .8em; }
.words { margin: 0; }
form.two { display: flex; flex-wrap: wrap; gap: .3em; }
details { margin-left: 1em; }
details > summary { cursor: pointer; }
.leaf { margin-left: 2em; }
dt { font-weight: bold; margin-top: .4em; }
dd { margin-left: 1.2em; }
pre { white-space: pre-wrap; word-break: break-word; background: #f5f5f5; padding: .5em; }
.picture svg { max-width: 100%; height: auto; }
.picture { overflow-x: auto; }
header select { font-size: 1em; max-width: min(9em, 30%); min-width: 0; }
summary > h2 { display: inline; }
.code { font-family: ui-monospace, monospace; color: #555; }
dl.languages dd { margin: 0 0 .2em 1.2em; }
dl.languages small { font-weight: normal; }
.languages details.examples { margin-left: 0; }
ul.language-list { padding-left: 1.2em; }
)css";

// The search box's completions, from /complete: English lemmas, offered
// while the language selector (where the build has other languages) is
// on English. Without the script the box still searches.
const char* const kPageScript = R"js(
"use strict";
(function () {
  const box = document.getElementById("q");
  const list = document.getElementById("lemmas");
  const language = document.getElementById("lang");
  if (!box || !list || !window.fetch) return;
  let asked = "";
  function english() { return !language || language.value === "eng"; }
  if (language) {
    language.addEventListener("change", function () {
      asked = "";
      list.replaceChildren();
    });
  }
  box.addEventListener("input", function () {
    const prefix = box.value.trim();
    if (!english() || prefix.length < 2 || prefix === asked) return;
    asked = prefix;
    fetch("/complete?q=" + encodeURIComponent(prefix))
      .then(function (answer) { return answer.ok ? answer.json() : []; })
      .then(function (lemmas) {
        if (prefix !== asked || !english()) return;
        list.replaceChildren.apply(list, lemmas.map(function (lemma) {
          const option = document.createElement("option");
          option.value = lemma;
          return option;
        }));
      })
      .catch(function () {});
  });
})();
)js";

}  // namespace velkcli
