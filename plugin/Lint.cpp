#include "plugin/Lint.h"

#include "plugin/MaskMatching.h"
#include "plugin/PathRules.h"
#include "framework/RegistryPaths.h"
#include "plugin/AsciiFold.h"
#include "plugin/ProtectedFolders.h"
#include "plugin/ProtectedKeys.h"
#include "plugin/RecordNames.h"
#include "sysfolders/SysFolders.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <optional>
#include <unordered_map>

namespace plugin {

namespace {

// The rules by name, in the order of the table below.
enum class RuleId {
  UnknownRootKey,
  UnknownRegistryKind,
  WholeKeyOnRoot,
  ProtectedKey,
  PathNotFull,
  UnknownMacro,
  MacroNotAtStart,
  NameChangedBySystem,
  SystemFolderTouched,
  FileWildcard,
  FolderWithoutMasks,
  MaskLeavesFolder,
  MaskReadOtherwise,
  SystemFolderAllFiles,
  TextTooLong,
  DuplicateItem,
  Count
};

constexpr LintRule kRules[] = {
    {"unknown-root-key", FindingLevel::Error},
    {"unknown-registry-kind", FindingLevel::Error},
    {"whole-key-on-root", FindingLevel::Error},
    {"protected-key", FindingLevel::Error},
    {"path-not-full", FindingLevel::Error},
    {"unknown-macro", FindingLevel::Error},
    {"macro-not-at-start", FindingLevel::Error},
    {"name-changed-by-system", FindingLevel::Error},
    {"system-folder-touched", FindingLevel::Error},
    {"file-wildcard", FindingLevel::Error},
    {"folder-without-masks", FindingLevel::Warning},
    {"mask-leaves-folder", FindingLevel::Error},
    {"mask-read-otherwise", FindingLevel::Error},
    {"system-folder-all-files", FindingLevel::Error},
    {"text-too-long", FindingLevel::Error},
    {"duplicate-item", FindingLevel::Warning},
};
static_assert(std::size(kRules) == static_cast<std::size_t>(RuleId::Count), "a rule without its entry");

std::string WithoutTrailingSeparators(std::string path) {
  while (!path.empty() && (path.back() == '\\' || path.back() == '/')) path.pop_back();
  return path;
}

bool IsMacroNameChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

struct MacroInPath {
  std::string Text; // "%NAME%" as written
  std::size_t At = 0;
};

// Every "%NAME%" in the path, NAME being letters, digits and "_".
std::vector<MacroInPath> MacrosIn(const std::string& path) {
  std::vector<MacroInPath> macros;
  std::size_t start = path.find('%');
  while (start != std::string::npos) {
    std::size_t end = start + 1;
    while (end < path.size() && IsMacroNameChar(path[end])) ++end;
    if (end < path.size() && path[end] == '%' && end > start + 1) {
      macros.push_back({path.substr(start, end - start + 1), start});
      start = path.find('%', end + 1);
    } else {
      start = path.find('%', start + 1);
    }
  }
  return macros;
}

bool IsKnownMacro(const std::string& macro) {
  static const std::vector<std::string> known = [] {
    std::vector<std::string> names = FolderMacroNames();
    for (std::string& name : names) name = AsciiFolded(name);
    return names;
  }();
  const std::string name = AsciiFolded(macro.substr(1, macro.size() - 2));
  return std::find(known.begin(), known.end(), name) != known.end();
}

// The path as the items would see it expanded: a leading macro stands for a system
// folder, which is a full path, so that what follows it is judged as the items judge
// it. Nothing is known here of the code page the author wrote in, so every "\\" byte
// counts as a separator, which finds every dot segment that any code page has.
std::string WithLeadingMacroAsFolder(const std::string& path, const std::vector<MacroInPath>& macros) {
  if (macros.empty() || macros.front().At != 0) return path;
  return "C:\\System folder" + path.substr(macros.front().Text.size());
}

// "HKEY_LOCAL_MACHINE\\SOFTWARE\\Policies", as the item names the key.
std::string KeyName(const RegistryBody& body) {
  return RootKeyName(body.RootKey) + "\\" + KeyPathFromRoot(body.KeyPath);
}

std::string ReadOtherwiseMessage(const std::string& mask) {
  const std::string quoted = "the mask \"" + mask + "\" ";
  if (mask.find_first_of("<>\"") != std::string::npos)
    return quoted + "holds \"<\", \">\" or \"\"\", which the directory search takes for other "
                    "wildcards; the item does not search it";
  return quoted + "ends in a dot or a blank, which Windows drops; the item does not search it";
}

// Runs the rules; each finding goes to the findings with its texts, or to the marks
// without them.
class Linter {
public:
  explicit Linter(std::vector<LintFinding>& findings) : FFindings(&findings) {}
  explicit Linter(std::vector<FindingMark>& marks) : FMarks(&marks) {}

  void Check(int number, const ItemRecord& item) {
    FNumber = number;
    FItem = &item;
    FDescription.reset();
    if (const auto* registry = std::get_if<RegistryBody>(&item.Body)) CheckRegistry(*registry);
    if (const auto* file = std::get_if<FileBody>(&item.Body)) CheckFile(file->Path);
    if (const auto* folder = std::get_if<FolderBody>(&item.Body)) CheckFolder(*folder);
  }

  // `message` makes the finding's message, only when the texts are wanted.
  template <class Message>
  void Add(RuleId id, const Message& message) {
    const LintRule& rule = kRules[static_cast<std::size_t>(id)];
    if (FMarks != nullptr) {
      FMarks->push_back(FindingMark{FNumber, rule.Level});
      return;
    }
    // Described only when found: most items have no finding.
    if (!FDescription) FDescription = DescribeItem(*FItem);
    FFindings->push_back(LintFinding{rule.Id, rule.Level, FNumber, *FDescription, message()});
  }

  void SetOwner(int number, const std::string& description) {
    FNumber = number;
    FItem = nullptr;
    FDescription = description;
  }

private:
  void CheckRegistry(const RegistryBody& body) {
    if (!IsKnownRootKey(body.RootKey))
      Add(RuleId::UnknownRootKey, [&] {
        char text[96];
        std::snprintf(text, sizeof text, "the root key 0x%08X is none of the five registry root keys",
                      static_cast<unsigned>(body.RootKey));
        return std::string(text);
      });
    if (!IsKnownRegistryKind(body.Kind))
      Add(RuleId::UnknownRegistryKind, [&] {
        std::string known;
        for (const RegistryKind kind : kKnownRegistryKinds)
          known += (known.empty() ? "" : kind == RegistryKind::AllValues ? " and " : ", ") +
                   RegistryKindName(kind) + " (" + std::to_string(KindNumber(kind)) + ")";
        return "the registry kind " + std::to_string(KindNumber(body.Kind)) + " is none of " + known;
      });
    if (body.Kind == RegistryKind::WholeKey && NamesRootKey(body.KeyPath))
      Add(RuleId::WholeKeyOnRoot, [&] {
        return "the item removes a whole key, and its key path \"" + body.KeyPath +
               "\" names the root key itself";
      });
    else if (body.Kind == RegistryKind::WholeKey)
      CheckWholeKey(body);
    if (body.Kind == RegistryKind::Value || body.Kind == RegistryKind::AllValues)
      if (const ProtectedKey* key = KeyWithNeededValues(body.RootKey, body.KeyPath))
        Add(RuleId::ProtectedKey, [&] {
          const std::string what = body.Kind == RegistryKind::Value
                                       ? "the value \"" + body.ValueName + "\" of the key"
                                       : "every value of the key";
          return "the item removes " + what + " \"" + KeyName(body) + "\" (" + key->Path +
                 "), whose values Windows needs";
        });
  }

  void CheckWholeKey(const RegistryBody& body) {
    const ProtectedKeyFound found = ProtectedKeyRemovedWith(body.RootKey, body.KeyPath);
    if (found.Key != nullptr)
      Add(RuleId::ProtectedKey, [&] {
        const std::string key = found.Key->Path;
        std::string where;
        switch (found.Place) {
        case KeyPlace::Itself: where = " (" + key + ")"; break;
        case KeyPlace::Above: where = " and with it " + key; break;
        case KeyPlace::Below: where = " in " + key; break;
        }
        return "the item removes the whole key \"" + KeyName(body) + "\"" + where +
               ", which Windows needs and no plug-in may remove";
      });
  }

  // `kind` is "file" or "folder", as the messages name what the path names. Gives the
  // protected folder that the path names or lies in.
  const ProtectedFolder* CheckPath(const std::string& path, const char* kind) {
    const std::vector<MacroInPath> macros = MacrosIn(path);
    const bool full = IsFullPath(WithLeadingMacroAsFolder(path, macros));
    if (!full)
      Add(RuleId::PathNotFull, [&] {
        return "the path \"" + path + "\" is neither a full path nor starts with a macro, or it "
               "has a \".\" or \"..\" segment or names a device: the item searches and deletes "
               "nothing";
      });
    for (const MacroInPath& macro : macros)
      if (!IsKnownMacro(macro.Text))
        Add(RuleId::UnknownMacro, [&] {
          return "the macro " + macro.Text + " is not a system folder macro and stays as written";
        });
    // An unknown macro stays as written, so only a known one can stand for nothing.
    for (const MacroInPath& macro : macros)
      if (macro.At != 0 && IsKnownMacro(macro.Text))
        Add(RuleId::MacroNotAtStart, [&] {
          return "the macro " + macro.Text + " stands inside the path \"" + path +
                 "\": a system folder can only begin a path, and where the macro stands for "
                 "no folder the path names the folder before it";
        });
    // A "." or ".." segment, which ends in a dot too, makes the path no full path above.
    if (full && HasNameTheSystemChanges(path))
      Add(RuleId::NameChangedBySystem, [&] {
        return "the path \"" + path + "\" names another " + kind + " than it says; Windows drops "
               "final dots and blanks";
      });
    const ProtectedFolder* protectedFolder = ProtectedFolderOf(path);
    if (protectedFolder != nullptr && protectedFolder->Protection == FolderProtection::NeverTouched)
      Add(RuleId::SystemFolderTouched, [&] {
        return "the path \"" + path + "\" lies in " + protectedFolder->Path + ", " +
               protectedFolder->Role + ", where no plug-in may delete anything";
      });
    return protectedFolder;
  }

  void CheckFile(const std::string& path) {
    CheckPath(path, "file");
    // The search takes the first entry that matches, which is another on each run:
    // "C:\*" deletes one file of the drive's root after another.
    const std::size_t separator = path.find_last_of("\\/");
    const std::size_t name = separator == std::string::npos ? 0 : separator + 1;
    if (path.find_first_of("*?<>\"", name) != std::string::npos)
      Add(RuleId::FileWildcard, [&] {
        return "the path \"" + path + "\" holds a wildcard: the item deletes whichever matching "
               "file the search returns first, another on each run";
      });
  }

  void CheckFolder(const FolderBody& folder) {
    const ProtectedFolder* protectedFolder = CheckPath(folder.PathPart.Folder, "folder");
    const bool hasMask = std::any_of(folder.Masks.begin(), folder.Masks.end(),
                                     [](const std::string& mask) { return !mask.empty(); });
    if (!hasMask)
      Add(RuleId::FolderWithoutMasks,
          [] { return std::string("the folder item has no masks, so it deletes no file"); });
    for (const std::string& mask : folder.Masks)
      if (MaskNamesAnotherFolder(mask))
        Add(RuleId::MaskLeavesFolder, [&] {
          return "the mask \"" + mask + "\" names another folder; the item does not search it";
        });
      else if (MaskTheSystemReadsOtherwise(mask))
        Add(RuleId::MaskReadOtherwise, [&] { return ReadOtherwiseMessage(mask); });
    // The masks are modelled only where it matters: few folders are protected.
    if (protectedFolder == nullptr || protectedFolder->Protection != FolderProtection::NeverEmptied)
      return;
    const auto everyName = std::find_if(folder.Masks.begin(), folder.Masks.end(), MatchesEveryName);
    if (everyName != folder.Masks.end()) {
      Add(RuleId::SystemFolderAllFiles, [&] {
        return "the mask \"" + *everyName + "\" deletes every file in and below the system " +
               "folder \"" + folder.PathPart.Folder + "\" (" + protectedFolder->Role +
               "), which no plug-in may empty";
      });
      return; // that says enough of the walk below it too
    }
    // A folder item walks every folder below its own, whatever its masks.
    if (const ProtectedFolder* below = NeverTouchedFolderBelow(folder.PathPart.Folder))
      Add(RuleId::SystemFolderTouched, [&] {
        return "the item searches \"" + folder.PathPart.Folder + "\" and every folder below it, " +
               "which holds or may hold " + below->Path + ", " + below->Role +
               ", where no plug-in may delete anything";
      });
  }

  std::vector<LintFinding>* FFindings = nullptr;
  std::vector<FindingMark>* FMarks = nullptr;
  int FNumber = 0;
  const ItemRecord* FItem = nullptr;
  std::optional<std::string> FDescription;
};

// What an item removes, so that two items that remove the same are found: its fields
// that say so, folded, each ended by a NUL, which no stored text holds.
std::string Target(const ItemRecord& item) {
  std::string target(1, static_cast<char>(item.Kind()));
  target.reserve(128);
  const auto add = [&target](const std::string& field) {
    target += field;
    target += '\0';
  };
  if (const auto* registry = std::get_if<RegistryBody>(&item.Body)) {
    add(std::to_string(registry->RootKey));
    add(std::to_string(KindNumber(registry->Kind)));
    add(WithoutTrailingSeparators(registry->KeyPath));
    // The value name is stored for every kind but used only by the one-value kind.
    if (registry->Kind == RegistryKind::Value) add(registry->ValueName);
  } else if (const auto* file = std::get_if<FileBody>(&item.Body)) {
    add(file->Path);
  } else if (const auto* folder = std::get_if<FolderBody>(&item.Body)) {
    add(WithoutTrailingSeparators(folder->PathPart.Folder));
    std::vector<std::string> masks;
    for (const std::string& mask : folder->Masks) masks.push_back(AsciiFolded(mask));
    std::sort(masks.begin(), masks.end());
    masks.erase(std::unique(masks.begin(), masks.end()), masks.end());
    for (const std::string& mask : masks) add(mask);
  }
  return AsciiFolded(std::move(target));
}

std::string TooLongMessage(const StoredText& text) {
  const std::string length = std::string(FieldName(text.Field)) + ": " + LengthText(text) + "; ";
  switch (text.Fix) {
  case Shortening::Cut: return length + "saving stores it cut to fit";
  case Shortening::MasksLeftOut:
    return length + "saving leaves out the last " + std::to_string(text.MasksLeftOut) + " of " +
           std::to_string(text.MaskCount) + " masks";
  case Shortening::Refused: break;
  }
  return length + "saving refuses it, since shortened it would name another place";
}

} // namespace

std::span<const LintRule> LintRules() { return kRules; }

std::string LevelName(FindingLevel level) {
  return level == FindingLevel::Error ? "error" : "warning";
}

namespace {
void RunRules(const PlugInRecords& records, Linter& linter) {
  const std::vector<StoredText> overlong = OverlongTexts(records);
  auto tooLong = overlong.begin();
  const auto addTooLong = [&](int number) {
    for (; tooLong != overlong.end() && tooLong->ItemNumber == number; ++tooLong)
      linter.Add(RuleId::TextTooLong, [&] { return TooLongMessage(*tooLong); });
  };

  linter.SetOwner(0, "Plug-in");
  addTooLong(0);
  std::unordered_map<std::string, int> firstWithTarget;
  firstWithTarget.reserve(records.Items.size());
  for (std::size_t i = 0; i < records.Items.size(); ++i) {
    const int number = static_cast<int>(i) + 1;
    const ItemRecord& item = records.Items[i];
    linter.Check(number, item);
    addTooLong(number);
    const auto [first, isNew] = firstWithTarget.emplace(Target(item), number);
    if (!isNew)
      linter.Add(RuleId::DuplicateItem, [&, earlier = first->second] {
        return "the item removes what item " + std::to_string(earlier) + " removes";
      });
  }
}
} // namespace

std::vector<LintFinding> LintPlugIn(const PlugInRecords& records) {
  std::vector<LintFinding> findings;
  Linter linter(findings);
  RunRules(records, linter);
  return findings;
}

std::vector<FindingMark> MarkPlugIn(const PlugInRecords& records) {
  std::vector<FindingMark> marks;
  Linter linter(marks);
  RunRules(records, linter);
  return marks;
}

} // namespace plugin
