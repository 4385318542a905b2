// The main window driven through its real controls and commands, with the message
// boxes and file dialogs answered by the test's steps.

#include "plugin/PlugInFormat.h"
#include "app/VarnexFormUnit.h"
#include "cleanobjs/CleanFile.h"
#include "cleanobjs/CleanFolder.h"
#include "cleanobjs/CleanRegistry.h"
#include "framework/Controls.h"
#include "framework/FileStream.h"
#include "res/resource.h"
#include "tests/app/AppDrivers.h"
#include "tests/support/TempFolder.h"

namespace {

using gui::Text;

// A plug-in file with one item of each kind, written through the program's writer.
std::string ThreeItemPlugIn() {
  // Builds the header through the program's own encoder, so the tests compare against whatever
  // layout the writer produces rather than hand-written bytes.
  plugin::PlugInHeader header{"Temp files", "Jo", 46364.5, 3};
  // Only the first kHeaderSize bytes of the encoded header are copied; the items follow directly
  // after them.
  std::string bytes(reinterpret_cast<const char*>(plugin::EncodeHeader(header).data()),
                    plugin::kHeaderSize);
  TMemoryStream stream;
  // Each item is written as one kind byte followed by the item's own record, in the order
  // registry, file, folder, which is the row order the Open test expects (rows 0, 1 and 2).
  const std::uint8_t kinds[] = {0, 1, 2};
  TCleanRegistry registry("Temp files", plugin::kCurrentUser, plugin::RegistryKind::Value, "\\Software\\Demo", "Last");
  TCleanFile file("Temp files", "%WINDOWS%\\demo.log");
  TCleanFolder folder("Temp files", "%TEMP%\\Demo", true);
  // The masks are set after construction and show up in the folder row's details column as "*.tmp;
  // *.bak".
  folder.Masks() = {"*.tmp", "*.bak"};
  TCleanObj* items[] = {&registry, &file, &folder};
  for (int i = 0; i < 3; ++i) {
    stream.Write(&kinds[i], 1);
    items[i]->SaveToStream(stream);
  }
  bytes.append(stream.Bytes().begin(), stream.Bytes().end());
  return bytes;
}

// Fixture for tests that drive the form through its commands; each dialog or message box is
// answered by a step queued on script before the command that opens it.
class MainWindow : public ProgramWindowsTest {
protected:
  std::string Title() const { return Text(form->Handle()); }
  std::string RowText(int row, int column) const { return List().Cell(row, column); }
  // The file-dialog answer is queued before Open runs, because Open shows its dialog before it
  // returns and the queued step is what closes it.
  void OpenThroughDialog(const std::string& path) {
    script.Then(ChooseFile(form->Handle(), path));
    Command(OpenAction);
  }
  // The message box's answer, kept in a box seen by the test.
  MessageBoxSeen& Answer(int button) {
    // Each box is held by unique_ptr, so the reference returned to the test stays valid when later
    // calls grow the vector.
    boxes.push_back(std::make_unique<MessageBoxSeen>());
    script.Then(boxes.back()->AnswerWith(button));
    return *boxes.back();
  }
  // Changed, as the commands change it.
  void Modify() { form->Document().SetNames(form->PlugInName(), form->Author()); }

  // A fresh temporary folder for each test; every file path in the tests is made inside it.
  TempFolder folder;
  std::vector<std::unique_ptr<MessageBoxSeen>> boxes;
};

TEST_F(MainWindow, StartsUntitledWithNoneLabelsAndTheItemCommandsDisabled) {
  EXPECT_EQ(Title(), "Varnex - [Noname.ppj]");
  EXPECT_EQ(Text(form->NameLabel()), "(none)");
  EXPECT_EQ(Text(form->AuthorLabel()), "(none)");
  EXPECT_EQ(form->ItemCount(), 0);
  EXPECT_FALSE(form->Modified());
  EXPECT_FALSE(form->ActionEnabled(EditItemAction));
  EXPECT_FALSE(form->ActionEnabled(RemoveItemAction));
  EXPECT_TRUE(form->ActionEnabled(NewItemAction));
  // Only checks that some time stamp was set when the window first appeared, not its exact value.
  EXPECT_GT(form->Time(), 40000.0) << "the time stamp is set when the window is first shown";

  // The outer window rectangle, frame included, is checked against the expected starting size of
  // 598 by 551.
  RECT window{};
  GetWindowRect(form->Handle(), &window);
  EXPECT_EQ(window.right - window.left, 598);
  EXPECT_EQ(window.bottom - window.top, 551);
}

TEST_F(MainWindow, OpenShowsEveryItemAsARowWithItsCaptionIconDescriptionAndDetails) {
  const std::string path = folder.File("three.ppj");
  WriteWholeFile(path, ThreeItemPlugIn());
  OpenThroughDialog(path);

  EXPECT_EQ(Title(), "Varnex - [" + path + "]");
  EXPECT_EQ(Text(form->NameLabel()), "Temp files");
  EXPECT_EQ(Text(form->AuthorLabel()), "Jo");
  EXPECT_DOUBLE_EQ(form->Time(), 46364.5);
  EXPECT_FALSE(form->Modified());
  ASSERT_EQ(form->ItemCount(), 3);
  EXPECT_EQ(RowText(0, 0), "Registry");
  EXPECT_EQ(RowText(0, 1), "Remove registry item Last in key \\Software\\Demo");
  EXPECT_EQ(RowText(1, 0), "File");
  EXPECT_EQ(RowText(1, 1), "Delete file %WINDOWS%\\demo.log");
  EXPECT_EQ(RowText(2, 0), "Folder");
  EXPECT_EQ(RowText(2, 1),
            "Delete files in folder %TEMP%\\Demo, remove empty folders automatically");
  EXPECT_EQ(RowText(0, 2), "HKEY_CURRENT_USER");
  EXPECT_EQ(RowText(1, 2), "");
  EXPECT_EQ(RowText(2, 2), "*.tmp; *.bak; empty subfolders removed");
  EXPECT_EQ(List().RowImage(0), 0);
  EXPECT_EQ(List().RowImage(1), 1);
  EXPECT_EQ(List().RowImage(2), 2);
}

// At each window width, the three column widths must add up to the list's client width, within one
// vertical scroll bar's width: never wider, never more than that much narrower.
TEST_F(MainWindow, TheColumnsFillTheListAtEveryWidth) {
  const TListView list = List();
  ASSERT_EQ(list.ColumnCount(), 3);
  for (const int width : {598, 1200}) {
    // Only the size changes; SWP_NOMOVE and SWP_NOZORDER keep the position and stacking order.
    SetWindowPos(form->Handle(), nullptr, 0, 0, width, 551, SWP_NOMOVE | SWP_NOZORDER);
    RECT inside{};
    GetClientRect(form->ListView(), &inside);
    const int columns = list.ColumnWidth(0) + list.ColumnWidth(1) + list.ColumnWidth(2);
    EXPECT_LE(inside.right - columns, GetSystemMetrics(SM_CXVSCROLL)) << width;
    EXPECT_GE(inside.right - columns, 0) << width;
  }
}

TEST_F(MainWindow, SelectingARowEnablesEditAndRemoveAndNewDisablesThemAgain) {
  const std::string path = folder.File("three.ppj");
  WriteWholeFile(path, ThreeItemPlugIn());
  OpenThroughDialog(path);
  List().SelectRow(1);
  EXPECT_TRUE(form->ActionEnabled(EditItemAction));
  EXPECT_TRUE(form->ActionEnabled(RemoveItemAction));
  // Checks the toolbar button itself as well as the action's state, so a button that does not
  // follow the action would fail here.
  EXPECT_TRUE(SendMessageA(form->Toolbar(), TB_ISBUTTONENABLED, RemoveItemAction, 0));

  Command(NewAction);
  EXPECT_EQ(form->ItemCount(), 0);
  EXPECT_FALSE(form->ActionEnabled(EditItemAction));
  EXPECT_FALSE(form->ActionEnabled(RemoveItemAction));
  EXPECT_FALSE(SendMessageA(form->Toolbar(), TB_ISBUTTONENABLED, RemoveItemAction, 0));
}

TEST_F(MainWindow, NewAsksOnlyWhenModifiedAndNoKeepsEverything) {
  const std::string path = folder.File("three.ppj");
  WriteWholeFile(path, ThreeItemPlugIn());
  OpenThroughDialog(path);

  Command(NewAction); // unmodified: no question
  EXPECT_EQ(Title(), "Varnex - [Noname.ppj]");
  // Unlike the starting window, New leaves the labels empty rather than showing "(none)".
  EXPECT_EQ(Text(form->NameLabel()), "") << "after New the labels are empty, not (none)";
  EXPECT_EQ(Text(form->AuthorLabel()), "");

  OpenThroughDialog(path);
  Modify();
  // The No answer is queued first; the question only appears because Modify marked the document
  // changed.
  const MessageBoxSeen& question = Answer(IDNO);
  Command(NewAction);
  EXPECT_EQ(question.Text, "Current plug-in not saved, continue anyway?");
  // No leaves the document as it was: items, title and modified flag are all unchanged.
  EXPECT_EQ(form->ItemCount(), 3);
  EXPECT_EQ(Title(), "Varnex - [" + path + "]");
  EXPECT_TRUE(form->Modified());

  Answer(IDYES);
  Command(NewAction);
  EXPECT_EQ(form->ItemCount(), 0);
  EXPECT_FALSE(form->Modified());
  // The opened file's time, 46364.5, must be replaced by a later one.
  EXPECT_GT(form->Time(), 46364.5) << "New stamps the current time";
}

TEST_F(MainWindow, OpenOnAModifiedPlugInAsksAndNoKeepsIt) {
  const std::string path = folder.File("three.ppj");
  WriteWholeFile(path, ThreeItemPlugIn());
  OpenThroughDialog(path);
  Modify();
  const MessageBoxSeen& question = Answer(IDNO);
  // With No, Open returns before showing its file dialog, so no file-dialog step is queued.
  Command(OpenAction); // No ends Open before its dialog
  EXPECT_EQ(question.Text, "Current plug-in not saved, continue anyway?");
  EXPECT_EQ(form->ItemCount(), 3);
  EXPECT_TRUE(form->Modified());
}

TEST_F(MainWindow, EnterOnAQuestionThatDiscardsTheChangesAnswersNo) {
  // Ctrl+X is Exit here and Cut elsewhere: Ctrl+X then Enter must keep the changes.
  const struct { UINT Command; const char* Question; } questions[] = {
      {NewAction, "Current plug-in not saved, continue anyway?"},
      {ExitAction, "The Plug-In is modified, are you sure quit without saving?"},
  };
  const std::string path = folder.File("three.ppj");
  WriteWholeFile(path, ThreeItemPlugIn());
  OpenThroughDialog(path);
  for (const auto& question : questions) {
    Modify();
    std::string asked;
    // Instead of naming a button, the step presses Enter in the active box, so the test passes
    // only if the box's default button keeps the changes.
    script.Then([&] {
      const HWND box = gui::ActiveDialog();
      // Records the text the box shows, so the test can confirm which question Enter answered.
      asked = Text(GetDlgItem(box, 0xFFFF));
      gui::PostKey(box, VK_RETURN);
    });
    Command(question.Command);
    ASSERT_EQ(asked, question.Question);
    // Exit answered by Enter must not destroy the window.
    EXPECT_TRUE(IsWindow(form->Handle())) << question.Question;
    EXPECT_EQ(form->ItemCount(), 3) << question.Question;
    EXPECT_TRUE(form->Modified()) << question.Question;
  }
}

TEST_F(MainWindow, AFileThatCannotBeOpenedShowsTheErrorAndKeepsTheLabels) {
  const std::string good = folder.File("three.ppj");
  WriteWholeFile(good, ThreeItemPlugIn());
  OpenThroughDialog(good);
  Modify();

  const std::string missing = folder.File("missing.ppj");
  // Three steps are queued in the order the windows appear: Yes to the unsaved-changes question,
  // then the file dialog, then OK on the error box.
  Answer(IDYES); // continue despite the changes
  script.Then(ChooseFile(form->Handle(), missing));
  const MessageBoxSeen& error = Answer(IDOK);
  Command(OpenAction);

  EXPECT_EQ(error.Caption, "Varnex");
  // rfind with position 0 matches only at the start, so this checks that the text begins with the
  // fixed part.
  EXPECT_EQ(error.Text.rfind("Cannot open file \"" + missing + "\". ", 0), 0u) << error.Text;
  EXPECT_GT(error.Text.size(), ("Cannot open file \"" + missing + "\". ").size())
      << "the system's reason follows";
  // The title takes the path that failed, while the labels and name keep the earlier plug-in's
  // values.
  EXPECT_EQ(Title(), "Varnex - [" + missing + "]");
  EXPECT_EQ(form->ItemCount(), 0);
  EXPECT_EQ(Text(form->NameLabel()), "Temp files");
  EXPECT_EQ(form->PlugInName(), "Temp files");
  EXPECT_TRUE(form->Modified());
}

TEST_F(MainWindow, AFileWithoutTheMagicIsReportedAndLeavesThePlugInUntitled) {
  const std::string path = folder.File("other.ppj");
  std::string bytes = ThreeItemPlugIn();
  // Overwrites the fourth byte of the "PIPJ" magic, so the file no longer reads as a plug-in.
  bytes[3] = 'X';
  WriteWholeFile(path, bytes);
  script.Then(ChooseFile(form->Handle(), path));
  const MessageBoxSeen& warning = Answer(IDOK);
  Command(OpenAction);
  EXPECT_EQ(warning.Caption, "Warning");
  EXPECT_NE(warning.Text.find("The file \"" + path + "\" is not a plug-in file; nothing was read from it."),
            std::string::npos)
      << warning.Text;
  EXPECT_EQ(Title(), "Varnex - [Noname.ppj]");
  EXPECT_EQ(form->ItemCount(), 0);
  EXPECT_EQ(Text(form->NameLabel()), "(none)");

  // Because the plug-in stays untitled, Save opens its file dialog; Cancel closes it, and the
  // other file must keep its original bytes.
  script.Then(AnswerDialog(form->Handle(), IDCANCEL)); // Save asks for a file instead of writing over the other one
  Command(SaveAction);
  EXPECT_EQ(ReadWholeFile(path), bytes);
}

TEST_F(MainWindow, AFileThatExistsButCannotBeReadLeavesThePlugInUntitled) {
  const std::string path = folder.File("busy.ppj");
  WriteWholeFile(path, ThreeItemPlugIn());
  // A pointer is needed because Answer has to be called inside the block, while the handle that
  // blocks the file is still open.
  const MessageBoxSeen* shown = nullptr;
  {
    // Another program has it open and shares it with nobody.
    unique_hfile holder(CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(holder);
    script.Then(ChooseFile(form->Handle(), path));
    shown = &Answer(IDOK);
    Command(OpenAction);
  }
  const MessageBoxSeen& error = *shown;
  EXPECT_EQ(error.Text.rfind("Cannot open file \"" + path + "\". ", 0), 0u) << error.Text;
  // The title falls back to the untitled name, so a later Save cannot write over the unreadable
  // file.
  EXPECT_EQ(Title(), "Varnex - [Noname.ppj]") << "the next Save cannot write over it";
}

TEST_F(MainWindow, TheSameHoldsForAFileNamedOnTheCommandLine) {
  const std::string notAPlugIn = folder.File("readme.txt");
  WriteWholeFile(notAPlugIn, "Just some text");
  const std::string missing = folder.File("new.ppj");
  // The two answers are queued in the order the boxes appear: first the warning for the text file,
  // then the error for the missing one.
  const MessageBoxSeen& warning = Answer(IDOK);
  const MessageBoxSeen& error = Answer(IDOK);
  TVarnexForm started;
  started.Show({notAPlugIn});
  EXPECT_EQ(Text(started.Handle()), "Varnex - [Noname.ppj]");
  TVarnexForm startedNew;
  // A missing file named at start-up is reported as an error, but its path becomes the title.
  startedNew.Show({missing});
  EXPECT_EQ(Text(startedNew.Handle()), "Varnex - [" + missing + "]")
      << "a new plug-in named on the command line keeps its name";
  EXPECT_EQ(warning.Caption, "Warning");
  EXPECT_EQ(error.Caption, "Varnex");
}

TEST_F(MainWindow, ADamagedFileKeepsItsCompleteItemsAsAnUntitledModifiedPlugIn) {
  const std::string path = folder.File("cut.ppj");
  const std::string whole = ThreeItemPlugIn();
  // Cutting 10 bytes from the end leaves the registry and file items whole and ends the file
  // inside the folder item.
  WriteWholeFile(path, whole.substr(0, whole.size() - 10)); // ends inside the folder item
  script.Then(ChooseFile(form->Handle(), path));
  const MessageBoxSeen& warning = Answer(IDOK);
  Command(OpenAction);

  EXPECT_EQ(warning.Caption, "Warning");
  EXPECT_NE(warning.Text.find(path), std::string::npos) << warning.Text;
  EXPECT_NE(warning.Text.find("2 of 3"), std::string::npos) << warning.Text;
  EXPECT_EQ(form->ItemCount(), 2);
  // The two items that were read remain, but the plug-in becomes untitled, so saving cannot
  // overwrite the damaged file.
  EXPECT_EQ(Title(), "Varnex - [Noname.ppj]") << "untitled, and modified: the document's rule";
  EXPECT_EQ(ReadWholeFile(path).size(), whole.size() - 10) << "the damaged file is untouched";
}

TEST_F(MainWindow, SaveOfATitledPlugInWritesTheSameBytesBack) {
  const std::string path = folder.File("three.ppj");
  WriteWholeFile(path, ThreeItemPlugIn());
  OpenThroughDialog(path);
  Modify();
  Command(SaveAction);
  // No step was queued, and the script must have nothing left over after the save.
  EXPECT_TRUE(script.Finished()) << "a titled plug-in is saved without a question";
  EXPECT_FALSE(form->Modified());
  // A plug-in read and then written unchanged must match the writer's bytes exactly.
  EXPECT_EQ(ReadWholeFile(path), ThreeItemPlugIn());
}

TEST_F(MainWindow, SaveOfAnUntitledPlugInAsksForAFileAndCancelChangesNothing) {
  Modify();
  // The untitled name makes Save open the file dialog, which is cancelled here.
  script.Then(AnswerDialog(form->Handle(), IDCANCEL));
  Command(SaveAction);
  EXPECT_TRUE(form->Modified());
  EXPECT_EQ(Title(), "Varnex - [Noname.ppj]");

  const std::string path = folder.File("new.ppj");
  script.Then(ChooseFile(form->Handle(), path));
  Command(SaveAction);
  EXPECT_EQ(Title(), "Varnex - [" + path + "]");
  EXPECT_FALSE(form->Modified());
  const std::string bytes = ReadWholeFile(path);
  // With no items, the saved file is exactly the header.
  ASSERT_EQ(bytes.size(), plugin::kHeaderSize) << "an empty plug-in is the header alone";
  EXPECT_EQ(bytes.substr(0, 4), "PIPJ");
  EXPECT_EQ(bytes.substr(272, 4), std::string(4, '\0'));
}

TEST_F(MainWindow, SaveAsAsksBeforeReplacingAnExistingFile) {
  const std::string path = folder.File("existing.ppj");
  WriteWholeFile(path, "old content");
  Modify();
  script.Then(ChooseFile(form->Handle(), path));
  // The Yes answer is for the confirmation the file dialog shows before it replaces an existing
  // file.
  const MessageBoxSeen& question = Answer(IDYES); // replace it
  Command(SaveAsAction);
  EXPECT_NE(question.Text.find("replace"), std::string::npos) << "the dialog asks before it replaces the file";
  EXPECT_EQ(Title(), "Varnex - [" + path + "]");
  EXPECT_FALSE(form->Modified());
  EXPECT_EQ(ReadWholeFile(path).substr(0, 4), "PIPJ");
}

// The names of the files in a folder.
std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA found{};
  // unique_hfind closes the search handle; if the search fails, the function returns an empty
  // list.
  unique_hfind find(FindFirstFileA((folder + "\\*").c_str(), &found));
  if (!find) return names;
  do {
    const std::string name = found.cFileName;
    // The "." and ".." entries are dropped, so an empty folder gives an empty list.
    if (name != "." && name != "..") names.push_back(name);
  } while (FindNextFileA(find.get(), &found));
  return names;
}

TEST_F(MainWindow, AFailedSaveShowsTheErrorAndLeavesTheOldFileTheFlagAndNothingElse) {
  const std::string path = folder.File("locked.ppj");
  const std::string old = ThreeItemPlugIn();
  WriteWholeFile(path, old);
  OpenThroughDialog(path);
  Modify();
  const MessageBoxSeen* shown = nullptr;
  {
    // Another program holds the file open without delete sharing, so it cannot be replaced.
    unique_hfile holder(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(holder);
    shown = &Answer(IDOK);
    Command(SaveAction);
  }
  // The save fails with this text, and the old bytes, the modified flag and the folder's contents
  // must all be unchanged.
  EXPECT_EQ(shown->Text.rfind("Cannot create file \"" + path + "\". ", 0), 0u) << shown->Text;
  EXPECT_TRUE(form->Modified());
  EXPECT_EQ(ReadWholeFile(path), old);
  // Checks that the save left no extra file in the folder.
  EXPECT_EQ(FilesIn(folder.Path()), std::vector<std::string>{"locked.ppj"}) << "no file left behind";
}

TEST_F(MainWindow, ASaveIntoAFolderThatCannotTakeAFileNamesTheTarget) {
  // The "gone" subfolder is never created, so the file cannot be made there.
  const std::string path = folder.File("gone\\p.ppj"); // the folder does not exist
  form->SetProjectFileName(path);
  const MessageBoxSeen& error = Answer(IDOK);
  Command(SaveAction);
  EXPECT_EQ(error.Text.rfind("Cannot create file \"" + path + "\". ", 0), 0u) << error.Text;
  // The failed save must not create the subfolder or any other entry.
  EXPECT_TRUE(FilesIn(folder.Path()).empty());
}

TEST_F(MainWindow, SaveOverAFolderIsRefusedAndKeepsWhatTheFolderHolds) {
  const std::string path = folder.File("dir.ppj");
  // A folder exists at the exact path the save targets.
  ASSERT_TRUE(CreateDirectoryA(path.c_str(), nullptr));
  WriteWholeFile(path + "\\keep.txt", "kept");
  form->SetProjectFileName(path);
  Modify();
  const MessageBoxSeen& error = Answer(IDOK);
  Command(SaveAction);
  EXPECT_EQ(error.Caption, "Varnex") << "the standard error box";
  // This error names the folder case, not the generic "Cannot create file" text.
  EXPECT_EQ(error.Text, "Cannot write \"" + path + "\": it is a folder.");
  EXPECT_TRUE(form->Modified());
  EXPECT_EQ(ReadWholeFile(path + "\\keep.txt"), "kept");
  EXPECT_EQ(FilesIn(folder.Path()), std::vector<std::string>{"dir.ppj"}) << "nothing moved or left";
}

TEST_F(MainWindow, AFolderWhosePathIsNearMaxPathSavesAndKeepsNothingElse) {
  // Nested folders until the path is 240 characters long; the plug-in's path, 246.
  std::string deep = folder.Path();
  // Each pass adds a separator and up to 40 characters, capped at 239 minus the current length.
  // From 210 characters, for example, the pass adds 1 + 29 and stops at 240; adding "\p.ppj" then
  // makes 246.
  while (deep.size() < 240) {
    deep += "\\" + std::string(std::min<std::size_t>(40, 239 - deep.size()), 'd');
    ASSERT_TRUE(CreateDirectoryA(deep.c_str(), nullptr)) << deep;
  }
  const std::string path = deep + "\\p.ppj";
  WriteWholeFile(folder.File("three.ppj"), ThreeItemPlugIn());
  OpenThroughDialog(folder.File("three.ppj"));
  // The opened plug-in is saved under the deep path without any dialog.
  form->SetProjectFileName(path);
  Command(SaveAction);
  EXPECT_TRUE(script.Finished()) << "no error";
  EXPECT_EQ(ReadWholeFile(path), ThreeItemPlugIn());
  // Only the saved file may remain in the deepest folder.
  EXPECT_EQ(FilesIn(deep), std::vector<std::string>{"p.ppj"}) << "no file left behind";
}

TEST_F(MainWindow, EndingTheSessionAsksTheCloseQuestionWhenModified) {
  // An unmodified plug-in allows the session to end without asking.
  EXPECT_EQ(SendMessageA(form->Handle(), WM_QUERYENDSESSION, 0, 0), TRUE) << "nothing to lose";
  Modify(); // and no question before
  const MessageBoxSeen& question = Answer(IDNO);
  // FALSE means the window refuses to let the session end.
  EXPECT_EQ(SendMessageA(form->Handle(), WM_QUERYENDSESSION, 0, 0), FALSE) << "No keeps the session";
  Answer(IDYES);
  EXPECT_EQ(SendMessageA(form->Handle(), WM_QUERYENDSESSION, 0, 0), TRUE);
  EXPECT_EQ(question.Text, "The Plug-In is modified, are you sure quit without saving?");
  // A Yes answer only allows the session to end; it does not destroy the window.
  EXPECT_TRUE(IsWindow(form->Handle())) << "the window itself stays until the session ends";
}

// Offsets in the three-item plug-in: the name field of the header, and the mask
// field of the folder item, its third.
constexpr std::size_t kPlugInNameOffset = 4;
// The header, then the registry and file records, then 1 + 128 + 1025 bytes into the folder record
// give the mask field's position.
constexpr std::size_t kMaskFieldOffset =
    plugin::kHeaderSize + plugin::kRegistryRecordSize + plugin::kFileRecordSize + 1 + 128 + 1025;

TEST_F(MainWindow, NamesAreCutAndMasksLeftOutWholeOnlyWhenConfirmedAndThenHeldAsSaved) {
  const std::string path = folder.File("long.ppj");
  std::string bytes = ThreeItemPlugIn();
  // A name field without a NUL: 128 characters; a mask field of 512 masks, each
  // ended by LF alone, which saving writes with CR LF: 1,536 characters.
  std::fill_n(bytes.begin() + kPlugInNameOffset, 128, 'N');
  // 512 two-byte "a\n" masks fill 1024 bytes with no NUL. Saving writes each one as "a\r\n", so
  // 512 × 3 = 1536 characters.
  for (std::size_t i = 0; i < 1024; i += 2) bytes.replace(kMaskFieldOffset + i, 2, "a\n");
  WriteWholeFile(path, bytes);
  OpenThroughDialog(path);
  // The name is read as all 128 characters because the field has no NUL.
  ASSERT_EQ(form->PlugInName(), std::string(128, 'N'));
  Modify();

  const MessageBoxSeen& question = Answer(IDNO);
  Command(SaveAction);
  EXPECT_EQ(question.Text,
            "Some texts are too long for the plug-in file:\n\n"
            "Plug-in, Name: 128 characters, at most 127\n"
            "Item 3, Masks: 1536 characters, at most 1023; the last 171 of 512 masks are left out\n"
            "\nSave them shortened to fit?");
  EXPECT_TRUE(form->Modified()) << "No writes nothing";
  EXPECT_EQ(ReadWholeFile(path), bytes);

  Answer(IDYES);
  Command(SaveAction);
  EXPECT_FALSE(form->Modified());
  std::string masks;
  // The 341 masks that fit give 341 × 3 = 1023 characters, followed by the NUL, which fills the
  // 1024-byte field.
  for (int i = 0; i < 341; ++i) masks += "a\r\n";
  const std::string saved = ReadWholeFile(path);
  // The name is cut to 127 characters so the NUL fits in the 128-byte field.
  EXPECT_EQ(saved.substr(kPlugInNameOffset, 128), std::string(127, 'N') + '\0');
  EXPECT_EQ(saved.substr(kMaskFieldOffset, 1024), masks + '\0') << "whole masks, never one cut";
  // Offset 132 is the end of the name field (4 + 128); everything from there up to the masks must
  // be written back unchanged.
  EXPECT_EQ(saved.substr(132, kMaskFieldOffset - 132), bytes.substr(132, kMaskFieldOffset - 132))
      << "the rest is written as it was read";
  EXPECT_EQ(Text(form->NameLabel()), std::string(127, 'N')) << "the plug-in holds what was saved";

  // No answer is queued, so any question here would have nothing to answer it.
  Command(SaveAction); // what was saved fits: a question would fail the test
  EXPECT_EQ(ReadWholeFile(path), saved);
}

TEST_F(MainWindow, APathOrKeyThatDoesNotFitIsNeverShortenedAndNothingIsSaved) {
  const std::string path = folder.File("key.ppj");
  std::string bytes = ThreeItemPlugIn();
  // The registry item's key path field without a NUL: 256 characters. Cut to fit, a
  // key path can name the parent of the key the author meant.
  std::fill_n(bytes.begin() + plugin::kHeaderSize + 1 + 128 + 4, 256, 'K');
  std::fill_n(bytes.begin() + kPlugInNameOffset, 128, 'N');
  WriteWholeFile(path, bytes);
  OpenThroughDialog(path);
  Modify();

  // No question and no file dialog, only the error box each time.
  for (const UINT command : {SaveAction, SaveAsAction}) {
    const MessageBoxSeen& error = Answer(IDOK);
    Command(command);
    EXPECT_EQ(error.Caption, "Varnex");
    EXPECT_NE(error.Text.find("\nItem 1, Key path: 256 characters, at most 255\n"), std::string::npos)
        << error.Text;
  }
  EXPECT_TRUE(form->Modified());
  // Neither command changes the file name.
  EXPECT_EQ(form->FileName(), path);
  EXPECT_EQ(ReadWholeFile(path), bytes) << "nothing is written";
  EXPECT_EQ(form->PlugInName(), std::string(128, 'N')) << "nor is anything shortened";
}

TEST_F(MainWindow, CloseAsksOnlyWhenModified) {
  Modify();
  const MessageBoxSeen& question = Answer(IDNO);
  // Closing from the close box asks the same question as Exit, and No keeps the window.
  SendMessageA(form->Handle(), WM_CLOSE, 0, 0);
  EXPECT_EQ(question.Text, "The Plug-In is modified, are you sure quit without saving?");
  EXPECT_TRUE(IsWindow(form->Handle()));

  Answer(IDYES);
  // The handle is saved first, because once the window is destroyed only the saved value can be
  // checked.
  const HWND handle = form->Handle();
  Command(ExitAction);
  EXPECT_FALSE(IsWindow(handle)) << "Exit closes the window as its close box does";
}

TEST_F(MainWindow, TheStatusBarShowsTheHintOfTheHighlightedMenuEntryAndButton) {
  // Sends a highlight notice for the Open entry, as the menu does when the pointer moves over it;
  // the lParam is the window's menu.
  SendMessageA(form->Handle(), WM_MENUSELECT, MAKEWPARAM(OpenAction, MF_HILITE),
               reinterpret_cast<LPARAM>(GetMenu(form->Handle())));
  EXPECT_EQ(gui::StatusText(form->StatusBar(), 0), "Open a plug-in from your disk");
  SendMessageA(form->Handle(), WM_MENUSELECT, MAKEWPARAM(PreviewSizeAction, MF_HILITE),
               reinterpret_cast<LPARAM>(GetMenu(form->Handle())));
  EXPECT_EQ(gui::StatusText(form->StatusBar(), 0), "Show how many size can be free on current plug-in");
  // This is the notice the system sends when the menu closes; the status text must be cleared.
  SendMessageA(form->Handle(), WM_MENUSELECT, MAKEWPARAM(0xFFFF, 0xFFFF), 0);
  EXPECT_EQ(gui::StatusText(form->StatusBar(), 0), "");

  // TB_SETHOTITEM takes a button index, so the Save command is first turned into its index.
  const int saveButton = static_cast<int>(SendMessageA(form->Toolbar(), TB_COMMANDTOINDEX, SaveAction, 0));
  SendMessageA(form->Toolbar(), TB_SETHOTITEM, saveButton, 0);
  EXPECT_EQ(gui::StatusText(form->StatusBar(), 0), "Save plug-in to disk");
  // An index of -1 removes the hot item, which must also clear the status text.
  SendMessageA(form->Toolbar(), TB_SETHOTITEM, static_cast<WPARAM>(-1), 0);
  EXPECT_EQ(gui::StatusText(form->StatusBar(), 0), "");
}

TEST_F(MainWindow, TheToolbarHasItsButtonsInOrderWithTheirCaptions) {
  // A 0 entry marks a separator; the loop compares separators as 0, whatever command id they hold.
  const UINT expected[] = {NewAction, 0, OpenAction, SaveAction, 0, NewItemAction, RemoveItemAction, 0, PropertiesAction};
  ASSERT_EQ(SendMessageA(form->Toolbar(), TB_BUTTONCOUNT, 0, 0), 9);
  for (int i = 0; i < 9; ++i) {
    TBBUTTON button{};
    SendMessageA(form->Toolbar(), TB_GETBUTTON, i, reinterpret_cast<LPARAM>(&button));
    EXPECT_EQ(static_cast<UINT>(button.fsStyle & BTNS_SEP ? 0 : button.idCommand), expected[i]) << i;
  }
  char caption[64] = {};
  // TB_GETBUTTONTEXTA looks the button up by command id; the 64-byte buffer is reused for both
  // captions.
  SendMessageA(form->Toolbar(), TB_GETBUTTONTEXTA, RemoveItemAction, reinterpret_cast<LPARAM>(caption));
  EXPECT_STREQ(caption, "&Remove");
  SendMessageA(form->Toolbar(), TB_GETBUTTONTEXTA, NewItemAction, reinterpret_cast<LPARAM>(caption));
  EXPECT_STREQ(caption, "&New Item");
}

} // namespace
