#include "cleanobjs/FileDeletion.h"

#include "framework/FinalPath.h"
#include "cleanobjs/RebootDeleteList.h"

#include <optional>

namespace {

constexpr DWORD kDeleteAccess = DELETE | FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES;

bool LiesAt(HANDLE entry, DWORD attributes, const std::string& finalPath) {
  // A link opened itself has its own final path; it counts as a link on the way.
  return (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0 && !finalPath.empty() &&
         SamePath(FinalPathOf(entry), finalPath);
}

// The deletion happens when the handle closes. It is the entry the handle holds that
// goes, whatever becomes of the paths meanwhile: the one checked is the one deleted.
bool MarkForDeletion(HANDLE entry) {
  FILE_DISPOSITION_INFO disposition{TRUE};
  return SetFileInformationByHandle(entry, FileDispositionInfo, &disposition, sizeof disposition);
}

// The path the restart is to delete: the entry's final path, where the system really
// keeps it. The path found can name another file at the restart: a 32-bit program
// finds System32's files in SysWOW64, while the restart, run by the 64-bit system,
// takes System32 as it is.
std::string RestartPath(const std::string& path, const std::string& finalPath) {
  return finalPath.empty() ? path : finalPath;
}

// A found file opened for deletion and checked, the first step of its deletion and the
// whole of its check: the handle is kept only when it may go now.
struct TOpenedFile {
  FileAccess Access = FileAccess::Gone;
  unique_hfile File;
};

TOpenedFile OpenForDeletion(const std::string& path, const std::string& finalPath) {
  unique_hfile file = OpenEntry(path, kDeleteAccess);
  if (!file) {
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return {FileAccess::Gone, {}};
    return {error == ERROR_SHARING_VIOLATION ? FileAccess::AtRestart : FileAccess::Refused, {}};
  }
  const DWORD attributes = AttributesOf(file.get());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
    return {FileAccess::Gone, {}};
  if (!LiesAt(file.get(), attributes, finalPath)) return {FileAccess::ThroughLink, {}};
  return {FileAccess::Now, std::move(file)};
}

// The folder's identity, opened following links; nothing when it cannot be opened.
std::optional<TSearchedFolder> OpenedFolder(const std::string& folder) {
  if (folder.empty()) return std::nullopt; // nothing was found, and nothing is compared with it
  const unique_hfile opened = OpenEntry(folder, FILE_READ_ATTRIBUTES, LastLink::Followed);
  BY_HANDLE_FILE_INFORMATION information{};
  if (!opened || !GetFileInformationByHandle(opened.get(), &information)) return std::nullopt;
  return TSearchedFolder{FinalPathOf(opened.get()), information.dwVolumeSerialNumber,
                         (std::uint64_t{information.nFileIndexHigh} << 32) | information.nFileIndexLow};
}

} // namespace

TSearchedFolder IdentifyFolder(const std::string& folder) {
  return OpenedFolder(folder).value_or(TSearchedFolder{});
}

bool IsStillFolder(const TSearchedFolder& searched, const std::string& folder) {
  const std::optional<TSearchedFolder> now = OpenedFolder(folder);
  return now && !searched.FinalPath.empty() && now->Volume == searched.Volume &&
         now->FileIndex == searched.FileIndex;
}

std::string FinalPathBelow(const std::string& folderFinal, const std::string& relative) {
  if (relative.empty() || folderFinal.empty()) return folderFinal;
  // A drive root's final path ends in "\" ("C:\"); other folders' do not.
  const bool endsInSeparator = folderFinal.back() == '\\';
  return folderFinal + (endsInSeparator ? "" : "\\") + relative;
}

EntryOutcome OutcomeOf(DeletionResult result) {
  switch (result) {
  case DeletionResult::Deleted: return EntryOutcome::Deleted;
  case DeletionResult::NoSuchFile: return EntryOutcome::NoSuchEntry;
  case DeletionResult::Deferred: return EntryOutcome::Deferred;
  case DeletionResult::ReachedThroughLink: break;
  }
  return EntryOutcome::ReachedThroughLink;
}

FileAccess CheckFileAccess(const std::string& path, const std::string& finalPath) {
  return OpenForDeletion(path, finalPath).Access;
}

DeletionResult DeleteFileOrDefer(const std::string& path, const std::string& finalPath) {
  const TOpenedFile opened = OpenForDeletion(path, finalPath);
  if (opened.Access == FileAccess::Gone) return DeletionResult::NoSuchFile;
  if (opened.Access == FileAccess::ThroughLink) return DeletionResult::ReachedThroughLink;
  if (opened.Access != FileAccess::Now) { // in use, or refused
    AddRebootDeleteFile(RestartPath(path, finalPath));
    return DeletionResult::Deferred;
  }
  const HANDLE file = opened.File.get();
  // A read-only file refuses to be marked for deletion. Archive only, the times kept
  // (zero leaves them unchanged); a failure shows as a refused deletion below.
  FILE_BASIC_INFO basic{};
  basic.FileAttributes = FILE_ATTRIBUTE_ARCHIVE;
  SetFileInformationByHandle(file, FileBasicInfo, &basic, sizeof basic);
  if (MarkForDeletion(file)) return DeletionResult::Deleted;
  AddRebootDeleteFile(RestartPath(path, finalPath));
  return DeletionResult::Deferred;
}

DeletionResult RemoveFolderOrDefer(const std::string& path, const std::string& finalPath) {
  const unique_hfile folder = OpenEntry(path, kDeleteAccess);
  if (folder) {
    if (!LiesAt(folder.get(), AttributesOf(folder.get()), finalPath))
      return DeletionResult::ReachedThroughLink;
    // Refused for a folder that still holds anything: unmatched files, deferred ones.
    if (MarkForDeletion(folder.get())) return DeletionResult::Deleted;
  }
  AddRebootDeleteFolder(RestartPath(path, finalPath));
  return DeletionResult::Deferred;
}
