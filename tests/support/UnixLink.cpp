#include "tests/support/UnixLink.h"

#include <windows.h>

std::string UnixPathOf(const std::string& path) {
  using Converter = char*(CDECL*)(const wchar_t*);
  const auto convert = reinterpret_cast<Converter>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
  if (convert == nullptr) return {};
  std::wstring wide(path.size() + 1, L'\0');
  wide.resize(static_cast<std::size_t>(MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide.data(),
                                                           static_cast<int>(wide.size()))));
  char* unix = convert(wide.c_str());
  if (unix == nullptr) return {};
  std::string result = unix;
  HeapFree(GetProcessHeap(), 0, unix);
  return result;
}

namespace {

// Starts a program of the Unix side with a command line in UTF-8, as Unix paths are,
// which Wine hands on in UTF-8 again; its characters must have an ANSI form. (Started
// with CreateProcessW, the tool upsets the tests' desktop: the windows of the next
// test are not made.) Wine cannot wait on a Unix process, so the caller awaits what
// it makes.
bool StartUnixTool(const std::string& command) {
  std::wstring wide(command.size() + 1, L'\0');
  wide.resize(static_cast<std::size_t>(
      MultiByteToWideChar(CP_UTF8, 0, command.c_str(), -1, wide.data(), static_cast<int>(wide.size()))));
  std::string ansi(wide.size() * 2, '\0');
  ansi.resize(static_cast<std::size_t>(WideCharToMultiByte(CP_ACP, 0, wide.c_str(), -1, ansi.data(),
                                                           static_cast<int>(ansi.size()), nullptr, nullptr)));
  STARTUPINFOA startup{sizeof startup};
  PROCESS_INFORMATION process{};
  if (!CreateProcessA(nullptr, ansi.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process))
    return false;
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return true;
}

template <class Done> bool AwaitEffect(Done done) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    if (done()) return true;
    Sleep(50); // polls for what the tool makes, for at most five seconds
  }
  return false;
}

} // namespace

bool MakeUnixLink(const std::string& link, const std::string& target) {
  const std::string unixTarget = UnixPathOf(target);
  const std::string unixLink = UnixPathOf(link);
  if (unixTarget.empty() || unixLink.empty()) return false;
  if (!StartUnixTool("Z:\\bin\\ln -s \"" + unixTarget + "\" \"" + unixLink + "\"")) return false;
  return AwaitEffect([&] { return GetFileAttributesA(link.c_str()) != INVALID_FILE_ATTRIBUTES; });
}

bool MakeUnixFolder(const std::string& parent, const std::string& name) {
  const std::string unixParent = UnixPathOf(parent);
  if (unixParent.empty()) return false;
  if (!StartUnixTool("Z:\\bin\\mkdir \"" + unixParent + "/" + name + "\"")) return false;
  // Listed under its own name: opened by name, the other entry would answer for it.
  return AwaitEffect([&] {
    WIN32_FIND_DATAA found{};
    const HANDLE search = FindFirstFileA((parent + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return false;
    bool listed = false;
    do listed = listed || name == found.cFileName;
    while (FindNextFileA(search, &found));
    FindClose(search);
    return listed;
  });
}

bool RemoveUnixLink(const std::string& link) {
  // Wine removes a link to a folder neither as a folder nor as a file.
  const std::string unixLink = UnixPathOf(link);
  if (unixLink.empty() || !StartUnixTool("Z:\\bin\\rm -f \"" + unixLink + "\"")) return false;
  return AwaitEffect([&] { return GetFileAttributesA(link.c_str()) == INVALID_FILE_ATTRIBUTES; });
}
