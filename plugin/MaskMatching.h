#pragma once
// What a folder item's mask finds when the system searches a folder with it.

#include <string>

// Whether a directory search with this mask finds every file of a folder. It is a
// safety check, so where the systems differ it answers yes if any of them would:
// - Win32 drops the mask's final dots and blanks, and takes "*.*" for "*";
// - Windows turns "?" into ">" (one character, or none at a dot or at the end),
//   a "." before "?", "*" or the end into "\"" (a dot, or none at the end), and a "*"
//   before "." into "<" (any characters short of the name's last dot);
// - Wine matches "*" and "?" plainly, reads "<", ">" and "\"" as "*", "?" and ".",
//   and ignores the mask's final dots and stars once the name is used up;
// - a file is also found by its 8.3 short name, so "????????.???" finds every file.
// A mask with any character other than wildcards, dots and blanks finds no file that
// lacks that character, and is answered at its first such character.
bool MatchesEveryName(const std::string& mask);
