#include "app/PlugInFile.h"

#include "framework/FileReplacement.h"
#include "framework/FileStream.h"
#include "framework/SysError.h"

namespace {
std::string SaveErrorText(const std::string& path, DWORD code) {
  // The system's own text for a folder says nothing of what is in the way.
  if (code == ERROR_DIRECTORY_NOT_SUPPORTED)
    return "Cannot write \"" + ExpandFileName(path) + "\": it is a folder.";
  return "Cannot create file \"" + ExpandFileName(path) + "\". " + SysErrorMessage(code);
}
} // namespace

plugin::PlugInReadResult ReadPlugInFile(const std::string& path, plugin::PlugInRecords& records) {
  TFileStream stream = TFileStream::OpenRead(path);
  return plugin::ReadPlugInRecords(stream, records);
}

void SavePlugInFile(const std::string& path, const plugin::PlugInRecords& records) {
  // A failed save leaves the old file as it was, and every failure names the target.
  const std::vector<std::uint8_t> bytes = plugin::EncodePlugIn(records);
  const auto size = static_cast<std::int64_t>(bytes.size());
  const DWORD failure =
      ReplaceFileWhole(path, "vnx", size, [&](TStream& stream) { stream.Write(bytes.data(), size); });
  if (failure != ERROR_SUCCESS) throw ECommandError(SaveErrorText(path, failure));
}
