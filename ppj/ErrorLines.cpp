#include "ppj/ErrorLines.h"

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace plugin {

namespace {

constexpr int kStandardError = 2;
// Lines are held until this much is pending: under Wine even a write per line to the
// NUL device costs more than the import that made it.
constexpr std::size_t kWriteAtLeast = 4096;

void WriteAll(const char* text, std::size_t size) {
  while (size > 0) {
#ifdef _WIN32
    const int written = _write(kStandardError, text, static_cast<unsigned>(size));
#else
    const auto written = write(kStandardError, text, size);
#endif
    if (written <= 0) return; // nowhere left to say anything
    text += written;
    size -= static_cast<std::size_t>(written);
  }
}

} // namespace

TErrorLines::~TErrorLines() { WriteLines(true); }

TErrorLines::int_type TErrorLines::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  FPending.push_back(traits_type::to_char_type(c));
  if (FPending.size() >= kWriteAtLeast) WriteLines(false);
  return c;
}

std::streamsize TErrorLines::xsputn(const char* text, std::streamsize count) {
  FPending.append(text, static_cast<std::size_t>(count));
  if (FPending.size() >= kWriteAtLeast) WriteLines(false);
  return count;
}

int TErrorLines::sync() {
  WriteLines(true);
  return 0;
}

void TErrorLines::WriteLines(bool all) {
  const std::size_t end = all ? FPending.size() : FPending.rfind('\n') + 1;
  WriteAll(FPending.data(), end);
  FPending.erase(0, end);
}

} // namespace plugin
