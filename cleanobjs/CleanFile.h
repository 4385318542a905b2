#pragma once
// The file clean item: one path, which may hold system folder macros.

#include "cleanobjs/CleanObjs.h"
#include "cleanobjs/FileDeletion.h"
#include "cleanobjs/FileInfo.h"

class TCleanFile : public TCleanObj {
public:
  TCleanFile(std::string name, std::string fileName);

  // The size of what the last collection found; 0 when it found nothing.
  std::int64_t GetSize() override;
  // Finds the first entry that matches the expanded path, folders and hidden,
  // system and read-only entries included, and reports it.
  void CollectInfo() override;
  // Deletes the file found by the last collection, or leaves it for the restart
  // when it cannot be deleted now; a found folder is left alone, and so is a file
  // that is no longer right inside the folder it was found in (a link on the way, or
  // the folder replaced since).
  void Clean() override;
  // What the clean would do with the file found, as its own checks tell, changing
  // nothing: one access, or none when nothing was found.
  std::vector<FileAccess> CheckAccess() override;

  plugin::ItemRecord Record() const override { return {Name(), FBody}; }

  const TFileInfo& FileInfo() const { return FFileInfo; }
  const std::string& FileName() const { return FBody.Path; }

protected:
  void SetBody(const plugin::ItemRecord& record) override {
    FBody = std::get<plugin::FileBody>(record.Body);
  }

private:
  TFoundFilePaths FoundFile() const;

  TFileInfo FFileInfo;
  plugin::FileBody FBody;
  // Why the last collection refused the path, which the clean says again; empty when
  // it did not.
  std::string FRefusal;
  // The folder the file was found in, as it was then.
  TSearchedFolder FFolder;
};
