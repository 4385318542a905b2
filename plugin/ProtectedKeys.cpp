#include "plugin/ProtectedKeys.h"

#include "cleanobjs/ItemRecordFormat.h"
#include "plugin/PathPatterns.h"

#include <array>

namespace plugin {

namespace {

// Removing a key removes every key below it, so each key above one of these is
// protected as well: HKLM\SOFTWARE, HKLM\SYSTEM\CurrentControlSet, ...\CurrentVersion.
constexpr std::array kProtectedKeys{
    // The machine's start, drivers, services, devices and the environment of every process.
    // No plug-in has business below Control: its keys start the machine (SafeBoot, the
    // device classes, the session manager).
    ProtectedKey{"HKLM\\SYSTEM\\CurrentControlSet\\Control", true, true},
    ProtectedKey{"HKLM\\SYSTEM\\CurrentControlSet\\Control\\Session Manager", true},
    ProtectedKey{"HKLM\\SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment", true},
    ProtectedKey{"HKLM\\SYSTEM\\CurrentControlSet\\Services", false},
    ProtectedKey{"HKLM\\SYSTEM\\CurrentControlSet\\Enum", false},
    ProtectedKey{"HKLM\\SYSTEM\\CurrentControlSet\\Hardware Profiles", false},
    ProtectedKey{"HKLM\\SYSTEM\\MountedDevices", true},
    ProtectedKey{"HKLM\\SYSTEM\\Select", true},
    ProtectedKey{"HKLM\\SYSTEM\\Setup", true},
    ProtectedKey{"HKLM\\SAM", false},
    ProtectedKey{"HKLM\\SECURITY", false},
    ProtectedKey{"HKLM\\HARDWARE", false},
    ProtectedKey{"HKLM\\BCD00000000", false},
    ProtectedKey{"HKLM\\COMPONENTS", false},
    // The folders, programs, uninstallers and log-on of the whole machine.
    ProtectedKey{"HKLM\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion", true},
    ProtectedKey{"HKLM\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths", false},
    ProtectedKey{"HKLM\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders", true},
    ProtectedKey{"HKLM\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders", true},
    ProtectedKey{"HKLM\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Installer", false},
    ProtectedKey{"HKLM\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Policies", false},
    ProtectedKey{"HKLM\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run", false},
    ProtectedKey{"HKLM\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\RunOnce", false},
    ProtectedKey{"HKLM\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs", true},
    ProtectedKey{"HKLM\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall", false},
    ProtectedKey{"HKLM\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion", true},
    ProtectedKey{"HKLM\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Fonts", true},
    ProtectedKey{"HKLM\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Image File Execution Options",
                 false},
    ProtectedKey{"HKLM\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\ProfileList", false},
    ProtectedKey{"HKLM\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Winlogon", true, true},
    ProtectedKey{"HKLM\\SOFTWARE\\Microsoft\\Cryptography", true},
    ProtectedKey{"HKLM\\SOFTWARE\\Policies", false},
    // The user's folders, environment, settings and log-on.
    ProtectedKey{"HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders", true},
    ProtectedKey{"HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders", true},
    ProtectedKey{"HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Policies", false},
    ProtectedKey{"HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Run", false},
    ProtectedKey{"HKCU\\Software\\Microsoft\\Windows NT\\CurrentVersion\\Windows", true},
    ProtectedKey{"HKCU\\Software\\Microsoft\\Windows NT\\CurrentVersion\\Winlogon", true},
    ProtectedKey{"HKCU\\Software\\Policies", false},
    ProtectedKey{"HKCU\\Control Panel", false},
    ProtectedKey{"HKCU\\Environment", true},
    ProtectedKey{"HKCU\\Keyboard Layout", false},
    // How Windows opens files, folders and programs, and finds its COM classes; the
    // default value of ".exe" is its file type. The keys below a program's file type
    // ("exefile\shell\open\command") start every program of that type.
    ProtectedKey{"HKCR\\*", true},
    ProtectedKey{"HKCR\\.bat", true},
    ProtectedKey{"HKCR\\.cmd", true},
    ProtectedKey{"HKCR\\.com", true},
    ProtectedKey{"HKCR\\.dll", true},
    ProtectedKey{"HKCR\\.exe", true},
    ProtectedKey{"HKCR\\.lnk", true},
    ProtectedKey{"HKCR\\.msi", true},
    ProtectedKey{"HKCR\\.reg", true},
    ProtectedKey{"HKCR\\batfile", true, true},
    ProtectedKey{"HKCR\\cmdfile", true, true},
    ProtectedKey{"HKCR\\comfile", true, true},
    ProtectedKey{"HKCR\\dllfile", true, true},
    ProtectedKey{"HKCR\\exefile", true, true},
    ProtectedKey{"HKCR\\lnkfile", true, true},
    ProtectedKey{"HKCR\\Msi.Package", true, true},
    ProtectedKey{"HKCR\\regfile", true, true},
    ProtectedKey{"HKCR\\AllFilesystemObjects", true},
    ProtectedKey{"HKCR\\Directory", true},
    ProtectedKey{"HKCR\\Drive", true},
    ProtectedKey{"HKCR\\Folder", true},
    ProtectedKey{"HKCR\\AppID", false},
    ProtectedKey{"HKCR\\CLSID", false},
    ProtectedKey{"HKCR\\Interface", false},
    ProtectedKey{"HKCR\\TypeLib", false},
    ProtectedKey{"HKCR\\Installer", false},
    ProtectedKey{"HKCC\\System", false},
    ProtectedKey{"HKCC\\Software", false},
};

// Key paths that reach the same keys as others; "*" and "?" stand for any characters.
constexpr std::array<std::array<const char*, 2>, 9> kSameKeys{{
    {"HKLM\\SOFTWARE\\Classes", "HKCR"},
    {"HKLM\\SOFTWARE\\WOW6432Node", "HKLM\\SOFTWARE"},
    {"HKLM\\SYSTEM\\ControlSet???", "HKLM\\SYSTEM\\CurrentControlSet"},
    {"HKCU\\Software\\Classes", "HKCR"},
    {"HKCU\\Software\\WOW6432Node", "HKCU\\Software"},
    {"HKCR\\WOW6432Node", "HKCR"},
    {"HKU\\*_Classes", "HKCR"},
    {"HKU\\*", "HKCU"},
    {"HKLM\\SYSTEM\\CurrentControlSet\\Hardware Profiles\\Current", "HKCC"},
}};

std::vector<std::string> KeyNames(std::string_view path) { return NamesOf(path, "\\", false); }

// Key names may hold "*" ("HKCR\*"), so the table's own names match exactly.
bool IsSameName(std::string_view patternName, std::string_view name) { return patternName == name; }

struct KeyEntry {
  const ProtectedKey* Key;
  std::vector<std::string> Names;
};

const std::vector<KeyEntry>& ProtectedTable() {
  static const std::vector<KeyEntry> table = [] {
    std::vector<KeyEntry> parsed;
    for (const ProtectedKey& key : kProtectedKeys) parsed.push_back({&key, KeyNames(key.Path)});
    return parsed;
  }();
  return table;
}

const std::vector<SamePlace>& SameKeys() {
  static const std::vector<SamePlace> places = [] {
    std::vector<SamePlace> parsed;
    for (const auto& [written, meaning] : kSameKeys)
      parsed.push_back({KeyNames(written), KeyNames(meaning)});
    return parsed;
  }();
  return places;
}

const char* RootKeyShortName(std::uint32_t rootKey) {
  switch (rootKey) {
  case kClassesRoot: return "hkcr";
  case kCurrentUser: return "hkcu";
  case kLocalMachine: return "hklm";
  case kUsers: return "hku";
  case kCurrentConfig: return "hkcc";
  default: return nullptr;
  }
}

// The key's names after its root key's, each root key reached as the table names it.
std::vector<std::string> NamesOfKey(std::uint32_t rootKey, const std::string& keyPath) {
  const char* root = RootKeyShortName(rootKey);
  if (root == nullptr) return {};
  return WithMeanings(KeyNames(std::string(root) + "\\" + keyPath), SameKeys(), FitsWildcards);
}

} // namespace

ProtectedKeyFound ProtectedKeyRemovedWith(std::uint32_t rootKey, const std::string& keyPath) {
  const std::vector<std::string> names = NamesOfKey(rootKey, keyPath);
  if (names.empty()) return {};
  for (const KeyEntry& entry : ProtectedTable()) {
    if (StartsWith(entry.Names, names, IsSameName))
      return {entry.Key, entry.Names.size() == names.size() ? KeyPlace::Itself : KeyPlace::Above};
    if (entry.Key->KeysBelow && StartsWith(names, entry.Names, IsSameName))
      return {entry.Key, KeyPlace::Below};
  }
  return {};
}

const ProtectedKey* KeyWithNeededValues(std::uint32_t rootKey, const std::string& keyPath) {
  const std::vector<std::string> names = NamesOfKey(rootKey, keyPath);
  for (const KeyEntry& entry : ProtectedTable()) {
    if (entry.Key->ValuesNeeded && entry.Names == names) return entry.Key;
    if (entry.Key->KeysBelow && names.size() > entry.Names.size() &&
        StartsWith(names, entry.Names, IsSameName))
      return entry.Key;
  }
  return nullptr;
}

} // namespace plugin
