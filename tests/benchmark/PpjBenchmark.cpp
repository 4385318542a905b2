// What ppj's collection and clean cost against the work they cannot avoid: a folder
// item on a tree of 20,000 files, half of which match its mask, collected as `ppj
// preview` collects it, against a bare walk that makes the same directory searches as
// the item (one per mask and one listing for the subfolders, in every folder); `ppj.exe
// preview` of a tree of 10,000 files as a whole process against bare_walk.exe, the same
// searches as a whole process; and 3,000 files deleted as `ppj clean` deletes them,
// against a bare loop of the calls each checked deletion makes. Run under Wine by
// scripts/benchmark.sh; see docs/benchmarks.md.

#include "cleanobjs/CleanFolder.h"
#include "framework/FinalPath.h"
#include "framework/UniqueHandle.h"
#include "plugin/PlugInRecords.h"
#include "ppj/CleanRun.h"
#include "preview/ItemByItemCollection.h"
#include "sysfolders/SysFolders.h"
#include "sysfolders/Win32SysFolderSource.h"
#include "tests/benchmark/BareWalk.h"
#include "tests/benchmark/Measure.h"
#include "tests/support/TempFolder.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kFolders = 200;
constexpr int kFilesPerFolder = 100; // half "*.log", half "*.txt"
constexpr int kRounds = 5;
constexpr double kTargetRatio = 1.25;
constexpr int kProgramFolders = 100; // of the tree the programs walk: 10,000 files
// A whole process varies more with what else the machine does than work in one.
constexpr int kProgramRounds = 11;
constexpr int kDeletedFolders = 30;
constexpr int kDeletedPerFolder = 100;

// `count` folders, ten below the root and the others below those, each of 100 files.
std::vector<std::string> MakeTree(const std::string& root, int count) {
  std::vector<std::string> folders;
  for (int i = 0; i < count; ++i) {
    const std::string folder =
        i < 10 ? root + "\\d" + std::to_string(i) : folders[i % 10] + "\\e" + std::to_string(i);
    Require(CreateDirectoryA(folder.c_str(), nullptr) != FALSE, "cannot make the tree");
    for (int f = 0; f < kFilesPerFolder; ++f) {
      const std::string file = folder + "\\f" + std::to_string(f) + (f % 2 ? ".log" : ".txt");
      unique_hfile made(CreateFileA(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr));
      Require(static_cast<bool>(made), "cannot make a file of the tree");
    }
    folders.push_back(folder);
  }
  return folders;
}

// 3,000 files in 30 folders below `root`, made anew; their paths.
std::vector<std::string> MakeFilesToDelete(const std::string& root) {
  std::vector<std::string> files;
  for (int i = 0; i < kDeletedFolders; ++i) {
    const std::string folder = root + "\\g" + std::to_string(i);
    CreateDirectoryA(folder.c_str(), nullptr);
    for (int f = 0; f < kDeletedPerFolder; ++f) {
      files.push_back(folder + "\\h" + std::to_string(f) + ".tmp");
      unique_hfile made(CreateFileA(files.back().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr));
      Require(static_cast<bool>(made), "cannot make a file to delete");
    }
  }
  return files;
}

// The calls a checked deletion makes, and nothing else: the file opened through a
// handle, its final path read, its attributes reset and its deletion set through it.
void BareDeletes(const std::vector<std::string>& files) {
  for (const std::string& file : files) {
    const unique_hfile entry(OpenEntry(file, DELETE | FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES));
    Require(static_cast<bool>(entry) && !FinalPathOf(entry.get()).empty(), "cannot open a file to delete");
    FILE_BASIC_INFO basic{};
    basic.FileAttributes = FILE_ATTRIBUTE_ARCHIVE;
    SetFileInformationByHandle(entry.get(), FileBasicInfo, &basic, sizeof basic);
    FILE_DISPOSITION_INFO disposition{TRUE};
    Require(SetFileInformationByHandle(entry.get(), FileDispositionInfo, &disposition, sizeof disposition) != FALSE,
            "cannot delete a file");
  }
}

std::string BesideThisProgram(const char* name) {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  const std::string program = path;
  return program.substr(0, program.find_last_of('\\') + 1) + name;
}

// The time from the program's start to its end, its output in the file `output`.
double RunToEnd(const std::string& commandLine, const std::string& output) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  const unique_hfile file(CreateFileA(output.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
  Require(static_cast<bool>(file), "cannot make a file for a program's output");
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = file.get();
  startup.hStdError = file.get();
  PROCESS_INFORMATION process{};
  std::string line = commandLine;
  const double start = Clock();
  Require(CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr, nullptr,
                         &startup, &process) != FALSE,
          "cannot start a program");
  const unique_handle ended(process.hProcess);
  const unique_handle thread(process.hThread);
  WaitForSingleObject(ended.get(), INFINITE);
  const double time = Clock() - start;
  DWORD code = 1;
  GetExitCodeProcess(ended.get(), &code);
  Require(code == 0, "a program failed");
  return time;
}

// `ppj.exe preview` of a folder item that finds every file of a tree of 10,000, against
// bare_walk.exe making the item's searches: both whole processes, started and waited
// for alike, their output in a file.
double ProgramRatio() {
  const TempFolder root;
  const std::string tree = root.File("tree");
  Require(CreateDirectoryA(tree.c_str(), nullptr) != FALSE, "cannot make the tree");
  MakeTree(tree, kProgramFolders);
  const int files = kProgramFolders * kFilesPerFolder;
  plugin::PlugInRecords records;
  records.Header = plugin::PlugInHeader{"Benchmark", "ppj_benchmark", 46000.0, 0};
  records.Items = {plugin::ItemRecord{"tree", plugin::FolderBody{plugin::FolderPathPart{tree, 0}, {"*.*"}}}};
  const std::vector<std::uint8_t> bytes = plugin::EncodePlugIn(records);
  const std::string plugIn = root.File("tree.ppj");
  WriteWholeFile(plugIn, std::string(bytes.begin(), bytes.end()));
  const std::string ppj = "\"" + BesideThisProgram("ppj.exe") + "\" preview \"" + plugIn + "\"";
  const std::string bare = "\"" + BesideThisProgram("bare_walk.exe") + "\" \"" + tree + "\" *.*";
  std::vector<double> bareTimes, ppjTimes;
  for (int round = 0; round <= kProgramRounds; ++round) {
    const std::string bareOutput = root.File("bare" + std::to_string(round) + ".txt");
    const std::string ppjOutput = root.File("ppj" + std::to_string(round) + ".txt");
    const double bareTime = RunToEnd(bare, bareOutput);
    const double ppjTime = RunToEnd(ppj, ppjOutput);
    Require(std::atoi(ReadWholeFile(bareOutput).c_str()) == files,
            "the bare walk found another number of files");
    const std::string total = "Total file count: " + std::to_string(files) + "\n";
    Require(ReadWholeFile(ppjOutput).find(total) != std::string::npos,
            "ppj.exe found another number of files");
    if (round == 0) continue;
    bareTimes.push_back(bareTime);
    ppjTimes.push_back(ppjTime);
  }
  std::printf("  %d files: bare_walk.exe, a whole process  %.3f s\n", files, Median(bareTimes));
  std::printf("  ppj.exe preview, a whole process     %.3f s\n", Median(ppjTimes));
  return Median(ppjTimes) / Median(bareTimes);
}

double CleanRatio() {
  const TempFolder root;
  const int total = kDeletedFolders * kDeletedPerFolder;
  std::vector<double> bare, cleaned;
  for (int round = 0; round <= kRounds; ++round) {
    const std::vector<std::string> files = MakeFilesToDelete(root.Path());
    const double bareTime = Seconds([&] { BareDeletes(files); });
    MakeFilesToDelete(root.Path());
    TCleanFolder item("Temp", root.Path(), false);
    item.Masks() = {"*.tmp"};
    const plugin::CollectionResult found = plugin::CollectItemByItem({&item}, true, nullptr);
    Require(found.Items[0].Files == total, "the collection found another number of files");
    plugin::CleanRunResult result;
    const double cleanTime = Seconds([&] { result = plugin::CleanItemByItem({&item}, found); });
    Require(result.Items[0].FilesDeleted == total, "the clean deleted another number of files");
    if (round == 0) continue;
    bare.push_back(bareTime);
    cleaned.push_back(cleanTime);
  }
  std::printf("  %d files: bare checked deletions     %.3f s\n", total, Median(bare));
  std::printf("  ppj clean's deletions                %.3f s\n", Median(cleaned));
  return Median(cleaned) / Median(bare);
}

int Run() {
  SysFolderList = std::make_unique<TSysFolderList>(Win32SysFolderSource());
  const TempFolder tree;
  MakeTree(tree.Path(), kFolders);
  const int matching = kFolders * kFilesPerFolder / 2;
  std::printf("ppj benchmark: a folder item on %d files in %d folders, %d of them matching\n",
              kFolders * kFilesPerFolder, kFolders, matching);

  std::vector<double> bare, collected;
  for (int round = 0; round <= kRounds; ++round) {
    std::int64_t found = 0;
    const double bareTime = Seconds([&] { SearchAsAFolderItem(tree.Path(), "*.log", found); });
    Require(found == matching, "the bare walk found another number of files");
    TCleanFolder item("Logs", tree.Path(), false);
    item.Masks() = {"*.log"};
    plugin::CollectionResult result;
    const double collectTime = Seconds([&] { result = plugin::CollectItemByItem({&item}, false, nullptr); });
    Require(result.Items.size() == 1 && result.Items[0].Files == matching,
            "the collection found another number of files");
    if (round == 0) continue; // the first round warms the caches
    bare.push_back(bareTime);
    collected.push_back(collectTime);
  }
  const double ratio = Median(collected) / Median(bare);
  std::printf("  bare walk with the item's searches   %.3f s\n", Median(bare));
  std::printf("  ppj preview's collection             %.3f s\n", Median(collected));
  std::printf("  ppj preview / bare walk %.3f (at most %.2f: %s)\n", ratio, kTargetRatio,
              Verdict(ratio <= kTargetRatio));
  const double programRatio = ProgramRatio();
  std::printf("  ppj.exe preview / bare_walk.exe %.3f (at most %.2f: %s)\n", programRatio, kTargetRatio,
              Verdict(programRatio <= kTargetRatio));
  const double cleanRatio = CleanRatio();
  std::printf("  ppj clean / bare delete %.3f (at most %.2f: %s)\n", cleanRatio, kTargetRatio,
              Verdict(cleanRatio <= kTargetRatio));
  SysFolderList.reset();
  return 0;
}

} // namespace

int main() { return RunBenchmark(&Run); }
