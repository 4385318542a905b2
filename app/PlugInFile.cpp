#include "app/PlugInFile.h"

#include "framework/FileReplacement.h"
#include "framework/FileStream.h"
#include "framework/SysError.h"

#include <vector>

plugin::PlugInRecords RecordsOfPlugIn(const plugin::PlugInHeader& header,
                                      const std::vector<TCleanObj*>& items) {
  plugin::PlugInRecords records{header, {}};
  records.Items.reserve(items.size());
  for (const TCleanObj* item : items) records.Items.push_back(item->Record());
  return records;
}

std::string DescribeItem(const TCleanObj& item) { return plugin::DescribeItem(item.Record()); }

namespace {

std::string SaveErrorText(const std::string& path, DWORD code) {
  // The system's own text for a folder says nothing of what is in the way.
  if (code == ERROR_DIRECTORY_NOT_SUPPORTED)
    return "Cannot write \"" + ExpandFileName(path) + "\": it is a folder.";
  return "Cannot create file \"" + ExpandFileName(path) + "\". " + SysErrorMessage(code);
}

} // namespace

plugin::PlugInReadResult ReadPlugInItems(
    TStream& stream, const std::function<void(std::unique_ptr<TCleanObj>)>& append) {
  plugin::PlugInRecords records;
  const plugin::PlugInReadResult result = plugin::ReadPlugInRecords(stream, records);
  for (const plugin::ItemRecord& record : records.Items) append(MakeCleanItem(record));
  return result;
}

void WritePlugInItems(TStream& stream, const plugin::PlugInHeader& header,
                      const std::vector<TCleanObj*>& items) {
  const auto headerBytes = plugin::EncodeHeader(header);
  stream.Write(headerBytes.data(), static_cast<std::int64_t>(headerBytes.size()));
  for (TCleanObj* item : items) {
    const auto kind = static_cast<std::uint8_t>(item->Record().Kind());
    stream.Write(&kind, 1);
    item->SaveToStream(stream);
  }
}

void SavePlugInFile(const std::string& path, const plugin::PlugInHeader& header,
                    const std::vector<TCleanObj*>& items) {
  // A failed save leaves the old file as it was, and every failure names the target.
  std::int64_t expected = static_cast<std::int64_t>(plugin::kHeaderSize);
  for (TCleanObj* item : items)
    expected += 1 + static_cast<std::int64_t>(plugin::RecordSizeAfterKindByte(item->Record().Kind()));
  const DWORD failure = ReplaceFileWhole(
      path, "vnx", expected, [&](TStream& stream) { WritePlugInItems(stream, header, items); });
  if (failure != ERROR_SUCCESS) throw ECommandError(SaveErrorText(path, failure));
}
