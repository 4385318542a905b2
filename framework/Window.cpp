/*
 * A shared window procedure routes messages to the TWindow stored in GWLP_USERDATA. Creation
 * centres the window and scales it to its DPI, and a DPI change resizes, notifies and repaints it.
 * The pointer is attached at WM_NCCREATE and detached at WM_NCDESTROY or in the destructor.
 * Exceptions from handlers are caught, shown in the error box, and the message returns 0.
 */
#include "framework/Window.h"

#include "framework/Dpi.h"
#include "framework/MessageBoxes.h"
#include "framework/SysError.h"

#include <algorithm>
#include <exception>

TWindow::~TWindow() {
  if (FHandle != nullptr) {
    // Cleared before DestroyWindow, so the messages it sends go to DefWindowProcA instead of an
    // object being destroyed.
    SetWindowLongPtrA(FHandle, GWLP_USERDATA, 0);
    DestroyWindow(FHandle);
  }
}

void TWindow::RegisterClassOnce(const char* className, HICON icon) {
  WNDCLASSEXA existing{};
  existing.cbSize = sizeof existing;
  // An already registered class is kept as is, with the icon it was first given.
  if (GetClassInfoExA(GetModuleHandleA(nullptr), className, &existing)) return;
  WNDCLASSEXA windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = &TWindow::WindowProc;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.hIcon = icon;
  windowClass.hIconSm = icon;
  windowClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
  // A system-colour index plus one is how a class names a system-colour background brush.
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = className;
  if (!RegisterClassExA(&windowClass))
    throw ECommandError("Cannot register window class: " + SysErrorMessage(GetLastError()));
}

void TWindow::CreateHandle(const char* className, const char* title, DWORD style, int width,
                           int height, HMENU menu, HWND parent) {
  // Centred on the work area of the primary screen. The window's DPI is known once it
  // exists, so it is made at its size at 96 DPI and then sized for its own.
  RECT workArea{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &workArea, 0);
  const auto centred = [&](int w, int h) {
    return POINT{workArea.left + (workArea.right - workArea.left - w) / 2,
                 workArea.top + (workArea.bottom - workArea.top - h) / 2};
  };
  const POINT place = centred(width, height);
  const HWND created = CreateWindowExA(0, className, title, style, place.x, place.y, width, height, parent,
                                       menu, GetModuleHandleA(nullptr), this);
  if (created == nullptr)
    throw ECommandError("Cannot create window: " + SysErrorMessage(GetLastError()));
  // A message-only window is never shown, so it keeps 96 DPI.
  if (parent == HWND_MESSAGE) return;
  FDpi = WindowDpi(created);
  if (FDpi == kDesignDpi) return;
  // Each scaled side is capped at the work area's and the window recentred; a capped side starts
  // at the work area's edge.
  const int scaledWidth = std::min(Scale(width), static_cast<int>(workArea.right - workArea.left));
  const int scaledHeight = std::min(Scale(height), static_cast<int>(workArea.bottom - workArea.top));
  const POINT scaledPlace = centred(scaledWidth, scaledHeight);
  SetWindowPos(created, nullptr, scaledPlace.x, scaledPlace.y, scaledWidth, scaledHeight,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

int TWindow::Scale(int pixels) const { return ScaleToDpi(pixels, FDpi); }

void TWindow::OnDpiMessage(UINT dpi, const RECT& suggested) {
  FDpi = dpi;
  SetWindowPos(FHandle, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  DpiChanged();
  InvalidateRect(FHandle, nullptr, TRUE);
}

LRESULT TWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return DefaultHandling(message, wParam, lParam);
}

LRESULT CALLBACK TWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* self = static_cast<TWindow*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
    self->FHandle = window;
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  // Messages before WM_NCCREATE find no pointer and go to DefWindowProcA.
  auto* self = reinterpret_cast<TWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  if (self == nullptr) return DefWindowProcA(window, message, wParam, lParam);
  try {
    if (message == WM_DPICHANGED) { // the window moved to a display of another scale
      // HIWORD holds the vertical DPI, and lParam the rectangle the system suggests at it.
      self->OnDpiMessage(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
      return 0;
    }
    const LRESULT result = self->HandleMessage(message, wParam, lParam);
    // Detached after the handler ran, so HandleMessage still sees WM_NCDESTROY; later messages and
    // the destructor find no handle.
    if (message == WM_NCDESTROY) {
      SetWindowLongPtrA(window, GWLP_USERDATA, 0);
      self->FHandle = nullptr;
    }
    return result;
  } catch (const std::exception& error) {
    ShowErrorBox(window, error.what());
  } catch (...) {
    ShowErrorBox(window, "Unexpected error");
  }
  // After an exception the message returns 0, whatever its usual result.
  return 0;
}
