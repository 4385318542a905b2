#include "sysfolders/FolderViewFormUnit.h"

#include "framework/Controls.h"

#include <algorithm>

TFolderViewForm* FolderViewForm = nullptr;

namespace {
constexpr int kClientWidth = 524;
constexpr int kClientHeight = 355;
constexpr int kBorder = 5;
constexpr int kPathColumnWidth = 400;
constexpr int kMacroColumnWidth = 100;
} // namespace

TFolderViewForm::TFolderViewForm(HWND owner, const TSysFolderList& folders) : FFolders(folders) {
  CreateFromTemplate(IDD_FOLDERVIEW, owner);
}

TFolderViewForm::~TFolderViewForm() {
  if (FolderViewForm == this) FolderViewForm = nullptr;
}

void TFolderViewForm::FormCreate() {
  SetHelpTopic("varnex_system_folders.htm");
  const TListView list(FoldersListView());
  // Paths too long for their column show in full in a tip under the pointer.
  ListView_SetExtendedListViewStyle(list.Handle(), LVS_EX_FULLROWSELECT | LVS_EX_LABELTIP);
  // No captions: the headers are hidden.
  list.AddColumn("", 0);
  list.AddColumn("", 0);
  // Filled once: the table does not change while the program runs.
  for (int i = 0; i < FFolders.Count(); ++i) {
    const TSysFolder& folder = FFolders.Items(i);
    const int row = list.AddRow(folder.Path()); // an empty path still gets its row
    list.SetCell(row, 1, folder.Macro());
  }

  // The dialog widens with the macro column, by what it takes beyond its least width
  // at 96 DPI, rounded up lest the list cut it short by a pixel.
  const int widening = SizeColumns() - Scale(kMacroColumnWidth);
  const int dpi = static_cast<int>(Dpi());
  SetClientSizeCentred(kClientWidth + (widening * 96 + dpi - 1) / dpi, kClientHeight);
  PlaceList();
}

int TFolderViewForm::SizeColumns() const {
  // The macro is what the user picks, so its column never cuts one short: at 100
  // pixels %FIREFOX_PROFILE_LOCAL% would read as %FIREFOX_PR... like the row above
  // it. The column widens to the longest macro.
  const TListView list(FoldersListView());
  list.SetColumnWidth(0, Scale(kPathColumnWidth));
  list.SetColumnWidth(1, LVSCW_AUTOSIZE);
  const int macroWidth = std::max(Scale(kMacroColumnWidth), list.ColumnWidth(1));
  list.SetColumnWidth(1, macroWidth);
  return macroWidth;
}

void TFolderViewForm::PlaceList() const {
  RECT client{};
  GetClientRect(Handle(), &client);
  const int border = Scale(kBorder);
  MoveWindow(FoldersListView(), border, border, client.right - 2 * border, client.bottom - 2 * border, TRUE);
}

void TFolderViewForm::DpiChanged() {
  SizeColumns();
  PlaceList();
}

int TFolderViewForm::SelectedRow() const { return TListView(FoldersListView()).SelectedRow(); }

std::string TFolderViewForm::SelectedMacro() const {
  const int row = SelectedRow();
  if (row < 0) return {};
  return TListView(FoldersListView()).Cell(row, 1);
}

void TFolderViewForm::FoldersListViewDblClick() {
  // A double click beside the rows has cleared the selection: then nothing is chosen.
  if (SelectedRow() >= 0) SetModalResult(kModalResultOK);
}

LRESULT TFolderViewForm::OnNotify(const NMHDR& header) {
  if (header.hwndFrom == FoldersListView() && header.code == NM_DBLCLK) FoldersListViewDblClick();
  return 0;
}

void AppendFolderMacro(TFolderViewForm& dialog, HWND edit) {
  if (dialog.ShowModal() != kModalResultOK) return;
  const TEditBox box(edit);
  box.SetText(box.Text() + dialog.SelectedMacro());
  box.Focus();
}
