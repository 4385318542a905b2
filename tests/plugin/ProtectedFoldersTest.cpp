// Which folders the checks protect, however a path reaches them.

#include "plugin/ProtectedFolders.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace plugin;

namespace {

using Reaches = std::vector<std::pair<const char*, const char*>>;

// The table's own path of the folder protected at `path`, or "" for none.
std::string Protected(const std::string& path, FolderProtection protection) {
  // A folder found under the other protection level also yields "", so each test checks the level
  // as well as the table entry.
  const ProtectedFolder* folder = ProtectedFolderOf(path);
  return folder != nullptr && folder->Protection == protection ? folder->Path : "";
}

} // namespace

// Each pair maps one spelling to the table path it must resolve to. The spellings include a macro,
// any letter case, doubled or trailing separators, a trailing dot and blank, a forward slash,
// administrative or loopback shares and 8.3 short names. Any drive root resolves to "?:", a
// subfolder may resolve to its parent's entry (Application Data to ProgramData), and a differently
// named folder may resolve to another entry (My Music to Music).
TEST(ProtectedFolders, EveryWayToNameAFolderThatNoPlugInMayEmpty) {
  for (const auto& [path, folder] : Reaches{
           {"%windows%\\", "%WINDOWS%"},
           {"C:\\WINDOWS", "%WINDOWS%"},
           {"d:\\Windows\\\\", "%WINDOWS%"},
           {"C:\\Windows. \\", "%WINDOWS%"},
           {"C:/WinNT", "%WINDOWS%"},
           {"\\\\localhost\\C$\\Windows", "%WINDOWS%"},
           {"\\\\127.0.0.1\\c$\\windows", "%WINDOWS%"},
           {"\\\\server\\ADMIN$", "%WINDOWS%"},
           {"%DOWNLOAD%", "%WINDOWS%\\Downloaded Program Files"},
           {"C:\\Program Files (x86)", "%PROGRAMFILES%"},
           {"C:\\PROGRA~2", "%PROGRAMFILES%"},
           {"C:\\PROG~EV2", "%PROGRAMFILES%"},
           {"C:\\PR3F2A~1", "%PROGRAMFILES%"},
           {"%PROFILE%\\ .", "%PROFILE%"},
           {"C:\\Users\\Bob", "%PROFILE%"},
           {"C:\\DOCUME~1\\Bob\\My Documents", "%PROFILE%\\My Documents"},
           {"C:\\Users\\Bob\\AppData\\Roaming", "%PROFILE%\\AppData\\Roaming"},
           {"E:\\", "?:"},
           {"\\\\localhost\\D$\\", "?:"},
           {"C:\\Users", "?:\\Users"},
           {"c:\\programdata", "?:\\ProgramData"},
           {"C:\\ProgramData\\Application Data", "?:\\ProgramData"},
           {"C:\\Users\\Bob\\Documents\\My Music", "%PROFILE%\\Music"},
           {"%PROFILE%\\OneDrive", "%PROFILE%\\OneDrive"},
       })
    EXPECT_EQ(Protected(path, FolderProtection::NeverEmptied), folder) << path;
}

// A NeverTouched folder covers everything below it, so a file inside resolves to the folder. So do
// the other routes in: a ::$INDEX_ALLOCATION stream suffix, Sysnative, and the admin$ or print$
// shares.
TEST(ProtectedFolders, EveryWayIntoAFolderThatNoItemMayTouch) {
  for (const auto& [path, folder] : Reaches{
           {"%WINDOWS%\\System32", "%WINDOWS%\\System32"},
           {"%windows%\\system32\\drivers\\etc\\hosts", "%WINDOWS%\\System32"},
           {"%WINDOWS%\\Sysnative\\x.dll", "%WINDOWS%\\System32"},
           {"%WINDOWS%\\System32::$INDEX_ALLOCATION\\a.log", "%WINDOWS%\\System32"},
           {"\\\\server\\admin$\\System32", "%WINDOWS%\\System32"},
           {"C:\\Windows\\SysWOW64\\x.dll", "%WINDOWS%\\SysWOW64"},
           {"\\\\localhost\\C$\\Windows\\WinSxS\\x", "%WINDOWS%\\WinSxS"},
           {"%INST%", "%WINDOWS%\\Installer"},
           {"%INST%\\1a2b3c.msi", "%WINDOWS%\\Installer"},
           {"\\\\localhost\\print$\\x64\\3\\unidrv.dll", "%WINDOWS%\\System32"},
           {"%WINDOWS%\\Fonts\\arial.ttf", "%WINDOWS%\\Fonts"},
           {"D:\\System Volume Information", "?:\\System Volume Information"},
       })
    EXPECT_EQ(Protected(path, FolderProtection::NeverTouched), folder) << path;
}

// This looks the other way: walking the given folder would descend into a NeverTouched one. Any
// drive root and the Windows folder report System32.
TEST(ProtectedFolders, AWalkOfAFolderAboveOneThatNoItemMayTouchEntersIt) {
  for (const auto& [path, folder] : Reaches{
           {"%WINDOWS%", "%WINDOWS%\\System32"},
           {"C:\\WINDOWS\\", "%WINDOWS%\\System32"},
           {"\\\\server\\ADMIN$", "%WINDOWS%\\System32"},
           {"E:\\", "%WINDOWS%\\System32"}, // a drive's root may hold the Windows folder
           {"\\\\localhost\\C$", "%WINDOWS%\\System32"},
       }) {
    const ProtectedFolder* below = NeverTouchedFolderBelow(path);
    EXPECT_EQ(below != nullptr ? below->Path : "", std::string(folder)) << path;
  }
  // $PatchCache$ under %INST% is carved out: nothing below it is NeverTouched, and its Managed
  // subfolder is not protected either.
  for (const char* path : {"%PROFILE%", "%WINDOWS%\\Temp", "%PROGRAMFILES%", "C:\\Users", "%INST%\\$PatchCache$"})
    EXPECT_EQ(NeverTouchedFolderBelow(path), nullptr) << path;
}

// Near misses must match nothing: a name that only begins with Windows, a Windows folder off the
// root, a macro run into a name without a separator, a truncated short name, an unknown share and
// the cleanable Temp folders.
TEST(ProtectedFolders, FoldersAPlugInMayClean) {
  for (const char* path : {"%WINDOWS%\\Temp", "%WINTEMP%", "%PROGRAMFILES%\\Varnex",
                           "C:\\Users\\Bob\\AppData\\Local\\Temp", "C:\\Windowsx", "C:\\x\\Windows",
                           "%WINDOWS%System32", "C:\\PROGRA", "\\\\server\\share",
                           "%INST%\\$PatchCache$\\Managed"})
    EXPECT_EQ(ProtectedFolderOf(path), nullptr) << path;
  EXPECT_EQ(ProtectedFolderOf("C:"), nullptr) << "the drive's current folder, not its root";
}
