// One YAML file of the Open English WordNet's edition read into a small
// tree: libyaml's event parser (Debian's libyaml-dev) over the file's bytes,
// each node a few numbers and its text in one buffer per file, so that a
// file of the edition costs little more than its own size. What no file of
// the edition holds, and what would make a text mean something else than
// it shows, is refused here with the file and line, whatever the field:
// aliases, a key twice in one mapping, a NUL or another control character
// in a text, nesting past kYamlDepthLimit, a second document, a file that
// does not end its last line. ReadEdition.cpp gives the fields their
// meaning.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace velkgen {

// The deepest nesting read; the edition's files nest 6 deep.
constexpr int kYamlDepthLimit = 64;

enum class YamlKind : uint8_t { Null, Text, List, Map };

struct YamlTree;
class YamlPairs;

// A node of a tree, or none (a key a mapping does not hold). A node is a
// view: its tree must outlive it.
class YamlNode {
  public:
    YamlNode() = default;
    YamlNode(const YamlTree* tree, uint32_t index) : tree_(tree), index_(index) {}

    explicit operator bool() const { return tree_ != nullptr; }
    YamlKind kind() const;
    bool isText() const { return tree_ && kind() == YamlKind::Text; }
    bool isList() const { return tree_ && kind() == YamlKind::List; }
    bool isMap() const { return tree_ && kind() == YamlKind::Map; }
    // From 1.
    int64_t line() const;
    // A text node's text ("" for the others).
    std::string_view text() const;
    // A mapping's value of the text key, or none.
    YamlNode operator[](std::string_view key) const;
    // A list's items, or a mapping's keys and values in turn.
    std::vector<YamlNode> children() const;

  private:
    friend YamlPairs listPairs(const YamlNode& map);
    const YamlTree* tree_ = nullptr;
    uint32_t index_ = 0;
};

// A mapping's key and value.
struct YamlPair {
    YamlNode key;
    YamlNode value;
};

// A mapping's pairs in order, stepped through without a copy (none for a
// node that is no mapping).
class YamlPairs {
  public:
    class Iterator {
      public:
        Iterator(const YamlTree* tree, uint32_t at) : tree_(tree), at_(at) {}
        YamlPair operator*() const;
        Iterator& operator++();
        bool operator!=(const Iterator& other) const { return at_ != other.at_; }

      private:
        const YamlTree* tree_;
        uint32_t at_;
    };
    YamlPairs(const YamlTree* tree, uint32_t from, uint32_t to)
        : tree_(tree), from_(from), to_(to) {}
    Iterator begin() const { return {tree_, from_}; }
    Iterator end() const { return {tree_, to_}; }

  private:
    const YamlTree* tree_;
    uint32_t from_;
    uint32_t to_;
};

YamlPairs listPairs(const YamlNode& map);

struct YamlTree {
    struct Entry {
        uint32_t textAt = 0;
        uint32_t textSize = 0;
        uint32_t end = 0;  // the index after its subtree: nodes are in pre-order
        uint32_t line = 0;
        YamlKind kind = YamlKind::Null;
    };
    std::string path;
    std::string texts;
    std::vector<Entry> nodes;  // empty for a file without a document

    YamlNode root() const { return nodes.empty() ? YamlNode() : YamlNode(this, 0); }
};

// The file read and parsed; a GenError names the file, and the line where
// there is one, and the reason.
YamlTree parseYamlFile(const std::filesystem::path& path);

}  // namespace velkgen
