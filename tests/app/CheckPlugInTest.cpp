// Check Plug-In on the real main window: the dialog's rows against what the checks
// of `ppj lint` find in the same file, opened with F7 and with the menu in the
// program's own loop; its size and scale; Edit Item from a row, in the dialog that
// stays open and lists the findings anew; and the status bar's panel and the rows'
// overlays after every kind of change.

#include "framework/FileStream.h"
#include "plugin/Lint.h"
#include "res/resource.h"
#include "tests/app/AppDrivers.h"
#include "tests/app/DocumentItems.h"
#include "tests/plugin/RecordBuilders.h"
#include "tests/support/PathEditorDrivers.h"
#include "tests/support/RegistryEditorDrivers.h"
#include "tests/support/TempFolder.h"

#include <cstdlib>

namespace {

using gui::Text;
using plugin::ItemKind;
using plugin::kCurrentUser;
constexpr int kError = 1; // the signs over the rows' icons
constexpr int kWarning = 2;

// Items that between them break every rule that a file can break; the rules as the
// checks name them, in the order that the findings come.
std::vector<plugin::ItemRecord> ItemsBreakingEveryRule() {
  using namespace plugin;
  return {Registry(kCurrentUser, 1, "\\"),  Registry(0x12345678, 0, "Software\\Demo", "V"),
          Registry(kCurrentUser, 7, "Software\\Demo"), File("Demo\\settings.bak"),
          File("%NOSUCH%\\a.log"),          plugin::Folder("%WINDOWS%", {"*.*"}),
          plugin::Folder("C:\\Demo", {"..\\*.log"}), plugin::Folder("C:\\Demo", {}),
          File("C:\\Demo\\a.log"),          File("C:\\DEMO\\A.LOG")};
}
const std::vector<std::string> kEveryRule = {
    "whole-key-on-root", "unknown-root-key",        "unknown-registry-kind",
    "path-not-full",     "unknown-macro",           "system-folder-all-files",
    "mask-leaves-folder", "folder-without-masks",   "duplicate-item"};

std::string WritePlugIn(const TempFolder& folder, std::vector<plugin::ItemRecord> items) {
  const std::string path = folder.File("checked.ppj");
  const auto bytes = plugin::EncodePlugIn({{"Checked", "Jo", 46000.5, 0}, std::move(items)});
  WriteWholeFile(path, std::string(bytes.begin(), bytes.end()));
  return path;
}

// A finding as a row shows it: item, level, rule, finding, and the image's index.
std::string RowText(const std::string& item, const std::string& level, const std::string& rule,
                    const std::string& finding, int image) {
  return item + " | " + level + " | " + rule + " | " + finding + " | " + std::to_string(image);
}

// What `ppj lint` finds in the file, as the dialog's rows must show it.
std::vector<std::string> LintRowsOfFile(const std::string& path) {
  TFileStream stream = TFileStream::OpenRead(path);
  plugin::PlugInRecords records;
  plugin::ReadPlugInRecords(stream, records);
  std::vector<std::string> rows;
  for (const plugin::LintFinding& finding : plugin::LintPlugIn(records)) {
    const bool error = finding.Level == plugin::FindingLevel::Error;
    rows.push_back(RowText(std::to_string(finding.ItemNumber), error ? "Error" : "Warning",
                           finding.Rule, finding.Message + " (" + finding.Description + ")",
                           error ? 0 : 1));
  }
  return rows;
}

class CheckPlugIn : public ProgramWindowsTest {
protected:
  static TListView FindingsList() { return TListView(CheckPlugInForm->FindingsListView()); }
  static bool DialogShown() { return IsWindowVisible(CheckPlugInForm->Handle()) != FALSE; }
  static std::vector<std::string> DialogRows() {
    std::vector<std::string> rows;
    const TListView list = FindingsList();
    for (int row = 0; row < list.RowCount(); ++row)
      rows.push_back(RowText(list.Cell(row, 0), list.Cell(row, 1), list.Cell(row, 2),
                             list.Cell(row, 3), list.RowImage(row)));
    return rows;
  }
  static std::string Panel() { return gui::StatusText(VarnexForm->StatusBar(), 1); }
  // The width inside the list, and that of its columns together.
  static int RowsWidth(const TListView& list) { return gui::ClientSize(list.Handle()).cx; }
  static int ColumnsWidth(const TListView& list) {
    int width = 0;
    for (int column = 0; column < list.ColumnCount(); ++column) width += list.ColumnWidth(column);
    return width;
  }
  // The sign over each row's icon as the screen shows it once the list has drawn what
  // it had to: a red disc with a white centre for an error, a yellow triangle with a
  // dark stroke for a warning.
  static std::vector<int> Overlays() {
    const HWND list = VarnexForm->ListView();
    UpdateWindow(list);
    const HDC screen = GetDC(list);
    std::vector<int> overlays;
    for (int row = 0; row < List().RowCount(); ++row) {
      const RECT icon = List().RowRect(row, LVIR_ICON);
      const auto at = [&](int x, int y) { return GetPixel(screen, icon.left + x, icon.top + y); };
      if (at(5, 7) == RGB(0xdc, 0x34, 0x34) && at(5, 10) == RGB(0xff, 0xff, 0xff))
        overlays.push_back(kError);
      else if (at(5, 12) == RGB(0xf7, 0xc9, 0x48) && at(5, 11) == RGB(0x3c, 0x46, 0x54))
        overlays.push_back(kWarning);
      else
        overlays.push_back(0);
    }
    ReleaseDC(list, screen);
    return overlays;
  }
  MainWindowDriver window{script};
  CheckPlugInDriver check{script, *CheckPlugInForm};
  TempFolder folder;
};

TEST_F(CheckPlugIn, F7AndTheMenuListWhatLintFindsInTheSameFile) {
  const std::string path = WritePlugIn(folder, ItemsBreakingEveryRule());
  std::vector<std::string> byKey;
  std::vector<std::string> byMenu;
  window.Command(OpenAction);
  script.Then(ChooseFile(VarnexForm->Handle(), path));
  window.Select({});
  window.Key(VK_F7);
  check.Check([&] {
    byKey = DialogRows();
    EXPECT_TRUE(FindingsList().Focused()) << "the list has the focus";
    EXPECT_EQ(FindingsList().SelectedRow(), 0);
  });
  check.PressKey(VK_ESCAPE);
  window.Do([] { EXPECT_FALSE(DialogShown()) << "Esc closes it"; });
  window.Command(CheckPlugInAction);
  check.Check([&] { byMenu = DialogRows(); });
  check.Click(check.Control(IDCANCEL));
  window.Run();
  EXPECT_EQ(byKey, LintRowsOfFile(path));
  EXPECT_EQ(byMenu, byKey);
  std::vector<std::string> rules;
  for (const std::string& row : byKey) {
    const std::size_t start = row.find(" | ", row.find(" | ") + 3) + 3;
    rules.push_back(row.substr(start, row.find(" | ", start) - start));
  }
  EXPECT_EQ(rules, kEveryRule);
  EXPECT_EQ(Panel(), "7 errors, 2 warnings");
}

TEST_F(CheckPlugIn, ASoundPlugInShowsNoProblemsFoundAndEditItemIsDisabled) {
  AddItems({FileRecord("Sound", "%WINDOWS%\\demo.log")});
  const HWND dialog = CheckPlugInForm->Handle();
  window.Select({});
  window.Key(VK_F7);
  check.Check([&] {
    EXPECT_EQ(Text(dialog), "Check Plug-In");
    EXPECT_EQ(gui::ClientSize(dialog).cx, 560);
    EXPECT_EQ(gui::ClientSize(dialog).cy, 300);
    RECT main{};
    RECT shown{};
    GetWindowRect(VarnexForm->Handle(), &main);
    GetWindowRect(dialog, &shown);
    EXPECT_LE(std::abs((main.left + main.right) - (shown.left + shown.right)), 1);
    EXPECT_LE(std::abs((main.top + main.bottom) - (shown.top + shown.bottom)), 1);
    EXPECT_TRUE(GetWindowLongPtrA(dialog, GWL_STYLE) & WS_THICKFRAME) << "resizable";
    const TListView list = FindingsList();
    ASSERT_EQ(list.ColumnCount(), 4);
    ASSERT_EQ(list.RowCount(), 1);
    EXPECT_EQ(list.Cell(0, 3), "No problems found.");
    EXPECT_FALSE(TControl(GetDlgItem(dialog, IDOK)).Enabled());
    EXPECT_FALSE(TControl(GetDlgItem(dialog, IDC_RULEHELPBUTTON)).Enabled());
    EXPECT_EQ(Text(GetDlgItem(dialog, IDOK)), "&Edit Item");
    EXPECT_EQ(Text(GetDlgItem(dialog, IDCANCEL)), "&Close");
    EXPECT_TRUE(GetWindowLongPtrA(GetDlgItem(dialog, IDOK), GWL_STYLE) & BS_DEFPUSHBUTTON);
    // Both buttons at the bottom right, below the list, inside the client area.
    const RECT edit = gui::Placement(GetDlgItem(dialog, IDOK));
    const RECT close = gui::Placement(GetDlgItem(dialog, IDCANCEL));
    const RECT listPlace = gui::Placement(list.Handle());
    EXPECT_EQ(close.left + close.right, 560 - 8);
    EXPECT_EQ(close.top + close.bottom, 300 - 8);
    EXPECT_LT(edit.left + edit.right, close.left);
    EXPECT_LT(listPlace.top + listPlace.bottom, close.top);
    EXPECT_EQ(RowsWidth(list), ColumnsWidth(list)) << "the last column fills the list";

    // Larger by its frame: the buttons keep to the bottom right, the list widens.
    RECT outer{};
    GetWindowRect(dialog, &outer);
    SetWindowPos(dialog, nullptr, 0, 0, outer.right - outer.left + 100, outer.bottom - outer.top + 60,
                 SWP_NOMOVE | SWP_NOZORDER);
    const RECT closeMoved = gui::Placement(GetDlgItem(dialog, IDCANCEL));
    EXPECT_EQ(closeMoved.left, close.left + 100);
    EXPECT_EQ(closeMoved.top, close.top + 60);
    EXPECT_EQ(gui::Placement(list.Handle()).right, listPlace.right + 100);
    EXPECT_EQ(RowsWidth(list), ColumnsWidth(list));

    // On a display at 150 %: buttons, margins and icons at that scale.
    RECT suggested{outer.left, outer.top, outer.left + 900, outer.top + 500};
    SendMessageA(dialog, WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
    const RECT closeScaled = gui::Placement(GetDlgItem(dialog, IDCANCEL));
    EXPECT_EQ(closeScaled.right, 113);
    EXPECT_EQ(closeScaled.bottom, 38);
    EXPECT_EQ(closeScaled.left + closeScaled.right, gui::ClientSize(dialog).cx - 12);
    int iconWidth = 0, iconHeight = 0;
    ImageList_GetIconSize(ListView_GetImageList(list.Handle(), LVSIL_SMALL), &iconWidth, &iconHeight);
    EXPECT_EQ(iconWidth, 24);
    EXPECT_EQ(list.ColumnWidth(2), 225);
    EXPECT_EQ(RowsWidth(list), ColumnsWidth(list));
  });
  check.PressKey(VK_RETURN);
  check.Check([] {}); // Enter with no finding does nothing: the dialog is still shown
  check.PressKey(VK_ESCAPE);
  window.Run();
  EXPECT_FALSE(DialogShown());
  EXPECT_EQ(Panel(), "No problems");
}

TEST_F(CheckPlugIn, EditItemAndADoubleClickGoToTheFindingsItemOrToProperties) {
  AddItems({FileRecord("P", "C:\\Demo\\a.log"), FolderRecord("P", "C:\\Demo"), RegistryRecord("P", kCurrentUser, plugin::RegistryKind::WholeKey, "\\", "")});
  VarnexForm->CheckPlugIn();
  ASSERT_EQ(Panel(), "1 error, 1 warning");
  std::string keyInEditor;
  std::string folderInEditor;
  RegistryItemEditorDriver registry(script, *RegItemEditor);
  FolderEditorDriver folderEditor(script, *FolderEditor);
  PropertiesDriver props(script, *PlugInPropsForm);
  window.Select({});
  window.Key(VK_F7);
  check.SelectRow(1); // item 3's whole key on the root
  check.PressKey(VK_RETURN);
  registry.Check([&] {
    EXPECT_TRUE(DialogShown()) << "under the editor";
    EXPECT_EQ(List().SelectedRow(), 2);
    keyInEditor = RegItemEditor->KeyName();
  });
  registry.Type(registry.Control(IDC_KEYNAMEEDIT), "Software\\Fixed");
  registry.PressKey(VK_RETURN);
  check.DoubleClickRow(0); // item 2's folder without masks, the one finding left
  folderEditor.Check([&] { folderInEditor = FolderEditor->Folder(); });
  folderEditor.PressKey(VK_ESCAPE);
  check.PressKey(VK_ESCAPE);
  window.Do([] {
    EXPECT_EQ(Panel(), "0 errors, 1 warning") << "after the edit";
    EXPECT_EQ(Overlays(), (std::vector<int>{0, kWarning, 0}));
  });
  window.Command(PropertiesAction);
  props.TypeName(std::string(130, 'N'));
  props.PressKey(VK_RETURN);
  window.Key(VK_F7);
  check.Check([] { EXPECT_EQ(FindingsList().Cell(0, 0), "0"); }); // the name, too long for the file
  check.PressKey(VK_RETURN);
  props.PressKey(VK_ESCAPE); // item 0 shows Properties
  check.PressKey(VK_ESCAPE);
  window.Run();
  EXPECT_EQ(keyInEditor, "\\");
  EXPECT_EQ(folderInEditor, "C:\\Demo");
  EXPECT_EQ(std::get<plugin::RegistryBody>(VarnexForm->Item(2).Body).KeyPath, "\\Software\\Fixed");
  EXPECT_EQ(Panel(), "1 error, 1 warning");
}

// The editor opens over the dialog, which lists the findings anew once it closes, and the
// main window's rows follow each fix.
TEST_F(CheckPlugIn, FixesTwoFindingsInARowInTheOpenDialog) {
  AddItems({FileRecord("P", "relative.log"),
            RegistryRecord("P", kCurrentUser, plugin::RegistryKind::WholeKey, "\\", "")});
  VarnexForm->CheckPlugIn();
  ASSERT_EQ(Overlays(), (std::vector<int>{kError, kError}));
  FileEditorDriver file(script, *FilenameEditor);
  RegistryItemEditorDriver registry(script, *RegItemEditor);
  window.Select({});
  window.Key(VK_F7);
  check.PressKey(VK_RETURN); // Edit Item of the first finding, the file's
  file.Check([] {
    EXPECT_EQ(GetWindow(FilenameEditor->Handle(), GW_OWNER), CheckPlugInForm->Handle());
    EXPECT_FALSE(IsWindowEnabled(VarnexForm->Handle()));
  });
  file.SetText(file.Control(IDC_FILENAMEEDIT), "C:\\fixed.log");
  file.PressOK();
  check.Check([] {
    EXPECT_EQ(DialogRows().size(), 1u);
    EXPECT_EQ(FindingsList().Cell(0, 0), "2");
    EXPECT_EQ(FindingsList().SelectedRow(), 0);
    EXPECT_EQ(Panel(), "1 error, 0 warnings");
    EXPECT_FALSE(IsWindowEnabled(VarnexForm->Handle()));
  });
  check.DoubleClickRow(0);
  registry.Type(registry.Control(IDC_KEYNAMEEDIT), "Software\\Fixed");
  registry.PressKey(VK_RETURN);
  check.Check([] {
    const std::vector<std::string> noProblems{RowText("", "", "", "No problems found.", I_IMAGENONE)};
    EXPECT_EQ(DialogRows(), noProblems) << "and no icon";
    EXPECT_FALSE(TControl(GetDlgItem(CheckPlugInForm->Handle(), IDOK)).Enabled());
  });
  check.PressKey(VK_ESCAPE);
  window.Run();
  EXPECT_EQ(GetWindow(FilenameEditor->Handle(), GW_OWNER), VarnexForm->Handle()) << "its own owner again";
  EXPECT_EQ(Overlays(), (std::vector<int>{0, 0}));
  EXPECT_EQ(Panel(), "No problems");
  ASSERT_NE(VarnexForm->Document().ToUndo(), nullptr);
  EXPECT_EQ(VarnexForm->Document().ToUndo()->Name, "Edit Item") << "a step as Edit Item makes it";
}

TEST_F(CheckPlugIn, ThePanelAndTheOverlaysFollowEveryChange) {
  RECT client{};
  GetClientRect(VarnexForm->Handle(), &client);
  int edges[2] = {};
  ASSERT_EQ(SendMessageA(VarnexForm->StatusBar(), SB_GETPARTS, 2, reinterpret_cast<LPARAM>(edges)), 2);
  EXPECT_EQ(edges[0], client.right - 160) << "the hint keeps what the panel leaves";
  EXPECT_EQ(Panel(), "No problems");

  const std::string path = WritePlugIn(folder, ItemsBreakingEveryRule());
  TypeDialogDriver type(script, *PlugInTypeSelectForm);
  FolderEditorDriver folderEditor(script, *FolderEditor);
  FileEditorDriver file(script, *FilenameEditor);
  const auto setFolder = [&](const char* path) {
    folderEditor.SetText(folderEditor.Control(IDC_FOLDEREDIT), path);
    folderEditor.PressOK();
  };
  const auto setFile = [&](const char* path) {
    file.SetText(file.Control(IDC_FILENAMEEDIT), path);
    file.PressOK();
  };
  type.New(ItemKind::Folder);
  setFolder("C:\\Demo");
  type.New(ItemKind::File);
  setFile("relative.log");
  setFile("C:\\fixed.log");
  type.New(ItemKind::File);
  setFile("C:\\fixed.log");
  setFile("C:\\other.log");
  setFolder("relative");
  MessageBoxSeen openQuestion, newQuestion;
  script.Then(openQuestion.AnswerWith(IDYES)); // "Current plug-in not saved, continue anyway?"
  script.Then(ChooseFile(VarnexForm->Handle(), path));
  script.Then(newQuestion.AnswerWith(IDYES));
  const std::function<void()> changes[] = {
      [] { Command(NewItemAction); },
      [] { Command(NewItemAction); },
      [] { List().SelectRow(1); Command(EditItemAction); },
      [] { Command(NewItemAction); },
      [] { List().SelectRow(1); Command(EditItemAction); },
      [] { List().SelectRow(0); Command(EditItemAction); },
      [] { List().SelectRow(0); Command(RemoveItemAction); },
      [] { Command(OpenAction); },
      [] { List().SelectRow(8); Command(RemoveItemAction); },
      [] { Command(NewAction); },
  };
  const std::pair<const char*, std::vector<int>> expected[] = {
      {"0 errors, 1 warning", {kWarning}},      // New Item: a folder without masks
      {"1 error, 1 warning", {kWarning, kError}}, // New Item: a file not on a full path
      {"0 errors, 1 warning", {kWarning, 0}},   // Edit Item: the file's path made full
      {"0 errors, 2 warnings", {kWarning, 0, kWarning}}, // New Item: a duplicate of item 2
      // Edit Item of item 2: item 3, whose row the edit does not touch, is a duplicate
      // no more.
      {"0 errors, 1 warning", {kWarning, 0, 0}},
      {"1 error, 1 warning", {kError, 0, 0}},   // Edit Item: an error's sign wins
      {"No problems", {0, 0}},                  // Remove Item
      {"7 errors, 2 warnings", {kError, kError, kError, kError, kError, kError, kError, kWarning, 0, kWarning}},
      // Remove Item of the first of two duplicates: the second, moved up into its row,
      // is a duplicate no more.
      {"7 errors, 1 warning", {kError, kError, kError, kError, kError, kError, kError, kWarning, 0}},
      {"No problems", {}},                      // New
  };
  for (std::size_t i = 0; i < std::size(changes); ++i) {
    changes[i]();
    EXPECT_EQ(Panel(), expected[i].first) << "after change " << i;
    EXPECT_EQ(Overlays(), expected[i].second) << "after change " << i;
  }
}

} // namespace
