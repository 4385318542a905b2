#include "framework/Dpi.h"

namespace {

// The functions of Windows 10 (1607) that take a DPI or tell one; null before it.
struct DpiFunctions {
  UINT(WINAPI* GetDpiForWindow)(HWND) = nullptr;
  int(WINAPI* GetSystemMetricsForDpi)(int, UINT) = nullptr;
  BOOL(WINAPI* AdjustWindowRectExForDpi)(RECT*, DWORD, BOOL, DWORD, UINT) = nullptr;
  BOOL(WINAPI* SystemParametersInfoForDpi)(UINT, UINT, void*, UINT, UINT) = nullptr;

  DpiFunctions() {
    const HMODULE user32 = GetModuleHandleA("user32.dll");
    Find(user32, "GetDpiForWindow", GetDpiForWindow);
    Find(user32, "GetSystemMetricsForDpi", GetSystemMetricsForDpi);
    Find(user32, "AdjustWindowRectExForDpi", AdjustWindowRectExForDpi);
    Find(user32, "SystemParametersInfoForDpi", SystemParametersInfoForDpi);
  }
  template <typename Function> static void Find(HMODULE module, const char* name, Function& function) {
    function = reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
  }
};

const DpiFunctions& Functions() {
  static const DpiFunctions functions;
  return functions;
}

UINT ScreenDpi() {
  const HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi > 0 ? static_cast<UINT>(dpi) : kDesignDpi;
}

} // namespace

UINT WindowDpi(HWND window) {
  if (Functions().GetDpiForWindow != nullptr && window != nullptr)
    if (const UINT dpi = Functions().GetDpiForWindow(window); dpi != 0) return dpi;
  return ScreenDpi();
}

int SystemMetricForDpi(int index, UINT dpi) {
  if (Functions().GetSystemMetricsForDpi != nullptr) return Functions().GetSystemMetricsForDpi(index, dpi);
  // One DPI for the whole system: its metrics are those of the screen's DPI.
  return MulDiv(GetSystemMetrics(index), static_cast<int>(dpi), static_cast<int>(ScreenDpi()));
}

RECT FrameAroundClient(HWND window, int clientWidth, int clientHeight, UINT dpi) {
  RECT frame{0, 0, clientWidth, clientHeight};
  const auto style = static_cast<DWORD>(GetWindowLongPtrA(window, GWL_STYLE));
  const auto exStyle = static_cast<DWORD>(GetWindowLongPtrA(window, GWL_EXSTYLE));
  const BOOL hasMenu = (style & WS_CHILD) == 0 && GetMenu(window) != nullptr;
  if (Functions().AdjustWindowRectExForDpi != nullptr)
    Functions().AdjustWindowRectExForDpi(&frame, style, hasMenu, exStyle, dpi);
  else
    AdjustWindowRectEx(&frame, style, hasMenu, exStyle);
  OffsetRect(&frame, -frame.left, -frame.top);
  return frame;
}

unique_hgdiobj CreateDialogFont(UINT dpi) {
  LOGFONTA font{};
  // 8 points at the DPI, as the dialog manager makes a template's font: -11 at 96 DPI.
  font.lfHeight = -MulDiv(8, static_cast<int>(dpi), 72);
  font.lfWeight = FW_NORMAL;
  font.lfCharSet = DEFAULT_CHARSET;
  lstrcpynA(font.lfFaceName, dpi == kDesignDpi ? "MS Sans Serif" : "MS Shell Dlg", LF_FACESIZE);
  if (dpi == kDesignDpi) return unique_hgdiobj(CreateFontIndirectA(&font));
  // The layouts were made for the widths of MS Sans Serif. A dialog face that runs wider
  // (Tahoma, or another language's face) would cut their texts, so it is made smaller
  // until a line of ordinary text takes no more room than in that font, scaled.
  const char* const sample = "The quick brown fox jumps over the lazy dog";
  constexpr int kSampleWidthAt96 = 211; // in MS Sans Serif at height -11
  const int room = ScaleToDpi(kSampleWidthAt96, dpi);
  const int smallest = font.lfHeight * 3 / 4;
  const unique_hdc dc(CreateCompatibleDC(nullptr));
  for (;;) {
    unique_hgdiobj made(CreateFontIndirectA(&font));
    const HGDIOBJ old = SelectObject(dc.get(), made.get());
    SIZE extent{};
    GetTextExtentPoint32A(dc.get(), sample, lstrlenA(sample), &extent);
    SelectObject(dc.get(), old);
    if (extent.cx <= room || font.lfHeight >= smallest) return made;
    ++font.lfHeight; // heights are negative: one pixel smaller
  }
}

unique_hgdiobj CreateMessageFont(UINT dpi) {
  // SystemParametersInfoForDpi has no ANSI form: it fills the wide structure.
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  if (Functions().SystemParametersInfoForDpi != nullptr) {
    Functions().SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi);
  } else {
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    metrics.lfMessageFont.lfHeight = MulDiv(metrics.lfMessageFont.lfHeight, static_cast<int>(dpi),
                                            static_cast<int>(ScreenDpi()));
  }
  return unique_hgdiobj(CreateFontIndirectW(&metrics.lfMessageFont));
}
