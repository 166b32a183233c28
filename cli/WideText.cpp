// Windows gives a program its command line in UTF-16, and the narrow texts
// of main's argv in the ANSI code page, which holds 256 characters at most
// (señor becomes the byte F1, Łódź "Lodz"). velk.exe takes the wide command
// line (wmain) and works in UTF-8, as velk does everywhere; these convert
// between the two. Compiled into the Windows program only.
#include <windows.h>

#include <string>
#include <string_view>

#include "Commands.h"

VELK_IDENTIFY(sWideTextId, "WideText.cpp");

namespace velkcli {

// A lone surrogate of the wide text becomes U+FFFD.
std::string convertToUtf8(std::wstring_view text) {
    if (text.empty()) return {};
    int size = static_cast<int>(text.size());
    int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string converted(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), size, converted.data(), length, nullptr, nullptr);
    return converted;
}

// Bytes that are not UTF-8 become U+FFFD.
std::wstring convertToUtf16(std::string_view text) {
    if (text.empty()) return {};
    int size = static_cast<int>(text.size());
    int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
    std::wstring converted(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), size, converted.data(), length);
    return converted;
}

}  // namespace velkcli
