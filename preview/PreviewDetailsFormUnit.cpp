// The Preview Details window's runs and commands: a collection or an access check on a
// worker thread, whose snapshots the window takes as they are posted to it; Stop, Go
// to Item, Export and Close.

#include "preview/PreviewDetailsFormUnit.h"

#include "framework/CommonDialogs.h"
#include "framework/Controls.h"
#include "framework/Dpi.h"
#include "framework/FileReplacement.h"
#include "framework/KiloBytes.h"
#include "framework/MessageBoxes.h"
#include "framework/SysError.h"
#include "preview/ItemByItemCollection.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

TPreviewDetailsForm* PreviewDetailsForm = nullptr;

namespace {

// "12 files (34 KB) and 5 registry values (1 KB)", the words plural whatever the counts.
std::string FoundSummary(const plugin::ItemFigures& total) {
  return FormatGrouped(total.Files) + " files (" + FormatKiloBytes(total.FileBytes) + " KB) and " +
         FormatGrouped(total.Values) + " registry values (" + FormatKiloBytes(total.ValueBytes) + " KB)";
}

std::string Seconds(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", seconds);
  return text;
}

} // namespace

TPreviewDetailsForm::TPreviewDetailsForm(HWND owner, std::vector<int> kindIcons)
    : FKindIcons(std::move(kindIcons)) {
  CreateFromTemplate(IDD_PREVIEWDETAILS, owner);
}

TPreviewDetailsForm::~TPreviewDetailsForm() {
  StopRun();
  if (PreviewDetailsForm == this) PreviewDetailsForm = nullptr;
}

int TPreviewDetailsForm::ShowDetails(std::vector<TCleanObj*> items) {
  FItems = std::move(items);
  FChosenItem = 0;
  FillItems();
  CentreOnOwner();
  StartCollection();
  const int result = ShowModal();
  // However the show ended, the items are their owner's again, and what they found,
  // which can be hundreds of thousands of entries, is not kept for nothing.
  StopRun();
  FItems.clear();
  ForgetFound();
  return result;
}

void TPreviewDetailsForm::ForgetFound() {
  // The lists first: their rows and nodes point into what is found.
  ShowEntries({});
  {
    const TRedrawOff quiet(FoldersTree());
    FFilling = true;
    TreeView_DeleteAllItems(FoldersTree());
    FFilling = false;
  }
  FTree.reset();
  FFound = {};
  FItemFiles.clear();
}

void TPreviewDetailsForm::StartCollection() {
  StopRun();
  ForgetFound();
  FFigures.assign(FItems.size(), {});
  FNotes.assign(FItems.size(), {});
  FItemFiles.assign(FItems.size(), {});
  FCollected = 0;
  for (int row = 0; row <= static_cast<int>(FItems.size()); ++row) ShowItemRow(row);
  FillTree();
  SendMessageA(ProgressBar(), PBM_SETRANGE32, 0, static_cast<LPARAM>(FItems.size()));
  SendMessageA(ProgressBar(), PBM_SETPOS, 0, 0);
  TControl(StatusLabel()).SetText("Collecting ...");
  FFeed = std::make_shared<plugin::TDetailsFeed>(Handle());
  FRunKind = RunKind::Collection;
  FRun = plugin::StartDetailsCollection(FItems, FFeed);
  EnableButtons();
}

void TPreviewDetailsForm::StartAccessCheck() {
  if (Running() || FCollected == 0) return;
  for (plugin::FoundEntry& entry : FFound.Entries) entry.Access = FileAccess::Unchecked;
  for (int row = 0; row <= static_cast<int>(FItems.size()); ++row) ShowItemRow(row);
  InvalidateRect(EntriesList(), nullptr, FALSE);
  SendMessageA(ProgressBar(), PBM_SETPOS, 0, 0);
  TControl(StatusLabel()).SetText("Checking access ...");
  FFeed = std::make_shared<plugin::TDetailsFeed>(Handle());
  FRunKind = RunKind::AccessCheck;
  // An item after those reached still holds what an earlier collection found.
  FRun = plugin::StartAccessCheck({FItems.begin(), FItems.begin() + static_cast<std::ptrdiff_t>(FCollected)},
                                  FFeed);
  EnableButtons();
}

void TPreviewDetailsForm::StopRun() {
  if (!FRun) return;
  FRun->Terminate();
  // The items check their cancel flags often, so the wait is short.
  FRun->WaitFor();
  TakeSnapshot(); // the run's last, which says how it ended
  if (FRun) {     // ended without a word: nothing more will come
    FRun.reset();
    EnableButtons();
  }
}

void TPreviewDetailsForm::TakeSnapshot() {
  // A message posted by a run that has ended since finds nothing to take.
  if (FRun) ShowSnapshot(FFeed->Take());
}

void TPreviewDetailsForm::ShowSnapshot(plugin::DetailsSnapshot snapshot) {
  const auto firstNewEntry = FFound.Entries.size();
  FFound.Places.insert(FFound.Places.end(), std::make_move_iterator(snapshot.NewPlaces.begin()),
                       std::make_move_iterator(snapshot.NewPlaces.end()));
  FFound.Entries.insert(FFound.Entries.end(), std::make_move_iterator(snapshot.NewEntries.begin()),
                        std::make_move_iterator(snapshot.NewEntries.end()));
  for (auto index = firstNewEntry; index < FFound.Entries.size(); ++index) {
    const plugin::FoundEntry& entry = FFound.Entries[index];
    const auto item = static_cast<std::size_t>(entry.ItemNumber - 1);
    if (entry.IsFile && item < FItemFiles.size())
      FItemFiles[item].push_back(static_cast<std::uint32_t>(index));
  }
  bool totalChanged = false;
  for (const plugin::ItemNote& note : snapshot.NewNotes) {
    const auto item = static_cast<std::size_t>(note.ItemNumber - 1);
    if (item >= FNotes.size()) continue;
    FNotes[item] += (FNotes[item].empty() ? "" : "; ") + note.Text;
    ShowItemRow(static_cast<int>(item));
  }
  if (!snapshot.NewNotes.empty()) FitColumns();
  for (std::size_t item = 0; item < snapshot.Items.size() && item < FFigures.size(); ++item) {
    if (FFigures[item] == snapshot.Items[item]) continue;
    FFigures[item] = snapshot.Items[item];
    ShowItemRow(static_cast<int>(item));
    totalChanged = true;
  }
  if (!snapshot.Access.empty()) {
    ShowAccess(snapshot.Access);
    totalChanged = true;
  }
  if (totalChanged) ShowItemRow(static_cast<int>(FItems.size()));

  if (snapshot.State != plugin::RunState::Running) {
    ShowRunEnd(snapshot);
    return;
  }
  if (snapshot.ItemCount == 0) return; // nothing has begun yet
  SendMessageA(ProgressBar(), PBM_SETPOS, static_cast<WPARAM>(snapshot.ItemNumber - 1), 0);
  const std::string itemOf =
      "Item " + std::to_string(snapshot.ItemNumber) + " of " + std::to_string(snapshot.ItemCount);
  if (FRunKind == RunKind::AccessCheck) {
    TControl(StatusLabel()).SetText("Checking access: " + itemOf);
    return;
  }
  std::string status = itemOf + ": " + FoundSummary(plugin::TotalFigures(FFigures)) + " so far";
  if (!snapshot.Searching.empty()) status += ", searching " + snapshot.Searching;
  TControl(StatusLabel()).SetText(status);
}

void TPreviewDetailsForm::ShowAccess(const std::vector<std::pair<int, std::vector<FileAccess>>>& checked) {
  for (const auto& [number, access] : checked) {
    const auto item = static_cast<std::size_t>(number - 1);
    if (item >= FItemFiles.size()) continue;
    // The item's files as its collection found them; an item that found more since
    // (a collection stopped before it) has no more rows to mark.
    const std::vector<std::uint32_t>& files = FItemFiles[item];
    for (std::size_t file = 0; file < files.size() && file < access.size(); ++file)
      FFound.Entries[files[file]].Access = access[file];
    ShowItemRow(static_cast<int>(item));
  }
  InvalidateRect(EntriesList(), nullptr, FALSE);
}

void TPreviewDetailsForm::ShowRunEnd(const plugin::DetailsSnapshot& last) {
  FRun->WaitFor(); // its thread is about to end, if it has not
  FRun.reset();
  const bool stopped = last.State == plugin::RunState::Stopped;
  if (!stopped) SendMessageA(ProgressBar(), PBM_SETPOS, static_cast<WPARAM>(FItems.size()), 0);
  std::string status = "Stopped";
  if (FRunKind == RunKind::Collection) {
    FCollected = stopped ? 0 : std::min(static_cast<std::size_t>(last.ItemNumber), FItems.size());
    if (!stopped)
      status = FoundSummary(plugin::TotalFigures(FFigures)) + " found in " + Seconds(last.Seconds) + " s";
    FillTree();
  } else if (!stopped) {
    status = "Access checked in " + Seconds(last.Seconds) + " s";
  }
  // The notes of the item it ended at say which and why.
  if (last.State == plugin::RunState::EndedByError) status += ", ended by an error";
  TControl(StatusLabel()).SetText(status);
  EnableButtons();
}

void TPreviewDetailsForm::EnableButtons() {
  TControl(StopButton()).SetEnabled(Running());
  TControl(CheckAccessButton()).SetEnabled(!Running() && FCollected > 0);
  TControl(ExportButton()).SetEnabled(!Running());
  TControl(GoToItemButton()).SetEnabled(SelectedItem() > 0);
  // A button that goes grey with the focus would leave the keyboard nowhere.
  const HWND focus = GetFocus();
  if (focus != nullptr && IsChild(Handle(), focus) && !IsWindowEnabled(focus))
    SendMessageA(Handle(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(ItemsList()), TRUE);
}

void TPreviewDetailsForm::GoToItem() {
  const int item = SelectedItem();
  if (item <= 0) return;
  FChosenItem = item;
  StopRun();
  SetModalResult(kModalResultOK);
}

void TPreviewDetailsForm::Export() {
  if (Running()) return;
  const std::optional<std::string> path = PromptForSaveFile(
      Handle(), {"CSV Files (*.csv)|*.csv|All Files (*.*)|*.*|", "csv", OFN_OVERWRITEPROMPT});
  if (!path) return;
  const std::string csv = plugin::FoundListCsv(FFound);
  const auto size = static_cast<std::int64_t>(csv.size());
  const DWORD failure =
      ReplaceFileWhole(*path, "vnx", size, [&](TStream& stream) { stream.Write(csv.data(), size); });
  if (failure == ERROR_SUCCESS) return;
  ShowErrorBox(Handle(), "Cannot write \"" + *path + "\". " + SysErrorMessage(failure));
}

void TPreviewDetailsForm::OnOK() {
  // Enter: on an item row it goes to the item; elsewhere it does nothing.
  if (GetFocus() == ItemsList()) GoToItem();
}

void TPreviewDetailsForm::OnCancel() {
  StopRun();
  SetModalResult(kModalResultCancel);
}

void TPreviewDetailsForm::OnCommand(int id, int) {
  switch (id) {
  case IDC_DETAILS_STOP:
    // The run ends by itself soon, and its last snapshot says so.
    if (FRun) FRun->Terminate();
    break;
  case IDC_DETAILS_CHECKACCESS: StartAccessCheck(); break;
  case IDC_DETAILS_EXPORT: Export(); break;
  case IDC_DETAILS_GOTOITEM: GoToItem(); break;
  case IDC_DETAILS_COLLECT: StartCollection(); break;
  default: break;
  }
}

bool TPreviewDetailsForm::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) {
  switch (message) {
  case plugin::WM_DETAILS_SNAPSHOT:
    TakeSnapshot();
    result = TRUE;
    return true;
  case WM_SIZE:
    LayoutControls();
    result = TRUE;
    return true;
  case WM_GETMINMAXINFO: {
    const RECT frame = FrameAroundClient(Handle(), Scale(560), Scale(360), Dpi());
    reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = {frame.right, frame.bottom};
    result = TRUE;
    return true;
  }
  case WM_CONTEXTMENU:
    if (reinterpret_cast<HWND>(wParam) != EntriesList()) return false;
    ShowEntryMenu(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    result = TRUE;
    return true;
  default: return false;
  }
}
