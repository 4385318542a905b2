#include "rules/IniText.h"

#include "rules/Utf8Text.h"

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

// The lines of the text, broken at LF, each without the CR before its LF. A CR alone
// stays in its line, which it makes unreadable: readers that break lines at LF alone
// and those that also break them at CR would read other keys.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines = SplitAt(text, '\n');
  for (std::string& line : lines)
    if (!line.empty() && line.back() == '\r') line.pop_back();
  if (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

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
  std::string text = bytes;
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
  if (text.rfind("\xFF\xFE", 0) == 0 || text.rfind("\xFE\xFF", 0) == 0) {
    error = "the file is UTF-16 text; save it as UTF-8";
    return std::nullopt;
  }
  // No text holds a NUL: each line of a binary file would only be named as unreadable.
  if (text.find('\0') != std::string::npos) {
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
  const std::vector<std::string> lines = Lines(text);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int number = static_cast<int>(i) + 1;
    // A key's name keeps white space other than blanks and tabs, which not every reader
    // drops; the entry decides what such a name is.
    const std::string line = Trimmed(lines[i]);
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
