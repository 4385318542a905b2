#pragma once
// The main window: the view of one plug-in document and its commands. It shows the
// document's name and author, its items as rows with the signs of the checks'
// findings, and the title and status bar hints; the commands change the document,
// which tells the window what to draw again.

#include "app/PlugInDocument.h"
#include "cleanobjs/CleanObjs.h"
#include "framework/UniqueHandle.h"
#include "framework/Window.h"
#include "plugin/Lint.h"

#include <commctrl.h>
#include <shellapi.h>

#include <memory>
#include <string>
#include <vector>

class TVarnexForm : public TWindow, private TDocumentView {
public:
  TVarnexForm();
  ~TVarnexForm() override;

  // Shows the window for the first time (FormShow): stamps the time and opens the
  // plug-in named by the first command-line argument, if any.
  void Show(const std::vector<std::string>& arguments);
  HACCEL Accelerators() const { return FAccelerators; }

  TPlugInDocument& Document() { return FDocument; }
  const TPlugInDocument& Document() const { return FDocument; }
  void SetProjectFileName(const std::string& path) { FDocument.SetFileName(path); }
  void LoadPlugIn(const std::string& path);
  // Returns false when nothing was written: a path or key does not fit the file, or
  // the user declined to shorten names and masks that do not.
  bool SavePlugIn();
  // Runs the checks over the plug-in as it stands, counts what they found in the status
  // bar's second panel and signs the rows of the items found. Every change of the
  // plug-in ends with it.
  void CheckPlugIn();

  // The item commands: New Item, Edit Item (also a double click on a row) and Remove
  // Item.
  void NewButtonClick();
  void EditButtonClick();
  void DeleteButtonClick();
  // Selects the row alone, shows it and edits its item, as a window that names an
  // item asks; the editor opens over the window that is active.
  void EditItemAtRow(int row);

  // The Edit menu. Each change is one step of the history; the moves, Cut, Paste and
  // Duplicate act on every selected row.
  void UndoActionExecute();
  void RedoActionExecute();
  void CutActionExecute();
  void CopyActionExecute();
  void PasteActionExecute();
  void DuplicateActionExecute();
  void MoveUpActionExecute();
  void MoveDownActionExecute();
  void SelectAllActionExecute();
  // Files and folders dropped on the window: one plug-in file opens; other files
  // become file items, and each folder opens the folder editor.
  void DropFiles(HDROP drop);

  void NewActionExecute();
  void OpenActionExecute();
  void SaveActionExecute();
  void SaveAsActionExecute();
  void ExitActionExecute();
  void PropertiesActionExecute();
  void PreviewSizeActionExecute();
  // Shows every file and value the items cover; Go to Item there edits that item.
  void PreviewDetailsActionExecute();
  // Shows the findings; Edit Item there edits the finding's item, or shows Properties
  // for the plug-in's own name and author.
  void CheckPlugInActionExecute();
  void HelpActionExecute();
  void AboutActionExecute();
  bool FormCloseQuery();
  void ApplicationEventsHint(const std::string& hint);

  const std::string& FileName() const { return FDocument.FileName(); }
  bool Modified() const { return FDocument.Modified(); }
  const std::string& PlugInName() const { return FDocument.Name(); }
  const std::string& Author() const { return FDocument.Author(); }
  double Time() const { return FDocument.Time(); }
  int ItemCount() const { return FDocument.Count(); }
  const plugin::ItemRecord& Item(int row) const { return FDocument.Item(row); }
  // The first row selected in the list, or -1.
  int SelectedRow() const;
  // The row Edit Item acts on: the focused row when it is selected, else the first
  // selected row, or -1.
  int EditRow() const;
  bool ActionEnabled(UINT id) const;

  HWND ListView() const { return FListView; }
  HWND StatusBar() const { return FStatusBar; }
  HWND Toolbar() const { return FToolbar; }
  HWND NameLabel() const { return FNameLabel; }
  HWND AuthorLabel() const { return FAuthorLabel; }

protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void DpiChanged() override { ApplyDpi(); }

private:
  // The small signs of an item's findings in the item list's image list.
  static constexpr int kErrorOverlayImage = 3;
  static constexpr int kWarningOverlayImage = 4;
  // The item list's columns after the kind's caption.
  static constexpr int kDescriptionColumn = 1;
  static constexpr int kDetailsColumn = 2;

  // The window and its controls (VarnexFormUnit.cpp).
  void FormCreate();
  void CreateControls();
  void CreateToolbar();
  void CreateLabels();
  void CreateListView();
  // The font, the images and the layout at the window's DPI.
  void ApplyDpi();
  unique_hicon SetProgramIcon(WPARAM which, int size) const;
  void LayoutControls();
  void LayoutStatusPanels(int width);
  void LayoutListColumns();
  void RunCommand(UINT id);
  void EnableAction(UINT id, bool enabled);
  void UpdateItemActions();
  void ShowUndoCaption();
  LRESULT HandleNotify(NMHDR& header);
  void ShowContextMenu(int x, int y);

  // The item list (VarnexFormList.cpp): the document's view.
  void ItemsReset() override;
  void RowAppended(int row) override;
  void RowChanged(int row) override;
  void RowsReplaced(const std::vector<int>& removed, const std::vector<int>& inserted) override;
  void NamesChanged() override;
  void FileNameChanged() override;
  void DocumentChanged() override;
  void InsertItemRow(int row);
  void SetItemCells(int row);
  std::vector<int> SelectedRows() const;
  std::vector<plugin::ItemRecord> SelectedRecords() const;

  // The item commands (VarnexFormItems.cpp).
  void EditRegistryRow(int row);
  void EditFileRow(int row);
  void EditFolderRow(int row);

  // The clipboard (VarnexFormClipboard.cpp).
  bool PutOnClipboard(const std::vector<plugin::ItemRecord>& records);
  bool ClipboardHasItems() const;

  // The file commands (VarnexFormFile.cpp).
  // Shows why a path or key that does not fit the file keeps the plug-in from being
  // saved, if one does.
  bool RefusesOverlongTargets() const;

  // The checks (VarnexFormChecks.cpp).
  // Draws the sign of a row's findings over its icon, after the list drew the row.
  LRESULT DrawRowOverlay(const NMLVCUSTOMDRAW& draw) const;

  // Stops a collection that still scans the items of the last preview and waits for
  // its end, so that those items can be freed.
  void StopCollecting() const;

  TPlugInDocument FDocument{*this};

  HWND FCoolBar = nullptr;
  HWND FToolbar = nullptr;
  HWND FNameCaption = nullptr;
  HWND FNameLabel = nullptr;
  HWND FAuthorCaption = nullptr;
  HWND FAuthorLabel = nullptr;
  HWND FListView = nullptr;
  HWND FStatusBar = nullptr;
  HACCEL FAccelerators = nullptr;
  unique_hmenu FPopupMenu;
  unique_himagelist FCleanItemImageList;
  unique_himagelist FToolbarImageList;
  unique_hgdiobj FFont;
  // The caption's and the task bar's icons, each the image drawn for its size.
  unique_hicon FSmallIcon;
  unique_hicon FLargeIcon;
  std::string FHint;
  // The items of the last preview, made from the document's records: its collection
  // may go on after the window closed, over these and not over the document.
  std::vector<std::unique_ptr<TCleanObj>> FPreviewItems;
  // Set while rows are selected in bulk, so that the list's notifications do not each
  // update the commands.
  bool FQuietSelection = false;
  UINT FClipboardFormat = 0;
  // The sign of each item that has a finding, its worst level, sorted by the item's
  // identity. A row shows its item's sign: the list moves a row's pixels with the row.
  enum class RowSign : std::uint8_t { None, Warning, Error };
  using ItemSign = std::pair<std::uint32_t, RowSign>;
  std::vector<ItemSign> FItemSigns;
  static RowSign SignOf(const std::vector<ItemSign>& signs, std::uint32_t item);
  RowSign RowSignOf(int row) const;
};

extern TVarnexForm* VarnexForm;
