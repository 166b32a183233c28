// libyaml's events into a YamlTree, with the refusals ParseYaml.h lists.
#include "ParseYaml.h"

#include <yaml.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <memory>
#include <unordered_set>

#include "VelkGen.h"

// Turns the event stream of libyaml into a flat array of nodes in pre-order, with the texts
// gathered in one buffer, and reads that array back through light views. parseYamlFile loads and
// checks the bytes, then TreeBuilder pulls one event at a time: a scalar or the start of a
// collection appends a node, and the end of a collection records where its subtree stops. That
// recorded end is what YamlNode and YamlPairs jump by to reach siblings, values and pairs. While
// building, a stack of open collections decides whether a node is a key or a value and which
// earlier keys it is compared with.
VELK_IDENTIFY(sParseYamlId, "ParseYaml.cpp");

namespace velkgen {

// Reads through tree_ untested, unlike line() and text(), so a node that is none must be ruled out
// first, as isText(), isList() and isMap() do.
YamlKind YamlNode::kind() const {
    return tree_->nodes[index_].kind;
}

int64_t YamlNode::line() const {
    return tree_ ? tree_->nodes[index_].line : 0;
}

std::string_view YamlNode::text() const {
    if (!tree_) return {};
    const YamlTree::Entry& entry = tree_->nodes[index_];
    return std::string_view(tree_->texts).substr(entry.textAt, entry.textSize);
}

std::vector<YamlNode> YamlNode::children() const {
    std::vector<YamlNode> found;
    if (!tree_ || (kind() != YamlKind::List && kind() != YamlKind::Map)) return found;
    // The first child follows its parent directly, and a child's end is its next sibling. For {a:
    // [x, y], b: z} the nodes are map 0, a 1, list 2, x 3, y 4, b 5 and z 6, with the map's end at
    // 7, so the steps are 1, 2, 5, 6.
    for (uint32_t at = index_ + 1; at < tree_->nodes[index_].end; at = tree_->nodes[at].end) {
        found.emplace_back(tree_, at);
    }
    return found;
}

YamlNode YamlNode::operator[](std::string_view key) const {
    if (!isMap()) return {};
    const std::vector<YamlTree::Entry>& nodes = tree_->nodes;
    // A value starts at its key's end and the next key at the value's end; at + 1 would not do,
    // since a key may itself be a collection. The search is linear, and keys that are not text are
    // passed over.
    for (uint32_t at = index_ + 1; at < nodes[index_].end; at = nodes[nodes[at].end].end) {
        if (nodes[at].kind == YamlKind::Text && YamlNode(tree_, at).text() == key) {
            return YamlNode(tree_, nodes[at].end);
        }
    }
    return {};
}

YamlPair YamlPairs::Iterator::operator*() const {
    return {YamlNode(tree_, at_), YamlNode(tree_, tree_->nodes[at_].end)};
}

YamlPairs::Iterator& YamlPairs::Iterator::operator++() {
    at_ = tree_->nodes[tree_->nodes[at_].end].end;  // past the key, then past the value
    return *this;
}

YamlPairs listPairs(const YamlNode& map) {
    // Equal bounds make begin() and end() compare equal, so a loop never dereferences the null
    // tree.
    if (!map.isMap()) return {nullptr, 0, 0};
    return {map.tree_, map.index_ + 1, map.tree_->nodes[map.index_].end};
}

namespace {

// The names of the control characters a reader would most likely meet.
std::string describeControl(unsigned value) {
    switch (value) {
        case '\t':
            return "a tab";
        case '\n':
            return "a line break";
        case '\r':
            return "a carriage return";
        case 0x1B:
            return "an escape (U+001B), which starts a terminal's control sequences";
        default: {
            char code[16];
            std::snprintf(code, sizeof code, "U+%04X", value);
            return std::string("the control character ") + code;
        }
    }
}

// The first control character of a text (C0, DEL or C1), or -1; the text is
// UTF-8, which libyaml has checked.
int findControl(std::string_view text) {
    for (size_t k = 0; k < text.size(); ++k) {
        auto byte = static_cast<unsigned char>(text[k]);
        if (byte < 0x20 || byte == 0x7F) return byte;
        // U+0080 to U+009F: C2 80 to C2 9F.
        if (byte == 0xC2 && k + 1 < text.size()) {
            // After a lead byte C2 the second byte equals the code point, so it can be returned as
            // it is: C2 85 is U+0085.
            auto next = static_cast<unsigned char>(text[k + 1]);
            if (next >= 0x80 && next <= 0x9F) return next;
        }
    }
    return -1;
}

bool isNullText(const yaml_event_t& event) {
    const auto& scalar = event.data.scalar;
    // Only an untagged, unquoted scalar can be null: "null" or '~' in quotes stays a text. A key
    // with nothing after its colon arrives as an empty plain scalar and so counts as null.
    if (scalar.style != YAML_PLAIN_SCALAR_STYLE || scalar.tag) return false;
    std::string_view text(reinterpret_cast<const char*>(scalar.value), scalar.length);
    return text.empty() || text == "~" || text == "null" || text == "Null" || text == "NULL";
}

class TreeBuilder {
  public:
    TreeBuilder(YamlTree& tree, const std::string& content) : tree_(tree), content_(content) {}

    void build() {
        // The deleter frees the parser when an exception from a refusal leaves the loop, not only
        // at its normal end.
        std::unique_ptr<yaml_parser_t, void (*)(yaml_parser_t*)> parser(new yaml_parser_t,
                                                                        [](yaml_parser_t* p) {
                                                                            yaml_parser_delete(p);
                                                                            delete p;
                                                                        });
        if (!yaml_parser_initialize(parser.get())) throw std::bad_alloc();
        // libyaml reads from this memory without copying it, so content_ has to stay alive and
        // unchanged until the loop ends.
        yaml_parser_set_input_string(
            parser.get(), reinterpret_cast<const unsigned char*>(content_.data()), content_.size());
        for (bool done = false; !done;) {
            yaml_event_t event;
            if (!yaml_parser_parse(parser.get(), &event)) failOnParser(*parser);
            // Frees the event even when take() throws. The scalar's bytes belong to the event, so
            // take() must copy what the tree keeps.
            std::unique_ptr<yaml_event_t, void (*)(yaml_event_t*)> held(&event, yaml_event_delete);
            done = event.type == YAML_STREAM_END_EVENT;
            take(event);
        }
    }

  private:
    struct Open {
        uint32_t node;
        bool map;
        bool atKey = true;    // a mapping's next node is a key
        // Open mappings share keys_ as a stack: each one's keys run from here to the end while it
        // is the innermost, and closing it cuts the vector back to this point.
        size_t keysFrom = 0;  // its text keys in keys_
        size_t keySet = 0;    // 1 + its index in keySets_ once it has many keys
    };

    // A mapping's keys are compared one by one while it has few (a synset,
    // a sense), and hashed once it has many (a file's synsets or lemmas).
    static constexpr size_t kKeysCompared = 16;

    // Hashes and compares a mapping's key nodes by their texts, which stay
    // where they are while the buffer grows.
    struct KeyText {
        const YamlTree* tree;
        // The view is made anew from the node's offsets at each call; a stored one would dangle
        // once an append to texts moved the buffer.
        std::string_view operator()(uint32_t node) const { return YamlNode(tree, node).text(); }
    };
    struct KeyHash {
        KeyText text;
        size_t operator()(uint32_t node) const { return std::hash<std::string_view>()(text(node)); }
    };
    struct KeyEqual {
        KeyText text;
        bool operator()(uint32_t a, uint32_t b) const { return text(a) == text(b); }
    };
    using KeySet = std::unordered_set<uint32_t, KeyHash, KeyEqual>;

    [[noreturn]] void fail(int64_t line, const std::string& message) const {
        failAt({tree_.path, line}, message);
    }

    [[noreturn]] void failOnParser(const yaml_parser_t& parser) const {
        std::string problem = parser.problem ? parser.problem : "unknown error";
        if (parser.error == YAML_MEMORY_ERROR) throw std::bad_alloc();
        if (parser.error == YAML_READER_ERROR) {
            // The reader names a byte offset, not a line.
            size_t offset = std::min(parser.problem_offset, content_.size());
            int64_t line = std::count(content_.begin(), content_.begin() + offset, '\n') + 1;
            fail(line,
                 "bad YAML: " + problem + (parser.problem_value >= 0 ? " (byte " : "") +
                     (parser.problem_value >= 0 ? formatByte(parser.problem_value) + ")" : ""));
        }
        std::string context = parser.context ? std::string(parser.context) + ": " : "";
        fail(static_cast<int64_t>(parser.problem_mark.line) + 1, "bad YAML: " + context + problem);
    }

    static std::string formatByte(int value) {
        char text[8];
        std::snprintf(text, sizeof text, "0x%02X", static_cast<unsigned>(value) & 0xFFu);
        return text;
    }

    void take(const yaml_event_t& event) {
        // libyaml counts lines from 0, messages and nodes from 1.
        int64_t line = static_cast<int64_t>(event.start_mark.line) + 1;
        switch (event.type) {
            case YAML_DOCUMENT_START_EVENT:
                if (documents_++ > 0) fail(line, "a second YAML document in the file");
                break;
            case YAML_ALIAS_EVENT:
                fail(line, "a YAML alias (*" +
                               std::string(reinterpret_cast<const char*>(event.data.alias.anchor)) +
                               "): the edition writes every text out, and an alias could repeat "
                               "one without bound");
            case YAML_SCALAR_EVENT:
                addScalar(event, line);
                break;
            case YAML_SEQUENCE_START_EVENT:
            case YAML_MAPPING_START_EVENT:
                open(event.type == YAML_MAPPING_START_EVENT, line);
                break;
            case YAML_SEQUENCE_END_EVENT:
            case YAML_MAPPING_END_EVENT:
                // Every node added since the collection opened lies inside it, so the current size
                // is the index after its subtree. Until now end held only the index + 1 that
                // addNode gave it.
                tree_.nodes[stack_.back().node].end = static_cast<uint32_t>(tree_.nodes.size());
                keys_.resize(stack_.back().keysFrom);
                // Only the innermost collection receives keys, so sets are created and dropped in
                // nesting order and the last one belongs to the mapping being closed.
                if (stack_.back().keySet) keySets_.pop_back();
                stack_.pop_back();
                break;
            default:
                break;
        }
    }

    uint32_t addNode(YamlKind kind, int64_t line) {
        // Stops short of the largest uint32_t so that index + 1, and any end taken from the size,
        // still fits.
        if (tree_.nodes.size() >= std::numeric_limits<uint32_t>::max() - 1) {
            fail(line, "more YAML nodes than a file may hold");
        }
        auto index = static_cast<uint32_t>(tree_.nodes.size());
        YamlTree::Entry entry;
        entry.kind = kind;
        entry.line = static_cast<uint32_t>(line);
        entry.end = index + 1;
        tree_.nodes.push_back(entry);
        return index;
    }

    // The node is a key when the open mapping expects one; a text key is
    // refused when the mapping holds it already.
    void placeNode(uint32_t node, int64_t line) {
        if (stack_.empty() || !stack_.back().map) return;
        Open& map = stack_.back();
        // Flipped before the test, so atKey being true again means this node was a value. For "a:
        // 1" the flag goes to false at a, which is checked, and back to true at 1, which returns.
        // Keys that are null or collections flip it too but are not compared.
        map.atKey = !map.atKey;
        if (map.atKey || tree_.nodes[node].kind != YamlKind::Text) return;
        std::string_view text = YamlNode(&tree_, node).text();
        uint32_t first = node;
        if (map.keySet) {
            // insert() yields the node already in the set when the texts are equal, so first then
            // differs from node and the key is refused below.
            first = *keySets_[map.keySet - 1].insert(node).first;
        } else {
            for (size_t k = map.keysFrom; k < keys_.size() && first == node; ++k) {
                if (YamlNode(&tree_, keys_[k]).text() == text) first = keys_[k];
            }
            keys_.push_back(node);
            // The 17th key moves the whole group into a set and gives its place in keys_ back. The
            // loop above has already compared that key, so a duplicate among the 17 is still
            // caught by first.
            if (keys_.size() - map.keysFrom > kKeysCompared) {
                KeyText texts{&tree_};
                keySets_.emplace_back(keys_.begin() + static_cast<ptrdiff_t>(map.keysFrom),
                                      keys_.end(), 0, KeyHash{texts}, KeyEqual{texts});
                keys_.resize(map.keysFrom);
                map.keySet = keySets_.size();
            }
        }
        if (first != node) {
            fail(line, "a second key " + quoteField(text) + " in one mapping (the first at line " +
                           std::to_string(tree_.nodes[first].line) + ")");
        }
    }

    void addScalar(const yaml_event_t& event, int64_t line) {
        const auto& scalar = event.data.scalar;
        std::string_view text(reinterpret_cast<const char*>(scalar.value), scalar.length);
        // findControl would catch a NUL too, but only with its general wording.
        if (text.find('\0') != std::string_view::npos) {
            fail(line, "a text holds a NUL character (\\0), which would end it early");
        }
        // This runs on the text after libyaml's folding: a plain text wrapped over two lines holds
        // a space there and passes, while a literal block that keeps its line break is refused.
        if (int control = findControl(text); control >= 0) {
            fail(line, "the text " + quoteField(text) + " holds " + describeControl(control));
        }
        uint32_t node = addNode(isNullText(event) ? YamlKind::Null : YamlKind::Text, line);
        // The text's place must be filled in before placeNode, which reads the node's text to
        // compare keys.
        tree_.nodes[node].textAt = static_cast<uint32_t>(tree_.texts.size());
        tree_.nodes[node].textSize = static_cast<uint32_t>(text.size());
        tree_.texts.append(text);
        placeNode(node, line);
    }

    void open(bool map, int64_t line) {
        // Counts open collections, not scalars: with 64 open, a 65th is refused, while a scalar
        // inside the 64th is still taken.
        if (stack_.size() >= static_cast<size_t>(kYamlDepthLimit)) {
            fail(line, "nested deeper than " + std::to_string(kYamlDepthLimit) + " levels");
        }
        uint32_t node = addNode(map ? YamlKind::Map : YamlKind::List, line);
        // Must come before the push: the new node is a key or value of the enclosing mapping, and
        // after the push it would be taken for a key of itself.
        placeNode(node, line);
        stack_.push_back({node, map, true, keys_.size(), 0});
    }

    YamlTree& tree_;
    const std::string& content_;
    std::vector<Open> stack_;
    std::vector<uint32_t> keys_;   // the text keys of the open mappings with few
    std::vector<KeySet> keySets_;  // those of the open mappings with many
    int documents_ = 0;
};

}  // namespace

YamlTree parseYamlFile(const std::filesystem::path& path) {
    YamlTree tree;
    tree.path = path.string();
    std::string content = readWholeFile(path);
    // Keeps byte positions and line numbers of the file within the uint32_t fields of an entry.
    if (content.size() >= std::numeric_limits<uint32_t>::max()) {
        throw GenError(tree.path + ": a file of " + std::to_string(content.size()) +
                       " bytes, more than a YAML file of the edition may hold");
    }
    checkLastLineEnds(content, tree.path);
    // Half the file's size is only a starting guess; the buffer grows if needed, and the spare
    // room is given back after the build.
    tree.texts.reserve(content.size() / 2);
    TreeBuilder(tree, content).build();
    tree.texts.shrink_to_fit();
    tree.nodes.shrink_to_fit();
    // Nodes hold the tree's address, so views should be taken from the tree where it comes to
    // rest, since moving or copying it does not carry them along.
    return tree;
}

}  // namespace velkgen
