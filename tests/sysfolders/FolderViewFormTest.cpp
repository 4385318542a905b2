// The System Folders dialog, created from its template and shown modally under Wine,
// driven with mouse and key messages while its own message loop runs.

#include "sysfolders/SysFolders.h"
#include "sysfolders/Win32SysFolderSource.h"
#include "tests/support/FolderViewDriver.h"

#include <memory>

namespace {

// Reads one cell's text through the TListView wrapper.
std::string RowText(HWND list, int row, int column) { return TListView(list).Cell(row, column); }

// Builds on OwnerWindowTest, which supplies owner and script; the form and its driver are built
// together at the first call of Form or View, from folders as it is at that moment.
class FolderView : public OwnerWindowTest {
protected:
  // Made at first use, so that a test may change the folders before.
  TFolderViewForm& Form() {
    // Builds the form and driver if this is the first use.
    View();
    return *view->form;
  }
  FolderViewDriver& View() {
    if (!view) view = std::make_unique<Made>(script, owner, folders);
    return view->driver;
  }
  HWND List() { return Form().FoldersListView(); }
  void Select(int row) { TListView(List()).SelectRow(row); }
  // A step for the script that checks, while the modal loop runs, that the dialog is still visible
  // and has no modal result yet.
  ModalScript::Step ExpectStillOpen() {
    return [this] {
      EXPECT_TRUE(IsWindowVisible(Form().Handle()));
      EXPECT_EQ(Form().ModalResult(), kModalResultNone);
    };
  }

  // Read from the Win32 source, so the folders are those of the running system under Wine; the
  // tests expect 13 of them.
  TSysFolderList folders{Win32SysFolderSource()};

private:
  // form is declared before driver, so it exists when the driver is initialized with *form, and
  // the driver is destroyed before the form.
  struct Made {
    Made(ModalScript& script, HWND owner, TSysFolderList& folders)
        : form(std::make_unique<TFolderViewForm>(owner, folders)), driver(script, *form) {}
    std::unique_ptr<TFolderViewForm> form;
    FolderViewDriver driver;
  };
  // Null until Form or View is first called.
  std::unique_ptr<Made> view;
};

TEST_F(FolderView, ListsEveryFolderInTableOrderWithItsMacro) {
  const HWND list = List();
  // The rows match the table in number and order; the second column wraps each MacroName in
  // percent signs.
  ASSERT_EQ(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0), 13);
  for (int row = 0; row < 13; ++row) {
    EXPECT_EQ(RowText(list, row, 0), folders.Items(row).Path()) << row;
    EXPECT_EQ(RowText(list, row, 1), "%" + folders.Items(row).MacroName() + "%") << row;
  }
  EXPECT_EQ(RowText(list, 0, 1), "%WINDOWS%");
  EXPECT_EQ(RowText(list, 12, 1), "%FIREFOX_PROFILE_LOCAL%");
  // -1 means that no row is chosen.
  EXPECT_EQ(Form().SelectedRow(), -1) << "nothing is chosen before the first show";
  EXPECT_FALSE(IsWindowVisible(Form().Handle())) << "created hidden";
}

TEST_F(FolderView, HasItsCaptionBorderFontAndListStyle) {
  char caption[64] = {};
  GetWindowTextA(Form().Handle(), caption, sizeof caption);
  EXPECT_STREQ(caption, "System Folders");
  const LONG_PTR style = GetWindowLongPtrA(Form().Handle(), GWL_STYLE);
  EXPECT_TRUE(style & WS_SYSMENU) << "a close box";
  EXPECT_FALSE(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)) << "a dialog border";
  EXPECT_EQ(GetWindow(Form().Handle(), GW_OWNER), owner);

  const LONG_PTR listStyle = GetWindowLongPtrA(List(), GWL_STYLE);
  EXPECT_EQ(listStyle & LVS_TYPEMASK, LVS_REPORT);
  EXPECT_TRUE(listStyle & LVS_NOCOLUMNHEADER);
  EXPECT_TRUE(listStyle & LVS_SHOWSELALWAYS);
  EXPECT_TRUE(listStyle & LVS_SINGLESEL);
  EXPECT_FALSE(listStyle & LVS_EDITLABELS);
  EXPECT_TRUE(ListView_GetExtendedListViewStyle(List()) & LVS_EX_FULLROWSELECT);
  EXPECT_EQ(SendMessageA(List(), LVM_GETCOLUMNWIDTH, 2, 0), 0) << "two columns only";

  LOGFONTA font{};
  GetObjectA(reinterpret_cast<HFONT>(SendMessageA(List(), WM_GETFONT, 0, 0)), sizeof font, &font);
  EXPECT_STREQ(font.lfFaceName, "MS Sans Serif");
  EXPECT_EQ(font.lfHeight, -11);
}

// Two short macros keep the macro column at its narrowest, giving the base layout: a 5-pixel
// margin on every side of the list, 5 + 514 + 5 = 524 wide and 5 + 345 + 5 = 355 high.
TEST_F(FolderView, WithShortMacrosTheClientIs524By355AndTheColumns400And100) {
  folders.Clear();
  folders.AddFolder("Windows Folder", "C:\\windows", "WIN");
  folders.AddFolder("Temp", "C:\\temp", "TMP");
  RECT client{};
  GetClientRect(Form().Handle(), &client);
  EXPECT_EQ(client.right, 524);
  EXPECT_EQ(client.bottom, 355);
  RECT listRect{};
  GetWindowRect(List(), &listRect);
  MapWindowPoints(nullptr, Form().Handle(), reinterpret_cast<POINT*>(&listRect), 2);
  EXPECT_EQ(listRect.left, 5);
  EXPECT_EQ(listRect.top, 5);
  EXPECT_EQ(listRect.right, 519);
  EXPECT_EQ(listRect.bottom, 350);
  EXPECT_EQ(SendMessageA(List(), LVM_GETCOLUMNWIDTH, 0, 0), 400);
  EXPECT_EQ(SendMessageA(List(), LVM_GETCOLUMNWIDTH, 1, 0), 100);

  RECT window{}, workArea{};
  GetWindowRect(Form().Handle(), &window);
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &workArea, 0);
  // Doubled centres are compared to avoid halving; a difference of 1 allows for an odd leftover
  // pixel.
  EXPECT_LE(std::abs((window.left + window.right) - (workArea.left + workArea.right)), 1) << "centred";
  EXPECT_LE(std::abs((window.top + window.bottom) - (workArea.top + workArea.bottom)), 1);
}

TEST_F(FolderView, TheMacroColumnShowsTheLongestMacroWholeAndTheDialogWidensWithIt) {
  // With the full table, the longest macro is "%FIREFOX_PROFILE_LOCAL%".
  const int macroWidth = static_cast<int>(SendMessageA(List(), LVM_GETCOLUMNWIDTH, 1, 0));
  const int longest = static_cast<int>(SendMessageA(
      List(), LVM_GETSTRINGWIDTHA, 0, reinterpret_cast<LPARAM>("%FIREFOX_PROFILE_LOCAL%")));
  EXPECT_GT(macroWidth, longest) << "room for the text and its margins";
  EXPECT_GT(macroWidth, 100) << "the longest macro does not fit 100 pixels";
  EXPECT_EQ(SendMessageA(List(), LVM_GETCOLUMNWIDTH, 0, 0), 400);
  RECT client{}, listClient{};
  GetClientRect(Form().Handle(), &client);
  GetClientRect(List(), &listClient);
  // The path column stays at 400 and the dialog grows by what the macro column gains over 100; a
  // 160-pixel macro column, for example, gives a 584-pixel-wide client area.
  EXPECT_EQ(client.right, 524 + macroWidth - 100);
  EXPECT_EQ(client.bottom, 355);
  EXPECT_GE(listClient.right, 400 + macroWidth) << "both columns fit without scrolling";
}

TEST_F(FolderView, AHiddenDialogTakesNeitherActivationNorFocusUntilShown) {
  ShowWindow(owner, SW_SHOW);
  SetActiveWindow(owner);
  ASSERT_EQ(GetActiveWindow(), owner);
  (void)Form();
  EXPECT_EQ(GetActiveWindow(), owner) << "creating the dialog at start leaves the main window active";
  // Steps queued with Then run in order, together with the driver's queued input, while Show's
  // modal loop is running.
  script.Then([this] {
    EXPECT_EQ(GetActiveWindow(), Form().Handle());
    EXPECT_EQ(GetFocus(), List()) << "the keys go to the list";
  });
  View().PressKey(VK_ESCAPE);
  View().Show();
}

TEST_F(FolderView, ADoubleClickOnARowClosesWithOKAndThatRowChosen) {
  // Another window of the program, such as the editor that opens the dialog.
  const HWND editor = CreateWindowExA(0, "STATIC", "editor", WS_POPUP | WS_VISIBLE, 20, 20, 10, 10,
                                      owner, nullptr, GetModuleHandleA(nullptr), nullptr);
  script.Then([this, editor] {
    EXPECT_FALSE(IsWindowEnabled(owner)) << "modal: the owner is disabled";
    EXPECT_FALSE(IsWindowEnabled(editor)) << "and so is the window that showed the dialog";
  });
  // 450 lies past the 400-pixel path column, and full-row selection still makes the click hit row
  // 3.
  View().DoubleClickRow(3, 450); // on the macro column: the whole row is the target
  EXPECT_EQ(View().Show(), kModalResultOK);
  EXPECT_EQ(Form().SelectedRow(), 3);
  EXPECT_EQ(Form().SelectedMacro(), "%WINTEMP%");
  // The form is kept after OK, so SelectedRow, SelectedMacro and a later Show still work.
  EXPECT_FALSE(IsWindowVisible(Form().Handle())) << "hidden, not destroyed";
  EXPECT_TRUE(IsWindowEnabled(owner));
  EXPECT_TRUE(IsWindowEnabled(editor));
  DestroyWindow(editor);
}

TEST_F(FolderView, AnEmptyPathStillHasItsRowAndCanBeChosen) {
  // Row 5 is RECENT.
  folders.Items(5).SetPath(""); // as when the shell folders key has no "Recent"
  ASSERT_EQ(SendMessageA(List(), LVM_GETITEMCOUNT, 0, 0), 13);
  EXPECT_EQ(RowText(List(), 5, 0), "");
  EXPECT_EQ(RowText(List(), 5, 1), "%RECENT%");
  View().DoubleClickRow(5, 100);
  EXPECT_EQ(View().Show(), kModalResultOK);
  EXPECT_EQ(Form().SelectedMacro(), "%RECENT%");
}

TEST_F(FolderView, ADoubleClickBesideTheRowsLeavesTheDialogOpen) {
  Select(2); // the press beside the rows clears it, so nothing is chosen
  // Below the 13 rows, near the bottom of the list, so the press lands on no row.
  View().DoubleClickAt(250, 330);
  script.Then(ExpectStillOpen());
  script.Then([this] { EXPECT_EQ(Form().SelectedRow(), -1); });
  // The close box ends the dialog, so Show returns once the steps are done.
  View().PressCloseBox();
  EXPECT_EQ(View().Show(), kModalResultCancel);
}

TEST_F(FolderView, TheCloseBoxGivesCancelAndKeepsTheSelection) {
  Select(4);
  View().PressCloseBox();
  EXPECT_EQ(View().Show(), kModalResultCancel);
  EXPECT_EQ(Form().SelectedRow(), 4);
  EXPECT_TRUE(IsWindowEnabled(owner));
}

TEST_F(FolderView, TheLastChosenRowIsStillSelectedAtTheNextShow) {
  View().DoubleClickRow(7, 100);
  ASSERT_EQ(View().Show(), kModalResultOK);
  script.Then([this] { EXPECT_EQ(Form().SelectedRow(), 7); });
  // The second show starts with row 7 still selected, so Enter alone chooses it.
  View().PressKey(VK_RETURN); // Enter takes the selected row, as a double click would
  EXPECT_EQ(View().Show(), kModalResultOK);
  EXPECT_EQ(Form().SelectedMacro(), "%HISTORY%");
}

TEST_F(FolderView, EnterNeedsASelectionAndEscCancels) {
  // Nothing is selected yet, so Enter is ignored and the dialog stays open until Esc.
  View().PressKey(VK_RETURN);
  script.Then(ExpectStillOpen());
  View().PressKey(VK_ESCAPE);
  EXPECT_EQ(View().Show(), kModalResultCancel);
}

TEST_F(FolderView, AWMQuitEndsTheShowWithCancelAndReachesTheOuterLoop) {
  // Posted from inside the modal loop; Show must end with Cancel and leave WM_QUIT, with its exit
  // code 7, in the queue for the outer loop.
  script.Then([] { PostQuitMessage(7); });
  EXPECT_EQ(View().Show(), kModalResultCancel);
  MSG quit{};
  // PM_REMOVE takes the quit message off the queue, so it cannot end a later test's loop.
  ASSERT_TRUE(PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(quit.wParam, 7u);
  EXPECT_TRUE(IsWindowEnabled(owner));
}

TEST_F(FolderView, TheFoldersButtonAppendsTheChosenMacroAtTheEndAndCancelChangesNothing) {
  const HWND pathBox = CreateWindowExA(0, "EDIT", "\\Temp", WS_CHILD | WS_VISIBLE, 0, 0, 100, 20,
                                       owner, nullptr, GetModuleHandleA(nullptr), nullptr);
  const TEditBox path(pathBox);
  // The caret is set at offset 1, inside the text, to show that the macro is still appended at the
  // end.
  SendMessageA(pathBox, EM_SETSEL, 1, 1); // the caret inside the text: the macro still goes last
  View().DoubleClickRow(0);
  // Shows the form modally and, on OK, appends its SelectedMacro to the edit box's text.
  AppendFolderMacro(Form(), pathBox);
  EXPECT_EQ(path.Text(), "\\Temp%WINDOWS%") << "appended at the end, with no separator";
  EXPECT_TRUE(path.Focused()) << "the path box has the focus again";

  View().PressCloseBox(); // the reused dialog is answered at each show
  // The same form is shown again; the close box gives Cancel, so the text keeps its earlier value.
  AppendFolderMacro(Form(), pathBox);
  EXPECT_EQ(path.Text(), "\\Temp%WINDOWS%");
  // Confirms that every queued step and every input was used.
  EXPECT_TRUE(script.Finished());
}

} // namespace
