#pragma once
// The least a walk over a folder tree and a registry branch costs: the platform's
// enumeration calls alone, one listing per folder and one open per key, with nothing
// kept and nothing reported. The preview's scan is measured against it. And the least
// a check of found files costs, each opened as the clean opens it.

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

struct WalkTotals {
  std::int64_t Folders = 0;
  std::int64_t Files = 0;
  std::int64_t FileBytes = 0;
  std::int64_t Keys = 0;
  std::int64_t Values = 0;
  std::int64_t ValueBytes = 0;
};

// Every file below `folder`, subfolders included; folder links are not followed.
void WalkFolderTree(const std::string& folder, WalkTotals& totals);
// A folder item's searches alone, with one mask: in each folder the mask's, then a
// listing for the subfolders; adds the files matched to `found` and keeps nothing else.
void SearchAsAFolderItem(const std::string& folder, const char* mask, std::int64_t& found);
// Every value of the key `path` below `root` and of all its subkeys.
void WalkRegistryBranch(HKEY root, const std::string& path, WalkTotals& totals);

// Opens each file as the clean does (for deletion and its attributes, sharing it
// fully, not following a final link), reads its attributes and its final path, and
// closes it: the calls the access check cannot do without. Returns how many opened.
std::int64_t OpenFilesAsTheClean(const std::vector<std::string>& paths);
