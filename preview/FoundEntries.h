#pragma once
// What a collection found, item by item: each item's figures, the files and registry
// values themselves, and what each item reported as a failure or a refusal. Every
// folder and key that holds something found is kept once, as a place, and each entry
// names its place by number, so that hundreds of thousands of entries stay small.
// Free of the platform.

#include "cleanobjs/FileAccess.h"

#include <cstdint>
#include <string>
#include <vector>

namespace plugin {

struct ItemFigures {
  std::int64_t Files = 0;
  std::int64_t FileBytes = 0;
  std::int64_t Values = 0;
  std::int64_t ValueBytes = 0;
  // Whole keys there to remove; their values count in Values as well. The editor's
  // windows count values alone.
  std::int64_t Keys = 0;

  ItemFigures& operator+=(const ItemFigures& other) {
    Files += other.Files;
    FileBytes += other.FileBytes;
    Values += other.Values;
    ValueBytes += other.ValueBytes;
    Keys += other.Keys;
    return *this;
  }
  bool operator==(const ItemFigures&) const = default;
};

struct FoundEntry {
  std::string Name;         // a file's name; a registry value's name (empty: the default value)
  std::int64_t Size = 0;
  std::uint32_t Place = 0;  // in FoundSet::Places: a file's folder, a value's key
  std::int32_t ItemNumber = 0; // 1-based, in plug-in order
  bool IsFile = true;       // a file, or else a registry value
  FileAccess Access = FileAccess::Unchecked;
};

struct FoundSet {
  // A folder as the item searched it, without a final "\" unless it is a root
  // ("C:\"); a key as RegistryKeyPlace gives it.
  std::vector<std::string> Places;
  std::vector<FoundEntry> Entries; // in the order found, item after item
  // The full path: the place and the name with one "\" between them.
  std::string PathOf(const FoundEntry& entry) const;
};

struct ItemNote {
  int ItemNumber = 0;
  std::string Text; // what the item reported as a failure or a refusal
};

// A key as one path from its root key's name, with one "\" between its parts, however
// the key path was typed: "HKEY_CURRENT_USER\Software\Key". A root key that is none of
// the five is written as its number, "0x80000009".
std::string RegistryKeyPlace(std::uint32_t rootKey, const std::string& keyPath);

// A text as one field of a CSV line: in quotes, each quote doubled.
std::string CsvField(const std::string& text);
// Every entry, in order, as the list of found files and values is written:
// "item,kind,path,size" and a line per entry, kind "file" or "registry value", lines
// ended by CR LF.
std::string FoundListCsv(const FoundSet& found);

} // namespace plugin
