#pragma once
// Names compared as a file system compares them: without regard to case, for the
// letters beyond A to Z too ("Ärger" and "ärger" are one name on NTFS).

#include <string>
#include <string_view>

namespace plugin {

// UTF-8 text with each capital of Latin-1, Latin Extended-A, Greek and Cyrillic, and
// A to Z, made its small letter, one letter for one ("ß" stays, as file systems keep
// it apart from "ss"). Bytes that are no UTF-8 stay as they are.
std::string CaseFolded(std::string_view utf8);

} // namespace plugin
