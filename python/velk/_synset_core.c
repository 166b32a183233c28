/* velk._core's SynsetCore: what a Synset keeps of its record, read in one
 * library call when first asked for, and its identity, words, definition,
 * edges and hypernyms, as velk._synsets.PythonSynsetCore has them. */
#include "_core.h"

static const char CORE_KEPT sSynsetCoreId[] =
    "@(#)$Workfile: _synset_core.c $\n"
    "@(#)$Revision: 0.72.0 $\n"
    "@(#)    $Date: $\n"
    "@(#)---------:";

/* An int of C's range, or -1 with an error. */
int readInt(PyObject* value, int* number) {
    long wide = PyLong_AsLong(value);
    if (wide == -1 && PyErr_Occurred()) return -1;
    if (wide < INT_MIN || wide > INT_MAX) {
        PyErr_SetString(PyExc_OverflowError, "velk: a number outside C's int");
        return -1;
    }
    *number = (int)wide;
    return 0;
}

/* A UTF-8 text of size bytes as NLTK spells it (spaces as underscores), a
 * new reference: spelled on the stack when it fits, else by Python. */
PyObject* decodeNltkSpelling(const char* text, size_t size) {
    char spelled[WORD_TEXT];
    if (size < sizeof spelled) {
        for (size_t at = 0; at < size; ++at) spelled[at] = text[at] == ' ' ? '_' : text[at];
        return PyUnicode_DecodeUTF8(spelled, (Py_ssize_t)size, NULL);
    }
    PyObject* plain = PyUnicode_DecodeUTF8(text, (Py_ssize_t)size, NULL);
    PyObject* word = plain ? PyObject_CallMethod(plain, "replace", "ss", " ", "_") : NULL;
    Py_XDECREF(plain);
    return word;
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
PyObject* findSynset(Reader* reader, int number) {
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
    for (int k = 0; k < count; ++k) {
        const char* nul = memchr(text, '\0', (size_t)(end - text));
        if (nul == NULL) {
            Py_DECREF(words);
            refuseRecord("whose words run past its text");
            return NULL;
        }
        size_t size = (size_t)(nul - text);
        PyObject* word = decodeNltkSpelling(text, size);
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
        size_t numbersSize = count > RECORD_NUMBERS ? count : RECORD_NUMBERS;
        size_t textSize = size > RECORD_TEXT ? size : RECORD_TEXT;
        numbers = PyMem_Malloc(numbersSize * sizeof(int));
        text = PyMem_Malloc(textSize);
        if (numbers == NULL || text == NULL) {
            PyMem_Free(numbers);
            PyMem_Free(text);
            PyErr_NoMemory();
            return -1;
        }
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

/* Whether a method's optional lang argument is absent or "eng": 0; 1 for
 * another lang, stored through lang (borrowed), whose answer the reader's
 * in_language gives; -1 with the error of a wrong call. */
static int checkLang(const char* method, PyObject* const* args, Py_ssize_t count,
                     PyObject* keywords, PyObject** lang) {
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
    /* The lang given, positional or named, is args[0]. */
    if (PyUnicode_Check(args[0]) && PyUnicode_CompareWithASCIIString(args[0], "eng") == 0) return 0;
    *lang = args[0];
    return 1;
}

/* The answer of method in another language: in_language(synset, method,
 * lang), a new reference. */
static PyObject* answerInLanguage(SynsetCore* self, const char* method, PyObject* lang) {
    Reader* reader = ownReader(self);
    if (reader == NULL) return NULL;
    return PyObject_CallFunction(reader->inLanguage, "OsO", (PyObject*)self, method, lang);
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
    PyObject* lang = NULL;
    int other = checkLang("lemma_names", args, PyVectorcall_NARGS(count), keywords, &lang);
    if (other < 0) return NULL;
    if (other) return answerInLanguage(self, "lemma_names", lang);
    PyObject* words = answer(self, &self->words, VELKX_ALL_RECORD_PARTS);
    if (words == NULL) return NULL;
    PyObject* list = listOf(words);
    Py_DECREF(words);
    return list;
}

static PyObject* Synset_definition(SynsetCore* self, PyObject* const* args, size_t count,
                                   PyObject* keywords) {
    PyObject* lang = NULL;
    int other = checkLang("definition", args, PyVectorcall_NARGS(count), keywords, &lang);
    if (other < 0) return NULL;
    if (other) return answerInLanguage(self, "definition", lang);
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

PyTypeObject SynsetCoreType = {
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
