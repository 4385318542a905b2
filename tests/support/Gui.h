#pragma once
// What every GUI test does to and reads from controls, as a user would see them, and
// the fixture every GUI test of a dialog starts from.

#include "framework/Controls.h"
#include "tests/support/ModalScript.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace gui {
inline std::string Text(HWND window) { return TControl(window).Text(); }
// The command as a menu entry or a button sends it, handled before this returns.
inline void Command(HWND window, UINT id) { SendMessageA(window, WM_COMMAND, id, 0); }
// Posted: for a command or a click that opens a modal dialog, handled in the loop.
inline void PostCommand(HWND window, UINT id) { PostMessageA(window, WM_COMMAND, id, 0); }
inline void PostClick(HWND button) { PostMessageA(button, BM_CLICK, 0, 0); }
inline void PostKey(HWND target, WPARAM key) {
  PostMessageA(target, WM_KEYDOWN, key, 1);
  PostMessageA(target, WM_KEYUP, key, 0xC0000001);
}
// Types at the end of an edit's text, as a user does after End: an edit may select
// its whole text when it gets the focus.
inline void Type(HWND edit, const std::string& text) {
  SetFocus(edit);
  SendMessageA(edit, WM_KEYDOWN, VK_END, 0);
  for (const char c : text) SendMessageA(edit, WM_CHAR, static_cast<unsigned char>(c), 1);
}
// Mouse down, up, double click and up, as a user's double click arrives.
inline void PostDoubleClick(HWND window, int x, int y) {
  const LPARAM at = MAKELPARAM(x, y);
  PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
  PostMessageA(window, WM_LBUTTONUP, 0, at);
  PostMessageA(window, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
  PostMessageA(window, WM_LBUTTONUP, 0, at);
}
// At `x`, or the middle of the row when x is negative.
inline void PostDoubleClickOnRow(HWND list, int row, int x = -1) {
  const RECT bounds = TListView(list).RowRect(row);
  PostDoubleClick(list, x < 0 ? (bounds.left + bounds.right) / 2 : x, (bounds.top + bounds.bottom) / 2);
}
inline std::vector<std::string> ListRows(HWND list, int column) {
  const TListView view(list);
  std::vector<std::string> rows;
  for (int row = 0; row < view.RowCount(); ++row) rows.push_back(view.Cell(row, column));
  return rows;
}
// The text of a part of a status bar.
inline std::string StatusText(HWND statusBar, int part) {
  char text[1024] = {};
  SendMessageA(statusBar, SB_GETTEXTA, part, reinterpret_cast<LPARAM>(text));
  return text;
}
inline SIZE ClientSize(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  return SIZE{client.right, client.bottom};
}
// A control's rectangle in its dialog's client area: left, top, width, height.
inline RECT Placement(HWND control) { return TControl(control).Placement(); }
inline void ExpectCentred(HWND window) {
  RECT outer{}, workArea{};
  GetWindowRect(window, &outer);
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &workArea, 0);
  EXPECT_LE(std::abs((outer.left + outer.right) - (workArea.left + workArea.right)), 1) << "centred";
  EXPECT_LE(std::abs((outer.top + outer.bottom) - (workArea.top + workArea.bottom)), 1);
}
// The active window when it is a dialog box other than `except`: a message box or a
// common dialog that a step answers. Null, with a failure, when none is there.
inline HWND ActiveDialog(HWND except = nullptr) {
  const HWND active = GetActiveWindow();
  char className[32] = {};
  GetClassNameA(active, className, sizeof className);
  const bool dialog = std::string(className) == "#32770" && active != except;
  EXPECT_TRUE(dialog) << "no dialog in front";
  return dialog ? active : nullptr;
}
} // namespace gui

inline bool operator==(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
inline std::ostream& operator<<(std::ostream& out, const RECT& r) {
  return out << "{" << r.left << ", " << r.top << ", " << r.right << " x " << r.bottom << "}";
}

// The owner window that a program's main window is to its dialogs, and the test's one
// script of steps in modal loops, which the dialogs' drivers share.
class OwnerWindowTest : public ::testing::Test {
protected:
  OwnerWindowTest() {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    owner = CreateWindowExA(0, "STATIC", "owner", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr,
                            nullptr, GetModuleHandleA(nullptr), nullptr);
  }
  ~OwnerWindowTest() override { DestroyWindow(owner); }

  HWND owner = nullptr;
  ModalScript script;
};
