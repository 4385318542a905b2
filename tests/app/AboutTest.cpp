// The About box through the About command, with the shell call caught at its seam so
// the links hand over their exact texts without starting a program.

#include "res/resource.h"
#include "tests/app/AppDrivers.h"

#include <vector>

namespace {

// One recorded shell call; the null parameters and directory are kept only as flags.
struct ShellCall {
  HWND Window;
  std::string Operation, File;
  bool NoParameters, NoDirectory;
  int Show;
};

class About : public ProgramWindowsTest {
protected:
  void SetUp() override {
    // Replaces the box's shell call, so a link click records its arguments instead of starting a
    // program.
    PlugInAboutForm->SetShellOpen([this](HWND window, const char* operation, const char* file,
                                         const char* parameters, const char* directory, int show) {
      calls.push_back({window, operation, file, parameters == nullptr, directory == nullptr, show});
    });
  }
  HWND Label(int number) { return PlugInAboutForm->Label(number); }
  std::vector<ShellCall> calls;
};

TEST_F(About, TheBoxHasItsSizeCaptionTextsAndABoldTitle) {
  const HWND dialog = PlugInAboutForm->Handle();
  EXPECT_EQ(gui::Text(dialog), "About Varnex ...");
  EXPECT_EQ(gui::ClientSize(dialog).cx, 296);
  EXPECT_EQ(gui::ClientSize(dialog).cy, 227);
  EXPECT_EQ(gui::Text(Label(1)), "Varnex " EXPECTED_SHORT_VERSION) << "the project's version from CMake";
  EXPECT_EQ(gui::Text(Label(3)), "All Rights Reserved.");
  EXPECT_EQ(gui::Text(Label(4)), "Support:");
  EXPECT_EQ(gui::Text(Label(5)), kSupportAddress);
  EXPECT_EQ(gui::Text(Label(6)), "Website:");
  EXPECT_EQ(gui::Text(Label(7)), kWebSiteAddress);
  EXPECT_EQ(gui::Text(GetDlgItem(dialog, IDOK)), "&OK");

  LOGFONTA font{};
  GetObjectA(reinterpret_cast<HFONT>(SendMessageA(Label(1), WM_GETFONT, 0, 0)), sizeof font, &font);
  EXPECT_GE(font.lfWeight, FW_BOLD);
  // The first Static child found is taken to be the icon, which must hold an icon and span x 8 to
  // 32.
  const HWND image = FindWindowExA(dialog, nullptr, "Static", nullptr);
  ASSERT_NE(image, nullptr);
  EXPECT_NE(SendMessageA(image, STM_GETICON, 0, 0), 0) << "the program's icon, top left";
  EXPECT_EQ(gui::Placement(image).left, 8);
  EXPECT_EQ(gui::Placement(image).right, 32);
}

TEST_F(About, TheAddressesAreDrawnAsNavyUnderlinedLinksWithAHandCursor) {
  const HWND dialog = PlugInAboutForm->Handle();
  const HDC dc = GetDC(dialog);
  for (const int number : {5, 7}) {
    LOGFONTA font{};
    GetObjectA(reinterpret_cast<HFONT>(SendMessageA(Label(number), WM_GETFONT, 0, 0)), sizeof font,
               &font);
    EXPECT_TRUE(font.lfUnderline) << number;
    // The colour is reset to black first, so navy can only come from the dialog's handling of
    // WM_CTLCOLORSTATIC.
    SetTextColor(dc, RGB(0, 0, 0));
    SendMessageA(dialog, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                 reinterpret_cast<LPARAM>(Label(number)));
    EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 128)) << number;

    // The arrow is set first, so the hand can only come from the dialog's handling of
    // WM_SETCURSOR.
    SetCursor(LoadCursorA(nullptr, IDC_ARROW));
    SendMessageA(dialog, WM_SETCURSOR, reinterpret_cast<WPARAM>(Label(number)),
                 MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_HAND)) << number;
  }
  // The plain texts stay plain.
  SetTextColor(dc, RGB(0, 0, 0));
  SendMessageA(dialog, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
               reinterpret_cast<LPARAM>(Label(4)));
  EXPECT_NE(GetTextColor(dc), RGB(0, 0, 128));
  ReleaseDC(dialog, dc);
}

TEST_F(About, ClickingTheLinksHandsTheMailAndWebAddressesToTheShell) {
  AboutDriver about(script, *PlugInAboutForm);
  about.ClickLabel(5);
  about.ClickLabel(7);
  // A plain label makes no call, so exactly two calls must follow.
  about.ClickLabel(4); // not a link
  about.PressOK();
  // The clicks and OK are queued before the About command opens the box, and Finished requires
  // every queued step to have been played.
  Command(AboutAction);
  ASSERT_TRUE(script.Finished());
  EXPECT_FALSE(IsWindowVisible(PlugInAboutForm->Handle()));
  ASSERT_EQ(calls.size(), 2u);
  // The mail link's text begins with "mailto: " including its blank, and it is handed over exactly
  // so.
  EXPECT_EQ(calls[0].File, std::string("mailto: ") + kSupportAddress) << "with its blank";
  EXPECT_EQ(calls[1].File, kWebSiteAddress);
  for (const ShellCall& call : calls) {
    EXPECT_EQ(call.Window, PlugInAboutForm->Handle());
    EXPECT_EQ(call.Operation, "open");
    EXPECT_TRUE(call.NoParameters);
    EXPECT_TRUE(call.NoDirectory);
    EXPECT_EQ(call.Show, SW_SHOW);
  }
  // Showing the box and following its links must leave the program's data unmodified.
  EXPECT_FALSE(VarnexForm->Modified());
}

} // namespace
