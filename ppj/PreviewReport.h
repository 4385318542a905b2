#pragma once
// What `preview` reports of a collection: the table with its totals, the list of the
// entries found as CSV, and all of it as JSON for scripts. Free of the platform.

#include "plugin/ItemRecordFormat.h"
#include "preview/FoundEntries.h"

#include <cstdint>
#include <string>
#include <vector>

namespace plugin {

// A collection's results beside the items it collected.
struct PreviewReport {
  const std::vector<ItemRecord>& Items;    // every item read, in order
  const std::vector<ItemFigures>& Figures; // of the items collected: fewer after an error
  const std::vector<ItemNote>& Notes;
  const FoundSet& Found; // empty unless listed
};

// A file, registry value or whole key found, as the list names it.
struct ListedEntry {
  int ItemNumber = 0;
  std::string Kind; // "file", "registry value" or "registry key"
  std::string Path;
  std::int64_t Size = 0; // a key's is 0: its values are listed with their own sizes
};

// What each column of preview's table counts, and of clean's table of what became of
// it, for their headings and for --help.
extern const char kPreviewColumns[];
extern const char kCleanColumns[];

// The entries found in order, item after item; a whole key before its values.
std::vector<ListedEntry> ListedEntries(const PreviewReport& report);
// The column legend, the heading, a row per item collected, then the totals as the
// editor's preview window labels them.
std::string PreviewTable(const PreviewReport& report);
// "item,kind,path,size" and a line per entry, lines ended by CR LF.
std::string PreviewListCsv(const std::vector<ListedEntry>& entries);
// {"items": [...], "total": {...}, "endedByError": ..., and "entries": [...] when asked
// for}; texts and paths written as dump writes them.
std::string PreviewJson(const PreviewReport& report, bool endedByError, bool withEntries);

} // namespace plugin
