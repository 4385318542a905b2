/*
 * Tests ImportEntries, which turns each chosen INI entry of rules into a plug-in of items in a
 * code page. Each key is carried exactly, narrowed, or left out with a note tied to its INI line.
 * Helpers print items and notes one per line, so each case compares plain text. KeyCase tests wrap
 * key lines under a single "[Entry *]" header, and EntriesCase tests give the whole INI. The tests
 * cover key forms and variables, narrowed folders, Unicode white space in headers and key names,
 * unreadable lines, machine-limited entries, names Windows changes, counts, and the lint of code
 * page 932 output.
 */
#include "rules/RuleImport.h"

#include "plugin/Lint.h"
#include "tests/rules/OpenedCodePage.h"

#include <gtest/gtest.h>

using namespace plugin;

namespace {

// Reads the text as INI, throwing the read error so the test fails with it, then imports with the
// given name patterns. No patterns chooses every entry, as the four-entry count test shows; the
// second ImportChoice field stays 0.0.
ImportResult Import(const std::string& ini, int codePage = 1252, std::vector<std::string> patterns = {}) {
  std::string error;
  const std::optional<IniText> text = ReadIniText(ini, error);
  if (!text) throw std::runtime_error(error);
  return ImportEntries(*text, ImportChoice{std::move(patterns), 0.0}, OpenedCodePage(codePage));
}

// An item in one line: "folder %WINTEMP% *.tmp;*.bak remove-empty", "file ...",
// "value HKCU\Software\X|V", "key HKCU\Software\X".
std::string Described(const ItemRecord& item) {
  if (const auto* registry = std::get_if<RegistryBody>(&item.Body)) {
    // Roots other than HKCU and HKLM print as their number. Paths and names print as the item
    // stores them, in code page bytes, not UTF-8.
    const std::string root = registry->RootKey == kCurrentUser    ? "HKCU"
                             : registry->RootKey == kLocalMachine ? "HKLM"
                                                                  : std::to_string(registry->RootKey);
    return (registry->Kind == RegistryKind::Value ? "value " : "key ") + root + "\\" + registry->KeyPath +
           (registry->Kind == RegistryKind::Value ? "|" + registry->ValueName : "");
  }
  if (const auto* file = std::get_if<FileBody>(&item.Body)) return "file " + file->Path;
  const auto& folder = std::get<FolderBody>(item.Body);
  std::string masks;
  for (const std::string& mask : folder.Masks) masks += (masks.empty() ? "" : ";") + mask;
  // The suffix marks RemoveEmptyFolder, which REMOVESELF sets: "%Temp%|*.tmp;;*.bak|REMOVESELF"
  // prints "folder %WINTEMP% *.tmp;*.bak remove-empty", with the empty pattern gone.
  return "folder " + folder.PathPart.Folder + " " + masks +
         (folder.PathPart.RemoveEmptyFolder != 0 ? " remove-empty" : "");
}

// Lists the items of every plug-in in order, without the entry that made them; KeyCase tests have
// one entry, so nothing is lost there.
std::vector<std::string> Items(const ImportResult& result) {
  std::vector<std::string> items;
  for (const ImportedPlugIn& plugIn : result.PlugIns)
    for (const ItemRecord& item : plugIn.Records.Items) items.push_back(Described(item));
  return items;
}

// "3 left out: reason", one per note.
std::vector<std::string> Notes(const ImportResult& result) {
  std::vector<std::string> notes;
  for (const ImportNote& note : result.Notes) {
    // Any kind other than Invalid, LeftOut and InPart prints as changed.
    const char* kind = note.Kind == NoteKind::Invalid   ? " invalid: "
                       : note.Kind == NoteKind::LeftOut ? " left out: "
                       : note.Kind == NoteKind::InPart  ? " carried in part: "
                                                        : " changed: ";
    // note.Line is a line of the INI text given to Import. Notes keep ImportEntries' order, which
    // need not be line order, as the malformed-INI test shows.
    notes.push_back(std::to_string(note.Line) + kind + note.Reason);
  }
  return notes;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  // Every line gets "\n", so an empty list is "" and each expected text ends in "\n".
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// Keys may hold several lines joined by "\n". Note is found as a substring, so a prefix of the
// reason is enough.
struct KeyCase {
  const char* Keys;     // the lines after "[Entry *]", which is line 1
  const char* Items;    // the items made, one a line
  const char* Note;     // a text the notes hold, with the line's number; "" for none
};

// Each key form, each variable, and each reason for leaving a line out.
TEST(RuleImport, CarriesEachKeyExactlyOrLeavesItOutWithItsReason) {
  // Variables map to macros without regard to case: %WinDir% and %SystemRoot% to %WINDOWS%, %Temp%
  // to %WINTEMP%, %AppData% to %PROFILE%\AppData\Roaming, and Installer or Downloaded Program
  // Files below %WinDir% to %INST% or %DOWNLOAD%. Without an option, a FileKey makes one file item
  // per pattern. RECURSE or REMOVESELF, in upper case only, makes one folder item with each
  // non-empty pattern as a mask. A key may lose single patterns and keep the rest, as
  // "a.txt;*.tmp" keeps a.txt. Key names outside the known forms, such as RegKeys, are left out.
  const KeyCase cases[] = {
      {"FileKey1=%WinDir%\\Temp|*.log|RECURSE", "folder %WINDOWS%\\Temp *.log\n", ""},
      {"FileKey1=%SystemRoot%\\Logs|a.txt;b.txt", "file %WINDOWS%\\Logs\\a.txt\nfile %WINDOWS%\\Logs\\b.txt\n", ""},
      {"FileKey1=%UserProfile%\\X\\|a.txt", "file %PROFILE%\\X\\a.txt\n", ""},
      {"FileKey1=%Temp%|*.tmp;;*.bak|REMOVESELF", "folder %WINTEMP% *.tmp;*.bak remove-empty\n", ""},
      {"FileKey1=%WinDir%\\Installer\\$PatchCache$|*.msp|RECURSE", "folder %INST%\\$PatchCache$ *.msp\n", ""},
      {"FileKey1=%windir%\\downloaded program files|*.inf|RECURSE", "folder %DOWNLOAD% *.inf\n", ""},
      {"FileKey1=%AppData%\\Foo|a.cfg", "file %PROFILE%\\AppData\\Roaming\\Foo\\a.cfg\n", ""},
      {"FileKey1=%LocalAppData%\\Foo|*.log|RECURSE", "folder %PROFILE%\\AppData\\Local\\Foo *.log\n", ""},
      {"RegKey1=HKCU\\Software\\Foo\nRegKey2=HKEY_CURRENT_USER\\Software\\Foo|Last Used",
       "key HKCU\\Software\\Foo\nvalue HKCU\\Software\\Foo|Last Used\n", ""},
      {"LangSecRef=3021\nSection=Foo\nDefault=False\nRegKey1=HKCU\\Software\\Foo",
       "key HKCU\\Software\\Foo\n", ""},
      {"FileKey1=%ProgramFiles%\\Foo|*.log|RECURSE", "", "2 left out: a 32-bit cleaner finds %ProgramFiles%"},
      // The 64-bit System32 is Sysnative to the cleaner, where plug-ins may delete nothing.
      {"FileKey1=%WinDir%\\System32\\LogFiles|*.log|RECURSE", "",
       "2 left out: the checks call the item an error [system-folder-touched]: the path \"%WINDOWS%\\Sysnative\\LogFiles\""},
      {"FileKey1=%WinDir%\\sysnative.|x.log", "", "2 left out: a 32-bit cleaner finds the files of System32"},
      {"FileKey1=%WinDir%|*.log|RECURSE", "", "2 left out: its subfolders include System32"},
      {"FileKey1=%SystemDrive%\\Foo|*.log|RECURSE", "", "2 left out: no system folder macro names the folder of %SystemDrive%"},
      {"FileKey1=C:\\Foo|a.txt", "", "2 left out: the path does not begin with a variable"},
      {"FileKey1=%WinDir%Temp|a.txt", "", "2 left out: %WinDir% is not followed by"},
      {"FileKey1=%UserProfile%\\%Foo%|a.txt", "", "2 left out: the path holds a \"%\""},
      {"FileKey1=%LocalAppData%\\*\\Cache|*.tmp|RECURSE", "", "2 left out: the path holds a wildcard in a folder"},
      {"FileKey1=%Temp%|a.txt;*.tmp", "file %WINTEMP%\\a.txt\n", "2 left out: the pattern \"*.tmp\" has a wildcard"},
      {"FileKey1=%Temp%|sub\\a.txt;b:c|RECURSE", "", "2 left out: the pattern \"sub\\a.txt\" holds a character"},
      {"FileKey1=%Temp%|a%PROFILE%.txt", "", "2 left out: the pattern \"a%PROFILE%.txt\" holds a \"%\""},
      {"FileKey1=%Temp%|a.txt; b.txt", "file %WINTEMP%\\a.txt\n", "2 left out: the pattern \" b.txt\" begins or ends in a blank"},
      {"RegKey1=HKCU\\Software\\Foo| v", "", "2 left out: the value name begins or ends in a blank"},
      {"FileKey1=%Temp%|*.tmp|RECURSIVE", "", "2 left out: the option \"RECURSIVE\" is neither"},
      {"FileKey1=%Temp%|*.tmp|recurse", "", "2 left out: the option \"recurse\" is neither"},
      {"FileKey1=%WinDir%|regedit.exe;notepad.exe", "file %WINDOWS%\\notepad.exe\n", "2 left out: the file \"regedit.exe\": a 32-bit cleaner"},
      {"FileKey1=%WinDir%\\LastGood\\System32|*.log|RECURSE", "", "2 left out: a 32-bit cleaner finds the files of System32"},
      {"FileKey1=%Temp%|a.txt\u00A0", "", "2 left out: the pattern \"a.txt\xC2\xA0\" begins or ends in a blank"},
      {"FileKey=%Temp%|a.txt\nFileKey0=%Temp%|a.txt\nfilekey1=%Temp%|a.txt", "", "4 left out: readers know the key as FileKey1"},
      {"FileKey1=%Temp%|a.txt\nFileKey1=%Temp%|b.txt", "", "3 left out: the entry has FileKey1 on lines 2, 3, and a reader takes only one"},
      {"RegKey1=HKCU\\A\n[entry *]\nRegKey1=HKCU\\B", "", "2 left out: entries of this name begin on lines 1, 3"},
      {"RegKey1=hkcu\\Software\\Foo", "", "2 invalid: the root key \"hkcu\" is none of"},
      {"FileKey1=%Temp%|;", "", "2 left out: the FileKey has no pattern"},
      {"FileKey1=%Temp%", "", "2 invalid: a FileKey without \"|\""},
      {"RegKey1=HKXX\\Software\\Foo", "", "2 invalid: the root key \"HKXX\" is none of"},
      {"RegKey1=HKCU\\Software\\Foo|a|b", "", "2 left out: more than one \"|\""},
      {"RegKey1=HKCU\\Software\\Foo|", "", "2 left out: an empty value name"},
      {"RegKey1=HKLM\\SOFTWARE\\Foo|Bar", "", "2 left out: a 32-bit cleaner finds this key under WOW6432Node"},
      {"RegKey1=HKCR\\CLSID\\{0}", "", "2 left out: a 32-bit cleaner finds this key under WOW6432Node"},
      {"RegKey1=HKU\\S-1-5-21_Classes\\Interface", "", "2 left out: a 32-bit cleaner finds this key"},
      {"RegKey1=HKCU\\Software", "", "2 left out: the key holds keys that a 32-bit cleaner finds"},
      {"RegKey1=HKCU\\Software\\Foo\\*", "key HKCU\\Software\\Foo\\*\n", ""},
      {"RegKey1=HKCU", "", "2 left out: the key holds keys that a 32-bit cleaner finds"},
      {"RegKey1=HKCC\\", "", "2 left out: the checks call the item an error [whole-key-on-root]"},
      {"FileKey1=%WinDir%\\..|x.txt", "", "2 left out: a name in the path ends in a dot"},
      {"FileKey1=%UserProfile%|*|RECURSE", "", "[system-folder-all-files]"},
      {"FileKey1=%Temp%|*.tmp|RECURSE\nExcludeKey1=FILE|%Temp%\\Keep\\|a.tmp", "", "2 left out: the ExcludeKey on line 3"},
      {"FileKey1=%LocalAppData%\\Foo|*.log|RECURSE\nExcludeKey1=PATH|%UserProfile%\\AppData\\Local\\|*.log",
       "", "2 left out: the ExcludeKey on line 3"},
      {"FileKey1=%UserProfile%\\Foo|*.log|RECURSE\nExcludeKey1=PATH|%Temp%\\Bar|*.log", "",
       "2 left out: the ExcludeKey on line 3"},
      {"FileKey1=%UserProfile%\\Foo|*.log|RECURSE\nExcludeKey1=PATH|%ProgramFiles%\\Foo|*.log", "",
       "2 left out: the ExcludeKey on line 3"},
      {"FileKey1=%UserProfile%\\Foo|*.log|RECURSE\nExcludeKey1=PATH|%UserProfile%\\Bar|*.log\n"
       "ExcludeKey2=REG|HKCU\\Software\\Foo",
       "folder %PROFILE%\\Foo *.log\n", ""},
      {"RegKey1=HKCU\\Software\\Foo\nExcludeKey1=REG|HKU\\S-1-5-21\\Software\\Foo\\Keep|v", "",
       "2 left out: the ExcludeKey on line 3"},
      {"FileKey1=%UserProfile%\\\xC3\x84rger|*.tmp|RECURSE\nExcludeKey1=PATH|%UserProfile%\\\xC3\xA4rger\\Keep|*.tmp",
       "", "2 left out: the ExcludeKey on line 3"},
      {"FileKey1=%UserProfile%\\My Documents|*.tmp|RECURSE\nExcludeKey1=PATH|%UserProfile%\\MYDOCU~1\\Keep|*.tmp",
       "", "2 left out: the ExcludeKey on line 3"},
      {"FileKey1=%UserProfile%\\Docs|*.tmp|RECURSE\nExcludeKey1=PATH|%UserProfile%\\X\\..\\Docs\\Keep|*.tmp",
       "", "2 left out: the ExcludeKey on line 3"},
      {"RegKey1=HKCC\\Software\\Foo\nExcludeKey1=REG|HKLM\\SYSTEM\\ControlSet001\\Hardware Profiles\\0001\\Software\\Foo\\Keep",
       "", "2 left out: the ExcludeKey on line 3"},
      {"FileKey1=%Temp%|a.txt\nRegKey1=HKCU\\Software\\Foo\nExcludeKey1=DIR|%Temp%", "key HKCU\\Software\\Foo\n",
       "2 left out: the ExcludeKey on line 4 cannot be read"},
      {"FileKey1=%Temp%|a.txt\nWarning=This deletes your settings.", "", "2 left out: the entry has a Warning="},
      {"FileKey1=%Temp%|a.txt\nRegKeys=HKCU\\Software\\Foo", "file %WINTEMP%\\a.txt\n",
       "3 left out: the key is not one of those known here"},
      {"FileKey1=%UserProfile%\\\xE6\x97\xA5|a.txt", "", "2 left out: \"%PROFILE%\\\xE6\x97\xA5\\a.txt\" holds a character that code page 1252 lacks"},
  };
  for (const KeyCase& c : cases) {
    // SCOPED_TRACE tags each failure with the case's key lines, since all cases share this loop.
    SCOPED_TRACE(c.Keys);
    const ImportResult result = Import(std::string("[Entry *]\n") + c.Keys + "\n");
    EXPECT_EQ(Joined(Items(result)), c.Items);
    const std::string notes = Joined(Notes(result));
    // An empty Note requires no note at all; otherwise the text need only occur in some note, so
    // other notes may stand beside it.
    if (*c.Note == '\0')
      EXPECT_EQ(notes, "");
    else
      EXPECT_NE(notes.find(c.Note), std::string::npos) << notes;
  }
}

struct EntriesCase {
  // Ini is a whole INI with its own headers, so the line numbers in Note count from its first
  // line.
  const char* Ini;
  const char* PlugIns; // "Entry: item" for each item made, one a line
  const char* Note;    // a text the notes hold, with the line's number; "" for none
};

// "Entry: item", one a line, for each item of each plug-in made.
std::string PlugInsDescribed(const ImportResult& result) {
  // Keeps each item's entry name, which Items drops, for cases with several entries.
  std::string text;
  for (const ImportedPlugIn& plugIn : result.PlugIns)
    for (const ItemRecord& item : plugIn.Records.Items) text += plugIn.EntryName + ": " + Described(item) + "\n";
  return text;
}

void ExpectEntries(const EntriesCase& c) {
  SCOPED_TRACE(c.Ini);
  const ImportResult result = Import(c.Ini);
  EXPECT_EQ(PlugInsDescribed(result), c.PlugIns);
  const std::string notes = Joined(Notes(result));
  if (*c.Note == '\0')
    EXPECT_EQ(notes, "");
  else
    EXPECT_NE(notes.find(c.Note), std::string::npos) << notes;
}

// A rule carried narrower takes exactly one of the places it names, and says what is
// left; a key an unreadable ExcludeKey may reach is left out, the others are carried.
TEST(RuleImport, CarriesOneOfTheRulesPlacesOrLeavesItOut) {
  // A folder name holding "*" is carried as the name without its stars, so "Chrome*" becomes
  // "Chrome" and "*Cache*" becomes "Cache". A lone "*" after User Data or EBWebView becomes
  // Default. A "?", a "*" after any other folder, a narrowed name ending in a blank, or an
  // ExcludeKey the narrowed place may meet leaves the key out. HKLM\Software\WOW6432Node keys lose
  // that name, each keeping its case as written. Some keys below WOW6432Node, the bare WOW6432Node
  // and a path joined by "/" are left out.
  const KeyCase cases[] = {
      {"FileKey1=%LocalAppData%\\Google\\Chrome*|*.tmp|RECURSE", "folder %PROFILE%\\AppData\\Local\\Google\\Chrome *.tmp\n",
       "2 carried in part: the folder \"Chrome*\" is carried as \"Chrome\" alone, the other folders it matches"},
      {"FileKey1=%AppData%\\*Cache*\\Data|a.txt", "file %PROFILE%\\AppData\\Roaming\\Cache\\Data\\a.txt\n",
       "2 carried in part: the folder \"*Cache*\" is carried as \"Cache\""},
      {"FileKey1=%LocalAppData%\\Google\\Chrome\\User Data\\*\\Cache|*.tmp|RECURSE",
       "folder %PROFILE%\\AppData\\Local\\Google\\Chrome\\User Data\\Default\\Cache *.tmp\n",
       "2 carried in part: the folder \"User Data\\*\" is carried as \"User Data\\Default\" alone, the other profiles"},
      {"FileKey1=%LocalAppData%\\App\\EBWebView\\*|*.log|RECURSE", "folder %PROFILE%\\AppData\\Local\\App\\EBWebView\\Default *.log\n",
       "2 carried in part: the folder \"EBWebView\\*\""},
      {"FileKey1=%LocalAppData%\\Ca?he*|*.tmp|RECURSE", "", "2 left out: the path holds a wildcard in a folder"},
      {"FileKey1=%LocalAppData%\\Other\\*|*.tmp|RECURSE", "", "2 left out: the path holds a wildcard in a folder"},
      {"FileKey1=%Temp%\\Cache *|*.tmp|RECURSE", "", "2 left out: a name in the path ends in a dot or a blank"},
      {"FileKey1=%Temp%\\Cache*|*.tmp|RECURSE\nExcludeKey1=PATH|%Temp%\\Cache\\Keep|*.tmp", "",
       "2 left out: the ExcludeKey on line 3 keeps part"},
      {"FileKey1=%Temp%\\Logs|*.tmp|RECURSE\nExcludeKey1=PATH|%Temp%\\Lo*\\|*.tmp", "", "2 left out: the ExcludeKey on line 3"},
      {"RegKey1=HKLM\\Software\\WOW6432Node\\Vendor\\App\nRegKey2=HKLM\\SOFTWARE\\wow6432node\\Vendor|Path",
       "key HKLM\\Software\\Vendor\\App\nvalue HKLM\\SOFTWARE\\Vendor|Path\n", ""},
      {"RegKey1=HKLM\\Software\\WOW6432Node\\Microsoft\\Foo", "", "2 left out: the key is, holds or may be one that 32-bit"},
      {"RegKey1=HKLM\\Software\\WOW6432Node\\M\xC4\xB1" "crosoft", "", "2 left out: the key is, holds or may be one"},
      {"RegKey1=HKLM\\Software\\WOW6432Node", "", "2 left out: the key is, holds or may be one"},
      {"RegKey1=HKLM\\Software\\WOW6432Node/Vendor", "", "2 left out: a 32-bit cleaner finds this key under WOW6432Node"},
      {"FileKey1=%Temp%|a.txt\nRegKey1=HKCU\\Software\\Foo\nExcludeKey1=REG|hkcu\\Software\\Bar",
       "file %WINTEMP%\\a.txt\nkey HKCU\\Software\\Foo\n", "4 invalid: the root key \"hkcu\""},
      {"RegKey1=HKCU\\Software\\Foo\nExcludeKey1=REG|hkcu\\Software\\Foo\\Keep", "",
       "2 left out: the ExcludeKey on line 3 cannot be read, and as a reader may take it, it may keep part"},
      {"FileKey1=%Temp%|a.txt\nRegKey1=HKCU\\Software\\Foo\nExcludeKey1=FILE|%Temp%|a.txt|b", "key HKCU\\Software\\Foo\n",
       "2 left out: the ExcludeKey on line 4 cannot be read"},
      {"FileKey1=%Temp%|a.txt\nRegKey1=HKCU\\Software\\Foo\nExcludeKey1=XYZ|C:\\Foo\\Bar", "key HKCU\\Software\\Foo\n",
       "2 left out: the ExcludeKey on line 4 cannot be read"},
      {"RegKey1=HKCU\\Software\\Foo\nExcludeKey1=XYZ", "", "2 left out: the ExcludeKey on line 3 cannot be read"},
  };
  // An unreadable REG ExcludeKey leaves a FileKey, and a RegKey it cannot lie under, carried, but
  // takes out the RegKey above its path. An unreadable FILE or unknown kind takes out FileKeys and
  // leaves RegKeys carried, except that a bare "XYZ" also takes out a lone RegKey.
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.Keys);
    const ImportResult result = Import(std::string("[Entry *]\n") + c.Keys + "\n");
    EXPECT_EQ(Joined(Items(result)), c.Items);
    const std::string notes = Joined(Notes(result));
    EXPECT_NE(notes.find(c.Note), std::string::npos) << notes;
    // Every case here has a Note, so none may pass without notes; those "in part" must also count
    // exactly one key in KeysInPart.
    if (std::string(c.Note).find("in part") != std::string::npos) EXPECT_EQ(result.KeysInPart, 1);
  }
}

// Readers trim Unicode's white space around a header, so the keys below such a header
// are its own, never those of the entry before; below a header that cannot be read they
// belong to no entry here, and the entry before loses its deleting keys.
TEST(RuleImport, HeadersInUnicodeWhiteSpaceBeginTheirEntries) {
  // Unicode white space before, after or inside the brackets is trimmed, so each header begins its
  // own entry with its keys, and "Cache" keeps its plain name. In the last case a header lacking
  // "]" cannot be read: its key is invalid and Cache's FileKey is left out too, so nothing is
  // made.
  const EntriesCase cases[] = {
      {"[Cache *]\nFileKey1=%Temp%|*.tmp|RECURSE\n\xC2\xA0[Passwords *]\nFileKey1=%Temp%|logins.json\n",
       "Cache: folder %WINTEMP% *.tmp\nPasswords: file %WINTEMP%\\logins.json\n", ""},
      {"[Cache *]\nFileKey1=%Temp%|*.tmp|RECURSE\n[Passwords *]\xE3\x80\x80\nFileKey1=%Temp%|key4.db\n",
       "Cache: folder %WINTEMP% *.tmp\nPasswords: file %WINTEMP%\\key4.db\n", ""},
      {"[\xE2\x80\x83" "Cache *\xE2\x80\x83]\nFileKey1=%Temp%|a.txt\n", "Cache: file %WINTEMP%\\a.txt\n", ""},
      // Other readers give the keys below a header they cannot read to the entry before.
      {"[Cache *]\nFileKey1=%Temp%|a.txt\n\xEF\xBB\xBF[Passwords *\nFileKey2=%Temp%|logins.json\n", "",
       "4 invalid: a key of the section on line 3, which cannot be read"},
  };
  for (const EntriesCase& c : cases) ExpectEntries(c);
}

// A key that keeps things or warns counts in whatever white space it is written; a key
// that deletes, read by some readers and not by others, is left out.
TEST(RuleImport, KeyNamesInUnicodeWhiteSpaceAreTheKeysTheyName) {
  // ExcludeKey and Warning count despite white space around their names, so the deleting key is
  // left out. A FileKey2 with white space before its name is left out alone, with FileKey1 still
  // carried. A FileKey1 followed by white space is a second FileKey1, which leaves both out.
  const EntriesCase cases[] = {
      {"[Foo *]\nFileKey1=%Temp%|*.tmp|RECURSE\n\xC2\xA0" "ExcludeKey1=FILE|%Temp%\\|keep.tmp\n", "",
       "2 left out: the ExcludeKey on line 3 keeps part of what the key deletes"},
      {"[Foo *]\nFileKey1=%Temp%|a.txt\nWarning\xE3\x80\x80=It deletes your settings.\n", "",
       "2 left out: the entry has a Warning="},
      {"[Foo *]\nFileKey1=%Temp%|a.txt\n\xE2\x80\xAF""FileKey2=%Temp%|b.txt\n", "Foo: file %WINTEMP%\\a.txt\n",
       "3 left out: the key's name has white space around it that some readers drop and others keep"},
      {"[Foo *]\nFileKey1=%Temp%|a.txt\nFileKey1\xC2\xA0=%Temp%|b.txt\n", "",
       "2 left out: the entry has FileKey1 on lines 2, 3"},
  };
  for (const EntriesCase& c : cases) ExpectEntries(c);
}

// A line that cannot be read may be an ExcludeKey to another reader, so no key of its
// entry that deletes is carried over.
TEST(RuleImport, ALineThatCannotBeReadInAnEntryLeavesOutItsDeletingKeys) {
  const char* const lines[] = {"ExcludeKey1=FILE|%Temp%\\|\xC0\xAF", "ExcludeKey1 FILE|%Temp%\\|a.txt",
                               "=FILE|%Temp%\\|a.txt", "\xC2\xA0=FILE|%Temp%\\|a.txt",
                               "ExcludeKey1=FILE|%Temp%\\|a.txt\rRegKey2=HKCU\\Software\\Foo",
                               // The system's reader passes over a header it cannot read and
                               // gives the keys below it to the entry before.
                               "[Bad *\nExcludeKey1=FILE|%Temp%\\|a.txt"};
  for (const char* line : lines) {
    // The .c_str() result points into a temporary string that lives to the end of this full
    // expression, which covers the ExpectEntries call.
    ExpectEntries({(std::string("[Foo *]\nFileKey1=%Temp%|a.txt\n") + line + "\nRegKey1=HKCU\\Software\\Foo\n").c_str(), "",
                   "2 left out: line 3 of the entry cannot be read and may be an ExcludeKey"});
  }
  // The unreadable line sits in Bar, which has nothing to delete, so it taints neither Foo before
  // it nor Baz after it; Bar itself makes no plug-in.
  ExpectEntries({"[Foo *]\nFileKey1=%Temp%|a.txt\n[Bar *]\nno key\n[Baz *]\nRegKey1=HKCU\\Software\\Baz\n",
                 "Foo: file %WINTEMP%\\a.txt\nBaz: key HKCU\\Software\\Baz\n", "4 invalid: neither a section header"});
}

// A plug-in runs on every machine: an entry for some machines alone is left out, and
// one whose detection is dropped says so.
TEST(RuleImport, AnEntryLimitedToSomeMachinesIsLeftOutWhole) {
  const EntriesCase cases[] = {
      {"[XP *]\nDetectOS=|5.1\nFileKey1=%Temp%|*.tmp|RECURSE\n", "",
       "3 left out: the entry's DetectOS limits it to some machines, and a plug-in runs on every machine"},
      {"[Chrome *]\nFileKey1=%Temp%|*.tmp|RECURSE\nspecialdetect=DET_CHROME\n", "",
       "2 left out: the entry's specialdetect limits it"},
      {"[Win7 *]\nDetectOS1=6.1|6.1\nRegKey1=HKCU\\Software\\Foo\n", "", "3 left out: the entry's DetectOS1 limits it"},
  };
  for (const EntriesCase& c : cases) ExpectEntries(c);
}

TEST(RuleImport, SaysWhenItDropsTheEntrysDetection) {
  // Detect and DetectFile, numbered or not, are dropped but the entry's keys are still carried;
  // with neither present there is no note.
  const char* const dropped =
      "left out: the entry's Detect and DetectFile keys are dropped: the plug-in cleans on every machine";
  const EntriesCase cases[] = {
      {"[Foo *]\nDetect=HKCU\\Software\\Foo\nRegKey1=HKCU\\Software\\Foo\n", "Foo: key HKCU\\Software\\Foo\n",
       dropped},
      {"[Foo *]\nRegKey1=HKCU\\Software\\Foo\nDetectFile2=%AppData%\\Foo\n", "Foo: key HKCU\\Software\\Foo\n",
       dropped},
      {"[Foo *]\nRegKey1=HKCU\\Software\\Foo\n", "Foo: key HKCU\\Software\\Foo\n", ""},
  };
  for (const EntriesCase& c : cases) ExpectEntries(c);
}

// Windows drops a name's final dots and blanks: such a folder is not the one it resembles.
TEST(RuleImport, FolderNamesThatWindowsChangesAreLeftOut) {
  // Each case's path has a name ending in a dot or a blank, which Windows drops, so it is left
  // out. ".cache" only begins with a dot and is carried, its final "\" kept in the item's folder.
  const char* const changed = "2 left out: a name in the path ends in a dot or a blank, which Windows drops";
  const EntriesCase cases[] = {
      {"[E *]\nFileKey1=%WinDir%\\Installer \\Foo|*.msp|RECURSE", "", changed},
      {"[E *]\nFileKey1=%WinDir%\\Installer..\\Foo|*.msp|RECURSE", "", changed},
      {"[E *]\nFileKey1=%SystemRoot%\\Downloaded Program Files.|*.inf|RECURSE", "", changed},
      {"[E *]\nFileKey1=%UserProfile%\\Foo \\Bar|a.txt", "", changed},
      {"[E *]\nFileKey1=%Temp%|a.txt.", "", "2 left out: the file \"a.txt.\": a name in the path ends"},
      {"[E *]\nFileKey1=%UserProfile%\\.cache\\|*.tmp|RECURSE", "E: folder %PROFILE%\\.cache\\ *.tmp\n", ""},
  };
  for (const EntriesCase& c : cases) ExpectEntries(c);
}

// Entry names are compared with case folded beyond ASCII. The first pair differ only in the case
// of a non-ASCII letter and clash, so both are left out. In the second pair, "A" and a non-ASCII
// letter differ, so both are carried.
TEST(RuleImport, EntriesWhoseNamesDifferInCaseAloneAreNamesakes) {
  ExpectEntries({"[\xC3\x84rger *]\nRegKey1=HKCU\\A\n[\xC3\xA4rger *]\nRegKey1=HKCU\\B\n", "",
                 "2 left out: entries of this name begin on lines 1, 3"});
  ExpectEntries({"[Arger *]\nRegKey1=HKCU\\A\n[\xC3\xA4rger *]\nRegKey1=HKCU\\B\n",
                 "Arger: key HKCU\\A\n\xC3\xA4rger: key HKCU\\B\n", ""});
}

TEST(RuleImport, MakesOnePlugInAnEntryAndCountsWhatItCarried) {
  const std::string longName(130, 'n');
  // Four entries are chosen and three carried, since Empty has only a Detect. KeysCarried counts
  // the three keys carried whole: the first entry's RegKey1, the long entry's RegKey2 and Other's
  // FileKey1. KeysInPart counts the FileKey that lost "*.log", which is not counted again as
  // carried. KeysLeftOut is the HKLM key. Lines ending in CRLF and in LF each count as one line.
  const ImportResult result = Import(
      "\xEF\xBB\xBF[Caf\xC3\xA9 *]\r\nFileKey1=%Temp%|a.txt;*.log\r\nRegKey1=HKCU\\Software\\Caf\xC3\xA9\r\n"
      "[" + longName + " *]\nRegKey1=HKLM\\Software\\X\nRegKey2=HKCU\\Software\\X|v\n"
      "[Empty *]\n  ; a comment\nDetect=HKCU\\Software\\Empty\n"
      "[Other *]\nFileKey1=%Temp%|b.txt\n");
  ASSERT_EQ(result.PlugIns.size(), 3u);
  EXPECT_EQ(result.PlugIns[0].EntryName, "Caf\xC3\xA9");
  // EntryName stays UTF-8, while the header's name, like the KeyPath checked below, holds the code
  // page 1252 bytes.
  EXPECT_EQ(result.PlugIns[0].Records.Header.Name, "Caf\xE9") << "the name in code page 1252";
  EXPECT_EQ(result.PlugIns[0].Records.Items[0].Name, "FileKey1") << "an item is named after its key";
  EXPECT_EQ(std::get<RegistryBody>(result.PlugIns[0].Records.Items[1].Body).KeyPath, "Software\\Caf\xE9");
  EXPECT_EQ(result.PlugIns[1].Records.Header.Name, std::string(127, 'n'));
  // ItemCount counts the items kept: with the HKLM key left out, the long entry keeps one.
  EXPECT_EQ(result.PlugIns[1].Records.Header.ItemCount, 1);
  EXPECT_EQ(result.EntriesChosen, 4);
  EXPECT_EQ(result.EntriesCarried, 3);
  EXPECT_EQ(result.KeysCarried, 3);
  EXPECT_EQ(result.KeysInPart, 1);
  EXPECT_EQ(result.KeysLeftOut, 1);
  EXPECT_EQ(Joined(Notes(result)),
            "2 left out: the pattern \"*.log\" has a wildcard: without RECURSE it matches only the "
            "folder's own files, and a folder item searches the subfolders too\n"
            "4 changed: the plug-in's name is cut to the 127 characters its field holds\n"
            "5 left out: a 32-bit cleaner finds this key under WOW6432Node, a 64-bit one does not\n"
            "7 left out: no key of the entry could be carried over; no plug-in is made\n");

  // Entry patterns ignore case and "?" takes one character, so "foo ?a*" chooses "Foo Bar" and not
  // "Foo".
  const ImportResult chosen = Import("[Foo Bar *]\nRegKey1=HKCU\\A\n[Foo *]\nRegKey1=HKCU\\B\n", 1252, {"foo ?a*"});
  ASSERT_EQ(chosen.PlugIns.size(), 1u);
  EXPECT_EQ(chosen.PlugIns[0].EntryName, "Foo Bar");
}

TEST(RuleImport, ReportsWhatIsNoIniByLineAndNeverGivesItsKeysToAnotherEntry) {
  std::string error;
  EXPECT_FALSE(ReadIniText("\xFF\xFE[\0A\0]\0", error));
  EXPECT_EQ(error, "the file is UTF-16 text; save it as UTF-8");

  const ImportResult result = Import("RegKey1=HKCU\\Software\\Outside\n"
                                     "[Kept *]\nRegKey1=HKCU\\Software\\Kept\n"
                                     "[Broken *\nRegKey1=HKCU\\Software\\Broken\n"
                                     "[Bad \xC3 *]\nRegKey1=HKCU\\Software\\Bad\n"
                                     "[Next *]\nno equals sign\n=value\nRegKey1=HKCU\\Software\\N\xC0\xAF\n");
  EXPECT_EQ(Joined(Items(result)), "") << "the entry before a header that cannot be read keeps nothing";
  EXPECT_EQ(Joined(Notes(result)),
            "1 invalid: a key outside any section\n"
            "4 invalid: a section header without its closing \"]\"\n"
            "5 invalid: a key of the section on line 4, which cannot be read\n"
            "6 invalid: a section header that is not UTF-8 text\n"
            "7 invalid: a key of the section on line 6, which cannot be read\n"
            "9 invalid: neither a section header, a key nor a comment\n"
            "10 invalid: a value without a key name\n"
            "11 invalid: the line is not UTF-8 text, or holds a control character\n"
            "3 left out: line 4 of the entry cannot be read and may be an ExcludeKey, so what the "
            "key must leave alone is not known\n"
            "2 left out: no key of the entry could be carried over; no plug-in is made\n"
            "8 left out: no key of the entry could be carried over; no plug-in is made\n");
}

// What import writes is what the checks accept, with code page 932 too; a character
// whose second byte there is that of "\\" is left out, since the items would take it for
// a separator.
TEST(RuleImport, WhatItMakesLintsWithoutErrors) {
  // In code page 932, FileKey3's folder holds a character whose second byte is that of "\", and
  // FileKey4 holds one that 932 lacks, so both are left out; the other three keys make the three
  // items.
  const ImportResult result = Import("[\xE6\x97\xA5 *]\nFileKey1=%UserProfile%\\\xE6\x97\xA5|*.log|RECURSE\n"
                                     "FileKey2=%Temp%|\xE6\x97\xA5.txt\nRegKey1=HKCU\\Software\\\xE6\x97\xA5|v\n"
                                     "FileKey3=%UserProfile%\\\xE8\xA1\xA8|a.txt\nFileKey4=%Temp%|\xC2\xA5.txt\n",
                                     932);
  ASSERT_EQ(result.PlugIns.size(), 1u);
  EXPECT_EQ(result.PlugIns[0].Records.Header.Name, "\x93\xFA") << "U+65E5 in code page 932";
  EXPECT_EQ(result.PlugIns[0].Records.Items.size(), 3u);
  // No finding from the checks may be an error, whatever warnings remain.
  for (const LintFinding& finding : LintPlugIn(result.PlugIns[0].Records))
    EXPECT_NE(finding.Level, FindingLevel::Error) << finding.Rule << ": " << finding.Message;
  const std::string notes = Joined(Notes(result));
  EXPECT_NE(notes.find("5 left out: \"%PROFILE%\\\xE8\xA1\xA8\\a.txt\" holds a character whose second byte in "
                       "code page 932 is that of \"\\\""),
            std::string::npos)
      << notes;
  EXPECT_NE(notes.find("6 left out: \"%WINTEMP%\\\xC2\xA5.txt\" holds a character that code page 932 lacks"),
            std::string::npos)
      << "the yen sign is no \"\\\": " << notes;
}

TEST(RuleImport, EntryNamesMatchPatternsWithoutRegardToCase) {
  const struct {
    const char* Name;
    const char* Pattern;
    bool Matches;
  } patterns[] = {{"Firefox", "fire*", true},   {"Firefox", "F?refox", true}, {"Firefox", "*fox*", true},
                  {"Firefox", "Fire", false},   {"Caf\xC3\xA9", "Caf?", true}, {"a*b", "a*b", true},
                  {"aXbXc", "a*b*c*", true},    {"abc", "a*d", false},         {"", "*", true}};
  // A pattern must match the whole name, case ignored. "*" takes any run, the empty one too, and
  // "?" takes one character, which may span several UTF-8 bytes, as "Caf?" shows. A "*" in the
  // name is a plain character that a pattern's "*" can take.
  for (const auto& p : patterns)
    EXPECT_EQ(MatchesEntryPattern(p.Name, p.Pattern), p.Matches) << p.Name << " with " << p.Pattern;
}

} // namespace
