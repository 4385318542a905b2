#include "plugin/ClipboardItems.h"

#include "plugin/PathRules.h"
#include "framework/Stream.h"

namespace plugin {

std::vector<std::uint8_t> EncodeClipboardItems(const std::vector<ItemRecord>& items) {
  std::vector<std::uint8_t> image = EncodePlugIn(PlugInRecords{PlugInHeader{}, items});
  // Read back and compared: the bytes go only when they give back the very items, so
  // that no cut path, key, name or mask list, and no text cut at a NUL, is pasted.
  const std::optional<std::vector<ItemRecord>> back = DecodeClipboardItems(image.data(), image.size());
  if (!back || *back != items) return {};
  return image;
}

std::optional<std::vector<ItemRecord>> DecodeClipboardItems(const std::uint8_t* bytes, std::size_t size) {
  TMemoryStream stream(std::vector<std::uint8_t>(bytes, bytes + size));
  PlugInRecords records;
  if (ReadPlugInRecords(stream, records).Outcome != ReadOutcome::Complete) return std::nullopt;
  return std::move(records.Items);
}

std::string TextWindowsReadsOtherwise(const std::vector<ItemRecord>& items) {
  for (const ItemRecord& item : items) {
    if (const auto* file = std::get_if<FileBody>(&item.Body); file && HasNameTheSystemChanges(file->Path))
      return file->Path;
    if (const auto* folder = std::get_if<FolderBody>(&item.Body)) {
      if (HasNameTheSystemChanges(folder->PathPart.Folder)) return folder->PathPart.Folder;
      for (const std::string& mask : folder->Masks)
        if (MaskTheSystemReadsOtherwise(mask)) return mask;
    }
  }
  return {};
}

} // namespace plugin
