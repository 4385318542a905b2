// The Preview Details window, the real one with its real runs, over a folder tree and
// a registry key made for each test: what it shows against what the collection runner
// and the Preview Size window find, its export, its tree and order, Stop, F5 and Close
// while a run goes, the copy of paths, and Check Access over a file in use and a folder
// become a link.

#include "cleanobjs/CleanFile.h"
#include "cleanobjs/CleanFolder.h"
#include "cleanobjs/CleanRegistry.h"
#include "framework/Clipboard.h"
#include "framework/KiloBytes.h"
#include "preview/ItemByItemCollection.h"
#include "preview/PlugInPreviewFormUnit.h"
#include "preview/PreviewDetailsFormUnit.h"
#include "res/resource.h"
#include "sysfolders/SysFolders.h"
#include "sysfolders/Win32SysFolderSource.h"
#include "tests/support/CommonDialogAnswers.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestKey.h"
#include "tests/support/UnixLink.h"

#include <atomic>
#include <set>
#include <regex>

namespace {

using gui::Text;

// A folder item that holds its run, as a long walk does, until it is cancelled.
class THoldingItem : public TCleanFolder {
public:
  THoldingItem() : TCleanFolder("holding", "C:\\nowhere", false) {}
  void CollectInfo() override {
    ++Runs;
    for (int i = 0; i < 20000 && !Cancelled(); ++i) Sleep(1); // polls as a walk does between files
  }
  std::atomic<int> Runs{0};
};

class DetailsDriver : public DialogDriver {
public:
  DetailsDriver(ModalScript& script, TPreviewDetailsForm& form)
      : DialogDriver(script, form), FScript(script), FForm(form) {}
  // Shows the window over the items while the steps run.
  int Show(const std::vector<TCleanObj*>& items) {
    const int result = FForm.ShowDetails(items);
    EXPECT_TRUE(FScript.Finished()) << "the window closed before every step had run";
    return result;
  }
  void Until(std::function<bool()> done) { FScript.Until(std::move(done)); }
  void WaitForRunEnd() { Until([this] { return !FForm.Running(); }); }
  void SelectItemRow(int row) { Act([this, row] { TListView(FForm.ItemsList()).SelectRow(row); }); }
  // A click on the column's header, as the mouse gives it.
  void ClickColumn(int column) {
    Act([this, column] {
      const HWND header = ListView_GetHeader(FForm.EntriesList());
      RECT bounds{};
      Header_GetItemRect(header, column, &bounds);
      const LPARAM at = MAKELPARAM((bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2);
      PostMessageA(header, WM_LBUTTONDOWN, MK_LBUTTON, at);
      PostMessageA(header, WM_LBUTTONUP, 0, at);
    });
  }

  // Selects the entries' rows and presses Ctrl+C there, the Ctrl key held until the
  // key has been handled.
  void CopyEntries(std::vector<int> rows) {
    Act([this, rows] {
      TListView(FForm.EntriesList()).SelectRows(rows);
      SetFocus(FForm.EntriesList());
      HoldControl(true);
      PostMessageA(FForm.EntriesList(), WM_KEYDOWN, 'C', 1);
    });
    Act([] { HoldControl(false); });
  }

private:
  static void HoldControl(bool held) {
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[VK_CONTROL] = held ? 0x80 : 0;
    SetKeyboardState(keys);
  }
  ModalScript& FScript;
  TPreviewDetailsForm& FForm;
};

// Each row's cells from the first column on, joined by " | ".
std::vector<std::string> Rows(HWND list, int firstColumn, int lastColumn) {
  const TListView view(list);
  std::vector<std::string> rows;
  for (int row = 0; row < view.RowCount(); ++row) {
    std::string text;
    for (int column = firstColumn; column <= lastColumn; ++column)
      text += (column > firstColumn ? " | " : "") + view.Cell(row, column);
    rows.push_back(text);
  }
  return rows;
}

std::string FiguresRow(const plugin::ItemFigures& figures) {
  return FormatGrouped(figures.Files) + " | " + FormatKiloBytes(figures.FileBytes) + " | " +
         FormatGrouped(figures.Values) + " | " + FormatKiloBytes(figures.ValueBytes);
}

void MakeFile(const std::string& path, std::size_t size) { WriteWholeFile(path, std::string(size, 'x')); }

class PreviewDetails : public OwnerWindowTest {
protected:
  PreviewDetails() { SysFolderList = std::make_unique<TSysFolderList>(Win32SysFolderSource()); }
  ~PreviewDetails() override {
    form.reset();
    SysFolderList.reset();
  }

  // A tree of two files the folder item finds and one it does not, a key of two
  // values, a mask that leaves its folder, and a file item over a file found already.
  void MakeTreeAndKey() {
    tree = folder.File("tree");
    CreateDirectoryA(tree.c_str(), nullptr);
    CreateDirectoryA((tree + "\\a").c_str(), nullptr);
    CreateDirectoryA((tree + "\\a\\b").c_str(), nullptr);
    MakeFile(tree + "\\top.log", 2048);
    MakeFile(tree + "\\a\\b\\deep.log", 10240);
    MakeFile(tree + "\\a\\b\\skip.tmp", 500);
    key.SetValue("Values", "a", 1500);
    key.SetValue("Values", "b", 600);
    auto walk = std::make_unique<TCleanFolder>("Tree", tree, false);
    walk->Masks() = {"*.log"};
    auto refused = std::make_unique<TCleanFolder>("Tree", tree + "\\a", false);
    refused->Masks() = {"..\\x\\*.log"};
    own.push_back(std::move(walk));
    own.push_back(std::make_unique<TCleanRegistry>("Key", plugin::kCurrentUser,
                                                   plugin::RegistryKind::AllValues, key.Sub("Values"), ""));
    own.push_back(std::move(refused));
    own.push_back(std::make_unique<TCleanFile>("File", tree + "\\top.log"));
  }
  std::vector<TCleanObj*> Items() const {
    std::vector<TCleanObj*> items;
    for (const auto& item : own) items.push_back(item.get());
    return items;
  }
  TListView Entries() const { return TListView(form->EntriesList()); }

  std::unique_ptr<TPreviewDetailsForm> form =
      std::make_unique<TPreviewDetailsForm>(owner, std::vector<int>{IDI_ROW_REGISTRY, IDI_ROW_FILE, IDI_ROW_FOLDER});
  DetailsDriver details{script, *form};
  TempFolder folder;
  TestKey key;
  std::string tree;
  std::vector<std::unique_ptr<TCleanObj>> own;
};

TEST_F(PreviewDetails, ShowsWhatTheRunnerAndPreviewSizeFindInTheOrderAskedAndExportsItAsTheList) {
  MakeTreeAndKey();
  const std::string csvPath = folder.File("found.csv");
  std::vector<std::string> itemRows, treeNodes, deepNode;
  std::vector<std::vector<std::string>> orders;
  std::optional<std::string> copied;
  std::string status;
  details.WaitForRunEnd();
  details.Check([&] {
    EXPECT_EQ(Text(form->Handle()), "Preview Details");
    EXPECT_EQ(gui::ClientSize(form->Handle()).cx, 800);
    EXPECT_EQ(gui::ClientSize(form->Handle()).cy, 560);
    itemRows = Rows(form->ItemsList(), 0, 7);
    status = Text(form->StatusLabel());
  });
  const auto readOrder = [&] { orders.push_back(Rows(form->EntriesList(), 0, 2)); };
  details.ClickColumn(1); // Size
  details.Check(readOrder);
  details.ClickColumn(1);
  details.Check(readOrder);
  details.ClickColumn(0); // Name
  details.Check(readOrder);
  details.CopyEntries({0, 2});
  details.Check([&] {
    copied = TClipboard(form->Handle()).Text();
    const TTreeView folders(form->FoldersTree());
    for (const HTREEITEM node : folders.Children(nullptr)) treeNodes.push_back(folders.NodeText(node));
    const HTREEITEM top = folders.FirstChild(nullptr);
    folders.Expand(top);
    folders.Select(folders.FirstChild(top));
    deepNode = Rows(form->EntriesList(), 0, 4);
  });
  details.Click(form->ExportButton());
  script.Then(ChooseFile(form->Handle(), csvPath));
  details.PressCancel();
  EXPECT_EQ(details.Show(Items()), kModalResultCancel);

  // Item by item as the runner counts, and in all as Preview Size does.
  const plugin::CollectionResult runner = plugin::CollectItemByItem(Items(), false, {});
  ASSERT_EQ(runner.Items.size(), 4u);
  TPlugInPreviewForm preview(owner);
  auto list = std::make_unique<TCleanObjList>();
  for (TCleanObj* item : Items()) list->Add(item);
  preview.SetCleanObjList(std::move(list));
  preview.StartCollect();
  ASSERT_TRUE(preview.WaitForCollect(20000));
  const std::string total =
      FormatGrouped(preview.FileCount()) + " | " + FormatKiloBytes(preview.FileSizeTotal()) + " | " +
      FormatGrouped(preview.RegCount()) + " | " + FormatKiloBytes(preview.RegSizeTotal());
  EXPECT_EQ(itemRows,
            (std::vector<std::string>{
                "1 | Delete files in folder " + tree + " | " + FiguresRow(runner.Items[0]) + " |  | ",
                "2 | Remove all items in key " + key.Sub("Values") + " | " + FiguresRow(runner.Items[1]) +
                    " |  | ",
                "3 | Delete files in folder " + tree + "\\a | " + FiguresRow(runner.Items[2]) +
                    " |  | Mask [..\\x\\*.log] names another folder: it is not searched",
                "4 | Delete file " + tree + "\\top.log | " + FiguresRow(runner.Items[3]) + " |  | ",
                " | Total | " + total + " |  | "}));
  EXPECT_EQ(total, "3 | 14 | 2 | 2");
  EXPECT_TRUE(std::regex_match(
      status, std::regex(R"(3 files \(14 KB\) and 2 registry values \(2 KB\) found in \d+\.\d s)")))
      << status;

  const std::vector<std::vector<std::string>> expectedOrders{
      {"b | 600 | 2", "a | 1,500 | 2", "top.log | 2,048 | 1", "top.log | 2,048 | 4", "deep.log | 10,240 | 1"},
      // Equal sizes keep the order found whichever way.
      {"deep.log | 10,240 | 1", "top.log | 2,048 | 1", "top.log | 2,048 | 4", "a | 1,500 | 2", "b | 600 | 2"},
      {"a | 1,500 | 2", "b | 600 | 2", "deep.log | 10,240 | 1", "top.log | 2,048 | 1",
       "top.log | 2,048 | 4"}};
  EXPECT_EQ(orders, expectedOrders);
  const std::string values = "HKEY_CURRENT_USER\\" + key.Sub("Values");
  EXPECT_EQ(copied, values + "\\a\r\n" + tree + "\\a\\b\\deep.log");

  // The folder holds its own file and, as one node, the folders down to the other.
  EXPECT_EQ(treeNodes,
            (std::vector<std::string>{tree + "  (3 files, 14 KB)", values + "  (2 values, 2 KB)"}));
  EXPECT_EQ(deepNode, (std::vector<std::string>{"deep.log | 10,240 | 1 | " + tree + "\\a\\b | "}));

  const std::string csv = ReadWholeFile(csvPath);
  EXPECT_EQ(csv, "item,kind,path,size\r\n"
                 "1,file,\"" + tree + "\\top.log\",2048\r\n"
                 "1,file,\"" + tree + "\\a\\b\\deep.log\",10240\r\n"
                 "2,registry value,\"" + values + "\\a\",1500\r\n"
                 "2,registry value,\"" + values + "\\b\",600\r\n"
                 "4,file,\"" + tree + "\\top.log\",2048\r\n");
}

TEST_F(PreviewDetails, StopEndsTheRunF5RunsItAgainAndCloseStopsItAndWaits) {
  THoldingItem holding;
  std::string stopped;
  bool checkAccessAfterStop = true;
  details.Until([&] { return holding.Runs == 1; });
  details.Click(form->StopButton());
  details.WaitForRunEnd();
  details.Check([&] {
    stopped = Text(form->StatusLabel());
    checkAccessAfterStop = TControl(form->CheckAccessButton()).Enabled();
  });
  details.PressKey(VK_F5);
  details.Until([&] { return holding.Runs == 2; });
  details.PressKey(VK_ESCAPE);
  EXPECT_EQ(details.Show({&holding}), kModalResultCancel);
  EXPECT_EQ(stopped, "Stopped");
  EXPECT_FALSE(checkAccessAfterStop) << "a stopped collection found not everything to check";
  EXPECT_FALSE(form->Running()) << "closed, the window has stopped its run and waited for it";
  EXPECT_FALSE(holding.Cancelled()) << "cleared again once the stopped run had ended";
}

TEST_F(PreviewDetails, CheckAccessTellsWhatTheCleanWouldDoWithEachFileAndDeletesNothing) {
  const std::string checked = folder.File("checked");
  const std::string outside = folder.File("outside");
  for (const std::string& path : {checked, checked + "\\sub", outside})
    CreateDirectoryA(path.c_str(), nullptr);
  MakeFile(checked + "\\plain.log", 100);
  MakeFile(checked + "\\open.log", 200);
  MakeFile(checked + "\\sub\\linked.log", 300);
  MakeFile(outside + "\\linked.log", 300);
  // In use by another program that shares it for reading and writing, not for deletion.
  const unique_hfile open(CreateFileA((checked + "\\open.log").c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                                      nullptr));
  ASSERT_TRUE(open);
  auto walk = std::make_unique<TCleanFolder>("Checked", checked, false);
  walk->Masks() = {"*.log"};
  own.push_back(std::move(walk));
  own.push_back(std::make_unique<TCleanFile>("Plain", checked + "\\plain.log"));

  std::multiset<std::string> entries; // name | item | access
  std::vector<std::string> itemAccess;
  std::string status;
  details.WaitForRunEnd();
  // Since the collection, the subfolder has become a link to a folder of the same names.
  details.Check([&] {
    ASSERT_TRUE(MoveFileA((checked + "\\sub").c_str(), folder.File("moved").c_str()));
    ASSERT_TRUE(MakeUnixLink(checked + "\\sub", outside));
  });
  details.Click(form->CheckAccessButton());
  details.WaitForRunEnd();
  details.Check([&] {
    for (int row = 0; row < Entries().RowCount(); ++row)
      entries.insert(Entries().Cell(row, 0) + " | " + Entries().Cell(row, 2) + " | " +
                     Entries().Cell(row, 4));
    for (int row = 0; row < 3; ++row) itemAccess.push_back(TListView(form->ItemsList()).Cell(row, 6));
    status = Text(form->StatusLabel());
  });
  details.PressCancel();
  details.Show(Items());

  EXPECT_EQ(entries, (std::multiset<std::string>{"plain.log | 1 | deleted now", "open.log | 1 | at the next restart",
                                                 "linked.log | 1 | left alone (link)",
                                                 "plain.log | 2 | deleted now"}));
  EXPECT_EQ(itemAccess,
            (std::vector<std::string>{"1 deleted now, 1 at the next restart, 1 left alone (link)", "1 deleted now",
                                      "2 deleted now, 1 at the next restart, 1 left alone (link)"}));
  EXPECT_TRUE(std::regex_match(status, std::regex(R"(Access checked in \d+\.\d s)"))) << status;
  for (const std::string& path : {checked + "\\plain.log", checked + "\\open.log",
                                  folder.File("moved\\linked.log"), outside + "\\linked.log"})
    EXPECT_NE(GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES) << path << " is still there";
  RemoveUnixLink(checked + "\\sub");
}

} // namespace
