// The bytes of each kind's record after its kind byte, and the texts too long for them.

#include "plugin/PlugInRecords.h"

#include <gtest/gtest.h>

using namespace plugin;

namespace {

using Bytes = std::vector<std::uint8_t>;

// The field holds the text, then zeros to its end: nothing of an old buffer leaks.
void ExpectField(const Bytes& bytes, std::size_t offset, std::size_t width, const std::string& text) {
  // Stops the test before reading past the buffer when the field would end beyond it.
  ASSERT_LE(offset + width, bytes.size());
  EXPECT_EQ(std::string(bytes.begin() + offset, bytes.begin() + offset + text.size()), text)
      << "at offset " << offset;
  // Every byte after the text, up to the field's end, must be zero.
  for (std::size_t i = offset + text.size(); i < offset + width; ++i)
    ASSERT_EQ(bytes[i], 0) << "at offset " << i;
}

} // namespace

TEST(ItemRecord, ANameOf128CharactersWithoutNulIsReadWholeAndCutWhenWritten) {
  // A zero-filled file record body of 1152 bytes whose 128-byte name field is all 'n', with no NUL
  // in it.
  Bytes bytes(kFileRecordSize - 1, 0);
  std::fill_n(bytes.begin(), 128, 'n');
  const ItemRecord read = DecodeItemRecord(ItemKind::File, bytes.data());
  // With no NUL in the field, all 128 bytes are read as the name.
  EXPECT_EQ(read.Name, std::string(128, 'n'));
  // Written, it is cut to 127 characters so that the field keeps its NUL.
  ExpectField(EncodeItemRecord(read), 0, 128, std::string(127, 'n'));
}

TEST(ItemRecord, RegistryIsNameThenRootKeyKeyPathValueNameAndKind) {
  const ItemRecord item{"Cleaner",
                        RegistryBody{kCurrentUser, "\\Software\\Varnex", "Kept", RegistryKind::AllValues}};
  const Bytes bytes = EncodeItemRecord(item);
  // 648 = 128 name + 4 root key + 256 key path + 256 value name + 1 kind + 3 padding. That puts
  // the root key at 128, the key path at 132, the value name at 388 and the kind at 644.
  ASSERT_EQ(bytes.size(), 648u);
  ExpectField(bytes, 0, 128, "Cleaner");
  // The root key follows the name little-endian, stored here as 01 00 00 80.
  EXPECT_EQ(Bytes(bytes.begin() + 128, bytes.begin() + 132), (Bytes{0x01, 0x00, 0x00, 0x80}));
  ExpectField(bytes, 132, 256, "\\Software\\Varnex");
  ExpectField(bytes, 388, 256, "Kept"); // stored for every kind, not only for one value
  // The kind byte sits at 644 = 388 + 256; AllValues is stored as 2.
  EXPECT_EQ(bytes[644], 2);
  EXPECT_EQ(DecodeItemRecord(ItemKind::Registry, bytes.data()), item);
}

TEST(ItemRecord, FileIsNameThenPath) {
  const ItemRecord item{"Cleaner", FileBody{"%WINDOWS%\\setup.log"}};
  const Bytes bytes = EncodeItemRecord(item);
  ASSERT_EQ(bytes.size(), 1152u);
  ExpectField(bytes, 0, 128, "Cleaner");
  ExpectField(bytes, 128, 1024, "%WINDOWS%\\setup.log");
  EXPECT_EQ(DecodeItemRecord(ItemKind::File, bytes.data()), item);
}

TEST(ItemRecord, FolderIsNameThenPathFlagAndMaskText) {
  const ItemRecord item{"Cleaner", FolderBody{{"%WINDOWS%\\Temp", 1}, {"*.bak", "*.tmp"}}};
  const Bytes bytes = EncodeItemRecord(item);
  ASSERT_EQ(bytes.size(), 2177u);
  ExpectField(bytes, 0, 128, "Cleaner");
  ExpectField(bytes, 128, 1024, "%WINDOWS%\\Temp");
  // The flag byte sits at 1152, right after the name and path. The mask text at 1153 holds each
  // mask followed by CR LF.
  EXPECT_EQ(bytes[1152], 1);
  ExpectField(bytes, 1153, 1024, "*.bak\r\n*.tmp\r\n");
  EXPECT_EQ(DecodeItemRecord(ItemKind::Folder, bytes.data()), item);
}

TEST(ItemRecord, AFlagByteOfTwoAndAnEmptyMaskListSurviveARoundTrip) {
  Bytes bytes = EncodeItemRecord({"Cleaner", FolderBody{{"C:\\Temp", 0}, {}}});
  // Setting the flag to 2 in the encoded bytes checks that decode and encode keep the raw byte
  // rather than a bool.
  bytes[1152] = 2;
  const ItemRecord read = DecodeItemRecord(ItemKind::Folder, bytes.data());
  EXPECT_EQ(std::get<FolderBody>(read.Body).PathPart.RemoveEmptyFolder, 2);
  EXPECT_TRUE(std::get<FolderBody>(read.Body).Masks.empty());
  const Bytes again = EncodeItemRecord(read);
  EXPECT_EQ(again[1152], 2);
  EXPECT_EQ(again[1153], 0) << "no masks: the mask field starts with its NUL";
}

TEST(ItemRecord, FitToFileCutsTheNameAndLeavesOutTheMasksThatDoNotFit) {
  const ItemRecord item{std::string(200, 'n'), FolderBody{{"C:\\Temp", 1}, {"*.a", std::string(1020, 'm')}}};
  // The name is cut to 127 characters. "*.a" with its CR LF takes 5 bytes, and adding the
  // 1020-character mask with its CR LF makes 1027. That is over the 1023 the field holds, so the
  // long mask is left out whole.
  EXPECT_EQ(FitToFile(item), (ItemRecord{std::string(127, 'n'), FolderBody{{"C:\\Temp", 1}, {"*.a"}}}));
}

TEST(StoredTexts, EachKindFlagsItsOwnFieldsAfterTheNameAndRefusesToShortenWhatItTargets) {
  struct Flag {
    StoredField Field;
    std::size_t Width;
    Shortening Fix;
    bool operator==(const Flag&) const = default;
  };
  using Flags = std::vector<Flag>;
  // Runs OverlongTexts on a plug-in of this one item, keeping the field, width and shortening of
  // each text found, in the order returned.
  const auto fields = [](ItemRecord item) {
    Flags result;
    for (const StoredText& text : OverlongTexts({PlugInHeader{}, {std::move(item)}}))
      result.push_back({text.Field, text.Width, text.Fix});
    return result;
  };
  const auto registry = [](std::string name, std::string key, std::string value) {
    return ItemRecord{std::move(name),
                      RegistryBody{0, std::move(key), std::move(value), RegistryKind::Value}};
  };
  // The name of 128 is over 127 and is cut. The key path of 256 is over 255 and is refused. The
  // 255-character value name fits, so it is not listed.
  EXPECT_EQ(fields(registry(std::string(128, 'n'), std::string(256, 'k'), std::string(255, 'v'))),
            (Flags{{StoredField::ItemName, 128, Shortening::Cut},
                   {StoredField::KeyPath, 256, Shortening::Refused}}));
  EXPECT_EQ(fields(registry("n", "k", std::string(256, 'v'))),
            (Flags{{StoredField::ValueName, 256, Shortening::Refused}}));
  // 127 and 1023 are the longest lengths that fit, so nothing is listed.
  EXPECT_EQ(fields({std::string(127, 'n'), FileBody{std::string(1023, 'f')}}), Flags{});
  EXPECT_EQ(fields({"n", FileBody{std::string(1024, 'f')}}),
            (Flags{{StoredField::FilePath, 1024, Shortening::Refused}}));
  // With its CR LF the mask is 1023 characters, which fit; with one more empty mask, one over.
  EXPECT_EQ(fields({"n", FolderBody{{std::string(1024, 'p'), 0}, {std::string(1021, 'm')}}}),
            (Flags{{StoredField::FolderPath, 1024, Shortening::Refused}}));
  // 1020 + 2 + 0 + 2 = 1024 mask bytes, one over 1023, so masks are left out. The 1024-character
  // folder path is refused in both cases.
  EXPECT_EQ(fields({"n", FolderBody{{std::string(1024, 'p'), 0}, {std::string(1020, 'm'), ""}}}),
            (Flags{{StoredField::FolderPath, 1024, Shortening::Refused},
                   {StoredField::Masks, 1024, Shortening::MasksLeftOut}}));
}

TEST(StoredTexts, EachFieldHasTheNameTheEditorShowsAndTheNameOfItsJsonField) {
  // Item name, file path and folder path share JSON names with other fields ("name", "path"),
  // while the names the editor shows stay distinct.
  const std::pair<StoredField, std::pair<std::string, std::string>> fields[] = {
      {StoredField::Name, {"Name", "name"}},           {StoredField::Author, {"Author", "author"}},
      {StoredField::ItemName, {"Item name", "name"}},  {StoredField::KeyPath, {"Key path", "keyPath"}},
      {StoredField::ValueName, {"Value name", "valueName"}}, {StoredField::FilePath, {"File path", "path"}},
      {StoredField::FolderPath, {"Folder path", "path"}},   {StoredField::Masks, {"Masks", "masks"}},
  };
  for (const auto& [field, names] : fields) {
    EXPECT_EQ(FieldName(field), names.first);
    EXPECT_EQ(FieldJsonName(field), names.second);
  }
}
