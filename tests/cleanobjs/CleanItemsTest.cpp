// The clean items hold their records: made from one, they give it back, and they read
// and write its bytes with the plug-in's codec.

#include "cleanobjs/CleanItems.h"
#include "cleanobjs/CleanFile.h"

#include <gtest/gtest.h>

using namespace plugin;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Four records, one per body kind, plus a registry record whose root value and RegistryKind{7} lie
// outside the named kinds, to show such values still round-trip unchanged.
const ItemRecord kRecords[] = {
    {"Registry", RegistryBody{kLocalMachine, "Software\\X", "V", RegistryKind::Value}},
    {"Unknown kind", RegistryBody{0x12345678, "k", "v", RegistryKind{7}}},
    {"File", FileBody{"C:\\a.txt"}},
    {"Folder", FolderBody{{"C:\\Temp", 2}, {"*.log", ""}}},
};

// Builds a stored name field: the text's bytes, then zeros up to 128 bytes. The load tests put it
// first in the stream, which is where a loaded item takes its name from.
Bytes NameField(const std::string& text) {
  Bytes field(128, 0);
  std::copy(text.begin(), text.end(), field.begin());
  return field;
}

} // namespace

TEST(CleanItems, EachKindGivesBackItsRecordAndSavesTheCodecsBytes) {
  for (const ItemRecord& record : kRecords) {
    const std::unique_ptr<TCleanObj> item = MakeCleanItem(record);
    EXPECT_EQ(item->Record(), record) << record.Name;
    TMemoryStream stream;
    // SaveToStream returns the byte count it wrote, which must equal RecordSizeAfterKindByte for
    // the record's kind.
    EXPECT_EQ(item->SaveToStream(stream), static_cast<std::int64_t>(RecordSizeAfterKindByte(record.Kind())));
    EXPECT_EQ(stream.Bytes(), EncodeItemRecord(record)) << record.Name;
  }
}

TEST(CleanItems, ConsecutiveRecordsLoadBackWithoutOverlap) {
  TMemoryStream stream;
  for (const ItemRecord& record : kRecords) MakeCleanItem(record)->SaveToStream(stream);
  stream.Rewind();
  std::int64_t position = 0;
  for (const ItemRecord& record : kRecords) {
    // Same variant alternative with an empty name; the visit below resets the body to its
    // defaults, so everything the item ends up holding must come from the stream.
    ItemRecord empty{"", record.Body};
    std::visit([](auto& body) { body = {}; }, empty.Body);
    const std::unique_ptr<TCleanObj> item = MakeCleanItem(empty);
    const auto size = static_cast<std::int64_t>(RecordSizeAfterKindByte(record.Kind()));
    EXPECT_EQ(item->LoadFromStream(stream), size);
    position += size;
    // The position moves by exactly each record's size, so no load reads into the record after it.
    EXPECT_EQ(stream.Position(), position);
    EXPECT_EQ(item->Record(), record);
  }
}

TEST(CleanItems, LoadTakesTheStoredNameOnlyForAnUnnamedItem) {
  struct Case {
    std::string Given, Stored, Kept;
  };
  // A given name wins, an empty one takes the stored name, and with both empty the name stays
  // empty.
  for (const Case& c : {Case{"Given", "Stored", "Given"}, Case{"", "Stored", "Stored"}, Case{"", "", ""}}) {
    Bytes bytes = NameField(c.Stored);
    bytes.resize(RecordSizeAfterKindByte(ItemKind::File), 0);
    TMemoryStream stream(bytes);
    TCleanFile item(c.Given, "");
    item.LoadFromStream(stream);
    EXPECT_EQ(item.Name(), c.Kept) << c.Given << "/" << c.Stored;
  }
}

TEST(CleanItems, AShortStreamReadsOnlyWhatItHolds) {
  TMemoryStream stream(Bytes{'T', 'e', 'm', 'p'});
  TCleanFile item("", "old");
  // LoadFromStream returns the bytes actually read, here the 4 the stream holds rather than the
  // full record size.
  EXPECT_EQ(item.LoadFromStream(stream), 4);
  EXPECT_EQ(item.Name(), "Temp");
  EXPECT_EQ(item.FileName(), "") << "a field the stream does not reach reads as empty";
}
