#pragma once
// Whole files in and out for the commands. A file is written beside its target and
// put in its place only once complete, so a failure leaves no partial file and
// replaces nothing.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace plugin {

// The file's bytes, or empty with `error` giving the reason (not naming the file).
std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::string& path, std::string& error);

// Writes the bytes in place of `path`; false with `error` set when it cannot. On Linux
// a file replaced keeps its permission bits; on Windows it keeps its attributes and
// security, a read-only one is refused, and a symbolic link stays a link to the file.
// A folder, or a link to one, is refused as MayReplace refuses it, and left as it is.
bool ReplaceFileWith(const std::string& path, const std::vector<std::uint8_t>& bytes,
                     std::string& error);
// False, with `error` "cannot write "PATH": it is a folder", when `path` is a folder or
// a link to one. A command asks before it does anything, so that an output it could
// not write costs nothing: no scan, and no deletion.
bool MayReplace(const std::string& path, std::string& error);
// Whether both paths name one existing file or folder, found through any links: by
// its identity on its volume, since different texts can name the same file.
bool SameEntry(const std::string& a, const std::string& b);
// Whether `path`, a name in `folder`, is no link and is an entry of `folder` itself, so
// that what is written to it stays in the folder.
bool IsPlainEntryOf(const std::string& path, const std::string& folder);

// Makes the folder unless it exists; false with `error` set when it cannot.
bool MakeFolder(const std::string& path, std::string& error);
// Whether anything, a file, a folder or a link, has this path.
bool PathExists(const std::string& path);
// The name in the folder, with the system's separator between them.
std::string PathInFolder(const std::string& folder, const std::string& name);

} // namespace plugin
