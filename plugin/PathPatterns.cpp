#include "plugin/PathPatterns.h"

#include "plugin/AsciiFold.h"

namespace plugin {

std::vector<std::string> NamesOf(std::string_view path, std::string_view separators,
                                 bool dropFinalDotsAndBlanks) {
  std::vector<std::string> names;
  names.reserve(8); // one allocation for most paths: the checks cut every path of a plug-in
  bool leading = true; // no name but empty ones yet
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find_first_of(separators, start);
    if (end == std::string_view::npos) end = path.size();
    std::string name = AsciiFolded(std::string(path.substr(start, end - start)));
    if (dropFinalDotsAndBlanks)
      while (!name.empty() && (name.back() == '.' || name.back() == ' ')) name.pop_back();
    if (!name.empty()) {
      leading = false;
      names.push_back(std::move(name));
    } else if (leading && end < path.size()) {
      names.emplace_back();
    }
    start = end + 1;
  }
  return names;
}

bool FitsWildcards(std::string_view patternName, std::string_view name) {
  // The tables' patterns hold a star at most once, so a step back to it suffices.
  std::size_t p = 0, n = 0, star = std::string_view::npos, starName = 0;
  while (n < name.size()) {
    if (p < patternName.size() && (patternName[p] == '?' || patternName[p] == name[n])) {
      ++p;
      ++n;
    } else if (p < patternName.size() && patternName[p] == '*') {
      star = p++;
      starName = n;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      n = ++starName;
    } else {
      return false;
    }
  }
  while (p < patternName.size() && patternName[p] == '*') ++p;
  return p == patternName.size();
}

bool StartsWith(const std::vector<std::string>& names, const std::vector<std::string>& pattern,
                NameFit fit) {
  if (names.size() < pattern.size()) return false;
  for (std::size_t i = 0; i < pattern.size(); ++i)
    if (!fit(pattern[i], names[i])) return false;
  return true;
}

std::vector<std::string> WithMeanings(std::vector<std::string> names,
                                      const std::vector<SamePlace>& places, NameFit fit) {
  // A meaning can be written as another place in turn (a share as a drive, then the
  // drive's folder as a macro), so the places are tried again; the bound guards
  // against a table that would loop.
  for (std::size_t round = 0; round <= places.size(); ++round) {
    const SamePlace* same = nullptr;
    for (const SamePlace& place : places)
      if (StartsWith(names, place.Written, fit)) {
        same = &place;
        break;
      }
    if (same == nullptr) break;
    std::vector<std::string> meant = same->Meaning;
    meant.insert(meant.end(), names.begin() + static_cast<std::ptrdiff_t>(same->Written.size()),
                 names.end());
    names = std::move(meant);
  }
  return names;
}

} // namespace plugin
