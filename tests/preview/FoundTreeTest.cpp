// The tree of places and the entry order of the Preview Details window, over a set
// of files and values in known places.

#include "preview/FoundTree.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using plugin::EntryColumn;
using plugin::FoundEntry;
using plugin::FoundSet;
using plugin::TFoundTree;

FoundEntry File(std::uint32_t place, std::string name, std::int64_t size, int item,
                FileAccess access = FileAccess::Unchecked) {
  return FoundEntry{std::move(name), size, place, item, true, access};
}
FoundEntry Value(std::uint32_t place, std::string name, std::int64_t size, int item) {
  return FoundEntry{std::move(name), size, place, item, false, FileAccess::Unchecked};
}

// Item 1 finds files in a temporary folder, two of its subfolders and on drive D:;
// item 2 two values of a key and a file in a third subfolder.
FoundSet Found() {
  FoundSet found;
  found.Places = {"C:\\users\\me\\Temp", "C:\\users\\me\\Temp\\big", "C:\\users\\me\\Temp\\small",
                  "D:\\x", "HKEY_CURRENT_USER\\Software\\Demo", "C:\\users\\me\\Temp\\left\\deep",
                  "C:\\unused"};
  found.Entries = {File(0, "a.tmp", 100 * 1024, 1),   File(1, "b.tmp", 5000 * 1024, 1),
                   File(1, "C.tmp", 3000 * 1024, 1),  File(2, "d.tmp", 10 * 1024, 1),
                   File(3, "e.tmp", 200 * 1024, 1),   Value(4, "v1", 3000, 2),
                   Value(4, "v2", 4000, 2),           File(5, "f.tmp", 7 * 1024, 2)};
  return found;
}

// The tree as the window's tree view shows it, a node per line, indented by level.
std::string Outline(const TFoundTree& tree) {
  std::string text;
  const std::function<void(std::uint32_t, int)> add = [&](std::uint32_t node, int level) {
    text += std::string(2 * static_cast<std::size_t>(level), ' ') + plugin::NodeText(tree.Node(node)) + "\n";
    for (const std::uint32_t child : tree.Node(node).Children) add(child, level + 1);
  };
  for (const std::uint32_t root : tree.Roots()) add(root, 0);
  return text;
}

TEST(FoundTree, SumsJoinsChainsAndOrdersBySizeForTheSelectedItems) {
  const struct {
    int Item;
    const char* Outline;
  } cases[] = {
      {0, "C:\\users\\me\\Temp  (5 files, 8,117 KB)\n"
          "  big  (2 files, 8,000 KB)\n"
          "  small  (1 files, 10 KB)\n"
          "  left\\deep  (1 files, 7 KB)\n"
          "D:\\x  (1 files, 200 KB)\n"
          "HKEY_CURRENT_USER\\Software\\Demo  (2 values, 6 KB)\n"},
      // Without item 1 the temporary folder holds nothing of its own: the chain runs
      // down to the one folder that does.
      {2, "C:\\users\\me\\Temp\\left\\deep  (1 files, 7 KB)\n"
          "HKEY_CURRENT_USER\\Software\\Demo  (2 values, 6 KB)\n"},
      {3, ""},
  };
  for (const auto& test : cases)
    EXPECT_EQ(Outline(TFoundTree(Found(), test.Item)), test.Outline) << test.Item;
}

TEST(FoundTree, ANodeHoldsItsEntriesAndThoseBelowOfTheSelectedItemsInTheOrderFound) {
  const FoundSet found = Found();
  // Found as it was with item 2's file in the temporary folder itself.
  FoundSet sameFolder = found;
  sameFolder.Entries[7].Place = 0;
  const TFoundTree all(found, 0);
  const TFoundTree first(found, 1);
  const TFoundTree second(sameFolder, 2);
  const std::uint32_t temp = all.Roots()[0];
  const struct {
    const TFoundTree& Tree;
    std::uint32_t Node;
    std::vector<std::uint32_t> Entries;
  } cases[] = {
      {all, temp, {0, 1, 2, 3, 7}},
      {all, all.Node(temp).Children[0], {1, 2}},
      {all, all.Roots()[2], {5, 6}},
      {first, first.Roots()[0], {0, 1, 2, 3}},
      {second, second.Roots()[0], {7}},
      {second, second.Roots()[1], {5, 6}},
  };
  for (const auto& test : cases)
    EXPECT_EQ(test.Tree.EntriesUnder(test.Node), test.Entries) << test.Tree.Node(test.Node).Label;
  EXPECT_EQ(all.AllEntries(), (std::vector<std::uint32_t>{0, 1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(second.AllEntries(), (std::vector<std::uint32_t>{5, 6, 7}));
}

TEST(FoundTree, SortsByAnyColumnEitherWayKeepingTheOrderFoundAmongEquals) {
  FoundSet found = Found();
  found.Entries[1].Access = FileAccess::AtRestart;
  found.Entries[4].Access = FileAccess::Now;
  found.Entries[5].Size = found.Entries[7].Size; // equal sizes stay in the order found
  const struct {
    EntryColumn Column;
    bool Descending;
    std::vector<std::uint32_t> Order;
  } cases[] = {
      {EntryColumn::Size, false, {6, 5, 7, 3, 0, 4, 2, 1}},
      {EntryColumn::Size, true, {1, 2, 4, 0, 3, 5, 7, 6}},
      {EntryColumn::Name, false, {0, 1, 2, 3, 4, 7, 5, 6}}, // "C.tmp" among the small letters
      {EntryColumn::Name, true, {6, 5, 7, 4, 3, 2, 1, 0}},
      {EntryColumn::Item, true, {5, 6, 7, 0, 1, 2, 3, 4}},
      {EntryColumn::Folder, false, {0, 1, 2, 7, 3, 4, 5, 6}},
      {EntryColumn::Access, true, {1, 4, 0, 2, 3, 5, 6, 7}},
  };
  for (const auto& test : cases) {
    std::vector<std::uint32_t> entries{0, 1, 2, 3, 4, 5, 6, 7};
    plugin::SortEntries(entries, found, test.Column, test.Descending);
    EXPECT_EQ(entries, test.Order) << static_cast<int>(test.Column) << (test.Descending ? " descending" : "");
  }
}

} // namespace
