// What the main window selects after New Item, Paste and Remove Item: the rows put in,
// scrolled into view, or the row taking a removed row's place, so that Del goes on.

#include "framework/Clipboard.h"
#include "res/resource.h"
#include "tests/app/AppDrivers.h"
#include "tests/app/DocumentItems.h"
#include "tests/support/PathEditorDrivers.h"

namespace {

constexpr int kRows = 40; // more than the list shows at once

class SelectionAfterChanges : public ProgramWindowsTest {
protected:
  SelectionAfterChanges() {
    std::vector<plugin::ItemRecord> items;
    for (int row = 0; row < kRows; ++row)
      items.push_back(FileRecord("Rows", "C:\\row" + std::to_string(row) + ".log"));
    AddItems(std::move(items));
  }
  static bool Shown(int row) {
    const int top = ListView_GetTopIndex(VarnexForm->ListView());
    return row >= top && row < top + ListView_GetCountPerPage(VarnexForm->ListView());
  }
  // The selected rows' file names, checked when the program's loop gets there.
  void ExpectSelected(std::vector<std::string> paths, int shownRow) {
    window.Do([paths, shownRow] {
      std::vector<std::string> selected;
      for (const int row : List().SelectedRows())
        selected.push_back(std::get<plugin::FileBody>(VarnexForm->Item(row).Body).Path);
      EXPECT_EQ(selected, paths);
      EXPECT_TRUE(Shown(shownRow)) << shownRow;
    });
  }
  MainWindowDriver window{script};
};

TEST_F(SelectionAfterChanges, ANewItemIsSelectedAloneAndShownAndDelRemovesIt) {
  TypeDialogDriver type(script, *PlugInTypeSelectForm);
  FileEditorDriver editor(script, *FilenameEditor);
  window.Select({0, 1});
  window.Key(VK_INSERT);
  type.New(plugin::ItemKind::File);
  editor.SetText(editor.Control(IDC_FILENAMEEDIT), "C:\\new.log");
  editor.PressOK();
  ExpectSelected({"C:\\new.log"}, kRows);
  window.Key(VK_DELETE);
  window.Run();
  EXPECT_EQ(VarnexForm->ItemCount(), kRows);
  EXPECT_EQ(List().SelectedRows(), (std::vector<int>{kRows - 1})) << "the last row, as the new one went";
}

TEST_F(SelectionAfterChanges, PastedItemsAreSelectedAloneAndShown) {
  {
    const TClipboard clipboard(VarnexForm->Handle());
    ASSERT_TRUE(clipboard.Opened() && clipboard.Empty());
    ASSERT_TRUE(clipboard.PutText("[{\"kind\": \"file\", \"path\": \"C:\\\\a.log\"},"
                                  " {\"kind\": \"file\", \"path\": \"C:\\\\b.log\"}]"));
  }
  window.Select({kRows - 1});
  window.Do([] { // the list then scrolled back to its top
    ListView_EnsureVisible(VarnexForm->ListView(), 0, FALSE);
    ASSERT_FALSE(Shown(kRows - 1));
  });
  window.Shortcut(VK_CONTROL, 'V');
  ExpectSelected({"C:\\a.log", "C:\\b.log"}, kRows);
  window.Run();
}

TEST_F(SelectionAfterChanges, RemoveItemSelectsTheRowInItsPlaceSoThatDelGoesOn) {
  window.Select({2, 3});
  window.Key(VK_DELETE);
  ExpectSelected({"C:\\row4.log"}, 2);
  window.Key(VK_DELETE);
  ExpectSelected({"C:\\row5.log"}, 2);
  window.Run(); // the last row's removal: with New Item above
}

} // namespace
