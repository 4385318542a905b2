// The Preview Details window's controls: their places, the item rows, the lazily
// filled tree of places and the virtual list of entries with its order, its copy of
// paths and its context menu.

#include "preview/PreviewDetailsFormUnit.h"

#include "framework/Clipboard.h"
#include "framework/Controls.h"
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
constexpr int kNotesColumn = 7;
constexpr int kFolderColumn = static_cast<int>(plugin::EntryColumn::Folder);
constexpr int kFolderColumnMinimum = 120;

// The kinds' images, at the numbers of the kinds.
constexpr int kRegistryImage = static_cast<int>(plugin::ItemKind::Registry);
constexpr int kFolderImage = static_cast<int>(plugin::ItemKind::Folder);

const char* AccessText(FileAccess access) {
  switch (access) {
  case FileAccess::Unchecked: break;
  case FileAccess::Now: return "deleted now";
  case FileAccess::AtRestart: return "at restart";
  case FileAccess::ThroughLink: return "left alone (link)";
  case FileAccess::Refused: return "refused";
  case FileAccess::Gone: return "gone";
  }
  return "";
}

// "3 deleted now, 1 at restart": each access found, in the order of the kinds.
std::string AccessCounts(const std::array<std::int64_t, 6>& counts) {
  std::string text;
  for (std::size_t access = 1; access < counts.size(); ++access) {
    if (counts[access] == 0) continue;
    if (!text.empty()) text += ", ";
    text += FormatGrouped(counts[access]) + " " + AccessText(static_cast<FileAccess>(access));
  }
  return text;
}

} // namespace

void TPreviewDetailsForm::FormCreate() {
  UseAccelerators(IDR_DETAILSKEYS);
  for (const HWND list : {ItemsList(), EntriesList()})
    ListView_SetExtendedListViewStyle(list, LVS_EX_FULLROWSELECT | LVS_EX_LABELTIP);
  ListView_SetImageList(ItemsList(), FKindImages, LVSIL_SMALL);
  TreeView_SetImageList(FoldersTree(), FKindImages, TVSIL_NORMAL);
  AddColumns();
  SetClientSizeCentred(kClientWidth, kClientHeight);
  LayoutControls();
}

void TPreviewDetailsForm::AddColumns() {
  const TListView items(ItemsList());
  items.AddColumn("#", 44);
  items.AddColumn("Item", 200);
  items.AddColumn("Files", 56, LVCFMT_RIGHT);
  items.AddColumn("File KB", 64, LVCFMT_RIGHT);
  items.AddColumn("Values", 52, LVCFMT_RIGHT);
  items.AddColumn("Value KB", 64, LVCFMT_RIGHT);
  items.AddColumn("Access", 110);
  items.AddColumn("Notes", 0);
  const TListView entries(EntriesList());
  entries.AddColumn("Name", 150);
  entries.AddColumn("Size", 76, LVCFMT_RIGHT);
  entries.AddColumn("Item", 36, LVCFMT_RIGHT);
  entries.AddColumn("Folder", kFolderColumnMinimum);
  entries.AddColumn("Access", 96);
}

void TPreviewDetailsForm::FitColumns() const {
  // The notes as wide as the longest, the folders never measured (the entries may be
  // many); each at least fills what the other columns leave.
  const auto rest = [](const TListView& list, int column) {
    RECT inside{};
    GetClientRect(list.Handle(), &inside);
    int width = inside.right;
    for (int other = 0; other < list.ColumnCount(); ++other)
      if (other != column) width -= list.ColumnWidth(other);
    return width;
  };
  const TListView items(ItemsList());
  items.SetColumnWidth(kNotesColumn, LVSCW_AUTOSIZE);
  items.SetColumnWidth(kNotesColumn, std::max(items.ColumnWidth(kNotesColumn), rest(items, kNotesColumn)));
  // The entries' scroll bar is counted before it comes, as it will with the first rows.
  const TListView entries(EntriesList());
  const bool scrolls = (GetWindowLongPtrA(entries.Handle(), GWL_STYLE) & WS_VSCROLL) != 0;
  const int scrollBar = scrolls ? 0 : GetSystemMetrics(SM_CXVSCROLL);
  entries.SetColumnWidth(kFolderColumn,
                         std::max(kFolderColumnMinimum, rest(entries, kFolderColumn) - scrollBar));
}

void TPreviewDetailsForm::LayoutControls() {
  RECT client{};
  GetClientRect(Handle(), &client);
  const int width = client.right;
  const auto place = [this](int id, int left, int top, int w, int h) {
    MoveWindow(Control(id), left, top, std::max(w, 0), std::max(h, 0), TRUE);
  };
  const int buttonTop = client.bottom - kMargin - kButtonHeight;
  int left = kMargin;
  for (const int id : {IDC_DETAILS_STOP, IDC_DETAILS_CHECKACCESS, IDC_DETAILS_EXPORT, IDC_DETAILS_GOTOITEM}) {
    place(id, left, buttonTop, kButtonWidth, kButtonHeight);
    left += kButtonWidth + kGap;
  }
  place(IDCANCEL, width - kMargin - kButtonWidth, buttonTop, kButtonWidth, kButtonHeight);

  const int statusTop = buttonTop - kGap - kStatusHeight;
  place(IDC_DETAILS_PROGRESS, width - kMargin - kProgressWidth, statusTop, kProgressWidth, kStatusHeight);
  place(IDC_DETAILS_STATUS, kMargin, statusTop + 1, width - 2 * kMargin - kGap - kProgressWidth,
        kStatusHeight - 1);

  // The items take two fifths of the height above the status, the tree three tenths of
  // the width below them, the entries the rest.
  const int bottom = statusTop - kGap;
  const int itemsHeight = (bottom - kMargin - kGap) * 2 / 5;
  place(IDC_DETAILS_ITEMS, kMargin, kMargin, width - 2 * kMargin, itemsHeight);
  const int lowerTop = kMargin + itemsHeight + kGap;
  const int treeWidth = (width - 2 * kMargin - kGap) * 3 / 10;
  place(IDC_DETAILS_FOLDERS, kMargin, lowerTop, treeWidth, bottom - lowerTop);
  place(IDC_DETAILS_ENTRIES, kMargin + treeWidth + kGap, lowerTop, width - 2 * kMargin - kGap - treeWidth,
        bottom - lowerTop);
  FitColumns();
}

void TPreviewDetailsForm::FillItems() {
  const TListView list(ItemsList());
  const TRedrawOff quiet(list.Handle());
  FFilling = true;
  list.DeleteAllRows();
  for (std::size_t item = 0; item < FItems.size(); ++item) {
    const plugin::ItemRecord record = FItems[item]->Record();
    const int row = list.AddRow(std::to_string(item + 1), static_cast<int>(record.Kind()));
    list.SetCell(row, 1, plugin::DescribeItem(record));
  }
  const int total = list.AddRow("");
  LVITEMA noImage{};
  noImage.mask = LVIF_IMAGE;
  noImage.iItem = total;
  noImage.iImage = I_IMAGENONE;
  SendMessageA(list.Handle(), LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&noImage));
  list.SetCell(total, 1, "Total");
  list.SelectRow(total);
  FFilling = false;
}

void TPreviewDetailsForm::ShowItemRow(int row) {
  const bool total = row == static_cast<int>(FItems.size());
  const plugin::ItemFigures figures =
      total ? plugin::TotalFigures(FFigures) : FFigures.at(static_cast<std::size_t>(row));
  std::array<std::int64_t, 6> access{};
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
  list.SetCell(row, 6, AccessCounts(access));
  list.SetCell(row, kNotesColumn, total ? std::string() : FNotes.at(static_cast<std::size_t>(row)));
}

int TPreviewDetailsForm::SelectedItem() const {
  const int row = TListView(ItemsList()).SelectedRow();
  if (row < 0) return -1;
  return row == static_cast<int>(FItems.size()) ? 0 : row + 1;
}

void TPreviewDetailsForm::FillTree() {
  FTree.emplace(FFound, std::max(SelectedItem(), 0));
  {
    const TRedrawOff quiet(FoldersTree());
    FFilling = true;
    TreeView_DeleteAllItems(FoldersTree());
    AddChildNodes(TVI_ROOT, FTree->Roots());
    FFilling = false;
  }
  ShowEntries(FTree->AllEntries());
}

void TPreviewDetailsForm::AddChildNodes(HTREEITEM parent, const std::vector<std::uint32_t>& nodes) {
  const TTreeView tree(FoldersTree());
  for (const std::uint32_t index : nodes) {
    const plugin::FoundTreeNode& node = FTree->Node(index);
    const int image = node.Figures.Files > 0 ? kFolderImage : kRegistryImage;
    tree.AddNode(parent, plugin::NodeText(node), image, image, !node.Children.empty(), index);
  }
}

void TPreviewDetailsForm::ShowEntries(std::vector<std::uint32_t> entries) {
  FEntries = std::move(entries);
  if (FSortColumn) plugin::SortEntries(FEntries, FFound, *FSortColumn, FSortDescending);
  const TListView list(EntriesList());
  const TRedrawOff quiet(list.Handle());
  list.SetRowsSelected(-1, false);
  ListView_SetItemCountEx(list.Handle(), static_cast<int>(FEntries.size()), 0);
}

void TPreviewDetailsForm::SortEntries(plugin::EntryColumn column) {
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
    SendMessageA(header, HDM_GETITEMA, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&item));
    item.fmt &= ~(HDF_SORTUP | HDF_SORTDOWN);
    if (FSortColumn && column == static_cast<int>(*FSortColumn))
      item.fmt |= FSortDescending ? HDF_SORTDOWN : HDF_SORTUP;
    SendMessageA(header, HDM_SETITEMA, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&item));
  }
}

void TPreviewDetailsForm::EntryCell(NMLVDISPINFOA& cell) const {
  const auto row = static_cast<std::size_t>(cell.item.iItem);
  if (!(cell.item.mask & LVIF_TEXT) || row >= FEntries.size() || cell.item.cchTextMax <= 0) return;
  const plugin::FoundEntry& entry = FFound.Entries[FEntries[row]];
  std::string text;
  switch (static_cast<plugin::EntryColumn>(cell.item.iSubItem)) {
  case plugin::EntryColumn::Name:
    text = entry.Name.empty() && !entry.IsFile ? "(Default)" : entry.Name;
    break;
  case plugin::EntryColumn::Size: text = FormatGrouped(entry.Size); break;
  case plugin::EntryColumn::Item: text = std::to_string(entry.ItemNumber); break;
  case plugin::EntryColumn::Folder: text = FFound.Places[entry.Place]; break;
  case plugin::EntryColumn::Access: text = AccessText(entry.Access); break;
  }
  lstrcpynA(cell.item.pszText, text.c_str(), cell.item.cchTextMax);
}

void TPreviewDetailsForm::CopyEntryPaths() const {
  std::string text;
  for (const int row : TListView(EntriesList()).SelectedRows()) {
    if (!text.empty()) text += "\r\n";
    text += FFound.PathOf(FFound.Entries[FEntries[static_cast<std::size_t>(row)]]);
  }
  if (text.empty()) return;
  const TClipboard clipboard(Handle());
  // The paths are in the ANSI code page, as the system named them: the clipboard
  // gives them to Unicode readers converted.
  if (!clipboard.Opened() || !clipboard.Empty() ||
      !clipboard.PutBytes(CF_TEXT, std::vector<std::uint8_t>(text.c_str(), text.c_str() + text.size() + 1)))
    ShowErrorBox(Handle(), "The clipboard is in use by another program; try again.");
}

void TPreviewDetailsForm::ShowEntryMenu(int x, int y) {
  const TListView list(EntriesList());
  const int focused = list.FocusedRow();
  const int row = focused >= 0 && list.RowSelected(focused) ? focused : list.SelectedRow();
  if (row < 0) return;
  if (x == -1 && y == -1) { // from the keyboard: under the row
    const RECT bounds = list.RowRect(row, LVIR_LABEL);
    POINT at{bounds.left, bounds.bottom};
    ClientToScreen(list.Handle(), &at);
    x = at.x;
    y = at.y;
  }
  const plugin::FoundEntry& entry = FFound.Entries[FEntries[static_cast<std::size_t>(row)]];
  const unique_hmenu menu(LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_DETAILSPOPUP)));
  const HMENU popup = GetSubMenu(menu.get(), 0);
  EnableMenuItem(popup, IDC_DETAILS_SHOWINFOLDER, MF_BYCOMMAND | (entry.IsFile ? MF_ENABLED : MF_GRAYED));
  const auto command = static_cast<int>(
      TrackPopupMenu(popup, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, x, y, 0, Handle(), nullptr));
  if (command != IDC_DETAILS_SHOWINFOLDER) return;
  const std::string parameters = "/select,\"" + FFound.PathOf(entry) + "\"";
  ShellExecuteA(Handle(), "open", "explorer.exe", parameters.c_str(), nullptr, SW_SHOWNORMAL);
}

LRESULT TPreviewDetailsForm::OnNotify(const NMHDR& header) {
  switch (header.idFrom) {
  case IDC_DETAILS_ITEMS:
    if (header.code == LVN_ITEMCHANGED && !FFilling) {
      const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
      if (!(change.uChanged & LVIF_STATE)) break; // a cell's new text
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
      if (expanding.action == TVE_EXPAND && tree.FirstChild(expanding.itemNew.hItem) == nullptr) {
        const TRedrawOff quiet(tree.Handle());
        AddChildNodes(expanding.itemNew.hItem,
                      FTree->Node(static_cast<std::uint32_t>(expanding.itemNew.lParam)).Children);
      }
    } else if (header.code == TVN_SELCHANGEDA && !FFilling) {
      const auto& change = reinterpret_cast<const NMTREEVIEWA&>(header);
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
      SortEntries(static_cast<plugin::EntryColumn>(reinterpret_cast<const NMLISTVIEW&>(header).iSubItem));
      break;
    case LVN_KEYDOWN:
      if (reinterpret_cast<const NMLVKEYDOWN&>(header).wVKey == 'C' && GetKeyState(VK_CONTROL) < 0)
        CopyEntryPaths();
      break;
    case LVN_ODFINDITEMA: return -1; // no row is found by typing
    default: break;
    }
    break;
  default: break;
  }
  return 0;
}
