/*
 * Runs the preview command: it checks the options, reads the input, keeps the system folder table
 * for the run, and turns the plug-in or its JSON form into records and clean items. It then
 * collects those items one by one behind a throttled progress line on standard error. The table or
 * JSON report follows, then the CSV list when asked for. A damaged plug-in, or a collection ended
 * by an error, still gets its report but exits with kExitFindings.
 */
#include "ppj/PreviewCommand.h"

#include "cleanobjs/CleanItems.h"
#include "ppj/FileOutput.h"
#include "ppj/PreviewReport.h"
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
    // Overwrites the progress line with 79 spaces and returns to its start, so the next text on
    // standard error begins on a clean line.
    if (FWritten) std::fprintf(stderr, "\r%*s\r", 79, "");
  }

  void Update(const CollectionProgress& progress) {
    if (!FShown) return;
    const ULONGLONG now = GetTickCount64();
    // The first update is always written, and later ones only when 200 ms have passed: with the
    // last one at 1000, an update at 1150 is skipped and one at 1210 is written.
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

} // namespace

// Made is true only when no table existed yet, so only a table this object made is reset when it
// goes, and one the process already had stays.
FolderTable::FolderTable() : Made(!SysFolderList) {
  if (Made) SysFolderList = std::make_unique<TSysFolderList>(Win32SysFolderSource());
}

FolderTable::~FolderTable() {
  if (Made) SysFolderList.reset();
}

std::optional<CollectedPlugIn> CollectPlugIn(const std::string& input, const std::vector<std::uint8_t>& bytes,
                                             bool listFound, std::ostream& err) {
  // The editor's own reading of a .ppj, or the JSON form, into records that make the
  // items, which then collect.
  std::optional<PlugInReadResult> damage;
  std::optional<PlugInRecords> records = ReadPlugInOrJson(input, bytes, err, damage);
  if (!records) return std::nullopt;
  CollectedPlugIn plugIn;
  plugIn.Records = std::move(records->Items);
  // Items are made in the records' order, so item i is record i, and the report pairs them by that
  // index.
  for (const ItemRecord& record : plugIn.Records) plugIn.Items.push_back(MakeCleanItem(record));
  plugIn.Damaged = damage.has_value();

  // The collection gets raw pointers while plugIn.Items keeps owning the objects.
  std::vector<TCleanObj*> borrowed;
  for (const auto& item : plugIn.Items) borrowed.push_back(item.get());
  {
    // The block ends the progress line, clearing it, before the item notes below go to the same
    // stream.
    ProgressLine progress(static_cast<int>(plugIn.Items.size()));
    plugIn.Result = CollectItemByItem(borrowed, listFound,
                                      [&progress](const CollectionProgress& now) { progress.Update(now); });
  }
  for (const ItemNote& note : plugIn.Result.Notes)
    err << "ppj: item " << note.ItemNumber << ": " << note.Text << "\n";
  return plugIn;
}

int RunPreview(const PreviewOptions& options, std::ostream& out, std::ostream& err) {
  if (options.Entries && !options.Json) {
    err << "ppj: --entries lists the entries in the JSON: give --format json too, or --list FILE for "
           "a CSV\n";
    return kExitUnusable;
  }
  // An output that must be refused stops the command before the input is even read.
  if (!options.List.empty() && RefusesOutput(options.Input, options.List, err)) return kExitUnusable;
  const auto bytes = ReadInput(options.Input, err);
  if (!bytes) return kExitUnusable;
  const FolderTable table;
  // With the list on standard output, the table goes to standard error.
  std::ostream& shown = IsStandardOutput(options.List) ? err : out;
  // Found entries are collected when either the CSV list or the JSON entries need them.
  const std::optional<CollectedPlugIn> plugIn =
      CollectPlugIn(options.Input, *bytes, !options.List.empty() || options.Entries, err);
  if (!plugIn) return kExitUnusable;
  const CollectionResult& result = plugIn->Result;
  const PreviewReport report = plugIn->Report();
  shown << (options.Json ? PreviewJson(report, result.EndedByError, options.Entries) : PreviewTable(report));
  if (!options.List.empty()) {
    const std::string csv = PreviewListCsv(ListedEntries(report));
    if (!WriteOutput(options.List, std::vector<std::uint8_t>(csv.begin(), csv.end()), out, err))
      return kExitUnusable;
  }
  return plugIn->Damaged || result.EndedByError ? kExitFindings : kExitSuccess;
}

} // namespace plugin
