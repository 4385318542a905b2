#pragma once
// Deleting what a file or folder item found, the way both items do it. Each entry is
// opened first and checked through that handle: it is deleted only when it still lies
// where the item found it, with no link on the way, so that a folder replaced by a link
// after the check cannot lead a deletion elsewhere (the handle pins what was checked).
// What cannot go now is left for the restart, where it is checked for links again as
// the list is handed over.

#include "cleanobjs/CleanMessages.h"
#include "cleanobjs/FileAccess.h"

#include <cstdint>
#include <string>

enum class DeletionResult { Deleted, NoSuchFile, Deferred, ReachedThroughLink };
// The result as the items report it to their window.
EntryOutcome OutcomeOf(DeletionResult result);

// The folder an item searched, taken when the search begins: where the system keeps
// it, links on the way to it followed (the user named it), and which folder it is.
// Every entry below it must show this final path followed by its own path below the
// folder, and the clean acts only while the folder at the path is still this one: a
// folder replaced by a link meanwhile holds files of the same names that were never
// listed.
struct TSearchedFolder {
  std::string FinalPath; // empty when the folder could not be opened: nothing matches it
  std::uint32_t Volume = 0;
  std::uint64_t FileIndex = 0;
};
TSearchedFolder IdentifyFolder(const std::string& folder);
// Whether the folder at `folder` is the one identified, by its volume and file id.
bool IsStillFolder(const TSearchedFolder& searched, const std::string& folder);

// The final path that an entry at `relative` below a folder of final path
// `folderFinal` has when nothing on the way is a link. `relative` is "\"-separated
// long names, as the directory search gives them; empty for the folder itself.
std::string FinalPathBelow(const std::string& folderFinal, const std::string& relative);

// A found file as the clean takes it: the path it was found at, and the final path it
// has while nothing on the way to it is a link.
struct TFoundFilePaths {
  std::string Path;
  std::string FinalPath;
};

// Deletes the file at `path` when its final path is `finalPath` (letter case ignored)
// and it is not itself a link, clearing its read-only, hidden and system attributes
// first. A folder or a vanished entry is left alone (NoSuchFile); a file that is in
// use or refuses deletion is added to the restart list (once, whatever its case) by
// `finalPath`, the file that was found, whatever the path found names elsewhere.
DeletionResult DeleteFileOrDefer(const std::string& path, const std::string& finalPath);
// What DeleteFileOrDefer would do with the file, told by its own open and checks, with
// the file closed again unchanged: Now, AtRestart (in use), Refused (to be left for the
// restart all the same), ThroughLink or Gone (a folder included).
FileAccess CheckFileAccess(const std::string& path, const std::string& finalPath);

// Removes the folder at `path` the same way when it is empty; one that still holds
// anything, or cannot be opened, is added to the restart list (each time).
DeletionResult RemoveFolderOrDefer(const std::string& path, const std::string& finalPath);
