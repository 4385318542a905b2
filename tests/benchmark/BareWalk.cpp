/*
 * Walks a folder tree and a registry branch with the platform's enumeration calls alone, adding
 * counts and sizes into the caller's WalkTotals. It also repeats a folder item's two searches per
 * folder with one mask, and opens a list of files with the clean's access and flags. Each walker
 * gathers a folder's subfolders first and recurses only once its search handle is closed, so a
 * walk holds one find handle at a time.
 */
#include "tests/benchmark/BareWalk.h"

#include "framework/UniqueHandle.h"

#include <vector>

void WalkFolderTree(const std::string& folder, WalkTotals& totals) {
  ++totals.Folders;
  std::vector<std::string> subfolders;
  {
    WIN32_FIND_DATAA entry{};
    unique_hfind search(FindFirstFileExA((folder + "\\*.*").c_str(), FindExInfoStandard, &entry,
                                         FindExSearchNameMatch, nullptr,
                                         FIND_FIRST_EX_LARGE_FETCH));
    // An unreadable or vanished folder still counts in Folders but adds no files.
    if (!search) return;
    do {
      if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        // Only the entries "." and ".." are skipped; a name such as ".cache" still counts as a
        // subfolder.
        const bool dots = entry.cFileName[0] == '.' &&
                          (entry.cFileName[1] == 0 ||
                           (entry.cFileName[1] == '.' && entry.cFileName[2] == 0));
        // A directory with a reparse point is a link, so a folder linked back to an ancestor is
        // not walked again.
        if (!dots && !(entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
          subfolders.push_back(folder + "\\" + entry.cFileName);
        continue;
      }
      ++totals.Files;
      // The size comes in two 32-bit halves, and the high half is widened before the shift so it
      // is kept: high 1 and low 5 give 4294967301.
      totals.FileBytes += (static_cast<std::int64_t>(entry.nFileSizeHigh) << 32) | entry.nFileSizeLow;
    } while (FindNextFileA(search.get(), &entry));
  }
  for (const std::string& subfolder : subfolders) WalkFolderTree(subfolder, totals);
}

void WalkRegistryBranch(HKEY root, const std::string& path, WalkTotals& totals) {
  unique_hkey key;
  // A key that cannot be opened adds nothing, not even to Keys. After a failure, what put()
  // received is not a handle, so it is released rather than closed.
  if (RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, key.put()) != ERROR_SUCCESS) {
    key.release();
    return;
  }
  ++totals.Keys;
  // This holds the longest value name the registry allows plus its terminating zero, and therefore
  // any key name, so both loops share it.
  char name[16384];
  for (DWORD index = 0;; ++index) {
    DWORD length = sizeof name;
    if (RegEnumKeyExA(key.get(), index, name, &length, nullptr, nullptr, nullptr, nullptr) !=
        ERROR_SUCCESS)
      break;
    // Subkeys are walked before this key's values. Each is opened relative to this key by its bare
    // name.
    WalkRegistryBranch(key.get(), name, totals);
  }
  for (DWORD index = 0;; ++index) {
    DWORD length = sizeof name;
    DWORD size = 0;
    // With no data buffer, RegEnumValueA only reports the data's size, so values are counted
    // without being read.
    if (RegEnumValueA(key.get(), index, name, &length, nullptr, nullptr, nullptr, &size) !=
        ERROR_SUCCESS)
      break;
    ++totals.Values;
    totals.ValueBytes += size;
  }
}

void SearchAsAFolderItem(const std::string& folder, const char* mask, std::int64_t& found) {
  WIN32_FIND_DATAA entry{};
  {
    unique_hfind search(FindFirstFileExA((folder + "\\" + mask).c_str(), FindExInfoStandard, &entry,
                                         FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH));
    if (search)
      do {
        // Only files that match the mask count. Matching folders are left to the second search.
        if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) ++found;
      } while (FindNextFileA(search.get(), &entry));
  }
  std::vector<std::string> subfolders;
  {
    // This listing takes every entry rather than the mask's, since subfolders must be found
    // whatever their names.
    unique_hfind search(FindFirstFileExA((folder + "\\*.*").c_str(), FindExInfoStandard, &entry,
                                         FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH));
    if (search)
      do {
        const std::string name = entry.cFileName;
        if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && name != "." && name != "..")
          subfolders.push_back(folder + "\\" + name);
      } while (FindNextFileA(search.get(), &entry));
  }
  for (const std::string& subfolder : subfolders) SearchAsAFolderItem(subfolder, mask, found);
}

std::int64_t OpenFilesAsTheClean(const std::vector<std::string>& paths) {
  std::int64_t opened = 0;
  // One buffer of MAX_PATH wide characters, reused for every file.
  std::wstring finalPath(MAX_PATH, L'\0');
  for (const std::string& path : paths) {
    // BACKUP_SEMANTICS lets folders open as well as files, and OPEN_REPARSE_POINT opens a link
    // itself rather than its target.
    const unique_hfile file(CreateFileA(
        path.c_str(), DELETE | FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES,
        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
        FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (!file) continue;
    FILE_BASIC_INFO basic{};
    if (!GetFileInformationByHandleEx(file.get(), FileBasicInfo, &basic, sizeof basic)) continue;
    const DWORD length = GetFinalPathNameByHandleW(file.get(), finalPath.data(),
                                                   static_cast<DWORD>(finalPath.size()),
                                                   FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    // A return at least the buffer's size is the size needed rather than a path, so a path longer
    // than MAX_PATH does not count as opened.
    if (length > 0 && length < finalPath.size()) ++opened;
  }
  return opened;
}
