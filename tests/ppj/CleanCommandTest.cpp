// The clean command on a real folder tree, a folder link and a real registry key: it
// deletes exactly what the plug-in's items found, and nothing unless told to.

#include "cleanobjs/RebootDeleteList.h"
#include "framework/FinalPath.h"
#include "framework/UniqueHandle.h"
#include "ppj/CleanCommand.h"
#include "ppj/PreviewCommand.h"
#include "plugin/PlugInRecords.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestKey.h"
#include "tests/support/UnixLink.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace plugin;

namespace {

// The key holding the system's pending file operations, which the deferred-deletion test reads
// before cleaning and restores after.
constexpr char kSessionManager[] = "System\\CurrentControlSet\\Control\\Session Manager";
constexpr char kPendingRenames[] = "PendingFileRenameOperations";

bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// The system's list of deletions at the next restart, as its raw value; none is "".
std::string PendingRenames() {
  unique_hkey key;
  // A missing Session Manager key reads as no list.
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kSessionManager, 0, KEY_QUERY_VALUE, key.put()) != ERROR_SUCCESS) {
    key.release();
    return {};
  }
  // Asked first with a null buffer, the call reports the value's size in bytes. The second call
  // fills a string of that size, so the raw REG_MULTI_SZ bytes, NULs included, come back
  // unchanged.
  DWORD size = 0;
  if (RegQueryValueExA(key.get(), kPendingRenames, nullptr, nullptr, nullptr, &size) != ERROR_SUCCESS)
    return {};
  std::string data(size, '\0');
  RegQueryValueExA(key.get(), kPendingRenames, nullptr, nullptr, reinterpret_cast<BYTE*>(data.data()), &size);
  return data;
}

// An empty saving deletes the value, since there was none before. Otherwise the raw bytes are
// written back as REG_MULTI_SZ.
void RestorePendingRenames(const std::string& data) {
  unique_hkey key;
  ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, kSessionManager, 0, KEY_SET_VALUE, key.put()), ERROR_SUCCESS);
  if (data.empty())
    RegDeleteValueA(key.get(), kPendingRenames);
  else
    RegSetValueExA(key.get(), kPendingRenames, 0, REG_MULTI_SZ,
                   reinterpret_cast<const BYTE*>(data.data()), static_cast<DWORD>(data.size()));
}

// Each test gets a temp folder tree with a link leading out of it, a test key with values, and a
// plug-in file of four items over them. Out and Err catch one run's output at a time.
class CleanCommand : public ::testing::Test {
protected:
  void SetUp() override {
    // The tests delete: only inside a fresh folder of the prefix's own C: drive, which
    // no link leads out of.
    ASSERT_EQ(Folder.Path().rfind("C:\\", 0), 0u) << Folder.Path();
    // Opening the folder with its last link followed and comparing the final path with the given
    // one catches a temp folder reached through a link.
    const unique_hfile opened(OpenEntry(Folder.Path(), FILE_READ_ATTRIBUTES, LastLink::Followed));
    ASSERT_TRUE(SamePath(FinalPathOf(opened.get()), Folder.Path())) << "the test folder leads elsewhere";

    // keep.txt misses the tree item's mask, and outside\o.tmp matches it but is reachable only
    // through tree\link, so both must survive cleaning.
    for (const char* file : {"tree\\a.tmp", "tree\\keep.txt", "tree\\sub\\b.tmp", "one.log", "outside\\o.tmp"})
      Make(file);
    ASSERT_TRUE(MakeUnixLink(Folder.File("tree\\link"), Folder.File("outside")));
    // The third argument reappears as the value's size in the cleaned list: 3 for Deep\d and 5 for
    // gone.
    Key.SetValue("Branch\\Deep", "d", 3);
    Key.SetValue("Values", "gone", 5);
    Key.SetValue("Values", "stays", 7);

    Records.Header = PlugInHeader{"Clean", "Tester", 46000.0, 0};
    // Items 1 to 4 in this order are the tree's .tmp files with empty folders removed, one file, a
    // whole key and one value. Messages and the list refer to them by these positions.
    Records.Items = {
        ItemRecord{"tree", FolderBody{FolderPathPart{Folder.File("tree"), 1}, {"*.tmp"}}},
        ItemRecord{"log", FileBody{Folder.File("one.log")}},
        ItemRecord{"branch", RegistryBody{kCurrentUser, Key.Sub("Branch"), "", RegistryKind::WholeKey}},
        // Typed as the key picker writes it: listed with one separator all the same.
        ItemRecord{"value",
                   RegistryBody{kCurrentUser, "\\" + Key.Sub("Values"), "gone", RegistryKind::Value}},
    };
    Write(Records);
  }

  // Each parent folder is created before a one-byte file is written. The file's size shows as 1 in
  // the list, and an existing folder only makes CreateDirectoryA fail, which is ignored.
  void Make(const std::string& relative) {
    const std::string path = Folder.File(relative);
    for (std::size_t end = relative.find('\\'); end != std::string::npos; end = relative.find('\\', end + 1))
      CreateDirectoryA(Folder.File(relative.substr(0, end)).c_str(), nullptr);
    WriteWholeFile(path, "x");
  }
  void Write(const PlugInRecords& records) {
    const std::vector<std::uint8_t> bytes = EncodePlugIn(records);
    WriteWholeFile(PlugIn, std::string(bytes.begin(), bytes.end()));
  }
  // Clearing both streams keeps each run's output apart. A null terminal stands for none,
  // otherwise answers are read from it.
  int Clean(bool yes, std::istream* terminal = nullptr) {
    Out.str("");
    Err.str("");
    return RunClean(CleanOptions{PlugIn, List, yes, terminal}, Out, Err);
  }
  bool NothingChanged() {
    for (const char* file : {"tree\\a.tmp", "tree\\keep.txt", "tree\\sub\\b.tmp", "one.log", "outside\\o.tmp"})
      if (!Exists(Folder.File(file))) return false;
    return Key.Exists("Branch\\Deep") && Key.ValueExists("Values", "gone");
  }

  TempFolder Folder;
  TestKey Key;
  PlugInRecords Records;
  // Initialized after Folder because members are built in declaration order and these paths need
  // the folder.
  std::string PlugIn = Folder.File("p.ppj");
  std::string List = Folder.File("cleaned.csv");
  std::ostringstream Out, Err;
};

} // namespace

// Without --yes, no terminal, an "n" answer and an empty input all exit 0 and leave everything in
// place; afterwards a "yes" answer deletes.
TEST_F(CleanCommand, WithoutYesNothingIsDeletedUnlessTheTerminalSaysYes) {
  std::istringstream no("n\n"), endOfInput("");
  for (std::istream* terminal : {static_cast<std::istream*>(nullptr), static_cast<std::istream*>(&no),
                                 static_cast<std::istream*>(&endOfInput)}) {
    EXPECT_EQ(Clean(false, terminal), 0) << Err.str();
    EXPECT_NE(Out.str().find("Nothing was deleted; give --yes to delete what is listed above."),
              std::string::npos) << Out.str();
    // The 3 files are a.tmp, sub\b.tmp and one.log.
    EXPECT_NE(Out.str().find("Total file count: 3"), std::string::npos) << "the preview comes first";
    EXPECT_TRUE(NothingChanged());
    EXPECT_EQ(Out.str().find("[y/N]") != std::string::npos, terminal != nullptr)
        << "asked on a terminal only";
  }

  std::istringstream yes("yes\n");
  EXPECT_EQ(Clean(false, &yes), 0) << Err.str();
  // The two registry values are Deep\d and gone, and the sizes of a few bytes each show as 0 KB.
  EXPECT_NE(Out.str().find("Delete 3 files (0 KB) and 2 registry values (0 KB)? [y/N] "), std::string::npos)
      << Out.str();
  EXPECT_FALSE(Exists(Folder.File("one.log")));
}

TEST_F(CleanCommand, YesDeletesExactlyWhatWasFoundAndListsWhatBecameOfEach) {
  ASSERT_EQ(Clean(true), 0) << Out.str() << Err.str();
  EXPECT_FALSE(Exists(Folder.File("tree\\a.tmp")));
  EXPECT_FALSE(Exists(Folder.File("tree\\sub"))) << "emptied, and the item removes empty folders";
  EXPECT_FALSE(Exists(Folder.File("one.log")));
  EXPECT_TRUE(Exists(Folder.File("tree\\keep.txt"))) << "it matches no mask";
  EXPECT_TRUE(Exists(Folder.File("tree\\link"))) << "a folder link is not followed";
  EXPECT_TRUE(Exists(Folder.File("outside\\o.tmp"))) << "nor is what it leads to deleted";
  EXPECT_FALSE(Key.Exists("Branch")) << "the whole key, subkeys and all";
  EXPECT_FALSE(Key.ValueExists("Values", "gone"));
  EXPECT_TRUE(Key.ValueExists("Values", "stays")) << "the value's neighbours stay";

  const std::string root = "HKEY_CURRENT_USER\\" + Key.Path();
  // Rows follow item order. In item 1 the files come before the emptied sub folder, and in item 3
  // the key row precedes its value row.
  EXPECT_EQ(ReadWholeFile(List),
            "item,kind,path,size,result\r\n"
            "1,file,\"" + Folder.File("tree\\a.tmp") + "\",1,deleted\r\n"
            "1,file,\"" + Folder.File("tree\\sub\\b.tmp") + "\",1,deleted\r\n"
            "1,folder,\"" + Folder.File("tree\\sub") + "\",0,deleted\r\n"
            "2,file,\"" + Folder.File("one.log") + "\",1,deleted\r\n"
            "3,registry key,\"" + root + "\\Branch\",0,deleted\r\n"
            "3,registry value,\"" + root + "\\Branch\\Deep\\d\",3,deleted\r\n"
            "4,registry value,\"" + root + "\\Values\\gone\",5,deleted\r\n");
  EXPECT_NE(Out.str().find(" Total         3         0         1         0         2      1         0"),
            std::string::npos) << Out.str();

  // Cleaned again, the items find nothing more to delete.
  EXPECT_EQ(Clean(true), 0) << Err.str();
}

// The fields of item N's row in the table that follows the line starting with `heading`.
std::vector<std::string> RowOf(const std::string& output, const std::string& heading, int item) {
  // Reads from the heading on, splitting each line at blanks, and returns the first row whose
  // first field is the item number.
  std::istringstream lines(output.substr(output.find(heading)));
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    std::vector<std::string> row;
    for (std::string field; fields >> field;) row.push_back(field);
    if (!row.empty() && row[0] == std::to_string(item)) return row;
  }
  return {};
}

// With a value set directly on Branch, the whole-key item finds two values, top and Deep\d, and
// one key, and preview and clean must count them alike.
TEST_F(CleanCommand, AWholeKeyCountsAsItsValuesAndOneKeyInPreviewAndClean) {
  Key.SetValue("Branch", "top", 2);
  std::ostringstream previewed, errors;
  ASSERT_EQ(RunPreview(PreviewOptions{PlugIn, ""}, previewed, errors), 0) << errors.str();
  ASSERT_EQ(Clean(true), 0) << Err.str();
  const std::vector<std::string> found = RowOf(previewed.str(), "  Item", 3);
  // The longer heading picks the clean's result table, eight fields a row, rather than the preview
  // table printed earlier into Out.
  const std::vector<std::string> deleted = RowOf(Out.str(), "  Item     Files  Deferred", 3);
  ASSERT_GE(found.size(), 6u) << previewed.str();
  ASSERT_EQ(deleted.size(), 8u) << Out.str();
  EXPECT_EQ(found[3], "2") << "values found";
  EXPECT_EQ(found[5], "1") << "keys found";
  EXPECT_EQ(deleted[5], found[3]) << "values deleted";
  EXPECT_EQ(deleted[6], found[5]) << "keys deleted";
}

TEST_F(CleanCommand, AFileInUseIsDeferredAndRegisteredForTheRestart) {
  // Holding one.log open with read sharing only makes its deletion fail, so it must be registered
  // for the restart. The system list is restored before any expectation is checked.
  const std::string before = PendingRenames();
  int status = 0;
  {
    // Held open by a program that does not allow its deletion.
    const unique_hfile held(CreateFileA(Folder.File("one.log").c_str(), GENERIC_READ, FILE_SHARE_READ,
                                        nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(held);
    status = Clean(true);
  }
  const std::string after = PendingRenames();
  RestorePendingRenames(before);

  EXPECT_EQ(status, 0) << "registered for the restart is done: " << Err.str();
  EXPECT_NE(after.find("\\??\\" + Folder.File("one.log")), std::string::npos) << "not in the system's pending renames";
  EXPECT_NE(ReadWholeFile(List).find("2,file,\"" + Folder.File("one.log") + "\",1,deferred\r\n"), std::string::npos)
      << ReadWholeFile(List);
  EXPECT_NE(Out.str().find("Registered 1 paths for deletion at the next restart."), std::string::npos) << Out.str();
  EXPECT_NE(Err.str().find("ppj: item 2 (level 2): File [" + Folder.File("one.log") + "] will be deleted on reboot!"),
            std::string::npos) << Err.str();
  EXPECT_EQ(Err.str().find("Start clean"), std::string::npos) << "progress is no result: " << Err.str();
}

// A macro may name another folder on this machine than its name says: the checks run
// again on the paths as they expand here.
TEST_F(CleanCommand, APathThatExpandsToASystemFolderHereDeletesNothing) {
  // TEMP is pointed at the Windows folder so that %WINTEMP% expands there, and the old value is
  // put back right after the run.
  char temp[MAX_PATH] = {};
  GetEnvironmentVariableA("TEMP", temp, MAX_PATH);
  char windows[MAX_PATH] = {};
  GetWindowsDirectoryA(windows, MAX_PATH);
  SetEnvironmentVariableA("TEMP", windows);
  Records.Items.push_back(ItemRecord{"temp", FolderBody{FolderPathPart{"%WINTEMP%", 0}, {"*.*"}}});
  Write(Records);
  const int status = Clean(false); // asked nothing: nothing is deleted whatever happens
  SetEnvironmentVariableA("TEMP", temp);
  // Status 2 marks a refusal by the checks, as in the lint test.
  EXPECT_EQ(status, 2) << Out.str() << Err.str();
  EXPECT_NE(Err.str().find("item 5: on this machine \"%WINTEMP%\" is \"" + std::string(windows) +
                           "\": [system-folder-all-files]"),
            std::string::npos)
      << Err.str();
  EXPECT_EQ(Out.str().find("Delete "), std::string::npos) << "refused before anything is collected";
}

// A whole-key item with an empty path names the root itself, so lint flags it and the run stops
// with status 2 before deleting, even with --yes.
TEST_F(CleanCommand, APlugInWithALintErrorDeletesNothing) {
  Records.Items.push_back(ItemRecord{"root", RegistryBody{kCurrentUser, "", "", RegistryKind::WholeKey}});
  Write(Records);
  EXPECT_EQ(Clean(true), 2);
  EXPECT_NE(Out.str().find("[whole-key-on-root]"), std::string::npos) << "the findings as lint prints them";
  EXPECT_NE(Err.str().find("nothing was deleted"), std::string::npos) << Err.str();
  EXPECT_TRUE(NothingChanged());
}
