// Opening the built library at run time and finding an export by its plain
// name: dlopen and dlsym on Linux, LoadLibrary and GetProcAddress on Windows,
// as the library's hosts do.
#pragma once

#include "Velk.h"
#include "VelkIdentify.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

VELK_IDENTIFY(sLoadExportsId, "LoadExports.h");

// Null when the library cannot be opened.
inline void* openLibrary(const char* file) {
#if defined(_WIN32)
    return reinterpret_cast<void*>(LoadLibraryA(file));
#else
    return dlopen(file, RTLD_NOW | RTLD_LOCAL);
#endif
}

// Null when the library has no export of that name.
inline void* findExport(void* library, const char* name) {
#if defined(_WIN32)
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name));
#else
    return dlsym(library, name);
#endif
}
