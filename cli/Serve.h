// What velk serve's parts share: the request's decoded parts, the commands
// run with their output captured, and the pages (ServePages.cpp).
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Commands.h"
#include "HttpServer.h"

VELK_IDENTIFY(sServeId, "Serve.h");

namespace velkcli {

// A query string's parameters in order, names and values decoded.
using QueryParameters = std::vector<std::pair<std::string, std::string>>;

// Decodes %XX escapes: false for a control character (NUL among them) or
// text that is not UTF-8. In a query '+' is a space and a '%' without two
// hex digits is malformed (false); in a path it stays a '%', as browsers
// send what a person types: /sense/dog%1:05:00::.
enum class UrlPart { Path, Query };
bool decodeUrlText(std::string_view text, UrlPart part, std::string& decoded);
bool decodeQuery(std::string_view query, QueryParameters& parameters);
// The first value of a parameter, "" when none.
std::string findParameter(const QueryParameters& parameters, std::string_view name);
// Percent-encodes a text for a path segment or a query value.
std::string encodeUrlText(std::string_view text);

// What a command wrote to its two streams, and its exit status.
struct CapturedRun {
    int status = kFound;
    std::string answer;
    std::string errors;
};
// Runs a command line as velk would (runCommandWords), its output kept.
CapturedRun runCaptured(const std::vector<std::string>& words);

// Runs Graphviz's dot -Tsvg over a graph, for at most a few seconds: the
// <svg> element, or "" when dot is absent, fails or takes too long.
std::string drawSvg(const std::string& dot);

// The release's notices, compiled into the program (velk_add_cli).
extern const char* const kReleaseNotices;

// What every page is made with (ServePages.cpp): text escaped for HTML, a
// link to a synset's page with its words or its id, and the whole page
// around a body, whose search box shows query and whose language selector
// shows language (kEnglish, or one of VelkX.h's numbers).
constexpr int kEnglish = -1;
std::string escapeHtml(std::string_view text);
std::string linkSynsetWords(int synset);
std::string linkOffset(int synset);  // its id, 02084071-n, to /offset/02084071-n
HttpAnswer answerPage(std::string_view title, std::string_view query, std::string_view body,
                      int language = kEnglish);

// The pages. Each returns the whole answer: a page, a redirect, or a 404
// page.
HttpAnswer showHomePage();
HttpAnswer showWordPage(const std::string& word);
// A synset by NLTK's name (dog.n.01), a sense key, an id (02084071-n) or an
// ILI id.
enum class SynsetKey { Name, SenseKey, Offset, Ili };
HttpAnswer showSynsetPage(SynsetKey kind, const std::string& key);
HttpAnswer showPathPage(const QueryParameters& parameters);
HttpAnswer showSimilarityPage(const QueryParameters& parameters);
HttpAnswer showLicencePage();
HttpAnswer showNotFoundPage(std::string_view what);
// The other languages (ServeLanguages.cpp), none without libvelkl: the
// language of NLTK's code ("fra"; false for none such), the search box's
// selector ("" without languages), a synset's texts in every language
// that gives it any ("" when none does), the list of the languages with
// their licences, a lemma's synsets in a language (/word/chien?lang=fra)
// and a language's notices (/licence/fra); an unknown code is a 400 page.
bool findLanguage(std::string_view code, int& language);
std::string showLanguageSelector(int language);
std::string showSynsetLanguages(int synset);
std::string showLanguageList();
HttpAnswer showLanguageWordPage(const std::string& word, std::string_view code);
HttpAnswer showLanguageLicencePage(std::string_view code);
// Up to limit lemmas that begin with the prefix (case ignored), as JSON.
std::string completeLemmas(std::string_view prefix, size_t limit);
// The style sheet and the script every page loads.
extern const char* const kStyleSheet;
extern const char* const kPageScript;

}  // namespace velkcli
