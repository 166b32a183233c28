// The velk program's quoting of texts in JSON and Graphviz, judged by the
// readers themselves: Python's json module parses each JSON string back, and
// Graphviz draws each label; both must give the text unchanged. WordNet's
// words hold no '"' or '\', so the full image cannot show a fault here.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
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

std::string writeTemporary(const std::string& name, const std::string& text) {
    std::string path = ::testing::TempDir() + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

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
        std::string path = writeTemporary("quoting.json", document);
        std::string parsed = runCommand(
            "/usr/bin/python3 -c 'import json,sys; "
            "sys.stdout.write(json.load(open(sys.argv[1]))[\"text\"])' " +
            path);
        EXPECT_EQ(parsed, text) << document;
    }
}

TEST(Quoting, GraphvizLabelsShowTheText) {
    for (const char* text : kTexts) {
        std::string graph = "digraph g { n [label=" + velkcli::quoteDot(text) + "]; }\n";
        std::string path = writeTemporary("quoting.dot", graph);
        std::string svg = runCommand(std::string(VELK_DOT_PROGRAM) + " -Tsvg " + path);
        std::string shown = escapeXml(text) + "</text>";
        EXPECT_NE(svg.find(shown.insert(0, 1, '>')), std::string::npos) << graph << svg;
    }
}

}  // namespace
