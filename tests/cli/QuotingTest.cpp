// The velk program's quoting of texts in JSON and Graphviz, judged by the
// readers themselves: Python's json module parses each JSON string back, and
// Graphviz draws each label; both must give the text unchanged. WordNet's
// words hold no '"' or '\', so the full image cannot show a fault here.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "Commands.h"

VELK_IDENTIFY(sQuotingTestId, "QuotingTest.cpp");

namespace {

const char* const kTexts[] = {
    "plain words",     "say \"hi\"",          "back\\slash", "\\\"",
    "ends with \\",    "\"starts quoted",     "a\\nb",       "a\\lb",
    "C:\\path\\\"x\"", "l'\xc3\xa9t\xc3\xa9",
};

std::string runCommand(const std::string& command) {
    std::string output;
    std::FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return output;
    char buffer[4096];
    for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        output.append(buffer, got);
    pclose(pipe);
    return output;
}

// A file of the given text under a name no other process holds, removed
// when done: the temporary folder is shared by every build tree and test run
// on the machine, so a fixed name there lets one run read another's text.
class TemporaryFile {
  public:
    explicit TemporaryFile(const std::string& text)
        : path_(::testing::TempDir() + "velk-quoting-XXXXXX") {
        int descriptor = ::mkstemp(path_.data());
        if (descriptor < 0) {
            ADD_FAILURE() << "cannot make a temporary file " << path_;
            return;
        }
        std::FILE* file = ::fdopen(descriptor, "wb");
        bool written =
            file != nullptr && std::fwrite(text.data(), 1, text.size(), file) == text.size();
        if (file != nullptr ? std::fclose(file) != 0 : ::close(descriptor) != 0) written = false;
        if (!written) ADD_FAILURE() << "cannot write the temporary file " << path_;
    }
    ~TemporaryFile() { std::remove(path_.c_str()); }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

// The text as Graphviz writes it in SVG.
std::string escapeXml(const std::string& text) {
    std::string escaped;
    for (char c : text) {
        switch (c) {
            case '&':
                escaped += "&amp;";
                break;
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            case '"':
                escaped += "&quot;";
                break;
            case '\'':
                escaped += "&#39;";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

TEST(Quoting, JsonStringsParseBackToTheText) {
    for (const char* text : kTexts) {
        std::string document = velkcli::JsonObject().addText("text", text).close();
        TemporaryFile file(document);
        std::string parsed = runCommand(
            "/usr/bin/python3 -c 'import json,sys; "
            "sys.stdout.write(json.load(open(sys.argv[1]))[\"text\"])' " +
            file.path());
        EXPECT_EQ(parsed, text) << document;
    }
}

TEST(Quoting, GraphvizLabelsShowTheText) {
    for (const char* text : kTexts) {
        std::string graph = "digraph g { n [label=" + velkcli::quoteDot(text) + "]; }\n";
        TemporaryFile file(graph);
        std::string svg = runCommand(std::string(VELK_DOT_PROGRAM) + " -Tsvg " + file.path());
        std::string shown = escapeXml(text) + "</text>";
        EXPECT_NE(svg.find(shown.insert(0, 1, '>')), std::string::npos) << graph << svg;
    }
}

}  // namespace
