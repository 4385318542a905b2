#pragma once
// The display scale a window is drawn at. Every size the program gives in pixels is its
// size at 96 DPI (100 %) and is scaled by the DPI of the window it is in. Windows 10
// gives each window the DPI of its monitor; older systems have one DPI for all windows,
// that of the screen. The functions of Windows 10 are looked up when the program starts,
// so that it still runs on Windows 7.

#include "framework/UniqueHandle.h"

#include <windows.h>

inline constexpr UINT kDesignDpi = 96;

// The window's DPI; the screen's where the system has no DPI per window.
UINT WindowDpi(HWND window);
// A size at 96 DPI as it is at `dpi`, rounded to the nearest pixel.
inline int ScaleToDpi(int pixels, UINT dpi) { return MulDiv(pixels, static_cast<int>(dpi), kDesignDpi); }
// GetSystemMetrics as a window at `dpi` has it.
int SystemMetricForDpi(int index, UINT dpi);
// The square size of a small icon at `dpi`: 16, 20, 24 or 32 pixels at 100, 125, 150 and
// 200 %.
inline int SmallIconSize(UINT dpi) { return SystemMetricForDpi(SM_CXSMICON, dpi); }
// The window rectangle, at the origin, around a client area of this size, for a window
// of this style at `dpi` (caption and frames differ by DPI).
RECT FrameAroundClient(HWND window, int clientWidth, int clientHeight, UINT dpi);
// The dialogs' font at `dpi`: 8 points, MS Sans Serif at height -11 at 96 DPI. That face
// is a bitmap font made for 96 DPI, so at other DPIs the face is the system's dialog face
// ("MS Shell Dlg", on Windows the TrueType twin of MS Sans Serif), made a little smaller
// where that face runs wider than MS Sans Serif, so that texts keep within the layouts.
unique_hgdiobj CreateDialogFont(UINT dpi);
// The system's message font (the main window's) at `dpi`.
unique_hgdiobj CreateMessageFont(UINT dpi);
