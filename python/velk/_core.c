/* velk._core: the part of velk.wordnet that a program runs most, in C.
 *
 * A Synset's identity, words, definition and hypernyms, and
 * synset_from_pos_and_offset, as velk.wordnet's Python code has them
 * (_PythonSynsetCore there is the same in Python, for a Python this module
 * was not built for). The module calls the companion library through the
 * addresses of the two functions it needs, which velk.wordnet takes from
 * the library it loaded with ctypes: it links against no library, and each
 * release's reader module binds its own.
 *
 * It runs holding Python's lock, as the Python part does; where another
 * thread may run meanwhile (a call into Python code, the collector), what
 * it keeps is what either thread would keep: every answer of a synset is
 * the same whoever works it out, the first edge array kept is the one
 * every caller gets, and the one Synset of a number is the first that
 * dict.setdefault kept. */
#define PY_SSIZE_T_CLEAN
#include <Python.h>
#include <limits.h>
#include <stdio.h>
#include <string.h>

#if defined(__GNUC__)
#define CORE_KEPT __attribute__((used))
#else
#define CORE_KEPT
#endif

static const char CORE_KEPT sCoreId[] =
    "@(#)$Workfile: _core.c $\n"
    "@(#)$Revision: 0.72.0 $\n"
    "@(#)    $Date: $\n"
    "@(#)---------:";
#include <structmember.h>

/* ======================================================================
 * The library's calls and their layout (VelkX.h, staged beside this file)
 * ====================================================================== */

#include "VelkX.h"

/* The two calls the module makes, through the addresses velk._reader
 * takes from the library it loaded; each type is checked against the
 * header's declaration (a mismatch fails to compile). */
typedef int (*RecordCall)(int synset, int parts, int* numbers, size_t numberCount,
                          size_t* numbersNeeded, char* text, size_t textSize, size_t* textNeeded);
typedef int (*OffsetCall)(int pos, int offset, int* synset);
typedef int (*FormsCall)(const char* word, int pos, int steps, char* buffer, size_t size,
                         size_t* needed);
_Static_assert(_Generic(&getVelkXSynsetRecord, RecordCall : 1, default : 0),
               "RecordCall is getVelkXSynsetRecord's type");
_Static_assert(_Generic(&getVelkXSynsetAtOffset, OffsetCall : 1, default : 0),
               "OffsetCall is getVelkXSynsetAtOffset's type");
_Static_assert(_Generic(&getVelkXLookupForms, FormsCall : 1, default : 0),
               "FormsCall is getVelkXLookupForms's type");

/* A record of most synsets fits these; a bigger one is read again into
 * buffers of the size the library reports. */
enum { RECORD_NUMBERS = 512, RECORD_TEXT = 4096 };
/* Every word of WordNet fits this (VELK_WORD_BUFFER_SIZE is 72); a longer
 * one takes Python's way. */
enum { WORD_TEXT = 256 };

/* ======================================================================
 * Reader: one release's library and the tables velk.wordnet keeps
 * ====================================================================== */

typedef struct {
    PyObject_HEAD RecordCall readRecord;
    OffsetCall findSynsetAt;
    /* getVelkXLookupForms, for base_form; null when not given. */
    FormsCall lookUpForms;
    /* velk.wordnet's Synset, a subclass of SynsetCore. */
    PyTypeObject* synsetType;
    /* number -> Synset; letter -> {offset -> Synset}; letter -> PosCode. */
    PyObject* synsets;
    PyObject* synsetsAtOffset;
    PyObject* posCodes;
    /* The letters by PosCode ("nvar") and a satellite's letter. */
    PyObject* posLetters;
    PyObject* satelliteLetter;
    /* The Python functions for the rest: synset_from_pos_and_offset for any
     * arguments, the error of a library result, the check of a lang, and
     * the array.array of an edge array's bytes. */
    PyObject* findFromPosAndOffset;
    PyObject* check;
    PyObject* requireEnglish;
    PyObject* makeEdgeArray;
    int hypernymCode;
} Reader;

static PyTypeObject ReaderType;

/* ======================================================================
 * SynsetCore: what a Synset keeps of its record
 * ====================================================================== */

typedef struct {
    PyObject_HEAD int number;
    Reader* reader;
    /* None until the record is read; the same attributes as
     * _PythonSynsetCore's. */
    PyObject* name;
    PyObject* pos;
    PyObject* offset;
    PyObject* lexFile;
    PyObject* definition;
    PyObject* words;
    /* The edges as the record's bytes, made into an array.array when Python
     * code first asks for them (_edge_numbers). */
    PyObject* edgeBytes;
    PyObject* edges;
    PyObject* hypernyms;
} SynsetCore;

static PyTypeObject SynsetCoreType;

/* An int of C's range, or -1 with an error. */
static int readInt(PyObject* value, int* number) {
    long wide = PyLong_AsLong(value);
    if (wide == -1 && PyErr_Occurred()) return -1;
    if (wide < INT_MIN || wide > INT_MAX) {
        PyErr_SetString(PyExc_OverflowError, "velk: a number outside C's int");
        return -1;
    }
    *number = (int)wide;
    return 0;
}

static PyObject* makeSynset(Reader* reader, PyTypeObject* type, int number) {
    SynsetCore* synset = (SynsetCore*)type->tp_alloc(type, 0);
    if (synset == NULL) return NULL;
    synset->number = number;
    Py_INCREF(reader);
    synset->reader = reader;
    return (PyObject*)synset;
}

/* The one Synset of a synset number (a new reference). */
static PyObject* findSynset(Reader* reader, int number) {
    PyObject* key = PyLong_FromLong(number);
    if (key == NULL) return NULL;
    PyObject* found = PyDict_GetItemWithError(reader->synsets, key);
    if (found != NULL) {
        Py_DECREF(key);
        Py_INCREF(found);
        return found;
    }
    if (PyErr_Occurred()) {
        Py_DECREF(key);
        return NULL;
    }
    PyObject* made = makeSynset(reader, reader->synsetType, number);
    if (made != NULL) {
        found = PyDict_SetDefault(reader->synsets, key, made);
        Py_XINCREF(found);
        Py_DECREF(made);
    }
    Py_DECREF(key);
    return found;
}

/* ---- the record ------------------------------------------------------ */

/* Raises the error of a library result; -1 always. */
static int raiseResult(Reader* reader, int result) {
    PyObject* checked = PyObject_CallFunction(reader->check, "i", result);
    if (checked == NULL) return -1;
    Py_DECREF(checked);
    PyErr_Format(PyExc_SystemError, "velk: the library answered %d", result);
    return -1;
}

static void replace(PyObject** slot, PyObject* value) {
    PyObject* old = *slot;
    *slot = value;
    Py_XDECREF(old);
}

/* A record the library should never write. */
static int refuseRecord(const char* what) {
    PyErr_Format(PyExc_SystemError, "velk: a record %s", what);
    return -1;
}

/* The words of a record's texts, which end before end, as NLTK spells them
 * (spaces as underscores), a tuple; *rest is set past the last word's NUL. */
static PyObject* decodeWords(const char* text, const char* end, int count, const char** rest) {
    PyObject* words = PyTuple_New(count);
    if (words == NULL) return NULL;
    char spelled[WORD_TEXT];
    for (int k = 0; k < count; ++k) {
        const char* nul = memchr(text, '\0', (size_t)(end - text));
        if (nul == NULL) {
            Py_DECREF(words);
            refuseRecord("whose words run past its text");
            return NULL;
        }
        size_t size = (size_t)(nul - text);
        PyObject* word;
        if (size < sizeof spelled) {
            for (size_t at = 0; at < size; ++at) spelled[at] = text[at] == ' ' ? '_' : text[at];
            word = PyUnicode_DecodeUTF8(spelled, (Py_ssize_t)size, NULL);
        } else {
            PyObject* plain = PyUnicode_DecodeUTF8(text, (Py_ssize_t)size, NULL);
            word = plain ? PyObject_CallMethod(plain, "replace", "ss", " ", "_") : NULL;
            Py_XDECREF(plain);
        }
        if (word == NULL) {
            Py_DECREF(words);
            return NULL;
        }
        PyTuple_SET_ITEM(words, k, word);
        text += size + 1;
    }
    /* Texts alone cannot close a cycle: the collector need not visit the
     * tuple (it would find so itself, on its first visit). */
    PyObject_GC_UnTrack(words);
    *rest = text;
    return words;
}

/* NLTK's name of a synset: its first word in lower case, its letter and
 * its sense number among that word's senses from 1 ("dog.n.01"). */
static PyObject* makeName(PyObject* word, char letter, int sense) {
    char tail[32];
    snprintf(tail, sizeof tail, ".%c.%02d", letter, sense + 1);
    Py_ssize_t size = PyUnicode_GET_LENGTH(word);
    if (PyUnicode_IS_ASCII(word) && size < WORD_TEXT) {
        char name[WORD_TEXT + sizeof tail];
        const char* text = (const char*)PyUnicode_DATA(word);
        for (Py_ssize_t at = 0; at < size; ++at)
            name[at] = text[at] >= 'A' && text[at] <= 'Z' ? (char)(text[at] + 32) : text[at];
        size_t tailSize = strlen(tail);
        memcpy(name + size, tail, tailSize);
        return PyUnicode_FromStringAndSize(name, size + (Py_ssize_t)tailSize);
    }
    PyObject* lower = PyObject_CallMethod(word, "lower", NULL);
    if (lower == NULL) return NULL;
    PyObject* end = PyUnicode_FromString(tail);
    PyObject* name = end ? PyUnicode_Concat(lower, end) : NULL;
    Py_DECREF(lower);
    Py_XDECREF(end);
    return name;
}

/* Keeps the answers of a record the library wrote: the fixed fields, and
 * what parts asked for. */
static int keepRecord(SynsetCore* self, int parts, const int* numbers, size_t count,
                      const char* text, size_t textSize) {
    Reader* reader = self->reader;
    int code = numbers[VelkXRecordPos];
    if (code < 0 || code >= PyTuple_GET_SIZE(reader->posLetters))
        return refuseRecord("of an unknown part of speech");
    /* Both letters' texts are one character (Reader_new). */
    if (textSize == 0) return refuseRecord("without its texts");
    const char* end = text + textSize - 1;
    PyObject* pos = numbers[VelkXRecordSatellite] ? reader->satelliteLetter
                                                  : PyTuple_GET_ITEM(reader->posLetters, code);
    Py_INCREF(pos);
    replace(&self->pos, pos);
    PyObject* offset = PyLong_FromLong(numbers[VelkXRecordOffset]);
    PyObject* lexFile = PyLong_FromLong(numbers[VelkXRecordLexFile]);
    if (offset == NULL || lexFile == NULL) {
        Py_XDECREF(offset);
        Py_XDECREF(lexFile);
        return -1;
    }
    replace(&self->offset, offset);
    replace(&self->lexFile, lexFile);
    int wordCount = numbers[VelkXRecordWordCount];
    const char* rest = text;
    if (parts & VelkXRecordWords) {
        if (wordCount < 1) return refuseRecord("without words");
        PyObject* words = decodeWords(text, text + textSize, wordCount, &rest);
        if (words == NULL) return -1;
        PyObject* name = makeName(PyTuple_GET_ITEM(words, 0), (char)PyUnicode_READ_CHAR(pos, 0),
                                  numbers[VelkXRecordSenseNumber]);
        if (name == NULL) {
            Py_DECREF(words);
            return -1;
        }
        replace(&self->words, words);
        replace(&self->name, name);
    }
    if (parts & VelkXRecordDefinition) {
        /* The last text, before the last NUL. */
        if (rest > end) return refuseRecord("without its definition");
        PyObject* definition = PyUnicode_DecodeUTF8(rest, (Py_ssize_t)(end - rest), NULL);
        if (definition == NULL) return -1;
        replace(&self->definition, definition);
    }
    if (parts & VelkXRecordEdges) {
        size_t first = VELKX_RECORD_FIELDS + ((parts & VelkXRecordWords) ? (size_t)wordCount : 0);
        if (first > count) return refuseRecord("shorter than its words");
        PyObject* edges = PyBytes_FromStringAndSize((const char*)(numbers + first),
                                                    (Py_ssize_t)((count - first) * sizeof(int)));
        if (edges == NULL) return -1;
        replace(&self->edgeBytes, edges);
        Py_CLEAR(self->edges);
    }
    return 0;
}

/* The Synset's reader: the one that made it, or for a Synset made from
 * Python its type's _core_reader. NULL with an error when there is none. */
static Reader* ownReader(SynsetCore* self) {
    if (self->reader != NULL) return self->reader;
    PyObject* reader = PyObject_GetAttrString((PyObject*)Py_TYPE(self), "_core_reader");
    if (reader == NULL) return NULL;
    if (!PyObject_TypeCheck(reader, &ReaderType)) {
        Py_DECREF(reader);
        PyErr_SetString(PyExc_TypeError, "velk: _core_reader is not a velk._core.Reader");
        return NULL;
    }
    self->reader = (Reader*)reader;
    return self->reader;
}

/* Reads the synset's record with the VelkXRecordPart bits parts into the
 * Synset: 0, or -1 with an error. */
static int readRecord(SynsetCore* self, int parts) {
    Reader* reader = ownReader(self);
    if (reader == NULL) return -1;
    int small[RECORD_NUMBERS];
    char smallText[RECORD_TEXT];
    int* numbers = small;
    char* text = smallText;
    size_t count = 0, size = 0;
    int result = reader->readRecord(self->number, parts, numbers, RECORD_NUMBERS, &count, text,
                                    RECORD_TEXT, &size);
    if (result == VELKX_BUFFER_TOO_SMALL) {
        numbers = PyMem_Malloc((count > RECORD_NUMBERS ? count : RECORD_NUMBERS) * sizeof(int));
        text = PyMem_Malloc(size > RECORD_TEXT ? size : RECORD_TEXT);
        if (numbers == NULL || text == NULL) {
            PyMem_Free(numbers);
            PyMem_Free(text);
            PyErr_NoMemory();
            return -1;
        }
        size_t numbersSize = count > RECORD_NUMBERS ? count : RECORD_NUMBERS;
        size_t textSize = size > RECORD_TEXT ? size : RECORD_TEXT;
        result = reader->readRecord(self->number, parts, numbers, numbersSize, &count, text,
                                    textSize, &size);
    }
    int status = result == VELKX_OK ? keepRecord(self, parts, numbers, count, text, size)
                                    : raiseResult(reader, result);
    if (numbers != small) {
        PyMem_Free(numbers);
        PyMem_Free(text);
    }
    return status;
}

/* Whether a slot holds an answer: None, as an attribute set from Python may
 * hold, is an answer not known yet, as in the Python part. */
static int isKept(PyObject* value) {
    return value != NULL && value != Py_None;
}

/* A slot's answer (a new reference), the record read first when it is
 * not kept yet. */
static PyObject* answer(SynsetCore* self, PyObject** slot, int parts) {
    if (!isKept(*slot) && readRecord(self, parts) < 0) return NULL;
    PyObject* found = *slot ? *slot : Py_None;
    Py_INCREF(found);
    return found;
}

/* Whether a method's optional lang argument is absent or passes
 * _require_english: 0, or -1 with its error. */
static int checkLang(SynsetCore* self, const char* method, PyObject* const* args, Py_ssize_t count,
                     PyObject* keywords) {
    Py_ssize_t named = keywords ? PyTuple_GET_SIZE(keywords) : 0;
    if (count + named == 0) return 0;
    if (count + named > 1) {
        PyErr_Format(PyExc_TypeError, "%s() takes at most 1 argument (%zd given)", method,
                     count + named);
        return -1;
    }
    if (named == 1 && PyUnicode_CompareWithASCIIString(PyTuple_GET_ITEM(keywords, 0), "lang")) {
        PyErr_Format(PyExc_TypeError, "%s() got an unexpected keyword argument '%U'", method,
                     PyTuple_GET_ITEM(keywords, 0));
        return -1;
    }
    Reader* reader = ownReader(self);
    if (reader == NULL) return -1;
    /* The lang given, positional or named, is args[0]. */
    PyObject* checked = PyObject_CallOneArg(reader->requireEnglish, args[0]);
    if (checked == NULL) return -1;
    Py_DECREF(checked);
    return 0;
}

/* ---- the edges --------------------------------------------------------- */

/* The edges as an array.array of ints (a new reference), made from the
 * record's bytes once. The call into Python may let another thread make
 * them too: the first array kept is the one every caller gets. */
static PyObject* edgeArray(SynsetCore* self) {
    if (self->edges == NULL && self->edgeBytes != NULL) {
        Reader* reader = ownReader(self);
        if (reader == NULL) return NULL;
        PyObject* bytes = self->edgeBytes;
        Py_INCREF(bytes);
        PyObject* made = PyObject_CallOneArg(reader->makeEdgeArray, bytes);
        if (made != NULL && self->edges == NULL) {
            self->edges = made;
            if (self->edgeBytes == bytes) Py_CLEAR(self->edgeBytes);
        } else {
            Py_XDECREF(made);
        }
        Py_DECREF(bytes);
        if (made == NULL) return NULL;
    }
    PyObject* found = self->edges ? self->edges : Py_None;
    Py_INCREF(found);
    return found;
}

/* The hypernyms in NLTK's order, a tuple (a new reference): the target of
 * the one non-instance Hypernym edge between whole synsets most synsets
 * have, else what _find_related works out. */
static PyObject* findHypernyms(SynsetCore* self) {
    if (self->edgeBytes == NULL && self->edges == NULL &&
        readRecord(self, VELKX_ALL_RECORD_PARTS) < 0)
        return NULL;
    /* A record read leaves the reader set. */
    if (self->edgeBytes != NULL && self->reader != NULL) {
        const int* edges = (const int*)PyBytes_AS_STRING(self->edgeBytes);
        Py_ssize_t count = PyBytes_GET_SIZE(self->edgeBytes) / (Py_ssize_t)sizeof(int);
        int found = 0, target = -1;
        for (Py_ssize_t at = 0; at + VELKX_RECORD_EDGE_FIELDS <= count;
             at += VELKX_RECORD_EDGE_FIELDS) {
            const int* edge = edges + at;
            if (edge[0] != self->reader->hypernymCode || edge[2] != -1 || edge[4] != 0) continue;
            if (found && edge[1] != target) {
                found = 2;
                break;
            }
            found = 1;
            target = edge[1];
        }
        if (found == 0) return PyTuple_New(0);
        if (found == 1) {
            PyObject* synset = findSynset(self->reader, target);
            if (synset == NULL) return NULL;
            PyObject* tuple = PyTuple_Pack(1, synset);
            Py_DECREF(synset);
            return tuple;
        }
    }
    return PyObject_CallMethod((PyObject*)self, "_find_related", "s", "hypernyms");
}

/* ---- methods ----------------------------------------------------------- */

/* A list of a tuple's items (a new reference), as a caller may change. */
static PyObject* listOf(PyObject* tuple) {
    if (!PyTuple_CheckExact(tuple)) return PySequence_List(tuple);
    Py_ssize_t count = PyTuple_GET_SIZE(tuple);
    PyObject* list = PyList_New(count);
    if (list == NULL) return NULL;
    for (Py_ssize_t k = 0; k < count; ++k) {
        PyObject* item = PyTuple_GET_ITEM(tuple, k);
        Py_INCREF(item);
        PyList_SET_ITEM(list, k, item);
    }
    return list;
}

static PyObject* Synset_read_record(SynsetCore* self, PyObject* const* args, Py_ssize_t count) {
    int parts = VELKX_ALL_RECORD_PARTS;
    if (count > 1) {
        PyErr_Format(PyExc_TypeError, "_read_record takes at most 1 argument (%zd given)", count);
        return NULL;
    }
    if (count == 1 && readInt(args[0], &parts) < 0) return NULL;
    if (readRecord(self, parts) < 0) return NULL;
    Py_RETURN_NONE;
}

static PyObject* Synset_words(SynsetCore* self, PyObject* unused) {
    (void)unused;
    return answer(self, &self->words, VELKX_ALL_RECORD_PARTS);
}

static PyObject* Synset_pos(SynsetCore* self, PyObject* unused) {
    (void)unused;
    return answer(self, &self->pos, VELKX_ALL_RECORD_PARTS);
}

static PyObject* Synset_name(SynsetCore* self, PyObject* unused) {
    (void)unused;
    return answer(self, &self->name, VELKX_ALL_RECORD_PARTS);
}

/* The name, read without the definition when not known yet. */
static PyObject* Synset_sort_name(SynsetCore* self, PyObject* unused) {
    (void)unused;
    return answer(self, &self->name, VelkXRecordWords | VelkXRecordEdges);
}

static PyObject* Synset_offset(SynsetCore* self, PyObject* unused) {
    (void)unused;
    return answer(self, &self->offset, VELKX_ALL_RECORD_PARTS);
}

static PyObject* Synset_lemma_names(SynsetCore* self, PyObject* const* args, size_t count,
                                    PyObject* keywords) {
    if (checkLang(self, "lemma_names", args, PyVectorcall_NARGS(count), keywords) < 0) return NULL;
    PyObject* words = answer(self, &self->words, VELKX_ALL_RECORD_PARTS);
    if (words == NULL) return NULL;
    PyObject* list = listOf(words);
    Py_DECREF(words);
    return list;
}

static PyObject* Synset_definition(SynsetCore* self, PyObject* const* args, size_t count,
                                   PyObject* keywords) {
    if (checkLang(self, "definition", args, PyVectorcall_NARGS(count), keywords) < 0) return NULL;
    /* A synset whose name a sort read has its words already. */
    return answer(self, &self->definition,
                  isKept(self->words) ? VelkXRecordDefinition : VELKX_ALL_RECORD_PARTS);
}

static PyObject* Synset_edge_array(SynsetCore* self, PyObject* unused) {
    (void)unused;
    if (self->edgeBytes == NULL && self->edges == NULL &&
        readRecord(self, VELKX_ALL_RECORD_PARTS) < 0)
        return NULL;
    return edgeArray(self);
}

static PyObject* Synset_hypernyms(SynsetCore* self, PyObject* unused) {
    (void)unused;
    if (!isKept(self->hypernyms)) {
        PyObject* found = findHypernyms(self);
        if (found == NULL) return NULL;
        replace(&self->hypernyms, found);
    }
    return listOf(self->hypernyms);
}

static PyMethodDef Synset_methods[] = {
    {"_read_record", (PyCFunction)(void (*)(void))Synset_read_record, METH_FASTCALL,
     "_read_record($self, parts=VELKX_ALL_RECORD_PARTS, /)\n--\n\n"
     "Keeps the answers of the synset's record with the VelkXRecordPart bits parts."},
    {"_words", (PyCFunction)Synset_words, METH_NOARGS,
     "The synset's words as NLTK spells them, a tuple."},
    {"pos", (PyCFunction)Synset_pos, METH_NOARGS, NULL},
    {"name", (PyCFunction)Synset_name, METH_NOARGS, NULL},
    {"_sort_name", (PyCFunction)Synset_sort_name, METH_NOARGS,
     "The name, read without the definition when not known yet."},
    {"offset", (PyCFunction)Synset_offset, METH_NOARGS, NULL},
    {"lemma_names", (PyCFunction)(void (*)(void))Synset_lemma_names, METH_FASTCALL | METH_KEYWORDS,
     "lemma_names($self, lang='eng')\n--\n\n"},
    {"definition", (PyCFunction)(void (*)(void))Synset_definition, METH_FASTCALL | METH_KEYWORDS,
     "definition($self, lang='eng')\n--\n\n"},
    {"_edge_array", (PyCFunction)Synset_edge_array, METH_NOARGS,
     "The synset's edges in stored order, VELKX_RECORD_EDGE_FIELDS numbers each, an "
     "array."},
    {"hypernyms", (PyCFunction)Synset_hypernyms, METH_NOARGS, NULL},
    {NULL, NULL, 0, NULL}};

/* ---- attributes -------------------------------------------------------- */

static PyObject* Synset_get_edges(SynsetCore* self, void* unused) {
    (void)unused;
    return edgeArray(self);
}

static int Synset_set_edges(SynsetCore* self, PyObject* value, void* unused) {
    (void)unused;
    /* None (or deleting) forgets the edges. */
    if (value == Py_None) value = NULL;
    Py_XINCREF(value);
    replace(&self->edges, value);
    Py_CLEAR(self->edgeBytes);
    return 0;
}

static PyGetSetDef Synset_getset[] = {
    {"_edge_numbers", (getter)Synset_get_edges, (setter)Synset_set_edges,
     "The edges, an array.array of VELKX_RECORD_EDGE_FIELDS ints each; None until read.", NULL},
    {NULL, NULL, NULL, NULL, NULL}};

static PyMemberDef Synset_members[] = {
    {"_number", T_INT, offsetof(SynsetCore, number), READONLY, NULL},
    {"_name", T_OBJECT, offsetof(SynsetCore, name), 0, NULL},
    {"_pos", T_OBJECT, offsetof(SynsetCore, pos), 0, NULL},
    {"_offset", T_OBJECT, offsetof(SynsetCore, offset), 0, NULL},
    {"_lex_file", T_OBJECT, offsetof(SynsetCore, lexFile), 0, NULL},
    {"_definition", T_OBJECT, offsetof(SynsetCore, definition), 0, NULL},
    {"_words_kept", T_OBJECT, offsetof(SynsetCore, words), 0, NULL},
    {"_hypernyms_kept", T_OBJECT, offsetof(SynsetCore, hypernyms), 0, NULL},
    {NULL, 0, 0, 0, NULL}};

/* ---- life -------------------------------------------------------------- */

/* SynsetCore(number), as _PythonSynsetCore(number) is called. */
static int readNumberArgument(PyObject* args, PyObject* keywords, int* number) {
    static char* names[] = {"number", NULL};
    return PyArg_ParseTupleAndKeywords(args, keywords, "i:Synset", names, number) ? 0 : -1;
}

/* The reader is the type's _core_reader, taken when the record is first
 * read (ownReader). */
static PyObject* Synset_new(PyTypeObject* type, PyObject* args, PyObject* keywords) {
    int number;
    if (readNumberArgument(args, keywords, &number) < 0) return NULL;
    SynsetCore* synset = (SynsetCore*)type->tp_alloc(type, 0);
    if (synset != NULL) synset->number = number;
    return (PyObject*)synset;
}

/* Takes the number Synset_new took. */
static int Synset_init(PyObject* self, PyObject* args, PyObject* keywords) {
    int number;
    (void)self;
    return readNumberArgument(args, keywords, &number);
}

static int Synset_traverse(SynsetCore* self, visitproc visit, void* arg) {
    Py_VISIT(self->reader);
    Py_VISIT(self->name);
    Py_VISIT(self->pos);
    Py_VISIT(self->offset);
    Py_VISIT(self->lexFile);
    Py_VISIT(self->definition);
    Py_VISIT(self->words);
    Py_VISIT(self->edgeBytes);
    Py_VISIT(self->edges);
    Py_VISIT(self->hypernyms);
    return 0;
}

/* The reader last: the edges' bytes imply a reader. */
static int Synset_clear(SynsetCore* self) {
    Py_CLEAR(self->name);
    Py_CLEAR(self->pos);
    Py_CLEAR(self->offset);
    Py_CLEAR(self->lexFile);
    Py_CLEAR(self->definition);
    Py_CLEAR(self->words);
    Py_CLEAR(self->edgeBytes);
    Py_CLEAR(self->edges);
    Py_CLEAR(self->hypernyms);
    Py_CLEAR(self->reader);
    return 0;
}

static void Synset_dealloc(SynsetCore* self) {
    PyObject_GC_UnTrack(self);
    Synset_clear(self);
    Py_TYPE(self)->tp_free((PyObject*)self);
}

static PyTypeObject SynsetCoreType = {
    PyVarObject_HEAD_INIT(NULL, 0).tp_name = "velk._core.SynsetCore",
    .tp_basicsize = sizeof(SynsetCore),
    .tp_dealloc = (destructor)Synset_dealloc,
    .tp_flags = Py_TPFLAGS_DEFAULT | Py_TPFLAGS_BASETYPE | Py_TPFLAGS_HAVE_GC,
    .tp_doc = "What a Synset keeps of its record, read when first asked for.",
    .tp_traverse = (traverseproc)Synset_traverse,
    .tp_clear = (inquiry)Synset_clear,
    .tp_methods = Synset_methods,
    .tp_members = Synset_members,
    .tp_getset = Synset_getset,
    .tp_init = Synset_init,
    .tp_new = Synset_new,
};

/* ======================================================================
 * Reader's methods
 * ====================================================================== */

static PyObject* Reader_synset(Reader* self, PyObject* argument) {
    int number;
    if (readInt(argument, &number) < 0) return NULL;
    return findSynset(self, number);
}

/* The synset at an int offset in kept, pos's table of the synsets at their
 * offsets (a new reference): the one kept, else the library's, then kept
 * too. NULL with an error, or without one for the arguments the Python
 * function answers (an offset outside C's int, none of pos's lines there). */
static PyObject* findAtOffset(Reader* self, PyObject* kept, PyObject* pos, PyObject* offset) {
    PyObject* found = PyDict_GetItemWithError(kept, offset);
    if (found != NULL) {
        Py_INCREF(found);
        return found;
    }
    if (PyErr_Occurred()) return NULL;
    int overflow = 0;
    long value = PyLong_AsLongAndOverflow(offset, &overflow);
    if (overflow || value < INT_MIN || value > INT_MAX) return NULL;
    PyObject* code = PyDict_GetItemWithError(self->posCodes, pos);
    int posCode, number;
    if (code == NULL || readInt(code, &posCode) < 0) return NULL;
    if (self->findSynsetAt(posCode, (int)value, &number) != VELKX_OK) return NULL;
    PyObject* synset = findSynset(self, number);
    if (synset != NULL && PyDict_SetItem(kept, offset, synset) < 0) Py_CLEAR(synset);
    return synset;
}

/* The synset kept for (pos, offset), else the library's, else the answer
 * of velk.wordnet's Python function (its errors and warning) for any other
 * arguments. */
static PyObject* Reader_synset_from_pos_and_offset(Reader* self, PyObject* const* args,
                                                   size_t count, PyObject* keywords) {
    if (PyVectorcall_NARGS(count) == 2 && keywords == NULL && PyLong_CheckExact(args[1])) {
        PyObject* kept = PyDict_GetItemWithError(self->synsetsAtOffset, args[0]);
        if (kept != NULL) {
            /* Held: a pos of a str subclass may run Python code meanwhile. */
            Py_INCREF(kept);
            PyObject* found = findAtOffset(self, kept, args[0], args[1]);
            Py_DECREF(kept);
            if (found != NULL || PyErr_Occurred()) return found;
        } else if (PyErr_Occurred()) {
            /* An unhashable pos goes to the Python function, which refuses it. */
            if (!PyErr_ExceptionMatches(PyExc_TypeError)) return NULL;
            PyErr_Clear();
        }
    }
    return PyObject_Vectorcall(self->findFromPosAndOffset, args, count, keywords);
}

/* The base forms of a lookup fit this; more go to the Python part. */
enum { FORMS_TEXT = 4096 };

/* NLTK's morphology of an index word of ASCII letters that fits the word
 * buffer, in one library call: the first base form of PosCode code (or of
 * every part of speech in turn for -1), or with shortest the first of the
 * shortest, as NLTK spells it (underscores); False when there is none;
 * None for any other word or outcome, which the Python part answers. */
static PyObject* Reader_base_form(Reader* self, PyObject* const* args, Py_ssize_t count) {
    int code, shortest;
    if (count != 3 || readInt(args[1], &code) < 0 || readInt(args[2], &shortest) < 0) {
        if (!PyErr_Occurred()) PyErr_SetString(PyExc_TypeError, "base_form takes 3 arguments");
        return NULL;
    }
    PyObject* word = args[0];
    if (self->lookUpForms == NULL || !PyUnicode_CheckExact(word) || !PyUnicode_IS_ASCII(word))
        Py_RETURN_NONE;
    Py_ssize_t size = PyUnicode_GET_LENGTH(word);
    const char* text = (const char*)PyUnicode_DATA(word);
    if (size < 1 || size >= VELK_WORD_BUFFER_SIZE) Py_RETURN_NONE;
    for (Py_ssize_t at = 0; at < size; ++at) {
        char c = text[at];
        if (c == ' ' || c == '\0' || (c >= 'A' && c <= 'Z')) Py_RETURN_NONE;
    }
    char forms[FORMS_TEXT];
    size_t needed = 0;
    int result =
        self->lookUpForms(text, code, VELKX_NLTK_LOOKUP_STEPS, forms, sizeof forms, &needed);
    if (result == VELKX_NOT_FOUND) Py_RETURN_FALSE;
    if (result != VELKX_OK || needed == 0) Py_RETURN_NONE;
    /* Each form: its PosCode's digit, its text, a NUL. */
    const char* best = NULL;
    size_t bestSize = 0;
    for (const char* at = forms; at < forms + needed;) {
        size_t formSize = strlen(at + 1);
        if (best == NULL || (shortest && formSize < bestSize)) {
            best = at + 1;
            bestSize = formSize;
        }
        if (!shortest) break;
        at += formSize + 2;
    }
    char spelled[FORMS_TEXT];
    for (size_t at = 0; at < bestSize; ++at) spelled[at] = best[at] == ' ' ? '_' : best[at];
    return PyUnicode_DecodeUTF8(spelled, (Py_ssize_t)bestSize, NULL);
}

static PyMethodDef Reader_methods[] = {
    {"base_form", (PyCFunction)(void (*)(void))Reader_base_form, METH_FASTCALL,
     "base_form($self, word, code, shortest, /)\n--\n\n"
     "NLTK's morphology of an index word in one library call: its first (or first shortest) "
     "base form, False for none, None for a word the Python part answers."},
    {"synset", (PyCFunction)Reader_synset, METH_O,
     "synset($self, number, /)\n--\n\nThe one Synset of a synset number."},
    {"synset_from_pos_and_offset", (PyCFunction)(void (*)(void))Reader_synset_from_pos_and_offset,
     METH_FASTCALL | METH_KEYWORDS,
     "synset_from_pos_and_offset($self, pos, offset)\n--\n\n"
     "The synset whose line starts at offset in the data file of pos; None, with a "
     "warning, when no line starts there."},
    {NULL, NULL, 0, NULL}};

/* ======================================================================
 * Reader's life
 * ====================================================================== */

static void* readAddress(PyObject* address) {
    void* pointer = PyLong_AsVoidPtr(address);
    if (pointer == NULL && !PyErr_Occurred())
        PyErr_SetString(PyExc_ValueError, "velk: a null function address");
    return pointer;
}

static int requireCallable(PyObject* value, const char* what) {
    if (PyCallable_Check(value)) return 0;
    PyErr_Format(PyExc_TypeError, "velk: %s must be callable", what);
    return -1;
}

/* pos_letters and satellite_letter: texts of one ASCII character each, which
 * a name ends with. */
static int requireLetters(PyObject* letters, PyObject* satellite) {
    Py_ssize_t count = PyTuple_GET_SIZE(letters);
    for (Py_ssize_t k = 0; k <= count; ++k) {
        PyObject* letter = k < count ? PyTuple_GET_ITEM(letters, k) : satellite;
        if (!PyUnicode_Check(letter) || PyUnicode_GET_LENGTH(letter) != 1 ||
            PyUnicode_READ_CHAR(letter, 0) >= 0x80) {
            PyErr_SetString(PyExc_TypeError,
                            "velk: the part-of-speech letters must be texts of "
                            "one ASCII character");
            return -1;
        }
    }
    return 0;
}

static PyObject* Reader_new(PyTypeObject* type, PyObject* args, PyObject* keywords) {
    static char* names[] = {"read_record",   "find_synset_at",    "synset_type",
                            "synsets",       "synsets_at_offset", "pos_codes",
                            "pos_letters",   "satellite_letter",  "find_from_pos_and_offset",
                            "check",         "require_english",   "make_edge_array",
                            "hypernym_code", "look_up_forms",     NULL};
    PyObject *readRecordAddress, *findAddress, *synsetType, *synsets, *atOffset, *posCodes,
        *posLetters, *satellite, *fallback, *check, *requireEnglish, *makeEdgeArray;
    PyObject* formsAddress = NULL;
    int hypernymCode;
    if (!PyArg_ParseTupleAndKeywords(args, keywords, "OOOO!O!O!O!UOOOOi|O:Reader", names,
                                     &readRecordAddress, &findAddress, &synsetType, &PyDict_Type,
                                     &synsets, &PyDict_Type, &atOffset, &PyDict_Type, &posCodes,
                                     &PyTuple_Type, &posLetters, &satellite, &fallback, &check,
                                     &requireEnglish, &makeEdgeArray, &hypernymCode, &formsAddress))
        return NULL;
    if (!PyType_Check(synsetType) ||
        !PyType_IsSubtype((PyTypeObject*)synsetType, &SynsetCoreType)) {
        PyErr_SetString(PyExc_TypeError, "velk: synset_type must be a subclass of SynsetCore");
        return NULL;
    }
    if (requireLetters(posLetters, satellite) < 0) return NULL;
    if (requireCallable(fallback, "find_from_pos_and_offset") < 0 ||
        requireCallable(check, "check") < 0 ||
        requireCallable(requireEnglish, "require_english") < 0 ||
        requireCallable(makeEdgeArray, "make_edge_array") < 0)
        return NULL;
    void* readAt = readAddress(readRecordAddress);
    void* findAt = readAt ? readAddress(findAddress) : NULL;
    if (findAt == NULL) return NULL;
    void* formsAt = formsAddress != NULL ? readAddress(formsAddress) : NULL;
    if (formsAddress != NULL && formsAt == NULL) return NULL;
    Reader* self = (Reader*)type->tp_alloc(type, 0);
    if (self == NULL) return NULL;
    /* A function's address, as ctypes gives it, back into its type. */
    memcpy(&self->readRecord, &readAt, sizeof readAt);
    memcpy(&self->findSynsetAt, &findAt, sizeof findAt);
    memcpy(&self->lookUpForms, &formsAt, sizeof formsAt);
    PyObject** slots[] = {(PyObject**)&self->synsetType,
                          &self->synsets,
                          &self->synsetsAtOffset,
                          &self->posCodes,
                          &self->posLetters,
                          &self->satelliteLetter,
                          &self->findFromPosAndOffset,
                          &self->check,
                          &self->requireEnglish,
                          &self->makeEdgeArray};
    PyObject* values[] = {synsetType, synsets,  atOffset, posCodes,       posLetters,
                          satellite,  fallback, check,    requireEnglish, makeEdgeArray};
    for (size_t k = 0; k < sizeof slots / sizeof slots[0]; ++k) {
        Py_INCREF(values[k]);
        *slots[k] = values[k];
    }
    self->hypernymCode = hypernymCode;
    return (PyObject*)self;
}

static int Reader_traverse(Reader* self, visitproc visit, void* arg) {
    Py_VISIT(self->synsetType);
    Py_VISIT(self->synsets);
    Py_VISIT(self->synsetsAtOffset);
    Py_VISIT(self->posCodes);
    Py_VISIT(self->posLetters);
    Py_VISIT(self->satelliteLetter);
    Py_VISIT(self->findFromPosAndOffset);
    Py_VISIT(self->check);
    Py_VISIT(self->requireEnglish);
    Py_VISIT(self->makeEdgeArray);
    return 0;
}

static int Reader_clear(Reader* self) {
    Py_CLEAR(self->synsetType);
    Py_CLEAR(self->synsets);
    Py_CLEAR(self->synsetsAtOffset);
    Py_CLEAR(self->posCodes);
    Py_CLEAR(self->posLetters);
    Py_CLEAR(self->satelliteLetter);
    Py_CLEAR(self->findFromPosAndOffset);
    Py_CLEAR(self->check);
    Py_CLEAR(self->requireEnglish);
    Py_CLEAR(self->makeEdgeArray);
    return 0;
}

static void Reader_dealloc(Reader* self) {
    PyObject_GC_UnTrack(self);
    Reader_clear(self);
    Py_TYPE(self)->tp_free((PyObject*)self);
}

static PyTypeObject ReaderType = {
    PyVarObject_HEAD_INIT(NULL, 0).tp_name = "velk._core.Reader",
    .tp_basicsize = sizeof(Reader),
    .tp_dealloc = (destructor)Reader_dealloc,
    .tp_flags = Py_TPFLAGS_DEFAULT | Py_TPFLAGS_HAVE_GC,
    .tp_doc = "One release's library and the tables its reader module keeps.",
    .tp_traverse = (traverseproc)Reader_traverse,
    .tp_clear = (inquiry)Reader_clear,
    .tp_methods = Reader_methods,
    .tp_new = Reader_new,
};

/* ======================================================================
 * The module
 * ====================================================================== */

static struct PyModuleDef coreModule = {
    PyModuleDef_HEAD_INIT,
    .m_name = "velk._core",
    .m_doc = "The part of velk.wordnet a program runs most, in C.",
    .m_size = -1,
};

PyMODINIT_FUNC PyInit__core(void) {
    if (PyType_Ready(&SynsetCoreType) < 0 || PyType_Ready(&ReaderType) < 0) return NULL;
    PyObject* module = PyModule_Create(&coreModule);
    if (module == NULL) return NULL;
    /* The records of fixed buffers' size, for the tests of bigger ones. */
    if (PyModule_AddIntConstant(module, "RECORD_NUMBERS", RECORD_NUMBERS) < 0 ||
        PyModule_AddIntConstant(module, "RECORD_TEXT", RECORD_TEXT) < 0) {
        Py_DECREF(module);
        return NULL;
    }
    Py_INCREF(&SynsetCoreType);
    if (PyModule_AddObject(module, "SynsetCore", (PyObject*)&SynsetCoreType) < 0) {
        Py_DECREF(&SynsetCoreType);
        Py_DECREF(module);
        return NULL;
    }
    Py_INCREF(&ReaderType);
    if (PyModule_AddObject(module, "Reader", (PyObject*)&ReaderType) < 0) {
        Py_DECREF(&ReaderType);
        Py_DECREF(module);
        return NULL;
    }
    return module;
}
