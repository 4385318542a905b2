/*
 * Checks the one-line texts an item list shows for each record. RegistryItemDescription,
 * FileItemDescription and FolderItemDescription build a description from an item's fields.
 * ItemDetails adds what that line leaves out: the registry root key by name, or the folder masks
 * and the empty-folder flag. The tests compare whole strings, so any change in wording must be
 * made here as well.
 */
#include "plugin/ItemDescription.h"
#include "plugin/PlugInRecords.h"
#include "plugin/RootKeys.h"

#include <gtest/gtest.h>

using namespace plugin;

TEST(ItemDescription, RegistryKindsNameTheirFields) {
  EXPECT_EQ(RegistryItemDescription(RegistryKind{0}, "\\Software\\X", "Last"),
            "Remove registry item Last in key \\Software\\X");
  // Kind 1 removes the whole key, so the value name is passed in but left out of the text.
  EXPECT_EQ(RegistryItemDescription(RegistryKind{1}, "\\Software\\X", "Last"),
            "Remove registry key \\Software\\X") << "a kept value name is not shown";
  EXPECT_EQ(RegistryItemDescription(RegistryKind{2}, "\\Software\\X", ""),
            "Remove all items in key \\Software\\X");
  // Kinds other than 0, 1 and 2 fall back to a text naming the key and the kind number. The 255
  // case shows the byte is printed as 0 to 255, not as a negative char.
  EXPECT_EQ(RegistryItemDescription(RegistryKind{7}, "K", "V"), "Registry item in key K of unknown kind 7");
  EXPECT_EQ(RegistryItemDescription(RegistryKind{255}, "K", "V"),
            "Registry item in key K of unknown kind 255") << "the byte is shown unsigned";
}

TEST(ItemDescription, FileAndFolder) {
  EXPECT_EQ(FileItemDescription("%WINDOWS%\\a.log"), "Delete file %WINDOWS%\\a.log");
  EXPECT_EQ(FolderItemDescription("C:\\Temp", false), "Delete files in folder C:\\Temp");
  EXPECT_EQ(FolderItemDescription("C:\\Temp", true),
            "Delete files in folder C:\\Temp, remove empty folders automatically");
}

// Names and paths go into the result as they are, so "%s", "%d" or "%n" must come out literally
// rather than act as format directives.
TEST(ItemDescription, PercentSignsInTextsAreNotFormats) {
  EXPECT_EQ(FileItemDescription("C:\\%s%d%n%%"), "Delete file C:\\%s%d%n%%");
  EXPECT_EQ(RegistryItemDescription(RegistryKind{0}, "k%s", "v%s%s"), "Remove registry item v%s%s in key k%s");
  EXPECT_EQ(RegistryItemDescription(RegistryKind{9}, "%d", ""), "Registry item in key %d of unknown kind 9");
}

TEST(ItemDetails, ShowWhatTheDescriptionLeavesOut) {
  // The flag byte is 1 or 0 here. In the rows below, masks are joined with "; ", and an empty mask
  // still takes its place in the list.
  const auto folder = [](std::vector<std::string> masks, bool removeEmpty) {
    return ItemRecord{"n", FolderBody{{"C:\\Temp", removeEmpty ? std::uint8_t{1} : std::uint8_t{0}}, masks}};
  };
  const struct {
    ItemRecord Item;
    std::string Details;
  } rows[] = {
      {{"n", RegistryBody{kCurrentUser, "\\Software\\X", "V", RegistryKind::Value}}, "HKEY_CURRENT_USER"},
      {{"n", RegistryBody{kLocalMachine, "\\Software\\X", "", RegistryKind::WholeKey}}, "HKEY_LOCAL_MACHINE"},
      {{"n", RegistryBody{7, "\\Software\\X", "", RegistryKind::WholeKey}}, "unknown root key"},
      {{"n", FileBody{"C:\\a.log"}}, ""},
      {folder({"*.tmp", "*.log"}, false), "*.tmp; *.log"},
      {folder({"*.tmp", "*.log"}, true), "*.tmp; *.log; empty subfolders removed"},
      {folder({}, true), "empty subfolders removed"},
      {folder({}, false), ""},
      {folder({"", "*.tmp"}, false), "; *.tmp"}, // an empty mask is one too
  };
  // DescribeItem only goes into the failure message, to tell which row went wrong.
  for (const auto& row : rows) EXPECT_EQ(ItemDetails(row.Item), row.Details) << DescribeItem(row.Item);
}
