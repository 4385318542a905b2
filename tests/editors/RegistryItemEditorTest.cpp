// The Registry Item Clean Editor: its controls, how its caller loads and reads it, and
// its two "?" buttons over the live registry, each with the real pickers.

#include "tests/editors/RegistryEditorsFixture.h"

namespace {

// These numbers equal the Windows predefined HKEY handle values. Each item carries its root key as
// one of them, and GetRootKey hands it back.
constexpr std::uint32_t kClassesRoot = 0x80000000;
constexpr std::uint32_t kCurrentUser = 0x80000001;
constexpr std::uint32_t kLocalMachine = 0x80000002;
constexpr std::uint32_t kUsers = 0x80000003;
// No root button on the editor offers kPerformanceData, and the test of unoffered choices relies
// on that.
constexpr std::uint32_t kPerformanceData = 0x80000004;
using plugin::RegistryKind;
constexpr std::uint32_t kCurrentConfig = 0x80000005;

// The helpers read the editor's state from its controls themselves, so each check sees what a user
// sees on screen.
class RegistryItemEditor : public RegistryEditors {
protected:
  static HWND Item(int id) { return GetDlgItem(Editor().Handle(), id); }
  static bool Checked(HWND button) { return TButton(button).Checked(); }
  // The value-name edit, its label and its "?" button must be enabled or disabled together. The
  // edit's state is returned, and a failure is reported for whichever companion lags behind it.
  static bool ValueNameRowEnabled() {
    const bool edit = TControl(Editor().ValueNameEdit()).Enabled();
    EXPECT_EQ(TControl(Editor().ValueNameLabel()).Enabled(), edit) << "the label follows the edit";
    EXPECT_EQ(TControl(Editor().SelectValueNameButton()).Enabled(), edit) << "and so does the ?";
    return edit;
  }
  // Exactly one button of each group is selected: this one.
  static HWND SelectedIn(std::initializer_list<HWND> buttons) {
    // If no button is checked, null is returned. If several are checked, the last one is returned.
    // Either way the EXPECT fails, and its message gives the first and last control IDs of the
    // group.
    HWND selected = nullptr;
    int count = 0;
    for (const HWND button : buttons)
      if (Checked(button)) {
        selected = button;
        ++count;
      }
    EXPECT_EQ(count, 1) << "buttons " << GetDlgCtrlID(*buttons.begin()) << " to "
                        << GetDlgCtrlID(*(buttons.end() - 1));
    return selected;
  }
  static HWND SubKind() {
    return SelectedIn({Editor().RegistryKeyRadioButton(), Editor().RegistryItemRadioButton(),
                       Editor().RegistryItemsInKeyRadioButton()});
  }
  static HWND Root() {
    return SelectedIn({Editor().ClassRootRadioButton(), Editor().CurrentUserRadioButton(),
                       Editor().LocalMachineRadioButton(), Editor().UsersRadioButton(),
                       Editor().CurrentConfigRadioButton()});
  }
  static void UserClicks(HWND button) { TButton(button).Click(); }
};

TEST_F(RegistryItemEditor, HasItsCaptionSizeGroupsAndButtons) {
  const HWND window = Editor().Handle();
  EXPECT_EQ(TControl(window).Text(), "Registry Item Clean Editor");
  RECT client{};
  GetClientRect(window, &client);
  // The client area is 377 by 298 pixels, and the centring check below uses the same width.
  EXPECT_EQ(client.right, 377);
  EXPECT_EQ(client.bottom, 298);
  EXPECT_FALSE(GetWindowLongPtrA(window, GWL_STYLE) & WS_THICKFRAME) << "a fixed size";

  const std::pair<HWND, const char*> captions[] = {
      {Item(IDC_REGITEM_KINDGROUP), "Please select a type of current registry clean item:"},
      {Editor().RegistryKeyRadioButton(), "Registry Key"},
      {Editor().RegistryItemRadioButton(), "Registry Item"},
      {Editor().RegistryItemsInKeyRadioButton(), "Registry Items In Key"},
      {Item(IDC_REGITEM_ROOTGROUP), "Root Key:"},
      {Editor().ClassRootRadioButton(), "HKEY_CLASS_ROOT"},
      {Editor().CurrentUserRadioButton(), "HKEY_CURRENT_USER"},
      {Editor().LocalMachineRadioButton(), "HKEY_LOCAL_MACHINE"},
      {Editor().UsersRadioButton(), "HKEY_USERS"},
      {Editor().CurrentConfigRadioButton(), "HKEY_CURRENT_CONFIG"},
      {Item(IDC_REGITEM_KEYGROUP), "Key and Value:"},
      {Editor().Label1(), "Key Name:"},
      {Editor().SelectKeyNameButton(), "?"},
      {Editor().ValueNameLabel(), "Value Name:"},
      {Editor().SelectValueNameButton(), "?"},
      {Editor().OKButton(), "&OK"},
      {Editor().CancelButton(), "&Cancel"},
  };
  // When a caption is wrong, the control's dialog ID is printed to tell which control it is.
  for (const auto& [control, caption] : captions)
    EXPECT_EQ(TControl(control).Text(), caption) << GetDlgCtrlID(control);

  // Three groups stacked top to bottom, the buttons centred below them.
  const RECT kinds = TControl(Item(IDC_REGITEM_KINDGROUP)).Placement();
  const RECT roots = TControl(Item(IDC_REGITEM_ROOTGROUP)).Placement();
  const RECT keys = TControl(Item(IDC_REGITEM_KEYGROUP)).Placement();
  // Placement's right and bottom hold width and height, not edges. So top plus height is a group's
  // lower edge, and each group must end before the next one starts.
  EXPECT_LE(kinds.top + kinds.bottom, roots.top);
  EXPECT_LE(roots.top + roots.bottom, keys.top);
  const RECT ok = TControl(Editor().OKButton()).Placement();
  const RECT cancel = TControl(Editor().CancelButton()).Placement();
  EXPECT_GE(ok.top, keys.top + keys.bottom);
  // Centred means the margin left of OK equals the margin right of Cancel: ok.left == 377 -
  // (cancel.left + cancel.width), which rearranges to a sum of 377. One pixel is allowed for
  // rounding. For example, OK at 100 with Cancel at 200 and 77 wide sums to exactly 377.
  EXPECT_LE(std::abs((ok.left + cancel.left + cancel.right) - 377), 1) << "centred";
  // The three kinds in one row; the roots in two columns of three rows.
  EXPECT_EQ(TControl(Editor().RegistryItemRadioButton()).Placement().top,
            TControl(Editor().RegistryKeyRadioButton()).Placement().top);
  // CurrentUser shares ClassRoot's row. Users sits under CurrentUser and CurrentConfig under
  // ClassRoot, which gives two columns.
  EXPECT_EQ(TControl(Editor().CurrentUserRadioButton()).Placement().top,
            TControl(Editor().ClassRootRadioButton()).Placement().top);
  EXPECT_EQ(TControl(Editor().UsersRadioButton()).Placement().left,
            TControl(Editor().CurrentUserRadioButton()).Placement().left);
  EXPECT_EQ(TControl(Editor().CurrentConfigRadioButton()).Placement().left,
            TControl(Editor().ClassRootRadioButton()).Placement().left);
  EXPECT_TRUE(GetWindowLongPtrA(Editor().OKButton(), GWL_STYLE) & BS_DEFPUSHBUTTON);

  EXPECT_EQ(SubKind(), Editor().RegistryKeyRadioButton()) << "the initial state";
  EXPECT_EQ(Root(), Editor().ClassRootRadioButton());
  EXPECT_FALSE(ValueNameRowEnabled());
}

TEST_F(RegistryItemEditor, ANewItemStartsFromTheSameStateWhateverTheLastUseLeft) {
  // Clicks and typing move every field away from its initial value, so the reset has something to
  // undo.
  UserClicks(Editor().RegistryItemRadioButton());
  UserClicks(Editor().UsersRadioButton());
  TEditBox(Editor().KeyNameEdit()).SetText("\\Software");
  TEditBox(Editor().ValueNameEdit()).SetText("Last");
  ASSERT_TRUE(ValueNameRowEnabled());

  Editor().ResetFields();
  EXPECT_EQ(SubKind(), Editor().RegistryKeyRadioButton());
  EXPECT_EQ(Root(), Editor().ClassRootRadioButton());
  EXPECT_EQ(Editor().KeyName(), "");
  EXPECT_EQ(Editor().ValueName(), "");
  EXPECT_FALSE(ValueNameRowEnabled()) << "following the kind selected from code";
}

TEST_F(RegistryItemEditor, EachKindAndRootKeyLoadsAndReadsBackAsStored) {
  const std::pair<RegistryKind, HWND> kinds[] = {
      {RegistryKind::Value, Editor().RegistryItemRadioButton()},
      {RegistryKind::WholeKey, Editor().RegistryKeyRadioButton()},
      {RegistryKind::AllValues, Editor().RegistryItemsInKeyRadioButton()}};
  const std::pair<std::uint32_t, HWND> roots[] = {
      {kClassesRoot, Editor().ClassRootRadioButton()},
      {kCurrentUser, Editor().CurrentUserRadioButton()},
      {kLocalMachine, Editor().LocalMachineRadioButton()},
      {kUsers, Editor().UsersRadioButton()},
      {kCurrentConfig, Editor().CurrentConfigRadioButton()}};
  // All 15 combinations of 3 kinds and 5 roots load into the same editor. So each load must
  // replace the previous selection, not add to it.
  for (const auto& [kind, kindButton] : kinds)
    for (const auto& [root, rootButton] : roots) {
      Editor().LoadFromItem(TCleanRegistry("name", root, kind, "Software\\X", "V"));
      EXPECT_EQ(SubKind(), kindButton);
      EXPECT_EQ(Root(), rootButton);
      EXPECT_EQ(Editor().GetItemKind(), kind);
      EXPECT_EQ(Editor().GetRootKey(), root);
      EXPECT_EQ(ValueNameRowEnabled(), kind == RegistryKind::Value) << "only one value has a name";
    }
}

TEST_F(RegistryItemEditor, AKindOrRootKeyNoButtonOffersLeavesTheLastChoice) {
  // The first load selects kind 2 and HKEY_LOCAL_MACHINE. The second load carries a kind and a
  // root that no button offers. Both the selections and the getters must keep the first load's
  // values, while the two texts change.
  Editor().LoadFromItem(TCleanRegistry("name", kLocalMachine, RegistryKind{2}, "\\Kept", "V"));
  Editor().LoadFromItem(TCleanRegistry("name", kPerformanceData, RegistryKind{9}, "\\Other", "W"));
  EXPECT_EQ(SubKind(), Editor().RegistryItemsInKeyRadioButton());
  EXPECT_EQ(Editor().GetItemKind(), RegistryKind{2});
  EXPECT_EQ(Editor().GetRootKey(), kLocalMachine) << "not HKEY_PERFORMANCE_DATA";
  EXPECT_EQ(Editor().KeyName(), "\\Other") << "the texts are loaded whatever the kind";
  EXPECT_EQ(Editor().ValueName(), "W");
}

TEST_F(RegistryItemEditor, ADisabledValueNameKeepsItsTextAndIsStillReturned) {
  Editor().LoadFromItem(TCleanRegistry("name", kCurrentUser, RegistryKind{0}, "\\Software\\Demo", "Last"));
  ASSERT_TRUE(ValueNameRowEnabled());
  // The driver's steps and script.Then steps run in the order queued, inside the modal loop that
  // Show starts. So the check below sees the state after the kind click and before Enter.
  editor.SetKind(1);
  script.Then([] { EXPECT_FALSE(ValueNameRowEnabled()) << "a click on Registry Key disables it"; });
  editor.PressEnterInKey();
  // Show returns only after the queued steps have ended the dialog. The getters below then read
  // what a caller reads after OK.
  const int result = editor.Show();
  EXPECT_EQ(result, kModalResultOK) << "Enter is OK";
  EXPECT_EQ(Editor().GetItemKind(), RegistryKind{1});
  EXPECT_EQ(Editor().ValueName(), "Last");
  EXPECT_EQ(Editor().KeyName(), "\\Software\\Demo");
}

TEST_F(RegistryItemEditor, EscCancelsAndTheCallerReadsNothingNew) {
  Editor().ResetFields();
  // Escape goes to the key-name edit, where the focus sits, and the dialog must still end with
  // Cancel.
  editor.PressKey(VK_ESCAPE, Editor().KeyNameEdit());
  EXPECT_EQ(editor.Show(), kModalResultCancel);
}

TEST_F(RegistryItemEditor, TheKeyButtonPutsThePickedPathAndRootKeyAndLeavesTheRest) {
  // The nested key is created below the test key's own path under HKEY_CURRENT_USER.
  key.Create("A\\B");
  Editor().LoadFromItem(TCleanRegistry("name", kClassesRoot, RegistryKind{0}, "typed", "Kept"));
  // The tree is expanded before the picker opens. The dialogs live for the whole test, so this
  // node handle is still valid when the "?" button shows the picker.
  const HTREEITEM b = ExpandDown("HKEY_CURRENT_USER", key.Sub("A\\B"));
  ASSERT_NE(b, nullptr);
  editor.PressKeyButton();
  keyPicker.Select(b);
  keyPicker.PressOK();
  // This step runs after the picker's OK has returned control to the editor, and before the
  // editor's own OK.
  script.Then([this] {
    EXPECT_EQ(Editor().KeyName(), "\\" + key.Sub("A\\B")) << "one leading \\, none at the end";
    EXPECT_EQ(GetFocus(), Editor().KeyNameEdit()) << "the focus goes to the key name";
    EXPECT_EQ(Root(), Editor().CurrentUserRadioButton());
    EXPECT_EQ(SubKind(), Editor().RegistryItemRadioButton()) << "the kind is left alone";
    EXPECT_EQ(Editor().ValueName(), "Kept") << "and so is the value name";
  });
  editor.PressOK();
  const int result = editor.Show();
  EXPECT_EQ(result, kModalResultOK);
}

TEST_F(RegistryItemEditor, PickingATopLevelNodeEmptiesThePathAndCancelChangesNothing) {
  Editor().LoadFromItem(TCleanRegistry("name", kCurrentUser, RegistryKind{1}, "\\Software", ""));
  // Choosing a top-level node gives a root key with no path.
  const HTREEITEM machine = Child(nullptr, "HKEY_LOCAL_MACHINE");
  editor.PressKeyButton();
  keyPicker.Select(machine);
  keyPicker.PressCancel();
  script.Then([] {
    EXPECT_EQ(Editor().KeyName(), "\\Software") << "Cancel changes nothing";
    EXPECT_EQ(Root(), Editor().CurrentUserRadioButton());
  });
  editor.PressKeyButton();
  keyPicker.PressOK(); // the selection survived the last use
  script.Then([] {
    // The top-level node yields an empty path, while the root switches from HKEY_CURRENT_USER to
    // HKEY_LOCAL_MACHINE.
    EXPECT_EQ(Editor().KeyName(), "");
    EXPECT_EQ(Root(), Editor().LocalMachineRadioButton());
  });
  editor.PressCancel();
  // The result is not checked here; the queued steps hold the checks.
  editor.Show();
}

TEST_F(RegistryItemEditor, TheValueButtonListsTheKeysValuesAndPutsThePickedName) {
  // The REG_SZ data includes its terminating zero, so "one" takes four bytes. The REG_DWORD data
  // is the little-endian value 2.
  key.SetTypedValue("", "First", REG_SZ, std::string("one\0", 4));
  key.SetTypedValue("", "Second", REG_DWORD, std::string("\2\0\0\0", 4));
  // The root key comes from the buttons, never from the text.
  Editor().LoadFromItem(TCleanRegistry("name", kCurrentUser, RegistryKind{0}, key.Path(), "old"));
  std::string picked;
  editor.PressValueButton();
  // This step runs inside the picker's own modal loop, while the list is open. Row 1 is chosen and
  // its name read back, so the test does not assume which name the registry lists second.
  script.Then([&picked] {
    ASSERT_TRUE(TControl(Values().Handle()).Visible()) << "the value selector is shown";
    ASSERT_EQ(ValueList().RowCount(), 2);
    ValueList().SelectRow(1);
    picked = ValueList().Cell(1, 0);
  });
  valuePicker.PressOK();
  script.Then([&picked] {
    EXPECT_EQ(Editor().ValueName(), picked);
    EXPECT_EQ(GetFocus(), Editor().ValueNameEdit()) << "the focus goes to the value name";
  });
  editor.PressValueButton();
  valuePicker.PressCancel();
  script.Then([&picked] { EXPECT_EQ(Editor().ValueName(), picked) << "Cancel changes nothing"; });
  editor.PressCancel();
  editor.Show();
  // A non-empty name proves that the step choosing a row actually ran.
  EXPECT_FALSE(picked.empty());
}

TEST_F(RegistryItemEditor, AMissingKeySaysSoAndChangesNoField) {
  // This subkey is never created, so opening it fails.
  Editor().LoadFromItem(TCleanRegistry("name", kCurrentUser, RegistryKind{0}, key.Sub("Missing"), "Kept"));
  MessageBoxSeen box;
  editor.PressValueButton();
  // The answer is queued after the button press, so it runs inside the message box's own loop and
  // closes the box with OK. The picker is never shown.
  script.Then(box.AnswerWith(IDOK));
  editor.PressCancel();
  editor.Show();
  // The test stops here if no box appeared, since the box's other fields would then hold nothing
  // to compare.
  ASSERT_TRUE(box.Appeared);
  EXPECT_EQ(box.Caption, "Error");
  EXPECT_EQ(box.Text, "Sorry, the key doesn't exists, you can enter the item name manually");
  EXPECT_TRUE(box.HasErrorIcon);
  EXPECT_EQ(Editor().ValueName(), "Kept");
  EXPECT_FALSE(TControl(Values().Handle()).Visible());
}

TEST_F(RegistryItemEditor, AKeyTheUserMayOnlyReadListsItsValues) {
  key.SetTypedValue("Locked", "Inside", REG_SZ, std::string("x\0", 2));
  // The value is written before the lock, because afterwards nobody may change the key. The lock
  // object dies at the end of the test body, which gives the rights back before the fixture
  // removes the test key.
  const ReadOnlyKey locked(key, "Locked");
  Editor().LoadFromItem(TCleanRegistry("name", kCurrentUser, RegistryKind{0}, key.Sub("Locked"), ""));
  editor.PressValueButton();
  script.Then([] {
    ASSERT_TRUE(TControl(Values().Handle()).Visible()) << "no error: the key opens for reading";
    ASSERT_EQ(ValueList().RowCount(), 1);
    EXPECT_EQ(ValueList().Cell(0, 0), "Inside");
  });
  valuePicker.PressCancel();
  editor.PressCancel();
  editor.Show();
}

TEST_F(RegistryItemEditor, AnEmptyPathListsTheRootKeysOwnValues) {
  // A value directly under HKEY_CURRENT_USER, made and removed by this test.
  const std::string name = "VarnexTestsRootValue" + std::to_string(GetCurrentProcessId());
  // The size 2 covers "x" and its terminating zero.
  ASSERT_EQ(RegSetValueExA(HKEY_CURRENT_USER, name.c_str(), 0, REG_SZ,
                           reinterpret_cast<const BYTE*>("x"), 2),
            ERROR_SUCCESS);
  // The key path is empty, with HKEY_CURRENT_USER selected by the root button.
  Editor().LoadFromItem(TCleanRegistry("name", kCurrentUser, RegistryKind{0}, "", ""));
  std::vector<std::string> listed;
  editor.PressValueButton();
  script.Then([&listed] { listed = gui::ListRows(ValueList().Handle(), 0); });
  valuePicker.PressCancel();
  editor.PressCancel();
  editor.Show();
  // The value is deleted before the check, so it is removed even when the name was not listed.
  RegDeleteValueA(HKEY_CURRENT_USER, name.c_str());
  // Only membership is checked, because HKEY_CURRENT_USER holds other values of its own.
  EXPECT_NE(std::find(listed.begin(), listed.end(), name), listed.end());
}

} // namespace
