// The access check of the file and folder items on real files under Wine: what the
// clean would do with each file found, told by the clean's own open and checks, with
// nothing deleted, changed or left for the restart.

#include "cleanobjs/CleanFile.h"
#include "cleanobjs/CleanFolder.h"
#include "cleanobjs/FolderPaths.h"
#include "framework/UniqueHandle.h"
#include "tests/cleanobjs/FileItemFixture.h"
#include "tests/support/UnixLink.h"

#include <map>

namespace {

using CheckAccessTest = FileItemTest;

TEST_F(CheckAccessTest, EachFileIsToldAsTheCleanWouldTakeItAndNothingChanges) {
  // Read-only and hidden: the clean would clear both before deleting.
  const DWORD attributes = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN;
  const struct {
    const char* Relative;
    FileAccess Expected;
  } cases[] = {
      {"Root\\plain.tmp", FileAccess::Now},
      {"Root\\held.tmp", FileAccess::AtRestart},   // open without FILE_SHARE_DELETE
      {"Root\\Sub\\same.tmp", FileAccess::ThroughLink}, // Sub is now a link to a folder of the same names
      {"Root\\gone.tmp", FileAccess::Gone},
  };
  for (const auto& c : cases) MakeFile(c.Relative, 3, attributes);
  MakeFile("Outside\\same.tmp", 3, attributes);
  TCleanFolder folder("Temp", Tree.File("Root"), true);
  folder.Masks() = {"*.tmp"};
  TCleanFile file("Held", Tree.File("Root\\held.tmp"));
  folder.CollectInfo();
  file.CollectInfo();

  ASSERT_TRUE(MoveFileA(Tree.File("Root\\Sub").c_str(), Tree.File("Sub").c_str()));
  ASSERT_TRUE(MakeUnixLink(Tree.File("Root\\Sub"), Tree.File("Outside")));
  SetFileAttributesA(Tree.File("Root\\gone.tmp").c_str(), FILE_ATTRIBUTE_NORMAL);
  ASSERT_TRUE(DeleteFileA(Tree.File("Root\\gone.tmp").c_str()));
  const unique_hfile held(CreateFileA(Tree.File("Root\\held.tmp").c_str(), GENERIC_READ, FILE_SHARE_READ,
                                      nullptr, OPEN_EXISTING, 0, nullptr));
  ASSERT_TRUE(held);

  const char* const left[] = {"Root\\plain.tmp", "Root\\held.tmp", "Sub\\same.tmp", "Outside\\same.tmp"};
  std::map<std::string, DWORD> before;
  for (const char* relative : left) before[relative] = GetFileAttributesA(Tree.File(relative).c_str());

  const std::vector<FileAccess> access = folder.CheckAccess();
  ASSERT_EQ(access.size(), 4u);
  std::map<std::string, FileAccess> byPath;
  for (int i = 0; i < folder.FileCount(); ++i) {
    const TFileInfo& found = folder.Files(i);
    byPath[JoinPath(found.Path(), found.SearchRec().Name)] = access[static_cast<std::size_t>(i)];
  }
  for (const auto& c : cases) EXPECT_EQ(byPath[Tree.File(c.Relative)], c.Expected) << c.Relative;
  EXPECT_EQ(file.CheckAccess(), std::vector<FileAccess>{FileAccess::AtRestart}) << "the file item alike";

  for (const char* relative : left) {
    EXPECT_NE(before[relative], INVALID_FILE_ATTRIBUTES) << relative;
    EXPECT_EQ(GetFileAttributesA(Tree.File(relative).c_str()), before[relative]) << relative << " unchanged";
  }
  EXPECT_FALSE(RebootDeleteListExists()) << "nothing left for the restart";

  folder.Cancel();
  EXPECT_EQ(folder.CheckAccess(), std::vector<FileAccess>(4, FileAccess::Unchecked));
}

} // namespace
