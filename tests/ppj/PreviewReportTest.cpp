// What preview reports of a collection: a whole key counted as a key beside its values,
// listed before them, and the same figures in the table, the CSV and the JSON.

#include "ppj/PreviewReport.h"

#include "plugin/RootKeys.h"

#include <gtest/gtest.h>

using namespace plugin;

namespace {

// The fixture has four items but only three figure rows, so item 4, "never collected", has no
// figures. The table test expects it to get no row.
class PreviewReportTest : public ::testing::Test {
protected:
  // A folder item that found one file, a whole key with two values (one in a subkey),
  // and a value item whose value was missing.
  std::vector<ItemRecord> Items{
      ItemRecord{"logs", FolderBody{FolderPathPart{"C:\\Logs", 0}, {"*.log"}}},
      ItemRecord{"branch", RegistryBody{kCurrentUser, "\\Software\\Branch", "", RegistryKind::WholeKey}},
      ItemRecord{"one", RegistryBody{kCurrentUser, "Software\\V", "One", RegistryKind::Value}},
      ItemRecord{"never collected", FileBody{"C:\\x.txt"}}};
  // These rows are per item, in item order. The JSON test reads row 2 as 2 values of 3000 bytes in
  // total and 1 key. The table shows 2048 bytes as 2 KB and 3000 bytes also as 2 KB, so the KB
  // columns round down.
  std::vector<ItemFigures> Figures{{1, 2048, 0, 0, 0}, {0, 0, 2, 3000, 1}, {0, 0, 0, 0, 0}};
  // The note is tied to item 3 by its 1-based number. In the JSON it appears under item 3, while
  // item 2's notes stay empty.
  std::vector<ItemNote> Notes{{3, "Value name [One] can not be found"}};
  // The first list holds the folders and keys where entries were found. The CSV test shows how
  // each entry is read: its third field indexes that list and its fourth names the item. The entry
  // with the empty name becomes a path ending in a backslash, and "Deep" sits under the Sub key.
  FoundSet Found{{"C:\\Logs", "HKEY_CURRENT_USER\\Software\\Branch",
                  "HKEY_CURRENT_USER\\Software\\Branch\\Sub"},
                 {FoundEntry{"a.log", 2048, 0, 1, true}, FoundEntry{"", 1000, 1, 2, false},
                  FoundEntry{"Deep", 2000, 2, 2, false}}};
  PreviewReport Report{Items, Figures, Notes, Found};
};

// The whole key itself is listed as a 0-byte "registry key" row ahead of item 2's two values. Each
// path is quoted, and each line ends with CRLF.
TEST_F(PreviewReportTest, AWholeKeyIsListedAsAKeyBeforeItsValues) {
  EXPECT_EQ(PreviewListCsv(ListedEntries(Report)),
            "item,kind,path,size\r\n"
            "1,file,\"C:\\Logs\\a.log\",2048\r\n"
            "2,registry key,\"HKEY_CURRENT_USER\\Software\\Branch\",0\r\n"
            "2,registry value,\"HKEY_CURRENT_USER\\Software\\Branch\\\",1000\r\n"
            "2,registry value,\"HKEY_CURRENT_USER\\Software\\Branch\\Sub\\Deep\",2000\r\n");
}

// The row for item 2 shows 2 KB for its 3000 value bytes and 1 key. The closing counts give 2
// registry items ("branch" and "one") but 1 key, because only the whole key counts as a key.
TEST_F(PreviewReportTest, TheTableSaysWhatEachColumnCountsAndTotalsTheKeys) {
  const std::string table = PreviewTable(Report);
  EXPECT_EQ(table.substr(0, table.find('\n') + 1), std::string(kPreviewColumns) + "\n");
  EXPECT_NE(table.find("  Item     Files      File KB    Values     Value KB   Keys  Description\n"
                       "     1         1            2         0            0      0  "),
            std::string::npos)
      << table;
  EXPECT_NE(table.find("\n     2         0            0         2            2      1  "), std::string::npos)
      << table;
  EXPECT_EQ(table.find("never collected"), std::string::npos) << "only the items collected have rows";
  EXPECT_NE(table.find("Total registry item count: 2\nTotal registry key count: 1\n"), std::string::npos)
      << table;
}

// With both flags true, the output has "endedByError": true and an entries array. With both false,
// it has no "entries" key at all, which the last check confirms.
TEST_F(PreviewReportTest, TheJsonHoldsEachItemsFiguresAndNotesTheTotalsAndOnRequestTheEntries) {
  const std::string json = PreviewJson(Report, true, true);
  const std::string second = R"({
      "item": 2,
      "kind": "registry key",
      "description": ")";
  EXPECT_NE(json.find(second), std::string::npos) << json;
  // This is item 2's figures block. The trailing "}," shows that another item's object follows it.
  EXPECT_NE(json.find(R"("values": 2,
      "valueBytes": 3000,
      "keys": 1,
      "notes": []
    },)"),
            std::string::npos)
      << json;
  EXPECT_NE(json.find(R"("notes": [
        "Value name [One] can not be found"
      ])"),
            std::string::npos)
      << json;
  // The total sums the per-item figures: 1 file of 2048 bytes, and 2 values of 3000 bytes under 1
  // key.
  EXPECT_NE(json.find(R"("total": {
    "files": 1,
    "fileBytes": 2048,
    "values": 2,
    "valueBytes": 3000,
    "keys": 1
  },
  "endedByError": true,
  "entries": [)"),
            std::string::npos)
      << json;
  // Each entry object lists path, size, item and kind, in that order. The key row has size 0.
  EXPECT_NE(json.find(R"({
      "path": "HKEY_CURRENT_USER\\Software\\Branch",
      "size": 0,
      "item": 2,
      "kind": "registry key"
    })"),
            std::string::npos)
      << json;
  EXPECT_EQ(PreviewJson(Report, false, false).find("\"entries\""), std::string::npos);
}

} // namespace
