// Feeds arbitrary text to the import of winapp2.ini's rules, in code page 1252 or 932
// as the first byte chooses. Whatever the text, every item made must reach no more
// than its key: one of the places the key names, by the key's own names or by those
// the 32-bit cleaner finds them by. Every plug-in made must pass the checks without an
// error, hold texts of its code page whose every "\" byte is a "\",
// name no folder or file by a name that Windows would change, and come back whole from
// its stored bytes; exported as a rule and imported again, it
// must give no item that removes more than one of its own.

#include "plugin/AsciiFold.h"
#include "plugin/PathRules.h"
#include "plugin/Lint.h"
#include "rules/RuleExport.h"
#include "rules/RuleImport.h"
#include "rules/RuleTerms.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

using namespace plugin;

namespace {

void Check(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "rule import failed: %s\n", what);
  std::abort();
}

const CodePage& CodePageNumbered(int number) {
  static const auto open = [](int n) {
    std::string error;
    std::optional<CodePage> page = CodePage::Open(n, error);
    Check(page.has_value(), "code page not available");
    return *page;
  };
  static const CodePage western = open(1252);
  static const CodePage japanese = open(932);
  return number == 932 ? japanese : western;
}

struct Import {
  std::optional<IniText> Ini;
  std::vector<ImportedPlugIn> PlugIns;
};

Import Imported(const std::string& text, const CodePage& codePage) {
  std::string error;
  Import import{ReadIniText(text, error), {}};
  if (!import.Ini) return import;
  ImportResult result = ImportEntries(*import.Ini, ImportChoice{}, codePage);
  Check(result.EntriesCarried == static_cast<int>(result.PlugIns.size()), "entries counted");
  import.PlugIns = std::move(result.PlugIns);
  return import;
}

// The names of a path, at "\" or "/", empty ones dropped; an item's %INST%,
// %DOWNLOAD% and Sysnative as the Windows folder's names that a rule writes.
std::vector<std::string> PathNames(std::string path, bool item) {
  const std::string folded = AsciiFolded(path);
  if (item && folded.rfind("%inst%", 0) == 0) path = "%WINDOWS%\\Installer" + path.substr(6);
  if (item && folded.rfind("%download%", 0) == 0)
    path = "%WINDOWS%\\Downloaded Program Files" + path.substr(10);
  std::vector<std::string> names;
  for (const std::string& forward : SplitAt(path, '\\'))
    for (const std::string& name : SplitAt(forward, '/'))
      if (!name.empty()) names.push_back(name);
  if (item && names.size() >= 2 && AsciiFolded(names[0]) == "%windows%" &&
      AsciiFolded(names[1]) == "sysnative")
    names[1] = "System32";
  return names;
}

// Whether the item's path, below its macro, lies where the rule's path, below its
// variable, and its patterns reach: each name one that the rule's name matches.
bool WithinRulePath(const std::string& itemPath, const std::string& rulePath) {
  const std::vector<std::string> item = PathNames(itemPath, true);
  const std::vector<std::string> rule = PathNames(rulePath, false);
  if (rule.empty() || item.size() < rule.size()) return false;
  for (std::size_t i = 1; i < rule.size(); ++i)
    if (!MatchesEntryPattern(item[item.size() - rule.size() + i], rule[i])) return false;
  return true;
}

bool WithinRule(const ItemRecord& item, const std::string& ruleValue, const CodePage& codePage) {
  const std::vector<std::string> fields = SplitAt(ruleValue, '|');
  const auto utf8 = [&](const std::string& bytes) { return codePage.ToUtf8(bytes).value_or(""); };
  if (const auto* key = std::get_if<RegistryBody>(&item.Body)) {
    std::string reason;
    const std::optional<RuleKey> rule = ParseRuleKey(fields[0], reason);
    if (!rule || rule->RootKey != key->RootKey) return false;
    if ((key->Kind == RegistryKind::Value) != (fields.size() == 2) ||
        (fields.size() == 2 && utf8(key->ValueName) != fields[1]))
      return false;
    // The 32-bit cleaner finds HKLM\Software\WOW6432Node's keys in HKLM\Software.
    const std::string path = utf8(key->KeyPath);
    const std::size_t first = path.find('\\');
    const std::string underWow64 = first == std::string::npos
                                       ? path
                                       : path.substr(0, first) + "\\WOW6432Node" + path.substr(first);
    return path == rule->Path ||
           (key->RootKey == kLocalMachine && AsciiFolded(underWow64) == AsciiFolded(rule->Path));
  }
  if (fields.size() < 2) return false;
  const std::vector<std::string> patterns = SplitAt(fields[1], ';');
  const auto isPattern = [&](const std::string& text) {
    return std::find(patterns.begin(), patterns.end(), text) != patterns.end();
  };
  if (const auto* file = std::get_if<FileBody>(&item.Body)) {
    const std::string path = utf8(file->Path);
    const std::size_t name = path.find_last_of("\\/");
    return fields.size() == 2 && name != std::string::npos && isPattern(path.substr(name + 1)) &&
           WithinRulePath(path.substr(0, name), fields[0]);
  }
  const auto& folder = std::get<FolderBody>(item.Body);
  const std::string option = fields.size() == 3 ? fields[2] : "";
  return (option == "RECURSE" || option == "REMOVESELF") &&
         (folder.PathPart.RemoveEmptyFolder == 0 || option == "REMOVESELF") &&
         std::all_of(folder.Masks.begin(), folder.Masks.end(),
                     [&](const std::string& mask) { return isPattern(utf8(mask)); }) &&
         WithinRulePath(utf8(folder.PathPart.Folder), fields[0]);
}

// The key of the entry that the item was made of: it has the key's name.
const IniKey* KeyOf(const IniText& ini, const ImportedPlugIn& plugIn, const ItemRecord& item,
                    const CodePage& codePage) {
  for (const IniSection& section : ini.Sections) {
    if (section.Name != plugIn.EntryName + " *" && section.Name != plugIn.EntryName) continue;
    for (const IniKey& key : section.Keys)
      if (codePage.FromUtf8(key.Name) == item.Name) return &key;
  }
  return nullptr;
}

std::string WithoutOuterSeparators(std::string key) {
  while (!key.empty() && key.front() == '\\') key.erase(0, 1);
  while (!key.empty() && key.back() == '\\') key.pop_back();
  return key;
}

// A path as Windows reads it: "/" is "\\", a run of them is one, a final one names the
// same folder. Compared as characters, since a byte "\\" may be half of one.
std::string SeparatorsFolded(const std::string& bytes, const CodePage& codePage) {
  const std::string text = codePage.ToUtf8(bytes).value_or("\x01undecodable");
  std::string folded;
  for (const char c : text) {
    const bool separator = c == '\\' || c == '/';
    if (!separator || folded.empty() || folded.back() != '\\') folded += separator ? '\\' : c;
  }
  if (folded.size() > 1 && folded.back() == '\\') folded.pop_back();
  return folded;
}

// Whether `item`, read back from a rule, removes no more than `held`: rules name no
// items, a key read back has no "\\" before or after it, a path may be written with
// other separators, and a folder may have lost masks and the removal of the folders
// it empties.
bool Covers(const ItemRecord& held, const ItemRecord& item, const CodePage& codePage) {
  if (held.Kind() != item.Kind()) return false;
  if (const auto* key = std::get_if<RegistryBody>(&item.Body)) {
    const auto& heldKey = std::get<RegistryBody>(held.Body);
    return key->RootKey == heldKey.RootKey && key->Kind == heldKey.Kind &&
           WithoutOuterSeparators(key->KeyPath) == WithoutOuterSeparators(heldKey.KeyPath) &&
           (key->Kind != RegistryKind::Value || key->ValueName == heldKey.ValueName);
  }
  const auto samePlace = [&](const std::string& a, const std::string& b) {
    return SeparatorsFolded(a, codePage) == SeparatorsFolded(b, codePage);
  };
  if (const auto* file = std::get_if<FileBody>(&item.Body))
    return samePlace(file->Path, std::get<FileBody>(held.Body).Path);
  const auto& folder = std::get<FolderBody>(item.Body);
  const auto& heldFolder = std::get<FolderBody>(held.Body);
  const bool masksHeld =
      std::all_of(folder.Masks.begin(), folder.Masks.end(), [&](const std::string& mask) {
        return std::find(heldFolder.Masks.begin(), heldFolder.Masks.end(), mask) !=
               heldFolder.Masks.end();
      });
  return masksHeld && samePlace(folder.PathPart.Folder, heldFolder.PathPart.Folder) &&
         (folder.PathPart.RemoveEmptyFolder == 0 || heldFolder.PathPart.RemoveEmptyFolder != 0);
}

// The texts of an item that name what it removes.
std::vector<const std::string*> TextsOf(const ItemRecord& item) {
  if (const auto* key = std::get_if<RegistryBody>(&item.Body))
    return {&key->KeyPath, &key->ValueName};
  if (const auto* file = std::get_if<FileBody>(&item.Body)) return {&file->Path};
  const auto& folder = std::get<FolderBody>(item.Body);
  std::vector<const std::string*> texts{&folder.PathPart.Folder};
  for (const std::string& mask : folder.Masks) texts.push_back(&mask);
  return texts;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const CodePage& codePage = CodePageNumbered(data[0] % 2 == 0 ? 1252 : 932);
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  const Import import = Imported(text, codePage);
  for (const ImportedPlugIn& plugIn : import.PlugIns) {
    const PlugInRecords& records = plugIn.Records;
    Check(!records.Items.empty(), "a plug-in without items");
    for (const ItemRecord& item : records.Items) {
      const IniKey* key = KeyOf(*import.Ini, plugIn, item, codePage);
      Check(key != nullptr && WithinRule(item, key->Value, codePage),
            "an item reaches more than its key");
    }
    for (const LintFinding& finding : LintPlugIn(records))
      Check(finding.Level != FindingLevel::Error, finding.Rule.c_str());
    for (const ItemRecord& item : records.Items)
      for (const std::string* text : TextsOf(item)) {
        const std::optional<std::string> utf8 = codePage.ToUtf8(*text);
        Check(utf8.has_value(), "an item's text is no text of its code page");
        Check(BackslashesAgree(*text, *utf8),
              "a byte of \"\\\" in an item's text is half of a character");
      }
    for (const ItemRecord& item : records.Items)
      if (!std::holds_alternative<RegistryBody>(item.Body))
        Check(!HasNameTheSystemChanges(*TextsOf(item).front()),
              "a path with a name that Windows would change");

    TMemoryStream stream(EncodePlugIn(records));
    PlugInRecords stored;
    Check(ReadPlugInRecords(stream, stored).Outcome == ReadOutcome::Complete,
          "stored plug-in incomplete");
    Check(stored.Header.Name == records.Header.Name, "stored name");
    Check(stored.Items == records.Items, "stored items differ");

    const ExportedEntry entry = ExportEntry(records, codePage);
    for (const ImportedPlugIn& again : Imported(entry.Ini, codePage).PlugIns)
      for (const ItemRecord& item : again.Records.Items)
        Check(std::any_of(records.Items.begin(), records.Items.end(),
                          [&](const ItemRecord& held) { return Covers(held, item, codePage); }),
              "export and import gave an item that removes more than the plug-in's");
  }
  return 0;
}
