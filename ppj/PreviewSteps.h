#pragma once
// The steps of the preview command that the clean command takes too: the folder table
// for the run, and the plug-in read and collected.

#include "plugin/PlugInRecords.h"
#include "ppj/PreviewReport.h"
#include "preview/ItemByItemCollection.h"

#include <iosfwd>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plugin {

// The system folder table the items expand their macros with, for the run's length,
// unless the process has one already.
struct FolderTable {
  FolderTable();
  ~FolderTable();
  FolderTable(const FolderTable&) = delete;
  FolderTable& operator=(const FolderTable&) = delete;
  const bool Made;
};

// A plug-in read with the editor's reader into its items, and collected item by item.
struct CollectedPlugIn {
  std::vector<ItemRecord> Records;
  std::vector<std::unique_ptr<TCleanObj>> Items; // made of the records
  CollectionResult Result;
  bool Damaged = false; // only the items before the damage were read

  PreviewReport Report() const { return {Records, Result.Items, Result.Notes, Result.Found}; }
};

// Reads the plug-in (a .ppj or its JSON form) from the bytes of the file `input` and
// collects it, with each item's failures on `err`. Nothing when the bytes are neither,
// which `err` then says. Needs a FolderTable.
std::optional<CollectedPlugIn> CollectPlugIn(const std::string& input, const std::vector<std::uint8_t>& bytes,
                                             bool listFound, std::ostream& err);

} // namespace plugin
