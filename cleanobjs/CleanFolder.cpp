#include "cleanobjs/CleanFolder.h"

#include "cleanobjs/AnsiCodePage.h"
#include "cleanobjs/FileDeletion.h"
#include "cleanobjs/FileSearch.h"
#include "cleanobjs/FolderPaths.h"
#include "sysfolders/SysFolders.h"

#include <mutex>

TCleanFolder::TCleanFolder(std::string name, std::string folder, bool removeEmptyFolder)
    : TCleanObj(std::move(name)),
      FBody{{std::move(folder), static_cast<std::uint8_t>(removeEmptyFolder ? 1 : 0)}, {}} {}

std::int64_t TCleanFolder::GetSize() {
  std::int64_t size = 0;
  for (const auto& file : FFileList) size += file->SearchRec().Size;
  return size;
}

namespace {

// Why a mask is not searched, as the failure text that says so; empty when it is.
std::string MaskRefusal(const std::string& mask) {
  // Such a mask would find, and have deleted, the files of another folder.
  if (MaskNamesAnotherFolder(mask, AnsiLeadBytes()))
    return "Mask [" + mask + "] names another folder: it is not searched";
  // Windows drops a final dot or blank, and takes "<", ">" and "\"" for wildcards of
  // their own: such a mask finds other names than it shows ("*." finds the names
  // without a dot on Windows, and every name under Wine).
  if (MaskTheSystemReadsOtherwise(mask))
    return "Mask [" + mask + "] is read by Windows as another mask: it is not searched";
  return {};
}

} // namespace

void TCleanFolder::CollectInfo() {
  std::lock_guard<TCriticalSection> lock(CriticalSection());
  if (Cancelled()) return;
  TCleanObj::CollectInfo();
  ClearFileList();
  // Emptied as well, so that a second collection neither lists a folder twice nor
  // makes the clean queue it twice.
  FFolderList.clear();
  const std::string expanded = ExpandFolderMacros(FBody.PathPart.Folder);
  FRefusal = PathRefusal(FBody.PathPart.Folder, expanded);
  if (!FRefusal.empty()) {
    SendText(TextLevel::Failure, FRefusal);
    return;
  }
  for (const std::string& mask : FBody.Masks)
    if (const std::string refusal = MaskRefusal(mask); !refusal.empty())
      SendText(TextLevel::Failure, refusal);
  FRoot = WithoutFinalSeparator(expanded);
  // Taken before the walk, so that whatever the walk lists lies in this folder.
  FSearched = IdentifyFolder(FRoot);
  SearchFolder(FRoot);
}

namespace {

// The platform's pattern for every name, which the walk uses to find the subfolders.
bool MatchesEveryName(const std::string& mask) { return mask == "*.*" || mask == "*"; }

void AddSubfolder(const std::string& folder, const TSearchRec& entry,
                  std::vector<std::string>& subfolders) {
  // A folder link is left alone: following it can loop forever or reach files far
  // outside the folder the user named.
  if (IsSubfolder(entry) && !IsFolderLink(entry) && IsPlainEntryName(entry.Name, AnsiLeadBytes()))
    subfolders.push_back(JoinPath(folder, entry.Name));
}

} // namespace

void TCleanFolder::SearchFolder(const std::string& folder) {
  if (Cancelled()) return;
  SendSearchPath("Searching path: " + folder);
  // A mask that matches every name finds the folder's subfolders as well. Taking them
  // from its search spares a second listing of every folder, which would otherwise be
  // the larger part of the walk's cost; the messages and lists are the same.
  std::vector<std::string> subfolders;
  bool subfoldersListed = false;
  for (const std::string& mask : FBody.Masks) {
    if (!MaskRefusal(mask).empty()) continue;
    const bool listSubfolders = !subfoldersListed && MatchesEveryName(mask);
    SearchFiles(folder, mask, listSubfolders ? &subfolders : nullptr);
    subfoldersListed = subfoldersListed || listSubfolders;
    if (Cancelled()) break;
  }
  if (!subfoldersListed) ListSubfolders(folder, subfolders);
  for (const std::string& subfolder : subfolders) {
    if (Cancelled()) return;
    SearchFolder(subfolder);
    FFolderList.push_back(subfolder);
  }
}

void TCleanFolder::ListSubfolders(const std::string& folder,
                                  std::vector<std::string>& subfolders) const {
  if (Cancelled()) return;
  TFileSearch search(JoinPath(folder, "*.*"));
  for (bool found = search.Found(); found; found = !Cancelled() && search.Next())
    AddSubfolder(folder, search.Entry(), subfolders);
}

void TCleanFolder::SearchFiles(const std::string& folder, const std::string& mask,
                               std::vector<std::string>* subfolders) {
  TFileSearch search(JoinPath(folder, mask));
  for (bool found = search.Found(); found; found = !Cancelled() && search.Next()) {
    const TSearchRec& entry = search.Entry();
    // Joined to the folder, a name holding a separator names a file elsewhere.
    if (!IsPlainEntryName(entry.Name, AnsiLeadBytes())) continue;
    if (entry.Attr & kDirectoryAttribute) {
      if (subfolders) AddSubfolder(folder, entry, *subfolders);
      continue;
    }
    auto file = std::make_unique<TFileInfo>(folder, entry);
    SendFileFound(file->SearchRec());
    FFileList.push_back(std::move(file));
  }
}

void TCleanFolder::Clean() {
  std::lock_guard<TCriticalSection> lock(CriticalSection());
  if (Cancelled()) return;
  // Checked before the first message, so that nothing done while one is handled can
  // replace it unseen; each entry is then checked as it is deleted.
  const bool foundNothing = FFileList.empty() && FFolderList.empty();
  const bool sameFolder = !FRefusal.empty() || foundNothing || IsStillFolder(FSearched, FRoot);
  TCleanObj::Clean();
  if (!FRefusal.empty()) {
    SendText(TextLevel::Failure, FRefusal);
    return;
  }
  if (!sameFolder) {
    SendFolderReplaced(FRoot);
    return;
  }
  for (const auto& file : FFileList) {
    if (Cancelled()) return;
    const TFoundFilePaths found = FoundFile(*file);
    if (DeleteFoundFile(found.Path, found.FinalPath)) SendFileCleaned(file->SearchRec().Size);
  }
  if (!RemoveEmptyFolder()) return;
  for (const std::string& folder : FFolderList) {
    if (Cancelled()) return;
    RemoveFolder(folder, FinalPathBelow(FSearched.FinalPath, BelowRoot(folder)));
  }
}

std::vector<FileAccess> TCleanFolder::CheckAccess() {
  std::lock_guard<TCriticalSection> lock(CriticalSection());
  // A refused path found nothing.
  std::vector<FileAccess> access(FFileList.size(), FileAccess::Unchecked);
  if (access.empty() || Cancelled()) return access;
  // As the clean, which deletes nothing in a folder replaced since the collection.
  if (!IsStillFolder(FSearched, FRoot))
    return std::vector<FileAccess>(access.size(), FileAccess::ThroughLink);
  for (std::size_t i = 0; i < FFileList.size() && !Cancelled(); ++i) {
    const TFoundFilePaths found = FoundFile(*FFileList[i]);
    access[i] = CheckFileAccess(found.Path, found.FinalPath);
  }
  return access;
}

TFoundFilePaths TCleanFolder::FoundFile(const TFileInfo& file) const {
  const std::string path = JoinPath(file.Path(), file.SearchRec().Name);
  return {path, FinalPathBelow(FSearched.FinalPath, BelowRoot(path))};
}

std::string TCleanFolder::BelowRoot(const std::string& path) const {
  // The walk built every path from the root's own text, so it begins with it.
  std::size_t start = FRoot.size();
  while (start < path.size() && path[start] == '\\') ++start;
  return path.substr(start);
}

void TCleanFolder::RemoveFolder(const std::string& path, const std::string& finalPath) const {
  const DeletionResult result = RemoveFolderOrDefer(path, finalPath);
  if (result == DeletionResult::ReachedThroughLink)
    SendText(TextLevel::Failure, "Folder [" + path + "] is reached through a link: it is not removed");
  else if (result == DeletionResult::Deferred)
    SendText(TextLevel::Deferred, "Folder [" + path + "] will be deleted on reboot!");
  SendEntryOutcome(path, EntryKind::Folder, OutcomeOf(result));
}
