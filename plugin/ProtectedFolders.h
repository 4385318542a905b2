#pragma once
// The system folders that no plug-in may empty, and those where no item may delete
// anything at all, with the other ways a path can reach them.

#include <string>

namespace plugin {

enum class FolderProtection {
  NeverEmptied, // no folder item may delete every file in and below it
  NeverTouched, // no item may delete anything in or below it
  Cleanable,    // a folder in a never-touched one that any item may clean
};

struct ProtectedFolder {
  const char* Path; // a macro's folder or "?:\..." on any drive; "*" is anyone's name
  FolderProtection Protection;
  const char* Role; // what the folder is, for the messages: "the Windows folder"
};

// The never-touched folder that the item's path lies in or at, else the never-emptied
// folder that it names; null when neither, or when the path lies in a cleanable
// folder. A path that begins with a macro is judged as the macro expands where its
// folder is known (%INST% is %WINDOWS%\Installer); one written out is judged by name,
// in any case, on any drive or on a drive's administrative share, by the folders' 8.3
// names too, with final dots and blanks dropped as the file system drops them, and a
// folder's stream named after it ("System32::$INDEX_ALLOCATION") taken for the folder.
const ProtectedFolder* ProtectedFolderOf(const std::string& path);

// The never-touched folder that a walk of the folder at `path` enters: one below it,
// judged as ProtectedFolderOf judges; for a drive's root, which may hold the Windows
// folder, the first of them. Null when the walk enters none.
const ProtectedFolder* NeverTouchedFolderBelow(const std::string& path);

} // namespace plugin
