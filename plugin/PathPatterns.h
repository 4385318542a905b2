#pragma once
// Paths and key paths as lists of names, and patterns of them, for the tables of
// folders and keys that no plug-in may remove. A pattern is written as a path whose
// names may hold "*" (any characters) and "?" (any one character).

#include <string>
#include <string_view>
#include <vector>

namespace plugin {

// The names of a path, folded to lower case. A name left empty by a final or doubled
// separator is left out, but not those that begin the path, so "\\server\share" is
// no relative "server\share". `dropFinalDotsAndBlanks` takes the names as the file
// system does, which drops them.
std::vector<std::string> NamesOf(std::string_view path, std::string_view separators,
                                 bool dropFinalDotsAndBlanks);

// Whether `name` fits one name of a pattern, as folded by NamesOf.
using NameFit = bool (*)(std::string_view patternName, std::string_view name);
bool FitsWildcards(std::string_view patternName, std::string_view name);

// Whether the first names of `names` fit the pattern, name for name.
bool StartsWith(const std::vector<std::string>& names, const std::vector<std::string>& pattern,
                NameFit fit);

// A path that reaches the same place as another: the names that fit `Written` begin
// with `Meaning` instead.
struct SamePlace {
  std::vector<std::string> Written;
  std::vector<std::string> Meaning;
};
// The names with their beginning replaced by its meaning, again until none fits; a
// meaning's own names are pattern names, which fit themselves.
std::vector<std::string> WithMeanings(std::vector<std::string> names,
                                      const std::vector<SamePlace>& places, NameFit fit);

} // namespace plugin
