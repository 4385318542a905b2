/*
 * Reads a plug-in's header and item records into memory, describes items for the editor, lists
 * texts too long for their stored fields, and writes everything back as bytes. ReadPlugInRecords
 * hands a RecordCollector to ReadPlugIn, which calls it once per item after reading that item's
 * kind byte. EncodePlugIn mirrors this by writing the header, then each kind byte followed by that
 * item's encoded record. Item numbers start at 1, and 0 stands for the header's name and author.
 */
#include "plugin/PlugInRecords.h"

#include "plugin/ItemDescription.h"
#include "plugin/RecordNames.h"

namespace plugin {

namespace {

class RecordCollector : public ItemRecordReader {
public:
  // Holds a reference to the caller's vector, so it must not outlive that vector.
  explicit RecordCollector(std::vector<ItemRecord>& items) : FItems(items) {}

  void ReadItemRecord(ItemKind kind, TStream& stream) override {
    // The kind byte has already been read to choose the kind, so only the rest of the record is
    // read here.
    std::vector<std::uint8_t> bytes(RecordSizeAfterKindByte(kind));
    stream.Read(bytes.data(), static_cast<std::int64_t>(bytes.size())); // the reader checked the size
    FItems.push_back(DecodeItemRecord(kind, bytes.data()));
  }

private:
  std::vector<ItemRecord>& FItems;
};

// A file item has only its path to check, while a folder item also has each of its masks checked.
void CheckItemTexts(std::vector<StoredText>& overlong, int number, const ItemRecord& item) {
  CheckStoredText(overlong, number, StoredField::ItemName, item.Name, kNameFieldSize);
  if (const auto* registry = std::get_if<RegistryBody>(&item.Body)) {
    CheckTargetText(overlong, number, StoredField::KeyPath, registry->KeyPath, kKeyFieldSize);
    CheckTargetText(overlong, number, StoredField::ValueName, registry->ValueName, kKeyFieldSize);
  } else if (const auto* file = std::get_if<FileBody>(&item.Body)) {
    CheckTargetText(overlong, number, StoredField::FilePath, file->Path, kPathFieldSize);
  } else if (const auto* folder = std::get_if<FolderBody>(&item.Body)) {
    CheckTargetText(overlong, number, StoredField::FolderPath, folder->PathPart.Folder, kPathFieldSize);
    CheckMaskList(overlong, number, folder->Masks);
  }
}

} // namespace

std::string DescribeItem(const ItemRecord& item) {
  if (const auto* registry = std::get_if<RegistryBody>(&item.Body))
    return RegistryItemDescription(registry->Kind, registry->KeyPath, registry->ValueName);
  if (const auto* file = std::get_if<FileBody>(&item.Body)) return FileItemDescription(file->Path);
  // Any body that is neither registry nor file is taken to be a folder.
  const auto& folder = std::get<FolderBody>(item.Body);
  return FolderItemDescription(folder.PathPart.Folder, folder.PathPart.RemoveEmptyFolder != 0);
}

std::string ItemDetails(const ItemRecord& item) {
  if (const auto* registry = std::get_if<RegistryBody>(&item.Body)) {
    const std::string name = RootKeyName(registry->RootKey);
    return name.empty() ? "unknown root key" : name;
  }
  const auto* folder = std::get_if<FolderBody>(&item.Body);
  if (folder == nullptr) return {};
  // For example, masks "*.tmp" and "*.log" with RemoveEmptyFolder set give "*.tmp; *.log; empty
  // subfolders removed".
  std::vector<std::string> parts = folder->Masks;
  if (folder->PathPart.RemoveEmptyFolder != 0) parts.emplace_back("empty subfolders removed");
  std::string text;
  for (std::size_t i = 0; i < parts.size(); ++i) text += (i == 0 ? "" : "; ") + parts[i];
  return text;
}

PlugInReadResult ReadPlugInRecords(TStream& stream, PlugInRecords& records) {
  // Clearing first keeps a repeated read from appending to the previous plug-in's items.
  records.Items.clear();
  RecordCollector collector(records.Items);
  PlugInReadResult result = ReadPlugIn(stream, collector);
  // The header is taken from the result whatever the read reports.
  records.Header = result.Header;
  return result;
}

std::vector<StoredText> OverlongTexts(const PlugInRecords& records) {
  std::vector<StoredText> overlong;
  CheckStoredText(overlong, 0, StoredField::Name, records.Header.Name, kNameFieldSize);
  CheckStoredText(overlong, 0, StoredField::Author, records.Header.Author, kNameFieldSize);
  int number = 1;
  for (const ItemRecord& item : records.Items) CheckItemTexts(overlong, number++, item);
  return overlong;
}

std::vector<std::uint8_t> EncodePlugIn(const PlugInRecords& records) {
  PlugInHeader header = records.Header;
  // The count comes from the list, so it always matches the records that follow.
  header.ItemCount = static_cast<std::int32_t>(records.Items.size());
  const auto headerBytes = EncodeHeader(header);
  std::vector<std::uint8_t> out(headerBytes.begin(), headerBytes.end());
  for (const ItemRecord& item : records.Items) {
    out.push_back(static_cast<std::uint8_t>(item.Kind()));
    const std::vector<std::uint8_t> bytes = EncodeItemRecord(item);
    out.insert(out.end(), bytes.begin(), bytes.end());
  }
  return out;
}

} // namespace plugin
