// New Item, Edit Item and Remove Item on the real main window, with the real item type
// dialog and editors worked through their drivers; and a plug-in built from nothing
// with the keyboard and the pickers, then changed, each saved and compared byte for
// byte.

#include "plugin/PlugInFormat.h"
#include "cleanobjs/CleanFile.h"
#include "cleanobjs/CleanFolder.h"
#include "cleanobjs/CleanRegistry.h"
#include "framework/FileStream.h"
#include "res/resource.h"
#include "tests/app/AppDrivers.h"
#include "tests/app/DocumentItems.h"
#include "tests/support/FolderViewDriver.h"
#include "tests/support/PathEditorDrivers.h"
#include "tests/support/RegistryEditorDrivers.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestKey.h"

#include <sstream>

namespace {

using gui::Text;
using plugin::ItemKind;
using plugin::kCurrentUser;

class ItemCommands : public ProgramWindowsTest {
protected:
  // Column 1 holds the item's description.
  static std::string Description(int row) { return List().Cell(row, 1); }
  // A row added without the commands, the plug-in then taken as saved.
  static void AddRow(plugin::ItemRecord item) { AddItems({std::move(item)}); }
  // std::get throws if the row's item is not a registry item, failing the test there.
  static const plugin::RegistryBody& RegistryOf(int row) {
    return std::get<plugin::RegistryBody>(VarnexForm->Item(row).Body);
  }
};

TEST_F(ItemCommands, TheTypeDialogHasItsKindsAndHintsAndRemembersTheLastChoice) {
  const HWND dialog = PlugInTypeSelectForm->Handle();
  EXPECT_EQ(Text(dialog), "Plug-In Item Type");
  // The client area must be exactly 350 by 291 pixels.
  EXPECT_EQ(gui::ClientSize(dialog).cx, 350);
  EXPECT_EQ(gui::ClientSize(dialog).cy, 291);
  const TPlugInTypeSelectForm& form = *PlugInTypeSelectForm;
  const auto item = [dialog](int id) { return GetDlgItem(dialog, id); };
  const std::pair<HWND, const char*> texts[] = {
      {item(IDC_TYPE_GROUP), "Create new clean item for:"},
      {form.RegistryItemRadioButton(), "&Registry Item"},
      {item(IDC_TYPE_REGISTRYHINT1), "If you want to delete some registry items from your registry,"},
      {item(IDC_TYPE_REGISTRYHINT2), "please select this option"},
      {form.FileRadioButton(), "F&ile"},
      {item(IDC_TYPE_FILEHINT1), "If you want to delete a file from your hard-disk, please select"},
      {item(IDC_TYPE_FILEHINT2), "this option"},
      {form.FolderRadioButton(), "&Folder"},
      {item(IDC_TYPE_FOLDERHINT1), "If you want to delete folder from your hard-disk, please select"},
      {item(IDC_TYPE_FOLDERHINT2), "this option, you can delete files by using mask(ex, *.bak)"},
      {form.OKButton(), "&OK"},
      {form.CancelButton(), "&Cancel"},
  };
  for (const auto& [control, text] : texts)
    EXPECT_EQ(Text(control), text) << GetDlgCtrlID(control);
  // OK is the default button, so Enter in the dialog accepts.
  EXPECT_TRUE(GetWindowLongPtrA(form.OKButton(), GWL_STYLE) & BS_DEFPUSHBUTTON);
  // Before any choice, the dialog offers Registry Item.
  EXPECT_EQ(PlugInTypeSelectForm->Kind(), plugin::ItemKind::Registry) << "the first time";

  // Queued steps are taken in order by the dialogs the two commands open. The first command
  // chooses Folder and cancels its editor; the second cancels the type dialog.
  TypeDialogDriver type(script, *PlugInTypeSelectForm);
  FolderEditorDriver editor(script, *FolderEditor);
  type.New(ItemKind::Folder);
  editor.Check([&] { EXPECT_EQ(Text(editor.Handle()), "Folder with file masks"); });
  editor.PressCancel();
  type.PressCancel(); // the next time
  Command(NewItemAction);
  EXPECT_EQ(PlugInTypeSelectForm->Kind(), plugin::ItemKind::Folder);
  Command(NewItemAction);
  EXPECT_EQ(PlugInTypeSelectForm->Kind(), plugin::ItemKind::Folder) << "never reset";
  EXPECT_EQ(VarnexForm->ItemCount(), 0);
}

TEST_F(ItemCommands, ACancelledEditorOrTypeDialogAddsNothingAndLeavesTheFlag) {
  TypeDialogDriver type(script, *PlugInTypeSelectForm);
  RegistryItemEditorDriver editor(script, *RegItemEditor);
  // The first command keeps the default Registry kind and cancels its editor; the second cancels
  // the type dialog.
  type.PressOK(); // Registry Item
  editor.PressCancel();
  type.PressCancel();
  Command(NewItemAction);
  Command(NewItemAction);
  EXPECT_EQ(VarnexForm->ItemCount(), 0);
  EXPECT_FALSE(VarnexForm->Modified());
}

TEST_F(ItemCommands, NewItemsTakeThePlugInsNameAndGoLast) {
  // Row 0 is selected, yet the new item is appended after it.
  AddRow(FileRecord("First", "C:\\first.log"));
  List().SelectRow(0);
  TypeDialogDriver type(script, *PlugInTypeSelectForm);
  RegistryItemEditorDriver editor(script, *RegItemEditor);
  type.New(ItemKind::Registry);
  editor.SetKind(0);
  editor.Click(editor.Control(IDC_CURRENTUSERRADIOBUTTON));
  editor.SetText(editor.Control(IDC_KEYNAMEEDIT), "\\Software\\Demo");
  editor.SetText(editor.Control(IDC_VALUENAMEEDIT), "Last");
  editor.PressOK();
  Command(NewItemAction);
  ASSERT_EQ(VarnexForm->ItemCount(), 2);
  EXPECT_EQ(List().Cell(1, 0), "Registry");
  // Image 0 marks a registry row, as 1 marks a file and 2 a folder below.
  EXPECT_EQ(List().RowImage(1), 0);
  EXPECT_EQ(Description(1), "Remove registry item Last in key \\Software\\Demo")
      << "the value first, then the key";
  EXPECT_EQ(VarnexForm->Item(1).Name, VarnexForm->PlugInName());
  EXPECT_EQ(RegistryOf(1).RootKey, kCurrentUser);
  EXPECT_EQ(RegistryOf(1).Kind, plugin::RegistryKind::Value);
  EXPECT_TRUE(VarnexForm->Modified());
}

TEST_F(ItemCommands, ANewFileItemStartsEmptyWhateverTheLastOneHeld) {
  TypeDialogDriver type(script, *PlugInTypeSelectForm);
  FileEditorDriver editor(script, *FilenameEditor);
  type.New(ItemKind::File);
  // The first command saves a name. The second accepts the editor as it opens, which must give an
  // empty name, not the last one.
  editor.SetText(editor.Control(IDC_FILENAMEEDIT), "%WINDOWS%\\old.log");
  editor.PressOK();
  type.PressOK(); // File again
  editor.PressOK(); // as it opens
  Command(NewItemAction);
  Command(NewItemAction);
  ASSERT_EQ(VarnexForm->ItemCount(), 2);
  EXPECT_EQ(Description(0), "Delete file %WINDOWS%\\old.log");
  EXPECT_EQ(Description(1), "Delete file ") << "an empty name is accepted";
  EXPECT_EQ(List().RowImage(1), 1);
}

TEST_F(ItemCommands, ACancelledRegistryEditKeepsTheVeryItemAndTheFlag) {
  AddRow(RegistryRecord("Old", kCurrentUser, plugin::RegistryKind::WholeKey, "\\Software\\Keep", "V"));
  List().SelectRow(0);
  // The editor is changed, then cancelled, so the item must still equal this copy.
  const plugin::ItemRecord before = VarnexForm->Item(0);
  RegistryItemEditorDriver editor(script, *RegItemEditor);
  editor.Click(editor.Control(IDC_LOCALMACHINERADIOBUTTON));
  editor.SetText(editor.Control(IDC_KEYNAMEEDIT), "changed");
  editor.PressCancel();
  Command(EditItemAction);
  EXPECT_EQ(VarnexForm->Item(0), before);
  EXPECT_EQ(RegistryOf(0).KeyPath, "\\Software\\Keep");
  EXPECT_FALSE(VarnexForm->Modified());
}

TEST_F(ItemCommands, ARegistryEditTakesTheNewPlugInNameAFileOrFolderEditKeepsItsOwn) {
  AddRow(RegistryRecord("Old", kCurrentUser, plugin::RegistryKind::Value, "\\Software\\Demo", "Last"));
  AddRow(FileRecord("Old", "C:\\a.log"));
  AddRow(FolderRecord("Old", "C:\\dir"));
  PropertiesDriver props(script, *PlugInPropsForm);
  RegistryItemEditorDriver registry(script, *RegItemEditor);
  FileEditorDriver file(script, *FilenameEditor);
  FolderEditorDriver folder(script, *FolderEditor);
  // The plug-in is renamed first, so each edit below shows whether its item takes the new name.
  props.SetText(props.Control(IDC_NAMEEDIT), "Renamed");
  props.PressOK();
  Command(PropertiesAction);
  ASSERT_EQ(VarnexForm->PlugInName(), "Renamed");

  List().SelectRow(0);
  // Accepted as opened, the registry item is still rebuilt with the plug-in's current name,
  // keeping its value name.
  registry.PressOK();
  Command(EditItemAction);
  EXPECT_EQ(VarnexForm->Item(0).Name, "Renamed") << "a registry item is made anew";
  EXPECT_EQ(RegistryOf(0).ValueName, "Last");

  List().SelectRow(1);
  file.SetText(file.Control(IDC_FILENAMEEDIT), "C:\\b.log");
  file.PressOK();
  Command(EditItemAction);
  EXPECT_EQ(VarnexForm->Item(1).Name, "Old") << "a file item is changed in place";
  EXPECT_EQ(Description(1), "Delete file C:\\b.log");

  List().SelectRow(2);
  // The box is ticked, then unticked on the next edit; description and details follow each change.
  folder.Click(folder.Control(IDC_REMOVEEMPTYFOLDERCHECKBOX));
  folder.PressOK();
  Command(EditItemAction);
  EXPECT_EQ(VarnexForm->Item(2).Name, "Old");
  EXPECT_EQ(Description(2), "Delete files in folder C:\\dir, remove empty folders automatically");
  EXPECT_EQ(List().Cell(2, 2), "empty subfolders removed") << "the details follow the change";
  folder.Click(folder.Control(IDC_REMOVEEMPTYFOLDERCHECKBOX));
  folder.PressOK();
  Command(EditItemAction);
  EXPECT_EQ(Description(2), "Delete files in folder C:\\dir");
  EXPECT_EQ(List().Cell(2, 0), "Folder") << "the row keeps its caption";
  EXPECT_EQ(List().RowImage(2), 2) << "and its image";
}

TEST_F(ItemCommands, EditAndRemoveWithoutASelectedRowDoNothingEvenWhenEnabled) {
  AddRow(FileRecord("One", "C:\\one.log"));
  // With no row selected, both handlers return without a dialog or a change.
  VarnexForm->EditButtonClick(); // a dialog that appeared would fail the test
  VarnexForm->DeleteButtonClick();
  EXPECT_EQ(VarnexForm->ItemCount(), 1);
  EXPECT_FALSE(VarnexForm->Modified());

  List().SelectRow(0);
  Command(RemoveItemAction); // no question
  EXPECT_EQ(VarnexForm->ItemCount(), 0);
  EXPECT_TRUE(VarnexForm->Modified());
  // Removing the only row leaves no selection, which disables Remove.
  EXPECT_FALSE(VarnexForm->ActionEnabled(RemoveItemAction)) << "nothing is selected any more";
}

// --- A plug-in built from nothing -------------------------------------------------------

// The bytes the writer gives a plug-in of these items.
// Each item with its kind byte: 0 registry, 1 file, 2 folder.
std::string PlugInBytes(const plugin::PlugInHeader& header,
                        const std::vector<std::pair<std::uint8_t, TCleanObj*>>& items) {
  // Mirrors the writer: the encoded header, then each item's kind byte followed by the item's own
  // saved form.
  TMemoryStream stream;
  const auto headerBytes = plugin::EncodeHeader(header);
  stream.Write(headerBytes.data(), static_cast<std::int64_t>(headerBytes.size()));
  for (auto [kind, item] : items) {
    stream.Write(&kind, 1);
    item->SaveToStream(stream);
  }
  return std::string(stream.Bytes().begin(), stream.Bytes().end());
}

class BuildingAPlugIn : public ProgramWindowsTest {
protected:
  // Opens the key selector's tree down to the key, as a user does with "+".
  static void PickKey(const std::string& path) {
    // Starts at the second root node and expands each level with the + key so its children are
    // listed. Then it steps to the child named by the next part of the path. With no match, node
    // becomes null and the walk stops.
    const TTreeView tree(RegKeySelector->RegKeyTreeView());
    HTREEITEM node = tree.Children(nullptr).at(1); // HKEY_CURRENT_USER
    std::stringstream names(path);
    std::string name;
    while (node != nullptr && std::getline(names, name, '\\')) {
      tree.Select(node);
      SendMessageA(tree.Handle(), WM_KEYDOWN, VK_ADD, 0);
      HTREEITEM next = nullptr;
      for (const HTREEITEM child : tree.Children(node))
        if (tree.NodeText(child) == name) next = child;
      node = next;
    }
    ASSERT_NE(node, nullptr) << path;
    tree.Select(node);
  }

  MainWindowDriver window{script};
  TypeDialogDriver type{script, *PlugInTypeSelectForm};
  RegistryItemEditorDriver registry{script, *RegItemEditor};
  KeySelectorDriver keys{script, *RegKeySelector};
  ValueSelectorDriver values{script, *RegValueSelector};
  FileEditorDriver file{script, *FilenameEditor};
  FolderViewDriver systemFolders{script, *FolderViewForm};
  FolderEditorDriver folderEditor{script, *FolderEditor};
  MaskEditorDriver mask{script, *MaskEditor};
  TestKey key;
  TempFolder folder;
};

TEST_F(BuildingAPlugIn, FromNothingWithTheKeyboardAndThePickers) {
  // A string value of two bytes, x and a zero, for the value picker to list.
  key.SetTypedValue("Pick", "Chosen", REG_SZ, std::string("x\0", 2));
  // The first system folder's path, browsed below and expected back as %WINDOWS%.
  const std::string windows = SysFolderList->Items(0).Path();
  const std::string path = folder.File("built.ppj");

  // The new plug-in has an empty name, which every item added below takes.
  window.Command(NewAction);
  window.Select({});
  // A whole key, picked.
  window.Key(VK_INSERT);
  type.PressKey(VK_RETURN); // "&Registry Item", selected the first time
  registry.PressKeyButton();
  keys.Check([&] { PickKey(key.Sub("Pick")); });
  keys.PressKey(VK_RETURN);
  registry.PressKey(VK_RETURN); // the editor's OK: a whole key of HKEY_CURRENT_USER
  // One value, picked.
  window.Key(VK_INSERT);
  type.PressKey(VK_RETURN);
  registry.SetKind(0);
  registry.PressKeyButton();
  keys.PressKey(VK_RETURN); // the selection is kept from the last use
  registry.PressValueButton();
  values.SelectRow(0);
  values.PressKey(VK_RETURN);
  registry.PressKey(VK_RETURN);
  // All values of a typed key.
  window.Key(VK_INSERT);
  type.PressKey(VK_RETURN);
  // Kind 2 with a typed key and no root chosen; the expected bytes give this item the classes root
  // and All Values.
  registry.SetKind(2);
  registry.Type(registry.Control(IDC_KEYNAMEEDIT), "Software\\Typed");
  registry.PressKey(VK_RETURN);
  // A file, its folder appended from the System Folders dialog.
  window.Key(VK_INSERT);
  type.Choose(ItemKind::File);
  type.PressKey(VK_RETURN);
  // The System Folders dialog puts the first folder's macro into the name, and the typed part
  // follows it.
  file.PressFoldersButton();
  systemFolders.Check([&] { TListView(systemFolders.List()).SelectRow(0); });
  systemFolders.PressKey(VK_RETURN);
  file.Type(file.Control(IDC_FILENAMEEDIT), "\\app.log");
  file.PressKey(VK_RETURN);
  // A folder, browsed, with two masks added and one removed.
  window.Key(VK_INSERT);
  type.Choose(ItemKind::Folder);
  type.PressKey(VK_RETURN);
  folderEditor.PressSelectButton();
  ChooseFolder(script, FolderEditor->Handle(), windows + "\\system32");
  folderEditor.Click(FolderEditor->RemoveEmptyFolderCheckBox());
  // Three masks are added, then the second, *.old, is removed, leaving *.tmp and *.bak.
  for (const char* added : {"*.tmp", "*.old", "*.bak"}) {
    folderEditor.Click(FolderEditor->AddMaskButton());
    mask.Type(mask.Control(IDC_MASKEDIT), added);
    mask.PressKey(VK_RETURN);
  }
  folderEditor.Check([] { TListBox(FolderEditor->MaskListBox()).Select(1); });
  folderEditor.Click(FolderEditor->RemoveMaskButton());
  folderEditor.PressOK();
  window.Command(SaveAction); // untitled: the save dialog
  script.Then(ChooseFile(VarnexForm->Handle(), path));
  window.Run();

  // The expected key paths start with a backslash, as the picker gives them.
  TCleanRegistry wholeKey("", kCurrentUser, plugin::RegistryKind::WholeKey, "\\" + key.Sub("Pick"), "");
  TCleanRegistry oneValue("", kCurrentUser, plugin::RegistryKind::Value, "\\" + key.Sub("Pick"), "Chosen");
  TCleanRegistry allValues("", plugin::kClassesRoot, plugin::RegistryKind::AllValues, "Software\\Typed", "");
  TCleanFile file("", "%WINDOWS%\\app.log");
  TCleanFolder masks("", "%WINDOWS%\\system32", true);
  masks.Masks() = {"*.tmp", "*.bak"};
  // The time is read back from the form; 5 is the item count.
  const plugin::PlugInHeader header{"", "", VarnexForm->Time(), 5};
  EXPECT_EQ(ReadWholeFile(path),
            PlugInBytes(header, {{0, &wholeKey}, {0, &oneValue}, {0, &allValues}, {1, &file}, {2, &masks}}))
      << "the plug-in built by hand is not what the writer gives for its items";
}

TEST_F(BuildingAPlugIn, AnOpenedPlugInChangedInEveryKindAndTrimmedSavesThoseChanges) {
  const std::string path = folder.File("changed.ppj");
  TCleanRegistry registryItem("Author's", kCurrentUser, plugin::RegistryKind::Value, "\\Software\\Demo", "Last");
  TCleanFile fileItem("Author's", "C:\\old.log");
  TCleanFolder dir("Author's", "C:\\dir", false);
  dir.Masks() = {"*.tmp"};
  TCleanFile doomed("Author's", "C:\\doomed.log");
  // The items' own name differs from the plug-in's, so the saved names show which item was rebuilt
  // and which changed in place.
  WriteWholeFile(path, PlugInBytes({"Demo", "Jo", 46000.25, 4}, {{0, &registryItem}, {1, &fileItem}, {2, &dir}, {1, &doomed}}));

  window.Command(OpenAction);
  script.Then(ChooseFile(VarnexForm->Handle(), path));
  window.Select({0});
  window.Command(EditItemAction);
  // Kind 1 is expected back as a whole key named Demo, still holding the value name.
  registry.SetKind(1);
  registry.PressKey(VK_RETURN);
  window.Select({1});
  window.Command(EditItemAction);
  file.SetText(FilenameEditor->FilenameEdit(), "C:\\new.log");
  file.PressKey(VK_RETURN);
  window.Select({2});
  window.Command(EditItemAction);
  folderEditor.Click(FolderEditor->AddMaskButton());
  mask.Type(mask.Control(IDC_MASKEDIT), "*.bak");
  mask.PressKey(VK_RETURN);
  folderEditor.PressOK();
  window.Select({3});
  // Deleting the fourth item leaves three, the count in the expected header.
  window.Key(VK_DELETE);
  window.Command(SaveAction); // titled: no dialog
  window.Run();

  TCleanRegistry wholeKey("Demo", kCurrentUser, plugin::RegistryKind::WholeKey, "\\Software\\Demo", "Last"); // re-made
  TCleanFile newFile("Author's", "C:\\new.log");                                // in place
  TCleanFolder twoMasks("Author's", "C:\\dir", false);
  twoMasks.Masks() = {"*.tmp", "*.bak"};
  EXPECT_EQ(ReadWholeFile(path), PlugInBytes({"Demo", "Jo", 46000.25, 3}, {{0, &wholeKey}, {1, &newFile}, {2, &twoMasks}}));
}

} // namespace
