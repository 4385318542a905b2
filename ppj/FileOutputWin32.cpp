#include "ppj/FileOutput.h"

#include "framework/FileReplacement.h"
#include "framework/FileStream.h"
#include "framework/FinalPath.h"
#include "framework/SysError.h"

#include <tuple>

namespace plugin {

namespace {

std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

std::string FolderError(const std::string& path) { return "cannot write " + Quoted(path) + ": it is a folder"; }

// The volume and the index of the entry there, found through any links; none when it
// cannot be opened.
std::optional<std::tuple<DWORD, DWORD, DWORD>> IdentityOf(const std::string& path) {
  const unique_hfile entry(OpenEntry(path, 0, LastLink::Followed));
  BY_HANDLE_FILE_INFORMATION information{};
  if (!entry || !GetFileInformationByHandle(entry.get(), &information)) return std::nullopt;
  return std::tuple{information.dwVolumeSerialNumber, information.nFileIndexHigh,
                    information.nFileIndexLow};
}

} // namespace

std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::string& path, std::string& error) {
  try {
    TFileStream stream = TFileStream::OpenRead(path);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(stream.Size()));
    if (stream.Read(bytes.data(), stream.Size()) == stream.Size()) return bytes;
    error = "cannot read " + Quoted(path) + ": " + SysErrorMessage(GetLastError());
  } catch (const ECommandError& failure) {
    error = failure.what();
  }
  return std::nullopt;
}

bool ReplaceFileWith(const std::string& path, const std::vector<std::uint8_t>& bytes,
                     std::string& error) {
  const auto size = static_cast<std::int64_t>(bytes.size());
  const DWORD failure =
      ReplaceFileWhole(path, "ppj", size, [&](TStream& stream) { stream.Write(bytes.data(), size); });
  if (failure == ERROR_SUCCESS) return true;
  error = failure == ERROR_DIRECTORY_NOT_SUPPORTED
              ? FolderError(path)
              : "cannot write " + Quoted(path) + ": " + SysErrorMessage(failure);
  return false;
}

bool MayReplace(const std::string& path, std::string& error) {
  // A link to a folder carries the folder's attribute, on Windows and under Wine alike.
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) return true;
  error = FolderError(path);
  return false;
}

bool SameEntry(const std::string& a, const std::string& b) {
  const auto identity = IdentityOf(a);
  return identity && identity == IdentityOf(b);
}

bool MakeFolder(const std::string& path, std::string& error) {
  if (CreateDirectoryA(path.c_str(), nullptr)) return true;
  const DWORD failure = GetLastError();
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (failure == ERROR_ALREADY_EXISTS && attributes != INVALID_FILE_ATTRIBUTES &&
      (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
    return true;
  error = "cannot make the folder " + Quoted(path) + ": " +
          (failure == ERROR_ALREADY_EXISTS ? std::string("a file has its name") : SysErrorMessage(failure));
  return false;
}

bool PathExists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string PathInFolder(const std::string& folder, const std::string& name) {
  const bool separated = folder.empty() || folder.back() == '\\' || folder.back() == '/' || folder.back() == ':';
  return separated ? folder + name : folder + "\\" + name;
}

} // namespace plugin
