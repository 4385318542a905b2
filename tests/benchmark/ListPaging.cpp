/*
 * Sends paging input to a list, either scroll messages or Page Down and Home keys, and then forces
 * the paint so a timer catches it. BareList copies the size, styles, extended styles and column
 * widths of a model list into a topmost popup at the screen's corner and sets `rows` as its item
 * count. Its window procedure answers every text request with a fixed string, so drawing rows
 * costs almost nothing. PageDownMovingSelection moves the selection and focus one page on itself,
 * where the key would make the list do it.
 */
#include "tests/benchmark/ListPaging.h"

#include <commctrl.h>

#include <algorithm>
#include <stdexcept>

namespace {

constexpr char kBareListClass[] = "VarnexBareList";

} // namespace

void PageDown(HWND list, PageBy by) {
  if (by == PageBy::ScrollBar)
    SendMessageA(list, WM_VSCROLL, SB_PAGEDOWN, 0);
  else
    SendMessageA(list, WM_KEYDOWN, VK_NEXT, 0);
  // If the message left part of the list invalid, UpdateWindow sends WM_PAINT before returning, so
  // the measured time includes the repaint.
  UpdateWindow(list);
}

void PageToTop(HWND list, PageBy by) {
  if (by == PageBy::ScrollBar)
    SendMessageA(list, WM_VSCROLL, SB_TOP, 0);
  else
    SendMessageA(list, WM_KEYDOWN, VK_HOME, 0);
  UpdateWindow(list);
}

BareList::BareList(HWND model, int rows) {
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = &WindowProc;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  windowClass.lpszClassName = kBareListClass;
  RegisterClassA(&windowClass); // fails harmlessly once the class exists
  RECT bounds{};
  GetWindowRect(model, &bounds);
  const int width = bounds.right - bounds.left;
  const int height = bounds.bottom - bounds.top;
  const HINSTANCE instance = GetModuleHandleA(nullptr);
  FWindow = CreateWindowExA(WS_EX_TOPMOST, kBareListClass, "", WS_POPUP | WS_VISIBLE, 0, 0, width, height,
                            nullptr, nullptr, instance, nullptr);
  const auto style = static_cast<DWORD>(GetWindowLongPtrA(model, GWL_STYLE));
  const auto extendedStyle = static_cast<DWORD>(GetWindowLongPtrA(model, GWL_EXSTYLE));
  // The list is a child of FWindow, so destroying FWindow in the destructor destroys the list too.
  FList = CreateWindowExA(extendedStyle, WC_LISTVIEWA, "", style, 0, 0, width, height, FWindow, nullptr,
                          instance, nullptr);
  if (!FWindow || !FList) throw std::runtime_error("Cannot make the bare list");
  ListView_SetExtendedListViewStyle(FList, ListView_GetExtendedListViewStyle(model));
  const HWND header = ListView_GetHeader(model);
  for (int column = 0; column < Header_GetItemCount(header); ++column) {
    LVCOLUMNA added{};
    added.mask = LVCF_WIDTH | LVCF_TEXT;
    added.cx = ListView_GetColumnWidth(model, column);
    added.pszText = const_cast<char*>("Column");
    ListView_InsertColumn(FList, column, &added);
  }
  // The item count is set directly, with no rows inserted; the parent window supplies row texts on
  // demand.
  ListView_SetItemCountEx(FList, rows, 0);
  UpdateWindow(FWindow);
}

BareList::~BareList() { DestroyWindow(FWindow); }

void BareList::PageDownMovingSelection() {
  const int top = ListView_GetTopIndex(FList);
  const int page = ListView_GetCountPerPage(FList);
  // As Page Down does, the first press moves to the last visible row and later presses go a whole
  // page past it. With top 0 and page 20: FSelected 0 gives 19; then 19 equals top+page-1, so 38,
  // and scrolling to 38 moves top to 19. The result is capped at the last row.
  const int next =
      std::min((FSelected == top + page - 1 ? FSelected : top) + page - 1, ListView_GetItemCount(FList) - 1);
  // Clears only the row this object selected last, so exactly one row stays selected.
  ListView_SetItemState(FList, FSelected, 0, LVIS_SELECTED | LVIS_FOCUSED);
  ListView_SetItemState(FList, next, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  ListView_EnsureVisible(FList, next, FALSE);
  FSelected = next;
  UpdateWindow(FList);
}

LRESULT CALLBACK BareList::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == LVN_GETDISPINFOA) {
    LVITEMA& cell = reinterpret_cast<NMLVDISPINFOA*>(lParam)->item;
    // lstrcpynA truncates to the buffer's length; a zero-length buffer is left untouched.
    if ((cell.mask & LVIF_TEXT) && cell.cchTextMax > 0) lstrcpynA(cell.pszText, "text", cell.cchTextMax);
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}
