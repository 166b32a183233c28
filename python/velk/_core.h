/* velk._core's private header: the library's calls and record layout
 * (VelkX.h), the Reader and SynsetCore records, and what _core.c (the
 * module and Reader) and _synset_core.c (SynsetCore) share. */
#ifndef VELK_CORE_H
#define VELK_CORE_H

#define PY_SSIZE_T_CLEAN
#include <Python.h>
#include <limits.h>
#include <stdio.h>
#include <string.h>
#include <structmember.h>

/* ======================================================================
 * The library's calls and their layout (VelkX.h, staged beside this file)
 * ====================================================================== */

#include "VelkX.h"

/* Keeps a file's identification string, which nothing reads, in the
 * object. */
#if defined(__GNUC__)
#define CORE_KEPT __attribute__((used))
#else
#define CORE_KEPT
#endif

/* The three calls the module makes, through the addresses velk._reader
 * takes from the library it loaded; each type is checked against the
 * header's declaration (a mismatch fails to compile). */
typedef int (*RecordCall)(int synset, int parts, int* numbers, size_t numberCount,
                          size_t* numbersNeeded, char* text, size_t textSize, size_t* textNeeded);
typedef int (*OffsetCall)(int pos, int offset, int* synset);
typedef int (*FormsCall)(const char* word, int pos, int steps, char* buffer, size_t size,
                         size_t* needed);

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
     * arguments, the error of a library result, a Synset's answer in
     * another language than English, and the array.array of an edge
     * array's bytes. */
    PyObject* findFromPosAndOffset;
    PyObject* check;
    PyObject* inLanguage;
    PyObject* makeEdgeArray;
    int hypernymCode;
} Reader;

extern PyTypeObject ReaderType;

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

extern PyTypeObject SynsetCoreType;

/* An int of C's range, or -1 with an error. */
int readInt(PyObject* value, int* number);
/* A UTF-8 text of size bytes as NLTK spells it (spaces as underscores), a
 * new reference. */
PyObject* decodeNltkSpelling(const char* text, size_t size);
/* The one Synset of a synset number (a new reference). */
PyObject* findSynset(Reader* reader, int number);

#endif
