#include "ppj/PreviewCommand.h"

#include "cleanobjs/CleanItems.h"
#include "ppj/FileOutput.h"
#include "ppj/PreviewSteps.h"
#include "ppj/TextCommands.h"
#include "framework/KiloBytes.h"
#include "sysfolders/SysFolders.h"
#include "sysfolders/Win32SysFolderSource.h"

#include <io.h>

#include <cstdio>
#include <memory>
#include <ostream>

namespace plugin {

namespace {

// How often the progress line is written at most.
constexpr ULONGLONG kProgressMilliseconds = 200;

// The progress line on standard error, only when that is a terminal: redirected, it
// would fill a log with lines nobody reads.
class ProgressLine {
public:
  explicit ProgressLine(int itemCount)
      : FItemCount(itemCount), FShown(_isatty(_fileno(stderr)) != 0) {}
  ~ProgressLine() {
    if (FWritten) std::fprintf(stderr, "\r%*s\r", 79, "");
  }

  void Update(const CollectionProgress& progress) {
    if (!FShown) return;
    const ULONGLONG now = GetTickCount64();
    if (FWritten && now - FLast < kProgressMilliseconds) return;
    FLast = now;
    FWritten = true;
    const ItemFigures& soFar = progress.Total;
    std::fprintf(stderr, "\rItem %d of %d: %lld files, %s KB; %lld values, %s KB ", progress.ItemNumber,
                 FItemCount, static_cast<long long>(soFar.Files),
                 FormatKiloBytes(soFar.FileBytes).c_str(), static_cast<long long>(soFar.Values),
                 FormatKiloBytes(soFar.ValueBytes).c_str());
    std::fflush(stderr);
  }

private:
  int FItemCount;
  bool FShown;
  bool FWritten = false;
  ULONGLONG FLast = 0;
};


std::string Row(const std::string& item, const std::string& files, const std::string& fileKb,
                const std::string& values, const std::string& valueKb, const std::string& text) {
  char row[96];
  std::snprintf(row, sizeof row, "%6s %9s %12s %9s %12s  ", item.c_str(), files.c_str(),
                fileKb.c_str(), values.c_str(), valueKb.c_str());
  return row + text + "\n";
}

void PrintFigures(const std::vector<std::unique_ptr<TCleanObj>>& items,
                  const CollectionResult& result, std::ostream& out) {
  out << Row("Item", "Files", "File KB", "Values", "Value KB", "Description");
  for (std::size_t i = 0; i < result.Items.size(); ++i) {
    const ItemFigures& item = result.Items[i];
    out << Row(std::to_string(i + 1), std::to_string(item.Files), FormatKiloBytes(item.FileBytes),
               std::to_string(item.Values), FormatKiloBytes(item.ValueBytes),
               DescribeItem(items[i]->Record()));
  }
  const ItemFigures total = TotalFigures(result.Items);
  // The labels and the figures of the editor's preview window.
  out << "\n"
      << "Total file size: " << FormatKiloBytes(total.FileBytes) << "\n"
      << "Total file count: " << total.Files << "\n"
      << "Total registry item size: " << FormatKiloBytes(total.ValueBytes) << "\n"
      << "Total registry item count: " << total.Values << "\n";
}

} // namespace

FolderTable::FolderTable() : Made(!SysFolderList) {
  if (Made) SysFolderList = std::make_unique<TSysFolderList>(Win32SysFolderSource());
}

FolderTable::~FolderTable() {
  if (Made) SysFolderList.reset();
}

std::optional<CollectedPlugIn> CollectAndPrint(const std::string& input,
                                               const std::vector<std::uint8_t>& bytes, bool listFound,
                                               std::ostream& out, std::ostream& err) {
  // The editor's own reading, into records that make the items, which then collect.
  TMemoryStream stream(bytes);
  PlugInRecords records;
  const PlugInReadResult read = ReadPlugInRecords(stream, records);
  CollectedPlugIn plugIn;
  for (const ItemRecord& record : records.Items) plugIn.Items.push_back(MakeCleanItem(record));
  if (read.Outcome == ReadOutcome::NotAPlugIn) {
    err << "ppj: " << input << ": not a plug-in file\n";
    return std::nullopt;
  }
  plugIn.Damaged = IsDamaged(read.Outcome);
  if (plugIn.Damaged) err << "ppj: " << DamageReport(input, read) << "\n";

  std::vector<TCleanObj*> borrowed;
  for (const auto& item : plugIn.Items) borrowed.push_back(item.get());
  {
    ProgressLine progress(static_cast<int>(plugIn.Items.size()));
    plugIn.Result = CollectItemByItem(borrowed, listFound,
                                      [&progress](const CollectionProgress& now) { progress.Update(now); });
  }
  for (const ItemNote& note : plugIn.Result.Notes)
    err << "ppj: item " << note.ItemNumber << ": " << note.Text << "\n";
  PrintFigures(plugIn.Items, plugIn.Result, out);
  return plugIn;
}

int RunPreview(const PreviewOptions& options, std::ostream& out, std::ostream& err) {
  if (!options.List.empty() && RefusesOutput(options.Input, options.List, err)) return kExitUnusable;
  const auto bytes = ReadInput(options.Input, err);
  if (!bytes) return kExitUnusable;
  const FolderTable table;
  // With the list on standard output, the table goes to standard error.
  std::ostream& shown = IsStandardOutput(options.List) ? err : out;
  const std::optional<CollectedPlugIn> plugIn =
      CollectAndPrint(options.Input, *bytes, !options.List.empty(), shown, err);
  if (!plugIn) return kExitUnusable;
  const CollectionResult& result = plugIn->Result;
  if (!options.List.empty()) {
    const std::string csv = FoundListCsv(result.Found);
    if (!WriteOutput(options.List, std::vector<std::uint8_t>(csv.begin(), csv.end()), out, err))
      return kExitUnusable;
  }
  return plugIn->Damaged || result.EndedByError ? kExitFindings : kExitSuccess;
}

} // namespace plugin
