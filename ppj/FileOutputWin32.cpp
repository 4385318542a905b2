#include "ppj/FileOutput.h"

#include "framework/FileReplacement.h"
#include "framework/FinalPath.h"
#include "framework/SysError.h"
#include "framework/UniqueHandle.h"

#include <algorithm>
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

// Names equal but for the case of ASCII letters, which every file system here folds.
// Meant for names of printable ASCII, such as those the commands make: other letters
// fold by tables of the file system's own.
bool SameAsciiName(const std::string& a, const std::string& b) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

} // namespace

std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::string& path, std::string& error) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    error = "it is a folder, not a file";
    return std::nullopt;
  }
  const unique_hfile file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  LARGE_INTEGER size{};
  if (file && GetFileSizeEx(file.get(), &size)) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size.QuadPart));
    std::size_t done = 0;
    DWORD got = 1;
    while (done < bytes.size() && got > 0 &&
           ReadFile(file.get(), bytes.data() + done,
                    static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1 << 20)), &got, nullptr))
      done += got;
    if (done == bytes.size()) return bytes;
  }
  error = "cannot read it: " + SysErrorMessage(GetLastError());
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

bool IsPlainEntryOf(const std::string& path, const std::string& folder) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0)
    return false;
  // Wine opens a Unix link as the entry it leads to, and marks a link to a file by no
  // attribute: where, and under what name, the entry really is shows only in its final
  // path, which has long names throughout.
  const unique_hfile entry(OpenEntry(path, 0, LastLink::Followed));
  const std::string final = entry ? FinalPathOf(entry.get()) : std::string();
  const std::size_t separator = final.find_last_of('\\');
  return separator != std::string::npos &&
         SameAsciiName(final.substr(separator + 1), path.substr(path.find_last_of("\\/") + 1)) &&
         SameEntry(final.substr(0, separator + 1), folder);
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
