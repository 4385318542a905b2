/*
 * Runs the About box. Construction builds it from its template, and FormCreate sizes and centres
 * it, applies the DPI-dependent fonts and icon, and places the controls. ApplyDpi runs again on
 * each DPI change. Labels 5 and 7 act as links: HandleMessage colours them and gives them the hand
 * pointer, and OnCommand turns a click on either one into a call through FShellOpen, which can be
 * replaced to record clicks.
 */
#include "app/PlugInAboutFormUnit.h"

#include "app/PlugInAboutFormRes.h"
#include "framework/Dpi.h"
#include "res/resource.h"

#include <shellapi.h>

// Set while the box exists; the destructor clears it only if it still points at this object.
TPlugInAboutForm* PlugInAboutForm = nullptr;

namespace {
constexpr int kClientWidth = 296;
constexpr int kClientHeight = 227;
constexpr COLORREF kLinkColour = RGB(0, 0, 128); // navy

// Each entry places one control by its id at x, y, width and height; the OK button is the only
// button.
constexpr std::initializer_list<TDialog::ControlPlacement> kPlacements = {
    {IDC_ABOUT_IMAGE, 8, 8, 32, 32},
    {IDC_ABOUT_LABEL1, 56, 12, 224, 16},
    {IDC_ABOUT_LABEL2, 56, 36, 224, 13},
    {IDC_ABOUT_LABEL3, 56, 56, 224, 13},
    {IDC_ABOUT_LABEL4, 56, 96, 52, 13},
    {IDC_ABOUT_LABEL5, 112, 96, 168, 13},
    {IDC_ABOUT_LABEL6, 56, 120, 52, 13},
    {IDC_ABOUT_LABEL7, 112, 120, 168, 13},
    {IDOK, 110, 190, 75, 25},
};

// The dialog's font with one change, for the bold title and the underlined links.
HFONT DerivedFont(HFONT dialogFont, LONG weight, BYTE underline) {
  LOGFONTA font{};
  // Copies every attribute of the dialog's font, so the title and links keep its face and size and
  // differ only in weight or underline. The caller owns the new font.
  GetObjectA(dialogFont, sizeof font, &font);
  font.lfWeight = weight;
  font.lfUnderline = underline;
  return CreateFontIndirectA(&font);
}

void ShellExecuteOpen(HWND window, const char* operation, const char* file, const char* parameters,
                      const char* directory, int show) {
  ShellExecuteA(window, operation, file, parameters, directory, show); // a failure is not reported
}
} // namespace

TPlugInAboutForm::TPlugInAboutForm(HWND owner) : FShellOpen(ShellExecuteOpen) {
  CreateFromTemplate(IDD_PLUGINABOUT, owner);
}

TPlugInAboutForm::~TPlugInAboutForm() {
  if (PlugInAboutForm == this) PlugInAboutForm = nullptr;
}

// Depends on the ids IDC_ABOUT_LABEL1 to IDC_ABOUT_LABEL7 being consecutive: Label(5) is
// IDC_ABOUT_LABEL1 + 4.
HWND TPlugInAboutForm::Label(int number) const { return Control(IDC_ABOUT_LABEL1 + number - 1); }

bool TPlugInAboutForm::IsLink(HWND control) const {
  // The null check keeps a null handle from message parameters from matching a label that does not
  // exist.
  return control != nullptr && (control == Label(5) || control == Label(7));
}

void TPlugInAboutForm::FormCreate() {
  SetHelpTopic("varnex_about.htm");
  SetClientSizeCentred(kClientWidth, kClientHeight);
  ApplyDpi();
  PlaceControls(kPlacements);
}

void TPlugInAboutForm::DpiChanged() {
  ApplyDpi();
  // Controls are placed after the new icon is set because the icon control resizes itself to the
  // icon.
  PlaceControls(kPlacements); // the icon took its own size
}

void TPlugInAboutForm::ApplyDpi() {
  // The labels keep the fonts and the image keeps the icon it has until given others.
  unique_hgdiobj bold(DerivedFont(Font(), FW_BOLD, FALSE));
  unique_hgdiobj link(DerivedFont(Font(), FW_NORMAL, TRUE));
  // The new fonts go to the labels before the old ones are replaced in the members, so no label is
  // left pointing at a deleted font; the link font is shared by both links.
  SendMessageA(Label(1), WM_SETFONT, reinterpret_cast<WPARAM>(bold.get()), FALSE);
  SendMessageA(Label(5), WM_SETFONT, reinterpret_cast<WPARAM>(link.get()), FALSE);
  SendMessageA(Label(7), WM_SETFONT, reinterpret_cast<WPARAM>(link.get()), FALSE);
  FBoldFont = std::move(bold);
  FLinkFont = std::move(link);
  const int size = SystemMetricForDpi(SM_CXICON, Dpi());
  unique_hicon icon(static_cast<HICON>(
      LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDI_VARNEX), IMAGE_ICON, size, size, 0)));
  // The icon is sized with SM_CXICON for the dialog's DPI and handed to the static control before
  // FIcon lets go of the previous one.
  SendDlgItemMessageA(Handle(), IDC_ABOUT_IMAGE, STM_SETICON, reinterpret_cast<WPARAM>(icon.get()), 0);
  FIcon = std::move(icon);
}

void TPlugInAboutForm::Label5Click() {
  // The blank after the colon is part of the text handed to the shell.
  const std::string mail = std::string("mailto: ") + kSupportAddress;
  FShellOpen(Handle(), "open", mail.c_str(), nullptr, nullptr, SW_SHOW);
}

void TPlugInAboutForm::Label7Click() {
  FShellOpen(Handle(), "open", kWebSiteAddress, nullptr, nullptr, SW_SHOW);
}

void TPlugInAboutForm::OnCommand(int id, int code) {
  // Only clicks count; these arrive as STN_CLICKED from the static labels.
  if (code != STN_CLICKED) return;
  if (id == IDC_ABOUT_LABEL5) Label5Click();
  if (id == IDC_ABOUT_LABEL7) Label7Click();
}

// The links are drawn in navy and show the hand pointer.
bool TPlugInAboutForm::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam,
                                     INT_PTR& result) {
  switch (message) {
  // The brush returned is the dialog face colour, so a link's background matches the box while its
  // text is navy.
  case WM_CTLCOLORSTATIC:
    if (IsLink(reinterpret_cast<HWND>(lParam))) {
      const HDC dc = reinterpret_cast<HDC>(wParam);
      SetTextColor(dc, kLinkColour);
      SetBkMode(dc, TRANSPARENT);
      result = reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_BTNFACE));
      return true;
    }
    return false;
  case WM_SETCURSOR:
    if (IsLink(reinterpret_cast<HWND>(wParam))) {
      SetCursor(LoadCursorA(nullptr, IDC_HAND));
      // In a dialog procedure, WM_SETCURSOR takes its result from DWLP_MSGRESULT; TRUE there stops
      // the default handling from putting the arrow back.
      SetWindowLongPtrA(Handle(), DWLP_MSGRESULT, TRUE);
      result = TRUE;
      return true;
    }
    return false;
  default:
    return false;
  }
}
