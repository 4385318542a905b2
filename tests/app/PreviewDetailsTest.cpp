// Preview Details from the main window: F5 shows it over the plug-in's items, and Go to
// Item on an item's row edits that item.

#include "editors/FolderEditorUnit.h"
#include "preview/PreviewDetailsFormUnit.h"
#include "tests/app/AppDrivers.h"
#include "tests/app/DocumentItems.h"
#include "tests/support/PathEditorDrivers.h"
#include "tests/support/TempFolder.h"

namespace {

// Opens Preview Details with F5 over three items, selects the folder item's row and presses Enter
// to go to its editor, which is then closed with Esc. The three drivers share one script, so their
// Check and PressKey steps run in the order they were queued as each dialog comes up. The values
// are captured into locals inside those steps and asserted only after window.Run returns.
class PreviewDetails : public ProgramWindowsTest {
protected:
  MainWindowDriver window{script};
  DialogDriver details{script, *PreviewDetailsForm};
  FolderEditorDriver folderEditor{script, *FolderEditor};
  TempFolder folder;
};

TEST_F(PreviewDetails, GoToItemOnAnItemsRowEditsThatItem) {
  WriteWholeFile(folder.File("a.log"), "log");
  AddItems({FileRecord("P", "C:\\Demo\\a.log"), FolderRecord("P", folder.Path(), {"*.log"}),
            FileRecord("P", "C:\\Demo\\b.log")});
  int rows = 0;
  std::string folderInEditor;
  int selectedRow = -1;
  window.Select({0});
  window.Key(VK_F5);
  script.Until([] { return !PreviewDetailsForm->Running(); });
  details.Check([&] {
    const TListView items(PreviewDetailsForm->ItemsList());
    rows = items.RowCount();
    // Row 1 is the folder item, which the editor and the main list's selection must then match.
    items.SelectRow(1);
    items.Focus();
  });
  details.PressKey(VK_RETURN);
  folderEditor.Check([&] {
    folderInEditor = FolderEditor->Folder();
    selectedRow = List().SelectedRow();
  });
  folderEditor.PressKey(VK_ESCAPE);
  window.Run();
  EXPECT_EQ(rows, 4) << "a row per item and the total";
  EXPECT_EQ(folderInEditor, folder.Path());
  EXPECT_EQ(selectedRow, 1);
  EXPECT_FALSE(IsWindowVisible(PreviewDetailsForm->Handle()));
}

} // namespace
