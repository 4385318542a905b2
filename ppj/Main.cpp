// ppj: the plug-in author's command-line companion to the editor. The one file that
// includes the command-line library, which is large.

#include "ppj/CleanCommand.h"
#include "ppj/ErrorLines.h"
#include "ppj/ExchangeCommands.h"
#include "ppj/Failure.h"
#include "ppj/PreviewCommand.h"
#include "ppj/PreviewReport.h"
#include "ppj/TextCommands.h"
#include "version.h"

#include <CLI/CLI.hpp>

#include <iostream>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#endif

using namespace plugin;

namespace {

// The command asked for; `input` is its input file once the command line is read.
int RunCommandLine(int argc, char** argv, std::string& input) {
#ifdef _WIN32
  // The JSON and the findings are the same bytes on every system: no CR before LF.
  _setmode(_fileno(stdout), _O_BINARY);
#endif
  // app.help() prints this text for --help, and for /? and -? below.
  CLI::App app{"ppj: shows, builds, checks and previews Varnex cleaning plug-ins (.ppj), and "
               "converts them from and to winapp2.ini's rules.\n"
               "Exit status: 0 success, 1 a damaged plug-in or a lint error (or, for import and "
               "export with --strict, anything left out), 2 unusable input. An output given as "
               "\"-\" is standard output.",
               "ppj"};
  // Exactly one command per run; none or two is a parse error.
  app.require_subcommand(1);
  app.set_version_flag("--version", "ppj " VARNEX_VERSION_STRING);

  // Each command fills its own options struct from one parse; only the struct of the command given
  // is used afterwards.
  DumpOptions dump;
  CLI::App* dumpCommand = app.add_subcommand(
      "dump", "Writes a plug-in as JSON: the header, then every item in file order. Bytes above "
              "0x7F are written as the characters U+0080 to U+00FF.");
  dumpCommand->add_option("plugin", dump.Input, "The .ppj file")->required();
  dumpCommand->add_option("-o,--output", dump.Output, "The JSON file to write (standard output if not given, or \"-\")");

  BuildOptions build;
  CLI::App* buildCommand = app.add_subcommand(
      "build", "Writes a plug-in from its JSON form, byte for byte as the editor saves it.");
  buildCommand->add_option("json", build.Input, "The JSON file")->required();
  buildCommand->add_option("-o,--output", build.Output, "The .ppj file to write (\"-\": standard output)")->required();
  buildCommand->add_flag("--shorten", build.Shorten,
                         "Store texts too long for their fields shortened, as the editor does");

  LintOptions lint;
  // The format strings are limited by CLI::IsMember and turned into the Json flags only after
  // parsing.
  std::string format = "text";
  CLI::App* lintCommand = app.add_subcommand(
      "lint", "Checks plug-ins (.ppj or JSON) for items that would harm a machine or do nothing. "
              "Each finding names its file; the exit status is the worst of the files'.");
  lintCommand->add_option("plugin", lint.Inputs, "The .ppj or JSON files")->required();
  lintCommand->add_option("--format", format,
                          "text (one finding a line) or json (for several files, an object of "
                          "each file's findings under its name; null for a file not read)")
      ->check(CLI::IsMember({"text", "json"}));

  PreviewOptions preview;
  std::string previewFormat = "text";
  CLI::App* previewCommand = app.add_subcommand(
      "preview", std::string("Finds what a plug-in's items cover on this machine, item by item, and totals "
                             "it as the editor's size preview does (Windows only). ") +
                     kPreviewColumns);
  previewCommand->add_option("plugin", preview.Input, "The .ppj or JSON file")->required();
  previewCommand->add_option("--list", preview.List,
                             "A CSV file to list every file, registry value and whole key found in "
                             "(\"-\": standard output, and the table to standard error)");
  previewCommand->add_option("--format", previewFormat,
                             "text (the table) or json (each item's figures and notes, and the totals)")
      ->check(CLI::IsMember({"text", "json"}));
  previewCommand->add_flag("--entries", preview.Entries,
                           "With --format json: every file, registry value and whole key found too, "
                           "as \"entries\"");

  CleanOptions clean;
  CLI::App* cleanCommand = app.add_subcommand(
      "clean", "DELETES from this machine the files, folders and registry data that a plug-in's "
               "items cover, as the cleaner would (Windows only). It checks the plug-in first "
               "and deletes nothing if it has errors, then lists what it found, as preview does, "
               "and asks before it deletes anything. To see what it would delete without "
               "deleting, run: ppj preview FILE.ppj --list found.csv. " +
                   std::string(kCleanColumns));
  cleanCommand->add_option("plugin", clean.Input, "The .ppj or JSON file")->required();
  cleanCommand->add_flag("--yes", clean.Yes, "Delete without asking");
  cleanCommand->add_option("--list", clean.List,
                           "A CSV file to list every file, folder, value and key handled in, "
                           "with what became of it (\"-\": standard output, and the rest to "
                           "standard error)");

  ImportOptions import;
  std::string importFormat = "ppj";
  CLI::App* importCommand = app.add_subcommand(
      "import", "Makes a plug-in of each entry of a winapp2.ini file. A key that no item states "
                "exactly or more narrowly is left out, and every line left out is named on "
                "standard error with the reason; the files written are listed on standard output.");
  importCommand->add_option("ini", import.Input, "The winapp2.ini file (UTF-8)")->required();
  importCommand->add_option("-o,--output", import.OutputFolder, "The folder to write the plug-ins to")
      ->required();
  importCommand->add_option("--entry", import.Patterns,
                            "Only the entries whose names match (\"*\" and \"?\" wildcards); may be repeated");
  importCommand->add_option("--format", importFormat, "ppj (plug-in files) or json (their text form)")
      ->check(CLI::IsMember({"ppj", "json"}));
  importCommand->add_option("--codepage", import.CodePage,
                            "The ANSI code page of the plug-ins' texts (default 1252)");
  importCommand->add_flag("--overwrite", import.Overwrite, "Replace plug-ins already in the folder");
  importCommand->add_flag("--strict", import.Strict, "Exit with status 1 when any line was left out");

  ExportOptions exportOptions;
  CLI::App* exportCommand = app.add_subcommand(
      "export", "Writes a plug-in (.ppj or JSON) as one winapp2.ini entry. An item that no rule "
                "states exactly or more narrowly is left out, and named on standard error.");
  exportCommand->add_option("plugin", exportOptions.Input, "The .ppj or JSON file")->required();
  exportCommand->add_option("-o,--output", exportOptions.Output,
                            "The INI file to write (standard output if not given, or \"-\")");
  exportCommand->add_option("--codepage", exportOptions.CodePage,
                            "The ANSI code page of the plug-in's texts (default 1252)");
  exportCommand->add_flag("--strict", exportOptions.Strict, "Exit with status 1 when any item was left out");

  // Every parse error becomes one line in the program's own form, pointing to --help.
  app.failure_message([](const CLI::App*, const CLI::Error& error) {
    return "ppj: " + std::string(error.what()) + "; run ppj --help\n";
  });
  // /? and -? are handled before parsing, which would not take them as asks for help.
  const std::string first = argc > 1 ? argv[1] : "";
  if (first == "/?" || first == "-?") {
    std::cout << app.help();
    return kExitSuccess;
  }
  // A first word without a leading '-' that names no command is answered here, in the program's
  // own words and with kExitUnusable.
  if (!first.empty() && first[0] != '-' && app.get_subcommands([&](CLI::App* command) {
        return command->get_name() == first;
      }).empty()) {
    std::cerr << "ppj: unknown command '" << first << "'; run ppj --help\n";
    return kExitUnusable;
  }
  try {
    // parse throws for errors and also for --help and --version.
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    // --help and --version end here too, with status 0.
    return app.exit(error) == 0 ? kExitSuccess : kExitUnusable;
  }
  // The input named in a failure line: the last non-empty of the single-file commands' inputs,
  // then for lint its first file.
  for (const std::string* chosen : {&dump.Input, &build.Input, &preview.Input, &clean.Input, &import.Input,
                                    &exportOptions.Input})
    if (!chosen->empty()) input = *chosen;
  if (!lint.Inputs.empty()) input = lint.Inputs.front();

  // A subcommand converts to true when it was given on the command line.
  if (*dumpCommand) return RunDump(dump, std::cout, std::cerr);
  if (*buildCommand) return RunBuild(build, std::cout, std::cerr);
  if (*lintCommand) {
    lint.Json = format == "json";
    return RunLint(lint, std::cout, std::cerr);
  }
  if (*importCommand) {
    import.Json = importFormat == "json";
    return RunImport(import, std::cout, std::cerr);
  }
  if (*exportCommand) return RunExport(exportOptions, std::cout, std::cerr);
  // Both preview and clean come past here: preview only sets its format now, and RunPreview runs
  // when no branch above returned.
  if (*previewCommand) preview.Json = previewFormat == "json";
  if (*cleanCommand) {
#ifdef _WIN32
    // Asked only on a console: a script's standard input answers nothing. (_isatty
    // would take the NUL device for a terminal too.)
    DWORD mode = 0;
    // Without a console on standard input, clean.Terminal stays unset and RunClean is given no
    // stream to ask on.
    if (GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &mode)) clean.Terminal = &std::cin;
#endif
    return RunClean(clean, std::cout, std::cerr);
  }
  return RunPreview(preview, std::cout, std::cerr);
}

} // namespace

// errorLines must outlive every write to std::cerr; it is declared before restored, so it is
// destroyed after the old buffer is put back.
int main(int argc, char** argv) {
  // Standard error by whole lines; what is left is written when the run ends.
  TErrorLines errorLines;
  // On leaving main, flushes what errorLines still holds, then puts the old buffer back so
  // std::cerr never points at errorLines once it is gone.
  struct Restored {
    std::streambuf* Before;
    ~Restored() {
      std::cerr.flush();
      std::cerr.rdbuf(Before);
    }
  } restored{std::cerr.rdbuf(&errorLines)};
  // std::cerr starts with unitbuf, which flushes after every output operation and would write each
  // piece at once.
  std::cerr.unsetf(std::ios::unitbuf);
  std::cerr.tie(nullptr); // each tied to the other, a flush would never end
  // Every output operation on std::cout first flushes std::cerr.
  std::cout.tie(&std::cerr);
  // Whatever a command did not foresee ends the run as its own errors do: one line.
  std::string input;
  // Any exception a command lets out becomes one failure line naming the input known so far, which
  // is empty if it came before the command line was read.
  try {
    return RunCommandLine(argc, argv, input);
  } catch (...) {
    std::cerr << FailureLine(input);
    return kExitUnusable;
  }
}
