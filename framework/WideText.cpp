/*
 * Converts between UTF-8 and UTF-16 with the system's converters, each sizing its output in a
 * first call and filling it in a second. UTF-16 becomes ANSI only when the result reads back
 * unchanged.
 */
#include "framework/WideText.h"

#include <windows.h>

std::wstring WideFromUtf8(const std::string& utf8) {
  if (utf8.empty()) return {};
  const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), length);
  return wide;
}

std::string Utf8FromWide(const std::wstring& wide) {
  if (wide.empty()) return {};
  const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                         nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), length,
                      nullptr, nullptr);
  return utf8;
}

std::optional<std::string> ExactAnsiFromWide(const std::wstring& wide) {
  // Empty input gives an empty string rather than nullopt.
  if (wide.empty()) return std::string();
  const int wideLength = static_cast<int>(wide.size());
  BOOL replaced = FALSE;
  const int length = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), wideLength,
                                         nullptr, 0, nullptr, &replaced);
  // Fails when the sizing call fails or reports a default character used, before any bytes are
  // written.
  if (length <= 0 || replaced) return std::nullopt;
  std::string ansi(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), wideLength, ansi.data(), length,
                      nullptr, &replaced);
  // Converted back, it must be the same text: a code page may map two characters to
  // one byte sequence without calling either a replacement.
  std::wstring back(wide.size(), L'\0');
  // The buffer holds at most the wide length, and MB_ERR_INVALID_CHARS makes an undecodable byte
  // return zero. Either way back ends shorter or empty, differs from wide, and gives nullopt.
  back.resize(static_cast<std::size_t>(MultiByteToWideChar(
      CP_ACP, MB_ERR_INVALID_CHARS, ansi.data(), length, back.data(), wideLength)));
  if (replaced || back != wide) return std::nullopt;
  return ansi;
}
