// Started by the display scales test at one scale, as
//   fit_at_scale.exe <dpi> <screen width> <screen height> <report file> [<sizes file>]
// It makes the program's
// windows as the program does, opens each window and dialog in turn over the sample
// plug-in, and writes to the report one line for every text that a control cuts off
// and every window larger than the screen, as
//   DPI 144: Registry Item Clean Editor: static 1003 "HKEY_LOCAL_MACHINE" needs 131 px, has 120
// and, when asked, each window's size to the sizes file. Exits with 0 once every window
// has been measured.

#include "app/Application.h"
#include "app/CheckPlugInFormUnit.h"
#include "app/PlugInAboutFormUnit.h"
#include "app/PlugInPropsFormUnit.h"
#include "app/PlugInTypeSelectFormUnit.h"
#include "app/VarnexFormUnit.h"
#include "cleanobjs/CleanRegistry.h"
#include "editors/FilenameEditorUnit.h"
#include "editors/FolderEditorUnit.h"
#include "editors/MaskEditorUnit.h"
#include "editors/RegKeySelectorUnit.h"
#include "editors/RegValueSelectorUnit.h"
#include "editors/RegistryItemEditorUnit.h"
#include "framework/CommandLine.h"
#include "framework/Dpi.h"
#include "preview/PlugInPreviewFormUnit.h"
#include "preview/PreviewDetailsFormUnit.h"
#include "res/resource.h"
#include "sysfolders/FolderViewFormUnit.h"
#include "sysfolders/SysFolders.h"
#include "sysfolders/Win32SysFolderSource.h"
#include "tests/app/TextFit.h"

#include <windows.h>
#include <commctrl.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {
// A window of the program and how a user opens it. The main window is open throughout.
struct Window {
  const char* name;
  std::function<HWND()> handle;
  std::function<void()> open;
};

void Command(UINT id) { SendMessageA(VarnexForm->Handle(), WM_COMMAND, id, 0); }

const std::vector<Window> kWindows = {
    {"Varnex", [] { return VarnexForm->Handle(); }, nullptr},
    {"About", [] { return PlugInAboutForm->Handle(); }, [] { Command(AboutAction); }},
    {"Properties", [] { return PlugInPropsForm->Handle(); }, [] { Command(PropertiesAction); }},
    {"Plug-In Item Type", [] { return PlugInTypeSelectForm->Handle(); },
     [] { PlugInTypeSelectForm->ShowModal(); }},
    {"Registry Item Clean Editor", [] { return RegItemEditor->Handle(); },
     [] {
       RegItemEditor->LoadFromItem(TCleanRegistry("Scales", plugin::kCurrentUser, plugin::RegistryKind::Value,
                                                  "\\Control Panel\\Desktop", "LogPixels"));
       RegItemEditor->ShowModal();
     }},
    {"Filename Editor", [] { return FilenameEditor->Handle(); },
     [] {
       FilenameEditor->SetFileName("%WINDOWS%\\VarnexSample.log");
       FilenameEditor->ShowModal();
     }},
    {"Folder with file masks", [] { return FolderEditor->Handle(); },
     [] {
       FolderEditor->ResetFields();
       FolderEditor->SetFolder("%WINTEMP%\\VarnexSample");
       FolderEditor->SetMasks({"*.tmp", "*.bak", "~*.*"});
       FolderEditor->ShowModal();
     }},
    {"Mask Editor", [] { return MaskEditor->Handle(); },
     [] {
       MaskEditor->SetMask("*.tmp");
       MaskEditor->ShowModal();
     }},
    {"Registry Key Selector", [] { return RegKeySelector->Handle(); }, [] { RegKeySelector->ShowModal(); }},
    // The value picker lists the values of the key in the registry item editor.
    {"RegValueSelector", [] { return RegValueSelector->Handle(); },
     [] { RegItemEditor->SelectValueNameButtonClick(); }},
    {"System Folders", [] { return FolderViewForm->Handle(); }, [] { FolderViewForm->ShowModal(); }},
    {"Plug-In Preview", [] { return PlugInPreviewForm->Handle(); }, [] { Command(PreviewSizeAction); }},
    {"Preview Details", [] { return PreviewDetailsForm->Handle(); }, [] { Command(PreviewDetailsAction); }},
    {"Check Plug-In", [] { return CheckPlugInForm->Handle(); }, [] { Command(CheckPlugInAction); }},
};

UINT Dpi = kDesignDpi;
SIZE Screen{};
std::vector<std::string> Report;
std::vector<std::string> Sizes;
const Window* Opening = nullptr;
bool Measured = false;

void Measure(const Window& window) {
  const HWND handle = window.handle();
  const std::string prefix = "DPI " + std::to_string(Dpi) + ": " + window.name + ": ";
  if (WindowDpi(handle) != Dpi)
    Report.push_back(prefix + "shown at " + std::to_string(WindowDpi(handle)) + " DPI");
  for (const std::string& cut : CutTexts(handle)) Report.push_back(prefix + cut);
  RECT rect{};
  GetWindowRect(handle, &rect);
  const SIZE size{rect.right - rect.left, rect.bottom - rect.top};
  Sizes.push_back(prefix + std::to_string(size.cx) + " x " + std::to_string(size.cy));
  if (size.cx > Screen.cx || size.cy > Screen.cy)
    Report.push_back(prefix + "window " + std::to_string(size.cx) + " x " + std::to_string(size.cy) +
                     " px, larger than a screen of " + std::to_string(Screen.cx) + " x " +
                     std::to_string(Screen.cy));
}

// Runs in the modal loop of the window being opened, once that waits for input.
void CALLBACK MeasureOpened(HWND, UINT, UINT_PTR timer, DWORD) {
  const HWND window = Opening->handle();
  if (!IsWindowVisible(window)) return;
  KillTimer(nullptr, timer);
  Measure(*Opening);
  Measured = true;
  PostMessageA(window, WM_CLOSE, 0, 0);
}

void OpenAndMeasure(const Window& window) {
  Opening = &window;
  Measured = false;
  const UINT_PTR timer = SetTimer(nullptr, 0, USER_TIMER_MINIMUM, MeasureOpened);
  window.open();
  if (!Measured) {
    KillTimer(nullptr, timer);
    Report.push_back("DPI " + std::to_string(Dpi) + ": " + window.name + ": did not open");
  }
}
} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  const std::vector<std::string> arguments = SplitCommandLine(GetCommandLineA());
  if (arguments.size() != 5 && arguments.size() != 6) return 2;
  Dpi = std::stoul(arguments[1]);
  Screen = {std::stoi(arguments[2]), std::stoi(arguments[3])};
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES | ICC_COOL_CLASSES};
  InitCommonControlsEx(&controls);
  SysFolderList = std::make_unique<TSysFolderList>(Win32SysFolderSource());
  CreateApplicationWindows();
  VarnexForm->Show({VARNEX_SAMPLE});
  for (const Window& window : kWindows) {
    if (window.open) OpenAndMeasure(window);
    else Measure(window);
  }
  DestroyApplicationWindows();
  SysFolderList.reset();
  if (arguments.size() == 6) {
    std::ofstream sizes(arguments[5], std::ios::binary);
    for (const std::string& line : Sizes) sizes << line << "\n";
  }
  std::ofstream file(arguments[4], std::ios::binary);
  for (const std::string& line : Report) file << line << "\n";
  return file ? 0 : 1;
}
