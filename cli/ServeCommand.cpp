// velk serve [--port N] [--host H]: the database in a web browser, and the
// JSON API. This file reads the options, decodes each request's target and
// sends it to a page (ServePages.cpp) or to /api/COMMAND, which runs the
// command line velk --json COMMAND ... would run and answers what it wrote.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "Serve.h"

// Requests come in through routeRequest, which runServeCommand hands to the HTTP server. It cuts
// the target at the first '?' and gives paths under /api/ to answerApi before decoding anything,
// so that errors in an API query are answered as JSON and not as plain text. answerApi turns the
// query into a command line with buildApiWords, runs it through runCaptured and maps the exit
// status to an HTTP one. Other requests have path and query decoded first, then are matched
// against fixed paths and prefixes. Decoding and encoding are shared with the page code, and
// nothing here is kept between requests.
VELK_IDENTIFY(sServeCommandId, "ServeCommand.cpp");

namespace velkcli {

namespace {

// The digit's value in either case ('c' and 'C' give 12), or -1 for any other character, which
// decodeUrlText relies on to spot a malformed escape.
int readHexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The parameters /api/COMMAND takes: the command's arguments, in this order
// whatever the query's (children N RELATION..., relation RELATION WORD...),
// and its options, each given to the command as --NAME or --NAME=VALUE.
constexpr std::string_view kArgumentParameters[] = {"synset", "relation", "word"};
// A name in neither list is refused by buildApiWords, so a command option must be added here, and
// to the message there, before the API accepts it.
constexpr std::string_view kOptionParameters[] = {
    "pos", "exact", "depth", "tree", "groups", "relations", "weights", "max-paths", "lang"};

bool isListed(std::span<const std::string_view> names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

HttpAnswer answerJsonError(int status, std::string_view message) {
    return {status, "application/json", JsonObject().addText("error", message).close() + "\n", ""};
}

// The words of velk --json COMMAND ... for the query, or a message.
bool buildApiWords(std::string_view command, const QueryParameters& parameters,
                   std::vector<std::string>& words, std::string& message) {
    words = {"--json", std::string(command)};
    std::vector<std::string> arguments;
    // The outer loop runs over the kinds, so the order in kArgumentParameters wins over the
    // query's; a repeated parameter keeps its query order within its kind. For the command
    // relation, word=dog&pos=n&relation=hypernyms gives --json relation --pos=n hypernyms dog.
    for (std::string_view kind : kArgumentParameters) {
        for (const auto& [name, value] : parameters) {
            if (name == kind) arguments.push_back(value);
        }
    }
    for (const auto& [name, value] : parameters) {
        if (isListed(kArgumentParameters, name)) continue;
        if (!isListed(kOptionParameters, name)) {
            message = "no parameter '" + name + "' (the arguments are synset, relation and " +
                      "word; the options pos, exact, depth, tree, groups, relations, weights, " +
                      "max-paths and lang)";
            return false;
        }
        // An empty value gives the bare flag, so exact and exact= both become --exact. A value is
        // joined with '=' in the same word, so one that begins with '-' cannot be taken for an
        // option of its own.
        words.push_back(value.empty() ? "--" + name : "--" + name + "=" + value);
    }
    // An argument that begins with '-' is still an argument.
    for (const std::string& argument : arguments) {
        if (argument.starts_with('-')) {
            // One marker covers all the arguments, because they are appended after it. It has to
            // follow the options, which would otherwise be read as arguments too.
            words.emplace_back("--");
            break;
        }
    }
    words.insert(words.end(), arguments.begin(), arguments.end());
    return true;
}

// Statuses as the command's: 0 the document (200), 1 what it found (404,
// or the error when it printed nothing), 2 the usage error (400).
HttpAnswer answerApi(std::string_view command, std::string_view query) {
    // The command is compared as it was sent, without decoding, and checked before the query is
    // looked at: an unknown command is a 404 even when its query is malformed.
    if (!isServedCommand(command))
        return answerJsonError(404, "no command '" + std::string(command) + "'");
    QueryParameters parameters;
    if (!decodeQuery(query, parameters))
        return answerJsonError(400, "the query is not percent-encoded UTF-8 text");
    std::vector<std::string> words;
    std::string message;
    if (!buildApiWords(command, parameters, words, message)) return answerJsonError(400, message);
    CapturedRun run = runCaptured(words);
    // Only the first line of the error output goes into the JSON message; with no newline, find
    // gives npos and substr keeps the whole text.
    std::string error = run.errors.substr(0, run.errors.find('\n'));
    if (run.status == kFound) return {200, "application/json", run.answer, ""};
    if (run.status == kNotFound && !run.answer.empty())
        return {404, "application/json", run.answer, ""};
    return answerJsonError(run.status == kNotFound   ? 404
                           : run.status == kBadUsage ? 400
                                                     : 500,
                           error);
}

constexpr std::string_view kIcon =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 16 16\"><rect width=\"16\" "
    "height=\"16\" rx=\"3\" fill=\"#24425f\"/><path d=\"M3 3l5 10 5-10\" stroke=\"#fff\" "
    "stroke-width=\"2\" fill=\"none\"/></svg>\n";

HttpAnswer answerText(std::string_view contentType, std::string_view body) {
    return {200, std::string(contentType), std::string(body), ""};
}

// The decoded path's segment after a prefix ("/word/") that the path as
// sent begins with. The prefix holds no escape, so the path decoded whole
// (as routeRequest checks it does) begins with it too.
bool takeSegment(std::string_view path, std::string_view decodedPath, std::string_view prefix,
                 std::string& segment) {
    // The prefix alone, such as /word/ with no word, is no match and ends at the not-found page.
    // What follows the prefix is taken whole, further slashes included.
    if (!path.starts_with(prefix) || path.size() == prefix.size()) return false;
    segment = decodedPath.substr(prefix.size());
    return true;
}

HttpAnswer routeRequest(std::string_view target) {
    size_t mark = target.find('?');
    // Without a '?' mark is npos and substr takes the whole target as the path.
    std::string_view path = target.substr(0, mark);
    std::string_view query = mark == std::string_view::npos ? "" : target.substr(mark + 1);
    if (path.starts_with("/api/")) return answerApi(path.substr(5), query);
    QueryParameters parameters;
    std::string decodedPath;
    if (!decodeQuery(query, parameters) || !decodeUrlText(path, UrlPart::Path, decodedPath))
        return {400, "text/plain; charset=utf-8", "the request is not percent-encoded UTF-8\n", ""};
    // The fixed paths are compared with the path as sent, so one spelled with escapes does not
    // match them.
    if (path == "/") return showHomePage();
    if (path == "/velk.css") return answerText("text/css; charset=utf-8", kStyleSheet);
    if (path == "/velk.js") return answerText("text/javascript; charset=utf-8", kPageScript);
    if (path == "/favicon.svg") return answerText("image/svg+xml", kIcon);
    if (path == "/licence") return showLicencePage();
    if (path == "/path") return showPathPage(parameters);
    if (path == "/similarity") return showSimilarityPage(parameters);
    if (path == "/complete")
        return answerText("application/json", completeLemmas(findParameter(parameters, "q"), 10));
    // The search box's form: the word, and the language its selector
    // names (eng, English, or none: the word's own page).
    std::string language = findParameter(parameters, "lang");
    // An absent lang and lang=eng count alike, here and for /word/ below, so both lead to the same
    // English page.
    bool english = language.empty() || language == "eng";
    if (path == "/search") {
        std::string word = findParameter(parameters, "q");
        // The form's query becomes the word's own address, the last field being where the browser
        // is sent: q=dog+house goes to /word/dog%20house, and with lang=fra to
        // /word/dog%20house?lang=fra. The word was decoded above, so it is encoded again here.
        return {303, "text/plain; charset=utf-8", "",
                word.empty() ? "/"
                : english    ? "/word/" + encodeUrlText(word)
                             : "/word/" + encodeUrlText(word) + "?lang=" + encodeUrlText(language)};
    }
    struct Route {
        std::string_view prefix;
        SynsetKey kind;
    };
    constexpr Route kSynsetRoutes[] = {{"/synset/", SynsetKey::Name},
                                       {"/sense/", SynsetKey::SenseKey},
                                       {"/offset/", SynsetKey::Offset},
                                       {"/ili/", SynsetKey::Ili}};
    std::string segment;
    if (takeSegment(path, decodedPath, "/word/", segment))
        return english ? showWordPage(segment) : showLanguageWordPage(segment, language);
    if (takeSegment(path, decodedPath, "/licence/", segment))
        return showLanguageLicencePage(segment);
    // Each prefix ends in a slash and none begins another, so the order of the table does not
    // matter.
    for (const Route& route : kSynsetRoutes) {
        if (takeSegment(path, decodedPath, route.prefix, segment))
            return showSynsetPage(route.kind, segment);
    }
    return showNotFoundPage(decodedPath);
}

}  // namespace

bool decodeUrlText(std::string_view text, UrlPart part, std::string& decoded) {
    decoded.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '%') {
            // Both digits must lie within the text: a '%' with fewer than two characters after it
            // gives -1 for high, and so for low. In dog%1:05 high is 1 but ':' makes low -1, and
            // the path keeps its '%'.
            int high = i + 2 < text.size() ? readHexDigit(text[i + 1]) : -1;
            int low = high >= 0 ? readHexDigit(text[i + 2]) : -1;
            if (low < 0 && part == UrlPart::Path) {
                decoded += c;
                continue;
            }
            if (low < 0) return false;
            // For %C3 this is 12 * 16 + 3 = 195, one byte; the two digits are then skipped, and
            // the loop's own step passes the '%'.
            decoded += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            decoded += part == UrlPart::Query && c == '+' ? ' ' : c;
        }
    }
    // Checked once at the end, not per escape, because one character may span several: %C3%A9 is
    // valid only as a pair.
    return isUtf8(decoded, false);
}

bool decodeQuery(std::string_view query, QueryParameters& parameters) {
    parameters.clear();
    while (!query.empty()) {
        // The text is split at '&' and '=' before it is decoded, so an escaped %26 or %3D stays
        // part of a name or value.
        size_t end = query.find('&');
        std::string_view pair = query.substr(0, end);
        query = end == std::string_view::npos ? "" : query.substr(end + 1);
        // Empty pairs, as in a=1&&b=2, are passed over.
        if (pair.empty()) continue;
        // Only the first '=' divides: q=a=b is q with the value a=b. A name without '=' gets an
        // empty value.
        size_t equals = pair.find('=');
        std::string name;
        std::string value;
        if (!decodeUrlText(pair.substr(0, equals), UrlPart::Query, name)) return false;
        if (equals != std::string_view::npos &&
            !decodeUrlText(pair.substr(equals + 1), UrlPart::Query, value))
            return false;
        parameters.emplace_back(std::move(name), std::move(value));
    }
    return true;
}

std::string findParameter(const QueryParameters& parameters, std::string_view name) {
    for (const auto& [key, value] : parameters) {
        if (key == name) return value;
    }
    return "";
}

// Letters, digits and -_.~ stay; every other byte becomes %XX. A space is written %20 and not '+',
// since decodeUrlText turns '+' into a space only in a query, and this text may go into a path.
std::string encodeUrlText(std::string_view text) {
    std::string encoded;
    for (char c : text) {
        // Without the cast, a byte above 0x7F could be negative where char is signed, and %02X
        // would print its sign-extended value instead of two digits.
        unsigned char u = static_cast<unsigned char>(c);
        bool plain = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') ||
                     c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            encoded += c;
        } else {
            char escape[4];
            std::snprintf(escape, sizeof escape, "%%%02X", u);
            encoded += escape;
        }
    }
    return encoded;
}

CapturedRun runCaptured(const std::vector<std::string>& words) {
    CapturedRun run;
    char* answer = nullptr;
    size_t answerSize = 0;
    char* errors = nullptr;
    size_t errorsSize = 0;
    std::FILE* answers = open_memstream(&answer, &answerSize);
    std::FILE* messages = open_memstream(&errors, &errorsSize);
    if (answers == nullptr || messages == nullptr) {
        if (answers != nullptr) std::fclose(answers);
        if (messages != nullptr) std::fclose(messages);
        // A stream that did open owns a buffer that the caller must free after closing it; for one
        // that did not, the pointer is still null and free does nothing.
        std::free(answer);
        std::free(errors);
        return {kNotFound, "", "velk: cannot keep a command's output"};
    }
    {
        // The inner block ends the redirect before the streams it writes to are closed.
        OutputRedirect redirect(answers, messages);
        std::vector<std::string_view> views(words.begin(), words.end());
        run.status = runCommandWords(views);
    }
    // The buffers and sizes of open_memstream are only sure to be current after a flush or close,
    // so closing comes before the copies below, and the buffers are freed last.
    std::fclose(answers);
    std::fclose(messages);
    run.answer.assign(answer, answerSize);
    run.errors.assign(errors, errorsSize);
    std::free(answer);
    std::free(errors);
    return run;
}

int runServeCommand(Arguments arguments, const Options&) {
    HttpSettings settings;
    bool extra = false;
    bool read = walkArguments(
        arguments,
        [&](size_t& i) {
            std::string_view value;
            if (takeOption(arguments, i, "--port", value)) {
                if (parseNumber(value, 0, 65535, settings.port)) return true;
                reportUsageError("--port takes a number from 0 to 65535");
                return false;
            }
            if (takeOption(arguments, i, "--host", value)) {
                if (value.empty()) {
                    reportUsageError("--host takes an address or a name");
                    return false;
                }
                settings.host = value;
                return true;
            }
            reportUnknownOption(arguments[i]);
            return false;
        },
        [&](std::string_view word) {
            // Only the first stray word is reported; the flag then makes the command end with the
            // usage status instead of starting the server.
            if (!extra) reportUsageError("serve takes no words ('" + std::string(word) + "')");
            extra = true;
        });
    if (!read || extra) return kBadUsage;
    return runHttpServer(settings, routeRequest);
}

}  // namespace velkcli
