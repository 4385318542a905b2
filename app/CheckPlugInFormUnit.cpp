/*
 * Fills and lays out the Check Plug-In dialog. ShowFindings stores the findings and the edit
 * callback, FillList turns each finding into a row with its level icon, and ShowModal runs the
 * dialog. Edit Item, or a double click on a row, calls the callback with the selected finding's
 * item number and refills the list from the findings it returns. LayoutControls pins the buttons
 * to the bottom edge and stretches the list over the rest, running again on every resize, DPI
 * change and refill. Row n of the list is FFindings[n] whenever there are findings, which is how
 * the handlers find a row's finding.
 */
#include "app/CheckPlugInFormUnit.h"

#include "framework/Controls.h"
#include "framework/Dpi.h"
#include "res/resource.h"

#include <algorithm>

// Set while the dialog exists; the destructor clears it only if it still points at this object.
TCheckPlugInForm* CheckPlugInForm = nullptr;

namespace {
// Pixels at 96 DPI, scaled by the dialog's DPI.
constexpr int kClientWidth = 560;
constexpr int kClientHeight = 300;
constexpr int kMargin = 8;
constexpr int kButtonGap = 6;
constexpr int kButtonWidth = 75;
constexpr int kRuleHelpButtonWidth = 100;
constexpr int kButtonHeight = 25;
// The columns before the last one, "Finding", which takes the rest of the width.
constexpr int kItemColumnWidth = 44;
constexpr int kLevelColumnWidth = 64;
constexpr int kRuleColumnWidth = 150;
// Index of the last column, which LayoutControls widens.
constexpr int kFindingColumn = 3;
// The images of the levels in the list's image list.
constexpr int kErrorImage = 0;
// These indexes follow the order in which UseLevelImages loads the icons: error first, then
// warning.
constexpr int kWarningImage = 1;

// The help's entry on a rule, which the help names by the rule's id.
std::string RuleHelpTopic(const std::string& rule) { return "varnex_checks.htm#" + rule; }

// A finding with Message "m" and Description "d" shows as "m (d)".
std::string FindingText(const plugin::LintFinding& finding) {
  return finding.Message + " (" + finding.Description + ")";
}
} // namespace

TCheckPlugInForm::TCheckPlugInForm(HWND owner) { CreateFromTemplate(IDD_CHECKPLUGIN, owner); }

TCheckPlugInForm::~TCheckPlugInForm() {
  // A second instance that has replaced the global leaves it alone.
  if (CheckPlugInForm == this) CheckPlugInForm = nullptr;
}

void TCheckPlugInForm::FormCreate() {
  SetHelpTopic("varnex_check.htm");
  SetClientSizeCentred(kClientWidth, kClientHeight);
  // The columns start at width 0; SizeColumns sets the first three and LayoutControls the last
  // one.
  const TListView list(FindingsListView());
  // A message cut by the column shows whole in a tip.
  ListView_SetExtendedListViewStyle(list.Handle(), LVS_EX_FULLROWSELECT | LVS_EX_LABELTIP);
  UseLevelImages();
  list.AddColumn("Item", 0);
  list.AddColumn("Level", 0);
  list.AddColumn("Rule", 0);
  list.AddColumn("Finding", 0);
  SizeColumns();
  LayoutControls();
}

void TCheckPlugInForm::DpiChanged() {
  UseLevelImages();
  SizeColumns();
  LayoutControls();
}

void TCheckPlugInForm::UseLevelImages() {
  // Loaded at the small icon size for the current DPI, so a DPI change needs a fresh list.
  unique_himagelist images(
      LoadSmallIconList({IDI_FINDING_ERROR, IDI_FINDING_WARNING}, SmallIconSize(Dpi())));
  ListView_SetImageList(FindingsListView(), images.get(), LVSIL_SMALL);
  // The list shares its images (LVS_SHAREIMAGELISTS): those it had go once it has these.
  FLevelImages = std::move(images);
}

void TCheckPlugInForm::SizeColumns() const {
  const TListView list(FindingsListView());
  // Fixed widths scaled by DPI; the Finding column is left to LayoutControls, which needs these
  // three widths to work out the rest.
  list.SetColumnWidth(0, Scale(kItemColumnWidth));
  list.SetColumnWidth(1, Scale(kLevelColumnWidth));
  list.SetColumnWidth(2, Scale(kRuleColumnWidth));
}

void TCheckPlugInForm::ShowFindings(std::vector<plugin::LintFinding> findings, TEditItem editItem) {
  FFindings = std::move(findings);
  FEditItem = std::move(editItem);
  // Row 0 is selected on first showing; an edit later keeps its own row.
  FillList(0);
  CentreOnOwner();
  ShowModal();
}

void TCheckPlugInForm::FillList(int selected) {
  const TListView list(FindingsListView());
  {
    // Redraw stays off only inside this block, so the list paints once after all rows are in and
    // before the buttons change.
    const TRedrawOff quiet(list.Handle());
    list.DeleteAllRows();
    for (const plugin::LintFinding& finding : FFindings) {
      const bool error = finding.Level == plugin::FindingLevel::Error;
      const int row = list.AddRow(std::to_string(finding.ItemNumber), error ? kErrorImage : kWarningImage);
      list.SetCell(row, 1, error ? "Error" : "Warning");
      list.SetCell(row, 2, finding.Rule);
      list.SetCell(row, kFindingColumn, FindingText(finding));
    }
    if (FFindings.empty()) {
      // With no findings a single placeholder row holds the message; it matches no entry in
      // FFindings, so the handlers check FFindings rather than the row.
      list.SetCell(list.AddRow(""), kFindingColumn, "No problems found.");
    } else {
      // Clamps to the last row when an edit left fewer findings: with selected 5 and 3 findings,
      // row 2 is selected.
      const int row = std::min(selected, static_cast<int>(FFindings.size()) - 1);
      list.SelectRow(row);
      ListView_EnsureVisible(list.Handle(), row, FALSE);
    }
  }
  // A disabled button that has the focus would leave the keyboard nowhere.
  for (const int button : {IDOK, IDC_RULEHELPBUTTON}) {
    const TControl control(Control(button));
    if (FFindings.empty() && GetFocus() == control.Handle()) list.Focus();
    // Edit Item and rule help need a finding, so both are disabled while the list holds only the
    // placeholder.
    control.SetEnabled(!FFindings.empty());
  }
  // The new texts change the auto-sized width of the Finding column.
  LayoutControls();
}

void TCheckPlugInForm::LayoutControls() const {
  RECT client{};
  GetClientRect(Handle(), &client);
  const int margin = Scale(kMargin);
  const int buttonWidth = Scale(kButtonWidth);
  const int buttonHeight = Scale(kButtonHeight);
  // Buttons sit on one line at the bottom: Close at the right, Edit Item to its left, rule help at
  // the left edge.
  const int buttonTop = client.bottom - margin - buttonHeight;
  const int closeLeft = client.right - margin - buttonWidth;
  MoveWindow(Control(IDCANCEL), closeLeft, buttonTop, buttonWidth, buttonHeight, TRUE);
  MoveWindow(Control(IDOK), closeLeft - Scale(kButtonGap) - buttonWidth, buttonTop, buttonWidth,
             buttonHeight, TRUE);
  MoveWindow(Control(IDC_RULEHELPBUTTON), margin, buttonTop, Scale(kRuleHelpButtonWidth), buttonHeight,
             TRUE);
  const TListView list(FindingsListView());
  // The list fills the space above the buttons; clamped at 0 so a very small client area gives no
  // negative size.
  MoveWindow(list.Handle(), margin, margin, std::max<int>(client.right - 2 * margin, 0),
             std::max(buttonTop - 2 * margin, 0), TRUE);
  // "Finding" is as wide as its longest text, and at least fills the list.
  RECT inside{};
  GetClientRect(list.Handle(), &inside);
  // The space left in the list's client area after the three fixed columns; at 96 DPI with an
  // inner width of 600 it is 600 - 44 - 64 - 150 = 342.
  const int rest = inside.right - list.ColumnWidth(0) - list.ColumnWidth(1) - list.ColumnWidth(2);
  list.SetColumnWidth(kFindingColumn, LVSCW_AUTOSIZE);
  // If the longest text is shorter than that space, Finding is widened to fill it, so no empty
  // strip is left at the right.
  if (list.ColumnWidth(kFindingColumn) < rest) list.SetColumnWidth(kFindingColumn, rest);
}

void TCheckPlugInForm::OnOK() {
  const int row = TListView(FindingsListView()).SelectedRow();
  if (FFindings.empty() || row < 0) return;
  // The callback runs the item's editor and returns the findings as they stand afterwards; these
  // replace the list, and the same row index is reselected, clamped by FillList.
  FFindings = FEditItem(FFindings.at(static_cast<std::size_t>(row)).ItemNumber);
  FillList(row);
}

void TCheckPlugInForm::OnCommand(int id, int code) {
  const int row = TListView(FindingsListView()).SelectedRow();
  // The selected row is read first but used only for a click on the rule help button while there
  // are findings.
  if (id != IDC_RULEHELPBUTTON || code != BN_CLICKED || FFindings.empty() || row < 0) return;
  ShowHelp(RuleHelpTopic(FFindings.at(static_cast<std::size_t>(row)).Rule));
}

LRESULT TCheckPlugInForm::OnNotify(const NMHDR& header) {
  // iItem is negative for a double click on empty space, which does nothing.
  if (header.idFrom == IDC_FINDINGSLISTVIEW && header.code == NM_DBLCLK &&
      reinterpret_cast<const NMITEMACTIVATE&>(header).iItem >= 0)
    OnOK();
  return 0;
}

bool TCheckPlugInForm::HandleMessage(UINT message, WPARAM, LPARAM lParam, INT_PTR& result) {
  switch (message) {
  case WM_SIZE:
    LayoutControls();
    result = TRUE;
    return true;
  case WM_GETMINMAXINFO: {
    // Never smaller than the three buttons side by side with their margins.
    const RECT frame = FrameAroundClient(Handle(),
                                         Scale(2 * kMargin + kRuleHelpButtonWidth + 2 * kButtonWidth +
                                               2 * kButtonGap),
                                         Scale(3 * kMargin + kButtonHeight), Dpi());
    reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = {frame.right, frame.bottom};
    result = TRUE;
    return true;
  }
  default:
    return false;
  }
}
