// The program at the display scales of most machines: at each, a program of its own
// (FitAtScale.cpp) opens every window and dialog and reports the texts they cut off
// and the windows larger than a screen common at that scale.

#include "tests/support/TempFolder.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace {
const char* const kDesktopKey = "Software\\Wine\\Explorer\\Desktops";
// A Wine desktop of the program's own, larger than the largest window at 200 % (on the
// tests' desktop of 1280 x 1024 Wine would cut such a window to the desktop's size).
const char* const kDesktop = "VarnexScales";

// The display scale of the processes started while it lives, and the size of their
// desktop; 100 % again afterwards, whatever happens, as the settings belong to the
// tests' whole Wine prefix.
class DisplayScale {
public:
  DisplayScale() { RegSetKeyValueA(HKEY_CURRENT_USER, kDesktopKey, kDesktop, REG_SZ, "2560x1600", 10); }
  ~DisplayScale() {
    Set(96);
    RegDeleteKeyValueA(HKEY_CURRENT_USER, kDesktopKey, kDesktop);
  }
  DisplayScale(const DisplayScale&) = delete;
  DisplayScale& operator=(const DisplayScale&) = delete;
  void Set(DWORD dpi) {
    RegSetKeyValueA(HKEY_CURRENT_USER, "Control Panel\\Desktop", "LogPixels", REG_DWORD, &dpi, sizeof dpi);
  }
};

std::string FolderOfThisProgram() {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string folder = path;
  return folder.substr(0, folder.find_last_of('\\') + 1);
}

// Runs fit_at_scale.exe on the program's desktop; its report, or why there is none.
std::string Misfits(UINT dpi, SIZE screen, const std::string& reportFile) {
  const std::string program = FolderOfThisProgram() + "fit_at_scale.exe";
  std::string commandLine = "\"" + program + "\" " + std::to_string(dpi) + " " + std::to_string(screen.cx) +
                            " " + std::to_string(screen.cy) + " \"" + reportFile + "\"";
  STARTUPINFOA startup{sizeof startup};
  startup.lpDesktop = const_cast<char*>(kDesktop);
  PROCESS_INFORMATION process{};
  if (!CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process))
    return "DPI " + std::to_string(dpi) + ": fit_at_scale.exe did not start\n";
  // Far longer than the run takes: only a window that never closes keeps it waiting.
  DWORD exitCode = 1;
  if (WaitForSingleObject(process.hProcess, 60000) != WAIT_OBJECT_0) TerminateProcess(process.hProcess, 1);
  GetExitCodeProcess(process.hProcess, &exitCode);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  if (exitCode != 0)
    return "DPI " + std::to_string(dpi) + ": fit_at_scale.exe ended with " + std::to_string(exitCode) + "\n";
  return ReadWholeFile(reportFile);
}
} // namespace

// 100 %, 125 %, 150 % and 200 %, with the screens common at the larger two.
TEST(DisplayScalesTest, EveryWindowShowsItsTextsWholeAndFitsTheScreen) {
  struct Scale {
    UINT dpi;
    SIZE screen;  // none at 0 x 0
  };
  const Scale scales[] = {{96, {0, 0}}, {120, {0, 0}}, {144, {1366, 768}}, {192, {1920, 1080}}};
  TempFolder folder;
  DisplayScale scale;
  std::string misfits;
  for (const Scale& each : scales) {
    scale.Set(each.dpi);
    misfits += Misfits(each.dpi, each.screen, folder.File("misfits-" + std::to_string(each.dpi) + ".txt"));
  }
  EXPECT_TRUE(misfits.empty()) << "texts cut off and windows too large:\n" << misfits;
}
