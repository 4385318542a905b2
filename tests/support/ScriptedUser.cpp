/*
 * Answers dialogs on the test thread from a worker thread, fed by two hooks installed for that
 * thread alone. The CBT hook reports each activated dialog and forgets destroyed windows, and the
 * call-window hook forgets a dialog when it is hidden. DialogActivated queues a dialog that is
 * neither ignored nor already known and signals the event; Work takes queued dialogs one at a
 * time, and Answer takes the next answer and acts on the dialog. FMutex guards every queue and
 * set, the record of seen dialogs and the stop flag, since the hooks and the worker touch them
 * from different threads.
 */
#include "tests/support/ScriptedUser.h"

#include "framework/Controls.h"

#include <commctrl.h>
#include <dlgs.h>
#include <shlobj.h>

namespace {
// The hook procedures take no context, so they find their owner here; they run on the thread that
// installed them, which is also the constructor's thread.
thread_local ScriptedUser* HookOwner = nullptr;

bool IsDialog(HWND window) {
  char className[32] = {};
  GetClassNameA(window, className, sizeof className);
  return std::string(className) == "#32770";
}

std::string WindowText(HWND window) { return TControl(window).Text(); }

// EnumChildWindows visits every descendant; non-empty Static texts are joined with newlines, and
// returning TRUE keeps the walk going.
BOOL CALLBACK CollectStaticText(HWND child, LPARAM lParam) {
  char className[32] = {};
  GetClassNameA(child, className, sizeof className);
  if (std::string(className) == "Static") {
    const std::string text = WindowText(child);
    if (!text.empty()) {
      auto& joined = *reinterpret_cast<std::string*>(lParam);
      if (!joined.empty()) joined += "\n";
      joined += text;
    }
  }
  return TRUE;
}
} // namespace

// The event is auto-reset and starts unsignalled; HookOwner is set before the hooks, so the first
// callback already finds its owner.
ScriptedUser::ScriptedUser() {
  FWake = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  HookOwner = this;
  FHook = SetWindowsHookExA(WH_CBT, &ScriptedUser::CbtHook, nullptr, GetCurrentThreadId());
  FCallHook = SetWindowsHookExA(WH_CALLWNDPROC, &ScriptedUser::CallWindowHook, nullptr,
                                GetCurrentThreadId());
  FWorker = std::thread([this] { Work(); });
}

// The hooks go first, so no dialog arrives after the stop flag; Work checks the flag before the
// queue, so dialogs still queued are left unanswered.
ScriptedUser::~ScriptedUser() {
  UnhookWindowsHookEx(FHook);
  UnhookWindowsHookEx(FCallHook);
  HookOwner = nullptr;
  {
    std::lock_guard lock(FMutex);
    FStopping = true;
  }
  SetEvent(FWake);
  FWorker.join();
  CloseHandle(FWake);
}

void ScriptedUser::PressButton(int id) {
  std::lock_guard lock(FMutex);
  FAnswers.push_back({id, {}});
}

void ScriptedUser::FillThenPress(std::vector<int> clicks,
                                 std::vector<std::pair<int, std::string>> texts, int button) {
  std::lock_guard lock(FMutex);
  struct Answer answer;
  answer.Button = button;
  answer.Clicks = std::move(clicks);
  answer.Texts = std::move(texts);
  FAnswers.push_back(answer);
}

void ScriptedUser::ChooseFile(const std::string& path) {
  std::lock_guard lock(FMutex);
  // Aggregate initialisation sets Button to IDOK and Path to the path.
  FAnswers.push_back({IDOK, path});
}

void ScriptedUser::ChooseFolder(const std::string& path) {
  std::lock_guard lock(FMutex);
  struct Answer answer;
  // Button keeps its default, IDOK, which is pressed once the folder is selected.
  answer.Folder = path;
  FAnswers.push_back(answer);
}

void ScriptedUser::PressCloseBox() {
  std::lock_guard lock(FMutex);
  struct Answer answer;
  answer.Button = IDCANCEL;
  answer.CloseBox = true;
  FAnswers.push_back(answer);
}

void ScriptedUser::PressEnter() {
  std::lock_guard lock(FMutex);
  struct Answer answer;
  answer.Enter = true;
  FAnswers.push_back(answer);
}

void ScriptedUser::IgnoreAlways(std::vector<HWND> windows) {
  std::lock_guard lock(FMutex);
  FIgnored.insert(windows.begin(), windows.end());
}

std::vector<SeenDialog> ScriptedUser::Seen() const {
  std::lock_guard lock(FMutex);
  return FSeen;
}

int ScriptedUser::PendingAnswers() const {
  std::lock_guard lock(FMutex);
  return static_cast<int>(FAnswers.size());
}

// DialogActivated only queues the dialog, so the hook returns at once and the worker answers once
// the dialog's loop runs.
LRESULT CALLBACK ScriptedUser::CbtHook(int code, WPARAM wParam, LPARAM lParam) {
  ScriptedUser* self = HookOwner;
  if (self != nullptr) {
    const HWND window = reinterpret_cast<HWND>(wParam);
    if (code == HCBT_ACTIVATE && IsDialog(window)) self->DialogActivated(window);
    if (code == HCBT_DESTROYWND) {
      std::lock_guard lock(self->FMutex);
      self->FKnown.erase(window);
    }
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CALLBACK ScriptedUser::CallWindowHook(int code, WPARAM wParam, LPARAM lParam) {
  ScriptedUser* self = HookOwner;
  const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
  // A WM_SHOWWINDOW whose wParam is FALSE means the window is being hidden.
  if (self != nullptr && code == HC_ACTION && call->message == WM_SHOWWINDOW && !call->wParam) {
    // Hidden: the next show is a new use of the dialog and gets the next answer.
    std::lock_guard lock(self->FMutex);
    self->FKnown.erase(call->hwnd);
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

void ScriptedUser::DialogActivated(HWND dialog) {
  // A dialog is activated again when a box it opened closes; it is answered once.
  std::lock_guard lock(FMutex);
  // insert returns false in second for a dialog already known, so a reactivated dialog is not
  // queued again.
  if (FIgnored.count(dialog) != 0 || !FKnown.insert(dialog).second) return;
  FArrived.push_back(dialog);
  SetEvent(FWake);
}

// One wake drains every queued dialog, so several signals before the wait returns lose none;
// Answer runs outside the lock, so the hooks never wait on it.
void ScriptedUser::Work() {
  while (true) {
    WaitForSingleObject(FWake, INFINITE);
    while (true) {
      HWND dialog = nullptr;
      {
        std::lock_guard lock(FMutex);
        if (FStopping) return;
        if (FArrived.empty()) break;
        dialog = FArrived.front();
        FArrived.pop_front();
      }
      Answer(dialog);
    }
  }
}

namespace {
HWND FolderTree(HWND browser) { return FindWindowExA(browser, nullptr, WC_TREEVIEWA, nullptr); }

// The text of the folder browser's selected node; empty while it has none.
std::string SelectedFolderText(HWND browser) {
  const HWND tree = FolderTree(browser);
  const HTREEITEM selected = TreeView_GetSelection(tree);
  return selected ? TTreeView(tree).NodeText(selected) : std::string();
}

bool SameText(const std::string& a, const std::string& b) { return lstrcmpiA(a.c_str(), b.c_str()) == 0; }
} // namespace

// When the path has no backslash, npos + 1 is 0 and the whole path is compared; a trailing
// backslash leaves the name empty, so every attempt fails and the answer goes on after 100 tries.
void ScriptedUser::SelectInFolderBrowser(HWND browser, const struct Answer& answer) {
  // The browser fills its tree as it starts, in a new prefix slowly: a selection asked
  // for earlier is lost. Wait until the tree has its nodes, ask, and check.
  const std::string last = answer.Folder.substr(answer.Folder.find_last_of('\\') + 1);
  for (int attempt = 0; attempt < 100; ++attempt) {
    if (TreeView_GetCount(FolderTree(browser)) == 0) {
      Sleep(100); // polls the browser's own state, for at most ten seconds
      continue;
    }
    // Sent from the worker, this blocks until the dialog's thread has handled it, so the check
    // that follows sees its effect.
    SendMessageA(browser, BFFM_SETSELECTIONA, TRUE, reinterpret_cast<LPARAM>(answer.Folder.c_str()));
    if (SameText(SelectedFolderText(browser), last)) return;
    Sleep(100);
  }
}

void ScriptedUser::Answer(HWND dialog) {
  // The dialog is recorded before it is acted on, whether or not an answer is left.
  SeenDialog seen;
  seen.Caption = WindowText(dialog);
  EnumChildWindows(dialog, CollectStaticText, reinterpret_cast<LPARAM>(&seen.Text));
  struct Answer answer;
  bool answered = false;
  {
    std::lock_guard lock(FMutex);
    answered = !FAnswers.empty();
    if (answered) {
      answer = FAnswers.front();
      FAnswers.pop_front();
    }
    FSeen.push_back(seen);
  }
  if (!answered) {
    // Cancel where there is a Cancel button, No where there is only Yes and No.
    PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    PostMessageA(dialog, WM_COMMAND, IDNO, 0);
    return;
  }
  if (answer.CloseBox) {
    PostMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
    return;
  }
  if (answer.Enter) {
    // The dialog's loop decides what Enter presses once the key arrives, by the focus
    // and the default button it has then, as for a key from the keyboard.
    PostMessageA(dialog, WM_KEYDOWN, VK_RETURN, 1);
    PostMessageA(dialog, WM_KEYUP, VK_RETURN, 0xC0000001);
    return;
  }
  // The folder, clicks and texts are sent and finished before the button press is posted, so the
  // press sees the filled controls.
  if (!answer.Folder.empty()) SelectInFolderBrowser(dialog, answer);
  for (const int id : answer.Clicks) SendMessageA(GetDlgItem(dialog, id), BM_CLICK, 0, 0);
  for (const auto& [id, text] : answer.Texts)
    SendMessageA(GetDlgItem(dialog, id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
  if (!answer.Path.empty()) {
    // The name box is the combo box cmb13 in one style of file dialog and the edit edt1 in the
    // other.
    HWND nameBox = GetDlgItem(dialog, cmb13);
    if (nameBox == nullptr) nameBox = GetDlgItem(dialog, edt1);
    SendMessageA(nameBox, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(answer.Path.c_str()));
  }
  // The command carries BN_CLICKED and the button's handle, as a real click's notification does.
  PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(answer.Button, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(dialog, answer.Button)));
}
