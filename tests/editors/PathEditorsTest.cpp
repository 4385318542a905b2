// The file, folder and mask editors with the real System Folders dialog, the real
// open-file dialog and the real folder browser, driven as a user drives them.

#include "sysfolders/SysFolders.h"
#include "sysfolders/Win32SysFolderSource.h"
#include "tests/support/CommonDialogAnswers.h"
#include "tests/support/FolderViewDriver.h"
#include "tests/support/PathEditorDrivers.h"

namespace {

using Lines = std::vector<std::string>;
using gui::Text;

// The dialogs, made as the start-up sequence makes them, for the lifetime of a test.
struct PathDialogs {
  // SysFolderList is made first because TFolderViewForm is built from it. The editors are kept in
  // globals that the tests and drivers reach directly.
  explicit PathDialogs(HWND owner) {
    SysFolderList = std::make_unique<TSysFolderList>(Win32SysFolderSource());
    FilenameEditor = new TFilenameEditor(owner);
    FolderEditor = new TFolderEditor(owner);
    FolderViewForm = new TFolderViewForm(owner, *SysFolderList);
    MaskEditor = new TMaskEditor(owner);
  }
  // The dialogs are deleted in reverse order, and the list is reset last, after the form built
  // from it.
  ~PathDialogs() {
    delete MaskEditor;
    delete FolderViewForm;
    delete FolderEditor;
    delete FilenameEditor;
    SysFolderList.reset();
  }
};

// Each test gets fresh dialogs owned by the fixture's owner window. The drivers share one script
// and act on the global dialogs.
class PathEditors : public OwnerWindowTest {
protected:
  static TFilenameEditor& Files() { return *FilenameEditor; }
  static TFolderEditor& Folders() { return *FolderEditor; }
  static HWND In(const TDialog& dialog, int id) { return GetDlgItem(dialog.Handle(), id); }
  // Row 0 of the table is the Windows folder; the "%WINDOWS%" expectations and DoubleClickRow(0)
  // rely on this.
  static std::string WindowsFolder() { return SysFolderList->Items(0).Path(); }
  static SIZE ClientSize(const TDialog& dialog) { return gui::ClientSize(dialog.Handle()); }
  static void ExpectCentred(const TDialog& dialog) { gui::ExpectCentred(dialog.Handle()); }
  // Types the text into the edit key by key, as a user does.
  static void Type(HWND edit, const std::string& text) {
    // The cast keeps bytes above 0x7F from turning negative; lParam 1 is a repeat count of one.
    // Each character reaches the edit as a keystroke would.
    for (const char c : text) SendMessageA(edit, WM_CHAR, static_cast<unsigned char>(c), 1);
  }

  // Members are built in declaration order, so the dialogs exist before any driver takes a
  // reference to one.
  const PathDialogs dialogs{owner};
  FileEditorDriver fileEditor{script, *FilenameEditor};
  FolderEditorDriver folderEditor{script, *FolderEditor};
  FolderViewDriver systemFolders{script, *FolderViewForm};
  MaskEditorDriver maskEditor{script, *MaskEditor};
};

// --- The file editor ----------------------------------------------------------------

TEST_F(PathEditors, TheFileEditorHasItsControlsInTheirPlaces) {
  EXPECT_EQ(Text(Files().Handle()), "Filename Editor");
  // These are client sizes in pixels.
  EXPECT_EQ(ClientSize(Files()).cx, 386);
  EXPECT_EQ(ClientSize(Files()).cy, 136);
  ExpectCentred(Files());
  EXPECT_EQ(Text(In(Files(), IDC_FILENAME_GROUP)), "Please enter your filename below:");
  // The sums such as edit.left + edit.right show that Placement's right and bottom hold width and
  // height.
  const RECT edit = TControl(Files().FilenameEdit()).Placement();
  const RECT select = TControl(Files().SelectButton()).Placement();
  const RECT label = TControl(Files().RealPathLabel()).Placement();
  EXPECT_EQ(Text(Files().SelectButton()), "?");
  EXPECT_EQ(select.top, edit.top) << "the ? right of the edit";
  EXPECT_GE(select.left, edit.left + edit.right);
  EXPECT_GE(label.top, edit.top + edit.bottom) << "the real path under the edit";
  EXPECT_EQ(label.left, edit.left);
  EXPECT_EQ(Text(Files().RealPathLabel()), "") << "empty at first";
  const RECT cancel = TControl(Files().CancelButton()).Placement();
  const RECT folders = TControl(Files().FoldersButton()).Placement();
  EXPECT_EQ(Text(Files().OKButton()), "&OK");
  EXPECT_EQ(Text(Files().CancelButton()), "&Cancel");
  EXPECT_EQ(Text(Files().FoldersButton()), "&Folders");
  EXPECT_EQ(folders.top, cancel.top);
  EXPECT_GE(folders.left, cancel.left + cancel.right) << "Folders right of Cancel";
  // OK is the default push button, so Enter in the dialog presses it.
  EXPECT_TRUE(GetWindowLongPtrA(Files().OKButton(), GWL_STYLE) & BS_DEFPUSHBUTTON);
}

// Typed key by key, each character updates the real path. The lower-case macro is still replaced
// there, while the edit keeps the text as typed.
TEST_F(PathEditors, TheRealPathFollowsWhatIsTypedWithMacrosMatchedInAnyCase) {
  Type(Files().FilenameEdit(), "%windows%\\temp.txt");
  EXPECT_EQ(Text(Files().RealPathLabel()), WindowsFolder() + "\\temp.txt");
  EXPECT_EQ(Files().FileName(), "%windows%\\temp.txt") << "the edit keeps what was typed";

  // Only a known macro name is replaced; "%NOMACRO%" is left as it stands.
  Files().SetFileName("%NOMACRO%\\%WINDOWS%");
  EXPECT_EQ(Text(Files().RealPathLabel()), "%NOMACRO%\\" + WindowsFolder())
      << "a % pair around another word stays as typed";
  Files().SetFileName("");
  EXPECT_EQ(Text(Files().RealPathLabel()), "");
}

// The label is overwritten by hand, so only a change event from the second SetFileName could
// restore it.
TEST_F(PathEditors, SettingTheTextTheEditHoldsRaisesNoChange) {
  Files().SetFileName("%WINDOWS%");
  TControl(Files().RealPathLabel()).SetText("as it was");
  Files().SetFileName("%WINDOWS%");
  EXPECT_EQ(Text(Files().RealPathLabel()), "as it was") << "no change event for the same text";
  Files().SetFileName("%WINDOWS%\\x");
  EXPECT_EQ(Text(Files().RealPathLabel()), WindowsFolder() + "\\x");
}

// "C:\data\old.log" has 15 characters, so 0..15 is the whole path. The queued steps run inside
// Show: the check, focus away to OK, then Cancel. The second round proves the selection is made
// again at the next show.
TEST_F(PathEditors, TheFileEditorFocusesItsPathWhollySelectedAtEveryShow) {
  Files().SetFileName("C:\\data\\old.log");
  for (int show = 0; show < 2; ++show) {
    script.Then([] {
      EXPECT_EQ(GetFocus(), Files().FilenameEdit());
      EXPECT_EQ(TEditBox(Files().FilenameEdit()).Selection(), (std::pair<int, int>{0, 15}));
    });
    fileEditor.Focus(Files().OKButton()); // away, to come back at the next show
    fileEditor.PressCancel();
    fileEditor.Show();
  }
}

// Focus is first moved to OK, so the click is what brings focus back into the edit. A caret with
// no selection shows that this focus does not select all.
TEST_F(PathEditors, AClickInThePathPutsTheCaretWhereItPointsInsteadOfSelectingAll) {
  Files().SetFileName("C:\\data\\old.log");
  fileEditor.Focus(Files().OKButton());
  fileEditor.ClickInPath(3, 5);
  script.Then([] {
    EXPECT_EQ(GetFocus(), Files().FilenameEdit());
    const auto [start, end] = TEditBox(Files().FilenameEdit()).Selection();
    EXPECT_EQ(start, end) << "a caret, no selection";
  });
  fileEditor.PressCancel();
  fileEditor.Show();
}

// The chosen macro goes straight after the typed text, giving "C:\x%WINDOWS%".
TEST_F(PathEditors, TheFoldersButtonAppendsTheChosenMacroAndCancelChangesNothing) {
  Files().SetFileName("C:\\x");
  fileEditor.Focus(Files().OKButton());
  fileEditor.PressFoldersButton();
  systemFolders.DoubleClickRow(0); // the WINDOWS row
  script.Then([] {
    EXPECT_EQ(Files().FileName(), "C:\\x%WINDOWS%") << "at the end, with no separator";
    EXPECT_EQ(Text(Files().RealPathLabel()), "C:\\x" + WindowsFolder());
    EXPECT_EQ(GetFocus(), Files().FilenameEdit()) << "the focus goes to the path";
  });
  fileEditor.PressFoldersButton();
  systemFolders.PressCloseBox();
  script.Then([] { EXPECT_EQ(Files().FileName(), "C:\\x%WINDOWS%") << "the close box changes nothing"; });
  fileEditor.PressCancel();
  fileEditor.Show();
}

// The Installer folder is made only if it is missing, and made records that, so the cleanup
// removes only a folder this test created.
TEST_F(PathEditors, APickedFileComesBackInMacroFormInTableOrder) {
  // An installer file: the installer folder has a macro of its own, but it lies inside
  // the Windows folder, which comes first in the table.
  const std::string installer = WindowsFolder() + "\\Installer";
  const bool made = CreateDirectoryA(installer.c_str(), nullptr) != FALSE;
  const std::string name = "varnex-test-" + std::to_string(GetCurrentProcessId()) + ".msi";
  const std::string file = installer + "\\" + name;
  // The handle is closed at once; only the file's existence is needed for the dialog to choose it.
  CloseHandle(CreateFileA(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
  Files().SetFileName("typed");

  fileEditor.PressSelectButton();
  // The first pick is cancelled. FileName stays "typed".
  script.Then(AnswerDialog(Files().Handle(), IDCANCEL));
  script.Then([] { EXPECT_EQ(Files().FileName(), "typed") << "Cancel changes nothing"; });
  fileEditor.Focus(Files().OKButton());
  fileEditor.PressSelectButton();
  script.Then(ChooseFile(Files().Handle(), file));
  script.Then([&] {
    // The first table row whose folder holds the file is used, and the Windows folder comes before
    // the installer folder.
    EXPECT_EQ(Files().FileName(), "%WINDOWS%\\Installer\\" + name) << "never %INST%";
    EXPECT_EQ(Text(Files().RealPathLabel()), file);
    EXPECT_EQ(GetFocus(), Files().FilenameEdit()) << "the focus goes to the path";
  });
  fileEditor.PressSelectButton(); // the open-file dialog opens at each click
  script.Then(ChooseFile(Files().Handle(), WindowsFolder() + "\\system32\\not-there.txt"));
  script.Then([] {
    EXPECT_EQ(Files().FileName(), "%WINDOWS%\\system32\\not-there.txt") << "a file need not exist to be named";
  });
  fileEditor.PressCancel();
  fileEditor.Show();

  DeleteFileA(file.c_str());
  if (made) RemoveDirectoryA(installer.c_str());
}

// --- The folder editor ----------------------------------------------------------------

TEST_F(PathEditors, TheFolderEditorHasItsControlsInTheirPlaces) {
  // Layout of the folder editor. As in the file editor, top plus bottom gives a control's lower
  // edge.
  EXPECT_EQ(Text(Folders().Handle()), "Folder with file masks");
  EXPECT_EQ(ClientSize(Folders()).cx, 300);
  EXPECT_EQ(ClientSize(Folders()).cy, 325);
  ExpectCentred(Folders());
  EXPECT_EQ(Text(Folders().Label1()), "Declare how to delete files from a folder:");
  EXPECT_EQ(Text(In(Folders(), IDC_FOLDER_NAMEGROUP)), "Folder name:");
  EXPECT_EQ(Text(In(Folders(), IDC_FOLDER_MASKGROUP)), "Mask List:");
  EXPECT_EQ(Text(Folders().RemoveEmptyFolderCheckBox()), "Remove empty folder");
  EXPECT_EQ(Text(Folders().SelectFolderButton()), "?");
  EXPECT_EQ(Text(Folders().FoldersButton()), "&Folders");
  EXPECT_EQ(Text(Folders().AddMaskButton()), "&Add");
  EXPECT_EQ(Text(Folders().RemoveMaskButton()), "&Remove");
  const RECT group = TControl(In(Folders(), IDC_FOLDER_NAMEGROUP)).Placement();
  const RECT folders = TControl(Folders().FoldersButton()).Placement();
  const RECT check = TControl(Folders().RemoveEmptyFolderCheckBox()).Placement();
  EXPECT_GE(folders.top, check.top + check.bottom) << "Folders at the bottom of its group";
  EXPECT_LE(folders.top + folders.bottom, group.top + group.bottom);
  // The list must neither sort the masks nor allow more than one selected line, since Remove acts
  // on the single selected line.
  const LONG_PTR list = GetWindowLongPtrA(Folders().MaskListBox(), GWL_STYLE);
  EXPECT_FALSE(list & LBS_SORT) << "the masks keep their order";
  EXPECT_FALSE(list & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) << "one line at a time";
  EXPECT_EQ(Text(Folders().RealPathLabel()), "");
}

// ResetFields clears the folder, the real path, the masks and the check box, whatever was set
// before.
TEST_F(PathEditors, ANewFolderItemStartsEmptyWhateverTheLastUseLeft) {
  Folders().SetFolder("%TEMP%\\Old");
  Folders().SetMasks({"*.bak", "*.tmp"});
  Folders().SetRemoveEmptyFolder(true);
  ASSERT_NE(Text(Folders().RealPathLabel()), "");
  Folders().ResetFields();
  EXPECT_EQ(Folders().Folder(), "");
  EXPECT_EQ(Text(Folders().RealPathLabel()), "");
  EXPECT_TRUE(Folders().Masks().empty());
  EXPECT_FALSE(Folders().RemoveEmptyFolder());
}

TEST_F(PathEditors, MasksAreAddedAsTypedEvenEmptyOrRepeatedAndRemovedOnlyWhenSelected) {
  Folders().SetMasks({"*.bak"});
  // Each call queues a check, the typing and OK or Cancel; the click on Add then shows the mask
  // editor, which runs those steps. Finished confirms that every queued step was used.
  const auto addMask = [this](const std::string& typed, bool ok) {
    script.Then([] {
      EXPECT_EQ(GetFocus(), MaskEditor->MaskEdit()) << "the mask editor focuses its mask";
      EXPECT_EQ(MaskEditor->Mask(), "") << "emptied before each use";
    });
    maskEditor.TypeMask(typed);
    ok ? maskEditor.PressOK() : maskEditor.PressCancel();
    TButton(Folders().AddMaskButton()).Click();
    EXPECT_TRUE(script.Finished());
  };
  addMask("*.tmp", true);
  addMask("", true);
  addMask("*.bak", true);
  addMask("*.cancelled", false);
  // Masks are appended in order, empty and duplicate ones included; the cancelled one is not
  // added.
  EXPECT_EQ(Folders().Masks(), (Lines{"*.bak", "*.tmp", "", "*.bak"}));

  TButton(Folders().RemoveMaskButton()).Click();
  EXPECT_EQ(Folders().Masks().size(), 4u) << "nothing selected, nothing removed";
  TListBox(Folders().MaskListBox()).Select(1);
  TButton(Folders().RemoveMaskButton()).Click();
  EXPECT_EQ(Folders().Masks(), (Lines{"*.bak", "", "*.bak"}));
}

TEST_F(PathEditors, ADoubleClickOrEnterOnAMaskEditsItInPlace) {
  Folders().SetMasks({"*.bak", "*.tmp", "*.old"});
  const HWND list = Folders().MaskListBox();
  folderEditor.Check([list] {
    RECT line{};
    SendMessageA(list, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&line));
    gui::PostDoubleClick(list, (line.left + line.right) / 2, (line.top + line.bottom) / 2);
  });
  maskEditor.Check([] { EXPECT_EQ(MaskEditor->Mask(), "*.tmp"); });
  maskEditor.TypeMask("*.log");
  maskEditor.PressKey(VK_RETURN);
  folderEditor.Check([list] { TListBox(list).Select(2); });
  folderEditor.Focus(list);
  folderEditor.PressKey(VK_RETURN);
  maskEditor.Check([] { EXPECT_EQ(MaskEditor->Mask(), "*.old"); });
  maskEditor.TypeMask("*.cancelled");
  maskEditor.PressCancel();
  // With no mask selected, Enter in the list is the dialog's OK again.
  folderEditor.Check([list] { TListBox(list).Select(-1); });
  folderEditor.PressKey(VK_RETURN, list);
  // All the queued steps run inside this one Show. The final Enter, with no line selected, closes
  // the dialog with OK.
  EXPECT_EQ(folderEditor.Show(), kModalResultOK);
  EXPECT_EQ(Folders().Masks(), (Lines{"*.bak", "*.log", "*.old"}));
}

TEST_F(PathEditors, APickedFolderComesBackInMacroFormAndAVirtualFolderChangesNothing) {
  Folders().SetFolder("typed");
  folderEditor.Focus(Folders().OKButton());
  folderEditor.PressSelectButton();
  // A picked folder inside the Windows folder comes back in macro form, with the rest of its path
  // as chosen.
  ChooseFolder(script, Folders().Handle(), WindowsFolder() + "\\system32");
  script.Then([] {
    EXPECT_EQ(Folders().Folder(), "%WINDOWS%\\system32");
    EXPECT_EQ(Text(Folders().RealPathLabel()), WindowsFolder() + "\\system32");
    EXPECT_EQ(GetFocus(), Folders().FolderEdit()) << "the focus goes to the path";
  });
  folderEditor.PressSelectButton(); // the folder browser opens at each click
  // CSIDL_DRIVES has no file-system path, so the choice leaves the folder unchanged.
  ChooseFolder(script, Folders().Handle(), "", CSIDL_DRIVES); // "My Computer" has no path
  script.Then([] { EXPECT_EQ(Folders().Folder(), "%WINDOWS%\\system32") << "a virtual folder: no change"; });
  folderEditor.PressSelectButton();
  script.Then(AnswerDialog(Folders().Handle(), IDCANCEL));
  script.Then([] { EXPECT_EQ(Folders().Folder(), "%WINDOWS%\\system32") << "Cancel: no change"; });
  folderEditor.PressCancel();
  folderEditor.Show();
}

TEST_F(PathEditors, TheFolderEditorsFoldersButtonAppendsToItsPath) {
  Folders().SetFolder("D:\\");
  folderEditor.PressFoldersButton();
  // Row 3's macro is appended after "D:\" with nothing added between.
  systemFolders.DoubleClickRow(3); // %WINTEMP%
  script.Then([] {
    EXPECT_EQ(Folders().Folder(), "D:\\%WINTEMP%");
    EXPECT_EQ(GetFocus(), Folders().FolderEdit());
  });
  folderEditor.PressCancel();
  folderEditor.Show();
}

TEST_F(PathEditors, TheFolderEditorKeepsItsFieldsAndTabSelectsThePathWhole) {
  Folders().ResetFields();
  Folders().SetFolder("%WINDOWS%\\Temp");
  Folders().SetMasks({"*.tmp"});
  Folders().SetRemoveEmptyFolder(true);
  folderEditor.Focus(Folders().CancelButton());
  // The selection 0..14 covers all of "%WINDOWS%\Temp", which is 9 + 1 + 4 characters.
  folderEditor.PressKey(VK_TAB); // Tab from the last control comes round to the path
  script.Then([] {
    EXPECT_EQ(GetFocus(), Folders().FolderEdit());
    EXPECT_EQ(TEditBox(Folders().FolderEdit()).Selection(), (std::pair<int, int>{0, 14}));
  });
  folderEditor.PressOK();
  // OK keeps every field that was set, and Show returns kModalResultOK.
  const int result = folderEditor.Show();
  EXPECT_EQ(result, kModalResultOK);
  EXPECT_EQ(Folders().Folder(), "%WINDOWS%\\Temp");
  EXPECT_EQ(Folders().Masks(), (Lines{"*.tmp"}));
  EXPECT_TRUE(Folders().RemoveEmptyFolder());
}

// --- The mask editor ------------------------------------------------------------------

TEST_F(PathEditors, TheMaskEditorHasItsHintOnTwoLinesTheSecondIndented) {
  EXPECT_EQ(Text(MaskEditor->Handle()), "Mask Editor");
  EXPECT_EQ(ClientSize(*MaskEditor).cx, 297);
  EXPECT_EQ(ClientSize(*MaskEditor).cy, 165);
  ExpectCentred(*MaskEditor);
  EXPECT_EQ(Text(In(*MaskEditor, IDC_MASK_GROUP)), "Enter mask below:");
  EXPECT_EQ(Text(MaskEditor->Label1()),
            "Note: The mask is a parameter of DOS command (dir),");
  EXPECT_EQ(Text(MaskEditor->Label2()), "such as: *.*, *.txt, *.tmp, *.exe, etc.");
  // Both hint lines are checked against the edit's top, so the hint must sit lower than the edit
  // and the second line lower than and right of the first.
  const RECT first = TControl(MaskEditor->Label1()).Placement();
  const RECT second = TControl(MaskEditor->Label2()).Placement();
  EXPECT_GT(second.left, first.left) << "indented";
  EXPECT_GT(second.top, first.top);
  const RECT edit = TControl(MaskEditor->MaskEdit()).Placement();
  EXPECT_LT(edit.top, first.top) << "the hint under the edit";
}

} // namespace
