#pragma once
// The Preview Details window: collects, item by item on a worker thread, every file
// and registry value a plug-in's items cover, and shows them. Above, a row per item
// with its figures, the access its files were found to have and its notes, and a
// Total row; below, the tree of the folders and keys the selected item found entries
// in, and the entries under the selected node. It keeps what the last run found, and
// can write it to a CSV file and check what the clean would do with each file. It is
// made once and shown modally; no run outlives a show.

#include "cleanobjs/CleanObjs.h"
#include "framework/Dialog.h"
#include "framework/UniqueHandle.h"
#include "preview/DetailsRun.h"
#include "preview/FoundTree.h"
#include "preview/PreviewDetailsFormRes.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class TPreviewDetailsForm : public TDialog {
public:
  // `kindIcons` are the icons of the item kinds at their kinds' numbers, which the
  // window shows at its DPI.
  TPreviewDetailsForm(HWND owner, std::vector<int> kindIcons);
  ~TPreviewDetailsForm() override;

  // Shows the window over these items (borrowed until it returns), centred on its
  // owner, and collects at once. Returns OK after Go to Item, with ChosenItem() the
  // item's number (1-based), or Cancel after Close.
  int ShowDetails(std::vector<TCleanObj*> items);
  int ChosenItem() const { return FChosenItem; }

  // A run goes whose end the window has not shown yet.
  bool Running() const { return FRun != nullptr; }
  // What the last run found, moved in from its snapshots; kept only while shown.
  const plugin::FoundSet& Found() const { return FFound; }

  HWND ItemsList() const { return Control(IDC_DETAILS_ITEMS); }
  HWND FoldersTree() const { return Control(IDC_DETAILS_FOLDERS); }
  HWND EntriesList() const { return Control(IDC_DETAILS_ENTRIES); }
  HWND StatusLabel() const { return Control(IDC_DETAILS_STATUS); }
  HWND ProgressBar() const { return Control(IDC_DETAILS_PROGRESS); }
  HWND StopButton() const { return Control(IDC_DETAILS_STOP); }
  HWND CheckAccessButton() const { return Control(IDC_DETAILS_CHECKACCESS); }
  HWND ExportButton() const { return Control(IDC_DETAILS_EXPORT); }
  HWND GoToItemButton() const { return Control(IDC_DETAILS_GOTOITEM); }

protected:
  void FormCreate() override;
  void OnOK() override;
  void OnCancel() override;
  void OnCommand(int id, int code) override;
  LRESULT OnNotify(const NMHDR& header) override;
  bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;
  void DpiChanged() override;

private:
  enum class RunKind : std::uint8_t { Collection, AccessCheck };

  // The runs (PreviewDetailsFormUnit.cpp).
  void StartCollection();
  void StartAccessCheck();
  // Stops the run that goes, waits for its end and shows what it had gathered.
  void StopRun();
  // Empties the lists and frees what the last run found.
  void ForgetFound();
  void TakeSnapshot();
  void ShowSnapshot(plugin::DetailsSnapshot snapshot);
  void ShowAccess(const std::vector<std::pair<int, std::vector<FileAccess>>>& checked);
  void ShowRunEnd(const plugin::DetailsSnapshot& last);
  void EnableButtons();
  void GoToItem();
  void Export();

  // The lists (PreviewDetailsFormLists.cpp).
  void LayoutControls();
  void AddColumns();
  // The columns' widths and the kinds' images at the window's DPI.
  void SizeColumns() const;
  void LoadKindImages();
  void FitColumns() const;
  void FillItems();
  void ShowItemRow(int row);
  // The selected item's number, 0 for the Total row, or -1 when no row is selected.
  int SelectedItem() const;
  void FillTree();
  void AddChildNodes(HTREEITEM parent, const std::vector<std::uint32_t>& nodes);
  void ShowEntries(std::vector<std::uint32_t> entries);
  void SortEntries(plugin::EntryColumn column);
  void ShowSortMark();
  void EntryCell(NMLVDISPINFOA& cell) const;
  void CopyEntryPaths() const;
  void ShowEntryMenu(int x, int y);

  std::vector<int> FKindIcons;
  unique_himagelist FKindImages;
  std::vector<TCleanObj*> FItems;
  std::shared_ptr<plugin::TDetailsFeed> FFeed;
  std::shared_ptr<TThreadLink> FRun;
  RunKind FRunKind = RunKind::Collection;
  // The items the last collection reached, when it was not stopped: all of them, or
  // those up to one whose error ended it. None before a collection has ended.
  std::size_t FCollected = 0;

  plugin::FoundSet FFound;
  std::vector<plugin::ItemFigures> FFigures;          // each item's, as the last snapshot gave them
  std::vector<std::string> FNotes;                    // each item's, joined
  std::vector<std::vector<std::uint32_t>> FItemFiles; // each item's files, in the order found
  std::optional<plugin::TFoundTree> FTree;
  std::vector<std::uint32_t> FEntries; // the entry list's rows
  std::optional<plugin::EntryColumn> FSortColumn;
  bool FSortDescending = false;
  bool FFilling = false; // the rows or nodes change in bulk: no notification counts
  int FChosenItem = 0;
};

extern TPreviewDetailsForm* PreviewDetailsForm;
