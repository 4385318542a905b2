// The program at the display scales of most machines: at each, a program of its own
// (FitAtScale.cpp) opens every window and dialog and reports the texts they cut off
// and the windows larger than a screen common at that scale.

#include "tests/support/TempFolder.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace {
const char* const kDesktopKey = "Software\\Wine\\Explorer\\Desktops";

// 100 %, 125 %, 150 % and 200 %, the larger two on the screens common at those scales.
// Each runs on a Wine desktop of the screen's size, a new one for each (a desktop keeps
// the size it started with): a window there must keep itself within the screen, as
// Wine would only cut it at the desktop's size and 14 pixels more.
struct Scale {
  UINT dpi;
  SIZE screen;
  const char* desktop;
};
const Scale kScales[] = {{96, {1280, 1024}, "VarnexAt96"},
                         {120, {1280, 1024}, "VarnexAt120"},
                         {144, {1366, 768}, "VarnexAt144"},
                         {192, {1920, 1080}, "VarnexAt192"}};

// The display scale of the processes started while it lives, and their desktops'
// sizes; 100 % again afterwards, whatever happens, as the settings belong to the
// tests' whole Wine prefix.
class DisplayScales {
public:
  DisplayScales() {
    for (const Scale& scale : kScales) {
      const std::string size = std::to_string(scale.screen.cx) + "x" + std::to_string(scale.screen.cy);
      RegSetKeyValueA(HKEY_CURRENT_USER, kDesktopKey, scale.desktop, REG_SZ, size.c_str(),
                      static_cast<DWORD>(size.size() + 1));
    }
  }
  ~DisplayScales() {
    Set(96);
    for (const Scale& scale : kScales) RegDeleteKeyValueA(HKEY_CURRENT_USER, kDesktopKey, scale.desktop);
  }
  DisplayScales(const DisplayScales&) = delete;
  DisplayScales& operator=(const DisplayScales&) = delete;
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

// Runs fit_at_scale.exe on the scale's desktop; its report, or why there is none.
std::string Misfits(const Scale& scale, const std::string& reportFile) {
  const std::string program = FolderOfThisProgram() + "fit_at_scale.exe";
  std::string commandLine = "\"" + program + "\" " + std::to_string(scale.dpi) + " " +
                            std::to_string(scale.screen.cx) + " " + std::to_string(scale.screen.cy) + " \"" +
                            reportFile + "\"";
  STARTUPINFOA startup{sizeof startup};
  startup.lpDesktop = const_cast<char*>(scale.desktop);
  PROCESS_INFORMATION process{};
  if (!CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process))
    return "DPI " + std::to_string(scale.dpi) + ": fit_at_scale.exe did not start\n";
  // Far longer than the run takes: only a window that never closes keeps it waiting.
  DWORD exitCode = 1;
  if (WaitForSingleObject(process.hProcess, 60000) != WAIT_OBJECT_0) TerminateProcess(process.hProcess, 1);
  GetExitCodeProcess(process.hProcess, &exitCode);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  if (exitCode != 0)
    return "DPI " + std::to_string(scale.dpi) + ": fit_at_scale.exe ended with " + std::to_string(exitCode) + "\n";
  return ReadWholeFile(reportFile);
}
} // namespace

TEST(DisplayScalesTest, EveryWindowShowsItsTextsWholeAndFitsTheScreen) {
  TempFolder folder;
  DisplayScales scales;
  std::string misfits;
  for (const Scale& scale : kScales) {
    scales.Set(scale.dpi);
    misfits += Misfits(scale, folder.File("misfits-" + std::to_string(scale.dpi) + ".txt"));
  }
  EXPECT_TRUE(misfits.empty()) << "texts cut off and windows too large:\n" << misfits;
}
