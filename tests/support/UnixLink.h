#pragma once
// Unix symbolic links inside the prefix's drive, as a user of Wine makes them, for
// tests of code that must treat links as the system does.

#include <string>

// The Unix path of a Windows path under Wine; empty elsewhere.
std::string UnixPathOf(const std::string& path);

// Makes a symbolic link at `link` leading to `target` with the system's own ln; false
// when that cannot be done (not under Wine) or the link does not appear.
bool MakeUnixLink(const std::string& link, const std::string& target);

// Makes the folder `name` in `parent` with the system's own mkdir, beside an entry whose
// name differs only in letter case (which the Windows calls would take for it); false
// when that cannot be done or the folder does not appear.
bool MakeUnixFolder(const std::string& parent, const std::string& name);

// Removes the link itself with the system's own rm, never what it leads to; false when
// that cannot be done or the link stays.
bool RemoveUnixLink(const std::string& link);
