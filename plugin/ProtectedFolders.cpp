#include "plugin/ProtectedFolders.h"

#include "plugin/AsciiFold.h"
#include "plugin/PathPatterns.h"

#include <algorithm>
#include <array>
#include <unordered_map>
#include <unordered_set>

namespace plugin {

namespace {

using enum FolderProtection;

constexpr const char* kUsersFiles = "a folder of a user's own files";
constexpr const char* kUsersAppData = "a user's application data folder";

// A folder item on a folder above one of these empties it too, so every folder above
// one is listed itself. The first folder that holds a path decides.
constexpr std::array kProtectedFolders{
    ProtectedFolder{"%WINDOWS%\\System32", NeverTouched,
                    "the folder of Windows' own programs, drivers and settings"},
    ProtectedFolder{"%WINDOWS%\\SysWOW64", NeverTouched,
                    "the folder of Windows' own 32-bit programs"},
    ProtectedFolder{"%WINDOWS%\\WinSxS", NeverTouched,
                    "the component store, from which Windows updates and repairs itself"},
    ProtectedFolder{"%WINDOWS%\\servicing", NeverTouched,
                    "the folder of the packages that update Windows"},
    ProtectedFolder{"%WINDOWS%\\assembly", NeverTouched, "the .NET global assembly cache"},
    ProtectedFolder{"%WINDOWS%\\Fonts", NeverTouched, "the fonts every program draws its text with"},
    ProtectedFolder{"?:\\System Volume Information", NeverTouched,
                    "the folder of the restore points and the volume's own data"},
    // The only copy of each installed program's package and patches: without it the
    // program can no longer be repaired, updated or uninstalled. Its baseline cache of
    // the files that patches replaced is the exception: without it Windows Installer
    // asks for the product's source instead, and cleaners empty it.
    ProtectedFolder{"%WINDOWS%\\Installer\\$PatchCache$", Cleanable,
                    "the baseline cache of the files that patches replaced"},
    ProtectedFolder{"%WINDOWS%\\Installer", NeverTouched,
                    "the store of the packages that Windows needs to repair, update and "
                    "uninstall the installed programs"},
    ProtectedFolder{"%WINDOWS%", NeverEmptied, "the Windows folder"},
    ProtectedFolder{"%WINDOWS%\\Downloaded Program Files", NeverEmptied,
                    "the folder of the browser's installed controls"},
    ProtectedFolder{"%PROGRAMFILES%", NeverEmptied, "the folder of the installed programs"},
    ProtectedFolder{"%PROFILE%", NeverEmptied, "a user's profile folder"},
    ProtectedFolder{"%PROFILE%\\Desktop", NeverEmptied, kUsersFiles},
    ProtectedFolder{"%PROFILE%\\Documents", NeverEmptied, kUsersFiles},
    ProtectedFolder{"%PROFILE%\\My Documents", NeverEmptied, kUsersFiles},
    ProtectedFolder{"%PROFILE%\\Downloads", NeverEmptied, kUsersFiles},
    ProtectedFolder{"%PROFILE%\\Favorites", NeverEmptied, kUsersFiles},
    ProtectedFolder{"%PROFILE%\\Pictures", NeverEmptied, kUsersFiles},
    ProtectedFolder{"%PROFILE%\\Music", NeverEmptied, kUsersFiles},
    ProtectedFolder{"%PROFILE%\\Videos", NeverEmptied, kUsersFiles},
    ProtectedFolder{"%PROFILE%\\OneDrive", NeverEmptied, kUsersFiles},
    ProtectedFolder{"%PROFILE%\\AppData", NeverEmptied, kUsersAppData},
    ProtectedFolder{"%PROFILE%\\AppData\\Local", NeverEmptied, kUsersAppData},
    ProtectedFolder{"%PROFILE%\\AppData\\LocalLow", NeverEmptied, kUsersAppData},
    ProtectedFolder{"%PROFILE%\\AppData\\Roaming", NeverEmptied, kUsersAppData},
    ProtectedFolder{"%PROFILE%\\Application Data", NeverEmptied, kUsersAppData},
    ProtectedFolder{"%PROFILE%\\Local Settings", NeverEmptied, kUsersAppData},
    ProtectedFolder{"%PROFILE%\\Local Settings\\Application Data", NeverEmptied, kUsersAppData},
    ProtectedFolder{"?:", NeverEmptied, "a drive's root folder"},
    ProtectedFolder{"?:\\Users", NeverEmptied, "the folder of the users' profiles"},
    ProtectedFolder{"?:\\Documents and Settings", NeverEmptied, "the folder of the users' profiles"},
    ProtectedFolder{"?:\\ProgramData", NeverEmptied, "the programs' shared data folder"},
};

// Written-out paths and macros that reach the folders above, as Windows installs itself.
constexpr std::array<std::array<const char*, 2>, 16> kSamePlaces{{
    {"\\\\*\\ADMIN$", "%WINDOWS%"},
    {"\\\\*\\print$", "%WINDOWS%\\System32\\spool\\drivers"},
    // The junctions that older programs' paths lead through to the folders of today.
    {"?:\\ProgramData\\Application Data", "?:\\ProgramData"},
    {"%PROFILE%\\Documents\\My Music", "%PROFILE%\\Music"},
    {"%PROFILE%\\Documents\\My Pictures", "%PROFILE%\\Pictures"},
    {"%PROFILE%\\Documents\\My Videos", "%PROFILE%\\Videos"},
    {"\\\\*\\?$", "?:"},
    {"%INST%", "%WINDOWS%\\Installer"},
    {"%DOWNLOAD%", "%WINDOWS%\\Downloaded Program Files"},
    // A 32-bit program reaches the 64-bit System32 by this name.
    {"%WINDOWS%\\Sysnative", "%WINDOWS%\\System32"},
    {"?:\\Windows", "%WINDOWS%"},
    {"?:\\WINNT", "%WINDOWS%"},
    {"?:\\Program Files", "%PROGRAMFILES%"},
    {"?:\\Program Files (x86)", "%PROGRAMFILES%"},
    {"?:\\Users\\*", "%PROFILE%"},
    {"?:\\Documents and Settings\\*", "%PROFILE%"},
}};

// The names after the first (a drive's "C:") without a stream's name and type: the
// system reads "System32::$INDEX_ALLOCATION" as the folder System32.
std::vector<std::string> FolderNames(std::string_view path) {
  std::vector<std::string> names = NamesOf(path, "\\/", true);
  for (std::size_t i = 1; i < names.size(); ++i)
    names[i].erase(std::min(names[i].find(':'), names[i].size()));
  return names;
}

// Whether a folded name can be the 8.3 short name of a folded long name without a dot:
// Windows keeps the first six of its characters that are not blanks ("PROGRA~1"),
// after four such names two of them and four hex digits of a hash ("PR3F2A~1");
// Wine keeps up to four and a hash of three ("PROG~XYZ").
bool IsShortNameOf(std::string_view shortName, std::string_view longName) {
  const std::size_t tilde = shortName.find('~');
  if (tilde == 0 || tilde > 6 || shortName.size() > 8 || shortName.back() == '~' ||
      shortName.find_first_of(". ") != std::string_view::npos)
    return false;
  std::string kept;
  for (char c : longName)
    if (c != ' ' && c != '.') kept += c;
  const std::string_view start = shortName.substr(0, tilde);
  if (kept.compare(0, start.size(), start) == 0) return true;
  return start.size() == 6 && kept.compare(0, 2, start.substr(0, 2)) == 0 &&
         start.substr(2).find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

// Called for every name of every path against the table, so the common answers come
// first: the same name, and a name that is no short name.
bool FitsFolderName(std::string_view patternName, std::string_view name) {
  if (patternName == name) return true;
  if (patternName.find_first_of("*?") != std::string_view::npos) return FitsWildcards(patternName, name);
  return name.find('~') != std::string_view::npos && IsShortNameOf(name, patternName);
}

struct ProtectedNames {
  const ProtectedFolder* Folder;
  std::vector<std::string> Names;
};

const std::vector<ProtectedNames>& ProtectedTable() {
  static const std::vector<ProtectedNames> table = [] {
    std::vector<ProtectedNames> parsed;
    for (const ProtectedFolder& folder : kProtectedFolders)
      parsed.push_back({&folder, FolderNames(folder.Path)});
    return parsed;
  }();
  return table;
}

const std::vector<SamePlace>& SamePlaces() {
  static const std::vector<SamePlace> places = [] {
    std::vector<SamePlace> parsed;
    for (const auto& [written, meaning] : kSamePlaces)
      parsed.push_back({FolderNames(written), FolderNames(meaning)});
    return parsed;
  }();
  return places;
}

// The first names of the table's paths and of the other ways to them: the exact ones,
// and the patterns ("?:", any drive).
struct FirstNames {
  std::unordered_set<std::string> Exact;
  std::vector<std::string> Patterns;
};

const FirstNames& TableFirstNames() {
  static const FirstNames firsts = [] {
    FirstNames names;
    const auto add = [&names](const std::string& name) {
      if (name.find_first_of("*?") == std::string::npos) names.Exact.insert(name);
      else if (std::find(names.Patterns.begin(), names.Patterns.end(), name) == names.Patterns.end())
        names.Patterns.push_back(name);
    };
    for (const ProtectedNames& entry : ProtectedTable()) add(entry.Names.front());
    for (const SamePlace& place : SamePlaces()) add(place.Written.front());
    return names;
  }();
  return firsts;
}

// Whether a protected folder, or another way to one, can begin with the path's first
// name. The checks judge every path after each change of a plug-in, and most begin
// with a name that none of the table's paths begins with (%WINTEMP%, %COOKIES%): those
// are answered from that name alone.
bool MayBeProtected(const std::string& path) {
  const std::size_t end = path.find_first_of("\\/");
  if (end == 0) return true; // a share, or a root of the current drive
  std::string first = AsciiFolded(path.substr(0, end));
  while (!first.empty() && (first.back() == '.' || first.back() == ' ')) first.pop_back();
  const FirstNames& firsts = TableFirstNames();
  if (firsts.Exact.count(first) != 0) return true;
  return std::any_of(firsts.Patterns.begin(), firsts.Patterns.end(),
                     [&](const std::string& pattern) { return FitsWildcards(pattern, first); });
}

// The entries of the table, in its order, whose first name can be `first`: those that
// begin with it, and those that begin with a pattern it fits ("?:"). A name with "~"
// may be any entry's short name, and is given them all.
const std::vector<const ProtectedNames*>& EntriesThatMayHold(const std::string& first) {
  struct Buckets {
    std::unordered_map<std::string, std::vector<const ProtectedNames*>> ByFirstName;
    std::vector<const ProtectedNames*> Patterns, All;
  };
  static const Buckets buckets = [] {
    Buckets made;
    const FirstNames& firsts = TableFirstNames();
    for (const ProtectedNames& entry : ProtectedTable()) {
      made.All.push_back(&entry);
      const std::string& name = entry.Names.front();
      if (firsts.Exact.count(name) == 0) made.Patterns.push_back(&entry);
      for (const std::string& exact : firsts.Exact)
        if (FitsFolderName(name, exact)) made.ByFirstName[exact].push_back(&entry);
    }
    return made;
  }();
  if (first.find('~') != std::string::npos) return buckets.All;
  const auto bucket = buckets.ByFirstName.find(first);
  return bucket != buckets.ByFirstName.end() ? bucket->second : buckets.Patterns;
}

// "C:" alone is the drive's current folder, not its root.
bool IsDriveWithoutRoot(const std::string& path) {
  return path.size() >= 2 && path[1] == ':' && (path.size() == 2 || (path[2] != '\\' && path[2] != '/'));
}

} // namespace

const ProtectedFolder* ProtectedFolderOf(const std::string& path) {
  if (IsDriveWithoutRoot(path) || !MayBeProtected(path)) return nullptr;
  const std::vector<std::string> names = WithMeanings(FolderNames(path), SamePlaces(), FitsFolderName);
  if (names.empty()) return nullptr; // "\\" and the like: no name that a folder could fit
  for (const ProtectedNames* candidate : EntriesThatMayHold(names.front())) {
    const ProtectedNames& entry = *candidate;
    if (!StartsWith(names, entry.Names, FitsFolderName)) continue;
    if (entry.Folder->Protection == Cleanable) return nullptr;
    if (entry.Folder->Protection == NeverTouched || names.size() == entry.Names.size())
      return entry.Folder;
  }
  return nullptr;
}

const ProtectedFolder* NeverTouchedFolderBelow(const std::string& path) {
  if (IsDriveWithoutRoot(path) || !MayBeProtected(path)) return nullptr;
  const std::vector<std::string> names = WithMeanings(FolderNames(path), SamePlaces(), FitsFolderName);
  const bool driveRoot = names.size() == 1 && FitsFolderName("?:", names.front());
  for (const ProtectedNames& entry : ProtectedTable())
    if (entry.Folder->Protection == NeverTouched &&
        (driveRoot || (entry.Names.size() > names.size() && StartsWith(entry.Names, names, FitsFolderName))))
      return entry.Folder;
  return nullptr;
}

} // namespace plugin
