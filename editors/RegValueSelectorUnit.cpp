/*
 * Shows the values of one open key in a two-column list and reports which one the user picked.
 * FormCreate places the list above a right-aligned OK and Cancel pair and adds the Name and Value
 * columns, which DpiChanged rescales. FillValueList writes a row per name, with ValueCell turning
 * each value's data into text. OK closes the dialog only while a row is selected, and
 * SelectedValueName then reads that row's name cell.
 */
#include "editors/RegValueSelectorUnit.h"

#include "framework/Controls.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>

TRegValueSelector* RegValueSelector = nullptr;

namespace {
constexpr int kClientWidth = 267;
constexpr int kClientHeight = 246;
constexpr int kBorder = 5;
constexpr int kButtonPanelHeight = 38;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 25;
constexpr int kNameColumnWidth = 80;
constexpr int kValueColumnWidth = 160;
// With the sizes above, the panel starts at y 203 and the buttons at 203 + 13 / 2 = 209, centred
// in it; Cancel sits at x 184 and OK at 104.
constexpr int kPanelTop = kClientHeight - kBorder - kButtonPanelHeight;
constexpr int kButtonTop = kPanelTop + (kButtonPanelHeight - kButtonHeight) / 2;
constexpr int kCancelLeft = kClientWidth - kBorder - 3 - kButtonWidth;

constexpr std::initializer_list<TDialog::ControlPlacement> kPlacements = {
    {IDC_REGVALUELISTVIEW, kBorder, kBorder, kClientWidth - 2 * kBorder, kPanelTop - kBorder},
    {IDOK, kCancelLeft - 5 - kButtonWidth, kButtonTop, kButtonWidth, kButtonHeight},
    {IDCANCEL, kCancelLeft, kButtonTop, kButtonWidth, kButtonHeight},
};

// The "Value" cell of a value: strings up to their first zero, unexpanded; numbers
// signed; binary data named; no cell for any other type.
std::optional<std::string> ValueCell(const TRegistry::Data& data) {
  switch (data.Type) {
  case REG_SZ:
  // Without a zero, find gives npos and the whole text is kept.
  case REG_EXPAND_SZ: return data.Bytes.substr(0, data.Bytes.find('\0'));
  case REG_DWORD: {
    std::uint32_t number = 0;
    // At most four bytes are copied, so longer data is cut and shorter data leaves the rest of
    // `number` zero.
    std::memcpy(&number, data.Bytes.data(), std::min<std::size_t>(data.Bytes.size(), sizeof number));
    // Read as signed, so 0xFFFFFFFF shows as -1.
    return std::to_string(static_cast<std::int32_t>(number));
  }
  case REG_BINARY: return "(binary data)";
  default: return std::nullopt;
  }
}
} // namespace

TRegValueSelector::TRegValueSelector(HWND owner) { CreateFromTemplate(IDD_REGVALUESELECTOR, owner); }

TRegValueSelector::~TRegValueSelector() {
  // Only clears the global when it still points at this dialog.
  if (RegValueSelector == this) RegValueSelector = nullptr;
}

void TRegValueSelector::FormCreate() {
  SetHelpTopic("varnex_registry_value.htm");
  SetClientSizeCentred(kClientWidth, kClientHeight);
  PlaceControls(kPlacements);
  const TListView list(RegValueListView());
  ListView_SetExtendedListViewStyle(list.Handle(), LVS_EX_FULLROWSELECT);
  list.AddColumn("Name", Scale(kNameColumnWidth));
  list.AddColumn("Value", Scale(kValueColumnWidth));
}

void TRegValueSelector::DpiChanged() {
  const TListView list(RegValueListView());
  list.SetColumnWidth(0, Scale(kNameColumnWidth));
  list.SetColumnWidth(1, Scale(kValueColumnWidth));
}

void TRegValueSelector::FillValueList(const TRegistry& key, const std::vector<std::string>& names) {
  const TListView list(RegValueListView());
  // A key may hold thousands of values: the list draws itself once, at the end.
  const TRedrawOff quiet(list.Handle());
  list.DeleteAllRows();
  for (const std::string& name : names) {
    const int row = list.AddRow(name);
    // A value of any other type still gets its row, with the Value cell left empty.
    if (const auto cell = ValueCell(key.ReadData(name))) list.SetCell(row, 1, *cell);
  }
}

std::string TRegValueSelector::SelectedValueName() const {
  const TListView list(RegValueListView());
  const int row = list.SelectedRow();
  return row < 0 ? std::string() : list.Cell(row, 0);
}

void TRegValueSelector::OKButtonClick() {
  // Without a selection the dialog stays open after the message.
  if (TListView(RegValueListView()).SelectedRow() >= 0) {
    SetModalResult(kModalResultOK);
    return;
  }
  MessageBoxA(Handle(), "Please select a value name!", "Error", MB_OK | MB_ICONERROR);
}
