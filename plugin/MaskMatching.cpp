#include "plugin/MaskMatching.h"

#include <string_view>
#include <vector>

namespace {

enum class Reading { Windows, Wine };

// Every file has a short name of one to eight characters, with or without a dot and
// one to three more. A file whose long name is such a name has no other, so a mask
// finds every file exactly when it finds every short name; where short names are
// turned off it finds fewer, which a safety check may overlook. Wildcards tell no
// characters apart but the dot, so "x" stands for each of the others.
const std::vector<std::string>& ShortNameShapes() {
  static const std::vector<std::string> shapes = [] {
    std::vector<std::string> all;
    for (int base = 1; base <= 8; ++base) {
      all.push_back(std::string(base, 'x'));
      for (int extension = 1; extension <= 3; ++extension)
        all.push_back(std::string(base, 'x') + '.' + std::string(extension, 'x'));
    }
    return all;
  }();
  return shapes;
}

// The mask as Win32 hands it to the search.
std::string AsSearched(std::string mask) {
  while (!mask.empty() && (mask.back() == '.' || mask.back() == ' ')) mask.pop_back();
  return mask == "*.*" ? "*" : mask;
}

// Windows converts each character by the one written after it, before any is changed.
std::string AsWindowsReadsIt(const std::string& mask) {
  std::string read = mask;
  for (std::size_t i = 0; i < mask.size(); ++i) {
    const char next = i + 1 < mask.size() ? mask[i + 1] : '\0';
    if (mask[i] == '?')
      read[i] = '>';
    else if (mask[i] == '.' && (next == '?' || next == '*' || next == '\0'))
      read[i] = '"';
    else if (mask[i] == '*' && next == '.')
      read[i] = '<';
  }
  return read;
}

std::string AsWineReadsIt(std::string mask) {
  for (char& c : mask) {
    if (c == '<') c = '*';
    else if (c == '>') c = '?';
    else if (c == '"') c = '.';
  }
  return mask;
}

bool IsWineIgnoredTail(std::string_view mask) {
  return mask.find_first_not_of(".*") == std::string_view::npos;
}

// Whether the mask, as the reading takes its characters, matches the whole name.
// Worked from the ends backwards, each pair of positions once, so that a mask of many
// stars costs its length times the name's, not more.
class NameMatcher {
public:
  bool Matches(Reading reading, std::string_view mask, std::string_view name) {
    const std::size_t width = name.size() + 1;
    FCan.assign((mask.size() + 1) * width, false);
    const auto can = [&](std::size_t i, std::size_t j) -> bool { return FCan[i * width + j]; };
    const std::size_t lastDot = name.rfind('.');
    for (std::size_t i = mask.size() + 1; i-- > 0;)
      for (std::size_t j = name.size() + 1; j-- > 0;)
        FCan[i * width + j] = reading == Reading::Windows
                                  ? WindowsStep(mask, name, i, j, lastDot, can)
                                  : WineStep(mask, name, i, j, can);
    return can(0, 0);
  }

private:
  template <class Can>
  static bool WindowsStep(std::string_view mask, std::string_view name, std::size_t i, std::size_t j,
                          std::size_t lastDot, const Can& can) {
    const bool atEnd = j == name.size();
    if (i == mask.size()) return atEnd;
    switch (mask[i]) {
    case '*': return can(i + 1, j) || (!atEnd && can(i, j + 1));
    case '<': return can(i + 1, j) || (!atEnd && j != lastDot && can(i, j + 1));
    case '>': return !atEnd && name[j] != '.' ? can(i + 1, j + 1) : can(i + 1, j);
    case '"': return atEnd ? can(i + 1, j) : name[j] == '.' && can(i + 1, j + 1);
    default: return !atEnd && name[j] == mask[i] && can(i + 1, j + 1);
    }
  }

  template <class Can>
  static bool WineStep(std::string_view mask, std::string_view name, std::size_t i, std::size_t j,
                       const Can& can) {
    if (j == name.size()) return IsWineIgnoredTail(mask.substr(i));
    if (i == mask.size()) return false;
    switch (mask[i]) {
    case '*': return can(i + 1, j) || can(i, j + 1);
    case '?': return can(i + 1, j + 1);
    default: return name[j] == mask[i] && can(i + 1, j + 1);
    }
  }

  std::vector<bool> FCan;
};

} // namespace

bool MatchesEveryName(const std::string& mask) {
  if (mask.find_first_not_of("*?.<>\" ") != std::string::npos) return false;
  const std::string searched = AsSearched(mask);
  if (searched.empty()) return false; // the search then names the folder, not its files
  NameMatcher matcher;
  const auto findsEveryShortName = [&](Reading reading, const std::string& read) {
    for (const std::string& shape : ShortNameShapes())
      if (!matcher.Matches(reading, read, shape)) return false;
    return true;
  };
  return findsEveryShortName(Reading::Windows, AsWindowsReadsIt(searched)) ||
         findsEveryShortName(Reading::Wine, AsWineReadsIt(searched));
}
