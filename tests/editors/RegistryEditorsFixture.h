#pragma once
// The registry item editor and its two pickers, made from their templates as the
// start-up sequence makes them, over a test key of their own; and the ways a user
// reaches them: keys on the tree, steps inside a modal loop.

#include "framework/UniqueHandle.h"
#include "tests/support/CommonDialogAnswers.h"
#include "tests/support/RegistryEditorDrivers.h"
#include "tests/support/TestKey.h"

#include <sddl.h>

#include <sstream>

// The dialogs, made as the start-up sequence makes them, for the lifetime of a test.
struct RegistryDialogs {
  explicit RegistryDialogs(HWND owner) {
    RegItemEditor = new TRegItemEditor(owner);
    RegKeySelector = new TRegKeySelector(owner);
    RegValueSelector = new TRegValueSelector(owner);
  }
  ~RegistryDialogs() {
    delete RegValueSelector;
    delete RegKeySelector;
    delete RegItemEditor;
  }
};

class RegistryEditors : public OwnerWindowTest {
protected:
  static TRegItemEditor& Editor() { return *RegItemEditor; }
  static TRegKeySelector& Keys() { return *RegKeySelector; }
  static TRegValueSelector& Values() { return *RegValueSelector; }
  static TTreeView Tree() { return TTreeView(Keys().RegKeyTreeView()); }
  static TListView ValueList() { return TListView(Values().RegValueListView()); }

  // The child of `parent` (null: the top level) with this text, or null.
  static HTREEITEM Child(HTREEITEM parent, const std::string& text) {
    for (const HTREEITEM child : Tree().Children(parent))
      if (Tree().NodeText(child) == text) return child;
    return nullptr;
  }
  static std::vector<std::string> ChildTexts(HTREEITEM parent) {
    std::vector<std::string> texts;
    for (const HTREEITEM child : Tree().Children(parent)) texts.push_back(Tree().NodeText(child));
    return texts;
  }
  // Expands or collapses the node with the keyboard, as a user does: the tree tells
  // its dialog before it expands.
  static void PressOn(HTREEITEM node, WPARAM key) {
    Tree().Select(node);
    SendMessageA(Tree().Handle(), WM_KEYDOWN, key, 0);
  }
  static void UserExpand(HTREEITEM node) { PressOn(node, VK_ADD); }
  static void UserCollapse(HTREEITEM node) { PressOn(node, VK_SUBTRACT); }
  // Expands the way down from the top-level node `root` through each name of
  // `path` ("Software\\VarnexTests\\..."), and returns the last node.
  static HTREEITEM ExpandDown(const std::string& root, const std::string& path) {
    HTREEITEM node = Child(nullptr, root);
    std::stringstream names(path);
    std::string name;
    while (node != nullptr && std::getline(names, name, '\\')) {
      UserExpand(node);
      node = Child(node, name);
    }
    return node;
  }

  TestKey key;
  const RegistryDialogs dialogs{owner};
  RegistryItemEditorDriver editor{script, *RegItemEditor};
  KeySelectorDriver keyPicker{script, *RegKeySelector};
  ValueSelectorDriver valuePicker{script, *RegValueSelector};
};

// A key below the test key that everyone may read but nobody may change: a key such
// as a user who is not elevated finds under HKEY_LOCAL_MACHINE. Its owner may still
// give the rights back, which the destructor does so that the test key can go.
class ReadOnlyKey {
public:
  ReadOnlyKey(const TestKey& key, const std::string& relative) : FPath(key.Sub(relative)) {
    SetSecurity("D:P(A;;KR;;;WD)(A;;WD;;;WD)");
  }
  ~ReadOnlyKey() { SetSecurity("D:P(A;;KA;;;WD)"); }

private:
  void SetSecurity(const char* descriptor) const {
    PSECURITY_DESCRIPTOR security = nullptr;
    ASSERT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorA(descriptor, SDDL_REVISION_1,
                                                                     &security, nullptr));
    unique_hkey open;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, FPath.c_str(), 0, WRITE_DAC, open.put()),
              ERROR_SUCCESS);
    EXPECT_EQ(RegSetKeySecurity(open.get(), DACL_SECURITY_INFORMATION, security), ERROR_SUCCESS);
    LocalFree(security);
  }
  std::string FPath;
};
