/*
 * Runs the dump, build and lint commands on files in a scratch folder and checks each exit code
 * (success, findings or unusable), what reached Out and Err, and which files remain. Dump turns a
 * plug-in file into JSON, and build turns that JSON back into bytes that must match the original
 * exactly. Build can be asked to shorten overlong texts, and lint must then accept what it wrote.
 * Lint reads either form, and its output is either lines of text or a JSON array.
 */
#include "ppj/TextCommands.h"

#include "plugin/JsonForm.h"
#include "tests/plugin/RecordBuilders.h"
#include "tests/ppj/CommandFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

using namespace plugin;

namespace {

using Bytes = std::vector<std::uint8_t>;

// The sample is built to test a byte-exact round trip. It has a header and key path with bytes
// that are not UTF-8, a NaN made from explicit bits, a quoted value name, and a folder whose masks
// include an empty one.
PlugInRecords Sample() {
  double nan = 0;
  const std::uint64_t bits = 0x7FF8000000C0FFEEu;
  // memcpy moves the exact bit pattern into the double without type punning. The round trip then
  // proves that those bits survive, not just any NaN.
  std::memcpy(&nan, &bits, sizeof nan);
  return PlugInRecords{PlugInHeader{"Sample \xE9", "Author", nan, 0},
                       {Registry(0x12345678u, 7, "\\Software\\Caf\xE9", "\"quoted\""),
                        File("%WINDOWS%\\a\xFF.log"),
                        Folder("%WINTEMP%", {"*.tmp", "", "~*"}, 2)}};
}

class TextCommands : public CommandFolder {
protected:
  // Lints one file in the scratch folder. With json set, the findings are written as a JSON array,
  // and all output goes to the fixture's Out and Err.
  int Lint(const std::string& name, bool json = false) {
    return RunLint({{PathOf(name)}, json}, Out, Err);
  }
};

} // namespace

// An empty output path sends the dump to Out. The dump written to a file must hold the same text,
// and building from it must reproduce the original bytes.
TEST_F(TextCommands, DumpThenBuildGivesTheOriginalBytes) {
  const Bytes original = EncodePlugIn(Sample());
  Write("in.ppj", original);
  ASSERT_EQ(RunDump({PathOf("in.ppj"), ""}, Out, Err), kExitSuccess) << Err.str();
  EXPECT_EQ(Err.str(), "");
  ASSERT_EQ(RunDump({PathOf("in.ppj"), PathOf("in.json")}, Out, Err), kExitSuccess) << Err.str();
  EXPECT_EQ(Read("in.json"), Out.str()) << "a dump to a file holds what a dump to the output shows";
  ASSERT_EQ(RunBuild({PathOf("in.json"), PathOf("out.ppj")}, Out, Err), kExitSuccess) << Err.str();
  EXPECT_EQ(Read("out.ppj"), std::string(original.begin(), original.end()));
  EXPECT_EQ(Names(), (std::set<std::string>{"in.ppj", "in.json", "out.ppj"}))
      << "no file is left beside them";
}

// The file is cut 100 bytes past the end of item 1, so reading stops inside item 2. The items read
// before the cut are still dumped, and the exit code is "findings".
TEST_F(TextCommands, DumpOfADamagedFileWritesTheItemsBeforeTheDamage) {
  PlugInRecords records = Sample();
  records.Items = {File("C:\\first.log"), File("C:\\second.log"), File("C:\\third.log")};
  Bytes bytes = EncodePlugIn(records);
  bytes.resize(kHeaderSize + kFileRecordSize + 100); // ends inside item 2
  Write("cut.ppj", bytes);
  EXPECT_EQ(RunDump({PathOf("cut.ppj"), ""}, Out, Err), kExitFindings);
  // JSON escaping doubles each backslash, so C:\first.log appears as C:\\first.log.
  EXPECT_NE(Out.str().find("C:\\\\first.log"), std::string::npos) << Out.str();
  EXPECT_EQ(Out.str().find("second"), std::string::npos)
      << "item 2 is incomplete and must not be shown";
  EXPECT_NE(Err.str().find("ends inside item 2"), std::string::npos) << Err.str();
  EXPECT_NE(Err.str().find("1 of 3 items"), std::string::npos) << Err.str();

  bytes = EncodePlugIn(records);
  // Item 2's kind byte is overwritten with 9, a kind the reader does not know, to get the second
  // form of damage.
  bytes[kHeaderSize + kFileRecordSize] = 9; // the kind byte of item 2
  Write("odd.ppj", bytes);
  // Err is cleared so the search sees only the second dump's message. Out is not cleared, so it
  // still holds the first dump's output.
  Err.str("");
  EXPECT_EQ(RunDump({PathOf("odd.ppj"), ""}, Out, Err), kExitFindings);
  EXPECT_NE(Err.str().find("item 2 has the unknown kind 9"), std::string::npos) << Err.str();
}

TEST_F(TextCommands, DumpOfWhatIsNoPlugInWritesNothing) {
  // The explicit length keeps the embedded NUL, so the file is 18 bytes with the right start but
  // no valid body.
  Write("text.ppj", std::string("PIP\0 not a plug-in", 18));
  EXPECT_EQ(RunDump({PathOf("text.ppj"), PathOf("out.json")}, Out, Err), kExitUnusable);
  EXPECT_NE(Err.str().find(": not a plug-in file"), std::string::npos) << Err.str();
  // A missing input is also "unusable", and its error names the file. Neither run may write
  // out.json or anything to Out.
  EXPECT_EQ(RunDump({PathOf("missing.ppj"), PathOf("out.json")}, Out, Err), kExitUnusable);
  EXPECT_NE(Err.str().find("missing.ppj"), std::string::npos)
      << "the error names the file: " << Err.str();
  EXPECT_EQ(Out.str(), "");
  EXPECT_EQ(Names(), std::set<std::string>{"text.ppj"});
}

// A key path of 300 characters exceeds the 255 limit, and the error names the item and field. The
// old output contains a NUL, so it is given with an explicit length, and it must stay byte for
// byte as it was.
TEST_F(TextCommands, BuildRefusesAnOverlongTextAndLeavesTheOutputAlone) {
  PlugInRecords records = Sample();
  records.Items.at(1) = Registry(0x80000001u, 1, std::string(300, 'k'));
  Write("in.json", PlugInToJson(records));
  const std::string old("old plug-in \0 bytes", 19);
  Write("out.ppj", old);
  EXPECT_EQ(RunBuild({PathOf("in.json"), PathOf("out.ppj")}, Out, Err), kExitUnusable);
  EXPECT_NE(Err.str().find("item 2, field \"keyPath\": 300 characters, at most 255"),
            std::string::npos)
      << Err.str();
  EXPECT_EQ(Read("out.ppj"), old) << "a refused build must not touch the existing file";
  EXPECT_EQ(Names(), (std::set<std::string>{"in.json", "out.ppj"}));

  Err.str("");
  // The third field asks the build to shorten overlong texts. It still refuses when the cut text
  // would point at a different place.
  EXPECT_EQ(RunBuild({PathOf("in.json"), PathOf("out.ppj"), true}, Out, Err), kExitUnusable)
      << "cut, the key path would name its parent key, which the item would delete whole";
  EXPECT_NE(Err.str().find("a path or key shortened would name another place"), std::string::npos)
      << Err.str();
  EXPECT_EQ(Read("out.ppj"), old);
}

// Without shortening, the build refuses and suggests --shorten. With it, a 130-character name is
// cut to 127, and a folder with 150 masks keeps only 146. The masks that do not fit are dropped
// whole rather than cut.
TEST_F(TextCommands, BuildWithShortenCutsNamesAndLeavesOutWholeMasksThatLintThenAccepts) {
  PlugInRecords records = Sample();
  records.Header.Name = std::string(130, 'n');
  records.Items.push_back(Folder("C:\\perf", std::vector<std::string>(150, "*.tmp")));
  Write("in.json", PlugInToJson(records));
  EXPECT_EQ(RunBuild({PathOf("in.json"), PathOf("out.ppj")}, Out, Err), kExitUnusable);
  EXPECT_NE(Err.str().find("give --shorten"), std::string::npos) << Err.str();

  EXPECT_EQ(RunBuild({PathOf("in.json"), PathOf("out.ppj"), true}, Out, Err), kExitSuccess)
      << Err.str();
  const std::string built = Read("out.ppj");
  // The built bytes are read back through a memory stream, which must reach a complete read before
  // the fields are checked.
  TMemoryStream stream(Bytes(built.begin(), built.end()));
  PlugInRecords back;
  ASSERT_EQ(ReadPlugInRecords(stream, back).Outcome, ReadOutcome::Complete);
  EXPECT_EQ(back.Header.Name, std::string(127, 'n'));
  EXPECT_EQ(std::get<FolderBody>(back.Items.back().Body).Masks, std::vector<std::string>(146, "*.tmp"))
      << "the last four masks are left out whole; none is cut to \"*\"";
  EXPECT_EQ(std::get<RegistryBody>(back.Items.at(0).Body).KeyPath, "\\Software\\Caf\xE9")
      << "the texts that fit stay as they are";

  // Out is cleared so that only lint's output is searched for a text-length finding.
  Out.str("");
  Lint("out.ppj");
  EXPECT_EQ(Out.str().find("text-too-long"), std::string::npos)
      << "what the shortened build wrote fits: " << Out.str();
}

TEST_F(TextCommands, BuildOfTextThatIsNoPlugInWritesNothing) {
  // JSON cut off mid-object must be rejected as "not JSON".
  Write("bad.json", std::string("{\"header\": "));
  EXPECT_EQ(RunBuild({PathOf("bad.json"), PathOf("out.ppj")}, Out, Err), kExitUnusable);
  EXPECT_NE(Err.str().find("not JSON"), std::string::npos) << Err.str();
  // A field the file kind does not have is rejected. The error names item 1, counting from 1.
  Write("field.json", std::string(R"({"header": {"time": "2000-01-01"},
                                       "items": [{"kind": "file", "path": "C:\\a", "size": 3}]})"));
  EXPECT_EQ(RunBuild({PathOf("field.json"), PathOf("out.ppj")}, Out, Err), kExitUnusable);
  EXPECT_NE(Err.str().find("item 1: unknown field \"size\""), std::string::npos) << Err.str();
  EXPECT_EQ(RunBuild({PathOf("missing.json"), PathOf("out.ppj")}, Out, Err), kExitUnusable);
  EXPECT_EQ(Names(), (std::set<std::string>{"bad.json", "field.json"}));
}

// Out is never cleared in this test, so each search below looks for text that only that lint run
// adds. The damaged file fails as findings even though it has no rule findings of its own.
TEST_F(TextCommands, LintExitStatuses) {
  const auto plugIn = [](std::vector<ItemRecord> items) {
    return EncodePlugIn(PlugInRecords{PlugInHeader{"P", "A", 1.0, 0}, std::move(items)});
  };
  Write("clean.ppj", plugIn({File("C:\\a.log"), Folder("%WINTEMP%", {"*.*"})}));
  Write("error.ppj", plugIn({File("C:\\a.log"), File("a.log")}));
  Write("warning.ppj", plugIn({Folder("C:\\x", {})}));
  Bytes cut = plugIn({File("C:\\a.log")});
  // Dropping the last byte makes the file end inside its only item.
  cut.pop_back(); // ends inside item 1
  Write("cut.ppj", cut);
  Write("text.txt", std::string("hello"));

  EXPECT_EQ(Lint("clean.ppj"), kExitSuccess);
  EXPECT_EQ(Out.str(), "") << "a clean plug-in prints nothing";
  EXPECT_EQ(Lint("error.ppj"), kExitFindings);
  EXPECT_NE(Out.str().find(": item 2: error [path-not-full] "), std::string::npos) << Out.str();
  EXPECT_NE(Out.str().find("(Delete file a.log)"), std::string::npos) << Out.str();
  EXPECT_EQ(Lint("warning.ppj"), kExitSuccess) << "warnings alone do not fail";
  EXPECT_NE(Out.str().find("item 1: warning [folder-without-masks]"), std::string::npos) << Out.str();
  EXPECT_EQ(Lint("cut.ppj"), kExitFindings) << "a damaged plug-in fails even without findings";
  EXPECT_NE(Out.str().find(": item 1: error [damaged-file] the file is damaged: it ends inside item 1."),
            std::string::npos)
      << "the damage is a finding of its own, where reading stopped: " << Out.str();
  EXPECT_EQ(Lint("text.txt"), kExitUnusable);
  EXPECT_NE(Err.str().find("neither a plug-in file nor its JSON form"), std::string::npos)
      << Err.str();
  EXPECT_EQ(Lint("missing.ppj"), kExitUnusable);
}

// Lint accepts the JSON form as input. A %windows% folder with the *.* mask is an error, so the
// exit code is "findings" in both output forms.
TEST_F(TextCommands, LintReadsTheTextFormAndWritesJson) {
  Write("in.json", PlugInToJson(PlugInRecords{PlugInHeader{"P", "A", 1.0, 0},
                                              {File("C:\\a.log"), Folder("%windows%\\", {"*.*"})}}));
  EXPECT_EQ(Lint("in.json"), kExitFindings) << Err.str();
  EXPECT_NE(Out.str().find("item 2: error [system-folder-all-files]"), std::string::npos)
      << Out.str();

  Out.str("");
  EXPECT_EQ(Lint("in.json", true), kExitFindings) << Err.str();
  const std::string json = Out.str();
  ASSERT_FALSE(json.empty());
  EXPECT_EQ(json.front(), '[') << json;
  EXPECT_EQ(json.substr(json.size() - 2), "]\n") << json;
  // The description's trailing backslash appears doubled because of JSON escaping.
  for (const char* text : {"\"rule\": \"system-folder-all-files\"", "\"level\": \"error\"",
                           "\"item\": 2", "\"description\": \"Delete files in folder %windows%\\\\\""})
    EXPECT_NE(json.find(text), std::string::npos) << "expected " << text << " in\n" << json;

  // With no findings, JSON output is still an empty array followed by a newline.
  Write("clean.json", PlugInToJson(PlugInRecords{PlugInHeader{"P", "A", 1.0, 0}, {File("C:\\a")}}));
  Out.str("");
  EXPECT_EQ(Lint("clean.json", true), kExitSuccess);
  EXPECT_EQ(Out.str(), "[]\n") << "no findings are an empty array, not nothing";
}
