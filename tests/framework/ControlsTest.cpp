// The control wrappers on real controls of a real window, and the folder browser
// answered as a user answers it.

#include "framework/CommonDialogs.h"
#include "framework/Controls.h"
#include "tests/support/CommonDialogAnswers.h"

namespace {

// Each test builds its controls as child windows of the `owner` window that OwnerWindowTest
// provides, so the wrappers act on real window procedures.
class Controls : public OwnerWindowTest {
protected:
  // Every control is created at (10,20) with size 200x150. For a child window the HMENU slot
  // carries its control id, which lets TRadioGroup find its buttons by id. The default id 0 leaves
  // a control unnumbered.
  HWND Make(const char* className, DWORD style, int id = 0, const char* text = "") {
    return CreateWindowExA(0, className, text, WS_CHILD | WS_VISIBLE | style, 10, 20, 200, 150,
                           owner, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                           GetModuleHandleA(nullptr), nullptr);
  }
};

TEST_F(Controls, TextOfAnyLengthAndThePlacementInTheParent) {
  const TEditBox edit(Make("EDIT", ES_AUTOHSCROLL));
  edit.SetLimitText(0);
  const std::string longText(5000, 'x'); // longer than any fixed buffer a caller might pick
  edit.SetText(longText);
  // Reading back all 5000 characters shows that Text sizes its read to the control's text rather
  // than to a fixed buffer.
  EXPECT_EQ(edit.Text(), longText);
  // The empty case checks that a zero-length text reads back as an empty string.
  edit.SetText("");
  EXPECT_EQ(edit.Text(), "");

  // Placement gives left and top as the position in the parent, 10 and 20. It gives right and
  // bottom as the width and height, 200 and 150, rather than the edges 210 and 170.
  const RECT place = edit.Placement();
  EXPECT_EQ(place.left, 10);
  EXPECT_EQ(place.top, 20);
  EXPECT_EQ(place.right, 200) << "the width";
  EXPECT_EQ(place.bottom, 150) << "the height";

  edit.SetEnabled(false);
  EXPECT_FALSE(edit.Enabled());
  edit.SetEnabled(true);
  EXPECT_TRUE(edit.Enabled());
}

TEST_F(Controls, AnEditBoxSelectsItsWholeText) {
  // "C:\\Temp" is 7 characters, so the whole text is the range (0,7). Before SelectAll the range
  // (0,0) is a caret at the start with nothing selected.
  const TEditBox edit(Make("EDIT", ES_AUTOHSCROLL, 0, "C:\\Temp"));
  EXPECT_EQ(edit.Selection(), (std::pair<int, int>{0, 0}));
  edit.SelectAll();
  EXPECT_EQ(edit.Selection(), (std::pair<int, int>{0, 7}));
  // The style has no ES_READONLY, so the box is editable.
  EXPECT_FALSE(edit.ReadOnly());
}

TEST_F(Controls, ARadioGroupIsOneValueWithExactlyOneButtonSelected) {
  // Three auto radio buttons with consecutive ids 101 to 103. The group takes the first and last
  // id, so index 0 is id 101 and index 2 is id 103.
  for (int id = 101; id <= 103; ++id) Make("BUTTON", BS_AUTORADIOBUTTON, id);
  const TRadioGroup group(owner, 101, 103);
  EXPECT_EQ(group.Count(), 3);
  EXPECT_EQ(group.Selected(), -1) << "none at first";
  group.Select(2);
  EXPECT_EQ(group.Selected(), 2);
  group.Select(0);
  EXPECT_EQ(group.Selected(), 0);
  EXPECT_FALSE(group.Button(2).Checked()) << "selecting one clears the others";
  // Index 3 is one past the last of the 3 buttons, and -1 is below the first. Neither clears nor
  // moves the selection, so -1 is not a way to select nothing.
  group.Select(3);
  EXPECT_EQ(group.Selected(), 0) << "an index outside the group changes nothing";
  group.Select(-1);
  EXPECT_EQ(group.Selected(), 0);
}

TEST_F(Controls, ACheckBoxClickedAsTheUserWouldToggles) {
  const TButton box(Make("BUTTON", BS_AUTOCHECKBOX));
  EXPECT_FALSE(box.Checked());
  // BS_AUTOCHECKBOX flips its own state when clicked, so Click must go through the control's click
  // handling for the state to change.
  box.Click();
  EXPECT_TRUE(box.Checked());
  box.SetChecked(false);
  EXPECT_FALSE(box.Checked());
}

TEST_F(Controls, AListBoxKeepsItsLinesInOrder) {
  const TListBox list(Make("LISTBOX", 0)); // unsorted: lines stay in the order added
  list.AddLine("*.tmp");
  list.AddLine("");
  list.AddLine("*.bak");
  EXPECT_EQ(list.Lines(), (std::vector<std::string>{"*.tmp", "", "*.bak"}));
  list.Select(2);
  EXPECT_EQ(list.Selected(), 2);
  // Deleting index 0 shifts the later lines up, so "*.bak" moves from index 2 to index 1.
  list.DeleteLine(0);
  EXPECT_EQ(list.Line(1), "*.bak");
  EXPECT_EQ(list.Line(5), "") << "a line that does not exist reads empty";
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
}

TEST_F(Controls, AListViewHoldsRowsOfCellsWithAValueEach) {
  // LVS_NOCOLUMNHEADER hides the header, yet ColumnCount must still report both columns.
  const TListView list(Make(WC_LISTVIEWA, LVS_REPORT | LVS_SINGLESEL | LVS_NOCOLUMNHEADER));
  list.AddColumn("Name", 80);
  list.AddColumn("Value", 160);
  EXPECT_EQ(list.ColumnCount(), 2) << "also without a header to ask";
  EXPECT_EQ(list.ColumnWidth(1), 160);

  // AddRow returns the index the new row got.
  EXPECT_EQ(list.AddRow("first"), 0);
  EXPECT_EQ(list.AddRow("second"), 1) << "rows go after the last";
  const std::string longCell(3000, 'v');
  list.SetCell(1, 1, longCell);
  EXPECT_EQ(list.Cell(0, 0), "first");
  EXPECT_EQ(list.Cell(1, 1), longCell) << "a cell is read whole, however long";
  // Row 0 never had its second cell set, so that cell reads empty.
  EXPECT_EQ(list.Cell(0, 1), "");

  EXPECT_EQ(list.SelectedRow(), -1);
  list.SelectRow(1);
  EXPECT_EQ(list.SelectedRow(), 1);
  const RECT row = list.RowRect(1);
  EXPECT_GT(row.bottom, row.top);

  // Deleting row 0 moves "second" up to row 0.
  list.DeleteRow(0);
  EXPECT_EQ(list.RowCount(), 1);
  EXPECT_EQ(list.Cell(0, 0), "second");
  list.DeleteAllRows();
  EXPECT_EQ(list.RowCount(), 0);
}

TEST_F(Controls, ATreeViewBuildsNodesWithImagesAndExpandButtons) {
  const TTreeView tree(Make(WC_TREEVIEWA, TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT));
  // The arguments after the text are the image 0, the selected image 1, the expand-button flag and
  // the node's value. The value is compared through the same LPARAM conversion, so it must come
  // back unchanged.
  const HTREEITEM first = tree.AddNode(TVI_ROOT, "HKEY_CLASSES_ROOT", 0, 1, true, 0x80000000);
  const HTREEITEM second = tree.AddNode(TVI_ROOT, "HKEY_CURRENT_USER", 0, 1, true);
  const HTREEITEM child = tree.AddNode(first, "Loading...", 0, 1);

  EXPECT_EQ(tree.Children(nullptr), (std::vector<HTREEITEM>{first, second})) << "top level in order";
  EXPECT_EQ(tree.Children(first), (std::vector<HTREEITEM>{child}));
  EXPECT_EQ(tree.Parent(child), first);
  // A top-level node reports nullptr as its parent, not TVI_ROOT, just as Children(nullptr) lists
  // the top level.
  EXPECT_EQ(tree.Parent(first), nullptr);
  EXPECT_EQ(tree.NodeText(second), "HKEY_CURRENT_USER");
  EXPECT_EQ(tree.NodeValue(first), static_cast<LPARAM>(0x80000000));
  EXPECT_EQ(tree.NodeImage(first), 0);
  EXPECT_EQ(tree.NodeSelectedImage(first), 1);
  // The flag set in AddNode gives an expand button while the node has no child.
  EXPECT_TRUE(tree.NodeHasChildren(second)) << "an expand button before any child exists";
  tree.SetNodeHasChildren(second, false);
  EXPECT_FALSE(tree.NodeHasChildren(second));

  EXPECT_FALSE(tree.Expanded(first));
  tree.Expand(first);
  EXPECT_TRUE(tree.Expanded(first));
  tree.Select(child);
  EXPECT_EQ(tree.Selected(), child);
  tree.DeleteNode(child);
  EXPECT_TRUE(tree.Children(first).empty());
}

TEST_F(Controls, RedrawOffKeepsTheRowsFromRepaintingUntilOneRepaintAtTheEnd) {
  const TListView list(Make(WC_LISTVIEWA, LVS_REPORT));
  list.AddColumn("Row", 100);
  // UpdateWindow paints now and empties the update region, so the check below starts from "nothing
  // pending".
  UpdateWindow(list.Handle());
  // GetUpdateRect returns nonzero only while part of the window still waits to be painted.
  const auto waitingToPaint = [&list] { return GetUpdateRect(list.Handle(), nullptr, FALSE) != FALSE; };
  list.AddRow("drawn");
  EXPECT_TRUE(waitingToPaint()) << "a row added while drawing asks for a repaint";
  UpdateWindow(list.Handle());
  {
    // While the TRedrawOff lives, adding rows leaves no update region. When the scope ends, the
    // region must hold one pending repaint.
    const TRedrawOff quiet(list.Handle());
    for (int row = 0; row < 2000; ++row) list.AddRow(std::to_string(row));
    EXPECT_FALSE(waitingToPaint()) << "no row asked for a repaint";
  }
  EXPECT_TRUE(waitingToPaint()) << "one repaint at the end";
  // One row was added before the quiet block and 2000 inside it, so there are 2001 rows. Row 2000
  // is the last one added, holding "1999".
  EXPECT_EQ(list.RowCount(), 2001);
  EXPECT_EQ(list.Cell(2000, 0), "1999");
}

TEST(FolderBrowser, CancelGivesNothingAndOKTheChosenFolderAsAPath) {
  // The script answers the next dialog that opens with IDCANCEL. Finished then shows that the
  // answer was used, meaning the browser opened.
  ModalScript script({AnswerDialog(nullptr, IDCANCEL)});
  EXPECT_FALSE(BrowseForFolder(nullptr).has_value());
  ASSERT_TRUE(script.Finished()) << "the browser did not open";

  // Then queues an OK for the second browse. With no folder picked, OK returns the folder the
  // browser starts on.
  script.Then(AnswerDialog(nullptr, IDOK)); // the folder the browser starts on
  const std::optional<std::string> chosen = BrowseForFolder(nullptr);
  ASSERT_TRUE(script.Finished()) << "the browser did not open again";
  ASSERT_TRUE(chosen.has_value()) << "the start folder has a path in the file system";
  // The returned path must name an existing directory.
  const DWORD attributes = GetFileAttributesA(chosen->c_str());
  ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES) << *chosen;
  EXPECT_TRUE(attributes & FILE_ATTRIBUTE_DIRECTORY) << *chosen;
}

} // namespace
