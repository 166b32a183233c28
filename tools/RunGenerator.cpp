// The command line and the whole run of the generator.
#include <csignal>
#include <iostream>
#include <system_error>

#include "VelkGen.h"
#include "VelkLanguagesGen.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

// Turns the command line into one run of the generator and the outcome into a process status.
// runGenerator parses the arguments and passes them to generateImage, which reads the dictionary,
// builds the image, derives the extra tables from both and only then writes the outputs. Failures
// travel as exceptions to runGenerator, which prints the message and returns 1.
VELK_IDENTIFY(sRunGeneratorId, "RunGenerator.cpp");

namespace velkgen {

namespace {

constexpr const char* kUsage =
    "usage: velkgen --input DIR --output DIR [--pos noun,verb,adj,adv] [--release NAME] "
    "[--quiet] [--initializers]\n"
    "       velkgen --input DIR --languages DIR [--ili DIR] --output DIR [--release NAME] "
    "[--quiet]";

// Advances k onto the value, so the caller's loop increment moves on to the next option.
const std::string& takeValue(const std::vector<std::string>& args, size_t& k) {
    if (k + 1 >= args.size()) throw GenError(args[k] + " needs a value\n" + kUsage);
    return args[++k];
}

}  // namespace

std::array<bool, kPosCount> parsePosList(const std::string& list) {
    std::array<bool, kPosCount> selected{};
    size_t at = 0;
    // The <= lets an empty last item reach the name check: "noun," gives at = 5, the list's size,
    // and so an empty name, which is refused, as is an empty list. For "noun,verb", at goes 0, 5,
    // 10 and the loop ends.
    while (at <= list.size()) {
        size_t end = list.find(',', at);
        if (end == std::string::npos) end = list.size();
        std::string name = list.substr(at, end - at);
        int pos = 0;
        while (pos < kPosCount && name != kPosNames[pos]) ++pos;
        if (pos == kPosCount) {
            throw GenError("--pos: unknown part of speech '" + name +
                           "' (use noun, verb, adj, adv)");
        }
        selected[pos] = true;
        at = end + 1;
    }
    return selected;
}

Options parseOptions(const std::vector<std::string>& args) {
    Options options;
    for (size_t k = 0; k < args.size(); ++k) {
        if (args[k] == "--input") {
            options.input = takeValue(args, k);
        } else if (args[k] == "--output") {
            options.output = takeValue(args, k);
        } else if (args[k] == "--pos") {
            options.selected = parsePosList(takeValue(args, k));
        } else if (args[k] == "--release") {
            options.release = takeValue(args, k);
            if (options.release.empty()) throw GenError("--release needs a name");
        } else if (args[k] == "--languages") {
            options.languages = takeValue(args, k);
        } else if (args[k] == "--ili") {
            options.ili = takeValue(args, k);
        } else if (args[k] == "--quiet") {
            options.quiet = true;
        } else if (args[k] == "--initializers") {
            options.initializers = true;
        } else {
            throw GenError("unknown argument '" + args[k] + "'\n" + kUsage);
        }
    }
    if (options.input.empty() || options.output.empty()) throw GenError(kUsage);
    if (!options.ili.empty() && options.languages.empty()) {
        throw GenError("--ili goes with --languages\n" + std::string(kUsage));
    }
    return options;
}

namespace {

// The languages module over the dictionary's synsets, in place of the
// image.
void generateLanguages(const Options& options) {
    removeStaleTemporaries(options.output);
    Dictionary dictionary = readDictionary(options.input, {true, true, true, true});
    if (!options.release.empty()) dictionary.release = options.release;
    noteDebianVariant(dictionary);
    LanguageSet set = readLanguages(options.languages, options.ili, dictionary);
    writeOutputs(options.output, {formatLanguagesModule(set)});
    if (!options.quiet) std::cout << formatLanguagesReport(set);
}

// The memory of what a step freed, back to the system: the dictionary's
// records are small blocks, which the outputs' large texts could not reuse.
void giveBackFreedMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

void runSteps(const Options& options, std::string& step) {
    removeStaleTemporaries(options.output);
    step = "reading " + options.input.string();
    Dictionary dictionary = readDictionary(options.input, options.selected);
    giveBackFreedMemory();  // the reading's own records and files
    if (!options.release.empty()) dictionary.release = options.release;
    // After --release, which the build gives ("WordNet 3.0" for Debian's
    // files too): what the files hold tells Debian's.
    noteDebianVariant(dictionary);
    step = "building the image";
    ImageSummary summary;
    ImageTables tables;
    try {
        tables = buildImage(dictionary, summary);
    } catch (const LimitError& error) {
        throw GenError(options.input.string() + ": " + error.what());
    }
    ExtraTables extra = buildExtra(dictionary, tables);
    // The tables hold all the outputs need: the dictionary's memory is
    // given back before the text of the outputs is made.
    dictionary = Dictionary();
    tables.lemmas = {};
    giveBackFreedMemory();
    summary.notes.unmatchedTagCounts = extra.unmatchedTagCounts;
    step = "writing " + options.output.string();
    writeOutputs(options.output, formatOutputs(tables, summary, extra, options.initializers));
    if (!options.quiet) std::cout << formatReport(tables, summary, extra.release);
}

// The steps, with a failed allocation named by the step it stopped.
void generateImage(const Options& options) {
    std::string step = "starting";
    try {
        runSteps(options, step);
    } catch (const std::bad_alloc&) {
        throw GenError("out of memory " + step +
                       ": an allocation failed (std::bad_alloc); the process may not have the "
                       "few hundred megabytes a full image takes (see ulimit -v)");
    }
}

}  // namespace

int runGenerator(const std::vector<std::string>& args) {
    // A file size limit would end the process by SIGXFSZ in the middle of a
    // write, with no message and a temporary left behind; ignored, the write
    // fails with EFBIG, which writeOutputs reports after removing its
    // temporaries.
    std::signal(SIGXFSZ, SIG_IGN);
    try {
        Options options = parseOptions(args);
        if (options.languages.empty()) {
            generateImage(options);
        } else {
            generateLanguages(options);
        }
        return 0;
    } catch (const std::system_error& error) {
        std::cerr << "velkgen: the system refused a resource: " << error.what() << " ("
                  << error.code().message() << ")\n";
    } catch (const std::exception& error) {
        std::cerr << "velkgen: " << error.what() << "\n";
    }
    return 1;
}

}  // namespace velkgen
