/*
 * A dialog that picks the kind of item to create. The radio buttons from the registry button
 * through the folder button form one group, and the group's selected index is used directly as the
 * ItemKind value. FormCreate lays out the controls and selects Registry, Kind reads the choice
 * back, and HandleMessage greys the hint labels.
 */
#include "app/PlugInTypeSelectFormUnit.h"

#include "framework/Controls.h"

TPlugInTypeSelectForm* PlugInTypeSelectForm = nullptr;

namespace {
constexpr int kClientWidth = 350;
constexpr int kClientHeight = 291;

constexpr std::initializer_list<TDialog::ControlPlacement> kPlacements = {
    {IDC_TYPE_GROUP, 8, 8, 334, 233},
    {IDC_REGISTRYITEMRADIOBUTTON_TYPE, 24, 28, 180, 17},
    {IDC_TYPE_REGISTRYHINT1, 40, 50, 294, 13},
    {IDC_TYPE_REGISTRYHINT2, 40, 66, 294, 13},
    {IDC_FILERADIOBUTTON, 24, 92, 180, 17},
    {IDC_TYPE_FILEHINT1, 40, 114, 294, 13},
    {IDC_TYPE_FILEHINT2, 40, 130, 294, 13},
    {IDC_FOLDERRADIOBUTTON, 24, 156, 180, 17},
    {IDC_TYPE_FOLDERHINT1, 40, 178, 294, 13},
    {IDC_TYPE_FOLDERHINT2, 40, 194, 294, 13},
    {IDOK, 184, 254, 75, 25},
    {IDCANCEL, 267, 254, 75, 25},
};

TRadioGroup Kinds(HWND dialog) {
  // Kind and FormCreate cast between the group's index and ItemKind, so the buttons' order must
  // match the enum's order.
  return TRadioGroup(dialog, IDC_REGISTRYITEMRADIOBUTTON_TYPE, IDC_FOLDERRADIOBUTTON);
}

// Relies on the hint IDs forming one unbroken range; any control whose ID falls inside it is
// greyed as well.
bool IsHint(int id) { return id >= IDC_TYPE_REGISTRYHINT1 && id <= IDC_TYPE_FOLDERHINT2; }
} // namespace

TPlugInTypeSelectForm::TPlugInTypeSelectForm(HWND owner) {
  CreateFromTemplate(IDD_PLUGINTYPESELECT, owner);
}

TPlugInTypeSelectForm::~TPlugInTypeSelectForm() {
  if (PlugInTypeSelectForm == this) PlugInTypeSelectForm = nullptr;
}

void TPlugInTypeSelectForm::FormCreate() {
  SetHelpTopic("varnex_item_type.htm");
  SetClientSizeCentred(kClientWidth, kClientHeight);
  PlaceControls(kPlacements);
  Kinds(Handle()).Select(static_cast<int>(plugin::ItemKind::Registry));
}

plugin::ItemKind TPlugInTypeSelectForm::Kind() const {
  const int selected = Kinds(Handle()).Selected();
  // With no button selected (a negative index), the kind falls back to Registry, the kind
  // FormCreate selects.
  return selected < 0 ? plugin::ItemKind::Registry : static_cast<plugin::ItemKind>(selected);
}

bool TPlugInTypeSelectForm::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam,
                                          INT_PTR& result) {
  // Returning false leaves every other message, and every other static control, to the default
  // handling.
  if (message != WM_CTLCOLORSTATIC || !IsHint(GetDlgCtrlID(reinterpret_cast<HWND>(lParam))))
    return false;
  const HDC dc = reinterpret_cast<HDC>(wParam);
  SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  SetBkMode(dc, TRANSPARENT);
  // The returned brush paints the hint's background; a system colour brush is not to be deleted.
  result = reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_BTNFACE));
  return true;
}
