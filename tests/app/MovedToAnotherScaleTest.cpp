// A window moved to a display of another scale lays itself out again: the main window,
// a fixed dialog and a resizable one each get WM_DPICHANGED for 150 % with a size 1.5
// times their own, as the system sends it, and must show their controls, fonts and
// images at that scale.

#include "app/PlugInAboutFormRes.h"
#include "framework/Dpi.h"
#include "preview/PreviewDetailsFormUnit.h"
#include "tests/app/AppDrivers.h"

namespace {

// Sends each window the WM_DPICHANGED message that a move to a 144 DPI display brings, then reads
// fonts, image lists, window icons, placements and column widths back through Win32 queries and
// the fixture's accessors, and compares them with their expected values at that scale. Each test
// calls MoveToScale first and only inspects afterwards. 144 DPI is 150 % of the 96 DPI base, so
// the expected 24 and 48 pixel icons are 16 and 32 scaled by 1.5.
constexpr UINT kDpi = 144;

void MoveToScale(HWND window) {
  RECT suggested{};
  GetWindowRect(window, &suggested);
  // Width and height grow by 3/2 around the unchanged top-left corner: a 400-pixel-wide window
  // gets a 600-pixel suggestion, and integer division truncates odd results, so 401 becomes 601.
  suggested.right = suggested.left + (suggested.right - suggested.left) * 3 / 2;
  suggested.bottom = suggested.top + (suggested.bottom - suggested.top) * 3 / 2;
  // The new DPI goes in both halves of wParam and the suggested rectangle's address in lParam;
  // SendMessage runs the handler before returning, so the window has laid itself out again when
  // this call ends.
  SendMessageA(window, WM_DPICHANGED, MAKEWPARAM(kDpi, kDpi), reinterpret_cast<LPARAM>(&suggested));
}

LOGFONTA FontOf(HWND control) {
  LOGFONTA font{};
  // If GetObject fails, the zeroed LOGFONT is returned, and its height of 0 then fails the height
  // expectations below.
  GetObjectA(reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0)), sizeof font, &font);
  return font;
}

// The height of the dialogs' font at the new scale.
LONG DialogFontHeight() {
  // The reference comes from the framework's own CreateDialogFont at the same DPI, so the tests
  // compare against that function's height rather than a fixed number.
  const unique_hgdiobj font = CreateDialogFont(kDpi);
  LOGFONTA described{};
  GetObjectA(font.get(), sizeof described, &described);
  return described.lfHeight;
}

int IconSize(HIMAGELIST images) {
  int width = 0, height = 0;
  // Only the width is returned; the height is read but never compared.
  ImageList_GetIconSize(images, &width, &height);
  return width;
}

// The width of the icon the window shows in its caption (ICON_SMALL) or task bar button.
int WindowIconSize(HWND window, WPARAM which) {
  ICONINFO info{};
  // A window without an icon of that kind makes GetIconInfo fail, and the width is then reported
  // as 0.
  if (!GetIconInfo(reinterpret_cast<HICON>(SendMessageA(window, WM_GETICON, which, 0)), &info)) return 0;
  BITMAP mask{};
  // The mask's width is the icon's width; a monochrome icon's mask is twice its height, so only
  // the width is read.
  GetObjectA(info.hbmMask, sizeof mask, &mask);
  // GetIconInfo gives the caller its own copies of the bitmaps, which are deleted here so that
  // each call does not leak GDI objects.
  DeleteObject(info.hbmMask);
  if (info.hbmColor != nullptr) DeleteObject(info.hbmColor);
  return mask.bmWidth;
}

void ExpectPlacement(HWND control, RECT expected) {
  // The right and bottom of gui::Placement are compared as width and height, so every expected
  // RECT here is left, top, width and height.
  const RECT placed = gui::Placement(control);
  EXPECT_EQ(placed.left, expected.left);
  EXPECT_EQ(placed.top, expected.top);
  EXPECT_EQ(placed.right, expected.right) << "width";
  EXPECT_EQ(placed.bottom, expected.bottom) << "height";
}

class MovedToAnotherScale : public ProgramWindowsTest {};

TEST_F(MovedToAnotherScale, TheMainWindowTakesTheFontImagesAndPlacesOfTheNewScale) {
  MoveToScale(form->Handle());
  // A negative lfHeight is a character height, so a font at least 16 pixels tall has a value of
  // -16 or lower.
  EXPECT_LE(FontOf(form->ListView()).lfHeight, -16);
  EXPECT_LE(FontOf(form->NameLabel()).lfHeight, -16);
  EXPECT_EQ(IconSize(ListView_GetImageList(form->ListView(), LVSIL_SMALL)), 24);
  EXPECT_EQ(IconSize(reinterpret_cast<HIMAGELIST>(SendMessageA(form->Toolbar(), TB_GETIMAGELIST, 0, 0))), 24);
  EXPECT_EQ(LOWORD(SendMessageA(form->Toolbar(), TB_GETBUTTONSIZE, 0, 0)), 90);
  EXPECT_EQ(WindowIconSize(form->Handle(), ICON_SMALL), 24);
  EXPECT_EQ(WindowIconSize(form->Handle(), ICON_BIG), 48);
  EXPECT_EQ(gui::Placement(form->NameLabel()).left, 84);
  // Column 0 must be exactly 150, while column 1 is checked only as a lower bound.
  EXPECT_EQ(List().ColumnWidth(0), 150);
  EXPECT_GE(List().ColumnWidth(1), 300);
}

TEST_F(MovedToAnotherScale, TheAboutBoxPlacesItsLabelsAndDerivesItsFontsAtTheNewScale) {
  const HWND dialog = PlugInAboutForm->Handle();
  MoveToScale(dialog);
  ExpectPlacement(PlugInAboutForm->Label(5), {168, 144, 252, 20});
  ExpectPlacement(GetDlgItem(dialog, IDC_ABOUT_IMAGE), {12, 12, 48, 48});
  // Each of labels 1, 2 and 5 must share the dialog font's height at 144 DPI; the streamed number
  // names the label that fails.
  for (const int label : {1, 2, 5})
    EXPECT_EQ(FontOf(PlugInAboutForm->Label(label)).lfHeight, DialogFontHeight()) << label;
  // FW_BOLD is 700; any heavier weight also passes.
  EXPECT_GE(FontOf(PlugInAboutForm->Label(1)).lfWeight, FW_BOLD);
  EXPECT_TRUE(FontOf(PlugInAboutForm->Label(5)).lfUnderline);
}

TEST_F(MovedToAnotherScale, PreviewDetailsLaysItselfOutWithItsColumnsImagesAndLeastSizeAtTheNewScale) {
  const HWND dialog = PreviewDetailsForm->Handle();
  MoveToScale(dialog);
  const SIZE client = gui::ClientSize(dialog);
  // The button sits at the bottom-right corner with 12-pixel margins, 8 scaled by 1.5, so its
  // position is derived from the client size after the relayout.
  ExpectPlacement(GetDlgItem(dialog, IDCANCEL), {client.cx - 12 - 135, client.cy - 12 - 38, 135, 38});
  EXPECT_EQ(FontOf(PreviewDetailsForm->ItemsList()).lfHeight, DialogFontHeight());
  EXPECT_EQ(TListView(PreviewDetailsForm->ItemsList()).ColumnWidth(1), 300);
  EXPECT_EQ(IconSize(ListView_GetImageList(PreviewDetailsForm->ItemsList(), LVSIL_SMALL)), 24);
  EXPECT_EQ(IconSize(TreeView_GetImageList(PreviewDetailsForm->FoldersTree(), TVSIL_NORMAL)), 24);
  MINMAXINFO limits{};
  // The struct starts zeroed and only the minimum track width is checked, as a lower bound.
  SendMessageA(dialog, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
  EXPECT_GE(limits.ptMinTrackSize.x, 840);
}

} // namespace
