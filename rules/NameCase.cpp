#include "rules/NameCase.h"

#include "rules/Utf8Text.h"

namespace plugin {

namespace {

struct Span {
  char32_t First;
  char32_t Last;
};

// Where capitals and small letters alternate, each capital first.
constexpr Span kAlternating[] = {{0x100, 0x12F}, {0x132, 0x137}, {0x139, 0x148}, {0x14A, 0x177},
                                 {0x179, 0x17E}, {0x3D8, 0x3EF}, {0x460, 0x481}, {0x48A, 0x4BF},
                                 {0x4C1, 0x4CE}, {0x4D0, 0x52F}};

// Where the capitals lie a fixed distance below their small letters.
struct Shift {
  char32_t First;
  char32_t Last;
  char32_t By;
};
constexpr Shift kShifted[] = {{'A', 'Z', 0x20},     {0xC0, 0xD6, 0x20},   {0xD8, 0xDE, 0x20},
                              {0x386, 0x386, 0x26}, {0x388, 0x38A, 0x25}, {0x38C, 0x38C, 0x40},
                              {0x38E, 0x38F, 0x3F}, {0x391, 0x3A1, 0x20}, {0x3A3, 0x3AB, 0x20},
                              {0x400, 0x40F, 0x50}, {0x410, 0x42F, 0x20}};

char32_t Folded(char32_t c) {
  for (const Shift& shift : kShifted)
    if (c >= shift.First && c <= shift.Last) return c + shift.By;
  for (const Span& span : kAlternating)
    if (c >= span.First && c <= span.Last) return (c - span.First) % 2 == 0 ? c + 1 : c;
  switch (c) {
  case 0x178: return 0xFF;   // Ÿ, whose small letter is in Latin-1
  case 0x3C2: return 0x3C3;  // the final sigma is a sigma
  case 0x4C0: return 0x4CF;  // palochka
  default: return c;
  }
}

// The UTF-8 form of a code point below U+10000, which is all that folding makes.
std::string Utf8Of(char32_t c) {
  if (c < 0x80) return std::string(1, static_cast<char>(c));
  if (c < 0x800)
    return {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
  return {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
          static_cast<char>(0x80 | (c & 0x3F))};
}

} // namespace

std::string CaseFolded(std::string_view utf8) {
  std::string folded;
  for (const std::string& character : Utf8Characters(utf8)) {
    const bool stray = Utf8CharacterLength(character) != character.size();
    const char32_t point = stray ? 0 : CodePointOf(character);
    folded += stray || Folded(point) == point ? character : Utf8Of(Folded(point));
  }
  return folded;
}

} // namespace plugin
