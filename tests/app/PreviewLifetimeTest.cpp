// A collection that outlives the preview window: it runs over items of its own, made
// from the plug-in when Preview Size starts it, so that the plug-in can change meanwhile;
// the next run and the closing program stop it and wait for it first.

#include "editors/FolderEditorFormRes.h"
#include "framework/Controls.h"
#include "preview/PlugInPreviewFormUnit.h"
#include "res/resource.h"
#include "tests/app/AppDrivers.h"
#include "tests/app/DocumentItems.h"
#include "tests/support/PathEditorDrivers.h"
#include "tests/support/TempFolder.h"

#include <memory>
#include <vector>

namespace {

constexpr int kFolders = 20;
constexpr int kFilesPerFolder = 100;
constexpr int kFiles = kFolders * kFilesPerFolder;

class CollectionLifetime : public ProgramWindowsTest {
protected:
  // One tree of a few thousand files for the whole suite: making it costs seconds.
  static void SetUpTestSuite() {
    Tree = new TempFolder();
    for (int f = 0; f < kFolders; ++f) {
      // Every fourth folder lies one level deeper, inside the one before it.
      std::string folder = Tree->File("f" + std::to_string(f));
      if (f % 4 == 1) folder = Tree->File("f" + std::to_string(f - 1) + "\\deep" + std::to_string(f));
      CreateDirectoryA(folder.c_str(), nullptr);
      for (int i = 0; i < kFilesPerFolder; ++i)
        WriteWholeFile(folder + "\\file" + std::to_string(i) + ".txt", std::string(i % 7, 'x'));
    }
  }
  static void TearDownTestSuite() {
    delete Tree;
    Tree = nullptr;
  }
  // Two folder items over the whole tree.
  void AddTreeItems() {
    AddItems({FolderRecord("one", Tree->Path(), {"*.txt"}), FolderRecord("two", Tree->Path(), {"*.txt"})});
  }
  // Preview Size, closed by the user at once; the collection goes on. The Cancel waits
  // in the queue, so the window's loop takes it first: the run reports each file by a
  // sent message and so cannot get far before the window closes, however busy the machine.
  void StartPreviewAndClose() {
    gui::PostCommand(PlugInPreviewForm->Handle(), IDCANCEL);
    Command(PreviewSizeAction);
    ASSERT_FALSE(IsWindowVisible(PlugInPreviewForm->Handle()));
    ASSERT_TRUE(PlugInPreviewForm->Collecting()) << "the run ended before the window closed";
  }
  static inline TempFolder* Tree = nullptr;
};

TEST_F(CollectionLifetime, ASecondPreviewSizeStopsTheFirstRunBeforeItsItemsGoAndFindsEverything) {
  AddTreeItems();
  StartPreviewAndClose();
  StartPreviewAndClose(); // frees the first run's items and makes its own

  ASSERT_TRUE(PlugInPreviewForm->WaitForCollect(60000));
  // Both items cover the whole tree: the first run's stop did not leave them cancelled,
  // and none of its messages mixed into these totals.
  EXPECT_EQ(PlugInPreviewForm->FileCount(), 2 * kFiles);
  EXPECT_EQ(gui::Text(PlugInPreviewForm->FileCountEdit()), std::to_string(2 * kFiles));
}

TEST_F(CollectionLifetime, EditItemRemoveItemAndNewLeaveTheRunningCollectionToFindEverything) {
  AddTreeItems();
  StartPreviewAndClose();
  TListView(VarnexForm->ListView()).SelectRow(1);
  FolderEditorDriver editor(script, *FolderEditor);
  editor.Click(GetDlgItem(FolderEditor->Handle(), IDC_REMOVEEMPTYFOLDERCHECKBOX));
  editor.PressOK();
  Command(EditItemAction);
  EXPECT_TRUE(std::get<plugin::FolderBody>(VarnexForm->Item(1).Body).PathPart.RemoveEmptyFolder);
  TListView(VarnexForm->ListView()).SelectRow(0);
  Command(RemoveItemAction);
  ASSERT_EQ(VarnexForm->ItemCount(), 1);
  EXPECT_EQ(VarnexForm->Item(0).Name, "two");
  MessageBoxSeen question;
  script.Then(question.AnswerWith(IDYES)); // discard the changes
  Command(NewAction);
  EXPECT_EQ(VarnexForm->ItemCount(), 0);

  ASSERT_TRUE(PlugInPreviewForm->WaitForCollect(60000));
  EXPECT_EQ(PlugInPreviewForm->FileCount(), 2 * kFiles) << "the run went on over its own items";
}

TEST_F(CollectionLifetime, ClosingTheProgramWaitsForTheCollectionBeforeTheItemsGo) {
  AddTreeItems();
  StartPreviewAndClose();
  SendMessageA(VarnexForm->Handle(), WM_CLOSE, 0, 0);

  EXPECT_FALSE(IsWindow(VarnexForm->Handle())) << "an unmodified plug-in closes without a question";
  EXPECT_TRUE(PlugInPreviewForm == nullptr || !PlugInPreviewForm->Collecting());
}

} // namespace
