#include "tests/app/TextFit.h"

#include "framework/Dpi.h"

#include <commctrl.h>

#include <optional>

namespace {
// How a control draws its text: in which part of its client area, and whether it wraps.
struct TextRoom {
  const char* kind;
  int reserved;  // pixels of the client width that are not for the text
  UINT format;   // DrawText's: DT_SINGLELINE or DT_WORDBREAK, DT_NOPREFIX
  bool checkHeight;
};

std::string ClassOf(HWND control) {
  char name[64] = {};
  GetClassNameA(control, name, sizeof name);
  return name;
}

std::string TextOf(HWND control) {
  std::string text(GetWindowTextLengthA(control) + 1, '\0');
  text.resize(GetWindowTextA(control, text.data(), static_cast<int>(text.size())));
  return text;
}

std::optional<TextRoom> RoomOf(HWND control, UINT dpi) {
  const std::string name = ClassOf(control);
  const LONG style = GetWindowLongA(control, GWL_STYLE);
  if (name == "Static") {
    const LONG type = style & SS_TYPEMASK;
    // Pictures, frames and texts cut on purpose with an ellipsis show no whole text.
    const bool text = type <= SS_RIGHT || type == SS_SIMPLE || type == SS_LEFTNOWORDWRAP;
    if (!text || (style & SS_ELLIPSISMASK) != 0) return std::nullopt;
    const UINT prefix = (style & SS_NOPREFIX) != 0 ? DT_NOPREFIX : 0;
    return TextRoom{"static", 0, (type <= SS_RIGHT ? DT_WORDBREAK : DT_SINGLELINE) | prefix, true};
  }
  if (name == "Button") {
    const UINT lines = (style & BS_MULTILINE) != 0 ? DT_WORDBREAK : DT_SINGLELINE;
    // A check box's or radio button's text follows its box and a gap of 4 pixels.
    const int box = SystemMetricForDpi(SM_CXMENUCHECK, dpi) + 4;
    switch (style & BS_TYPEMASK) {
    case BS_PUSHBUTTON:
    case BS_DEFPUSHBUTTON:
      // Inside the button's edges and its focus rectangle.
      return TextRoom{"button", ScaleToDpi(6, dpi), lines, true};
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE:
      return TextRoom{"check box", box, lines, true};
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
      return TextRoom{"radio button", box, lines, true};
    case BS_GROUPBOX:
      // The caption breaks the frame a little way in from each side.
      return TextRoom{"group box", ScaleToDpi(16, dpi), DT_SINGLELINE, false};
    default:
      return std::nullopt;
    }
  }
  if (name == "Edit" && (style & ES_MULTILINE) == 0) {
    const DWORD margins = static_cast<DWORD>(SendMessageA(control, EM_GETMARGINS, 0, 0));
    return TextRoom{"edit", LOWORD(margins) + HIWORD(margins), DT_SINGLELINE | DT_NOPREFIX, true};
  }
  return std::nullopt;
}

// The size the text takes in the control's font, wrapped at `width` where it wraps.
SIZE Extent(HWND control, const std::string& text, UINT format, int width) {
  const HDC dc = GetDC(control);
  HFONT font = reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0));
  const HGDIOBJ old = SelectObject(dc, font != nullptr ? font : GetStockObject(SYSTEM_FONT));
  RECT rect{0, 0, width, 0};
  DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &rect, format | DT_CALCRECT);
  SelectObject(dc, old);
  ReleaseDC(control, dc);
  return {rect.right, rect.bottom};
}

std::string Misfit(const std::string& what, const std::string& text, int needs, int has, const char* unit) {
  return what + " \"" + text + "\" needs " + std::to_string(needs) + " px" + unit + ", has " +
         std::to_string(has);
}

void CheckControl(HWND control, UINT dpi, std::vector<std::string>& cut) {
  const std::optional<TextRoom> room = RoomOf(control, dpi);
  const std::string text = TextOf(control);
  if (!room || text.empty()) return;
  RECT client{};
  GetClientRect(control, &client);
  const int width = client.right - room->reserved;
  const SIZE extent = Extent(control, text, room->format, width);
  const std::string what = std::string(room->kind) + " " + std::to_string(GetDlgCtrlID(control));
  if (extent.cx > width) cut.push_back(Misfit(what, text, extent.cx + room->reserved, client.right, ""));
  if (room->checkHeight && extent.cy > client.bottom)
    cut.push_back(Misfit(what, text, extent.cy, client.bottom, " high"));
}

// A list view's column titles, each inside its margins (three edges on either side).
void CheckHeader(HWND header, UINT dpi, std::vector<std::string>& cut) {
  const int margins = 6 * SystemMetricForDpi(SM_CXEDGE, dpi);
  const int list = GetDlgCtrlID(GetParent(header));
  for (int index = 0; index < Header_GetItemCount(header); ++index) {
    char text[128] = {};
    HDITEMA item{};
    item.mask = HDI_TEXT;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    RECT rect{};
    if (!Header_GetItem(header, index, &item) || !Header_GetItemRect(header, index, &rect) || text[0] == 0)
      continue;
    const int needs = Extent(header, text, DT_SINGLELINE | DT_NOPREFIX, 0).cx + margins;
    if (needs > rect.right - rect.left)
      cut.push_back(Misfit("column " + std::to_string(index) + " of list " + std::to_string(list), text,
                           needs, rect.right - rect.left, ""));
  }
}

// A toolbar's button captions, each under its image and inside the button's edges.
void CheckToolbar(HWND toolbar, UINT dpi, std::vector<std::string>& cut) {
  const int edges = 2 * SystemMetricForDpi(SM_CXEDGE, dpi);
  const int count = static_cast<int>(SendMessageA(toolbar, TB_BUTTONCOUNT, 0, 0));
  for (int index = 0; index < count; ++index) {
    TBBUTTON button{};
    SendMessageA(toolbar, TB_GETBUTTON, index, reinterpret_cast<LPARAM>(&button));
    char text[128] = {};
    RECT rect{};
    if ((button.fsStyle & BTNS_SEP) != 0 || (button.fsState & TBSTATE_HIDDEN) != 0 ||
        SendMessageA(toolbar, TB_GETBUTTONTEXTA, button.idCommand, reinterpret_cast<LPARAM>(text)) <= 0 ||
        !SendMessageA(toolbar, TB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&rect)))
      continue;
    const int needs = Extent(toolbar, text, DT_SINGLELINE, 0).cx + edges;
    if (needs > rect.right - rect.left)
      cut.push_back(Misfit("toolbar button " + std::to_string(button.idCommand), text, needs,
                           rect.right - rect.left, ""));
  }
}

BOOL CALLBACK CheckChild(HWND control, LPARAM cut) {
  if (!IsWindowVisible(control)) return TRUE;
  auto& lines = *reinterpret_cast<std::vector<std::string>*>(cut);
  const UINT dpi = WindowDpi(control);
  const std::string name = ClassOf(control);
  if (name == WC_HEADERA) CheckHeader(control, dpi, lines);
  else if (name == TOOLBARCLASSNAMEA) CheckToolbar(control, dpi, lines);
  else CheckControl(control, dpi, lines);
  return TRUE;
}
} // namespace

std::vector<std::string> CutTexts(HWND window) {
  std::vector<std::string> cut;
  EnumChildWindows(window, CheckChild, reinterpret_cast<LPARAM>(&cut));
  return cut;
}
