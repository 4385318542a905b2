#pragma once
// The folder clean item: the files of a folder tree that match a list of masks.

#include "cleanobjs/CleanObjs.h"
#include "cleanobjs/FileDeletion.h"
#include "cleanobjs/FileInfo.h"

#include <memory>

class TCleanFolder : public TCleanObj {
public:
  TCleanFolder(std::string name, std::string folder, bool removeEmptyFolder);

  // The sum of the sizes of the files that the last collection found.
  std::int64_t GetSize() override;
  // Walks the expanded folder's tree depth-first, reporting each folder before its
  // files and remembering the matching files and the subfolders.
  void CollectInfo() override;
  // Deletes the remembered files (or leaves them for the restart), then, when asked,
  // removes the subfolders deepest first. The item's own folder always stays, and
  // nothing reached through a link is touched: each entry is checked as it goes, and
  // nothing at all when the folder is no longer the one searched.
  void Clean() override;
  // What the clean would do with each file found, in the order found, as its own checks
  // tell, changing nothing.
  std::vector<FileAccess> CheckAccess() override;

  plugin::ItemRecord Record() const override { return {Name(), FBody}; }

  // The flag as stored: a file may hold any non-zero value for yes, which is kept.
  void SetRemoveEmptyFolderByte(std::uint8_t stored) { FBody.PathPart.RemoveEmptyFolder = stored; }
  bool RemoveEmptyFolder() const { return FBody.PathPart.RemoveEmptyFolder != 0; }
  std::vector<std::string>& Masks() { return FBody.Masks; }
  const std::vector<std::string>& Masks() const { return FBody.Masks; }

  // The files found by the last collection, in the order found.
  const TFileInfo& Files(int index) const { return *FFileList.at(static_cast<std::size_t>(index)); }
  int FileCount() const { return static_cast<int>(FFileList.size()); }
  void ClearFileList() { FFileList.clear(); }
  std::vector<std::string> FoundSubfolders() const override { return FFolderList; }

  // The two steps of the walk: a folder's files mask by mask, then its subfolders.
  void SearchFolder(const std::string& folder);
  // Records and reports the files of `folder` that match `mask`; with `subfolders`,
  // also appends the subfolders that the search finds.
  void SearchFiles(const std::string& folder, const std::string& mask,
                   std::vector<std::string>* subfolders = nullptr);

protected:
  void SetBody(const plugin::ItemRecord& record) override {
    FBody = std::get<plugin::FolderBody>(record.Body);
  }

private:
  // Appends the subfolders of `folder`, folder links left out, in listing order.
  void ListSubfolders(const std::string& folder, std::vector<std::string>& subfolders) const;
  // A path the walk recorded, relative to the folder it walked; empty for that folder.
  std::string BelowRoot(const std::string& path) const;
  TFoundFilePaths FoundFile(const TFileInfo& file) const;
  // Removes the folder at `path` only when its final path is `finalPath`, and says
  // what became of it.
  void RemoveFolder(const std::string& path, const std::string& finalPath) const;

  std::vector<std::unique_ptr<TFileInfo>> FFileList;
  plugin::FolderBody FBody;
  std::vector<std::string> FFolderList;
  // Why the last collection refused the path, which the clean says again; empty when
  // it did not.
  std::string FRefusal;
  // The folder the last collection walked, macros expanded, and that folder as it was.
  std::string FRoot;
  TSearchedFolder FSearched;
};
