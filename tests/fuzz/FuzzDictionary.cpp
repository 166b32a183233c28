// Builds images from small dictionaries decoded from the input, in-process:
// the generator's reading, building and writing steps, as velkgen runs them.
// The first byte selects the parts of speech (bits 0-3 in PosCode order, none
// meaning all); the rest is split at each 0x1E byte into the files data.noun,
// index.noun, data.verb, index.verb and so on. A file the input does not
// reach is missing. Every step either refuses the dictionary with GenError
// or hands the next step what it needs.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "Require.h"
#include "VelkGen.h"

VELK_IDENTIFY(sFuzzDictionaryId, "FuzzDictionary.cpp");

namespace {

namespace fs = std::filesystem;

constexpr char kFileSeparator = '\x1e';

// A folder of its own for each input, removed once the input is done:
// libFuzzer ends its runs without calling exit handlers.
class WorkFolder {
  public:
    WorkFolder() {
        std::string pattern = (fs::temp_directory_path() / "velk-fuzz-XXXXXX").string();
        require(mkdtemp(pattern.data()) != nullptr, "temporary folder made");
        path_ = pattern;
    }
    ~WorkFolder() { fs::remove_all(path_); }
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

std::string getFileName(size_t k) {
    return std::string(k % 2 == 0 ? "data." : "index.") + velkgen::kPosNames[k / 2];
}

void writeFiles(const fs::path& folder, std::string_view text) {
    size_t at = 0;
    for (size_t k = 0; k < 2 * velkgen::kPosCount && at <= text.size(); ++k) {
        size_t end = text.find(kFileSeparator, at);
        if (end == std::string_view::npos) end = text.size();
        std::ofstream out(folder / getFileName(k), std::ios::binary);
        out.write(text.data() + at, static_cast<std::streamsize>(end - at));
        require(out.good(), "dictionary file written");
        at = end + 1;
    }
}

void buildFromFolder(const fs::path& folder, const std::array<bool, velkgen::kPosCount>& selected) {
    try {
        velkgen::Dictionary dictionary = velkgen::readDictionary(folder, selected);
        velkgen::ImageSummary summary;
        velkgen::ImageTables tables = velkgen::buildImage(dictionary, summary);
        require(tables.synsetCount == static_cast<int32_t>(dictionary.synsets.size()),
                "one image synset per data line");
        velkgen::ExtraTables extra = velkgen::buildExtra(dictionary, tables);
        require(velkgen::formatOutputs(tables, summary, extra).size() == velkgen::kOutputCount,
                "every file written");
        velkgen::formatReport(tables, summary, dictionary.release);
    } catch (const velkgen::GenError&) {
        // A refused dictionary is the generator's answer to bad input.
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    std::array<bool, velkgen::kPosCount> selected{};
    for (int pos = 0; pos < velkgen::kPosCount; ++pos) {
        selected[pos] = (data[0] & 15) == 0 || (data[0] & (1 << pos)) != 0;
    }
    WorkFolder folder;
    writeFiles(folder.path(), std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
    buildFromFolder(folder.path(), selected);
    return 0;
}
