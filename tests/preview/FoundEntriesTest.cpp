// What a collection found as paths and as the list ppj and the details window write.

#include "preview/FoundEntries.h"

#include <gtest/gtest.h>

using namespace plugin;

namespace {

// Each case types the same key path with leading, trailing or doubled separators, and
// RegistryKeyPlace must reduce them all to the root's name, one backslash, then the parts; an
// empty or lone-separator path gives the root's name alone, and a root with no name is written in
// hex.
TEST(FoundEntries, AKeyIsOnePlaceWithOneSeparatorBetweenItsPartsHoweverTyped) {
  const struct {
    std::uint32_t Root;
    const char* KeyPath;
    const char* Place;
  } cases[] = {
      {0x80000001, "Software\\Key", "HKEY_CURRENT_USER\\Software\\Key"},
      {0x80000001, "\\Software\\Key", "HKEY_CURRENT_USER\\Software\\Key"}, // as the key picker writes it
      {0x80000001, "Software\\Key\\", "HKEY_CURRENT_USER\\Software\\Key"},
      {0x80000001, "\\\\Software\\\\Key\\\\", "HKEY_CURRENT_USER\\Software\\Key"},
      {0x80000002, "", "HKEY_LOCAL_MACHINE"},
      {0x80000002, "\\", "HKEY_LOCAL_MACHINE"},
      {0x80000009, "Software", "0x80000009\\Software"},
  };
  // The key path goes into the failure message so it tells which spelling broke.
  for (const auto& c : cases) EXPECT_EQ(RegistryKeyPlace(c.Root, c.KeyPath), c.Place) << c.KeyPath;
}

TEST(FoundEntries, TheListHasEachEntrysFullPathWithOneSeparatorAndItsQuotesDoubled) {
  FoundSet found;
  // The third place is built by RegistryKeyPlace itself, so the list's registry paths also rest on
  // its result.
  found.Places = {"C:\\", "C:\\Temp", RegistryKeyPlace(0x80000001, "\\Software\\Key")};
  found.Entries = {
      {"a.tmp", 10, 0, 1, true},
      {"say \"hi\", then.txt", 2048, 1, 1, true},
      {"", 4, 2, 2, false}, // the key's default value
      {"Value", 5, 2, 3, false},
  };
  // Joining "C:\" and "a.tmp" must not double the separator.
  EXPECT_EQ(found.PathOf(found.Entries[0]), "C:\\a.tmp") << "a drive's root keeps its one separator";
  // Each row is item, kind, quoted path and size, ended by CRLF. A quote inside a name is doubled,
  // so say "hi" becomes say ""hi"". The default value's empty name leaves the path ending in the
  // key and a backslash.
  EXPECT_EQ(FoundListCsv(found), "item,kind,path,size\r\n"
                                 "1,file,\"C:\\a.tmp\",10\r\n"
                                 "1,file,\"C:\\Temp\\say \"\"hi\"\", then.txt\",2048\r\n"
                                 "2,registry value,\"HKEY_CURRENT_USER\\Software\\Key\\\",4\r\n"
                                 "3,registry value,\"HKEY_CURRENT_USER\\Software\\Key\\Value\",5\r\n");
  // An empty set still gives the header line.
  EXPECT_EQ(FoundListCsv(FoundSet{}), "item,kind,path,size\r\n");
}

} // namespace
