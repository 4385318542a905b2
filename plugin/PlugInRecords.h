#pragma once
// A whole plug-in as plain records: the header and every item's stored fields, read
// and written with the item records' own codec, and nothing else. The
// records need no operating system, so that the text form, the checks and the fuzzer
// run anywhere.

#include "plugin/PlugInReader.h"
#include "plugin/TextLimits.h"

#include <string>
#include <vector>

namespace plugin {

struct PlugInRecords {
  PlugInHeader Header; // its ItemCount is what the file said; writing counts Items
  std::vector<ItemRecord> Items;
};

// Reads what the editor's Open reads: the header and the complete items before any
// damage. The outcome says whether, and where, the file is damaged.
PlugInReadResult ReadPlugInRecords(TStream& stream, PlugInRecords& records);

// The item's description, as the editor's list shows it.
std::string DescribeItem(const ItemRecord& item);
// What the description leaves out, for the list's Details column: a registry item's
// root key, a folder item's masks and whether it removes empty subfolders; nothing
// for a file item.
std::string ItemDetails(const ItemRecord& item);

// The texts that do not fit their fields, named as the editor's save names them.
std::vector<StoredText> OverlongTexts(const PlugInRecords& records);

// The bytes the editor's Save writes for these records: the header with the number
// of items, then each record. Names that do not fit are cut and masks that do not
// fit are left out whole; a caller refuses overlong paths and keys first.
std::vector<std::uint8_t> EncodePlugIn(const PlugInRecords& records);

} // namespace plugin
