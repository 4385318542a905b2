// The preview command on a real folder tree and a real registry key: its figures item
// by item, the list of what was found, and its totals against the editor's preview
// window over the same plug-in; and the built ppj.exe as a user runs it.

#include "cleanobjs/CleanFile.h"
#include "cleanobjs/CleanItems.h"
#include "plugin/JsonForm.h"
#include "plugin/PlugInRecords.h"
#include "ppj/CleanCommand.h"
#include "ppj/PreviewCommand.h"
#include "preview/ItemByItemCollection.h"
#include "framework/KiloBytes.h"
#include "preview/PlugInPreviewFormUnit.h"
#include "tests/support/PeImage.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestKey.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <stdexcept>

using namespace plugin;

namespace {

// The root value stored in each registry item below; the list shows its keys under
// HKEY_CURRENT_USER.
constexpr std::uint32_t kCurrentUser = 0x80000001;

void MakeFile(const std::string& path, std::size_t size) { WriteWholeFile(path, std::string(size, 'x')); }

// Splits at LF and drops a trailing CR, so text with either line end gives the same lines; a last
// line without LF is kept.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

struct ItemRow {
  std::int64_t Files = 0, Values = 0, Keys = 0;
  std::string FileKb, ValueKb;
};

// The rows under the legend and the heading, up to the blank line before the totals.
std::vector<ItemRow> ItemRows(const std::vector<std::string>& lines) {
  std::vector<ItemRow> rows;
  // Rows begin at index 2, after the legend and the heading, and end at the first empty line; each
  // must start with its item number, counting from 1.
  for (std::size_t i = 2; i < lines.size() && !lines[i].empty(); ++i) {
    std::istringstream fields(lines[i]);
    int number = 0;
    ItemRow row;
    // Fields are split at whitespace, and the kilobyte columns are kept as text so they can be
    // compared exactly with FormatKiloBytes.
    fields >> number >> row.Files >> row.FileKb >> row.Values >> row.ValueKb >> row.Keys;
    EXPECT_EQ(number, static_cast<int>(rows.size()) + 1) << lines[i];
    rows.push_back(row);
  }
  return rows;
}

struct Listed {
  int Item = 0;
  std::string Kind, Path;
  std::int64_t Size = 0;
};

// The CSV rows; paths here hold no quotes or commas.
std::vector<Listed> ListedRows(const std::string& csv) {
  std::vector<Listed> rows;
  const std::vector<std::string> lines = Lines(csv);
  EXPECT_EQ(lines.at(0), "item,kind,path,size");
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    const std::size_t kindEnd = line.find(',');
    // A row reads item,kind,"path",size: the first comma ends the item, the ," after it opens the
    // path, and the last ", closes it. For example, 1,file,"C:\t\a.tmp",1500 gives item 1, kind
    // file, that path and size 1500.
    const std::size_t pathStart = line.find(",\"", kindEnd + 1);
    const std::size_t pathEnd = line.rfind("\",");
    Listed row;
    row.Item = std::stoi(line.substr(0, kindEnd));
    row.Kind = line.substr(kindEnd + 1, pathStart - kindEnd - 1);
    row.Path = line.substr(pathStart + 2, pathEnd - pathStart - 2);
    row.Size = std::stoll(line.substr(pathEnd + 2));
    rows.push_back(row);
  }
  return rows;
}

// Reads at most 63 characters of an edit control's text, with room left for the NUL.
std::string EditText(HWND edit) {
  char text[64] = {};
  GetWindowTextA(edit, text, sizeof text);
  return text;
}

class PreviewCommand : public ::testing::Test {
protected:
  // Three .tmp files at depths 0, 1 and 2, plus b.log, and three values, one of them in the subkey
  // Sub; the sums checked below take the files as 1500, 3000, 2049 and 700 bytes and the values as
  // 100, 2000 and 5000.
  void SetUp() override {
    MakeFile(Folder.File("a.tmp"), 1500);
    MakeFile(Folder.File("b.log"), 700);
    CreateDirectoryA(Folder.File("sub").c_str(), nullptr);
    MakeFile(Folder.File("sub\\c.tmp"), 3000);
    CreateDirectoryA(Folder.File("sub\\deeper").c_str(), nullptr);
    MakeFile(Folder.File("sub\\deeper\\d.tmp"), 2049);
    Key.SetValue("", "One", 100);
    Key.SetValue("", "Two", 2000);
    Key.SetValue("Sub", "Three", 5000);

    PlugInRecords records;
    records.Header = PlugInHeader{"Preview", "Tester", 46000.0, 0};
    // These six items in this order give the six rows checked: tree finds the three .tmp files,
    // log finds b.log, values finds One and Two, branch finds Sub and its value Three, one finds
    // One again, and missing finds nothing.
    records.Items = {
        ItemRecord{"tree", FolderBody{FolderPathPart{Folder.Path(), 0}, {"*.tmp"}}},
        ItemRecord{"log", FileBody{Folder.File("b.log")}},
        ItemRecord{"values", RegistryBody{kCurrentUser, Key.Path(), "", RegistryKind::AllValues}},
        ItemRecord{"branch", RegistryBody{kCurrentUser, Key.Sub("Sub"), "", RegistryKind::WholeKey}},
        // Typed as the key picker writes it, "\Software\...": listed with one separator.
        ItemRecord{"one", RegistryBody{kCurrentUser, "\\" + Key.Path(), "One", RegistryKind::Value}},
        ItemRecord{"missing", FileBody{Folder.File("none.txt")}},
    };
    const std::vector<std::uint8_t> bytes = EncodePlugIn(records);
    WriteWholeFile(PlugIn, std::string(bytes.begin(), bytes.end()));
  }

  // The totals of the editor's preview window over the same file.
  std::vector<std::string> EditorTotals() {
    // The plug-in is read back from disk so that the editor's window sees the same bytes
    // RunPreview reads.
    TMemoryStream stream([this] {
      const std::string bytes = ReadWholeFile(PlugIn);
      return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
    }());
    PlugInRecords records;
    ReadPlugInRecords(stream, records);
    // items owns the clean objects for the whole function; the list is given only their raw
    // pointers.
    std::vector<std::unique_ptr<TCleanObj>> items;
    for (const ItemRecord& record : records.Items) items.push_back(MakeCleanItem(record));
    auto list = std::make_unique<TCleanObjList>();
    for (const auto& item : items) list->Add(item.get());
    TPlugInPreviewForm form(nullptr);
    form.SetCleanObjList(std::move(list));
    // The edit boxes are read only after WaitForCollect has returned, with a wait of at most
    // 20000.
    form.StartCollect();
    EXPECT_TRUE(form.WaitForCollect(20000));
    // Each figure gets the same label the command prints, so the vector can be compared with the
    // command's total lines directly.
    return {"Total file size: " + EditText(form.FileSizeEdit()),
            "Total file count: " + EditText(form.FileCountEdit()),
            "Total registry item size: " + EditText(form.RegSizeEdit()),
            "Total registry item count: " + EditText(form.RegCountEdit())};
  }

  TempFolder Folder;
  TestKey Key;
  std::string PlugIn = Folder.File("p.ppj");
  std::string List = Folder.File("found.csv");
};

TEST_F(PreviewCommand, FiguresItemByItemAddUpToTheTotalsOfTheEditorsPreviewWindow) {
  std::ostringstream out, err;
  // Passing a list path asks for found.csv as well as the table.
  ASSERT_EQ(RunPreview(PreviewOptions{PlugIn, List}, out, err), 0) << err.str();
  const std::vector<std::string> lines = Lines(out.str());
  const std::vector<ItemRow> rows = ItemRows(lines);
  ASSERT_EQ(rows.size(), 6u) << out.str();

  const std::vector<std::int64_t> files{3, 1, 0, 0, 0, 0}, values{0, 0, 2, 1, 1, 0}, keys{0, 0, 0, 1, 0, 0};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].Files, files[i]) << "files of item " << i + 1;
    EXPECT_EQ(rows[i].Values, values[i]) << "values of item " << i + 1;
    EXPECT_EQ(rows[i].Keys, keys[i]) << "keys of item " << i + 1;
  }

  // Every file, value and whole key found, with its item: the sizes add up to each item's row.
  const std::vector<Listed> listed = ListedRows(ReadWholeFile(List));
  std::map<int, std::int64_t> bytes;
  std::map<int, std::int64_t> count;
  std::int64_t fileBytes = 0, valueBytes = 0;
  for (const Listed& row : listed) {
    // Sizes and counts are summed for each item number, and for each kind across all items: file
    // rows go to fileBytes and every other kind to valueBytes.
    bytes[row.Item] += row.Size;
    ++count[row.Item];
    (row.Kind == "file" ? fileBytes : valueBytes) += row.Size;
  }
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int item = static_cast<int>(i) + 1;
    // An item's list rows equal its files, values and keys together; its byte sum matches the file
    // column when it found files, and the value column otherwise.
    EXPECT_EQ(count[item], rows[i].Files + rows[i].Values + rows[i].Keys)
        << "listed entries of item " << item;
    EXPECT_EQ(FormatKiloBytes(bytes[item]), rows[i].Files ? rows[i].FileKb : rows[i].ValueKb)
        << "kilobytes of item " << item;
  }
  EXPECT_EQ(fileBytes, 1500 + 3000 + 2049 + 700);
  // One's 100 bytes count twice because items 3 and 5 both find it.
  EXPECT_EQ(valueBytes, 100 + 2000 + 5000 + 100);

  // Full paths, each file in its own folder.
  std::vector<std::string> paths;
  for (const Listed& row : listed) paths.push_back(row.Path);
  for (const std::string& expected :
       {Folder.File("a.tmp"), Folder.File("sub\\c.tmp"), Folder.File("sub\\deeper\\d.tmp"),
        Folder.File("b.log"), "HKEY_CURRENT_USER\\" + Key.Path() + "\\One",
        "HKEY_CURRENT_USER\\" + Key.Sub("Sub"),
        "HKEY_CURRENT_USER\\" + Key.Sub("Sub") + "\\Three"})
    EXPECT_NE(std::find(paths.begin(), paths.end(), expected), paths.end()) << expected;
  // The list runs in item order and item 6 finds nothing, so the last row belongs to item 5.
  EXPECT_EQ(listed.back().Path, "HKEY_CURRENT_USER\\" + Key.Path() + "\\One") << "item 5's";

  EXPECT_EQ(lines.back(), "Total registry key count: 1");
  // The four lines before the last are the totals the editor's window shows; the last line, the
  // key count, has no box there.
  const std::vector<std::string> totals(lines.end() - 5, lines.end() - 1);
  EXPECT_EQ(totals, EditorTotals());
  EXPECT_EQ(totals[0], "Total file size: " + FormatKiloBytes(fileBytes));
  EXPECT_EQ(totals[1], "Total file count: 4");
}

TEST_F(PreviewCommand, AListThatIsAFolderOrThePlugInItselfIsRefusedBeforeAnythingIsFound) {
  // The plug-in's bytes are kept to check that neither command writes over them.
  const std::string folder = Folder.File("lists"), plugIn = ReadWholeFile(PlugIn);
  ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
  WriteWholeFile(folder + "\\keep.csv", "kept");
  const std::pair<std::string, std::string> lists[] = {
      {folder, "ppj: cannot write \"" + folder + "\": it is a folder\n"},
      {PlugIn, "ppj: \"" + PlugIn + "\" is the input itself: give another output\n"}};
  // Both commands must refuse before searching: status 2, nothing on out, keep.csv and the plug-in
  // unchanged, and a.tmp still there even when clean runs.
  for (const bool clean : {false, true}) {
    for (const auto& [list, error] : lists) {
      std::ostringstream out, err;
      EXPECT_EQ(clean ? RunClean(CleanOptions{PlugIn, list, true}, out, err)
                      : RunPreview(PreviewOptions{PlugIn, list}, out, err), 2) << list;
      EXPECT_EQ(err.str(), error);
      EXPECT_EQ(out.str(), "") << "nothing searched";
      EXPECT_EQ(ReadWholeFile(folder + "\\keep.csv"), "kept");
      EXPECT_EQ(ReadWholeFile(PlugIn), plugIn);
      EXPECT_NE(GetFileAttributesA(Folder.File("a.tmp").c_str()), INVALID_FILE_ATTRIBUTES) << "nothing deleted";
    }
  }
}

TEST_F(PreviewCommand, AnItemsFailuresAreNamedWithTheItemAndADamagedFileIsPreviewedAsFarAsRead) {
  // With One deleted, item 5 fails; cutting 100 bytes makes the file end inside item 6, so only
  // five rows remain.
  Key.DeleteValue("", "One");
  std::string bytes = ReadWholeFile(PlugIn);
  bytes.resize(bytes.size() - 100); // ends inside the last item
  WriteWholeFile(PlugIn, bytes);

  std::ostringstream out, err;
  // Status 1 for a preview that ran but met failures or damage; status 2 once the file cannot be
  // read as a plug-in at all.
  EXPECT_EQ(RunPreview(PreviewOptions{PlugIn, ""}, out, err), 1);
  EXPECT_EQ(ItemRows(Lines(out.str())).size(), 5u) << out.str();
  EXPECT_NE(err.str().find("damaged"), std::string::npos) << err.str();
  EXPECT_NE(err.str().find("ppj: item 5: Value name [One] can not be found"), std::string::npos)
      << err.str();
  EXPECT_FALSE(GetFileAttributesA(List.c_str()) != INVALID_FILE_ATTRIBUTES) << "no list asked for";

  WriteWholeFile(PlugIn, "not a plug-in");
  EXPECT_EQ(RunPreview(PreviewOptions{PlugIn, ""}, out, err), 2);
}

TEST_F(PreviewCommand, TheJsonFormIsPreviewedAndCleanedAsItsPlugInFile) {
  // The JSON is made from the plug-in as read, so both inputs hold the same items.
  TMemoryStream stream([this] {
    const std::string bytes = ReadWholeFile(PlugIn);
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
  }());
  PlugInRecords records;
  ReadPlugInRecords(stream, records);
  const std::string json = Folder.File("p.json");
  WriteWholeFile(json, PlugInToJson(records));
  for (const bool clean : {false, true}) {
    // outputs[false] holds the .ppj run's text and outputs[true] the .json run's, and the two must
    // be equal.
    std::string outputs[2];
    for (const bool fromJson : {false, true}) {
      std::ostringstream out, err;
      const std::string input = fromJson ? json : PlugIn;
      // Without --yes and a terminal, clean deletes nothing.
      const int status = clean ? RunClean(CleanOptions{input, ""}, out, err)
                               : RunPreview(PreviewOptions{input, ""}, out, err);
      EXPECT_EQ(status, 0) << err.str();
      outputs[fromJson] = out.str();
    }
    EXPECT_EQ(outputs[1], outputs[0]) << (clean ? "clean" : "preview");
    EXPECT_NE(outputs[1].find("Total file count: 4"), std::string::npos) << outputs[1];
  }
}

// An item that finds one file and then, when told to, raises as a failing scan would.
class TScriptedItem : public TCleanFile {
public:
  // The empty path goes unused, since CollectInfo is overridden and never searches.
  explicit TScriptedItem(bool raise) : TCleanFile("scripted", ""), FRaise(raise) {}
  void CollectInfo() override {
    TSearchRec found;
    found.Name = "found.tmp";
    found.Size = 2048;
    // One 2048-byte file is reported before the throw, so even the failing item has a count.
    SendFileFound(found);
    if (FRaise) throw std::runtime_error("scan failed");
  }

private:
  bool FRaise;
};

TEST(ItemByItemCollection, AnItemThatRaisesEndsTheRunAsItEndsTheEditorsPreview) {
  TScriptedItem first(false), failing(true), after(false);
  // The middle item raises: collection stops there, keeps that item's partial figures, skips the
  // third item, and records one note carrying item number 2.
  const CollectionResult result = CollectItemByItem({&first, &failing, &after}, false, nullptr);
  ASSERT_EQ(result.Items.size(), 2u) << "the item after the failing one is not collected";
  EXPECT_EQ(result.Items[1].Files, 1) << "what the failing item found before it raised counts";
  EXPECT_TRUE(result.EndedByError);
  ASSERT_EQ(result.Notes.size(), 1u);
  EXPECT_EQ(result.Notes[0].ItemNumber, 2);

  auto list = std::make_unique<TCleanObjList>();
  // The same three objects in the editor's preview window: it counts the files of first and
  // failing before stopping, 2 in all, the same as the command.
  for (TCleanObj* item : {&first, &failing, &after}) list->Add(item);
  TPlugInPreviewForm form(nullptr);
  form.SetCleanObjList(std::move(list));
  form.StartCollect();
  ASSERT_TRUE(form.WaitForCollect(20000));
  EXPECT_EQ(form.FileCount(), 2) << "the editor's preview counts the same files";
}

// Counts the windows this thread makes while it lives.
class WindowsMade {
public:
  // FCount is static because the hook procedure gets no object, so the constructor sets it back to
  // 0; each window created on this thread raises it.
  WindowsMade() : FHook(SetWindowsHookExA(WH_CBT, &Count, nullptr, GetCurrentThreadId())) { FCount = 0; }
  ~WindowsMade() { UnhookWindowsHookEx(FHook); }
  bool Hooked() const { return FHook != nullptr; }
  int Count() const { return FCount; }

private:
  // HCBT_CREATEWND comes before each window is made; the call is passed on so that any other hooks
  // still run.
  static LRESULT CALLBACK Count(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_CREATEWND) ++FCount;
    return CallNextHookEx(nullptr, code, wParam, lParam);
  }
  HHOOK FHook;
  static inline int FCount = 0;
};

TEST_F(PreviewCommand, PreviewAndCleanMakeNoWindow) {
  // Without a display (a console session, CI, SSH) no window can be made: Wine says
  // "Class does not exist".
  MakeFile(Folder.File("gone.tmp"), 10);
  const std::string plugIn = Folder.File("clean.ppj");
  // A plug-in with one item naming gone.tmp alone, so clean has exactly one file to delete.
  const std::vector<std::uint8_t> bytes = EncodePlugIn(
      PlugInRecords{PlugInHeader{"Clean", "Tester", 46000.0, 1}, {ItemRecord{"", FileBody{Folder.File("gone.tmp")}}}});
  WriteWholeFile(plugIn, std::string(bytes.begin(), bytes.end()));
  std::ostringstream out, err;
  WindowsMade made;
  ASSERT_TRUE(made.Hooked());
  EXPECT_EQ(RunPreview(PreviewOptions{PlugIn, ""}, out, err), 0) << err.str();
  EXPECT_EQ(RunClean(CleanOptions{plugIn, "", true, nullptr}, out, err), 0) << err.str();
  // gone.tmp being gone shows that clean did its work while the hook was counting.
  EXPECT_EQ(GetFileAttributesA(Folder.File("gone.tmp").c_str()), INVALID_FILE_ATTRIBUTES) << out.str();
  EXPECT_EQ(made.Count(), 0);
}

// ppj.exe beside this test, run with its output in a file.
struct ProgramRun {
  DWORD ExitCode = 0;
  std::string Output;
};

// ppj.exe is looked for in this test executable's folder, taking the path up to and including its
// last backslash.
std::string PpjBesideThisTest() {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  const std::string program = path;
  return program.substr(0, program.find_last_of('\\') + 1) + "ppj.exe";
}

ProgramRun RunPpj(const std::string& arguments, const TempFolder& folder) {
  const std::string program = PpjBesideThisTest();
  // A file of its own for each run: under Wine the last run's file can still be held
  // open for a moment after its ppj.exe has ended, so that making it anew fails with a
  // sharing violation and the next run's output would go nowhere.
  static int runs = 0;
  const std::string outputPath = folder.File("output" + std::to_string(++runs) + ".txt");
  // The inheritable handle serves as both standard output and standard error, so the file holds
  // both streams together.
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  // CREATE_NEW fails if the file already exists, which numbering each run avoids; FILE_SHARE_READ
  // lets the file be read while the handle is open.
  HANDLE output = CreateFileA(outputPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit,
                              CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (output == INVALID_HANDLE_VALUE) {
    ADD_FAILURE() << "no file for ppj.exe's output: " << GetLastError();
    return {};
  }
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = output;
  startup.hStdError = output;
  PROCESS_INFORMATION process{};
  // The program path is quoted as the first word because its folder may hold spaces; the arguments
  // go in as given, so callers quote their own paths.
  std::string commandLine = "\"" + program + "\" " + arguments;
  ProgramRun run;
  if (CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW,
                     nullptr, nullptr, &startup, &process)) {
    // Waits up to 60 seconds, then reads the exit code whatever the wait returned.
    WaitForSingleObject(process.hProcess, 60000);
    GetExitCodeProcess(process.hProcess, &run.ExitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  } else {
    ADD_FAILURE() << "ppj.exe did not start: " << GetLastError();
  }
  // This process's handle is closed before the file is read back.
  CloseHandle(output);
  run.Output = ReadWholeFile(outputPath);
  return run;
}

TEST_F(PreviewCommand, TheProgramRunsEachCommandWithItsExitStatus) {
  // --help must exit 0 and name each of the seven commands.
  const ProgramRun help = RunPpj("--help", Folder);
  EXPECT_EQ(help.ExitCode, 0u);
  for (const char* command : {"dump", "build", "lint", "preview", "clean", "import", "export"})
    EXPECT_NE(help.Output.find(command), std::string::npos) << command << " in:\n" << help.Output;

  const std::string json = Folder.File("p.json"), rebuilt = Folder.File("q.ppj");
  // dump and then build through the program must give the plug-in back byte for byte.
  EXPECT_EQ(RunPpj("dump \"" + PlugIn + "\" -o \"" + json + "\"", Folder).ExitCode, 0u);
  EXPECT_EQ(RunPpj("build \"" + json + "\" -o \"" + rebuilt + "\"", Folder).ExitCode, 0u);
  EXPECT_EQ(ReadWholeFile(rebuilt), ReadWholeFile(PlugIn)) << "dump and build give the bytes back";
  EXPECT_EQ(RunPpj("lint \"" + PlugIn + "\"", Folder).ExitCode, 0u);
  // cmd.exe leaves a wildcard to the program, which expands it as a shell would.
  const ProgramRun both = RunPpj("lint " + Folder.File("*.ppj"), Folder);
  EXPECT_EQ(both.ExitCode, 0u) << both.Output;

  // The INI rules, through Windows' own code page conversion: "\xC3\xA9" is U+00E9.
  WriteWholeFile(Folder.File("rules.ini"), "[Caf\xC3\xA9 *]\r\nFileKey1=%Temp%\\Caf\xC3\xA9|*.tmp|RECURSE\r\n");
  const ProgramRun imported = RunPpj("import \"" + Folder.File("rules.ini") + "\" -o \"" + Folder.File("out") + "\"", Folder);
  EXPECT_EQ(imported.ExitCode, 0u) << imported.Output;
  // The é in the entry name becomes _ in the file name, while the folder inside the plug-in keeps
  // é as the single byte \xE9.
  EXPECT_NE(ReadWholeFile(Folder.File("out\\Caf_.ppj")).find("%WINTEMP%\\Caf\xE9"), std::string::npos)
      << "the folder in code page 1252: " << imported.Output;
  const ProgramRun exported = RunPpj("export \"" + Folder.File("out\\Caf_.ppj") + "\"", Folder);
  EXPECT_EQ(exported.ExitCode, 0u) << exported.Output;
  // Export prints the rules to standard output in UTF-8 again, with CR LF line ends.
  EXPECT_NE(exported.Output.find("FileKey1=%Temp%\\Caf\xC3\xA9|*.tmp|RECURSE\r\n"), std::string::npos)
      << exported.Output;

  const ProgramRun preview = RunPpj("preview \"" + PlugIn + "\"", Folder);
  EXPECT_EQ(preview.ExitCode, 0u) << preview.Output;
  EXPECT_NE(preview.Output.find("Total file count: 4"), std::string::npos) << preview.Output;
  // When output goes to a file, no progress line starting with CR is written.
  EXPECT_EQ(preview.Output.find("\rItem"), std::string::npos) << "no progress line into a file";
  const ProgramRun report = RunPpj("preview --format json --entries \"" + PlugIn + "\"", Folder);
  EXPECT_EQ(report.ExitCode, 0u) << report.Output;
  // --format json gives an object whose first key is items; --entries without it exits 2.
  EXPECT_EQ(report.Output.rfind("{\n  \"items\": [", 0), 0u) << report.Output;
  EXPECT_NE(report.Output.find("\"kind\": \"registry key\""), std::string::npos) << report.Output;
  EXPECT_EQ(RunPpj("preview --entries \"" + PlugIn + "\"", Folder).ExitCode, 2u) << "entries are JSON's";

  // A missing input and an unknown command both exit 2.
  EXPECT_EQ(RunPpj("lint \"" + Folder.File("none.ppj") + "\"", Folder).ExitCode, 2u);
  EXPECT_EQ(RunPpj("frobnicate", Folder).ExitCode, 2u);
}

TEST_F(PreviewCommand, TheProgramGivesTheProjectsVersion) {
  const ProgramRun version = RunPpj("--version", Folder);
  EXPECT_EQ(version.ExitCode, 0u);
  EXPECT_EQ(version.Output, "ppj " EXPECTED_VERSION "\n") << "EXPECTED_VERSION is CMake's";
}

TEST(PpjProgram, IsMarkedAwareOfTerminalServices) {
  // Unmarked, it would be given a private Windows folder on a Remote Desktop host.
  const PeNames program = ReadPeNames(PpjBesideThisTest());
  ASSERT_TRUE(program.Valid);
  // The TERMINAL_SERVER_AWARE bit must be set in the executable's DllCharacteristics field.
  EXPECT_NE(program.DllCharacteristics & IMAGE_DLLCHARACTERISTICS_TERMINAL_SERVER_AWARE, 0u);
}

} // namespace
