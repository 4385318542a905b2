#include "plugin/ProtectedKeys.h"

#include "plugin/RootKeys.h"
#include "plugin/PathPatterns.h"

#include <array>
#include <map>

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

// The table as a tree of key names, so that a key path is judged in one walk down it
// however long the table: the checks judge every registry item after each change.
// Key names may hold "*" ("HKCR\*"), so the table's own names match exactly.
struct KeyNode {
  std::map<std::string, KeyNode, std::less<>> Children;
  const ProtectedKey* Key = nullptr; // the table's key at this node, if any
  const ProtectedKey* First = nullptr; // the first, in table order, at or below this node
};

const KeyNode& ProtectedTree() {
  static const KeyNode tree = [] {
    KeyNode root;
    // Walked backwards, so that each node keeps the first of the keys at or below it.
    for (auto key = kProtectedKeys.rbegin(); key != kProtectedKeys.rend(); ++key) {
      KeyNode* node = &root;
      for (const std::string& name : KeyNames(key->Path)) {
        node = &node->Children[name];
        node->First = &*key;
      }
      node->Key = &*key;
    }
    return root;
  }();
  return tree;
}

// Of two keys of the table, the one it lists first; either may be null.
const ProtectedKey* FirstOf(const ProtectedKey* a, const ProtectedKey* b) {
  if (a == nullptr) return b;
  if (b == nullptr) return a;
  return a < b ? a : b; // the table is one array
}

// The walk down the tree along a key's names.
struct KeyWalk {
  const KeyNode* End = nullptr;       // the node of the key itself; null when it has none
  const ProtectedKey* Above = nullptr; // the first key above it whose keys below are all protected
};

KeyWalk Walk(const std::vector<std::string>& names) {
  KeyWalk walk;
  const KeyNode* node = &ProtectedTree();
  for (const std::string& name : names) {
    if (node->Key != nullptr && node->Key->KeysBelow) walk.Above = FirstOf(walk.Above, node->Key);
    const auto child = node->Children.find(name);
    if (child == node->Children.end()) return walk;
    node = &child->second;
  }
  walk.End = node;
  return walk;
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

// The key's names after its root key's, each root key reached as the table names it:
// by its short name, which KeyNames folds as it folds the table's.
std::vector<std::string> NamesOfKey(std::uint32_t rootKey, const std::string& keyPath) {
  const RootKey* root = FindRootKey(rootKey);
  if (root == nullptr) return {};
  return WithMeanings(KeyNames(std::string(root->ShortName) + "\\" + keyPath), SameKeys(), FitsWildcards);
}

} // namespace

ProtectedKeyFound ProtectedKeyRemovedWith(std::uint32_t rootKey, const std::string& keyPath) {
  const std::vector<std::string> names = NamesOfKey(rootKey, keyPath);
  if (names.empty()) return {};
  const KeyWalk walk = Walk(names);
  // The key itself or one below it, which its removal removes with it.
  const ProtectedKey* removed = walk.End != nullptr ? walk.End->First : nullptr;
  const ProtectedKey* first = FirstOf(removed, walk.Above);
  if (first == nullptr) return {};
  if (first != removed) return {first, KeyPlace::Below};
  return {first, first == walk.End->Key ? KeyPlace::Itself : KeyPlace::Above};
}

const ProtectedKey* KeyWithNeededValues(std::uint32_t rootKey, const std::string& keyPath) {
  const KeyWalk walk = Walk(NamesOfKey(rootKey, keyPath));
  const ProtectedKey* itself = walk.End != nullptr ? walk.End->Key : nullptr;
  return FirstOf(itself != nullptr && itself->ValuesNeeded ? itself : nullptr, walk.Above);
}

} // namespace plugin
