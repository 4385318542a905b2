#pragma once
// Items in the editor's own clipboard format: the bytes of a plug-in file that holds
// them, so that reading them back is the file reader, bounds checks and all.

#include "plugin/PlugInRecords.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace plugin {

// The stored bytes of the items; empty when they would not give back the very items
// (a path too long for its field, cut, would name another place): such items go as
// text alone.
std::vector<std::uint8_t> EncodeClipboardItems(const std::vector<ItemRecord>& items);
// The items, or nothing when the bytes are not a complete plug-in.
std::optional<std::vector<ItemRecord>> DecodeClipboardItems(const std::uint8_t* bytes, std::size_t size);

// The first path or mask of the items that Windows reads as another: a name ending in
// a dot or a blank, which it drops, or a mask with its DOS wildcards "<", ">" and "\"".
// Pasted, it would make an item that removes other files than it shows. Empty when
// there is none.
std::string TextWindowsReadsOtherwise(const std::vector<ItemRecord>& items);

} // namespace plugin
