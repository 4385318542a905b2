// The Preview Details window's controls: their places, the item rows, the lazily
// filled tree of places and the virtual list of entries with its order, its copy of
// paths and its context menu.

#include "preview/PreviewDetailsFormUnit.h"

#include "framework/Clipboard.h"
#include "framework/Controls.h"
#include "framework/Dpi.h"
#include "framework/KiloBytes.h"
#include "framework/MessageBoxes.h"
#include "framework/UniqueHandle.h"
#include "plugin/PlugInRecords.h"
#include "preview/ItemByItemCollection.h"

#include <algorithm>
#include <array>

namespace {

constexpr int kClientWidth = 800;
constexpr int kClientHeight = 560;
constexpr int kMargin = 8;
constexpr int kGap = 6;
constexpr int kButtonWidth = 90;
constexpr int kButtonHeight = 25;
constexpr int kStatusHeight = 16;
constexpr int kProgressWidth = 200;
// The Notes column's index in kItemColumns, and the last item column; ShowItemRow writes the notes
// there and FitColumns widens it.
constexpr int kNotesColumn = 7;
// Entry columns are looked up by EntryColumn number (EntryCell, column clicks, sort marks), so
// kEntryColumns must stay in that enum's order; this index names its Folder column.
constexpr int kFolderColumn = static_cast<int>(plugin::EntryColumn::Folder);
constexpr int kFolderColumnMinimum = 120;

struct ColumnSpec {
  const char* Caption;
  // Scale turns these into pixels at the window's DPI; the Notes width of 0 is only a start, as
  // FitColumns sets its real width.
  int Width; // at 96 DPI
  int Format = LVCFMT_LEFT;
};
// The order matches the cells FillItems and ShowItemRow write: 0 the row number, 1 the
// description, 2 to 5 the figures, 6 the access counts, 7 the notes.
constexpr std::array<ColumnSpec, 8> kItemColumns = {{{"#", 44},
                                                     {"Item", 200},
                                                     {"Files", 56, LVCFMT_RIGHT},
                                                     {"File KB", 64, LVCFMT_RIGHT},
                                                     {"Values", 52, LVCFMT_RIGHT},
                                                     {"Value KB", 64, LVCFMT_RIGHT},
                                                     {"Access", 110},
                                                     {"Notes", 0}}};
constexpr std::array<ColumnSpec, 5> kEntryColumns = {{{"Name", 150},
                                                      {"Size", 96, LVCFMT_RIGHT}, // 4 GB: "4,294,967,296"
                                                      {"Item", 36, LVCFMT_RIGHT},
                                                      {"Folder", kFolderColumnMinimum},
                                                      {"Access", 96}}};

// The kinds' images, at the numbers of the kinds.
constexpr int kRegistryImage = static_cast<int>(plugin::ItemKind::Registry);
constexpr int kFolderImage = static_cast<int>(plugin::ItemKind::Folder);

// Unchecked, and any number outside the enum, give an empty text, so an unchecked entry's Access
// cell is blank.
const char* AccessText(FileAccess access) {
  switch (access) {
  case FileAccess::Unchecked: break;
  case FileAccess::Now: return "deleted now";
  case FileAccess::AtRestart: return "at the next restart";
  case FileAccess::ThroughLink: return "left alone (link)";
  case FileAccess::Refused: return "refused (access denied)";
  case FileAccess::Gone: return "gone";
  }
  return "";
}

// How many files have each access, by the access's number; Gone is the last.
using AccessCounts = std::array<std::int64_t, static_cast<std::size_t>(FileAccess::Gone) + 1>;

// "3 deleted now, 1 at the next restart": each access found, in the order of the kinds.
std::string AccessCountsText(const AccessCounts& counts) {
  std::string text;
  // Starts at access number 1, so files counted under number 0 never show; zero counts are skipped
  // and the rest are joined with commas.
  for (std::size_t access = 1; access < counts.size(); ++access) {
    if (counts[access] == 0) continue;
    if (!text.empty()) text += ", ";
    text += FormatGrouped(counts[access]) + " " + AccessText(static_cast<FileAccess>(access));
  }
  return text;
}

} // namespace

void TPreviewDetailsForm::FormCreate() {
  SetHelpTopic("varnex_preview_details.htm");
  UseAccelerators(IDR_DETAILSKEYS);
  for (const HWND list : {ItemsList(), EntriesList()})
    ListView_SetExtendedListViewStyle(list, LVS_EX_FULLROWSELECT | LVS_EX_LABELTIP);
  // Images and columns come before the layout, because LayoutControls ends in FitColumns, which
  // measures the columns.
  LoadKindImages();
  AddColumns();
  SetClientSizeCentred(kClientWidth, kClientHeight);
  LayoutControls();
}

void TPreviewDetailsForm::AddColumns() {
  // Columns start at width 0 and SizeColumns gives them their scaled widths, so the widths are set
  // in one place, which DpiChanged reuses.
  for (const ColumnSpec& column : kItemColumns) TListView(ItemsList()).AddColumn(column.Caption, 0, column.Format);
  for (const ColumnSpec& column : kEntryColumns)
    TListView(EntriesList()).AddColumn(column.Caption, 0, column.Format);
  SizeColumns();
}

void TPreviewDetailsForm::SizeColumns() const {
  // The notes and the folders fill the lists (FitColumns).
  for (std::size_t column = 0; column < kItemColumns.size(); ++column)
    TListView(ItemsList()).SetColumnWidth(static_cast<int>(column), Scale(kItemColumns[column].Width));
  for (std::size_t column = 0; column < kEntryColumns.size(); ++column)
    TListView(EntriesList()).SetColumnWidth(static_cast<int>(column), Scale(kEntryColumns[column].Width));
}

void TPreviewDetailsForm::LoadKindImages() {
  // The controls keep the images they have until they are given others: the old ones go after.
  unique_himagelist images(LoadSmallIconList(FKindIcons, SmallIconSize(Dpi())));
  // One list serves both controls, so an item row's image and a tree node's image are both chosen
  // by kind number.
  ListView_SetImageList(ItemsList(), images.get(), LVSIL_SMALL);
  TreeView_SetImageList(FoldersTree(), images.get(), TVSIL_NORMAL);
  FKindImages = std::move(images);
}

void TPreviewDetailsForm::DpiChanged() {
  LoadKindImages();
  // SizeColumns resets every column to its scaled base width before LayoutControls refits Notes
  // and Folder, so those two are measured against the new fixed widths.
  SizeColumns();
  LayoutControls();
}

void TPreviewDetailsForm::FitColumns() const {
  // The notes as wide as the longest, the folders never measured (the entries may be
  // many); each at least fills what the other columns leave.
  const auto rest = [](const TListView& list, int column) {
    // The list's client width less every other column: with a 780-pixel client and 600 pixels of
    // other columns, the column gets 180.
    RECT inside{};
    GetClientRect(list.Handle(), &inside);
    int width = inside.right;
    for (int other = 0; other < list.ColumnCount(); ++other)
      if (other != column) width -= list.ColumnWidth(other);
    return width;
  };
  const TListView items(ItemsList());
  // Autosize first makes the column as wide as its widest cell; the max then keeps it from leaving
  // a gap at the right.
  items.SetColumnWidth(kNotesColumn, LVSCW_AUTOSIZE);
  items.SetColumnWidth(kNotesColumn, std::max(items.ColumnWidth(kNotesColumn), rest(items, kNotesColumn)));
  // The entries' scroll bar is counted before it comes, as it will with the first rows.
  const TListView entries(EntriesList());
  const bool scrolls = (GetWindowLongPtrA(entries.Handle(), GWL_STYLE) & WS_VSCROLL) != 0;
  // A list that already scrolls has the bar outside its client rectangle; one that does not yet
  // would lose that width once rows fill it, so the bar's width is taken off in advance.
  const int scrollBar = scrolls ? 0 : SystemMetricForDpi(SM_CXVSCROLL, Dpi());
  // The folders never drop below their scaled minimum, even when the other columns already fill
  // the list.
  entries.SetColumnWidth(kFolderColumn,
                         std::max(Scale(kFolderColumnMinimum), rest(entries, kFolderColumn) - scrollBar));
}

void TPreviewDetailsForm::LayoutControls() {
  RECT client{};
  GetClientRect(Handle(), &client);
  const int width = client.right;
  const auto place = [this](int id, int left, int top, int w, int h) {
    // Negative sizes from a very small client are clamped to zero rather than passed to
    // MoveWindow.
    MoveWindow(Control(id), left, top, std::max(w, 0), std::max(h, 0), TRUE);
  };
  const int margin = Scale(kMargin);
  const int gap = Scale(kGap);
  const int buttonWidth = Scale(kButtonWidth);
  const int buttonHeight = Scale(kButtonHeight);
  // Laid out from the bottom up: buttons, then status and progress, then the lists in what is
  // left. At 96 DPI and 800 by 560, the buttons sit at 527, the status at 505 and the lists end at
  // 499.
  const int buttonTop = client.bottom - margin - buttonHeight;
  int left = margin;
  // These four run left to right, each a button width and a gap after the last; Close is held at
  // the right edge.
  for (const int id : {IDC_DETAILS_STOP, IDC_DETAILS_CHECKACCESS, IDC_DETAILS_EXPORT, IDC_DETAILS_GOTOITEM}) {
    place(id, left, buttonTop, buttonWidth, buttonHeight);
    left += buttonWidth + gap;
  }
  place(IDCANCEL, width - margin - buttonWidth, buttonTop, buttonWidth, buttonHeight);

  const int statusHeight = Scale(kStatusHeight);
  const int progressWidth = Scale(kProgressWidth);
  const int statusTop = buttonTop - gap - statusHeight;
  place(IDC_DETAILS_PROGRESS, width - margin - progressWidth, statusTop, progressWidth, statusHeight);
  place(IDC_DETAILS_STATUS, margin, statusTop + Scale(1), width - 2 * margin - gap - progressWidth,
        statusHeight - Scale(1));

  // The items take two fifths of the height above the status, the tree three tenths of
  // the width below them, the entries the rest.
  const int bottom = statusTop - gap;
  // With bottom 499, (499 - 8 - 6) * 2 / 5 gives 194 pixels of items; the tree then gets (800 - 16
  // - 6) * 3 / 10 = 233 and the entries 545.
  const int itemsHeight = (bottom - margin - gap) * 2 / 5;
  place(IDC_DETAILS_ITEMS, margin, margin, width - 2 * margin, itemsHeight);
  const int lowerTop = margin + itemsHeight + gap;
  const int treeWidth = (width - 2 * margin - gap) * 3 / 10;
  place(IDC_DETAILS_FOLDERS, margin, lowerTop, treeWidth, bottom - lowerTop);
  place(IDC_DETAILS_ENTRIES, margin + treeWidth + gap, lowerTop, width - 2 * margin - gap - treeWidth,
        bottom - lowerTop);
  // Called last, as it reads the lists' new client widths.
  FitColumns();
}

void TPreviewDetailsForm::FillItems() {
  const TListView list(ItemsList());
  const TRedrawOff quiet(list.Handle());
  // While this is set, OnNotify ignores the item changes that deleting, adding and selecting rows
  // send, so no tree is built for half-made rows.
  FFilling = true;
  list.DeleteAllRows();
  for (std::size_t item = 0; item < FItems.size(); ++item) {
    const plugin::ItemRecord record = FItems[item]->Record();
    // Row numbers are 1-based and the image is the item's kind number.
    const int row = list.AddRow(std::to_string(item + 1), static_cast<int>(record.Kind()));
    list.SetCell(row, 1, plugin::DescribeItem(record));
  }
  // The total row comes after every item, at index FItems.size(), which ShowItemRow and
  // SelectedItem take as the total.
  const int total = list.AddRow("");
  LVITEMA noImage{};
  noImage.mask = LVIF_IMAGE;
  noImage.iItem = total;
  noImage.iImage = I_IMAGENONE;
  SendMessageA(list.Handle(), LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&noImage));
  list.SetCell(total, 1, "Total");
  // Selecting the total while FFilling is set builds no tree; the tree is filled afterwards by the
  // caller.
  list.SelectRow(total);
  FFilling = false;
}

void TPreviewDetailsForm::ShowItemRow(int row) {
  // The total row sums every item's figures and counts the access of every file found; an item row
  // counts only the files FItemFiles lists for it, none if that list is not sized yet.
  const bool total = row == static_cast<int>(FItems.size());
  const plugin::ItemFigures figures =
      total ? plugin::TotalFigures(FFigures) : FFigures.at(static_cast<std::size_t>(row));
  AccessCounts access{};
  const auto count = [&](const plugin::FoundEntry& entry) {
    ++access[static_cast<std::size_t>(entry.Access)];
  };
  if (total) {
    for (const plugin::FoundEntry& entry : FFound.Entries)
      if (entry.IsFile) count(entry);
  } else if (static_cast<std::size_t>(row) < FItemFiles.size()) {
    for (const std::uint32_t file : FItemFiles[static_cast<std::size_t>(row)]) count(FFound.Entries[file]);
  }
  const TListView list(ItemsList());
  list.SetCell(row, 2, FormatGrouped(figures.Files));
  list.SetCell(row, 3, FormatKiloBytes(figures.FileBytes));
  list.SetCell(row, 4, FormatGrouped(figures.Values));
  list.SetCell(row, 5, FormatKiloBytes(figures.ValueBytes));
  list.SetCell(row, 6, AccessCountsText(access));
  // at throws for a row past the total; the total row has no notes.
  list.SetCell(row, kNotesColumn, total ? std::string() : FNotes.at(static_cast<std::size_t>(row)));
}

int TPreviewDetailsForm::SelectedItem() const {
  const int row = TListView(ItemsList()).SelectedRow();
  if (row < 0) return -1;
  // -1 with no row selected, 0 for the total row, otherwise the 1-based item number: with five
  // items, row 2 gives 3 and row 5, the total, gives 0.
  return row == static_cast<int>(FItems.size()) ? 0 : row + 1;
}

void TPreviewDetailsForm::FillTree() {
  // No selection and the total row both build the tree over every item (item 0).
  FTree.emplace(FFound, std::max(SelectedItem(), 0));
  {
    const TRedrawOff quiet(FoldersTree());
    FFilling = true;
    TreeView_DeleteAllItems(FoldersTree());
    // Only the roots are added now; children are added when a node first expands.
    AddChildNodes(TVI_ROOT, FTree->Roots());
    FFilling = false;
  }
  ShowEntries(FTree->AllEntries());
}

void TPreviewDetailsForm::AddChildNodes(HTREEITEM parent, const std::vector<std::uint32_t>& nodes) {
  const TTreeView tree(FoldersTree());
  for (const std::uint32_t index : nodes) {
    const plugin::FoundTreeNode& node = FTree->Node(index);
    // A node with files shows the folder image, one without files the registry image.
    const int image = node.Figures.Files > 0 ? kFolderImage : kRegistryImage;
    // Each node keeps its index into FTree as its data, and a node with children shows an expand
    // button before those children exist.
    tree.AddNode(parent, plugin::NodeText(node), image, image, !node.Children.empty(), index);
  }
}

void TPreviewDetailsForm::ShowEntries(std::vector<std::uint32_t> entries) {
  // FEntries holds indexes into FFound.Entries, one per row; the virtual list asks EntryCell for
  // each cell it draws.
  FEntries = std::move(entries);
  if (FSortColumn) plugin::SortEntries(FEntries, FFound, *FSortColumn, FSortDescending);
  const TListView list(EntriesList());
  const TRedrawOff quiet(list.Handle());
  // Old selections are cleared first, as their row numbers would point at other entries after the
  // change.
  list.SetRowsSelected(-1, false);
  ListView_SetItemCountEx(list.Handle(), static_cast<int>(FEntries.size()), 0);
}

void TPreviewDetailsForm::SortEntries(plugin::EntryColumn column) {
  // Clicking the sorted column again flips the order, and another column starts ascending: Size,
  // Size, Name gives ascending, descending, then ascending by name.
  FSortDescending = FSortColumn == column && !FSortDescending;
  FSortColumn = column;
  ShowSortMark();
  ShowEntries(std::move(FEntries));
}

void TPreviewDetailsForm::ShowSortMark() {
  const HWND header = ListView_GetHeader(EntriesList());
  for (int column = 0; column < Header_GetItemCount(header); ++column) {
    HDITEMA item{};
    item.mask = HDI_FORMAT;
    // Each header's format is read first so its alignment bits survive; both arrows are cleared
    // and only the sorted column gets one.
    SendMessageA(header, HDM_GETITEMA, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&item));
    item.fmt &= ~(HDF_SORTUP | HDF_SORTDOWN);
    if (FSortColumn && column == static_cast<int>(*FSortColumn))
      item.fmt |= FSortDescending ? HDF_SORTDOWN : HDF_SORTUP;
    SendMessageA(header, HDM_SETITEMA, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&item));
  }
}

void TPreviewDetailsForm::EntryCell(NMLVDISPINFOA& cell) const {
  const auto row = static_cast<std::size_t>(cell.item.iItem);
  // Requests without text, rows past the entries (the list's count may lag behind them) and empty
  // buffers get nothing.
  if (!(cell.item.mask & LVIF_TEXT) || row >= FEntries.size() || cell.item.cchTextMax <= 0) return;
  const plugin::FoundEntry& entry = FFound.Entries[FEntries[row]];
  std::string text;
  switch (static_cast<plugin::EntryColumn>(cell.item.iSubItem)) {
  case plugin::EntryColumn::Name:
    // An unnamed registry value shows as "(Default)"; an unnamed file shows blank.
    text = entry.Name.empty() && !entry.IsFile ? "(Default)" : entry.Name;
    break;
  case plugin::EntryColumn::Size: text = FormatGrouped(entry.Size); break;
  case plugin::EntryColumn::Item: text = std::to_string(entry.ItemNumber); break;
  case plugin::EntryColumn::Folder: text = FFound.Places[entry.Place]; break;
  case plugin::EntryColumn::Access: text = AccessText(entry.Access); break;
  }
  // Copies at most cchTextMax - 1 characters and always ends the buffer with a terminator, so long
  // texts are cut, not overrun.
  lstrcpynA(cell.item.pszText, text.c_str(), cell.item.cchTextMax);
}

void TPreviewDetailsForm::CopyEntryPaths() const {
  std::string text;
  // Each selected row's full path, one per line, joined with CR LF.
  for (const int row : TListView(EntriesList()).SelectedRows()) {
    if (!text.empty()) text += "\r\n";
    text += FFound.PathOf(FFound.Entries[FEntries[static_cast<std::size_t>(row)]]);
  }
  // With nothing selected the clipboard is left as it was.
  if (text.empty()) return;
  bool copied = false;
  {
    const TClipboard clipboard(Handle());
    // The paths are in the ANSI code page, as the system named them: the clipboard
    // gives them to Unicode readers converted.
    copied = clipboard.Opened() && clipboard.Empty() &&
             clipboard.PutBytes(CF_TEXT, std::vector<std::uint8_t>(text.c_str(), text.c_str() + text.size() + 1));
  } // closed before the box, which would keep other programs from it
  // A failure to open, empty or fill the clipboard gets the same message, as the && stops at the
  // first failing step.
  if (!copied) ShowErrorBox(Handle(), "The clipboard is in use by another program; try again.");
}

void TPreviewDetailsForm::ShowEntryMenu(int x, int y) {
  const TListView list(EntriesList());
  const int focused = list.FocusedRow();
  // The focused row when it is selected, else the row SelectedRow gives; no selection means no
  // menu.
  const int row = focused >= 0 && list.RowSelected(focused) ? focused : list.SelectedRow();
  if (row < 0) return;
  if (x == -1 && y == -1) { // from the keyboard: under the row
    ListView_EnsureVisible(list.Handle(), row, FALSE);
    const RECT bounds = list.RowRect(row, LVIR_LABEL);
    POINT at{bounds.left, bounds.bottom};
    ClientToScreen(list.Handle(), &at);
    x = at.x;
    y = at.y;
  }
  // Copied: the menu's own message loop takes the run's snapshots, which may move the
  // entries.
  const plugin::FoundEntry& entry = FFound.Entries[FEntries[static_cast<std::size_t>(row)]];
  const bool isFile = entry.IsFile;
  const std::string path = FFound.PathOf(entry);
  const unique_hmenu menu(LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_DETAILSPOPUP)));
  const HMENU popup = GetSubMenu(menu.get(), 0);
  // Show in Folder is greyed for registry values, which have no file to select.
  EnableMenuItem(popup, IDC_DETAILS_SHOWINFOLDER, MF_BYCOMMAND | (isFile ? MF_ENABLED : MF_GRAYED));
  // TPM_RETURNCMD hands the chosen command back here instead of posting it, so OnCommand never
  // sees IDC_DETAILS_SHOWINFOLDER; 0 means the menu was dismissed.
  const auto command = static_cast<int>(
      TrackPopupMenu(popup, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, x, y, 0, Handle(), nullptr));
  if (command != IDC_DETAILS_SHOWINFOLDER) return;
  // Explorer's /select switch opens the file's folder with the file selected; the quotes keep
  // paths with spaces whole.
  const std::string parameters = "/select,\"" + path + "\"";
  const auto started = reinterpret_cast<INT_PTR>(
      ShellExecuteA(Handle(), "open", "explorer.exe", parameters.c_str(), nullptr, SW_SHOWNORMAL));
  // ShellExecute reports success with a value above 32.
  if (started <= 32) ShowErrorBox(Handle(), "Cannot open Explorer at \"" + path + "\".");
}

LRESULT TPreviewDetailsForm::OnNotify(const NMHDR& header) {
  switch (header.idFrom) {
  case IDC_DETAILS_ITEMS:
    // Only changes of state matter, and none are taken while the rows are being filled.
    if (header.code == LVN_ITEMCHANGED && !FFilling) {
      const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
      if (!(change.uChanged & LVIF_STATE)) break; // a cell's new text
      // A row that has just become selected rebuilds the tree and entries for its item; every
      // state change refreshes the buttons, as Go to Item depends on the selection.
      if (change.uNewState & ~change.uOldState & LVIS_SELECTED) FillTree();
      EnableButtons();
    } else if (header.code == NM_DBLCLK && reinterpret_cast<const NMITEMACTIVATE&>(header).iItem >= 0) {
      GoToItem();
    }
    break;
  case IDC_DETAILS_FOLDERS:
    if (header.code == TVN_ITEMEXPANDINGA) {
      const auto& expanding = reinterpret_cast<const NMTREEVIEWA&>(header);
      const TTreeView tree(FoldersTree());
      // A node is filled on its first expansion only: after that it has a first child and is left
      // as it is.
      if (expanding.action == TVE_EXPAND && tree.FirstChild(expanding.itemNew.hItem) == nullptr) {
        const TRedrawOff quiet(tree.Handle());
        AddChildNodes(expanding.itemNew.hItem,
                      FTree->Node(static_cast<std::uint32_t>(expanding.itemNew.lParam)).Children);
      }
    } else if (header.code == TVN_SELCHANGEDA && !FFilling) {
      const auto& change = reinterpret_cast<const NMTREEVIEWA&>(header);
      // With no node selected the list shows every entry of the tree, otherwise the entries under
      // that node.
      ShowEntries(change.itemNew.hItem == nullptr
                      ? FTree->AllEntries()
                      : FTree->EntriesUnder(static_cast<std::uint32_t>(change.itemNew.lParam)));
    }
    break;
  case IDC_DETAILS_ENTRIES:
    switch (header.code) {
    case LVN_GETDISPINFOA:
      // The list asks for the text in the notification itself, which is its to change.
      EntryCell(const_cast<NMLVDISPINFOA&>(reinterpret_cast<const NMLVDISPINFOA&>(header)));
      break;
    case LVN_COLUMNCLICK:
      // The clicked column's index is taken as an EntryColumn, which holds only while
      // kEntryColumns follows that enum.
      SortEntries(static_cast<plugin::EntryColumn>(reinterpret_cast<const NMLISTVIEW&>(header).iSubItem));
      break;
    case LVN_KEYDOWN: {
      const WORD key = reinterpret_cast<const NMLVKEYDOWN&>(header).wVKey;
      // GetKeyState is negative while the key is down, so without Ctrl the keys are left to the
      // list.
      if (GetKeyState(VK_CONTROL) >= 0) break;
      if (key == 'C') CopyEntryPaths();
      // The list view itself selects nothing on Ctrl+A; row -1 stands for every row.
      if (key == 'A') TListView(EntriesList()).SetRowsSelected(-1, true);
      break;
    }
    // An owner-data list cannot search its rows itself; -1 tells it there is no match.
    case LVN_ODFINDITEMA: return -1; // no row is found by typing
    default: break;
    }
    break;
  default: break;
  }
  return 0;
}
