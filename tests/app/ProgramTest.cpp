// The editor as a user starts it: the built program in a process of its own, and the
// main window's shortcuts going through the program's own message loop.

#include "app/Application.h"
#include "app/VarnexFormUnit.h"
#include "tests/app/DocumentItems.h"
#include "framework/Controls.h"
#include "sysfolders/SysFolders.h"
#include "sysfolders/Win32SysFolderSource.h"
#include "framework/UniqueHandle.h"
#include "res/resource.h"
#include "tests/support/PeImage.h"
#include "tests/app/AppDrivers.h"
#include "tests/support/TempFolder.h"

#include <commctrl.h>
#include <gtest/gtest.h>
#include <winver.h>

#include <chrono>
#include <map>
#include <set>
#include <tuple>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// Cuts the test executable's full path after its last backslash, so "C:\b\tests.exe" gives "C:\b\"
// and any file name can be appended directly; a path with no backslash gives an empty string,
// because npos + 1 wraps to 0.
std::string FolderOfThisProgram() {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string folder = path;
  return folder.substr(0, folder.find_last_of('\\') + 1);
}

// The search state that EnumWindows hands to FindMainWindow through its LPARAM: ProcessId goes in,
// and Window stays nullptr until a match is found.
struct FoundWindow {
  DWORD ProcessId;
  HWND Window;
};

// Returning FALSE stops EnumWindows at the first top-level window of the process whose class is
// "TVarnexForm". Every other window returns TRUE so the enumeration goes on.
BOOL CALLBACK FindMainWindow(HWND window, LPARAM found) {
  auto* search = reinterpret_cast<FoundWindow*>(found);
  DWORD processId = 0;
  GetWindowThreadProcessId(window, &processId);
  char className[64] = {};
  GetClassNameA(window, className, sizeof className);
  if (processId != search->ProcessId || std::string(className) != "TVarnexForm") return TRUE;
  search->Window = window;
  return FALSE;
}

// The program's main window, once it is visible; nullptr when it takes too long.
HWND WaitForMainWindow(DWORD processId) {
  // 300 tries 100 ms apart allow about 30 seconds. A window that is found but not yet visible
  // counts as not ready, and the whole search runs again.
  for (int attempt = 0; attempt < 300; ++attempt) {
    FoundWindow search{processId, nullptr};
    EnumWindows(FindMainWindow, reinterpret_cast<LPARAM>(&search));
    if (search.Window != nullptr && IsWindowVisible(search.Window)) return search.Window;
    Sleep(100);
  }
  return nullptr;
}

// The program's working folder is the temp folder, so the relative argument rel\demo.ppj can only
// be found there and not beside the executable.
TEST(Program, OpensARelativeArgumentFromItsWorkingFolderAndExitsCleanlyOnClose) {
  TempFolder folder;
  CreateDirectoryA(folder.File("rel").c_str(), nullptr);
  WriteWholeFile(folder.File("rel\\demo.ppj"), ReadWholeFile(VARNEX_SAMPLE));

  const std::string program = FolderOfThisProgram() + "varnex.exe";
  // The quoted program path comes first, as a command line's first token, and the argument after
  // it is passed exactly as a user would type it.
  std::string commandLine = "\"" + program + "\" rel\\demo.ppj";
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  // CreateProcessA may write into its command line, so it gets the string's mutable data() rather
  // than a literal.
  ASSERT_TRUE(CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                             nullptr, folder.Path().c_str(), &startup, &started))
      << "cannot start " << program;
  // The handles are owned here so that they are closed even when a later ASSERT returns early.
  unique_handle process(started.hProcess);
  unique_handle thread(started.hThread);

  // Idle means the start-up, opening the argument included, is over.
  ASSERT_EQ(WaitForInputIdle(process.get(), 30000), 0u) << "the program did not get ready";
  // Waiting for input idle alone is not enough; the window must also be visible before its title
  // and list are read.
  const HWND window = WaitForMainWindow(started.dwProcessId);
  ASSERT_NE(window, nullptr) << "the main window did not appear";
  char title[MAX_PATH + 32] = {};
  GetWindowTextA(window, title, sizeof title);
  EXPECT_STREQ(title, "Varnex - [rel\\demo.ppj]") << "the argument is shown as it was typed";
  // This is the first list-view child of the main window, and its row count is read straight from
  // the control.
  const HWND list = FindWindowExA(window, nullptr, WC_LISTVIEWA, nullptr);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0), 5) << "every item of the sample is a row";

  // The close is posted rather than sent, so the test does not block on the program's close
  // handling, and the wait below bounds how long it may take.
  PostMessageA(window, WM_CLOSE, 0, 0);
  ASSERT_EQ(WaitForSingleObject(process.get(), 20000), WAIT_OBJECT_0)
      << "the program is still running after its window was closed";
  // The exit code starts at 1, so a failed GetExitCodeProcess cannot pass as a clean exit.
  DWORD exitCode = 1;
  GetExitCodeProcess(process.get(), &exitCode);
  EXPECT_EQ(exitCode, 0u);
}

// Holds Ctrl down in the thread's keyboard state, as the message loop sees it while
// the user presses a shortcut.
class ControlHeld {
public:
  // Copies the thread's whole key table, marks Ctrl as down with its high bit 0x80, and installs
  // the copy. Accelerator handling in this thread then sees Ctrl as pressed when it checks the key
  // state.
  ControlHeld() {
    GetKeyboardState(FSaved);
    BYTE held[256];
    memcpy(held, FSaved, sizeof held);
    held[VK_CONTROL] = 0x80;
    SetKeyboardState(held);
  }
  // Puts back the exact table saved by the constructor, so Ctrl stops counting as held once the
  // object's scope ends.
  ~ControlHeld() { SetKeyboardState(FSaved); }

private:
  // The calling thread's keyboard state as it was before the constructor changed it.
  BYTE FSaved[256];
};

// Runs the program's message loop until it ends by itself or, when a shortcut went
// astray, until a watchdog ends it with the code kTimedOut.
constexpr int kTimedOut = 99;
// A watchdog thread waits up to 20 seconds for done. If the loop has not ended by then, it posts
// WM_QUIT carrying kTimedOut to the loop's thread.
int RunLoopWithWatchdog() {
  std::mutex mutex;
  std::condition_variable ended;
  bool done = false;
  // The id is taken on the loop's own thread. Inside the lambda, GetCurrentThreadId would return
  // the watchdog's id instead.
  const DWORD loopThread = GetCurrentThreadId();
  // The lambda captures locals by reference. This is sound only because the thread is joined
  // before they go out of scope.
  std::thread watchdog([&] {
    std::unique_lock lock(mutex);
    // The predicate covers both a notify that arrives before the wait starts and a spurious
    // wakeup, so the watchdog never posts after a normal end.
    if (!ended.wait_for(lock, std::chrono::seconds(20), [&] { return done; }))
      PostThreadMessageA(loopThread, WM_QUIT, kTimedOut, 0);
  });
  const int exitCode = RunMessageLoop();
  {
    // done is written under the mutex, so the watchdog either sees it before waiting or is woken
    // by the notify.
    std::lock_guard lock(mutex);
    done = true;
  }
  ended.notify_one();
  // Joining before the return keeps mutex, ended and done alive for as long as the watchdog uses
  // them.
  watchdog.join();
  return exitCode;
}

TEST(Program, TheShortcutsWorkThroughTheMessageLoopAndCtrlXEndsIt) {
  // Registers the common control classes, such as the list view and the bars, that the form
  // creates.
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES | ICC_COOL_CLASSES};
  InitCommonControlsEx(&controls);
  ModalScript script;
  auto form = std::make_unique<TVarnexForm>();
  // The global points at this form during the test. The check after reset shows that destroying
  // the form clears it again.
  VarnexForm = form.get();
  form->Show({});
  // Six is the length of "(none)".
  ASSERT_EQ(GetWindowTextLengthA(form->NameLabel()), 6) << "(none) before New";

  {
    ControlHeld control;
    // An lParam of 1 is a repeat count of one. The key goes to the list, so the shortcut must pass
    // through the loop's accelerator handling and not the list's own keys.
    PostMessageA(form->ListView(), WM_KEYDOWN, 'N', 1);
    PostQuitMessage(0); // taken only once the queue is empty
    EXPECT_EQ(RunLoopWithWatchdog(), 0);
  }
  // New clears the name label to an empty text.
  EXPECT_EQ(GetWindowTextLengthA(form->NameLabel()), 0) << "Ctrl+N runs New";

  // Setting the names to their current values is enough to mark the document modified, which makes
  // Ctrl+X ask before quitting.
  form->Document().SetNames(form->PlugInName(), form->Author()); // modified
  MessageBoxSeen question;
  // The question box is answered Yes, so the close goes ahead without saving.
  script.Then(question.AnswerWith(IDYES));
  {
    ControlHeld control;
    PostMessageA(form->ListView(), WM_KEYDOWN, 'X', 1);
    // No PostQuitMessage here: the loop can only end because closing the main window quits it.
    EXPECT_EQ(RunLoopWithWatchdog(), 0) << "Ctrl+X ends the loop through the close query";
  }
  // The window is destroyed by the close, while the TVarnexForm object itself lives on until the
  // reset below.
  EXPECT_FALSE(IsWindow(form->Handle()));
  EXPECT_EQ(question.Text, "The Plug-In is modified, are you sure quit without saving?");
  form.reset();
  EXPECT_EQ(VarnexForm, nullptr);
}

// A key pressed in the main window's list, handled by the program's own loop, which
// ends once the main window is ready for input again: the dialog that the key opened,
// if any, has closed.
void CALLBACK EndLoopOnceReady(HWND, UINT, UINT_PTR, DWORD) {
  // Runs every 20 ms. While a modal dialog is open the main window is disabled, so the quit is
  // posted only after that dialog has closed.
  if (IsWindowEnabled(VarnexForm->Handle())) PostQuitMessage(0);
}

// The Ctrl state is held only when asked for, and it lasts until the function returns, which is
// after the loop has handled the key.
void PressInList(WPARAM key, bool control = false) {
  std::unique_ptr<ControlHeld> held;
  if (control) held = std::make_unique<ControlHeld>();
  PostMessageA(VarnexForm->ListView(), WM_KEYDOWN, key, 1);
  // A timer message comes only when the queue is empty, so after the key.
  const UINT_PTR timer = SetTimer(nullptr, 0, 20, &EndLoopOnceReady);
  EXPECT_EQ(RunLoopWithWatchdog(), 0) << "key " << key;
  // Killing the timer stops it from quitting a later loop too early.
  KillTimer(nullptr, timer);
}

TEST(Program, CtrlOCtrlSInsertAndDeleteRunTheirCommandsThroughTheMessageLoop) {
  // ICC_BAR_CLASSES is added here, unlike the single-form test, for the bar controls of the full
  // set of windows.
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES | ICC_COOL_CLASSES | ICC_BAR_CLASSES};
  InitCommonControlsEx(&controls);
  // The system folder list is created before the windows and reset after they are destroyed, in
  // the reverse order.
  SysFolderList = std::make_unique<TSysFolderList>(Win32SysFolderSource());
  CreateApplicationWindows();
  VarnexForm->Show({});
  ModalScript script;
  TypeDialogDriver type(script, *PlugInTypeSelectForm);
  // Answers are queued in the order of the keys pressed below: Ctrl+O's open dialog, Ctrl+S's save
  // dialog, and then Insert's type dialog.
  script.Then(AnswerDialog(VarnexForm->Handle(), IDCANCEL)); // the open dialog
  script.Then(AnswerDialog(VarnexForm->Handle(), IDCANCEL)); // the save dialog of an untitled plug-in
  // Cancelling the type choice means Insert adds no item, so the list is still empty before
  // AddItems.
  type.PressCancel();
  PressInList('O', true);
  PressInList('S', true);
  PressInList(VK_INSERT);
  // One row is added directly, so Delete has exactly one selected item to remove.
  AddItems({FileRecord("Keys", "C:\\x.log")});
  TListView(VarnexForm->ListView()).SelectRow(0);
  PressInList(VK_DELETE);
  EXPECT_EQ(VarnexForm->ItemCount(), 0) << "Delete removes the selected row";
  // Shows that each of the three queued dialogs appeared and was answered.
  EXPECT_TRUE(script.Finished());
  DestroyApplicationWindows();
  SysFolderList.reset();
  MSG quit;
  // Removes any WM_QUIT still queued on this thread, so it cannot end a later test's message loop
  // at once.
  while (PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {}
}

TEST(Program, TheShortcutsAreTheAcceleratorsOfTheirCommands) {
  TVarnexForm form;
  ACCEL table[32];
  // Copies at most 32 entries; count is how many were copied.
  const int count = CopyAcceleratorTableA(form.Accelerators(), table, 32);
  std::map<UINT, std::pair<BYTE, WORD>> keys; // command: modifiers, key
  // FNOINVERT is masked off so that only the key and its modifiers are compared. A command with
  // two entries keeps only its last one in the map, which is why the Edit commands are checked
  // through a set below.
  for (int i = 0; i < count; ++i) keys[table[i].cmd] = {static_cast<BYTE>(table[i].fVirt & ~FNOINVERT), table[i].key};
  // The 9 commands checked through the map plus the 11 Edit entries make up all 20.
  EXPECT_EQ(count, 20);
  EXPECT_EQ(keys[NewAction], (std::pair<BYTE, WORD>{FVIRTKEY | FCONTROL, 'N'}));
  EXPECT_EQ(keys[OpenAction], (std::pair<BYTE, WORD>{FVIRTKEY | FCONTROL, 'O'}));
  EXPECT_EQ(keys[SaveAction], (std::pair<BYTE, WORD>{FVIRTKEY | FCONTROL, 'S'}));
  EXPECT_EQ(keys[ExitAction], (std::pair<BYTE, WORD>{FVIRTKEY | FCONTROL, 'X'}));
  EXPECT_EQ(keys[NewItemAction], (std::pair<BYTE, WORD>{FVIRTKEY, VK_INSERT}));
  EXPECT_EQ(keys[RemoveItemAction], (std::pair<BYTE, WORD>{FVIRTKEY, VK_DELETE}));
  EXPECT_EQ(keys[HelpAction], (std::pair<BYTE, WORD>{FVIRTKEY, VK_F1}));
  EXPECT_EQ(keys[PreviewDetailsAction], (std::pair<BYTE, WORD>{FVIRTKEY, VK_F5}));
  EXPECT_EQ(keys[CheckPlugInAction], (std::pair<BYTE, WORD>{FVIRTKEY, VK_F7}));
  // Each command of the Edit menu; Copy and Paste have two shortcuts each.
  std::set<std::tuple<UINT, BYTE, WORD>> edit;
  // Relies on the Edit commands' ids lying between UndoAction and SelectAllAction. Each shortcut
  // becomes its own tuple, so both of Copy's and Paste's are kept.
  for (int i = 0; i < count; ++i)
    if (table[i].cmd >= UndoAction && table[i].cmd <= SelectAllAction)
      edit.insert({table[i].cmd, static_cast<BYTE>(table[i].fVirt & ~FNOINVERT), table[i].key});
  const BYTE control = FVIRTKEY | FCONTROL;
  const BYTE shift = FVIRTKEY | FSHIFT;
  EXPECT_EQ(edit, (std::set<std::tuple<UINT, BYTE, WORD>>{
                      {UndoAction, control, 'Z'},         {RedoAction, control, 'Y'},
                      {CutAction, shift, VK_DELETE},      {CopyAction, control, 'C'},
                      {CopyAction, control, VK_INSERT},   {PasteAction, control, 'V'},
                      {PasteAction, shift, VK_INSERT},    {DuplicateAction, control, 'D'},
                      {MoveUpAction, control, VK_UP},     {MoveDownAction, control, VK_DOWN},
                      {SelectAllAction, control, 'A'}}));
}

// The entries of a menu as "caption" or "-" for a separator, with "ID:" for the command.
std::vector<std::string> Entries(HMENU menu) {
  // Captures keep their "&" marks and their tab-separated shortcut text. A separator is recognised
  // by its state flag, whatever its caption and id.
  std::vector<std::string> entries;
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    char caption[128] = {};
    GetMenuStringA(menu, static_cast<UINT>(i), caption, sizeof caption, MF_BYPOSITION);
    const UINT id = GetMenuItemID(menu, i);
    if (GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) & MF_SEPARATOR)
      entries.push_back("-");
    else
      entries.push_back(std::to_string(id) + ":" + caption);
  }
  return entries;
}

// Builds the same "id:caption" form as Entries, so expected and actual entries compare as plain
// strings.
std::string Entry(UINT id, const char* caption) { return std::to_string(id) + ":" + caption; }

TEST(Program, TheMenusHoldTheirEntriesInOrder) {
  TVarnexForm form;
  const HMENU bar = GetMenu(form.Handle());
  ASSERT_EQ(GetMenuItemCount(bar), 3);
  char caption[32] = {};
  GetMenuStringA(bar, 0, caption, sizeof caption, MF_BYPOSITION);
  EXPECT_STREQ(caption, "&File");
  GetMenuStringA(bar, 1, caption, sizeof caption, MF_BYPOSITION);
  EXPECT_STREQ(caption, "&Edit");
  GetMenuStringA(bar, 2, caption, sizeof caption, MF_BYPOSITION);
  EXPECT_STREQ(caption, "&Help");
  EXPECT_EQ(Entries(GetSubMenu(bar, 0)),
            (std::vector<std::string>{Entry(NewAction, "&New\tCtrl+N"), "-", Entry(OpenAction, "&Open\tCtrl+O"),
                                      Entry(SaveAction, "&Save\tCtrl+S"), Entry(SaveAsAction, "&Save As"), "-",
                                      Entry(NewItemAction, "&New Item\tIns"), Entry(EditItemAction, "&Edit Item"),
                                      Entry(RemoveItemAction, "&Remove Item\tDel"), "-",
                                      Entry(PropertiesAction, "&Properties"),
                                      Entry(PreviewSizeAction, "&Preview Size"),
                                      Entry(PreviewDetailsAction, "Preview &Details\tF5"),
                                      Entry(CheckPlugInAction, "&Check Plug-In\tF7"), "-",
                                      Entry(ExitAction, "&Exit\tCtrl+X")}));
  // The Edit menu and the list's context menu share this run of entries, so it is built once and
  // appended to both.
  const std::vector<std::string> clipboardAndMoves{
      Entry(CutAction, "Cu&t\tShift+Del"),          Entry(CopyAction, "&Copy\tCtrl+C"),
      Entry(PasteAction, "&Paste\tCtrl+V"),          Entry(DuplicateAction, "&Duplicate\tCtrl+D"), "-",
      Entry(MoveUpAction, "Mo&ve Up\tCtrl+Up"),      Entry(MoveDownAction, "Move Do&wn\tCtrl+Down")};
  // The Edit menu is Undo and Redo, a separator, the shared run, and a separator before Select
  // All.
  std::vector<std::string> edit{Entry(UndoAction, "&Undo\tCtrl+Z"), Entry(RedoAction, "&Redo\tCtrl+Y"), "-"};
  edit.insert(edit.end(), clipboardAndMoves.begin(), clipboardAndMoves.end());
  edit.insert(edit.end(), {"-", Entry(SelectAllAction, "Select &All\tCtrl+A")});
  EXPECT_EQ(Entries(GetSubMenu(bar, 1)), edit);
  EXPECT_EQ(Entries(GetSubMenu(bar, 2)),
            (std::vector<std::string>{Entry(HelpAction, "&Help Topic\tF1"), "-", Entry(AboutAction, "&About")}));

  // The list's context menu.
  unique_hmenu popup(LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_ITEMPOPUP)));
  // The context menu leaves out Undo, Redo and Select All. It leads with the item commands of the
  // File menu and then the shared run.
  std::vector<std::string> items{Entry(NewItemAction, "&New Item\tIns"), "-",
                                 Entry(EditItemAction, "&Edit Item"),
                                 Entry(RemoveItemAction, "&Remove Item\tDel"), "-"};
  items.insert(items.end(), clipboardAndMoves.begin(), clipboardAndMoves.end());
  EXPECT_EQ(Entries(GetSubMenu(popup.get(), 0)), items);
}

TEST(Program, EveryCommandShowsItsHintInTheStatusBar) {
  TVarnexForm form;
  const std::pair<UINT, const char*> hints[] = {
      {NewAction, "Create a new plug-in"},
      {OpenAction, "Open a plug-in from your disk"},
      {SaveAction, "Save plug-in to disk"},
      {SaveAsAction, "Save current plug-in to another file"},
      {NewItemAction, "Create new clean item"},
      {EditItemAction, "Edit current selected clean item"},
      {RemoveItemAction, "Remove selected item"},
      {PropertiesAction, "Show plug-in properties"},
      {PreviewSizeAction, "Show how many size can be free on current plug-in"},
      {PreviewDetailsAction,
       "Show every file and registry value the plug-in's items cover on this computer, item by item"},
      {CheckPlugInAction, "Check the plug-in for items that may harm a computer or do nothing"},
      {UndoAction, "Undo the last change"},
      {RedoAction, "Redo the last undone change"},
      {CutAction, "Move the selected items to the clipboard"},
      {CopyAction, "Copy the selected items to the clipboard"},
      {PasteAction, "Insert the items on the clipboard after the selected item"},
      {DuplicateAction, "Insert a copy of the selected items after them"},
      {MoveUpAction, "Move the selected items up"},
      {MoveDownAction, "Move the selected items down"},
      {SelectAllAction, "Select every item"},
      {ExitAction, "Exit varnex"},
      {HelpAction, "Show help topic"},
      {AboutAction, "About Varnex ..."},
  };
  // Highlighting each command with WM_MENUSELECT, the way moving through a menu does, must put its
  // hint into the status bar's first part. The 23 hints cover every non-separator entry of the
  // three menus.
  for (const auto& [id, hint] : hints) {
    SendMessageA(form.Handle(), WM_MENUSELECT, MAKEWPARAM(id, MF_HILITE),
                 reinterpret_cast<LPARAM>(GetMenu(form.Handle())));
    char text[256] = {};
    SendMessageA(form.StatusBar(), SB_GETTEXTA, 0, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, hint) << id;
  }
}

// EXPECTED_FILE_VERSION and EXPECTED_SHORT_VERSION come from the project's version in
// CMake, so a number left behind anywhere in the resources shows here.
TEST(Program, ItsVersionResourceAndManifestCarryTheProjectsVersion) {
  const std::string program = FolderOfThisProgram() + "varnex.exe";
  DWORD ignored = 0;
  // The size is 0 when the file has no version resource, which leaves the vector empty and fails
  // the check below.
  std::vector<char> info(GetFileVersionInfoSizeA(program.c_str(), &ignored));
  ASSERT_FALSE(info.empty()) << "varnex.exe has no version resource";
  ASSERT_TRUE(GetFileVersionInfoA(program.c_str(), 0, static_cast<DWORD>(info.size()), info.data()));

  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT size = 0;
  // The root path "\" returns the fixed-size block with the numeric versions.
  ASSERT_TRUE(VerQueryValueA(info.data(), "\\", reinterpret_cast<void**>(&fixed), &size));
  const auto parts = [](DWORD high, DWORD low) {
    return std::to_string(HIWORD(high)) + "." + std::to_string(LOWORD(high)) + "." +
           std::to_string(HIWORD(low)) + "." + std::to_string(LOWORD(low));
  };
  EXPECT_EQ(parts(fixed->dwFileVersionMS, fixed->dwFileVersionLS), EXPECTED_FILE_VERSION);
  EXPECT_EQ(parts(fixed->dwProductVersionMS, fixed->dwProductVersionLS), EXPECTED_FILE_VERSION);

  const auto text = [&](const char* name) {
    char* value = nullptr;
    UINT length = 0;
    // Only the 040904E4 string table is read, so strings stored under any other block come back
    // empty.
    const std::string path = std::string("\\StringFileInfo\\040904E4\\") + name;
    // A missing value gives an empty string, so the comparisons below fail instead of reading
    // through a null pointer.
    return VerQueryValueA(info.data(), path.c_str(), reinterpret_cast<void**>(&value), &length)
               ? std::string(value)
               : std::string();
  };
  EXPECT_EQ(text("FileVersion"), EXPECTED_FILE_VERSION);
  // The product version string is the short form, while the fixed product version above carries
  // the full number.
  EXPECT_EQ(text("ProductVersion"), EXPECTED_SHORT_VERSION);

  // Loaded as a data file, so its resources can be read without running any of its code.
  const HMODULE image = LoadLibraryExA(program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(image, nullptr);
  const HRSRC found = FindResourceA(image, CREATEPROCESS_MANIFEST_RESOURCE_ID, RT_MANIFEST);
  ASSERT_NE(found, nullptr) << "varnex.exe has no manifest";
  // A manifest resource is not null-terminated, so the string takes its length from
  // SizeofResource. It is copied before FreeLibrary unmaps the image.
  const std::string manifest(static_cast<const char*>(LockResource(LoadResource(image, found))),
                             SizeofResource(image, found));
  FreeLibrary(image);
  // EXPECTED_FILE_VERSION is spliced in by string-literal concatenation, so it must expand to a
  // string literal.
  EXPECT_NE(manifest.find("name=\"Varnex.PlugInEditor\" version=\"" EXPECTED_FILE_VERSION
                          "\" processorArchitecture=\"x86\""),
            std::string::npos)
      << manifest;
}

TEST(Program, IsMarkedAwareOfTerminalServices) {
  // Unmarked, it would be given a private Windows folder on a Remote Desktop host.
  const PeNames program = ReadPeNames(FolderOfThisProgram() + "varnex.exe");
  ASSERT_TRUE(program.Valid);
  // Only the one flag bit is tested, whatever the other DLL characteristics are.
  EXPECT_NE(program.DllCharacteristics & IMAGE_DLLCHARACTERISTICS_TERMINAL_SERVER_AWARE, 0u);
}

} // namespace
