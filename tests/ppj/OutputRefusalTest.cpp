// What the commands that write a file refuse to write over, and leave as it was: a
// folder, a link to one, the command's own input however its path is written, and
// for import a link in the output folder.

#include "plugin/JsonForm.h"
#include "ppj/ExchangeCommands.h"
#include "ppj/FileOutput.h"
#include "ppj/TextCommands.h"
#include "tests/plugin/RecordBuilders.h"
#include "tests/ppj/CommandFolder.h"

using namespace plugin;

namespace {

using Run = int (*)(const std::string& input, const std::string& output, std::ostream&, std::ostream&);

// The three commands that read one file and write another, each with the input it reads; the
// lambdas fit their option structs to one signature, so each test can loop over all three.
const struct {
  const char* Input;
  Run Command;
} kCommands[] = {
    {"p.ppj", [](const auto& in, const auto& to, auto& out, auto& err) { return RunDump({in, to}, out, err); }},
    {"p.json", [](const auto& in, const auto& to, auto& out, auto& err) { return RunBuild({in, to}, out, err); }},
    {"p.ppj", [](const auto& in, const auto& to, auto& out, auto& err) { return RunExport({in, to}, out, err); }},
};

class OutputRefusal : public CommandFolder {
protected:
  // Each test starts with a one-item plug-in in both forms and a folder named dir holding
  // keep.txt, whose text shows after each run that nothing inside was touched.
  void SetUp() override {
    CommandFolder::SetUp();
    const PlugInRecords plugIn{PlugInHeader{"P", "Me", 1.0, 1}, {File("%WINDOWS%\\setup.log")}};
    Write("p.ppj", EncodePlugIn(plugIn));
    Write("p.json", PlugInToJson(plugIn));
    std::filesystem::create_directory(Dir / "dir");
    Write("dir/keep.txt", std::string("kept"));
  }
};

TEST_F(OutputRefusal, AFolderOrALinkToOneIsRefusedAndKeepsWhatItHolds) {
  // link leads to dir; the folder and the link to it must both be refused with the same message,
  // and Names() equal to before shows that no file was made or moved.
  ASSERT_TRUE(Link("link", "dir"));
  const std::set<std::string> before = Names();
  for (const auto& command : kCommands) {
    for (const std::string& output : {PathOf("dir"), PathOf("link")}) {
      Err.str("");
      EXPECT_EQ(command.Command(PathOf(command.Input), output, Out, Err), kExitUnusable) << output;
      EXPECT_EQ(Err.str(), "ppj: cannot write \"" + output + "\": it is a folder\n");
      EXPECT_EQ(Read("dir/keep.txt"), "kept");
      EXPECT_EQ(Names(), before) << output << ": nothing moved or left";
    }
  }
}

TEST_F(OutputRefusal, TheInputItselfIsRefusedUnderAnyOfItsNames) {
  ASSERT_TRUE(Link("link.ppj", "p.ppj") && Link("link.json", "p.json"));
  for (const auto& command : kCommands) {
    const std::string input = command.Input, before = Read(input);
    const std::string extension = input.substr(input.find('.'));
    // The same input under three names: its own path, a path through dir/.., and a link to it;
    // each must be refused, so the check has to go by the file reached and not by the path text.
    for (const std::string& output : {PathOf(input), PathOf("dir/../" + input), PathOf("link" + extension)}) {
      Err.str("");
      EXPECT_EQ(command.Command(PathOf(input), output, Out, Err), kExitUnusable) << output;
      EXPECT_EQ(Err.str(), "ppj: \"" + output + "\" is the input itself: give another output\n");
      EXPECT_EQ(Read(input), before) << output;
    }
  }
}

TEST_F(OutputRefusal, ImportReplacesNoFileThroughALink) {
  Write("rules.ini", std::string("[Foo *]\nFileKey1=%Temp%\\Foo|*.tmp|RECURSE\n"
                                 "[Bar *]\nFileKey1=%Temp%\\Bar|*.tmp|RECURSE\n"));
  std::filesystem::create_directory(Dir / "out");
  Write("precious.ini", std::string("precious"));
  Write("out/other.ppj", std::string("other"));
  // Out of the folder, and in it under another name.
  ASSERT_TRUE(Link("out/Foo.ppj", "precious.ini") && Link("out/Bar.ppj", "out/other.ppj"));
  // Overwrite is set, yet neither link is written through; with Strict, the two refusals make the
  // status kExitFindings.
  const ImportOptions options{.Input = PathOf("rules.ini"), .OutputFolder = PathOf("out"),
                              .Overwrite = true, .Strict = true};
  EXPECT_EQ(RunImport(options, Out, Err), kExitFindings) << "not replaced counts as left out";
  EXPECT_EQ(Read("precious.ini"), "precious");
  EXPECT_EQ(Read("out/other.ppj"), "other");
  for (const char* name : {"Foo.ppj", "Bar.ppj"})
    EXPECT_NE(Err.str().find("ppj: " + PathInFolder(PathOf("out"), name) + " is a link, or leads out of " +
                             PathOf("out") + ", and is not replaced\n"),
              std::string::npos)
        << Err.str();
  // Out lists the files written, and both entries were refused.
  EXPECT_EQ(Out.str(), "") << "nothing written";

  // Nor the file it reads, which may stand in the output folder under an entry's name.
  Err.str("");
  // INI rules saved under the name the Baz entry's JSON output would take in out/: with Json set,
  // import must read the file and not write its JSON over it.
  Write("out/Baz.json", std::string("[Baz *]\nFileKey1=%Temp%\\Baz|*.tmp|RECURSE\n"));
  const ImportOptions itself{.Input = PathOf("out/Baz.json"), .OutputFolder = PathOf("out"),
                             .Json = true, .Overwrite = true};
  EXPECT_EQ(RunImport(itself, Out, Err), kExitSuccess);
  EXPECT_EQ(Read("out/Baz.json"), "[Baz *]\nFileKey1=%Temp%\\Baz|*.tmp|RECURSE\n");
  EXPECT_NE(Err.str().find("is the input itself and is not replaced"), std::string::npos) << Err.str();
}

} // namespace
