#include "framework/Dialog.h"

#include "framework/Dpi.h"
#include "framework/MessageBoxes.h"
#include "framework/SysError.h"

#include <algorithm>
#include <exception>
#include <vector>

TDialog::~TDialog() {
  if (FHandle != nullptr) {
    SetWindowLongPtrA(FHandle, DWLP_USER, 0);
    DestroyWindow(FHandle);
  }
}

void TDialog::CreateFromTemplate(int templateId, HWND owner) {
  const HWND created = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(templateId),
                                          owner, &TDialog::DialogProc, reinterpret_cast<LPARAM>(this));
  if (created == nullptr)
    throw ECommandError("Cannot create dialog: " + SysErrorMessage(GetLastError()));
}

namespace {
TDialog::HelpHandler& ProgramHelpHandler() {
  static TDialog::HelpHandler handler;
  return handler;
}

// The work area of the display the dialog's owner is on; the dialog, still hidden, is
// where its template put it.
RECT OwnersWorkArea(HWND dialog) {
  const HWND owner = GetWindow(dialog, GW_OWNER);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoA(MonitorFromWindow(owner != nullptr ? owner : dialog, MONITOR_DEFAULTTOPRIMARY), &monitor);
  return monitor.rcWork;
}
} // namespace

void TDialog::SetClientSizeCentred(int width, int height) {
  const RECT work = OwnersWorkArea(FHandle);
  // At a large scale on a small display a dialog is kept on it: the resizable ones lay
  // out within what they get.
  const RECT frame = FrameAroundClient(FHandle, Scale(width), Scale(height), FDpi);
  SetWindowPos(FHandle, nullptr, 0, 0, std::min(frame.right, work.right - work.left),
               std::min(frame.bottom, work.bottom - work.top), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  CentreIn(work);
}

void TDialog::CentreOnDisplay() { CentreIn(OwnersWorkArea(FHandle)); }

void TDialog::CentreOnOwner() {
  RECT owner{};
  GetWindowRect(GetWindow(FHandle, GW_OWNER), &owner);
  CentreIn(owner);
}

void TDialog::CentreIn(const RECT& area) {
  RECT dialog{};
  GetWindowRect(FHandle, &dialog);
  const int width = dialog.right - dialog.left;
  const int height = dialog.bottom - dialog.top;
  SetWindowPos(FHandle, nullptr, area.left + (area.right - area.left - width) / 2,
               area.top + (area.bottom - area.top - height) / 2, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TDialog::UseAccelerators(int tableId) {
  // A table loaded from the resources lives as long as the program; none is destroyed.
  FAccelerators = LoadAcceleratorsA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(tableId));
}

void TDialog::PlaceControls(std::initializer_list<ControlPlacement> placements) {
  for (const ControlPlacement& place : placements) {
    std::erase_if(FPlacements, [&](const ControlPlacement& kept) { return kept.Id == place.Id; });
    FPlacements.push_back(place);
    MoveWindow(GetDlgItem(FHandle, place.Id), Scale(place.Left), Scale(place.Top), Scale(place.Width),
               Scale(place.Height), FALSE);
  }
}

void TDialog::MoveToPlacements() const {
  for (const ControlPlacement& place : FPlacements)
    MoveWindow(GetDlgItem(FHandle, place.Id), Scale(place.Left), Scale(place.Top), Scale(place.Width),
               Scale(place.Height), FALSE);
}

int TDialog::Scale(int pixels) const { return ScaleToDpi(pixels, FDpi); }

HFONT TDialog::Font() const {
  if (FFont) return static_cast<HFONT>(FFont.get());
  return reinterpret_cast<HFONT>(SendMessageA(FHandle, WM_GETFONT, 0, 0));
}

void TDialog::ApplyFont() {
  if (FDpi == kDesignDpi && !FFont) return; // the template's own font
  FFont = CreateDialogFont(FDpi);
  const auto font = reinterpret_cast<WPARAM>(FFont.get());
  SendMessageA(FHandle, WM_SETFONT, font, FALSE);
  for (HWND child = GetWindow(FHandle, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
    SendMessageA(child, WM_SETFONT, font, FALSE);
}

void TDialog::OnDpiMessage(UINT dpi, const RECT& suggested) {
  FDpi = dpi;
  ApplyFont();
  SetWindowPos(FHandle, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  MoveToPlacements();
  DpiChanged();
  InvalidateRect(FHandle, nullptr, TRUE);
}

namespace {
BOOL CALLBACK CollectEnabledWindow(HWND window, LPARAM windows) {
  if (IsWindowVisible(window) && IsWindowEnabled(window))
    reinterpret_cast<std::vector<HWND>*>(windows)->push_back(window);
  return TRUE;
}

// The thread's active window, which a dialog shown now is modal over; none where that
// is the dialog itself or a window that it owns.
HWND WindowShownOver(HWND dialog) {
  const HWND active = GetActiveWindow();
  for (HWND window = active; window != nullptr; window = GetWindow(window, GW_OWNER))
    if (window == dialog) return nullptr;
  return active;
}

void SetOwner(HWND window, HWND owner) {
  SetWindowLongPtrA(window, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner));
}
} // namespace

int TDialog::ShowModal() {
  // While shown, the dialog is owned by the window it is modal over (a dialog by the
  // dialog that opened it), so that it stays in front of that window.
  const HWND owner = GetWindow(FHandle, GW_OWNER);
  const HWND over = WindowShownOver(FHandle);
  if (over != nullptr && over != owner) SetOwner(FHandle, over);
  // Every other window of the thread is disabled, not only the owner: a dialog shown
  // from another dialog blocks the window under that one too.
  std::vector<HWND> disabled;
  EnumThreadWindows(GetCurrentThreadId(), CollectEnabledWindow, reinterpret_cast<LPARAM>(&disabled));
  std::erase(disabled, FHandle);
  for (const HWND window : disabled) EnableWindow(window, FALSE);

  FModalResult = kModalResultNone;
  ShowWindow(FHandle, SW_SHOW);
  if (const HWND first = GetNextDlgTabItem(FHandle, nullptr, FALSE)) SetFocus(first);
  FormShow();

  MSG message{};
  while (FModalResult == kModalResultNone) {
    const BOOL got = GetMessageA(&message, nullptr, 0, 0);
    if (got == 0) { // WM_QUIT belongs to the outer loop
      PostQuitMessage(static_cast<int>(message.wParam));
      FModalResult = kModalResultCancel;
      break;
    }
    if (got < 0) {
      FModalResult = kModalResultCancel;
      break;
    }
    if (FAccelerators != nullptr && TranslateAcceleratorA(FHandle, FAccelerators, &message)) continue;
    // F1 opens the dialog's help wherever the focus is in it. Taken here, not as WM_HELP:
    // under Wine, F1 at a dialog's control brings the dialog no WM_HELP.
    if (message.message == WM_KEYDOWN && message.wParam == VK_F1 &&
        (message.hwnd == FHandle || IsChild(FHandle, message.hwnd))) {
      ShowHelp(FHelpTopic);
      continue;
    }
    if (!IsDialogMessageA(FHandle, &message)) {
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
  }
  // The windows are enabled before the dialog hides, so that the activation goes back
  // to the window that showed it. A window destroyed meanwhile is skipped.
  for (auto window = disabled.rbegin(); window != disabled.rend(); ++window)
    if (IsWindow(*window)) EnableWindow(*window, TRUE);
  ShowWindow(FHandle, SW_HIDE);
  if (over != nullptr && over != owner) SetOwner(FHandle, owner);
  return FModalResult;
}

void TDialog::SetHelpHandler(HelpHandler handler) { ProgramHelpHandler() = std::move(handler); }

void TDialog::ShowHelp(const std::string& topic) {
  if (topic.empty() || !ProgramHelpHandler()) return;
  // Outside the dialog procedure: its failure is shown here, and the dialog stays.
  try {
    ProgramHelpHandler()(FHandle, topic);
  } catch (const std::exception& error) {
    ShowErrorBox(FHandle, error.what());
  }
}

bool TDialog::HandleMessage(UINT, WPARAM, LPARAM, INT_PTR&) { return false; }

INT_PTR TDialog::Route(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
  case WM_COMMAND:
    if (LOWORD(wParam) == IDOK)
      OnOK();
    else if (LOWORD(wParam) == IDCANCEL)
      OnCancel();
    else
      OnCommand(LOWORD(wParam), HIWORD(wParam));
    return TRUE;
  case WM_CLOSE: // the close box and the system menu's Close
    OnCancel();
    return TRUE;
  case WM_DPICHANGED: // the dialog moved to a display of another scale
    OnDpiMessage(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
    return TRUE;
  case WM_NOTIFY:
    // A dialog procedure answers a notification through DWLP_MSGRESULT.
    SetWindowLongPtrA(FHandle, DWLP_MSGRESULT, OnNotify(*reinterpret_cast<const NMHDR*>(lParam)));
    return TRUE;
  default:
    return FALSE;
  }
}

INT_PTR CALLBACK TDialog::DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    auto* self = reinterpret_cast<TDialog*>(lParam);
    self->FHandle = dialog;
    SetWindowLongPtrA(dialog, DWLP_USER, lParam);
  }
  auto* self = reinterpret_cast<TDialog*>(GetWindowLongPtrA(dialog, DWLP_USER));
  if (self == nullptr) return FALSE;
  try {
    if (message == WM_INITDIALOG) {
      self->FDpi = WindowDpi(dialog);
      self->ApplyFont();
      self->FormCreate();
      return FALSE; // no focus yet: a hidden dialog that takes the focus becomes active
    }
    INT_PTR result = FALSE;
    if (!self->HandleMessage(message, wParam, lParam, result))
      result = self->Route(message, wParam, lParam);
    if (message == WM_NCDESTROY) {
      SetWindowLongPtrA(dialog, DWLP_USER, 0);
      self->FHandle = nullptr;
    }
    return result;
  } catch (const std::exception& error) {
    ShowErrorBox(dialog, error.what());
  } catch (...) {
    ShowErrorBox(dialog, "Unexpected error");
  }
  return FALSE;
}
