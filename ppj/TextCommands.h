#pragma once
// The commands that need no Windows: dump, build and lint. Each writes its result to
// `out`, its errors to `err`, and returns the program's exit status.

#include "plugin/PlugInRecords.h"

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace plugin {

constexpr int kExitSuccess = 0;
constexpr int kExitFindings = 1; // a damaged plug-in, or a lint error found
constexpr int kExitUnusable = 2; // the input cannot be read or used; nothing written

// The file's bytes; nothing, with the reason on `err`, when it cannot be read.
std::optional<std::vector<std::uint8_t>> ReadInput(const std::string& path, std::ostream& err);
// Whether an output path means standard output: "-", as for most command-line tools.
bool IsStandardOutput(const std::string& path);
// Writes the bytes to `out` for "-", else the file whole or not at all (FileOutput.h);
// false with the reason on `err`.
bool WriteOutput(const std::string& path, const std::vector<std::uint8_t>& bytes, std::ostream& out,
                 std::ostream& err);
// Whether the command must not write `output`, with the reason on `err`: it is a
// folder, or a link to one, or it is the command's input itself (found by identity,
// through any links). Asked before the command does anything; "-" is never refused.
bool RefusesOutput(const std::string& input, const std::string& output, std::ostream& err);

// The records of a .ppj, as far as it can be read (`damage` then says where it
// stopped), or of its JSON form; nothing, with the reason on `err`, for anything else.
std::optional<PlugInRecords> ReadPlugInOrJson(const std::string& path, const std::vector<std::uint8_t>& bytes,
                                              std::ostream& err, std::optional<PlugInReadResult>& damage);

// Standard error's account of a damaged plug-in file: where reading stopped and how
// many of the counted items could be read.
std::string DamageReport(const std::string& path, const PlugInReadResult& result);

struct DumpOptions {
  std::string Input;  // a .ppj file
  std::string Output; // empty or "-": `out`
};
int RunDump(const DumpOptions& options, std::ostream& out, std::ostream& err);

struct BuildOptions {
  std::string Input;  // a JSON file
  std::string Output; // the .ppj file to write; "-": `out`
  bool Shorten = false;
};
int RunBuild(const BuildOptions& options, std::ostream& out, std::ostream& err);

struct LintOptions {
  std::vector<std::string> Inputs; // .ppj or JSON files
  bool Json = false;                // findings as JSON rather than one line each
};
// Each file's findings, each line beginning with its name; as JSON, for one file its
// findings' array, for several an object of each file's array under its name. The
// status is the worst of the files'.
int RunLint(const LintOptions& options, std::ostream& out, std::ostream& err);
// The same checks of bytes read already, named by `path`: a command that goes on to use
// the plug-in checks the very bytes it uses.
int LintBytes(const std::string& path, const std::vector<std::uint8_t>& bytes, bool json,
              std::ostream& out, std::ostream& err);

} // namespace plugin
