// The main window's item list, the document's view: a row per item, its kind's icon
// and caption, its description and its details; the title and the name and author labels.

#include "app/VarnexFormUnit.h"
#include "framework/Controls.h"
#include "framework/SysError.h"

#include <algorithm>

namespace {
// Beyond this many rows taken out and put in, the list is filled again at once: each
// row that Wine's list view inserts or deletes among 10,000 costs it about 18 ms.
constexpr std::size_t kRowsChangedOneByOne = 8;

// The row caption, which is also the row's kind for Edit Item.
const char* KindWord(plugin::ItemKind kind) {
  switch (kind) {
  case plugin::ItemKind::Registry: return "Registry";
  case plugin::ItemKind::File: return "File";
  case plugin::ItemKind::Folder: break;
  }
  return "Folder";
}

class TQuietSelection {
public:
  explicit TQuietSelection(bool& quiet) : FQuiet(quiet), FWas(quiet) { FQuiet = true; }
  ~TQuietSelection() { FQuiet = FWas; }
  TQuietSelection(const TQuietSelection&) = delete;
  TQuietSelection& operator=(const TQuietSelection&) = delete;

private:
  bool& FQuiet;
  bool FWas;
};
} // namespace

void TVarnexForm::InsertItemRow(int row) {
  const plugin::ItemKind kind = FDocument.Item(row).Kind();
  const TListView list(FListView);
  if (list.InsertRow(row, KindWord(kind), static_cast<int>(kind)) != row)
    throw ECommandError("Cannot add a row to the item list");
  SetItemCells(row);
}

void TVarnexForm::SetItemCells(int row) {
  const plugin::ItemRecord& item = FDocument.Item(row);
  const TListView list(FListView);
  list.SetCell(row, kDescriptionColumn, plugin::DescribeItem(item));
  list.SetCell(row, kDetailsColumn, plugin::ItemDetails(item));
}

void TVarnexForm::ItemsReset() {
  // A plug-in may hold thousands of items: the list draws itself once, at the end.
  const TRedrawOff quiet(FListView);
  TListView(FListView).DeleteAllRows();
  for (int row = 0; row < FDocument.Count(); ++row) InsertItemRow(row);
}

void TVarnexForm::RowAppended(int row) {
  InsertItemRow(row);
  const TQuietSelection quiet(FQuietSelection);
  TListView(FListView).SelectRow(row);
  ListView_EnsureVisible(FListView, row, FALSE);
}

void TVarnexForm::RowChanged(int row) { SetItemCells(row); }

void TVarnexForm::RowsReplaced(const std::vector<int>& removed, const std::vector<int>& inserted) {
  const TListView list(FListView);
  const TQuietSelection quiet(FQuietSelection);
  if (removed.size() + inserted.size() > kRowsChangedOneByOne) {
    ItemsReset();
  } else {
    for (auto row = removed.rbegin(); row != removed.rend(); ++row) list.DeleteRow(*row);
    for (const int row : inserted) InsertItemRow(row);
  }
  // Rows only taken out leave the row now in the first one's place selected (or the
  // last row), so that Remove Item can be pressed again at once.
  std::vector<int> selection = inserted;
  if (selection.empty() && !removed.empty() && FDocument.Count() > 0)
    selection.push_back(std::min(removed.front(), FDocument.Count() - 1));
  if (selection.size() > kRowsChangedOneByOne) {
    // Drawn once: Wine's list view draws each row it selects, 0.14 ms a row.
    const TRedrawOff drawnOnce(FListView);
    list.SelectRows(selection);
  } else if (!selection.empty() || list.SelectedCount() > 0) {
    list.SelectRows(selection);
  }
  if (!selection.empty()) ListView_EnsureVisible(FListView, selection.front(), FALSE);
}

void TVarnexForm::NamesChanged() {
  TControl(FNameLabel).SetText(FDocument.Name());
  TControl(FAuthorLabel).SetText(FDocument.Author());
}

void TVarnexForm::FileNameChanged() {
  const std::string& path = FDocument.FileName();
  const std::string title = path.empty() ? "Varnex - [Noname.ppj]" : "Varnex - [" + path + "]";
  SetWindowTextA(Handle(), title.c_str());
}

void TVarnexForm::DocumentChanged() {
  UpdateItemActions();
  CheckPlugIn();
}

std::vector<int> TVarnexForm::SelectedRows() const { return TListView(FListView).SelectedRows(); }

std::vector<plugin::ItemRecord> TVarnexForm::SelectedRecords() const {
  std::vector<plugin::ItemRecord> records;
  for (const int row : SelectedRows()) records.push_back(FDocument.Item(row));
  return records;
}

int TVarnexForm::SelectedRow() const { return TListView(FListView).SelectedRow(); }

int TVarnexForm::EditRow() const {
  const TListView list(FListView);
  const int focused = list.FocusedRow();
  return focused >= 0 && list.RowSelected(focused) ? focused : list.SelectedRow();
}

void TVarnexForm::ShowContextMenu(int x, int y) {
  if (x == -1 && y == -1) { // from the keyboard: at the selected row or the list's corner
    RECT rect{};
    const int row = SelectedRow();
    if (row < 0 || !ListView_GetItemRect(FListView, row, &rect, LVIR_LABEL)) GetClientRect(FListView, &rect);
    POINT point{rect.left, rect.bottom};
    ClientToScreen(FListView, &point);
    x = point.x;
    y = point.y;
  }
  UpdateItemActions();
  TrackPopupMenu(GetSubMenu(FPopupMenu.get(), 0), TPM_LEFTALIGN | TPM_RIGHTBUTTON, x, y, 0,
                 Handle(), nullptr);
}

void TVarnexForm::SelectAllActionExecute() {
  {
    const TQuietSelection quiet(FQuietSelection);
    const TRedrawOff drawnOnce(FListView);
    TListView(FListView).SetRowsSelected(-1, true);
  }
  UpdateItemActions();
}
