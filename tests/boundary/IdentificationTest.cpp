// Every module and private header compiled into a shared library carries its
// four-line identification block there, as `strings -a` or `what` finds it in
// the file: the project's version as its revision, or none for the generated
// modules.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "VelkIdentify.h"

VELK_IDENTIFY(sIdentificationTestId, "IdentificationTest.cpp");

namespace {

std::vector<std::string> splitNames(const std::string& list) {
    std::vector<std::string> names;
    std::istringstream in(list);
    for (std::string name; std::getline(in, name, ',');) names.push_back(name);
    return names;
}

// The block of <name> in <bytes>, from its first line to its last, or "".
std::string findBlock(const std::string& bytes, const std::string& name) {
    const std::string first = "@(#)$Workfile: " + name + " $\n";
    const std::string last = "@(#)---------:";
    size_t at = bytes.find(first);
    if (at == std::string::npos) return "";
    size_t end = bytes.find(last, at);
    return end == std::string::npos ? "" : bytes.substr(at, end + last.size() - at);
}

TEST(LibraryIdentification, EveryModuleCarriesItsBlock) {
    std::ifstream in(VELK_LIBRARY_FILE, std::ios::binary);
    ASSERT_TRUE(in) << VELK_LIBRARY_FILE;
    std::string bytes(std::istreambuf_iterator<char>(in), {});
    std::vector<std::string> modules = splitNames(VELK_LIBRARY_MODULES);
    EXPECT_GE(modules.size(), 10u);
    for (const std::string& name : modules) {
        std::string block = findBlock(bytes, name);
        std::string head = "@(#)$Workfile: " + name + " $\n";
        std::string tail = "@(#)    $Date: $\n@(#)---------:";
        EXPECT_TRUE(block == head + "@(#)$Revision: " VELK_VERSION_STRING " $\n" + tail ||
                    block == head + "@(#)$Revision: $\n" + tail)
            << name << " in " << VELK_LIBRARY_FILE << ": \"" << block << "\"";
    }
}

}  // namespace
