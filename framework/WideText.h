#pragma once
// UTF-8 and UTF-16 into each other, for the places where the system speaks Unicode
// (the clipboard's text, dropped names). Invalid text is replaced as the system
// replaces it.

#include <optional>
#include <string>

std::wstring WideFromUtf8(const std::string& utf8);
std::string Utf8FromWide(const std::wstring& wide);

// The text in the ANSI code page when it has a form there that names the same thing:
// no character replaced by "?" and none by a look-alike such as "\\" for U+FF3C. The
// system's "A" functions hand out such look-alikes; a name seen through them is not
// the name.
std::optional<std::string> ExactAnsiFromWide(const std::wstring& wide);
