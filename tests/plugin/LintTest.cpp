#include "plugin/Lint.h"
#include "tests/plugin/RecordBuilders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

using namespace plugin;

namespace {

using Rules = std::vector<std::string>;

constexpr std::uint32_t kCurrentUser = 0x80000001u;

// A registry item, by default on HKEY_CURRENT_USER.
ItemRecord Key(std::uint8_t kind, std::string key, std::string value = {},
               std::uint32_t root = kCurrentUser) {
  return Registry(root, kind, std::move(key), std::move(value));
}

// Wraps the items in a plug-in whose name and author fit, so every finding comes from the items.
std::vector<LintFinding> Lint(std::vector<ItemRecord> items) {
  return LintPlugIn(PlugInRecords{PlugInHeader{"P", "A", 1.0, 0}, std::move(items)});
}

// The rule ids found for a plug-in of this one item.
Rules RulesOf(ItemRecord item) {
  Rules rules;
  for (const LintFinding& finding : Lint({std::move(item)})) rules.push_back(finding.Rule);
  return rules;
}

bool Has(const Rules& rules, const std::string& rule) {
  return std::find(rules.begin(), rules.end(), rule) != rules.end();
}

} // namespace

TEST(Lint, RegistryItems) {
  // Kind 1 removes a whole key; with an empty path or "\" it would remove the root key itself.
  EXPECT_EQ(RulesOf(Key(1, "")), Rules{"whole-key-on-root"})
      << "removes all of HKEY_CURRENT_USER";
  EXPECT_EQ(RulesOf(Key(1, "\\")), Rules{"whole-key-on-root"})
      << "\"\\\" is the root key as well";
  EXPECT_EQ(RulesOf(Key(1, "\\Software\\X")), Rules{});
  // Kind 0 removes one value, so an empty key path is no whole root key.
  EXPECT_EQ(RulesOf(Key(0, "", "Value")), Rules{})
      << "one value of the root key is not the root key";

  // 0x80000004 is not among the root keys the rule knows, while 0x80000005 is.
  EXPECT_EQ(RulesOf(Key(0, "\\K", "V", 0x80000004u)), Rules{"unknown-root-key"});
  EXPECT_EQ(RulesOf(Key(0, "\\K", "V", 0x80000005u)), Rules{})
      << "HKEY_CURRENT_CONFIG is known";
  // The message prints the stored root key in hex, so any value can be reported.
  EXPECT_NE(Lint({Key(0, "\\K", "V", 0x12345678u)}).at(0).Message.find("0x12345678"),
            std::string::npos) << "the message shows the stored root key";

  // Kinds 0, 1 and 2 are known, and 3 is the first unknown one.
  EXPECT_EQ(RulesOf(Key(3, "\\K")), Rules{"unknown-registry-kind"});
  EXPECT_EQ(RulesOf(Key(2, "\\K")), Rules{});
}

TEST(Lint, KeysThatWindowsNeeds) {
  constexpr std::uint32_t kLocalMachine = 0x80000002u;
  // A protected key is reported when the item removes it, removes a key above it, or removes all
  // its values or a value it needs, as the cases below show.
  EXPECT_EQ(RulesOf(Key(1, "\\Control Panel")), Rules{"protected-key"});
  EXPECT_EQ(RulesOf(Key(1, "SOFTWARE", {}, kLocalMachine)), Rules{"protected-key"})
      << "a key above a protected key";
  EXPECT_EQ(RulesOf(Key(2, "Environment")), Rules{"protected-key"}) << "every value of it";
  EXPECT_EQ(RulesOf(Key(0, "Environment", "Path")), Rules{"protected-key"}) << "one value of it";
  EXPECT_EQ(RulesOf(Key(0, "Software\\Foo", "Path")), Rules{}) << "a value nothing needs";
  EXPECT_EQ(RulesOf(Key(2, "Software")), Rules{}) << "a key whose values nothing needs";
  // The root key is reported only as whole-key-on-root, not also as protected.
  EXPECT_EQ(RulesOf(Key(1, "\\")), Rules{"whole-key-on-root"}) << "the root key is told once";

  // The message shows the key as stored under its root name, then the protected key it stands for
  // in parentheses.
  EXPECT_EQ(Lint({Key(1, "Software\\WOW6432Node\\Policies", {}, kLocalMachine)}).at(0).Message,
            "the item removes the whole key \"HKEY_LOCAL_MACHINE\\Software\\WOW6432Node\\Policies\" "
            "(HKLM\\SOFTWARE\\Policies), which Windows needs and no plug-in may remove");
  // When the item removes a key above a protected one, the message names the protected key after
  // "and with it".
  EXPECT_EQ(Lint({Key(1, "\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer")}).at(0).Message,
            "the item removes the whole key \"HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\"
            "CurrentVersion\\Explorer\" and with it HKCU\\Software\\Microsoft\\Windows\\"
            "CurrentVersion\\Explorer\\Shell Folders, which Windows needs and no plug-in may remove");
}

TEST(Lint, FilePaths) {
  // Full paths are a drive with a backslash, a share "\\server\share", or a leading known macro in
  // any case. A '%' that opens no macro changes nothing.
  for (const char* full : {"C:\\x", "c:\\", "\\\\server\\share\\x", "\\\\server\\share",
                           "%WINDOWS%\\x.log", "%windows%\\x.log", "%WinTemp%", "C:\\100%\\x"})
    EXPECT_EQ(RulesOf(File(full)), Rules{}) << full << " names its place by itself";
  // Not full: a drive without a backslash, a path starting with a single "\", a server with no
  // share, or the empty path.
  for (const char* relative : {"x\\y", "C:x", "C:", "\\x", "\\\\server", "\\\\server\\", ""})
    EXPECT_EQ(RulesOf(File(relative)), Rules{"path-not-full"})
        << relative << " depends on the current drive or folder";
  // "." and ".." segments lead out of the folder shown, and "\\?\" and "\\.\" paths lead to
  // devices. All of these are reported as path-not-full.
  for (const char* elsewhere : {"%WINDOWS%\\..\\x", "%WinTemp%\\.\\x", "%WINTEMP%\\..", "C:\\a\\..\\b",
                                "\\\\?\\C:\\x", "\\\\.\\pipe\\x", "\\\\.\\C:"})
    EXPECT_EQ(RulesOf(File(elsewhere)), Rules{"path-not-full"})
        << elsewhere << " leads out of the folder it shows, or to a device, as the items refuse it";

  // A leading unknown macro is reported only as unknown-macro, not also as a relative path.
  EXPECT_EQ(RulesOf(File("%NOPE%\\x")), Rules{"unknown-macro"})
      << "a path that starts with a macro is not relative";
  EXPECT_EQ(RulesOf(File("%WINDOWS%\\%Nope%\\%Nope_2%\\x")), Rules({"unknown-macro", "unknown-macro"}))
      << "one finding per unknown macro";
  // Text with a blank between the two signs, or nothing between them, is not read as a macro.
  EXPECT_EQ(RulesOf(File("C:\\%a b%\\%%")), Rules{}) << "\"%a b%\" and \"%%\" are no macros";
  EXPECT_NE(Lint({File("C:\\%Nope%")}).at(0).Message.find("%Nope%"), std::string::npos)
      << "the message names the macro as written";
}

TEST(Lint, AFileItemWithAWildcardDeletesAnotherFileOnEachRun) {
  // File items take no wildcards: '*', '?' and '<' each count as one.
  for (const char* wildcard : {"C:\\*", "C:\\boot*", "%WINDOWS%\\a?.log", "C:\\x\\<"})
    EXPECT_EQ(RulesOf(File(wildcard)), Rules{"file-wildcard"}) << wildcard;
}

TEST(Lint, KnownMacrosOnlyBeginAPath) {
  // Where a macro stands for no folder on a machine, "%WINDOWS%%COOKIES%" is the Windows
  // folder itself.
  for (const char* inside : {"%WINDOWS%%COOKIES%", "C:\\x\\%WINTEMP%\\a", "%windows%\\%Profile%"})
    EXPECT_EQ(RulesOf(File(inside)), Rules{"macro-not-at-start"}) << inside;
  // Both findings come, in this rule order: the path is not full, and a known macro stands after
  // its start.
  EXPECT_EQ(RulesOf(File("x%WINDOWS%")), Rules({"path-not-full", "macro-not-at-start"}));
  // %TEMP% is not a known macro, so it is reported as unknown rather than as out of place.
  EXPECT_EQ(RulesOf(File("C:\\x\\%TEMP%")), Rules{"unknown-macro"})
      << "an unknown macro stays as written wherever it stands";
  EXPECT_NE(Lint({File("%WINDOWS%%COOKIES%")}).at(0).Message.find("%COOKIES%"), std::string::npos);
}

TEST(Lint, NamesThatWindowsChanges) {
  // A trailing dot or blank on any segment, not only the last one, is reported, since the system
  // changes that name.
  for (const char* changed : {"C:\\t\\old.txt.", "C:\\t\\report.docx ", "C:\\a. \\b", "%PROFILE%\\x "})
    EXPECT_EQ(RulesOf(File(changed)), Rules{"name-changed-by-system"}) << changed;
  // Two dots inside a name, a leading dot and a blank inside a name are kept. A final backslash
  // adds no segment.
  for (const char* kept : {"C:\\t\\a..txt", "C:\\t\\.cache\\x", "C:\\t\\a b\\"})
    EXPECT_EQ(RulesOf(File(kept)), Rules{}) << kept;
  // ".." is a dot segment and is reported only as path-not-full, not also as a changed name.
  EXPECT_EQ(RulesOf(File("C:\\t\\..")), Rules{"path-not-full"})
      << "a dot segment is told once, as no full path";
  const std::vector<LintFinding> folder = Lint({Folder("C:\\t.", {"*.tmp"})});
  ASSERT_EQ(folder.size(), 1u);
  EXPECT_EQ(folder[0].Rule, "name-changed-by-system");
  // For a folder item, the message speaks of another folder.
  EXPECT_NE(folder[0].Message.find("another folder"), std::string::npos) << folder[0].Message;
}

TEST(Lint, MasksTheSystemReadsOtherwise) {
  // Masks with a trailing dot or blank, or with <, > or ", are read otherwise by the system; the
  // second mask in the list is checked as well.
  for (const char* mask : {"*.tmp.", "*.log ", "a<b", "x>", "\"q"})
    EXPECT_EQ(RulesOf(Folder("C:\\x", {"*.bak", mask})), Rules{"mask-read-otherwise"}) << mask;
  EXPECT_NE(Lint({Folder("C:\\x", {"*.log "})}).at(0).Message.find("dot or a blank"),
            std::string::npos);
  EXPECT_NE(Lint({Folder("C:\\x", {"a<b"})}).at(0).Message.find("wildcards"), std::string::npos);
}

TEST(Lint, FolderItems) {
  // A drive without a backslash and a bare "\" are not full paths.
  for (const char* root : {"d:", "\\"})
    EXPECT_EQ(RulesOf(Folder(root, {"*.*"})), Rules{"path-not-full"})
        << root << " is no full path, which the item refuses to walk";

  // No masks and only empty masks both count as a folder without masks, at warning level.
  const std::vector<LintFinding> empty = Lint({Folder("C:\\x", {}), Folder("C:\\y", {"", ""})});
  ASSERT_EQ(empty.size(), 2u);
  for (const LintFinding& finding : empty) {
    EXPECT_EQ(finding.Rule, "folder-without-masks");
    EXPECT_EQ(finding.Level, FindingLevel::Warning) << "an item that deletes nothing harms nothing";
  }

  // A mask with "..", "." or a separator, '\' or '/', leads out of the folder.
  for (const char* mask : {"..\\*.log", "sub/x.tmp", "..", ".", "\\*"})
    EXPECT_EQ(RulesOf(Folder("C:\\x", {mask})), Rules{"mask-leaves-folder"}) << mask;
  // Dots inside a name, as in "file..txt", are no dot segment.
  EXPECT_EQ(RulesOf(Folder("C:\\x", {"*.log", "~$*", "file..txt", "*..bak"})), Rules{})
      << "dots within a name are no path";
}

TEST(Lint, NoPlugInMayEmptyASystemFolder) {
  // Each mask here matches every file of its folder, whatever the case of the macro and with a
  // final or doubled "\".
  for (const auto& [folder, mask] : std::vector<std::pair<const char*, const char*>>{
           {"%windows%\\", "*.*"}, {"C:\\", "*"}, {"%Profile%", "**"}, {"%PROGRAMFILES%\\\\", "*.**"},
           {"C:\\Users\\Bob\\Documents", "????????.???"}, {"%DOWNLOAD%", "*.*."}})
    EXPECT_TRUE(Has(RulesOf(Folder(folder, {"*.log", mask})), "system-folder-all-files"))
        << "mask " << mask << " deletes every file of " << folder;
  // "*.log" and "*.?" leave some files, so %PROFILE% may be cleaned with them.
  EXPECT_EQ(RulesOf(Folder("%PROFILE%", {"*.log", "*.?"})), Rules{}) << "masks that leave files";
  // A folder whose walk reaches System32 is reported whatever the mask.
  for (const char* above : {"%WINDOWS%", "C:\\", "\\\\localhost\\C$"})
    EXPECT_EQ(RulesOf(Folder(above, {"*.dll"})), Rules{"system-folder-touched"})
        << above << ": its walk enters System32 whatever the mask";
  // %WINTEMP% and a folder below %PROGRAMFILES% are not system folders for this rule.
  EXPECT_EQ(RulesOf(Folder("%WINTEMP%", {"*.*"})), Rules{}) << "the temporary folder may be emptied";
  EXPECT_EQ(RulesOf(Folder("%PROGRAMFILES%\\Varnex", {"*"})), Rules{})
      << "a folder below is not the system folder";
  const std::string message = Lint({Folder("C:\\Windows", {"*"})}).at(0).Message;
  // The message names the path as written and says which folder it is.
  EXPECT_NE(message.find("\"C:\\Windows\" (the Windows folder)"), std::string::npos) << message;
}

TEST(Lint, NoItemMayTouchTheFoldersWindowsRunsFrom) {
  // A file or folder in System32, in C:\WINDOWS\SysWOW64 or in %INST% is reported.
  for (const ItemRecord& item : {File("%WINDOWS%\\System32\\drivers\\etc\\hosts"),
                                 Folder("C:\\WINDOWS\\SysWOW64", {"*.log"}), Folder("%INST%", {"*.tmp"})})
    EXPECT_EQ(RulesOf(item), Rules{"system-folder-touched"});
  // WinSxS emptied with "*" is reported once, as touched, not also as emptied.
  EXPECT_EQ(RulesOf(Folder("%WINDOWS%\\WinSxS", {"*"})), Rules{"system-folder-touched"})
      << "told once, not also as emptied";
  // $PatchCache$ below %INST% is the one place there the test lets a folder be emptied.
  EXPECT_EQ(RulesOf(Folder("%INST%\\$PatchCache$", {"*"})), Rules{})
      << "the baseline cache of patched files may be emptied";
  const std::string message = Lint({File("%WINDOWS%\\System32\\a.dll")}).at(0).Message;
  EXPECT_NE(message.find("lies in %WINDOWS%\\System32, the folder of Windows' own programs"),
            std::string::npos) << message;
}

TEST(Lint, TextsTooLongForTheirFields) {
  // 127 characters fit the 128-byte name field; 128 do not.
  ItemRecord fits = File("C:\\x");
  fits.Name = std::string(127, 'n');
  EXPECT_EQ(RulesOf(fits), Rules{});
  ItemRecord named = File("C:\\x");
  named.Name = std::string(128, 'n');
  // The finding carries item number 2, since the long name is on the second item, and its message
  // says saving cuts the name.
  const std::vector<LintFinding> item = Lint({File("C:\\a"), named});
  ASSERT_EQ(item.size(), 1u);
  EXPECT_EQ(item[0].Rule, "text-too-long");
  EXPECT_EQ(item[0].Level, FindingLevel::Error);
  EXPECT_EQ(item[0].ItemNumber, 2);
  EXPECT_EQ(item[0].Message, "Item name: 128 characters, at most 127; saving stores it cut to fit");

  // The message says what saving would do: leave masks out whole, or refuse.
  const std::vector<LintFinding> targets =
      Lint({Folder("C:\\x", std::vector<std::string>(150, "*.tmp")), Key(1, std::string(300, 'k'))});
  ASSERT_EQ(targets.size(), 2u);
  // 150 masks of "*.tmp" take 7 bytes each with CR LF, 1050 in all. 146 of them fit in 1022 bytes,
  // so the last 4 are left out. The 300-character key path is refused instead.
  EXPECT_EQ(targets[0].Message,
            "Masks: 1050 characters, at most 1023; saving leaves out the last 4 of 150 masks");
  EXPECT_EQ(targets[1].Message, "Key path: 300 characters, at most 255; saving refuses it, since "
                                "shortened it would name another place");

  // The header is item 0 with description "Plug-in"; its 200-character name is reported under the
  // field name Name.
  const std::vector<LintFinding> header =
      LintPlugIn(PlugInRecords{PlugInHeader{std::string(200, 'p'), "A", 1.0, 0}, {File("C:\\a")}});
  ASSERT_EQ(header.size(), 1u);
  EXPECT_EQ(header[0].ItemNumber, 0) << "the plug-in's own name is item 0";
  EXPECT_EQ(header[0].Description, "Plug-in");
  EXPECT_NE(header[0].Message.find("Name: 200"), std::string::npos) << header[0].Message;
}

TEST(Lint, DuplicatesCompareWhatTheItemsRemove) {
  // The pair are items 1 and 3, with an unrelated file between them, so the finding must sit on
  // item 3 and point back to item 1.
  const auto duplicates = [](const ItemRecord& first, const ItemRecord& second) {
    const std::vector<LintFinding> findings = Lint({first, File("C:\\other"), second});
    for (const LintFinding& finding : findings)
      if (finding.Rule == "duplicate-item") {
        EXPECT_EQ(finding.Level, FindingLevel::Warning);
        EXPECT_EQ(finding.ItemNumber, 3);
        EXPECT_NE(finding.Message.find("item 1"), std::string::npos) << finding.Message;
        return true;
      }
    return false;
  };
  // Paths compare without case and without a final backslash. Masks compare as a set without case,
  // so their order and repeats change nothing.
  EXPECT_TRUE(duplicates(Folder("C:\\Temp", {"*.tmp", "*.log"}),
                         Folder("c:\\TEMP\\", {"*.LOG", "*.Tmp"})))
      << "case, a final \"\\\" and the order of the masks change nothing";
  EXPECT_TRUE(duplicates(Folder("C:\\Temp", {"*.tmp"}), Folder("C:\\Temp", {"*.tmp", "*.TMP"})));
  EXPECT_FALSE(duplicates(Folder("C:\\Temp", {"*.tmp"}), Folder("C:\\Temp", {"*.tmp", "*.log"})));
  EXPECT_TRUE(duplicates(File("%WINDOWS%\\A.log"), File("%windows%\\a.LOG")));
  // A file and a folder on the same path are different items.
  EXPECT_FALSE(duplicates(File("C:\\a.log"), Folder("C:\\a.log", {"*"})));
  // Registry items compare the key path and value name without case and without a final backslash.
  EXPECT_TRUE(duplicates(Key(0, "\\Software\\X", "Value"),
                         Key(0, "\\software\\x\\", "VALUE")));
  EXPECT_FALSE(duplicates(Key(0, "\\Software\\X", "A"), Key(0, "\\Software\\X", "B")));
  EXPECT_TRUE(duplicates(Key(1, "\\Software\\X", "A"), Key(1, "\\Software\\X", "B")))
      << "a whole key does not use its value name";
  // A different kind or a different root key makes a different item.
  EXPECT_FALSE(duplicates(Key(1, "\\Software\\X"), Key(2, "\\Software\\X")));
  EXPECT_FALSE(duplicates(Key(1, "\\Software\\X"),
                          Key(1, "\\Software\\X", {}, 0x80000002u)))
      << "the same key under another root key";
}

TEST(Lint, FindingsCarryLevelItemAndTheListDescription) {
  ItemRecord root = Key(1, "\\", {}, 7);
  root.Name = std::string(130, 'r');
  // Item 1 gets no finding. Item 2 has root 7, a whole key on "\" and a 130-character name. Item 3
  // has no masks, item 4 is relative with an unknown macro, and item 6 differs from item 5 only by
  // case.
  const PlugInRecords records{PlugInHeader{std::string(200, 'n'), "A", 1.0, 0},
                              {Folder("%WINTEMP%", {"*.tmp"}, 1), root, Folder("C:\\x", {}, 1),
                               File("x\\%Bad%"), File("%WINDOWS%\\a"), File("%windows%\\A")}};
  const std::vector<LintFinding> findings = LintPlugIn(records);
  // The marks, which the editor counts after every change, are those of the findings.
  std::vector<std::pair<int, FindingLevel>> fromFindings, fromMarks;
  for (const LintFinding& finding : findings) fromFindings.emplace_back(finding.ItemNumber, finding.Level);
  for (const FindingMark& mark : MarkPlugIn(records)) fromMarks.emplace_back(mark.ItemNumber, mark.Level);
  // The marks must match the findings in count, order, item number and level.
  EXPECT_EQ(fromMarks, fromFindings);
  const std::vector<std::tuple<std::string, FindingLevel, int, std::string>> expected{
      {"text-too-long", FindingLevel::Error, 0, "Plug-in"},
      {"unknown-root-key", FindingLevel::Error, 2, "Remove registry key \\"},
      {"whole-key-on-root", FindingLevel::Error, 2, "Remove registry key \\"},
      {"text-too-long", FindingLevel::Error, 2, "Remove registry key \\"},
      {"folder-without-masks", FindingLevel::Warning, 3,
       "Delete files in folder C:\\x, remove empty folders automatically"},
      {"path-not-full", FindingLevel::Error, 4, "Delete file x\\%Bad%"},
      {"unknown-macro", FindingLevel::Error, 4, "Delete file x\\%Bad%"},
      {"duplicate-item", FindingLevel::Warning, 6, "Delete file %windows%\\A"},
  };
  ASSERT_EQ(findings.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE("finding " + std::to_string(i + 1));
    EXPECT_EQ(findings[i].Rule, std::get<0>(expected[i]))
        << "findings go in item order, then in rule order";
    EXPECT_EQ(findings[i].Level, std::get<1>(expected[i]));
    EXPECT_EQ(findings[i].ItemNumber, std::get<2>(expected[i]));
    EXPECT_EQ(findings[i].Description, std::get<3>(expected[i]));
  }
  // Root key 1 is unknown and gives the first finding. The second finding is the kind-9 item's,
  // whose description uses the fallback text.
  EXPECT_EQ(Lint({Key(0, "\\K", "V", 1), Key(9, "\\K")}).at(1).Description,
            "Registry item in key \\K of unknown kind 9");
}
