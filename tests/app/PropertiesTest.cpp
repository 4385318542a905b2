// The Properties command through its real dialog.

#include "plugin/PlugInFormat.h"
#include "res/resource.h"
#include "tests/app/AppDrivers.h"
#include "tests/support/TempFolder.h"

#include <limits>

namespace {

using gui::ClientSize;
using gui::Text;

// Gives the tests the global Properties dialog. Each test gets a temp folder for the plug-in files
// it writes.
class Properties : public ProgramWindowsTest {
protected:
  TPlugInPropsForm& Props() { return *PlugInPropsForm; }
  // Opens a plug-in with this name, author and time stamp and no items.
  void OpenPlugIn(const std::string& name, const std::string& author, double time) {
    // The file is rewritten on each call, and LoadPlugIn then opens it the way the Open command
    // would.
    const std::string path = folder.File("props.ppj");
    // The header is encoded alone, with its last field 0, so the file holds no items.
    const auto header = plugin::EncodeHeader(plugin::PlugInHeader{name, author, time, 0});
    WriteWholeFile(path, std::string(header.begin(), header.end()));
    VarnexForm->LoadPlugIn(path);
  }
  // Formats the time through the same Windows function and user locale the program uses, so the
  // tests do not depend on the machine's date and time format. A null format string selects the
  // locale's default.
  static std::string Expected(int (WINAPI* format)(LCID, DWORD, const SYSTEMTIME*, LPCSTR, LPSTR, int),
                              DWORD flags, const SYSTEMTIME& time) {
    char text[128] = {};
    format(LOCALE_USER_DEFAULT, flags, &time, nullptr, text, sizeof text);
    return text;
  }

  TempFolder folder;
};

TEST_F(Properties, TheDialogHasItsSizeCaptionAndTexts) {
  const HWND dialog = Props().Handle();
  EXPECT_EQ(Text(dialog), "Properties");
  EXPECT_EQ(ClientSize(dialog).cx, 337);
  EXPECT_EQ(ClientSize(dialog).cy, 187);
  EXPECT_NE(FindWindowExA(dialog, nullptr, "Button", "Properties of current plug-in:"), nullptr);
  for (const char* caption : {"Name:", "Author:", "Time:"})
    EXPECT_NE(FindWindowExA(dialog, nullptr, "Static", caption), nullptr) << caption;
  EXPECT_EQ(Text(Props().OKButton()), "&OK");
  EXPECT_EQ(Text(Props().CancelButton()), "&Cancel");
  EXPECT_TRUE(GetWindowLongA(Props().OKButton(), GWL_STYLE) & BS_DEFPUSHBUTTON);
  // A limit above 32767 shows that the dialog set no limit of its own on the name.
  EXPECT_GT(SendMessageA(Props().NameEdit(), EM_GETLIMITTEXT, 0, 0), 32767)
      << "the name has no length limit of its own";
}

TEST_F(Properties, ShowsTheFieldsWithTheFocusInTheNameAndCancelChangesNothing) {
  OpenPlugIn("Temp files", "Jo", 45000.5);
  PropertiesDriver props(script, Props());
  // The check is queued to run while the dialog is up, and the Command call below is what shows
  // the dialog.
  props.Check([&] {
    EXPECT_EQ(GetFocus(), Props().NameEdit());
    EXPECT_EQ(Text(Props().NameEdit()), "Temp files");
    EXPECT_EQ(Text(Props().AuthorEdit()), "Jo");
  });
  // These steps run in order inside the modal dialog: typing into the name and then Cancel.
  props.SetName("Changed");
  props.Click(Props().CancelButton());
  Command(PropertiesAction);
  EXPECT_EQ(VarnexForm->PlugInName(), "Temp files");
  EXPECT_FALSE(VarnexForm->Modified());
  EXPECT_EQ(Text(VarnexForm->NameLabel()), "Temp files");
}

TEST_F(Properties, OKTakesTheEditsShowsThemAndSetsModifiedEvenWithoutChanges) {
  OpenPlugIn("Temp files", "Jo", 45000.5);
  PropertiesDriver props(script, Props());
  props.PressOK();
  Command(PropertiesAction);
  EXPECT_TRUE(VarnexForm->Modified()) << "OK always marks the plug-in modified";
  EXPECT_EQ(VarnexForm->PlugInName(), "Temp files");
  // The time stamp goes through OK untouched, and only name and author are taken from the dialog.
  EXPECT_DOUBLE_EQ(VarnexForm->Time(), 45000.5) << "the time stamp is not editable";

  props.SetName("Browser cache");
  props.SetAuthor("Ann");
  props.Click(Props().OKButton());
  Command(PropertiesAction);
  EXPECT_EQ(VarnexForm->PlugInName(), "Browser cache");
  EXPECT_EQ(VarnexForm->Author(), "Ann");
  EXPECT_EQ(Text(VarnexForm->NameLabel()), "Browser cache");
  EXPECT_EQ(Text(VarnexForm->AuthorLabel()), "Ann");
}

TEST_F(Properties, TheTimeLabelShowsTheShortDateAndTheLongTimeUnlessItIsMidnight) {
  // SYSTEMTIME's field order is year, month, day of week, day, hour, minute, second, millisecond.
  SYSTEMTIME noon{2023, 3, 3, 15, 13, 14, 15, 0}; // 2023-03-15 13:14:15
  // 13*3600 + 14*60 + 15 = 47655 seconds, which is 47655/86400 of a day added to the day serial
  // 45000.
  OpenPlugIn("n", "a", 45000.0 + (13 * 3600 + 14 * 60 + 15) / 86400.0);
  PropertiesDriver props(script, Props());
  props.PressCancel();
  Command(PropertiesAction);
  EXPECT_EQ(Text(Props().TimeLabel()), Expected(GetDateFormatA, DATE_SHORTDATE, noon) + " " +
                                           Expected(GetTimeFormatA, 0, noon));

  // The label's text comes from one function; the other cases without more shows,
  // which cost seconds each under Wine.
  EXPECT_EQ(TimeStampText(45000.0), Expected(GetDateFormatA, DATE_SHORTDATE, noon))
      << "at midnight the date alone";
  // 0.4 seconds falls short of one whole second, so the value still counts as midnight and shows
  // the date alone.
  EXPECT_EQ(TimeStampText(45000.0 + 0.4 / 86400.0),
            Expected(GetDateFormatA, DATE_SHORTDATE, noon))
      << "milliseconds do not count as a time of day";
  // A file can hold a time stamp that names no day at all.
  EXPECT_EQ(TimeStampText(std::numeric_limits<double>::quiet_NaN()), "(invalid time)");
  // 1e300 is far outside any representable date, so it takes the same fallback text as NaN.
  EXPECT_EQ(TimeStampText(1e300), "(invalid time)");
}

} // namespace
