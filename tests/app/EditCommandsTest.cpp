// The Edit menu on the real main window, driven with its shortcuts in the program's
// own loop: every command as one named step of the history, Undo and Redo on their
// keys, the moves' selection, the real clipboard (in this window, in a second program,
// with dumped and with bad text), and files dropped on the window. The history's own
// rules are the document's tests.

#include "framework/Clipboard.h"
#include "framework/FileStream.h"
#include "framework/UniqueHandle.h"
#include "plugin/ClipboardItems.h"
#include "plugin/JsonForm.h"
#include "res/resource.h"
#include "sysfolders/SysFolders.h"
#include "tests/app/AppDrivers.h"
#include "tests/app/DocumentItems.h"
#include "tests/support/PathEditorDrivers.h"
#include "tests/support/TempFolder.h"

#include <shlobj.h>

#include <cstring>

namespace {

using plugin::kCurrentUser;

// The bytes that Save would write now.
std::string PlugInBytes() {
  // Comparing two of these strings compares two whole states of the plug-in. The history test uses
  // that to tell one step from the next, and to check what Undo, Redo and Save give back.
  const std::vector<std::uint8_t> bytes = plugin::EncodePlugIn(VarnexForm->Document().Records());
  return std::string(bytes.begin(), bytes.end());
}

// A WM_DROPFILES as Explorer posts it, of these names.
HDROP MakeDrop(const std::vector<std::wstring>& names) {
  // The list holds each name followed by a zero, then one more zero after the last. For the names
  // a.log and b that is 1 + 6 + 2 = 9 wide characters.
  std::size_t characters = 1;
  for (const std::wstring& name : names) characters += name.size() + 1;
  // GHND gives zero-filled movable memory, so every terminator is already in place and the loop
  // below only copies characters.
  const HGLOBAL memory = GlobalAlloc(GHND, sizeof(DROPFILES) + characters * sizeof(wchar_t));
  auto* files = static_cast<DROPFILES*>(GlobalLock(memory));
  // pFiles is counted from the start of the structure, so the names begin just past it. fWide
  // marks them as UTF-16.
  files->pFiles = sizeof(DROPFILES);
  files->fWide = TRUE;
  auto* at = reinterpret_cast<wchar_t*>(files + 1);
  for (const std::wstring& name : names) {
    std::memcpy(at, name.c_str(), name.size() * sizeof(wchar_t));
    // Stepping name.size() + 1 leaves the zero after each name as it was.
    at += name.size() + 1;
  }
  GlobalUnlock(memory);
  // The handle travels with the posted message; nothing here frees it.
  return static_cast<HDROP>(memory);
}

// Turns ANSI text of the code page into UTF-16, as a dropped name arrives; one wide character per
// byte plus the terminator is room enough. With -1 as the length, the returned count includes the
// terminator, hence the - 1.
std::wstring Wide(const std::string& ansi) {
  std::wstring wide(ansi.size() + 1, L'\0');
  wide.resize(static_cast<std::size_t>(MultiByteToWideChar(CP_ACP, 0, ansi.c_str(), -1, wide.data(),
                                                           static_cast<int>(wide.size())) - 1));
  return wide;
}

// Tests queue steps on the shared script through the window and dialog drivers, and Run plays them
// in the program's own loop. folder holds the files the tests create and drop.
class Editing : public ProgramWindowsTest {
protected:
  // Posting from inside a queued step puts the drop into the program's loop, as Explorer's
  // arrives. The names are copied into the step because it runs later.
  void Drop(std::vector<std::wstring> names) {
    window.Do([names] {
      PostMessageA(VarnexForm->Handle(), WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop(names)), 0);
    });
  }
  // The Undo item's text names the step Undo would take back, for example &Undo Paste, a tab and
  // Ctrl+Z. A caption longer than 63 characters comes back cut.
  static std::string UndoCaption() {
    char caption[64] = {};
    GetMenuStringA(GetMenu(VarnexForm->Handle()), UndoAction, caption, sizeof caption, MF_BYCOMMAND);
    return caption;
  }
  // The clipboard must be opened and emptied before text goes on it. A failed assertion here
  // leaves only this helper.
  static void PutText(const std::string& utf8) {
    const TClipboard clipboard(VarnexForm->Handle());
    ASSERT_TRUE(clipboard.Opened() && clipboard.Empty());
    ASSERT_TRUE(clipboard.PutText(utf8));
  }
  static std::vector<std::string> Descriptions() { return gui::ListRows(VarnexForm->ListView(), 1); }
  // One item of each kind, added without a step. The registry value's name holds the byte 0xE9,
  // which the clipboard test expects as U+00E9.
  void AddStartingItems() {
    AddItems({FileRecord("Start", "C:\\a.log"), RegistryRecord("Start", kCurrentUser, plugin::RegistryKind::Value, "\\Software\\B", "V\xE9"),
              FolderRecord("Start", "C:\\c", {"*.tmp"})});
  }
  MainWindowDriver window{script};
  TempFolder folder;
};

TEST_F(Editing, EveryCommandRunsFromItsKeysAsOneNamedStepThatUndoAndRedoTakeBack) {
  AddStartingItems();
  const std::string dropped = folder.File("dropped.log");
  WriteWholeFile(dropped, "x");
  const std::string path = folder.File("saved.ppj");
  VarnexForm->SetProjectFileName(path);
  // states starts with the plug-in before any command, and each named step adds the state after
  // it. So states[9] is after Drop and states[10] after Properties.
  std::vector<std::string> states{PlugInBytes()};
  // As a queued step of its own, the check runs only once the command before it has finished. It
  // then records the new state and checks that Undo names this step.
  const auto changed = [&](std::string name) {
    window.Do([&, name] {
      states.push_back(PlugInBytes());
      EXPECT_EQ(UndoCaption(), "&Undo " + name + "\tCtrl+Z");
      EXPECT_TRUE(VarnexForm->Modified()) << name;
    });
  };
  TypeDialogDriver type(script, *PlugInTypeSelectForm);
  FileEditorDriver file(script, *FilenameEditor);
  PropertiesDriver props(script, *PlugInPropsForm);
  window.Select({0});
  // Insert opens the type dialog; File is chosen, a path typed, and Enter accepts each dialog in
  // turn.
  window.Key(VK_INSERT);
  type.Choose(plugin::ItemKind::File);
  type.PressKey(VK_RETURN);
  file.Type(FilenameEditor->FilenameEdit(), "C:\\new.log");
  file.PressKey(VK_RETURN);
  changed("New Item");
  window.Select({0});
  window.Command(EditItemAction);
  file.Type(FilenameEditor->FilenameEdit(), ".old");
  file.PressKey(VK_RETURN);
  changed("Edit Item");
  // There are four rows now: the three starting items and the new one.
  window.Select({1, 2});
  window.Key(VK_DELETE);
  changed("Remove Item"); // both selected rows
  window.Select({0});
  // Shift+Delete cuts the row, leaving one, and Ctrl+V then pastes it back after row 0.
  window.Shortcut(VK_SHIFT, VK_DELETE);
  changed("Cut");
  window.Select({0});
  window.Shortcut(VK_CONTROL, 'V');
  changed("Paste");
  window.Select({0, 1});
  // Duplicating both rows gives four, so rows 1 and 3 below exist.
  window.Shortcut(VK_CONTROL, 'D');
  changed("Duplicate");
  window.Select({1, 3});
  // Rows 1 and 3 each go up one, to 0 and 2; Move Down then takes them back to 1 and 3.
  window.Shortcut(VK_CONTROL, VK_UP);
  changed("Move Up");
  window.Do([] { EXPECT_EQ(List().SelectedRows(), (std::vector<int>{0, 2})); });
  window.Shortcut(VK_CONTROL, VK_DOWN);
  changed("Move Down");
  window.Do([] { EXPECT_EQ(List().SelectedRows(), (std::vector<int>{1, 3})) << "the selection moves with the rows"; });
  Drop({Wide(dropped)});
  changed("Drop");
  window.Command(PropertiesAction);
  props.TypeName(" renamed");
  props.PressKey(VK_RETURN);
  changed("Properties");
  // Undo takes back Properties, so its caption names Drop, the step before, and Redo becomes
  // enabled.
  std::string undone, redone;
  window.Shortcut(VK_CONTROL, 'Z');
  window.Do([&] {
    undone = PlugInBytes();
    EXPECT_EQ(UndoCaption(), "&Undo Drop\tCtrl+Z");
    EXPECT_TRUE(VarnexForm->ActionEnabled(RedoAction));
  });
  window.Shortcut(VK_CONTROL, 'Y');
  window.Do([&] { redone = PlugInBytes(); });
  // Save writes to the name set at the start, so the file read below can be compared with the last
  // state.
  window.Shortcut(VK_CONTROL, 'S');
  window.Run();

  // Eleven: the state before any command and one after each of the ten named steps.
  ASSERT_EQ(states.size(), 11u) << "a change did not happen";
  EXPECT_EQ(undone, states[9]) << "Ctrl+Z did not give back the state before Properties";
  EXPECT_EQ(redone, states[10]) << "Ctrl+Y did not give back Properties";
  EXPECT_EQ(VarnexForm->PlugInName(), " renamed");
  EXPECT_EQ(ReadWholeFile(path), states.back()) << "Ctrl+S saves";
  EXPECT_FALSE(VarnexForm->Modified());
  // Ctrl+Y used up the one redo, so nothing is left to redo.
  EXPECT_FALSE(VarnexForm->ActionEnabled(RedoAction));
}

TEST_F(Editing, MovesStopAtTheEndsAndEveryCommandIsEnabledOnlyWhenItCanAct) {
  AddStartingItems();
  // Collects which of these eight commands are enabled, in this fixed order, so one comparison
  // checks them all.
  const auto enabled = [] {
    std::vector<UINT> ids;
    for (const UINT id : {UndoAction, RedoAction, CutAction, CopyAction, DuplicateAction, MoveUpAction, MoveDownAction, SelectAllAction})
      if (VarnexForm->ActionEnabled(id)) ids.push_back(id);
    return ids;
  };
  const std::vector<std::string> before = Descriptions();
  // With nothing selected, only Select All can act. Undo is off because the starting items were
  // not added as a step.
  List().SelectRows({});
  EXPECT_EQ(enabled(), (std::vector<UINT>{SelectAllAction}));
  List().SelectRows({0, 2});
  EXPECT_EQ(enabled(), (std::vector<UINT>{CutAction, CopyAction, DuplicateAction, SelectAllAction}))
      << "the first row cannot go up, the last cannot go down";
  window.Select({1});
  window.Shortcut(VK_CONTROL, 'A');
  window.Run();
  EXPECT_EQ(List().SelectedRows(), (std::vector<int>{0, 1, 2}));
  window.Select({1});
  window.Shortcut(VK_CONTROL, VK_DOWN);
  window.Run();
  // Moving the middle row down swaps it with the last.
  EXPECT_EQ(Descriptions(), (std::vector<std::string>{before[0], before[2], before[1]}));
  // The move is a step, so Undo is on. The moved row is now last, so Move Down is off and Move Up
  // is on.
  EXPECT_EQ(enabled(), (std::vector<UINT>{UndoAction, CutAction, CopyAction, DuplicateAction, MoveUpAction, SelectAllAction}));
}

TEST_F(Editing, CopiedItemsPasteInASecondProgramAndAsTheTextThatPpjDumpWrites) {
  AddStartingItems();
  window.Select({0, 1});
  window.Shortcut(VK_CONTROL, 'C');
  window.Run();
  // The text: the items' JSON form, the byte 0xE9 as U+00E9.
  std::optional<std::string> text;
  {
    // Opened in its own scope, the clipboard is closed again before the second program starts and
    // opens it to paste.
    const TClipboard clipboard(VarnexForm->Handle());
    text = clipboard.Text();
  }
  ASSERT_TRUE(text.has_value());
  EXPECT_EQ(*text, plugin::ItemsToJson({VarnexForm->Item(0), VarnexForm->Item(1)}));
  EXPECT_NE(text->find("V\xC3\xA9"), std::string::npos) << "the stored byte 0xE9 is the character U+00E9";

  // A second program pastes them into a new plug-in of its own and saves it.
  const std::string path = folder.File("second.ppj");
  char self[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, self, MAX_PATH);
  // The program is looked for beside this test's executable, keeping everything up to the last
  // backslash.
  const std::string program = std::string(self).substr(0, std::string(self).find_last_of('\\') + 1) + "varnex.exe";
  std::string commandLine = "\"" + program + "\" \"" + path + "\"";
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  ASSERT_TRUE(CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                             nullptr, &startup, &started));
  const unique_handle process(started.hProcess);
  const unique_handle thread(started.hThread);
  // Zero means the second program is waiting for input, within 30 seconds.
  ASSERT_EQ(WaitForInputIdle(process.get(), 30000), 0u) << "the second program did not get ready";
  // The second window is found by this exact title, which carries the path it was started with.
  const std::string title = "Varnex - [" + path + "]";
  HWND second = nullptr;
  for (int wait = 0; wait < 100 && second == nullptr; ++wait) {
    second = FindWindowA(nullptr, title.c_str());
    if (second == nullptr) Sleep(50); // polling another program's start, with a deadline
  }
  ASSERT_NE(second, nullptr) << "the second program did not open its window";
  // SendMessage returns only once each command is handled, so the paste is done before Save and
  // both before the close. The process then gets 20 seconds to end.
  SendMessageA(second, WM_COMMAND, PasteAction, 0);
  SendMessageA(second, WM_COMMAND, SaveAction, 0);
  PostMessageA(second, WM_CLOSE, 0, 0);
  EXPECT_EQ(WaitForSingleObject(process.get(), 20000), WAIT_OBJECT_0);
  const std::string saved = ReadWholeFile(path);
  const std::string mine = PlugInBytes();
  ASSERT_GT(saved.size(), plugin::kHeaderSize);
  // The second plug-in holds only the two pasted items, a file then a registry item. So all of it
  // after the header must equal this window's first two records; the headers differ.
  const std::size_t twoItems = plugin::kFileRecordSize + plugin::kRegistryRecordSize;
  EXPECT_EQ(saved.substr(plugin::kHeaderSize), mine.substr(plugin::kHeaderSize, twoItems))
      << "the second program did not paste the very records";
}

TEST_F(Editing, PasteTakesDumpedTextGivesNamelessItemsThePlugInsNameAndRefusesBadText) {
  AddStartingItems();
  // A whole dumped plug-in: its items, after the focused selected row.
  plugin::PlugInRecords dumped{{"Other", "Jo", 46000.5, 0},
                               {{"Theirs", plugin::FileBody{"C:\\theirs.log"}},
                                {"Theirs", plugin::FolderBody{{"%WINTEMP%\\x", 1}, {"*.bak"}}}}};
  // Only the dump's two items are taken, not its header. Pasted after row 0, they land at rows 1
  // and 2 of five.
  PutText(plugin::PlugInToJson(dumped));
  window.Select({0});
  window.Shortcut(VK_CONTROL, 'V');
  window.Run();
  ASSERT_EQ(VarnexForm->ItemCount(), 5);
  EXPECT_EQ(VarnexForm->Item(1).Name, "Theirs") << "pasted items keep their own names";
  EXPECT_EQ(List().SelectedRows(), (std::vector<int>{1, 2})) << "what was pasted is selected";
  // Row 2 is the pasted folder item, and 2 is the variant alternative its body holds.
  EXPECT_EQ(VarnexForm->Item(2).Body.index(), 2u);

  // One item without a name, at the end when no row is selected.
  PutText("{\"kind\": \"file\", \"path\": \"C:\\\\nameless.log\"}");
  // With no row selected, the pasted item goes last, at row 5 of six.
  window.Select({});
  window.Shortcut(VK_SHIFT, VK_INSERT);
  window.Run();
  ASSERT_EQ(VarnexForm->ItemCount(), 6);
  EXPECT_EQ(VarnexForm->Item(5).Name, VarnexForm->PlugInName());
  EXPECT_EQ(List().Cell(5, 1), "Delete file C:\\nameless.log");

  // Text that is not items: the message ppj build gives, and nothing changes.
  const std::string before = PlugInBytes();
  // The expected message comes from ItemsFromJson itself. That holds the paste to the parser's own
  // words for both texts.
  for (const std::string bad : {std::string("not a plug-in"), std::string("[{\"kind\": \"file\", \"path\": \"C:\\\\\xE4\xB8\x80\"}]")}) {
    std::string expected;
    try {
      plugin::ItemsFromJson(bad);
    } catch (const plugin::TextFormError& error) {
      expected = error.what();
    }
    // An empty message would mean the parser accepted the text, and the case would test nothing.
    ASSERT_FALSE(expected.empty()) << bad << " was taken as items";
    PutText(bad);
    MessageBoxSeen error;
    window.Select({0});
    window.Shortcut(VK_CONTROL, 'V');
    // The message box opens during the paste, so its answer is queued after the shortcut.
    script.Then(error.AnswerWith(IDOK));
    window.Run();
    EXPECT_EQ(error.Text, expected);
    EXPECT_EQ(PlugInBytes(), before) << bad;
  }
  // Items whose path or mask Windows reads as another, refused whole.
  const std::vector<std::pair<std::string, plugin::ItemRecord>> otherwise{
      {"C:\\old.txt.", {"Bad", plugin::FileBody{"C:\\old.txt."}}},
      {"*.", {"Bad", plugin::FolderBody{{"C:\\x", 0}, {"*.log", "*."}}}}};
  for (const auto& [text, record] : otherwise) {
    // A good item comes first and the bad one second; the refusal must take neither.
    PutText(plugin::ItemsToJson({{"Ok", plugin::FileBody{"C:\\ok.log"}}, record}));
    MessageBoxSeen error;
    window.Select({0});
    window.Shortcut(VK_CONTROL, 'V');
    script.Then(error.AnswerWith(IDOK));
    window.Run();
    // rfind from position 0 checks that the message begins with the quoted path or mask.
    EXPECT_EQ(error.Text.rfind("\"" + text + "\" names other files than it shows", 0), 0u) << error.Text;
    EXPECT_EQ(PlugInBytes(), before) << text;
  }
  // Undo still names the earlier Paste, so none of the four refusals was recorded.
  EXPECT_EQ(UndoCaption(), "&Undo Paste\tCtrl+Z") << "a refused paste is no step";
}

TEST_F(Editing, DropsOpenAPlugInAddFilesAndFoldersAsOneStepAndRefuseNamesWithoutAnAnsiForm) {
  // One plug-in file dropped opens it, after Open's question.
  const std::string plugInPath = folder.File("dropped.ppj");
  const auto bytes = plugin::EncodePlugIn({{"Dropped", "Jo", 46000.5, 0}, {{"D", plugin::FileBody{"C:\\d.log"}}}});
  WriteWholeFile(plugInPath, std::string(bytes.begin(), bytes.end()));
  // Appending an item as a step leaves the plug-in changed, so the dropped plug-in opens only
  // after the question answered below.
  VarnexForm->Document().Append("New Item", FileRecord("Start", "C:\\a.log"));
  MessageBoxSeen question;
  Drop({Wide(plugInPath)});
  script.Then(question.AnswerWith(IDYES));
  window.Run();
  EXPECT_EQ(VarnexForm->FileName(), plugInPath);
  ASSERT_EQ(VarnexForm->ItemCount(), 1);

  // Files, a plug-in among them, and two folders: the folder editor opens for each.
  const std::string file = folder.File("one.log");
  WriteWholeFile(file, "1");
  const std::string kept = folder.File("kept");
  const std::string skipped = folder.File("skipped");
  CreateDirectoryA(kept.c_str(), nullptr);
  CreateDirectoryA(skipped.c_str(), nullptr);
  std::string folderInEditor;
  // The placeholder makes an empty result prove the editor was read and showed no masks.
  std::vector<std::string> masksInEditor{"not read"};
  FolderEditorDriver folderEditor(script, *FolderEditor);
  MaskEditorDriver mask(script, *MaskEditor);
  // Among several names, the plug-in file is just another file item. Each folder opens the editor
  // in turn: the first is accepted with one mask added, the second cancelled. The items follow the
  // names' order.
  Drop({Wide(file), Wide(kept), Wide(plugInPath), Wide(skipped)});
  folderEditor.Check([&] {
    folderInEditor = FolderEditor->Folder();
    masksInEditor = FolderEditor->Masks();
  });
  folderEditor.Click(FolderEditor->AddMaskButton());
  mask.Type(mask.Control(IDC_MASKEDIT), "*.tmp");
  mask.PressKey(VK_RETURN);
  folderEditor.PressOK();
  folderEditor.PressCancel(); // the second folder is skipped
  window.Run();
  EXPECT_EQ(folderInEditor, InsertFolderMacros(kept));
  EXPECT_TRUE(masksInEditor.empty());
  EXPECT_EQ(Descriptions(), (std::vector<std::string>{
                                "Delete file C:\\d.log", "Delete file " + InsertFolderMacros(file),
                                "Delete files in folder " + InsertFolderMacros(kept),
                                "Delete file " + InsertFolderMacros(plugInPath)}));
  // One Undo removes all three added items, leaving the opened plug-in's one.
  window.Shortcut(VK_CONTROL, 'Z');
  window.Run();
  EXPECT_EQ(VarnexForm->ItemCount(), 1) << "the whole drop is one step";

  // A name that the ANSI code page cannot write exactly: refused, nothing added.
  MessageBoxSeen noAnsiForm;
  // The whole drop is refused, the valid first name with it.
  Drop({Wide(file), Wide(folder.File("x")) + L"\u4E00\uFF3C.log"});
  script.Then(noAnsiForm.AnswerWith(IDOK));
  window.Run();
  EXPECT_EQ(VarnexForm->ItemCount(), 1);
  EXPECT_NE(noAnsiForm.Text.find("no exact form"), std::string::npos) << noAnsiForm.Text;

  // A name ending in a blank, which the items would take for the name without it.
  MessageBoxSeen blank;
  // The same file with a blank appended is refused, and so is the good name dropped with it.
  Drop({Wide(file), Wide(file) + L" "});
  script.Then(blank.AnswerWith(IDOK));
  window.Run();
  EXPECT_EQ(VarnexForm->ItemCount(), 1);
  EXPECT_NE(blank.Text.find("end in a dot or a blank"), std::string::npos) << blank.Text;
}

} // namespace
