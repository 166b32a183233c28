// The built shared object: its ten exports resolve by their plain names, its
// dynamic symbol table offers nothing else of ours, and it runs no code of
// ours when it is loaded or unloaded.
#include <dlfcn.h>
#include <elf.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

// A set, so that comparing it with the names found in the symbol table ignores their order.
const std::set<std::string> kExports = {
    "getVelkVersion",      "getVelkSynsetCount", "getVelkSenseFanout",     "enumVelkLemmas",
    "enumVelkSynsetWords", "getVelkSynsetGloss", "enumVelkSynsetChildren", "calcVelkDistances",
    "calcVelkDepth",       "calcVelkSearchInfos"};

// Start-up and shut-down code the compiler's own start files put into every
// shared object, and the sanitizers' registration of instrumented globals
// (GCC names those after their reserved priority 99).
bool isToolchainCode(const std::string& name) {
    static const std::set<std::string> kNames = {
        "_init",           "_fini", "frame_dummy", "__do_global_dtors_aux", "asan.module_ctor",
        "asan.module_dtor"};
    // Matched by prefix because the rest of these names varies from one object to another.
    return kNames.count(name) != 0 || name.starts_with("_sub_I_00099_") ||
           name.starts_with("_sub_D_00099_");
}

// A minimal reader of a 64-bit ELF file's sections and symbols.
class ElfFile {
  public:
    // Reads the whole file into memory; the other methods work on that copy. A file too short for
    // an ELF header returns early with valid_ still false, so valid() has to be checked before
    // anything else is asked.
    explicit ElfFile(const char* path) {
        std::ifstream in(path, std::ios::binary);
        bytes_.assign(std::istreambuf_iterator<char>(in), {});
        if (bytes_.size() < sizeof(Elf64_Ehdr)) return;
        header_ = at<Elf64_Ehdr>(0);
        valid_ = std::memcmp(header_.e_ident, ELFMAG, SELFMAG) == 0 &&
                 header_.e_ident[EI_CLASS] == ELFCLASS64;
    }
    bool valid() const { return valid_; }

    // Section names are offsets into the string table that e_shstrndx points out. The result
    // points into bytes_, so it lives as long as this object, and it is null when no section has
    // the name.
    const Elf64_Shdr* findSection(const std::string& name) const {
        const Elf64_Shdr names = section(header_.e_shstrndx);
        for (int i = 0; i < header_.e_shnum; ++i) {
            const Elf64_Shdr* s = sectionPointer(i);
            if (name == text(names, s->sh_name)) return s;
        }
        return nullptr;
    }

    struct Symbol {
        std::string name;
        Elf64_Sym entry;
    };

    // The two names must be a matching pair, .symtab with .strtab or .dynsym with .dynstr, because
    // st_name is an offset into that string table. A missing section gives an empty list, which a
    // caller cannot tell from an empty table.
    std::vector<Symbol> symbols(const std::string& table, const std::string& strings) const {
        std::vector<Symbol> result;
        const Elf64_Shdr* symtab = findSection(table);
        const Elf64_Shdr* strtab = findSection(strings);
        if (symtab == nullptr || strtab == nullptr) return result;
        for (size_t k = 0; k < symtab->sh_size / sizeof(Elf64_Sym); ++k) {
            Elf64_Sym sym = at<Elf64_Sym>(symtab->sh_offset + k * sizeof(Elf64_Sym));
            result.push_back({text(*strtab, sym.st_name), sym});
        }
        return result;
    }

    // The code addresses an init or fini array holds, relocations applied.
    std::vector<uint64_t> addressesIn(const std::string& arrayName) const {
        std::vector<uint64_t> result;
        const Elf64_Shdr* array = findSection(arrayName);
        if (array == nullptr) return result;
        for (uint64_t k = 0; k < array->sh_size / 8; ++k) {
            // The same slot has two positions: its address once loaded, which relocations refer
            // to, and its offset in the file, where the stored bytes are. With sh_addr 0x3000,
            // entry 2 has the address 0x3010.
            uint64_t slot = array->sh_addr + 8 * k;
            uint64_t value = at<uint64_t>(array->sh_offset + 8 * k);
            result.push_back(relocatedValue(slot, value));
        }
        return result;
    }

    // The values of the dynamic section's entries with one of these tags.
    std::vector<uint64_t> dynamicEntries(std::initializer_list<int64_t> tags) const {
        std::vector<uint64_t> result;
        const Elf64_Shdr* dynamic = findSection(".dynamic");
        if (dynamic == nullptr) return result;
        for (size_t k = 0; k < dynamic->sh_size / sizeof(Elf64_Dyn); ++k) {
            Elf64_Dyn entry = at<Elf64_Dyn>(dynamic->sh_offset + k * sizeof(Elf64_Dyn));
            for (int64_t tag : tags) {
                // d_un is a union of a value and an address of the same size, so d_val also serves
                // for tags such as DT_INIT that hold an address.
                if (entry.d_tag == tag) result.push_back(entry.d_un.d_val);
            }
        }
        return result;
    }

    // The DT_SONAME entry holds an offset into .dynstr, not the name itself. Anything but exactly
    // one such entry gives the placeholder.
    std::string soname() const {
        std::vector<uint64_t> names = dynamicEntries({DT_SONAME});
        const Elf64_Shdr* strings = findSection(".dynstr");
        if (names.size() != 1 || strings == nullptr) return "<no soname>";
        return text(*strings, static_cast<uint32_t>(names[0]));
    }

    // Searches .symtab rather than .dynsym, since start-up code is usually local and not exported.
    // Without a function starting at exactly this address it returns a placeholder, which
    // isToolchainCode does not accept, so an unnamed address fails the test.
    std::string nameFunctionAt(uint64_t address) const {
        for (const Symbol& symbol : symbols(".symtab", ".strtab")) {
            if (ELF64_ST_TYPE(symbol.entry.st_info) == STT_FUNC && symbol.entry.st_value == address)
                return symbol.name;
        }
        return "<no symbol at " + std::to_string(address) + ">";
    }

  private:
    template <typename T>
    T at(uint64_t offset) const {
        T value{};
        // Copied with memcpy because a file offset need not be aligned for T. A read that would
        // pass the end of the file leaves the value zeroed.
        if (offset + sizeof(T) <= bytes_.size()) std::memcpy(&value, &bytes_[offset], sizeof(T));
        return value;
    }
    Elf64_Shdr section(int index) const {
        return at<Elf64_Shdr>(header_.e_shoff + index * sizeof(Elf64_Shdr));
    }
    const Elf64_Shdr* sectionPointer(int index) const {
        return reinterpret_cast<const Elf64_Shdr*>(
            &bytes_[header_.e_shoff + index * sizeof(Elf64_Shdr)]);
    }
    std::string text(const Elf64_Shdr& strings, uint32_t offset) const {
        return std::string(&bytes_[strings.sh_offset + offset]);
    }
    // In a shared object an init array slot may be filled only at load time. An R_X86_64_RELATIVE
    // relocation stores load base plus addend there, so the addend is the address that symbol
    // values use. A slot without such a relocation keeps the value in the file.
    uint64_t relocatedValue(uint64_t slot, uint64_t value) const {
        const Elf64_Shdr* rela = findSection(".rela.dyn");
        if (rela == nullptr) return value;
        for (size_t k = 0; k < rela->sh_size / sizeof(Elf64_Rela); ++k) {
            Elf64_Rela entry = at<Elf64_Rela>(rela->sh_offset + k * sizeof(Elf64_Rela));
            if (entry.r_offset == slot && ELF64_R_TYPE(entry.r_info) == R_X86_64_RELATIVE)
                return static_cast<uint64_t>(entry.r_addend);
        }
        return value;
    }

    std::vector<char> bytes_;
    Elf64_Ehdr header_{};
    bool valid_ = false;
};

class BoundaryLibraryFile : public testing::Test {
  protected:
    // The file is read once for the whole suite and shared by its tests, which only read from it.
    static void SetUpTestSuite() { library_ = new ElfFile(VELK_LIBRARY_FILE); }
    static void TearDownTestSuite() { delete library_; }
    void SetUp() override { ASSERT_TRUE(library_->valid()) << VELK_LIBRARY_FILE; }
    static ElfFile* library_;
};

ElfFile* BoundaryLibraryFile::library_ = nullptr;

TEST_F(BoundaryLibraryFile, EveryExportResolvesThroughDlsymByItsPlainName) {
    // RTLD_NOW resolves undefined functions at once, so a missing dependency fails here and not in
    // a later call; RTLD_LOCAL keeps the library's symbols out of the global scope.
    void* handle = dlopen(VELK_LIBRARY_FILE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle, nullptr) << dlerror();
    for (const std::string& name : kExports)
        EXPECT_NE(dlsym(handle, name.c_str()), nullptr) << name;
    auto getVersion = reinterpret_cast<int (*)(int*, int*)>(dlsym(handle, "getVelkVersion"));
    ASSERT_NE(getVersion, nullptr);
    int major = -1, minor = -1;
    EXPECT_EQ(getVersion(&major, &minor), 0);
    EXPECT_EQ(major, 0);
    EXPECT_EQ(minor, 72);
    EXPECT_EQ(dlsym(handle, "getSynsetCount"), nullptr) << "an internal function is visible";
    EXPECT_EQ(dlsym(handle, "gGlossBuffer"), nullptr) << "an internal variable is visible";
    EXPECT_EQ(dlclose(handle), 0);
}

// What the dynamic symbol table defines: the ten functions, and no other
// function or data of ours (the version node is an absolute symbol).
TEST_F(BoundaryLibraryFile, DynamicSymbolTableDefinesExactlyTheTenFunctions) {
    std::set<std::string> functions, others;
    for (const ElfFile::Symbol& symbol : library_->symbols(".dynsym", ".dynstr")) {
        // Undefined entries are the library's imports, not something it offers.
        if (symbol.entry.st_shndx == SHN_UNDEF || symbol.entry.st_shndx == SHN_ABS) continue;
        int type = ELF64_ST_TYPE(symbol.entry.st_info);
        (type == STT_FUNC || type == STT_GNU_IFUNC ? functions : others).insert(symbol.name);
    }
    EXPECT_EQ(functions, kExports);
    EXPECT_THAT(others, testing::IsEmpty());
}

// The references that only tests and benchmarks run (src/ReferencePasses.cpp)
// stay out of the library; the reference distance walk, which serves
// negative weights, is in it, and shows the symbol table was read.
TEST_F(BoundaryLibraryFile, HoldsNoCodeOnlyTestsRun) {
    bool distanceWalk = false;
    for (const ElfFile::Symbol& symbol : library_->symbols(".symtab", ".strtab")) {
        // Searched as a substring because C++ names in the table are mangled, with the function's
        // name embedded in a longer one.
        distanceWalk |= symbol.name.find("runReferenceDistances") != std::string::npos;
        for (const char* name : {"runReferenceDepth", "runReferencePaths",
                                 "enumerateLemmasByFullPass", "sReferencePassesId"}) {
            EXPECT_EQ(symbol.name.find(name), std::string::npos) << symbol.name;
        }
    }
    // Without this, a library stripped of .symtab would pass the absence checks simply because the
    // loop had nothing to look at.
    EXPECT_TRUE(distanceWalk);
}

TEST_F(BoundaryLibraryFile, SonameCarriesTheInterfaceMajorVersion) {
    EXPECT_EQ(library_->soname(), "libvelk.so.0");
}

TEST_F(BoundaryLibraryFile, RunsNoStartUpOrShutDownCodeOfOurs) {
    // DT_INIT and DT_FINI each give the address of one function, while the arrays below can hold
    // many; both kinds go into one list. Arrays the library lacks add nothing.
    std::vector<uint64_t> code = library_->dynamicEntries({DT_INIT, DT_FINI});
    for (const char* array : {".init_array", ".fini_array", ".ctors", ".dtors", ".preinit_array"}) {
        for (uint64_t address : library_->addressesIn(array)) code.push_back(address);
    }
    for (uint64_t address : code) {
        EXPECT_TRUE(isToolchainCode(library_->nameFunctionAt(address)))
            << library_->nameFunctionAt(address);
    }
    // GCC and Clang give this prefix to the functions they generate for a source file's dynamic
    // initialisation, so a global that needs a constructor at load time would show up here by
    // name.
    for (const ElfFile::Symbol& symbol : library_->symbols(".symtab", ".strtab")) {
        EXPECT_THAT(symbol.name, testing::Not(testing::StartsWith("_GLOBAL__sub_")));
    }
}

}  // namespace
