#include "rules/IniText.h"

#include "rules/Utf8Text.h"

#include <algorithm>

namespace plugin {

namespace {

std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

bool HasControlCharacter(const std::string& line) {
  for (const char c : line)
    if (static_cast<unsigned char>(c) < 0x20 && c != '\t') return true;
  return false;
}

// How far into a file its first section header must come: a text without one so far
// is no INI, and each of its lines would only be named as unreadable.
constexpr std::size_t kHeaderWithin = 64 * 1024;

} // namespace

std::vector<std::string> SplitAt(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t end = text.find(separator); end != std::string::npos;
       start = end + 1, end = text.find(separator, start))
    parts.push_back(text.substr(start, end - start));
  parts.push_back(text.substr(start));
  return parts;
}

std::optional<IniText> ReadIniText(const std::string& bytes, std::string& error) {
  std::size_t start = bytes.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
  if (bytes.rfind("\xFF\xFE", 0) == 0 || bytes.rfind("\xFE\xFF", 0) == 0) {
    error = "the file is UTF-16 text; save it as UTF-8";
    return std::nullopt;
  }
  // No text holds a NUL: each line of a binary file would only be named as unreadable.
  if (bytes.find('\0') != std::string::npos) {
    error = "not an INI file: it holds binary data";
    return std::nullopt;
  }

  IniText ini;
  // A section whose header cannot be read: its keys are skipped, not given to the
  // section before it, which loses its deleting keys instead.
  int unreadableSection = 0;
  const auto problem = [&ini](int line, std::string reason) {
    ini.Problems.push_back(IniProblem{line, std::move(reason)});
  };
  // The lines, broken at LF, each without the CR before its LF, read in place. A CR
  // alone stays in its line, which it makes unreadable: readers that break lines at LF
  // alone and those that also break them at CR would read other keys.
  for (int i = 0; start < bytes.size(); ++i) {
    const std::size_t end = std::min(bytes.find('\n', start), bytes.size());
    std::string whole = bytes.substr(start, end - start);
    if (!whole.empty() && whole.back() == '\r') whole.pop_back();
    if (ini.Sections.empty() && start >= kHeaderWithin && unreadableSection == 0) {
      error = "not an INI file: no [section] header in its first " + std::to_string(kHeaderWithin / 1024) + " KB";
      return std::nullopt;
    }
    start = end + 1;
    const int number = i + 1;
    // A key's name keeps white space other than blanks and tabs, which not every reader
    // drops; the entry decides what such a name is.
    const std::string line = Trimmed(whole);
    const std::string bare = WithoutOuterWhiteSpace(line);
    if (bare.empty() || bare.front() == ';') continue;
    const bool header = bare.front() == '[';
    const bool readable = IsUtf8Text(line) && !HasControlCharacter(line);
    if (header && (!readable || bare.back() != ']')) {
      problem(number, readable ? "a section header without its closing \"]\""
                               : "a section header that is not UTF-8 text");
      unreadableSection = number;
      // A reader that passes over such a line (the system's own does) gives the keys
      // below it to the entry before, ExcludeKeys among them: to that entry it is a line
      // that cannot be read.
      if (!ini.Sections.empty()) ini.Sections.back().UnreadableLines.push_back(number);
      continue;
    }
    if (header) {
      ini.Sections.push_back(
          IniSection{number, WithoutOuterWhiteSpace(bare.substr(1, bare.size() - 2)), {}, {}});
      unreadableSection = 0;
      continue;
    }
    const std::size_t equals = line.find('=');
    const std::string name = Trimmed(line.substr(0, equals));
    std::string unreadable;
    if (!readable)
      unreadable = "the line is not UTF-8 text, or holds a control character";
    else if (equals == std::string::npos)
      unreadable = "neither a section header, a key nor a comment";
    else if (WithoutOuterWhiteSpace(name).empty())
      unreadable = "a value without a key name";
    if (unreadableSection != 0) {
      problem(number, unreadable.empty() ? "a key of the section on line " +
                                               std::to_string(unreadableSection) +
                                               ", which cannot be read"
                                         : unreadable);
    } else if (ini.Sections.empty()) {
      problem(number, unreadable.empty() ? "a key outside any section" : unreadable);
    } else if (!unreadable.empty()) {
      problem(number, unreadable);
      ini.Sections.back().UnreadableLines.push_back(number);
    } else {
      ini.Sections.back().Keys.push_back(IniKey{number, name, Trimmed(line.substr(equals + 1))});
    }
  }
  return ini;
}

} // namespace plugin
