#pragma once
// Base of the program's top-level windows: one window procedure that finds the
// object behind the handle and keeps exceptions from crossing back into Win32.
// An exception thrown by a handler ends that command and is shown in the standard
// error box, and the program goes on.

#include <windows.h>

class TWindow {
public:
  TWindow() = default;
  virtual ~TWindow();
  TWindow(const TWindow&) = delete;
  TWindow& operator=(const TWindow&) = delete;

  HWND Handle() const { return FHandle; }

protected:
  // Registers the class once per process name; the class name must be unique.
  static void RegisterClassOnce(const char* className, HICON icon);
  // Creates the window; `this` is attached before the first message arrives. With the
  // parent HWND_MESSAGE it is a message-only window, which no broadcast reaches. The
  // size is the window's at 96 DPI: it is scaled to the DPI the window comes up at and
  // kept within the work area.
  void CreateHandle(const char* className, const char* title, DWORD style, int width, int height,
                    HMENU menu, HWND parent = nullptr);
  // The DPI the window is drawn at, and a size at 96 DPI scaled to it.
  UINT Dpi() const { return FDpi; }
  int Scale(int pixels) const;
  // Runs after the window moved to a display of another DPI and took the size the
  // system suggested there: for its fonts, images and layout at the new DPI.
  virtual void DpiChanged() {}

  virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT DefaultHandling(UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(FHandle, message, wParam, lParam);
  }

private:
  void OnDpiMessage(UINT dpi, const RECT& suggested);
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  HWND FHandle = nullptr;
  UINT FDpi = 96;
};
