// The file and folder items reach only what they name: not through a path that leads
// out of the folder it shows, a mask that names another folder, or a name that the
// directory search made up by best fit from a Unicode one. Real files under Wine.

#include "cleanobjs/CleanFile.h"
#include "cleanobjs/CleanFolder.h"
#include "cleanobjs/FileSearch.h"
#include "tests/cleanobjs/FileItemFixture.h"
#include "tests/cleanobjs/FolderLink.h"
#include "tests/support/UnixLink.h"

#include <algorithm>

namespace {

// Each item writes one of these first from CollectInfo, named by the group that Folder ("Temp")
// and File ("Logs") below give it.
const Seen kScanFolder = Text(TextLevel::Progress, "Scan Temp information from your computer ...");
const Seen kScanFile = Text(TextLevel::Progress, "Scan Logs information from your computer ...");

// The one line expected when a path is refused before any search.
Seen Refused(const std::string& typed) {
  return Text(TextLevel::Failure,
              "Path [" + typed + "] is not a full path: nothing is searched or deleted");
}

// Folder and File make an item and Watch it, so that its lines reach Messages(). The tests read
// Messages() and also call it bare, which drops what has gathered so far, so each check sees only
// the lines written since the last call.
class ItemReachTest : public FileItemTest {
protected:
  std::unique_ptr<TCleanFolder> Folder(const std::string& folder, std::vector<std::string> masks) {
    auto item = std::make_unique<TCleanFolder>("Temp", folder, true);
    item->Masks() = std::move(masks);
    // Watch comes after the masks are set, and the item is given back for the test to run
    // CollectInfo and Clean on.
    Watch(*item);
    return item;
  }
  std::unique_ptr<TCleanFile> File(const std::string& path) {
    auto item = std::make_unique<TCleanFile>("Logs", path);
    Watch(*item);
    return item;
  }
  // Creates `relative` below Tree from its Unicode name, as another program may.
  std::string MakeUnicodeEntry(const std::wstring& relative, bool folder) {
    // Tree's path is widened one byte to one code unit and joined with the Unicode name, so the
    // entry gets exactly the name given, not one passed through the ANSI code page.
    const std::wstring path = std::wstring(Tree.Path().begin(), Tree.Path().end()) + L"\\" + relative;
    if (folder) {
      EXPECT_TRUE(CreateDirectoryW(path.c_str(), nullptr));
    } else {
      const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
      EXPECT_NE(file, INVALID_HANDLE_VALUE);
      CloseHandle(file);
    }
    // The returned name is narrowed unit by unit. For the non-ASCII names used here it is not the
    // ANSI form the search reports; AnsiPath gives that form.
    return std::string(relative.begin(), relative.end());
  }
  // The ANSI form of a path below Tree given in Unicode.
  std::string AnsiPath(const std::wstring& relative) {
    char ansi[MAX_PATH] = {};
    const std::wstring path = std::wstring(Tree.Path().begin(), Tree.Path().end()) + L"\\" + relative;
    // The system ANSI code page is used with no flags, so the result is the narrow name that the A
    // functions, and so the items, are given for this entry.
    WideCharToMultiByte(CP_ACP, 0, path.c_str(), -1, ansi, MAX_PATH, nullptr, nullptr);
    return ansi;
  }
  // The names that the ANSI search lists in a folder below Tree.
  std::vector<std::string> ListedNames(const std::string& relative) {
    std::vector<std::string> names;
    TFileSearch search(Tree.File(relative + "\\*"));
    // Found gives the first match and Next each later one, until one returns false.
    for (bool found = search.Found(); found; found = search.Next()) names.push_back(search.Entry().Name);
    return names;
  }
};

TEST_F(ItemReachTest, APathWithADotSegmentOrInADeviceNamespaceIsNeitherSearchedNorDeleted) {
  // Each names, or leads to, a folder other than the one its text shows; the rules
  // themselves are tested case by case with the portable code.
  MakeFile("a\\b\\own.log", 1);
  const std::string outside = MakeFile("a\\outside.log", 2);
  const std::string tree = Tree.Path();
  for (const std::string& folder : std::vector<std::string>{
           tree + "\\a\\b\\..", tree + "/a/b/..", "\\\\?\\" + tree + "\\a"}) {
    auto item = Folder(folder, {"*.log"});
    item->CollectInfo();
    // The refusal comes straight after the scan line, with no search line between, so nothing in
    // or below the folder was listed.
    EXPECT_EQ(Messages(), (std::vector<Seen>{kScanFolder, Refused(folder)})) << folder;
    EXPECT_EQ(item->FileCount(), 0) << folder;
    // Clean is still run on the refused item so that the checks at the end show it deleted
    // nothing. Its lines are dropped.
    item->Clean();
    Messages();
  }
  // These are a file reached through "..", a path that ends at a folder through "..", and the same
  // file through the "\\.\" device namespace.
  for (const std::string& path : std::vector<std::string>{
           tree + "\\a\\b\\..\\outside.log", tree + "\\a\\b\\..", "\\\\.\\" + outside}) {
    auto item = File(path);
    item->CollectInfo();
    EXPECT_EQ(Messages(), (std::vector<Seen>{kScanFile, Refused(path)})) << path;
    EXPECT_EQ(item->GetSize(), 0) << path;
    item->Clean();
    Messages();
  }
  // outside.log is what every ".." path and the "\\?\" folder lead to. own.log lies below that
  // folder, so a search that followed the refused text could have reached both.
  EXPECT_TRUE(Exists(outside));
  EXPECT_TRUE(Exists(Tree.File("a\\b\\own.log")));
}

TEST_F(ItemReachTest, AMaskThatNamesAnotherFolderIsNotSearchedAndTheOthersRun) {
  const std::string own = MakeFile("a0\\b0\\own.tmp", 3);
  const std::string other = MakeFile("a1\\b1\\f1.log", 5);
  const std::string sameName = MakeFile("a0\\b0\\f1.log.keep", 1);
  const std::string root = Tree.File("a0\\b0");
  const std::vector<std::string> elsewhere = {"..\\..\\a1\\b1\\*.log", "..", ".", "x/*.tmp"};
  std::vector<std::string> masks = elsewhere;
  masks.push_back("*.tmp");
  auto item = Folder(root, masks);
  item->CollectInfo();

  std::vector<Seen> expected{kScanFolder};
  for (const std::string& mask : elsewhere)
    expected.push_back(Text(TextLevel::Failure, "Mask [" + mask + "] names another folder: it is not searched"));
  // The single search line comes after every refusal, and only own.tmp, which "*.tmp" matches, is
  // found.
  expected.push_back(SearchPath(root));
  expected.push_back(FileFound("own.tmp", 3));
  EXPECT_EQ(Messages(), expected);

  item->Clean();
  EXPECT_FALSE(Exists(own)) << "the item's own masks still run";
  EXPECT_TRUE(Exists(other)) << "another folder's files are not the item's";
  // f1.log.keep is matched by none of the masks that run, so it shows that the refused "*.log"
  // mask is not applied in the item's own folder.
  EXPECT_TRUE(Exists(sameName));
}

TEST_F(ItemReachTest, ANameThatTheSearchMadeByBestFitIsNeitherListedEnteredNorDeleted) {
  // The ANSI search names U+FF3C "\" and U+FF0E "."; joined to its folder, "x\..\.."
  // is the folder's parent and "y\..\outside.log" a file beside the folder.
  MakeFolder("p");
  const std::string outside = MakeFile("outside.log", 7);
  const std::string folderName = MakeUnicodeEntry(L"p\\x\xFF3C\xFF0E\xFF0E\xFF3C\xFF0E\xFF0E", true);
  MakeUnicodeEntry(L"p\\y\xFF3C\xFF0E\xFF0E\xFF3C" L"outside.log", false);
  // The ANSI search lists the two Unicode names with real backslashes and dots. Unless both
  // made-up names appear, the loop below would prove nothing, so the test stops.
  const std::vector<std::string> listed = ListedNames("p");
  ASSERT_NE(std::find(listed.begin(), listed.end(), "x\\..\\.."), listed.end())
      << "the search no longer makes these names, and the test shows nothing";
  ASSERT_NE(std::find(listed.begin(), listed.end(), "y\\..\\outside.log"), listed.end());

  // "*.log" and "*.*" would match the made-up names; "*.txt" matches none of them, and none of
  // in.log, so it is the control case.
  for (const std::vector<std::string>& masks :
       std::vector<std::vector<std::string>>{{"*.log"}, {"*.*"}, {"*.txt"}}) {
    // Clean deletes in.log whenever a mask matches it, so it is made again before each round.
    MakeFile("p\\in.log", 1); // again after each clean
    auto item = Folder(Tree.File("p"), masks);
    item->CollectInfo();
    std::vector<Seen> expected{kScanFolder, SearchPath(Tree.File("p"))};
    // Under "*.txt" only the search line is expected. Under the other masks in.log is the one file
    // found, never a made-up name.
    if (masks[0] != "*.txt") expected.push_back(FileFound("in.log", 1));
    EXPECT_EQ(Messages(), expected) << masks[0];
    EXPECT_TRUE(item->FoundSubfolders().empty()) << masks[0] << ": the made-up folder is not entered";
    item->Clean();
    Messages();
  }
  // "y*" matches only the file whose listed name is "y\..\outside.log", so the item writes its
  // scan line and nothing else.
  auto file = File(Tree.File("p\\y*"));
  file->CollectInfo();
  EXPECT_EQ(Messages(), (std::vector<Seen>{kScanFile})) << "the only match has a made-up name";
  file->Clean();
  EXPECT_TRUE(Exists(outside)) << "nothing beside the folder is deleted";
  EXPECT_TRUE(Exists(Tree.File("p"))) << "nor the folder itself, as an emptied subfolder";
}

// Wine's collation takes a soft hyphen for nothing and the sharp s for "ss", and its
// drive is case-sensitive: each item folder holds a file link into a folder whose name
// a locale, or letter case, takes for the item's own.
TEST_F(ItemReachTest, AFileLinkIntoAFolderNamedAlikeIsNeitherDeletedByAFolderNorByAFileItem) {
  // Folder is the ASCII name the items are given; Alike is a Unicode name that the collation or
  // the case-sensitive drive takes as equal to it.
  struct Case {
    std::string Folder;
    std::wstring Alike;
  };
  const std::vector<Case> cases{{"cache", L"ca\u00ADche"}, {"strasse", L"stra\u00DFe"}, {"app", L"APP"}};
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    // Each case builds its folders under its own folder ig0, ig1 or ig2, so no case sees another's
    // names.
    const std::wstring set = L"ig" + std::to_wstring(i);
    MakeUnicodeEntry(set, true);
    MakeUnicodeEntry(set + L"\\" + c.Alike, true);
    MakeUnicodeEntry(set + L"\\" + c.Alike + L"\\precious.log", false);
    // The item's folder is built from AnsiPath, so it is the narrow path the items work with.
    const std::string folder = AnsiPath(set) + "\\" + c.Folder;
    ASSERT_TRUE(MakeUnixFolder(AnsiPath(set), c.Folder)) << folder;
    // The link sits in the item's folder under the same name as the Alike folder's precious.log
    // and points at that file.
    ASSERT_TRUE(MakeUnixLink(folder + "\\precious.log", AnsiPath(set + L"\\" + c.Alike + L"\\precious.log")))
        << "no file link could be made";

    auto item = Folder(folder, {"*.log"});
    item->CollectInfo();
    // The folder item lists the link as one file, so the refusal checked below comes from Clean,
    // not from the listing.
    ASSERT_EQ(item->FileCount(), 1) << folder << ": the link is listed, as a file";
    item->Clean();
    auto file = File(folder + "\\precious.log");
    file->CollectInfo();
    file->Clean();
    EXPECT_TRUE(Exists(AnsiPath(set + L"\\" + c.Alike + L"\\precious.log"))) << folder;
    const Seen leftAlone =
        Text(TextLevel::Failure, "File [" + folder + "\\precious.log] is reached through a link: it is not deleted");
    const std::vector<Seen> seen = Messages();
    // The lines are counted rather than matched in full, so only these are pinned: one from the
    // folder item's Clean and one from the file item's.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), leftAlone), 2) << folder;
  }
}

// Between the listing and the clean (at ppj clean's question, say) the item's folder
// becomes a link to a folder holding files of the same names, which were never listed.
TEST_F(ItemReachTest, AFolderReplacedSinceTheListingHasNothingInItDeleted) {
  const std::string root = MakeFolder("root");
  MakeFile("root\\a.log", 1);
  MakeFile("root\\sub\\b.log", 2);
  // The folder item will list root's two files, and the file item Logs\app.log. outside holds
  // files with the same relative names, none of them listed.
  MakeFile("Logs\\app.log", 3);
  MakeFile("outside\\a.log", 10);
  MakeFile("outside\\sub\\b.log", 20);
  MakeFile("outside\\app.log", 30);
  auto folder = Folder(root, {"*.log"});
  folder->CollectInfo();
  ASSERT_EQ(folder->FileCount(), 2);
  auto file = File(Tree.File("Logs\\app.log"));
  file->CollectInfo();
  Messages();
  // Each searched folder is renamed to "-old" and replaced by a link to outside, so the listed
  // paths now lead to outside's files.
  for (const char* name : {"root", "Logs"}) {
    ASSERT_TRUE(MoveFileA(Tree.File(name).c_str(), Tree.File(std::string(name) + "-old").c_str()));
    ASSERT_TRUE(MakeFolderLink(Tree.File(name), Tree.File("outside"))) << "no folder link could be made";
  }
  Watch(*folder);
  folder->Clean();
  Watch(*file);
  file->Clean();
  const auto replaced = [](const std::string& path) {
    return Text(TextLevel::Failure,
                "Folder [" + path + "] is no longer the folder that was searched: nothing in it is deleted");
  };
  // The file item names its folder with the trailing separator, as FolderPartOf gives it. Each
  // Clean writes its start line and then only the refusal, deleting nothing.
  EXPECT_EQ(Messages(), (std::vector<Seen>{Text(TextLevel::Progress, "Start clean Temp"), replaced(root),
                                           Text(TextLevel::Progress, "Start clean Logs"),
                                           replaced(Tree.File("Logs\\"))}));
  // outside's files remain, and so do the renamed originals: the listed files themselves are not
  // deleted through their new place either.
  for (const char* kept : {"outside\\a.log", "outside\\sub\\b.log", "outside\\app.log", "root-old\\a.log",
                           "Logs-old\\app.log"})
    EXPECT_TRUE(Exists(Tree.File(kept))) << kept;
}

TEST_F(ItemReachTest, APathOrMaskThatWindowsReadsAsAnotherSearchesAndDeletesNothing) {
  const std::string report = MakeFile("t\\report.docx", 1);
  const std::string old = MakeFile("t\\old.txt", 2);
  // These are a trailing blank, a trailing dot, and a folder segment "t. ". Windows drops those
  // characters, so each text would open report.docx or old.txt.
  for (const std::string& path : {report + " ", old + ".", Tree.File("t. \\old.txt")}) {
    auto item = File(path);
    item->CollectInfo();
    const Seen refused = Text(TextLevel::Failure, "Path [" + path +
                                                      "] has a name ending in a dot or a blank, which "
                                                      "Windows drops: nothing is searched or deleted");
    EXPECT_EQ(Messages(), (std::vector<Seen>{kScanFile, refused})) << path;
    item->Clean();
    Messages();
  }
  // Each of these either ends in a dot or blank that Windows drops, or holds "<" or ">", which
  // Windows name matching takes as wildcards. So each would match names other than its text shows.
  const std::vector<std::string> otherwise{"*.", "*.*.", "*.* ", "* ", "<", ">*", "*.docx."};
  std::vector<std::string> masks = otherwise;
  // "*.none" matches nothing, so the search still runs and lists nothing. That leaves the refusals
  // as the only reason report and old survive.
  masks.push_back("*.none");
  auto item = Folder(Tree.File("t"), masks);
  item->CollectInfo();
  std::vector<Seen> expected{kScanFolder};
  for (const std::string& mask : otherwise)
    expected.push_back(Text(TextLevel::Failure, "Mask [" + mask + "] is read by Windows as another mask: it is not searched"));
  expected.push_back(SearchPath(Tree.File("t")));
  EXPECT_EQ(Messages(), expected);
  item->Clean();
  EXPECT_TRUE(Exists(report));
  EXPECT_TRUE(Exists(old));
}

TEST_F(ItemReachTest, AFoundNameEndingInABlankOrADotIsNeitherListedNorDeleted) {
  MakeFolder("p");
  for (const wchar_t* name : {L"b.tmp ", L"c.tmp."}) {
    // The "\\?\" prefix has CreateFileW take the name literally, keeping the trailing blank or dot
    // that a plain path would lose.
    const std::wstring path = L"\\\\?\\" + std::wstring(Tree.Path().begin(), Tree.Path().end()) + L"\\p\\" + name;
    const HANDLE made = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    ASSERT_NE(made, INVALID_HANDLE_VALUE) << "the system no longer makes such names, and the test shows nothing";
    CloseHandle(made);
  }
  const std::vector<std::string> listed = ListedNames("p");
  ASSERT_NE(std::find(listed.begin(), listed.end(), "b.tmp "), listed.end()) << "the search lists the name as made";
  auto item = Folder(Tree.File("p"), {"*"});
  item->CollectInfo();
  // "*" matches both entries, so a count of 0 shows the folder item drops both names.
  EXPECT_EQ(item->FileCount(), 0);
  auto file = File(Tree.File("p\\b.tmp*"));
  file->CollectInfo();
  EXPECT_EQ(file->GetSize(), 0) << "the only match ends in a blank";
}

} // namespace
