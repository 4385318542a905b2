#include "cleanobjs/CleanFile.h"

#include "cleanobjs/AnsiCodePage.h"
#include "cleanobjs/FileDeletion.h"
#include "cleanobjs/FileSearch.h"
#include "cleanobjs/FolderPaths.h"
#include "sysfolders/SysFolders.h"

#include <mutex>

TCleanFile::TCleanFile(std::string name, std::string fileName)
    : TCleanObj(std::move(name)), FBody{std::move(fileName)} {}

std::int64_t TCleanFile::GetSize() { return FFileInfo.SearchRec().Size; }

void TCleanFile::CollectInfo() {
  std::lock_guard<TCriticalSection> lock(CriticalSection());
  TCleanObj::CollectInfo();
  FFileInfo.Clear();
  const std::string path = ExpandFolderMacros(FBody.Path);
  FRefusal = PathRefusal(FBody.Path, path);
  if (!FRefusal.empty()) {
    SendText(TextLevel::Failure, FRefusal);
    return;
  }
  // Taken before the search, so that whatever the search finds lies in this folder.
  FFolder = IdentifyFolder(FolderPartOf(path));
  TFileSearch search(path);
  // Joined to the folder, a name holding a separator names a file elsewhere.
  bool found = search.Found();
  while (found && !IsPlainEntryName(search.Entry().Name, AnsiLeadBytes())) found = search.Next();
  if (!found) return;
  SendFileFound(search.Entry());
  FFileInfo.SetSearchRec(search.Entry());
  FFileInfo.SetPath(FolderPartOf(path));
}

void TCleanFile::Clean() {
  std::lock_guard<TCriticalSection> lock(CriticalSection());
  // The folder is checked before the first message, so that nothing done while one is
  // handled can move it; the deletion then checks the file itself through its handle.
  const bool sameFolder = FFileInfo.SearchRec().Name.empty() || IsStillFolder(FFolder, FFileInfo.Path());
  TCleanObj::Clean();
  if (!FRefusal.empty()) SendText(TextLevel::Failure, FRefusal);
  if (!FRefusal.empty() || FFileInfo.SearchRec().Name.empty()) {
    SendFileCleaned(0);
    return;
  }
  if (!sameFolder) {
    SendFolderReplaced(FFileInfo.Path());
    return;
  }
  const TFoundFilePaths found = FoundFile();
  if (DeleteFoundFile(found.Path, found.FinalPath)) SendFileCleaned(GetSize());
}

std::vector<FileAccess> TCleanFile::CheckAccess() {
  std::lock_guard<TCriticalSection> lock(CriticalSection());
  if (!FRefusal.empty() || FFileInfo.SearchRec().Name.empty()) return {};
  if (Cancelled()) return {FileAccess::Unchecked};
  // As the clean, which deletes nothing from a folder replaced since the collection.
  if (!IsStillFolder(FFolder, FFileInfo.Path())) return {FileAccess::ThroughLink};
  const TFoundFilePaths found = FoundFile();
  return {CheckFileAccess(found.Path, found.FinalPath)};
}

TFoundFilePaths TCleanFile::FoundFile() const {
  const std::string& name = FFileInfo.SearchRec().Name;
  return {JoinPath(FFileInfo.Path(), name), FinalPathBelow(FFolder.FinalPath, name)};
}
