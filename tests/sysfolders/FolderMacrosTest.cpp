// ExpandFolderMacros and InsertFolderMacros on a table of a scripted machine.

#include "sysfolders/SysFolders.h"
#include "tests/sysfolders/ScriptedSysFolderSource.h"

#include <gtest/gtest.h>

namespace {

class FolderMacros : public ::testing::Test {
protected:
  // Forwards to the table-taking ExpandFolderMacros with this fixture's table, so each test
  // expands against the scripted machine and not the program's global table.
  std::string Expand(const std::string& path) const { return ExpandFolderMacros(*list, path); }
  std::string Insert(const std::string& path) const { return InsertFolderMacros(*list, path); }
  // Folds case with the scripted machine's own UpperCase, in place on the copy taken by value, so
  // the caller's string is left as it is.
  std::string Upper(std::string text) const {
    machine.UpperCase(text.data(), text.size());
    return text;
  }
  // Replaces the table with one read afresh from machine; each test that edits machine's
  // environment, shell folders or Shell entries calls this before expanding or inserting.
  void Rebuild() { list = std::make_unique<TSysFolderList>(machine); }

  ScriptedSysFolderSource machine;
  // Declared after machine, so machine is already constructed when this initializer builds the
  // first table from it.
  std::unique_ptr<TSysFolderList> list = std::make_unique<TSysFolderList>(machine);
};

TEST_F(FolderMacros, MacroNamesMatchWithoutRegardToCase) {
  EXPECT_EQ(Expand("%WINDOWS%\\x"), "C:\\WINDOWS\\x");
  EXPECT_EQ(Expand("%windows%\\x"), "C:\\WINDOWS\\x");
  EXPECT_EQ(Expand("%Windows%\\x"), "C:\\WINDOWS\\x");
  EXPECT_EQ(Expand("%wInTeMp%"), "C:\\DOCUME~1\\Jo\\LOCALS~1\\Temp");
}

TEST_F(FolderMacros, EveryOccurrenceAnywhereIsExpandedAndTheRestKeepsItsCase) {
  // Two macros with nothing between them are both replaced; the search resumes right after the
  // first inserted path.
  EXPECT_EQ(Expand("%WINDOWS%%WINDOWS%"), "C:\\WINDOWSC:\\WINDOWS");
  EXPECT_EQ(Expand("a%INST%b%DOWNLOAD%c"),
            "aC:\\WINDOWS\\Installerb" "C:\\WINDOWS\\Downloaded Program Filesc");
  EXPECT_EQ(Expand("%WINDOWS%\\B\xE4" "der\\Mixed"), "C:\\WINDOWS\\B\xE4" "der\\Mixed");
}

TEST_F(FolderMacros, UnknownMacrosAndLonePercentSignsStayAsTheyAre) {
  // Each stays unchanged: an unknown name, a lone or doubled percent sign, a name missing either
  // delimiter, a space inside the delimiters, a byte above ASCII in place of a letter, and the
  // empty string.
  for (const std::string path : {"%NOFOLDER%\\x", "100%", "%", "%%", "%WINDOWS", "WINDOWS%\\x",
                                  "% WINDOWS%", "%W\xCDNDOWS%", ""})
    EXPECT_EQ(Expand(path), path);
  // The outer percent signs are kept as text, since only the inner "%WINDOWS%" is a delimited
  // name.
  EXPECT_EQ(Expand("%%WINDOWS%%"), "%C:\\WINDOWS%") << "only the delimited name is replaced";
}

// "FIREFOX_PROFILE" is a prefix of "FIREFOX_PROFILE_LOCAL"; because a name ends only at its
// closing percent sign, the longer macro is never taken for the shorter one plus "_LOCAL%".
TEST_F(FolderMacros, ALongerMacroIsNeverMatchedByAShorterOne) {
  EXPECT_EQ(Expand("%FIREFOX_PROFILE_LOCAL%\\x"),
            "C:\\Documents and Settings\\Jo\\Local Settings\\Application Data\\Mozilla\\Firefox\\Profiles\\x");
  EXPECT_EQ(Expand("%FIREFOX_PROFILE%\\x"),
            "C:\\Documents and Settings\\Jo\\Application Data\\Mozilla\\Firefox\\Profiles\\x");
}

TEST_F(FolderMacros, AFolderPathIsInsertedExactlyAsFound) {
  // The trailing backslash of TEMP is kept in the folder path, so "%WINTEMP%\\x" yields two
  // backslashes in a row.
  machine.Environment["TEMP"] = "C:\\Temp\\";
  // Without a "Recent" shell folder, RECENT gets an empty path.
  machine.ShellFolders.erase("Recent");
  Rebuild();
  EXPECT_EQ(Expand("%WINTEMP%\\x"), "C:\\Temp\\\\x") << "two backslashes in a row";
  EXPECT_EQ(Expand("%RECENT%\\a"), "\\a") << "an empty folder path replaces its macro by nothing";
}

TEST_F(FolderMacros, ReplacementResumesBehindTheInsertedPath) {
  // A folder whose own path holds its macro: expanding must neither loop nor expand twice.
  list->Clear();
  list->AddFolder("Odd", "C:\\%ODD%", "ODD");
  // Each inserted path is skipped after its replacement, so its own "%ODD%" stays literal and the
  // expansion ends.
  EXPECT_EQ(Expand("%ODD%\\%ODD%"), "C:\\%ODD%\\C:\\%ODD%");
  // Later entries do work on what earlier ones inserted.
  list->AddFolder("Inner", "D:\\inner", "INNER");
  // Item 0 is Odd; its path now holds "%INNER%", which the later Inner entry replaces after Odd
  // has been expanded, giving "C:\\D:\\inner".
  list->Items(0).SetPath("C:\\%INNER%");
  EXPECT_EQ(Expand("%ODD%"), "C:\\D:\\inner");
}

TEST_F(FolderMacros, InsertTurnsTheFirstFolderInTableOrderIntoItsMacro) {
  // WINDOWS comes first in table order, so it wins here over the INST and DOWNLOAD folders,
  // although those would cover more of the path.
  EXPECT_EQ(Insert("C:\\WINDOWS\\Installer\\{1234}\\a.msi"), "%WINDOWS%\\Installer\\{1234}\\a.msi");
  EXPECT_EQ(Insert("C:\\WINDOWS\\Downloaded Program Files\\x.ocx"),
            "%WINDOWS%\\Downloaded Program Files\\x.ocx");
  EXPECT_EQ(Insert("C:\\Documents and Settings\\Jo\\Cookies\\jo@site.txt"), "%PROFILE%\\Cookies\\jo@site.txt");
  EXPECT_EQ(Insert("C:\\Program Files\\Opera\\profile"), "%PROGRAMFILES%\\Opera\\profile");
}

TEST_F(FolderMacros, InsertMatchesWholeFolderNamesAnywhereAndWhateverItsCase) {
  // Another folder whose name begins as a system folder's: a macro there would name
  // "D:\\WINNT2" or "C:\\Users\\Boba" on another machine.
  EXPECT_EQ(Insert("C:\\WINDOWS2\\x"), "C:\\WINDOWS2\\x");
  EXPECT_EQ(Insert("C:\\Documents and Settings\\Joan\\x"), "C:\\Documents and Settings\\Joan\\x");
  EXPECT_EQ(Insert("C:\\WINDOWS2\\C:\\WINDOWS"), "C:\\WINDOWS2\\%WINDOWS%") << "the search goes on";
  EXPECT_EQ(Insert("D:\\Backup of C:\\WINDOWS\\x"), "D:\\Backup of %WINDOWS%\\x");
  EXPECT_EQ(Insert("c:\\windows\\x"), "%WINDOWS%\\x");
  EXPECT_EQ(Insert("c:\\windows/x"), "%WINDOWS%/x");
  // The first "c:\\windows" is followed by ';' and stays as it is; the one at the end of the text
  // is replaced.
  EXPECT_EQ(Insert("c:\\windows;C:\\Windows"), "c:\\windows;%WINDOWS%");
}

TEST_F(FolderMacros, CaseIsFoldedByTheAnsiRulesAboveTheAsciiLetters) {
  // Rebuild below makes PROFILE take this path, whose letters lie above ASCII.
  machine.Shell[kCsidlProfile] = "C:\\Users\\J\xFCrgen \xE6\x9A";      // "Jürgen æš"
  Rebuild();
  // Matches only because each upper-case letter above ASCII here folds to the same letter as its
  // lower-case form in the profile path.
  EXPECT_EQ(Insert("C:\\USERS\\J\xDCRGEN \xC6\x8A\\x"), "%PROFILE%\\x"); // "JÜRGEN ÆŠ"
  EXPECT_EQ(Insert("C:\\Users\\Jurgen \xE6\x9A\\x"), "C:\\Users\\Jurgen \xE6\x9A\\x")
      << "u and \xFC are different letters";
  EXPECT_EQ(Expand("%profile%\\\xE9t\xE9"), "C:\\Users\\J\xFCrgen \xE6\x9A\\\xE9t\xE9")
      << "the copied text keeps its own case";
}

TEST_F(FolderMacros, PathsWithoutAFolderAndEmptyFolderPathsAreLeftAlone) {
  // RECENT and HISTORY get empty paths, which must not match the start of every path.
  machine.ShellFolders.erase("Recent");
  machine.ShellFolders.erase("History");
  Rebuild();
  // "%WINDOWS%\\x" holds no folder path, so a macro that is already present is left untouched.
  for (const std::string path : {"D:\\Data\\x.txt", "", "\\a", "relative\\x", "%WINDOWS%\\x"})
    EXPECT_EQ(Insert(path), path);
}

TEST_F(FolderMacros, InsertingThenExpandingGivesThePickedPathBackUpToCase) {
  for (const std::string picked :
       {"C:\\WINDOWS\\Installer\\a.msi", "c:\\windows\\temp", "C:\\WINDOWS2\\x",
        "C:\\Documents and Settings\\Jo\\Local Settings\\History\\h.dat", "C:\\DOCUME~1\\Jo\\LOCALS~1\\Temp\\t",
        "c:\\program files\\opera\\profile\\opera6.ini", "D:\\elsewhere", "100%"}) {
    const std::string inserted = Insert(picked);
    // Compared after Upper because Insert matches regardless of case while Expand writes the
    // table's own spelling; "c:\\windows\\temp" comes back as "C:\\WINDOWS\\temp".
    EXPECT_EQ(Upper(Expand(inserted)), Upper(picked)) << picked << " -> " << inserted;
  }
}

TEST_F(FolderMacros, TheProgramsTableIsUsedWhenThereIsOne) {
  // Without a table argument the global SysFolderList is used; while it is null, paths come back
  // unchanged.
  EXPECT_EQ(ExpandFolderMacros("%WINDOWS%\\x"), "%WINDOWS%\\x") << "no table: nothing to expand";
  SysFolderList = std::make_unique<TSysFolderList>(machine);
  EXPECT_EQ(ExpandFolderMacros("%WINDOWS%\\x"), "C:\\WINDOWS\\x");
  EXPECT_EQ(InsertFolderMacros("C:\\WINDOWS\\x"), "%WINDOWS%\\x");
  // Reset so that later tests start again with no global table.
  SysFolderList.reset();
}

} // namespace
