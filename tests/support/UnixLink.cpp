#include "tests/support/UnixLink.h"

#include <windows.h>

std::string UnixPathOf(const std::string& path) {
  using Converter = char*(CDECL*)(const wchar_t*);
  const auto convert = reinterpret_cast<Converter>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
  if (convert == nullptr) return {};
  const std::wstring wide(path.begin(), path.end());
  char* unix = convert(wide.c_str());
  if (unix == nullptr) return {};
  std::string result = unix;
  HeapFree(GetProcessHeap(), 0, unix);
  return result;
}

namespace {

// Runs one of the system's own commands on a Unix path, and waits until `done` holds.
bool RunUnixCommand(const std::string& program, const std::string& unixPath, const std::string& argument,
                    bool (*done)(const std::string&), const std::string& path) {
  std::string command = "Z:\\bin\\" + program + " " + argument + " \"" + unixPath + "\"";
  STARTUPINFOA startup{sizeof startup};
  PROCESS_INFORMATION process{};
  if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process))
    return false;
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  // Wine cannot wait on a Unix process, so its effect is awaited instead.
  for (int attempt = 0; attempt < 100; ++attempt) {
    if (done(path)) return true;
    Sleep(50); // polls for the effect, for at most five seconds
  }
  return false;
}

bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }
bool Gone(const std::string& path) { return !Exists(path); }

} // namespace

bool MakeUnixLink(const std::string& link, const std::string& target) {
  const std::string unixTarget = UnixPathOf(target);
  const std::string unixLink = UnixPathOf(link);
  if (unixTarget.empty() || unixLink.empty()) return false;
  return RunUnixCommand("ln", unixLink, "-s \"" + unixTarget + "\"", Exists, link);
}

bool RemoveUnixLink(const std::string& link) {
  // Wine removes a link to a folder neither as a folder nor as a file.
  const std::string unixLink = UnixPathOf(link);
  return !unixLink.empty() && RunUnixCommand("rm", unixLink, "-f", Gone, link);
}
