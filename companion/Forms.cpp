// Word forms: WordNet's morphology (exception lists, detachment rules,
// collocations word by word) and the lookup that applies it.
#include <cstring>
#include <iterator>

#include "VelkXPrivate.h"

VELK_IDENTIFY(sFormsId, "Forms.cpp");

// ===========================================================================
// Exception lists
// ===========================================================================

static const char* decodeExceptionForm(int32_t reference, char* buffer) {
    if (reference < 0) return gExtraStore.exceptionPool + ~reference;
    decodeString(gImageRoot.lemmaIndex->trie, gTrieParents, reference, buffer);
    return buffer;
}

// Orders a listed form against form: by their prefixes, and by the whole
// texts, decoded from the trie, only when those are equal.
static int compareException(int32_t place, const char* form, uint32_t prefix, char* buffer) {
    uint32_t listed = gExtraStore.exceptionPrefixes[place];
    if (listed != prefix) return listed < prefix ? -1 : 1;
    return std::strcmp(decodeExceptionForm(gExtraStore.exceptionForms[place], buffer), form);
}

// The inflected form's place in the exception list of pos, or -1.
static int32_t findException(const char* form, int pos) {
    int32_t low = gExtraStore.exceptionStart[pos];
    int32_t high = gExtraStore.exceptionStart[pos + 1];
    uint32_t prefix = readExceptionPrefix(form);
    char buffer[kWordBufferSize];
    while (low < high) {
        int32_t middle = low + (high - low) / 2;
        int order = compareException(middle, form, prefix, buffer);
        if (order == 0) return middle;
        if (order < 0) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    return -1;
}

// ===========================================================================
// Detachment rules
// ===========================================================================

struct Detachment {
    const char* ending;
    const char* replacement;
};

// Per part of speech, in the order the rules are tried: WordNet's rules
// (man 7 morphy) and, for nouns, -ves to -f, as NLTK's reader has it.
static const Detachment kNounRules[] = {{"s", ""},      {"ses", "s"},   {"ves", "f"},
                                        {"xes", "x"},   {"zes", "z"},   {"ches", "ch"},
                                        {"shes", "sh"}, {"men", "man"}, {"ies", "y"}};
static const Detachment kVerbRules[] = {{"s", ""},   {"ies", "y"}, {"es", "e"},  {"es", ""},
                                        {"ed", "e"}, {"ed", ""},   {"ing", "e"}, {"ing", ""}};
static const Detachment kAdjectiveRules[] = {{"er", ""}, {"est", ""}, {"er", "e"}, {"est", "e"}};

struct RuleSet {
    const Detachment* rules;
    int count;
};

static RuleSet getRules(int pos) {
    switch (pos) {
        case PosNoun:
            return {kNounRules, static_cast<int>(std::size(kNounRules))};
        case PosVerb:
            return {kVerbRules, static_cast<int>(std::size(kVerbRules))};
        case PosAdjective:
            return {kAdjectiveRules, static_cast<int>(std::size(kAdjectiveRules))};
        default:
            return {nullptr, 0};
    }
}

// A round of candidate forms. Every rule makes a form no longer than the
// one it is applied to, so a form always fits a word buffer; a round keeps
// each form once, which changes no result (a repeated form only repeats its
// own results, and results are reported once).
constexpr int kMaxRoundForms = 128;
struct FormRound {
    int count = 0;
    char forms[kMaxRoundForms][kWordBufferSize];
};

// False when the round is full.
static bool addForm(FormRound* round, const char* text) {
    for (int k = 0; k < round->count; ++k) {
        if (std::strcmp(round->forms[k], text) == 0) return true;
    }
    if (round->count == kMaxRoundForms) return false;
    std::strcpy(round->forms[round->count++], text);
    return true;
}

static bool applyRules(const FormRound* from, int pos, FormRound* to) {
    RuleSet set = getRules(pos);
    to->count = 0;
    for (int k = 0; k < from->count; ++k) {
        const char* form = from->forms[k];
        size_t length = std::strlen(form);
        for (int r = 0; r < set.count; ++r) {
            size_t ending = std::strlen(set.rules[r].ending);
            if (length < ending || std::strcmp(form + length - ending, set.rules[r].ending) != 0) {
                continue;
            }
            char made[kWordBufferSize];
            std::memcpy(made, form, length - ending);
            std::strcpy(made + length - ending, set.rules[r].replacement);
            if (!addForm(to, made)) return false;
        }
    }
    return true;
}

// ===========================================================================
// Lemma entries
// ===========================================================================

// A lookup in every part of speech meets most of its candidate forms in
// each: it searches the index once per form for all four and keeps the
// entries here, on its own stack; past kMemoForms forms it searches again.
constexpr int kMemoForms = 32;
struct EntryMemo {
    int count = 0;
    char forms[kMemoForms][kWordBufferSize];
    int32_t entries[kMemoForms][kPosCodeCount];
};

static int32_t findEntryThroughMemo(EntryMemo* memo, const char* form, int pos) {
    for (int k = 0; k < memo->count; ++k) {
        if (std::strcmp(memo->forms[k], form) == 0) return memo->entries[k][pos];
    }
    int32_t entries[kPosCodeCount];
    findLemmaEntries(form, entries);
    if (memo->count < kMemoForms) {
        std::strcpy(memo->forms[memo->count], form);
        std::memcpy(memo->entries[memo->count], entries, sizeof entries);
        ++memo->count;
    }
    return entries[pos];
}

// ===========================================================================
// Base forms
// ===========================================================================

// Receives a base form with its lemma entry in the part of speech, which
// the search has found already: the lookup reads the senses from it.
typedef int (*FoundFormCallback)(void* host, int pos, const char* form, int32_t entry);

// The forms found so far, each reported once; steps are the VelkXLookupStep
// bits to apply; memo, when not null, the entries a lookup in every part of
// speech has found.
struct FormReport {
    // The found forms' buffer is left unwritten: a lookup makes one report
    // per part of speech.
    FormReport(FoundFormCallback callback, void* host, int pos, int steps, EntryMemo* memo)
        : callback(callback), host(host), pos(pos), steps(steps), memo(memo) {}
    FoundFormCallback callback;
    void* host;
    int pos;
    int steps;
    EntryMemo* memo;
    FormRound found;
    bool stopped = false;
};

static int32_t findEntry(const FormReport* report, const char* form) {
    if (report->memo != nullptr) return findEntryThroughMemo(report->memo, form, report->pos);
    return findLemmaEntry(form, report->pos);
}

static void reportForm(FormReport* report, const char* form, int32_t entry) {
    if (report->stopped) return;
    for (int k = 0; k < report->found.count; ++k) {
        if (std::strcmp(report->found.forms[k], form) == 0) return;
    }
    addForm(&report->found, form);
    if (report->callback(report->host, report->pos, form, entry) != 0) report->stopped = true;
}

// Reports the forms of a round that are lemmas; whether there was one.
static bool reportLemmas(FormReport* report, const FormRound* round) {
    bool any = false;
    for (int k = 0; k < round->count; ++k) {
        int32_t entry = findEntry(report, round->forms[k]);
        if (entry < 0) continue;
        reportForm(report, round->forms[k], entry);
        any = true;
    }
    return any;
}

// The run of lemma entries a listed form's bases are: those of all its
// lines, or with VelkXLastLineStep those of its last line where the image
// keeps them apart (a relisted form).
struct BaseRun {
    const int32_t* first;
    const int32_t* end;
};

static BaseRun findExceptionBases(int32_t exception, int steps) {
    if (steps & VelkXLastLineStep) {
        int32_t at = findSparseKey(gExtraStore.relistedForms, gExtraStore.relistedCount, exception);
        if (at >= 0) {
            return {gExtraStore.relistedBases + gExtraStore.relistedBaseStart[at],
                    gExtraStore.relistedBases + gExtraStore.relistedBaseStart[at + 1]};
        }
    }
    return {gExtraStore.exceptionBases + gExtraStore.exceptionBaseStart[exception],
            gExtraStore.exceptionBases + gExtraStore.exceptionBaseStart[exception + 1]};
}

// The list's bases are lemma entries of the part of speech already.
static void reportExceptionBases(FormReport* report, const char* form, int32_t exception) {
    int32_t entry = findEntry(report, form);
    if (entry >= 0) reportForm(report, form, entry);
    char base[kWordBufferSize];
    BaseRun bases = findExceptionBases(exception, report->steps);
    for (const int32_t* at = bases.first; at != bases.end; ++at) {
        getLemmaText(gImageRoot.lemmaIndex, *at, base);
        reportForm(report, lowercaseInPlace(base), *at);
    }
}

// Steps 1 to 3 of the header's description, those of report->steps; false
// when a round outgrew its memory.
static bool findBaseForms(FormReport* report, const char* form) {
    int32_t exception = report->steps & VelkXExceptionStep ? findException(form, report->pos) : -1;
    if (exception >= 0) {
        reportExceptionBases(report, form, exception);
        return true;
    }
    // Without the rules the word itself is the one candidate.
    if ((report->steps & VelkXRuleStep) == 0) {
        int32_t entry = findEntry(report, form);
        if (entry >= 0) reportForm(report, form, entry);
        return true;
    }
    FormRound rounds[2];
    addForm(&rounds[0], form);
    if (!applyRules(&rounds[0], report->pos, &rounds[1])) return false;
    FormRound first;
    addForm(&first, form);
    for (int k = 0; k < rounds[1].count; ++k) {
        if (!addForm(&first, rounds[1].forms[k])) return false;
    }
    if (reportLemmas(report, &first)) return true;
    for (int turn = 1; rounds[turn].count > 0; turn = 1 - turn) {
        if (!applyRules(&rounds[turn], report->pos, &rounds[1 - turn])) return false;
        if (reportLemmas(report, &rounds[1 - turn])) return true;
    }
    return true;
}

static int rememberFirstForm(void* host, int, const char* form, int32_t) {
    std::strcpy(static_cast<char*>(host), form);
    return 1;
}

// Step 4: a collocation of words none of the steps before found, made of
// the first base form of each word (or the word itself).
static bool findCollocation(FormReport* report, const char* form) {
    char joined[kWordBufferSize] = "";
    size_t length = 0;
    for (const char* word = form; *word != '\0';) {
        const char* end = std::strchr(word, ' ');
        size_t size = end ? static_cast<size_t>(end - word) : std::strlen(word);
        char part[kWordBufferSize];
        std::memcpy(part, word, size);
        part[size] = '\0';
        char base[kWordBufferSize];
        std::strcpy(base, part);
        FormReport inner{rememberFirstForm, base, report->pos, report->steps, report->memo};
        if (!findBaseForms(&inner, part)) return false;
        size_t baseLength = std::strlen(base);
        if (length + baseLength + 1 >= kWordBufferSize) return true;
        if (length != 0) joined[length++] = ' ';
        std::strcpy(joined + length, base);
        length += baseLength;
        word = end ? end + 1 : word + size;
    }
    int32_t entry = findEntry(report, joined);
    if (entry >= 0) reportForm(report, joined, entry);
    return true;
}

// The word lower-cased, underscores as spaces; false when it cannot be a
// lemma for its length.
static bool normalizeWord(const char* word, char* form) {
    size_t length = std::strlen(word);
    if (length == 0 || length >= kWordBufferSize) return false;
    for (size_t k = 0; k <= length; ++k) form[k] = word[k] == '_' ? ' ' : lowercaseAscii(word[k]);
    return true;
}

static int enumerateBaseForms(FormReport* report, const char* word) {
    char form[kWordBufferSize];
    if (!normalizeWord(word, form)) return VELKX_NOT_FOUND;
    if (!findBaseForms(report, form)) return VELKX_NO_MEMORY;
    if (report->found.count == 0 && (report->steps & VelkXCollocationStep) != 0 &&
        std::strchr(form, ' ') != nullptr && !findCollocation(report, form)) {
        return VELKX_NO_MEMORY;
    }
    return report->found.count == 0 ? VELKX_NOT_FOUND : VELKX_OK;
}

// The host's callback, behind the search's own.
struct FormHost {
    VelkXFormCallback callback;
    void* host;
};

static int passForm(void* host, int pos, const char* form, int32_t) {
    const FormHost* outer = static_cast<const FormHost*>(host);
    return outer->callback(outer->host, pos, form);
}

extern "C" VELK_API int VELK_CALL enumVelkXBaseForms(VelkXFormCallback callback, void* host,
                                                     const char* word, int pos) {
    if (callback == nullptr || word == nullptr || !isPosCode(pos)) return VELKX_BAD_ARGUMENT;
    FormHost outer{callback, host};
    FormReport report{passForm, &outer, pos, VELKX_ALL_LOOKUP_STEPS, nullptr};
    return enumerateBaseForms(&report, word);
}

// The first of the shortest forms reported, as NLTK's lemmatizer takes
// min(forms, key=len).
struct ShortestForm {
    char text[kWordBufferSize];
    size_t length;
};

static int keepShortestForm(void* host, int, const char* form, int32_t) {
    ShortestForm* shortest = static_cast<ShortestForm*>(host);
    size_t length = std::strlen(form);
    if (shortest->length == 0 || length < shortest->length) {
        std::memcpy(shortest->text, form, length + 1);
        shortest->length = length;
    }
    return 0;
}

extern "C" VELK_API int VELK_CALL getVelkXShortestBaseForm(const char* word, int pos, char* buffer,
                                                           size_t size, size_t* needed) {
    if (word == nullptr || !isPosCode(pos) || (buffer == nullptr && size != 0)) {
        return VELKX_BAD_ARGUMENT;
    }
    ShortestForm shortest{};
    FormReport report{keepShortestForm, &shortest, pos, VelkXExceptionStep | VelkXRuleStep,
                      nullptr};
    int result = enumerateBaseForms(&report, word);
    if (result != VELKX_OK) return result;
    return copyTextOut(shortest.text, shortest.length, buffer, size, needed);
}

// The exception list alone, for a host that applies the detachment rules
// itself: a listed form whose bases are no lemmas still answers VELKX_OK,
// since it is listed, and listing stops the rules.
extern "C" VELK_API int VELK_CALL enumVelkXExceptionBases(VelkXFormCallback callback, void* host,
                                                          const char* word, int pos) {
    if (callback == nullptr || word == nullptr || !isPosCode(pos)) return VELKX_BAD_ARGUMENT;
    char form[kWordBufferSize];
    if (!normalizeWord(word, form)) return VELKX_NOT_FOUND;
    int32_t exception = findException(form, pos);
    if (exception < 0) return VELKX_NOT_FOUND;
    char base[kWordBufferSize];
    for (int32_t k = gExtraStore.exceptionBaseStart[exception];
         k < gExtraStore.exceptionBaseStart[exception + 1]; ++k) {
        getLemmaText(gImageRoot.lemmaIndex, gExtraStore.exceptionBases[k], base);
        if (callback(host, pos, lowercaseInPlace(base)) != 0) break;
    }
    return VELKX_OK;
}

// ===========================================================================
// The lookup
// ===========================================================================

// One of the two callbacks: the word of each sense is found only for a host
// that asks for it.
struct SenseReport {
    VelkXSenseCallback callback;
    VelkXLookupSenseCallback wordCallback;
    void* host;
    bool any;
};

static int reportSense(const SenseReport* report, int pos, const char* form, int senseNumber,
                       int32_t synset) {
    if (report->wordCallback == nullptr) {
        return report->callback(report->host, pos, form, senseNumber, synset);
    }
    return report->wordCallback(report->host, pos, form, senseNumber, synset,
                                findWordOfLemma(synset, form));
}

static int reportSenses(void* host, int pos, const char* form, int32_t entry) {
    SenseReport* report = static_cast<SenseReport*>(host);
    const LemmaIndex* index = gImageRoot.lemmaIndex;
    for (int32_t k = 0; k < getSenseCount(index, entry); ++k) {
        report->any = true;
        if (reportSense(report, pos, form, k, getSenseSynset(index, entry, k)) != 0) return 1;
    }
    return 0;
}

// The senses of word's base forms in pos, or in every part of speech when
// pos is -1, through report's callback; only the second searches the index
// for all four parts of speech at once.
static int lookUpSenses(SenseReport* senses, const char* word, int pos, int steps) {
    EntryMemo memo;
    for (int p = PosNoun; p <= PosAdverb; ++p) {
        if (pos != -1 && p != pos) continue;
        FormReport report{reportSenses, senses, p, steps, pos == -1 ? &memo : nullptr};
        int result = enumerateBaseForms(&report, word);
        if (result == VELKX_NO_MEMORY) return result;
        if (report.stopped) break;
    }
    return senses->any ? VELKX_OK : VELKX_NOT_FOUND;
}

extern "C" VELK_API int VELK_CALL enumVelkXSenses(VelkXSenseCallback callback, void* host,
                                                  const char* word, int pos) {
    if (callback == nullptr || word == nullptr || (pos != -1 && !isPosCode(pos))) {
        return VELKX_BAD_ARGUMENT;
    }
    SenseReport senses{callback, nullptr, host, false};
    return lookUpSenses(&senses, word, pos, VELKX_ALL_LOOKUP_STEPS);
}

static bool isLookupQuestion(const char* word, int pos, int steps) {
    return word != nullptr && (pos == -1 || isPosCode(pos)) &&
           (steps & ~(VELKX_ALL_LOOKUP_STEPS | VelkXLastLineStep)) == 0;
}

extern "C" VELK_API int VELK_CALL enumVelkXLookupSenses(VelkXLookupSenseCallback callback,
                                                        void* host, const char* word, int pos,
                                                        int steps) {
    if (callback == nullptr || !isLookupQuestion(word, pos, steps)) return VELKX_BAD_ARGUMENT;
    SenseReport senses{nullptr, callback, host, false};
    return lookUpSenses(&senses, word, pos, steps);
}

// The host's array, filled as far as it goes; count counts every synset.
struct SynsetArray {
    int* synsets;
    size_t size;
    size_t count;
};

static int storeSynset(void* host, int, const char*, int, int synset) {
    SynsetArray* array = static_cast<SynsetArray*>(host);
    if (array->count < array->size) array->synsets[array->count] = synset;
    ++array->count;
    return 0;
}

extern "C" VELK_API int VELK_CALL getVelkXLookupSynsets(const char* word, int pos, int steps,
                                                        int* synsets, size_t size, size_t* count) {
    if (count == nullptr || (synsets == nullptr && size > 0) ||
        !isLookupQuestion(word, pos, steps)) {
        return VELKX_BAD_ARGUMENT;
    }
    SynsetArray array{synsets, size, 0};
    SenseReport senses{storeSynset, nullptr, &array, false};
    int result = lookUpSenses(&senses, word, pos, steps);
    *count = array.count;
    if (result == VELKX_OK && array.count > size) return VELKX_BUFFER_TOO_SMALL;
    return result;
}

// ===========================================================================
// The lookup's base forms in one text
// ===========================================================================

// The forms found, each as its part of speech's digit, its text and a NUL:
// a part of speech reports at most the word and a round of forms.
struct FormsText {
    char text[(PosAdverb + 1) * (kMaxRoundForms + 1) * (kWordBufferSize + 1)];
    size_t length;
};

static int appendFoundForm(void* host, int pos, const char* form, int32_t) {
    FormsText* forms = static_cast<FormsText*>(host);
    size_t length = std::strlen(form);
    if (forms->length + length + 2 > sizeof forms->text) return 1;
    forms->text[forms->length++] = static_cast<char>('0' + pos);
    std::memcpy(forms->text + forms->length, form, length + 1);
    forms->length += length + 1;
    return 0;
}

extern "C" VELK_API int VELK_CALL getVelkXLookupForms(const char* word, int pos, int steps,
                                                      char* buffer, size_t size, size_t* needed) {
    if ((buffer == nullptr && size != 0) || !isLookupQuestion(word, pos, steps)) {
        return VELKX_BAD_ARGUMENT;
    }
    FormsText forms;
    forms.length = 0;
    EntryMemo memo;
    for (int p = PosNoun; p <= PosAdverb; ++p) {
        if (pos != -1 && p != pos) continue;
        FormReport report{appendFoundForm, &forms, p, steps, pos == -1 ? &memo : nullptr};
        if (enumerateBaseForms(&report, word) == VELKX_NO_MEMORY) return VELKX_NO_MEMORY;
    }
    if (forms.length == 0) return VELKX_NOT_FOUND;
    // The text ends with its last form's NUL, which copyTextOut adds.
    return copyTextOut(forms.text, forms.length - 1, buffer, size, needed);
}
