// What the commands that write a file refuse to write over, and leave as it was: a
// folder, a link to one, and the command's own input, however its path is written.

#include "plugin/JsonForm.h"
#include "ppj/ExchangeCommands.h"
#include "ppj/FileOutput.h"
#include "ppj/TextCommands.h"
#include "tests/plugin/RecordBuilders.h"
#include "tests/ppj/CommandFolder.h"

using namespace plugin;

namespace {

struct WritingCommand {
  const char* Name;
  const char* Input;
  int (*Run)(const std::string& input, const std::string& output, std::ostream& out, std::ostream& err);
};

const WritingCommand kCommands[] = {
    {"dump", "p.ppj",
     [](const std::string& input, const std::string& output, std::ostream& out, std::ostream& err) {
       return RunDump({input, output}, out, err);
     }},
    {"build", "p.json",
     [](const std::string& input, const std::string& output, std::ostream& out, std::ostream& err) {
       return RunBuild({input, output, false}, out, err);
     }},
    {"export", "p.ppj",
     [](const std::string& input, const std::string& output, std::ostream& out, std::ostream& err) {
       return RunExport({input, output, kDefaultCodePage, false}, out, err);
     }},
};

class OutputRefusal : public CommandFolder {
protected:
  void SetUp() override {
    CommandFolder::SetUp();
    const PlugInRecords plugIn{PlugInHeader{"P", "Me", 1.0, 1}, {File("%WINDOWS%\\setup.log")}};
    Write("p.ppj", EncodePlugIn(plugIn));
    Write("p.json", PlugInToJson(plugIn));
    std::filesystem::create_directory(Dir / "dir");
    Write("dir/keep.txt", std::string("kept"));
  }
  int Run(const WritingCommand& command, const std::string& output) {
    Out.str("");
    Err.str("");
    return command.Run(PathOf(command.Input), output, Out, Err);
  }
};

TEST_F(OutputRefusal, AFolderOrALinkToOneIsRefusedAndKeepsWhatItHolds) {
  ASSERT_TRUE(Link("link", "dir"));
  const std::set<std::string> before = Names();
  for (const WritingCommand& command : kCommands) {
    for (const char* output : {"dir", "link"}) {
      EXPECT_EQ(Run(command, PathOf(output)), kExitUnusable) << command.Name << " " << output;
      EXPECT_EQ(Err.str(), "ppj: cannot write \"" + PathOf(output) + "\": it is a folder\n");
      EXPECT_EQ(Names("dir"), std::set<std::string>{"keep.txt"}) << command.Name << " " << output;
      EXPECT_EQ(Read("dir/keep.txt"), "kept");
      EXPECT_EQ(Names(), before) << command.Name << " " << output << ": nothing moved or left";
    }
  }
}

TEST_F(OutputRefusal, TheInputItselfIsRefusedUnderAnyOfItsNames) {
  for (const WritingCommand& command : kCommands) {
    const std::string input = command.Input;
    const std::string before = Read(input);
    const std::string link = std::string(command.Name) + "-link-to-" + input;
    ASSERT_TRUE(Link(link, input));
    // The same file by another text: through a folder and back, and through a link.
    for (const std::string& output : {PathOf(input), PathOf("dir/../" + input), PathOf(link)}) {
      EXPECT_EQ(Run(command, output), kExitUnusable) << command.Name << " " << output;
      EXPECT_EQ(Err.str(), "ppj: \"" + output + "\" is the input itself: give another output\n");
      EXPECT_EQ(Read(input), before) << command.Name << " " << output;
    }
  }
}

TEST_F(OutputRefusal, ImportReplacesNoFileThroughALink) {
  Write("rules.ini", std::string("[Foo *]\nFileKey1=%Temp%\\Foo|*.tmp|RECURSE\n[Bar *]\nFileKey1=%Temp%\\Bar|*.tmp|RECURSE\n"));
  std::filesystem::create_directory(Dir / "out");
  Write("precious.ini", std::string("precious"));
  Write("out/other.ppj", std::string("other"));
  // Outside the folder, and inside it under another name.
  ASSERT_TRUE(Link("out/Foo.ppj", "precious.ini"));
  ASSERT_TRUE(Link("out/Bar.ppj", "out/other.ppj"));
  ImportOptions options;
  options.Input = PathOf("rules.ini");
  options.OutputFolder = PathOf("out");
  options.Overwrite = true;
  options.Strict = true;
  EXPECT_EQ(RunImport(options, Out, Err), kExitFindings) << "not replaced counts as left out";
  EXPECT_EQ(Read("precious.ini"), "precious");
  EXPECT_EQ(Read("out/other.ppj"), "other");
  for (const char* name : {"Foo.ppj", "Bar.ppj"}) {
    const std::string path = PathInFolder(PathOf("out"), name);
    EXPECT_NE(Err.str().find("ppj: " + path + " is a link, or leads out of " + PathOf("out") +
                             ", and is not replaced\n"),
              std::string::npos)
        << Err.str();
  }
  EXPECT_EQ(Out.str(), "") << "nothing written";
}

} // namespace
