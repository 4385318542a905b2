#pragma once
// The rules by which a path or a mask that a file or folder item holds is judged,
// without the platform: which paths name their place whatever the current folder is,
// which names and masks Windows reads otherwise than they show.

#include <bitset>
#include <string>

// The bytes that begin a double-byte character in the code page a text is in. In a
// double-byte code page (932, say) the byte of "\\" can be the second byte of a
// character, which is no separator. Made empty, it stands for a single-byte page.
class TLeadBytes {
public:
  void AddRange(unsigned char first, unsigned char last);
  bool IsLead(char c) const { return FLead.test(static_cast<unsigned char>(c)); }

private:
  std::bitset<256> FLead;
};

// A path that names its place whatever the current drive and folder are: a drive
// letter, ":" and "\" ("C:\" included, "C:" not), or "\\server\share" with or
// without a final "\" and what follows it. An item searches and deletes only there.
// A segment of dots alone ("." and "..", which lead elsewhere, and "...") makes it no
// full path, and so do the "\\?\" and "\\.\" namespaces of devices, pipes and raw
// volumes.
bool IsFullPath(const std::string& path, const TLeadBytes& lead = {});

// A mask that holds "\" or "/", or is "." or "..": searched, it would find the files
// of another folder.
bool MaskNamesAnotherFolder(const std::string& mask, const TLeadBytes& lead = {});

// Whether a segment of the path ends in a dot or a blank ("C:\t\old.txt.",
// "C:\t\report.docx ", "C:\a. \b"), dots and blanks alone included. Windows drops
// them from a path's names, so such a path opens another entry than it shows: the
// items search and delete nothing by it.
bool HasNameTheSystemChanges(const std::string& path, const TLeadBytes& lead = {});

// A mask that the system would read as another: one ending in a dot or a blank
// ("*.", "*.* "), or holding the DOS wildcards "<", ">" or "\"" that the directory
// search takes for other wildcards. The items do not search it.
bool MaskTheSystemReadsOtherwise(const std::string& mask);

// Whether a name from a directory search names an entry of that folder. The ANSI
// search functions make names from Unicode ones by best fit, so that a name may come
// back holding "\", "/" or ":", or as "." or "..": joined to its folder, such a
// name leads elsewhere. A name ending in a dot or a blank (a Unix name under Wine,
// or one made through "\\?\") is none either: opened by its path, it is another entry.
bool IsPlainEntryName(const std::string& name, const TLeadBytes& lead = {});
