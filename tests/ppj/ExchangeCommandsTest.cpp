/*
 * Runs the import and export commands in a fresh folder per test and checks their exit statuses,
 * what they print to the captured output and error streams, and the files they leave. The fixture
 * fills in the input and output paths and clears both streams before each run, so each assertion
 * sees only that run's text. Import turns INI rules into plug-ins, and with Json into JSON files
 * too, all in out/. Export turns a plug-in back into rules. The last test chains the two to check
 * that every item export kept survives the round trip.
 */
#include "ppj/ExchangeCommands.h"

#include "plugin/JsonForm.h"
#include "ppj/FileOutput.h"
#include "ppj/TextCommands.h"
#include "tests/plugin/RecordBuilders.h"
#include "tests/ppj/CommandFolder.h"

#include <algorithm>

using namespace plugin;

namespace {

class ExchangeCommands : public CommandFolder {
protected:
  // An empty Input defaults to rules.ini in the test's folder, and OutputFolder is always out
  // there, so later runs in one test meet the files that earlier runs wrote.
  int Import(ImportOptions options) {
    // Both streams are emptied first so the checks after each run compare against that run's text
    // alone.
    Out.str("");
    Err.str("");
    if (options.Input.empty()) options.Input = PathOf("rules.ini");
    options.OutputFolder = PathOf("out");
    return RunImport(options, Out, Err);
  }
  // An empty output passes an empty path, which the export test shows sends the rules to Out
  // instead of a file; the code page is always kDefaultCodePage.
  int Export(const std::string& input, const std::string& output = {}, bool strict = false) {
    Out.str("");
    Err.str("");
    return RunExport(ExportOptions{PathOf(input), output.empty() ? "" : PathOf(output),
                                   kDefaultCodePage, strict},
                     Out, Err);
  }
};

const char* const kRules =
    "[Foo/Bar *]\nRegKey1=HKCU\\Software\\Foo\nFileKey1=%ProgramFiles%\\Foo|a.log\n"
    "[Foo_Bar *]\nFileKey1=%Temp%\\Foo|*.tmp|RECURSE\n";

TEST_F(ExchangeCommands, ImportWritesOnePlugInAnEntryAndReplacesNothingUnasked) {
  Write("rules.ini", std::string(kRules));
  // With no options every entry is imported, and Out lists the written files one per line in entry
  // order.
  ASSERT_EQ(Import({}), kExitSuccess) << Err.str();
  const std::string written = PathInFolder(PathOf("out"), "Foo_Bar.ppj");
  EXPECT_EQ(Out.str(), written + "\n" + PathInFolder(PathOf("out"), "Foo_Bar (2).ppj") + "\n");
  // Three keys in all: RegKey1 and the second entry's FileKey1 are carried over whole, and the
  // first entry's FileKey1 is left out.
  EXPECT_EQ(Err.str(), "ppj: " + PathOf("rules.ini") +
                           ":3: [Foo/Bar *] FileKey1: left out: a 32-bit cleaner finds "
                           "%ProgramFiles% in \"Program Files (x86)\", a 64-bit one does not\n"
                           "ppj: 2 of 2 entries carried over, 0 left out; 2 keys carried over "
                           "whole, 0 in part, 1 left out; "
                           "2 plug-ins written\n");
  // Each plug-in written must pass lint with no findings; lint's output is shown on failure.
  for (const char* name : {"out/Foo_Bar.ppj", "out/Foo_Bar (2).ppj"}) {
    std::ostringstream lintOut, lintErr;
    EXPECT_EQ(RunLint({{PathOf(name)}, false}, lintOut, lintErr), kExitSuccess)
        << name << ": " << lintOut.str();
  }

  // A file already stands at the first output name: with Strict, import keeps it, says so, and
  // returns kExitFindings because the refused write counts as left out.
  Write("out/Foo_Bar.ppj", std::string("mine"));
  EXPECT_EQ(Import({.Strict = true}), kExitFindings) << "left out, and not replaced";
  EXPECT_EQ(Read("out/Foo_Bar.ppj"), "mine");
  EXPECT_NE(Err.str().find(written + " exists and is not replaced; give --overwrite to replace it"),
            std::string::npos)
      << Err.str();
  // With Overwrite the same run replaces the file, so its text is no longer "mine".
  EXPECT_EQ(Import({.Overwrite = true}), kExitSuccess);
  EXPECT_NE(Read("out/Foo_Bar.ppj"), "mine");

  // FOO?BAR takes both Foo/Bar and Foo_Bar, with '?' standing for '/' and for '_'; Json adds a
  // .json beside each .ppj in the same folder.
  ASSERT_EQ(Import({.Patterns = {"FOO?BAR"}, .Json = true}), kExitSuccess)
      << "a pattern matches without case";
  EXPECT_EQ(Names("out"), (std::set<std::string>{"Foo_Bar.ppj", "Foo_Bar (2).ppj", "Foo_Bar.json",
                                                 "Foo_Bar (2).json"}));
  // The second entry's JSON reads back as a plug-in named Foo_Bar whose %Temp% folder became
  // %WINTEMP%.
  const PlugInRecords fromJson = PlugInFromJson(Read("out/Foo_Bar (2).json"));
  EXPECT_EQ(fromJson.Header.Name, "Foo_Bar");
  EXPECT_EQ(std::get<FolderBody>(fromJson.Items.at(0).Body).PathPart.Folder, "%WINTEMP%\\Foo");
}

// The plug-in cleans where the entry's reader would not: --strict counts the entry's
// dropped detection as something left out.
TEST_F(ExchangeCommands, StrictImportCountsADroppedDetection) {
  // Each rule set is imported over the same folder, hence Overwrite; only the sets holding a
  // Detect or DetectFile key give kExitFindings under Strict.
  const struct {
    const char* Rules;
    int Status;
  } cases[] = {
      {"[Foo *]\nDetectFile=%AppData%\\Foo\nFileKey1=%AppData%\\Foo|a.log\n", kExitFindings},
      {"[Foo *]\nDetect=HKCU\\Software\\Foo\nFileKey1=%AppData%\\Foo|a.log\n", kExitFindings},
      {"[Foo *]\nFileKey1=%AppData%\\Foo|a.log\n", kExitSuccess},
  };
  for (const auto& c : cases) {
    Write("rules.ini", std::string(c.Rules));
    EXPECT_EQ(Import({.Overwrite = true, .Strict = true}), c.Status) << c.Rules << Err.str();
  }
}

TEST_F(ExchangeCommands, ImportOfWhatHoldsNoEntryWritesNothing) {
  Write("comments.ini", std::string("; nothing\n\n"));
  Write("utf16.ini", std::string("\xFF\xFE[\0", 4));
  Write("rules.ini", std::string(kRules));
  // Inputs import cannot use: a missing file, one with only a comment, UTF-16 text, a pattern that
  // no entry matches, and the UTF-8 code page given where an ANSI one is needed.
  const struct {
    ImportOptions Options;
    const char* Error;
  } cases[] = {
      {{.Input = PathOf("missing.ini")}, "missing.ini"},
      {{.Input = PathOf("comments.ini")}, "comments.ini: holds no entry"},
      {{.Input = PathOf("utf16.ini")}, "the file is UTF-16 text; save it as UTF-8"},
      {{.Patterns = {"Bar*"}}, "no entry's name matches --entry"},
      {{.CodePage = 65001}, "--codepage 65001: code page 65001 is UTF-8, not an ANSI code page"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Import(c.Options), kExitUnusable) << c.Error;
    EXPECT_NE(Err.str().find(c.Error), std::string::npos) << Err.str();
    EXPECT_EQ(Out.str(), "");
    // Every case must fail before writing: Out stays empty and the folder still holds only the
    // three inputs, so out/ is never made.
    EXPECT_EQ(Names(), (std::set<std::string>{"comments.ini", "utf16.ini", "rules.ini"}))
        << c.Error;
  }
}

// A large file that is no INI costs little: it is refused early, or its unreadable
// lines are counted rather than each named.
TEST_F(ExchangeCommands, ImportOfWhatIsNoIniSaysSoInAFewLines) {
  // About 3 MB of numbered prose lines, none of which is a section header or a key.
  std::string garbage;
  for (int i = 0; garbage.size() < 3 * 1024 * 1024; ++i) garbage += "Plain prose, line " + std::to_string(i) + ".\n";
  const std::size_t lines = static_cast<std::size_t>(std::count(garbage.begin(), garbage.end(), '\n'));
  const struct {
    const char* Case;
    std::string Text;
    int Status;
    std::vector<std::string> Said;
  } cases[] = {
      {"no header", garbage, kExitUnusable, {"prose.ini: not an INI file: no [section] header in its first 64 KB\n"}},
      {"a header, then prose", "[Entry]\n" + garbage, kExitSuccess,
       {"prose.ini:11: invalid, skipped:", "prose.ini: ... and " + std::to_string(lines - 10) +
                                               " more lines that cannot be read\n"}},
  };
  for (const auto& c : cases) {
    Write("prose.ini", c.Text);
    EXPECT_EQ(Import({.Input = PathOf("prose.ini")}), c.Status) << c.Case;
    const std::string err = Err.str();
    for (const std::string& said : c.Said) EXPECT_NE(err.find(said), std::string::npos) << c.Case << err;
    EXPECT_EQ(err.find("prose.ini:12:"), std::string::npos) << c.Case << err;
    EXPECT_LT(std::count(err.begin(), err.end(), '\n'), 16) << c.Case << err;
  }
}

// Export, then import of what it wrote, gives back every item it did not report.
TEST_F(ExchangeCommands, ExportThenImportGivesBackTheItems) {
  // Ten items; export reports three of them as left out, those at indices 2, 8 and 9, and keeps
  // the seven that the expected list below takes.
  const PlugInRecords plugIn{
      PlugInHeader{"Round [trip]", "Me", 1.0, 0},
      {Registry(kCurrentUser, 0, "\\Software\\Foo", "Last"),
       Registry(kCurrentUser, 1, "Software\\Foo\\MRU", ""),
       Registry(kCurrentUser, 2, "Software\\Foo\\All", ""), File("%WINDOWS%\\Logs\\setup.log"),
       File("%PROFILE%\\AppData\\Roaming\\Foo\\recent.xml"),
       Folder("%WINTEMP%\\Foo", {"*.tmp", "~*"}), Folder("%INST%\\$PatchCache$", {"*.msp"}, 1),
       Folder("%DOWNLOAD%", {"*.inf"}), File("%PROGRAMFILES%\\Foo\\a.log"),
       File("%WINDOWS%\\Temp\\*.log")}};
  Write("p.ppj", EncodePlugIn(plugIn));
  ASSERT_EQ(Export("p.ppj", "p.ini"), kExitSuccess) << Err.str();
  EXPECT_EQ(Out.str(), "");
  // With an output file nothing goes to Out, and the tally goes to Err.
  EXPECT_NE(Err.str().find("ppj: 7 of 10 items exported"), std::string::npos) << Err.str();
  // Run again with no output path and with strict: the items left out give kExitFindings, and Out
  // must match byte for byte the file the first run wrote.
  EXPECT_EQ(Export("p.ppj", "", true), kExitFindings) << "--strict, with items left out";
  EXPECT_EQ(Out.str(), Read("p.ini")) << "standard output holds what -o writes";

  // The exported rules must import with only one thing left out, the DetectFile detection; the two
  // checks below find no other "left out:" before or after it.
  ASSERT_EQ(Import({.Input = PathOf("p.ini")}), kExitSuccess) << Err.str();
  const std::string detection = "DetectFile: left out: the entry's Detect and DetectFile keys";
  EXPECT_EQ(Err.str().find("left out:"), Err.str().find(detection) + detection.find("left out:"))
      << "the exported rules import whole, but for their detection: " << Err.str();
  EXPECT_EQ(Err.str().find("left out:", Err.str().find(detection) + detection.size()),
            std::string::npos)
      << Err.str();
  // The header name "Round [trip]" is written as the file Round [trip.ppj, which must read back
  // whole.
  const std::string bytes = Read("out/Round [trip.ppj");
  TMemoryStream stream(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  PlugInRecords imported;
  ASSERT_EQ(ReadPlugInRecords(stream, imported).Outcome, ReadOutcome::Complete)
      << Names("out").size();
  std::vector<ItemRecord> expected;
  // Each kept item is changed as the import gives it back: a key path loses its leading backslash,
  // a WholeKey item loses its value name, and a folder's RemoveEmptyFolder becomes 0.
  for (const std::size_t index : {0, 1, 3, 4, 5, 6, 7}) {
    ItemRecord item = plugIn.Items[index];
    if (auto* registry = std::get_if<RegistryBody>(&item.Body)) {
      if (registry->KeyPath.front() == '\\') registry->KeyPath.erase(0, 1);
      if (registry->Kind == RegistryKind::WholeKey) registry->ValueName.clear();
    }
    if (auto* folder = std::get_if<FolderBody>(&item.Body)) folder->PathPart.RemoveEmptyFolder = 0;
    expected.push_back(item);
  }
  ASSERT_EQ(imported.Items.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    expected[i].Name = imported.Items[i].Name; // a rule has no names for its keys
    EXPECT_EQ(imported.Items[i], expected[i])
        << "item " << i + 1 << ": " << DescribeItem(imported.Items[i]);
  }
}

} // namespace
