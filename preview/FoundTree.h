#pragma once
// What a collection found, as the Preview Details window shows it: the tree of the
// folders and keys that hold the entries, and the entries in an order of the user's
// choosing. Folders hang below their drive ("C:\"), keys below their root key; each
// node counts the entries in it and below it, and its children come largest first. A
// chain of nodes that hold no entry of their own and lead to one child each shows as
// one node ("C:\users\me\Temp"). The tree keeps numbers, not copies: an entry is its
// index in the set it was made from. Free of the platform.

#include "preview/FoundEntries.h"

#include <cstdint>
#include <string>
#include <vector>

namespace plugin {

struct FoundTreeNode {
  std::string Label;                   // its part of the path: "Temp", "C:\users\me"
  ItemFigures Figures;                 // of the entries in it and below it
  std::vector<std::uint32_t> Children; // largest first, then by label
};

class TFoundTree {
public:
  // The tree of the entries of item `itemNumber` (1-based), or of every item for 0.
  TFoundTree(const FoundSet& found, int itemNumber);

  const std::vector<std::uint32_t>& Roots() const { return FRoots; }
  const FoundTreeNode& Node(std::uint32_t node) const { return FNodes[node]; }
  // The entries in the node and below it, as indices into the set's entries, in the
  // order found.
  std::vector<std::uint32_t> EntriesUnder(std::uint32_t node) const;
  // Every entry of the tree, in the order found.
  std::vector<std::uint32_t> AllEntries() const;

private:
  struct Builder;
  std::vector<FoundTreeNode> FNodes;
  std::vector<std::uint32_t> FRoots;
  // The tree's entries, each node's in one run: those in it, then its children's.
  std::vector<std::uint32_t> FEntries;
  // Where each node's run begins and ends in FEntries.
  std::vector<std::pair<std::uint32_t, std::uint32_t>> FRuns;
};

// "Temp  (1,234 files, 5,678 KB)", or for a key "Key  (12 values, 3 KB)".
std::string NodeText(const FoundTreeNode& node);

// The columns of the entry list, in their order there.
enum class EntryColumn : std::uint8_t { Name, Size, Item, Folder, Access };

// Orders the entries (indices into the set's entries) by the column, the smallest first
// or last; entries alike in the column keep the order found. Names and folders compare
// without regard to the case of ASCII letters.
void SortEntries(std::vector<std::uint32_t>& entries, const FoundSet& found, EntryColumn column,
                 bool descending);

} // namespace plugin
