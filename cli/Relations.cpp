// Relation names: Velk.h's RelationCode names and NLTK's method names, one
// table for every command that takes a relation.
#include <cstdio>
#include <string>

#include "Commands.h"

// Holds two fixed tables of relation names and the functions that translate between names, numeric
// codes and edge labels. A name typed by the user goes through findRelationName, which yields a
// table entry; matchesRelation then tests an edge's code and instance flag against such an entry.
// In the other direction, nameRelation and labelEdge turn an edge's code back into text by
// indexing the first table, so that table's order must follow the codes. runRelationsCommand lists
// both tables as text or JSON.
VELK_IDENTIFY(sRelationsId, "Relations.cpp");

namespace velkcli {

namespace {

using enum InstanceKind;

// Indexed by RelationCode; each follows both plain and instance edges. The
// name is the code's own, spelt by the preprocessor.
#define VELK_RELATION_NAME(code) \
    { #code, code, Either }
constexpr RelationName kVelkNames[VELK_RELATION_COUNT] = {
    VELK_RELATION_NAME(AlsoSee),
    VELK_RELATION_NAME(Antonym),
    VELK_RELATION_NAME(Attribute),
    VELK_RELATION_NAME(Cause),
    VELK_RELATION_NAME(DerivedFromAdjective),
    VELK_RELATION_NAME(DerivationallyRelated),
    VELK_RELATION_NAME(DomainTopic),
    VELK_RELATION_NAME(DomainRegion),
    VELK_RELATION_NAME(DomainUsage),
    VELK_RELATION_NAME(Entailment),
    VELK_RELATION_NAME(Hypernym),
    VELK_RELATION_NAME(Hyponym),
    VELK_RELATION_NAME(MemberHolonym),
    VELK_RELATION_NAME(MemberMeronym),
    VELK_RELATION_NAME(DomainMemberTopic),
    VELK_RELATION_NAME(DomainMemberRegion),
    VELK_RELATION_NAME(DomainMemberUsage),
    VELK_RELATION_NAME(PartHolonym),
    VELK_RELATION_NAME(PartMeronym),
    VELK_RELATION_NAME(Participle),
    VELK_RELATION_NAME(Pertainym),
    VELK_RELATION_NAME(SimilarTo),
    VELK_RELATION_NAME(SubstanceHolonym),
    VELK_RELATION_NAME(SubstanceMeronym),
    VELK_RELATION_NAME(VerbGroup),
};
#undef VELK_RELATION_NAME

// Being constexpr, this runs during compilation. If the Hypernym and Hyponym rows were swapped,
// names[Hypernym].code would be Hyponym and the build would stop, instead of nameRelation
// labelling edges with the wrong relation.
constexpr bool isIndexedByCode(const RelationName* names, int count) {
    for (int code = 0; code < count; ++code) {
        if (names[code].code != code) return false;
    }
    return true;
}
static_assert(isIndexedByCode(kVelkNames, VELK_RELATION_COUNT),
              "kVelkNames must list Velk.h's RelationCode names in the order of their codes");

// NLTK's names, plural as its methods are; hypernyms and hyponyms leave the
// instance edges to instance_hypernyms and instance_hyponyms. Participle
// has no NLTK method and keeps Velk's name alone. NLTK reads '\' as a
// pertainym on every part of speech, where Velk names it
// DerivedFromAdjective on adverbs, nouns and verbs. python/velk/_synsets.py's
// NLTK_RELATIONS is the same table, which tests/mirrors/check_headers.py
// keeps equal to this one.
constexpr RelationName kNltkNames[] = {
    {"hypernyms", Hypernym, Plain},
    {"instance_hypernyms", Hypernym, Instance},
    {"hyponyms", Hyponym, Plain},
    {"instance_hyponyms", Hyponym, Instance},
    {"member_holonyms", MemberHolonym, Either},
    {"substance_holonyms", SubstanceHolonym, Either},
    {"part_holonyms", PartHolonym, Either},
    {"member_meronyms", MemberMeronym, Either},
    {"substance_meronyms", SubstanceMeronym, Either},
    {"part_meronyms", PartMeronym, Either},
    {"topic_domains", DomainTopic, Either},
    {"region_domains", DomainRegion, Either},
    {"usage_domains", DomainUsage, Either},
    {"in_topic_domains", DomainMemberTopic, Either},
    {"in_region_domains", DomainMemberRegion, Either},
    {"in_usage_domains", DomainMemberUsage, Either},
    {"attributes", Attribute, Either},
    {"entailments", Entailment, Either},
    {"causes", Cause, Either},
    {"also_sees", AlsoSee, Either},
    {"verb_groups", VerbGroup, Either},
    {"similar_tos", SimilarTo, Either},
    {"antonyms", Antonym, Either},
    {"derivationally_related_forms", DerivationallyRelated, Either},
    {"pertainyms", Pertainym, Either, DerivedFromAdjective}};

// Removes a single final 's' and leaves other names as they are: "also_sees" gives "also_see". The
// result is a view into the argument's characters, not a copy.
std::string_view dropPlural(std::string_view name) {
    return name.ends_with('s') ? name.substr(0, name.size() - 1) : name;
}

}  // namespace

// The first table is searched before the second, so singular and plural can differ: "hypernym"
// matches Hypernym there and takes every edge, while "hypernyms" falls through to the second table
// and takes plain edges only. The pointer refers to a static table entry, so callers need not free
// it; it is null when no name matches.
const RelationName* findRelationName(std::string_view name) {
    for (const RelationName& known : kVelkNames) {
        if (equalIgnoringCase(name, known.name)) return &known;
    }
    for (const RelationName& known : kNltkNames) {
        if (equalIgnoringCase(name, known.name) || equalIgnoringCase(name, dropPlural(known.name)))
            return &known;
    }
    return nullptr;
}

// Codes outside the table get a fixed text, so the -1 that findEdgeCode in PathCommand.cpp returns
// for an unmatched edge can be passed here.
const char* nameRelation(int code) {
    if (code < 0 || code >= VELK_RELATION_COUNT) return "unknown relation";
    // Callers print this as a C string. That works because each name in the table views a whole
    // string literal, with its terminating zero.
    return kVelkNames[code].name.data();
}

std::string labelEdge(int code, bool isInstance) {
    return std::string(nameRelation(code)) + (isInstance ? " (instance)" : "");
}

// An entry may accept a second code: "pertainyms" takes both Pertainym and DerivedFromAdjective
// edges. Either ignores the instance flag; for Plain the inner comparison is false, so only edges
// with isInstance false pass.
bool matchesRelation(const RelationName& relation, int code, bool isInstance) {
    bool codeMatches = relation.code == code || relation.alsoCode == code;
    return codeMatches &&
           (relation.instance == Either || (relation.instance == Instance) == isInstance);
}

int reportUnknownRelation(std::string_view name) {
    return reportUsageError("unknown relation '" + std::string(name) +
                            "'; velk relations lists the names");
}

int runRelationsCommand(Arguments arguments, const Options& options) {
    if (!arguments.empty()) return reportUsageError("relations takes no arguments");
    std::vector<std::string> items;
    auto list = [&](const RelationName& known, const char* source) {
        // Indexed by the InstanceKind value, so the texts must stay in the order Either, Plain,
        // Instance.
        const char* kinds[] = {"", " (plain edges)", " (instance edges)"};
        if (options.json) {
            // JSON entries are gathered here and printed as one document after both tables are
            // walked; text lines are printed at once.
            items.push_back(JsonObject()
                                .addText("name", known.name)
                                .addText("code", nameRelation(known.code))
                                .addText("source", source)
                                .addText("edges", known.instance == Plain      ? "plain"
                                                  : known.instance == Instance ? "instance"
                                                                               : "all")
                                .close());
        } else if (known.name == nameRelation(known.code)) {
            // A Velk.h name: its code, rather than the name again.
            std::fprintf(answerStream(), "%-30.*s code %d, every edge\n",
                         static_cast<int>(known.name.size()), known.name.data(), known.code);
        } else {
            std::fprintf(answerStream(), "%-30.*s %s%s\n", static_cast<int>(known.name.size()),
                         known.name.data(), nameRelation(known.code),
                         kinds[static_cast<int>(known.instance)]);
        }
    };
    for (const RelationName& known : kVelkNames) list(known, "Velk.h");
    for (const RelationName& known : kNltkNames) list(known, "NLTK");
    if (options.json) {
        printCommandJson("relations", "relations", joinJsonArray(items));
    }
    return kFound;
}

}  // namespace velkcli
