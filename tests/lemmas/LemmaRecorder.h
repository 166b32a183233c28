// Records what enumVelkLemmas reports. The callbacks carry no user pointer,
// so the recording is one process-wide object, cleared by each run.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "Velk.h"

namespace lemmatest {

struct GroupCall {
    int pos;
    std::string text;
    int senseNumber;
    bool operator==(const GroupCall&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const GroupCall& call) {
    return out << "(" << call.pos << ", \"" << call.text << "\", " << call.senseNumber << ")";
}

enum CallbackKind { kSynsetCallback, kPosGroupCallback, kLemmaGroupCallback, kSenseGroupCallback };

// One callback with its arguments; a synset callback carries the synset in
// `value`, a group callback the part of speech.
struct TracedCall {
    CallbackKind kind;
    int value;
    std::string text;
    int senseNumber;
    bool operator==(const TracedCall&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const TracedCall& call) {
    static const char* const kNames[] = {"synset", "pos group", "lemma group", "sense group"};
    out << kNames[call.kind] << " " << call.value;
    if (call.kind == kSynsetCallback) return out;
    return out << ", \"" << call.text << "\", " << call.senseNumber;
}

struct Recording {
    int result = 0;
    std::vector<int> synsets;
    std::vector<GroupCall> posGroups;
    std::vector<GroupCall> lemmaGroups;
    std::vector<GroupCall> senseGroups;
    std::vector<TracedCall> trace;  // every callback, in order
};

inline Recording gRecording;
// What every recording callback returns; the library must ignore it.
inline int gCallbackResult = 0;

inline int recordSynset(int synset) {
    gRecording.synsets.push_back(synset);
    gRecording.trace.push_back({kSynsetCallback, synset, {}, 0});
    return gCallbackResult;
}
inline int recordGroup(CallbackKind kind, std::vector<GroupCall>& calls, int pos, const char* text,
                       int senseNumber) {
    calls.push_back({pos, text, senseNumber});
    gRecording.trace.push_back({kind, pos, text, senseNumber});
    return gCallbackResult;
}
inline int recordPosGroup(int pos, const char* text, int senseNumber) {
    return recordGroup(kPosGroupCallback, gRecording.posGroups, pos, text, senseNumber);
}
inline int recordLemmaGroup(int pos, const char* text, int senseNumber) {
    return recordGroup(kLemmaGroupCallback, gRecording.lemmaGroups, pos, text, senseNumber);
}
inline int recordSenseGroup(int pos, const char* text, int senseNumber) {
    return recordGroup(kSenseGroupCallback, gRecording.senseGroups, pos, text, senseNumber);
}

// One filter's four arguments; `report` sets its recording group callback.
struct FilterSetting {
    bool on = false;
    int slot = 0;
    bool report = false;
};

struct Query {
    FilterSetting pos{false, 0, false};
    FilterSetting lemma{false, 1, false};
    FilterSetting sense{false, 2, false};
    int posValue = 0;
    const char* lemmaText = "";
    int senseValue = 0;
    const int* distances = nullptr;
    bool reportSynsets = true;
};

inline LemmaGroupCallback chooseCallback(const FilterSetting& filter, LemmaGroupCallback callback) {
    return filter.report ? callback : nullptr;
}

// enumVelkLemmas, or an internal function with its arguments.
typedef decltype(&enumVelkLemmas) LemmaEnumerationPointer;

// Runs one enumeration and returns what it reported.
inline Recording enumerate(const Query& query,
                           LemmaEnumerationPointer enumeration = enumVelkLemmas) {
    gRecording = {};
    gRecording.result = enumeration(
        query.reportSynsets ? recordSynset : nullptr, query.distances, query.pos.on, query.posValue,
        query.pos.slot, chooseCallback(query.pos, recordPosGroup), query.lemma.on, query.lemmaText,
        query.lemma.slot, chooseCallback(query.lemma, recordLemmaGroup), query.sense.on,
        query.senseValue, query.sense.slot, chooseCallback(query.sense, recordSenseGroup));
    return gRecording;
}

// The synsets of one lemma, with the lemma filter first in the chain.
inline std::vector<int> lookUpLemma(const char* lemma) {
    Query query;
    query.lemma = {true, 0, false};
    query.pos.slot = 1;
    query.lemmaText = lemma;
    return enumerate(query).synsets;
}

}  // namespace lemmatest
