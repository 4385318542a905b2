// The key and value selectors on the real registry, driven as a user drives them.

#include "tests/editors/RegistryEditorsFixture.h"
#include "tests/support/Wow64Key.h"

namespace {

using Texts = std::vector<std::string>;

TEST_F(RegistryEditors, TheKeySelectorIsAResizableWindowWithoutSystemMenuAndFiveRootKeys) {
  const HWND window = Keys().Handle();
  EXPECT_EQ(TControl(window).Text(), "Registry Key Selector");
  const LONG_PTR style = GetWindowLongPtrA(window, GWL_STYLE);
  EXPECT_TRUE(style & WS_THICKFRAME) << "resizable";
  EXPECT_FALSE(style & WS_SYSMENU) << "no buttons on its title bar";
  RECT outer{};
  GetWindowRect(window, &outer);
  // This is the outer window size, frame and caption included, unlike the client sizes checked
  // elsewhere.
  EXPECT_EQ(outer.right - outer.left, 371);
  EXPECT_EQ(outer.bottom - outer.top, 399);

  // The tree fills the window inside a 5-pixel border, above a 35-pixel button panel
  // whose right end holds OK and then Cancel.
  RECT client{};
  GetClientRect(window, &client);
  const RECT tree = Tree().Placement();
  EXPECT_EQ(tree.left, 5);
  EXPECT_EQ(tree.top, 5);
  // The tree starts 5 pixels in and leaves 5 more on each far side, so its width is the client
  // width minus 10. Its height also gives up 35 pixels to the button panel.
  EXPECT_EQ(tree.right, client.right - 10) << "the width";
  EXPECT_EQ(tree.bottom, client.bottom - 10 - 35) << "the height";
  const RECT ok = TControl(Keys().OKButton()).Placement();
  const RECT cancel = TControl(Keys().CancelButton()).Placement();
  // OK must start within 161 pixels of the right border, in the panel's right end.
  EXPECT_GE(ok.left, client.right - 5 - 161) << "in the panel at the right end";
  // OK's left plus its width is its right edge, and that edge must come before Cancel's left.
  EXPECT_LT(ok.left + ok.right, cancel.left) << "OK left of Cancel";
  EXPECT_LE(cancel.left + cancel.right, client.right - 5);
  EXPECT_GE(ok.top, client.bottom - 5 - 35);
  EXPECT_EQ(TControl(Keys().OKButton()).Text(), "&OK");
  EXPECT_EQ(TControl(Keys().CancelButton()).Text(), "&Cancel");
  EXPECT_TRUE(GetWindowLongPtrA(Keys().OKButton(), GWL_STYLE) & BS_DEFPUSHBUTTON);

  // Resizing keeps the layout: the tree grows with the window.
  SetWindowPos(window, nullptr, 0, 0, 500, 600, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  GetClientRect(window, &client);
  // After resizing to 500 by 600 outer, the width is still client width minus 10. The bottom is
  // still client height minus 45: two 5-pixel borders plus the 35-pixel panel.
  EXPECT_EQ(Tree().Placement().right, client.right - 10);
  EXPECT_EQ(Tree().Placement().bottom, client.bottom - 45);

  EXPECT_EQ(ChildTexts(nullptr), (Texts{"HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER",
                                        "HKEY_LOCAL_MACHINE", "HKEY_USERS", "HKEY_CURRENT_CONFIG"}));
  // Each top-level node holds one "Loading..." placeholder child, so the tree draws an expand
  // button before the key has been read.
  for (const HTREEITEM root : Tree().Children(nullptr)) {
    EXPECT_EQ(Tree().NodeImage(root), 0) << "a closed folder";
    EXPECT_EQ(Tree().NodeSelectedImage(root), 1) << "an open folder while selected";
    const HTREEITEM placeholder = Tree().FirstChild(root);
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(Tree().NodeText(placeholder), "Loading...");
    EXPECT_EQ(Tree().NodeSelectedImage(placeholder), 0);
  }
  EXPECT_EQ(Tree().Selected(), nullptr) << "no node selected at first";
  EXPECT_EQ(TreeView_GetIndent(Tree().Handle()), 19u);
  EXPECT_FALSE(GetWindowLongPtrA(Tree().Handle(), GWL_STYLE) & TVS_EDITLABELS);
  EXPECT_NE(TreeView_GetImageList(Tree().Handle(), TVSIL_NORMAL), nullptr);
}

TEST_F(RegistryEditors, AFirstExpansionListsTheSubkeysInRegistryOrderAndALaterOneReadsNothing) {
  // The subkeys are created out of alphabetical order, with a grandchild under Alpha.
  key.Create("Beta");
  key.Create("Alpha\\Deeper");
  key.Create("Gamma");
  // ExpandDown expands each ancestor on the way down. The returned node is the test key itself,
  // not yet expanded.
  const HTREEITEM node = ExpandDown("HKEY_CURRENT_USER", key.Path());
  ASSERT_NE(node, nullptr) << "the test key was not found in the tree";
  UserExpand(node);

  // The expected order comes from the registry's own enumeration through TRegistry, not from a
  // fixed sorted list.
  TRegistry registry(KEY_READ);
  registry.SetRootKey(HKEY_CURRENT_USER);
  ASSERT_TRUE(registry.OpenKey(key.Path()));
  EXPECT_EQ(ChildTexts(node), registry.GetKeyNames()) << "the registry's own order";
  EXPECT_EQ(ChildTexts(node).size(), 3u);
  // Every listed child gets its own placeholder in turn, including Alpha, which really has a
  // subkey.
  for (const HTREEITEM child : Tree().Children(node)) {
    EXPECT_EQ(ChildTexts(child), (Texts{"Loading..."})) << "an expand button, not yet read";
    EXPECT_EQ(Tree().NodeImage(child), 0);
    EXPECT_EQ(Tree().NodeSelectedImage(child), 1);
  }

  // Delta is created after the first expansion; collapsing and expanding again must not show it.
  key.Create("Delta"); // made after the first expansion
  UserCollapse(node);
  UserExpand(node);
  EXPECT_TRUE(Tree().Expanded(node));
  EXPECT_EQ(ChildTexts(node).size(), 3u) << "a loaded key is never read again";
  EXPECT_EQ(Child(node, "Delta"), nullptr);
}

TEST_F(RegistryEditors, AKeyWithoutSubkeysLosesItsExpandButton) {
  key.Create("Leaf");
  const HTREEITEM leaf = ExpandDown("HKEY_CURRENT_USER", key.Sub("Leaf"));
  ASSERT_NE(leaf, nullptr);
  ASSERT_TRUE(Tree().NodeHasChildren(leaf)) << "before it is read, it may have subkeys";
  UserExpand(leaf);
  // Expanding a key with no subkeys removes the placeholder and adds nothing.
  EXPECT_TRUE(Tree().Children(leaf).empty());
  EXPECT_FALSE(Tree().NodeHasChildren(leaf)) << "no expand button";
}

TEST_F(RegistryEditors, AKeyTheUserMayOnlyReadStillListsItsSubkeys) {
  key.Create("Locked\\Inside");
  const ReadOnlyKey locked(key, "Locked");
  {
    unique_hkey refused;
    // This precondition checks that a request for all access is refused, which proves ReadOnlyKey
    // took effect. So the listing below shows that the picker opens keys with read rights only.
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, key.Sub("Locked").c_str(), 0, KEY_ALL_ACCESS,
                            refused.put()),
              ERROR_ACCESS_DENIED)
        << "the key must refuse all access for this test to mean anything";
    refused.release();
  }
  const HTREEITEM node = ExpandDown("HKEY_CURRENT_USER", key.Sub("Locked"));
  ASSERT_NE(node, nullptr);
  UserExpand(node);
  EXPECT_EQ(ChildTexts(node), (Texts{"Inside"}));
}

TEST_F(RegistryEditors, TheNodePathHasOneLeadingBackslashAndTheRootKeyComesFromTheTopNode) {
  key.Create("A\\B\\C");
  const HTREEITEM users = Child(nullptr, "HKEY_USERS");
  std::string path;
  Keys().GetNodeKeyPath(users, path);
  EXPECT_EQ(path, "") << "a top-level node has no path";
  // A top-level node gives its root key as the number of the predefined HKEY handle.
  EXPECT_EQ(Keys().GetNodeRootKey(users), 0x80000003u);
  EXPECT_EQ(Keys().GetNodeRootKey(Child(nullptr, "HKEY_CLASSES_ROOT")), 0x80000000u);
  EXPECT_EQ(Keys().GetNodeRootKey(Child(nullptr, "HKEY_LOCAL_MACHINE")), 0x80000002u);
  EXPECT_EQ(Keys().GetNodeRootKey(Child(nullptr, "HKEY_CURRENT_CONFIG")), 0x80000005u);

  const HTREEITEM c = ExpandDown("HKEY_CURRENT_USER", key.Sub("A\\B\\C"));
  ASSERT_NE(c, nullptr);
  path.clear();
  Keys().GetNodeKeyPath(c, path);
  EXPECT_EQ(path, "\\" + key.Sub("A\\B\\C"));
  EXPECT_EQ(Keys().GetNodeRootKey(c), 0x80000001u) << "from the top-level ancestor";

  TRegistry registry(KEY_READ);
  std::string opened;
  // When a TRegistry is passed, the call also opens the composed path in it and reports whether
  // that worked. HasCurrentKey then confirms that a key is open.
  EXPECT_TRUE(Keys().GetNodeKeyPath(c, opened, &registry)) << "the composed path opens";
  EXPECT_TRUE(registry.HasCurrentKey());
}

TEST_F(RegistryEditors, OKAndCancelCloseTheKeySelectorAndTheSelectionStaysForTheNextUse) {
  const HTREEITEM user = Child(nullptr, "HKEY_CURRENT_USER");
  // This step is queued before Select, so it runs first, as the picker opens. The tree has the
  // focus and already has a node selected.
  script.Then([] {
    EXPECT_EQ(GetFocus(), Tree().Handle()) << "the tree has the focus";
    EXPECT_NE(Tree().Selected(), nullptr) << "and so a node is selected";
  });
  keyPicker.Select(user);
  keyPicker.PressKey(VK_RETURN);
  // Return acts as OK on the key selector.
  EXPECT_EQ(keyPicker.Show(), kModalResultOK);
  EXPECT_EQ(Keys().SelectedNode(), user);
  // In the second use only Escape is queued, and no new selection is made.
  keyPicker.PressKey(VK_ESCAPE);
  EXPECT_EQ(keyPicker.Show(), kModalResultCancel);
  EXPECT_EQ(Keys().SelectedNode(), user) << "kept from one use to the next";
}

// Values of every kind that the list renders, in a key of their own.
void MakeValuesOfEveryType(const TestKey& key) {
  // The default value has an empty name. The string data carries terminating zeros, as REG_SZ data
  // is stored.
  key.SetTypedValue("", "", REG_SZ, std::string("default\0", 8));
  // A zero inside the string hides the text after it, so only "abc" is shown.
  key.SetTypedValue("", "Text", REG_SZ, std::string("abc\0hidden\0", 11));
  key.SetTypedValue("", "Path", REG_EXPAND_SZ, std::string("%TEMP%\\x\0", 9));
  key.SetTypedValue("", "Empty", REG_SZ, "");
  // All four bytes set read as the signed value -1.
  key.SetTypedValue("", "Minus", REG_DWORD, std::string("\xFF\xFF\xFF\xFF", 4));
  // The little-endian bytes give 42.
  key.SetTypedValue("", "Count", REG_DWORD, std::string("\x2A\0\0\0", 4));
  key.SetTypedValue("", "Blob", REG_BINARY, std::string("\1\2\3", 3));
  // The REG_MULTI_SZ, REG_QWORD and REG_NONE values all render as empty cells.
  key.SetTypedValue("", "Lines", REG_MULTI_SZ, std::string("a\0b\0\0", 5));
  key.SetTypedValue("", "Big", REG_QWORD, std::string(8, '\1'));
  key.SetTypedValue("", "Raw", REG_NONE, "x");
  // The name and data bytes above 0x7F must survive unchanged.
  key.SetTypedValue("", "Caf\xe9", REG_SZ, std::string("na\xefve\0", 6));
}

TEST_F(RegistryEditors, TheValueListShowsEachValueInRegistryOrderRenderedByType) {
  MakeValuesOfEveryType(key);
  TRegistry registry(KEY_READ);
  registry.SetRootKey(HKEY_CURRENT_USER);
  ASSERT_TRUE(registry.OpenKey(key.Path()));
  const std::vector<std::string> names = registry.GetValueNames();
  // A stale row goes in first, so the row count proves that FillValueList empties the list before
  // filling it.
  ValueList().AddRow("left from the last use");
  // The caller supplies the names, and each one's data is read through the open registry.
  Values().FillValueList(registry, names);

  ASSERT_EQ(ValueList().RowCount(), static_cast<int>(names.size())) << "emptied, then filled";
  // The cells are keyed by name, so the type checks below do not depend on row order.
  std::map<std::string, std::string> cells;
  for (int row = 0; row < ValueList().RowCount(); ++row) {
    EXPECT_EQ(ValueList().Cell(row, 0), names[static_cast<std::size_t>(row)]) << "in enumeration order";
    cells[ValueList().Cell(row, 0)] = ValueList().Cell(row, 1);
  }
  EXPECT_EQ(cells[""], "default") << "the default value is a row with an empty name";
  EXPECT_EQ(cells["Text"], "abc") << "up to the first zero";
  EXPECT_EQ(cells["Path"], "%TEMP%\\x") << "shown unexpanded";
  EXPECT_EQ(cells["Empty"], "");
  EXPECT_EQ(cells["Minus"], "-1");
  EXPECT_EQ(cells["Count"], "42");
  EXPECT_EQ(cells["Blob"], "(binary data)");
  EXPECT_EQ(cells["Lines"], "");
  EXPECT_EQ(cells["Big"], "");
  EXPECT_EQ(cells["Raw"], "");
  EXPECT_EQ(cells["Caf\xe9"], "na\xefve") << "names and texts above 0x7F come back as they are";
  EXPECT_EQ(ValueList().SelectedRow(), -1) << "no row selected when it opens";
}

TEST_F(RegistryEditors, AValueThatIsNamedButNoLongerThereEndsTheFillWithItsName) {
  key.SetTypedValue("", "Present", REG_SZ, std::string("x\0", 2));
  TRegistry registry(KEY_READ);
  registry.SetRootKey(HKEY_CURRENT_USER);
  ASSERT_TRUE(registry.OpenKey(key.Path()));
  try {
    // "Gone" was never written. The fill stops with an exception naming it, after "Present".
    Values().FillValueList(registry, {"Present", "Gone"});
    FAIL() << "the missing value was not reported";
  } catch (const std::exception& error) {
    EXPECT_STREQ(error.what(), "Failed to get data for 'Gone'");
  }
}

TEST_F(RegistryEditors, TheValueSelectorHasItsSizeColumnsAndAnUnsortedSingleSelectionList) {
  const HWND window = Values().Handle();
  EXPECT_EQ(TControl(window).Text(), "RegValueSelector");
  RECT client{};
  GetClientRect(window, &client);
  EXPECT_EQ(client.right, 267);
  EXPECT_EQ(client.bottom, 246);
  EXPECT_EQ(ValueList().ColumnCount(), 2);
  EXPECT_EQ(ValueList().ColumnWidth(0), 80);
  EXPECT_EQ(ValueList().ColumnWidth(1), 160);
  const LONG_PTR style = GetWindowLongPtrA(ValueList().Handle(), GWL_STYLE);
  // LVS_TYPEMASK isolates the view bits, which must say report view.
  EXPECT_EQ(style & LVS_TYPEMASK, LVS_REPORT);
  EXPECT_TRUE(style & LVS_SINGLESEL);
  EXPECT_FALSE(style & (LVS_SORTASCENDING | LVS_SORTDESCENDING | LVS_EDITLABELS));
  EXPECT_TRUE(ListView_GetExtendedListViewStyle(ValueList().Handle()) & LVS_EX_FULLROWSELECT);
  const RECT list = ValueList().Placement();
  EXPECT_EQ(list.left, 5);
  EXPECT_EQ(list.top, 5);
  // 246 - 10 - 38 = 198. The list loses its two 5-pixel borders and the 38-pixel panel.
  EXPECT_EQ(list.bottom, 246 - 10 - 38) << "above a 38-pixel button panel";
}

TEST_F(RegistryEditors, OKWithoutARowSaysSoAndKeepsTheValueSelectorOpen) {
  key.SetTypedValue("", "One", REG_SZ, std::string("1\0", 2));
  key.SetTypedValue("", "Two", REG_SZ, std::string("2\0", 2));
  TRegistry registry(KEY_READ);
  registry.SetRootKey(HKEY_CURRENT_USER);
  ASSERT_TRUE(registry.OpenKey(key.Path()));
  // The list is filled before the selector is shown, so the queued key press finds rows but none
  // selected.
  Values().FillValueList(registry, registry.GetValueNames());

  MessageBoxSeen box;
  // Return with no row selected shows an error box instead of closing the selector.
  valuePicker.PressKey(VK_RETURN);
  script.Then(box.AnswerWith(IDOK)); // runs inside the message box's own loop
  script.Then([] { EXPECT_TRUE(TControl(Values().Handle()).Visible()) << "still open"; });
  // After the box, row 1 is chosen and OK then closes the selector.
  valuePicker.SelectRow(1);
  valuePicker.PressOK();
  const int result = valuePicker.Show();
  EXPECT_EQ(result, kModalResultOK);
  // The name returned is the first cell of the chosen row.
  EXPECT_EQ(Values().SelectedValueName(), ValueList().Cell(1, 0));
  EXPECT_EQ(box.Caption, "Error");
  EXPECT_EQ(box.Text, "Please select a value name!");
  EXPECT_TRUE(box.HasErrorIcon);
}

TEST_F(RegistryEditors, ADoubleClickOnAValueRowDoesNothingOfItsOwn) {
  key.SetTypedValue("", "One", REG_SZ, std::string("1\0", 2));
  TRegistry registry(KEY_READ);
  registry.SetRootKey(HKEY_CURRENT_USER);
  ASSERT_TRUE(registry.OpenKey(key.Path()));
  Values().FillValueList(registry, registry.GetValueNames());
  // The double click selects row 0 but must leave the selector open until Cancel.
  valuePicker.DoubleClickRow(0);
  script.Then([] {
    EXPECT_TRUE(TControl(Values().Handle()).Visible()) << "a double click does not close it";
    EXPECT_EQ(ValueList().SelectedRow(), 0);
  });
  valuePicker.PressCancel();
  const int result = valuePicker.Show();
  EXPECT_EQ(result, kModalResultCancel);
}

} // namespace

TEST_F(RegistryEditors, TheKeySelectorShowsTheKeysThatA32BitCleanerFinds) {
  // The same path in the two views of 64-bit Windows: a 32-bit program, as the editor
  // and the cleaner are, names the WOW6432Node one.
  const Wow64Key machineKey;
  // Values are written under the same path in the 64-bit view and in the 32-bit view.
  machineKey.SetValue(KEY_WOW64_64KEY, "Seen64", "v", 1);
  machineKey.SetValue(KEY_WOW64_32KEY, "Seen32", "v", 1);
  // The tree is walked under HKEY_LOCAL_MACHINE along the key's path.
  const HTREEITEM node = ExpandDown("HKEY_LOCAL_MACHINE", machineKey.Path());
  ASSERT_NE(node, nullptr) << "the test key was not found in the tree";
  UserExpand(node);
  // Only Seen32, from the 32-bit view, is listed; Seen64, written in the 64-bit view, does not
  // appear.
  EXPECT_EQ(ChildTexts(node), Texts{"Seen32"});
}
