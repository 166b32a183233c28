// Relation names: Velk.h's RelationCode names and NLTK's method names, one
// table for every command that takes a relation.
#include <cstdio>
#include <string>

#include "Commands.h"

VELK_IDENTIFY(sRelationsId, "Relations.cpp");

namespace velkcli {

namespace {

using enum InstanceKind;

// Indexed by RelationCode; each follows both plain and instance edges.
constexpr RelationName kVelkNames[VELK_RELATION_COUNT] = {
    {"AlsoSee", AlsoSee, Either},
    {"Antonym", Antonym, Either},
    {"Attribute", Attribute, Either},
    {"Cause", Cause, Either},
    {"DerivedFromAdjective", DerivedFromAdjective, Either},
    {"DerivationallyRelated", DerivationallyRelated, Either},
    {"DomainTopic", DomainTopic, Either},
    {"DomainRegion", DomainRegion, Either},
    {"DomainUsage", DomainUsage, Either},
    {"Entailment", Entailment, Either},
    {"Hypernym", Hypernym, Either},
    {"Hyponym", Hyponym, Either},
    {"MemberHolonym", MemberHolonym, Either},
    {"MemberMeronym", MemberMeronym, Either},
    {"DomainMemberTopic", DomainMemberTopic, Either},
    {"DomainMemberRegion", DomainMemberRegion, Either},
    {"DomainMemberUsage", DomainMemberUsage, Either},
    {"PartHolonym", PartHolonym, Either},
    {"PartMeronym", PartMeronym, Either},
    {"Participle", Participle, Either},
    {"Pertainym", Pertainym, Either},
    {"SimilarTo", SimilarTo, Either},
    {"SubstanceHolonym", SubstanceHolonym, Either},
    {"SubstanceMeronym", SubstanceMeronym, Either},
    {"VerbGroup", VerbGroup, Either}};

// NLTK's names, plural as its methods are; hypernyms and hyponyms leave the
// instance edges to instance_hypernyms and instance_hyponyms. Participle
// has no NLTK method and keeps Velk's name alone.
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
    {"pertainyms", Pertainym, Either}};

std::string_view dropPlural(std::string_view name) {
    return name.ends_with('s') ? name.substr(0, name.size() - 1) : name;
}

}  // namespace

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

const char* nameRelation(int code) {
    if (code < 0 || code >= VELK_RELATION_COUNT) return "unknown relation";
    return kVelkNames[code].name.data();
}

std::string labelEdge(int code, bool isInstance) {
    return std::string(nameRelation(code)) + (isInstance ? " (instance)" : "");
}

// NLTK reads '\' as a pertainym on every part of speech, where Velk names it
// DerivedFromAdjective on adverbs, nouns and verbs.
bool matchesRelation(const RelationName& relation, int code, bool isInstance) {
    bool codeMatches =
        relation.code == code || (relation.code == Pertainym && relation.name == "pertainyms" &&
                                  code == DerivedFromAdjective);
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
        const char* kinds[] = {"", " (plain edges)", " (instance edges)"};
        if (options.json) {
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
            std::printf("%-30.*s code %d, every edge\n", static_cast<int>(known.name.size()),
                        known.name.data(), known.code);
        } else {
            std::printf("%-30.*s %s%s\n", static_cast<int>(known.name.size()), known.name.data(),
                        nameRelation(known.code), kinds[static_cast<int>(known.instance)]);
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
