#include "ppj/CleanCommand.h"

#include "cleanobjs/RebootDeleteList.h"
#include "plugin/Lint.h"
#include "framework/SysError.h"
#include "ppj/CleanRun.h"
#include "ppj/FileOutput.h"
#include "ppj/PreviewReport.h"
#include "ppj/PreviewSteps.h"
#include "ppj/TextCommands.h"
#include "framework/KiloBytes.h"
#include "sysfolders/SysFolders.h"

#include <cstdio>
#include <istream>
#include <map>
#include <ostream>

namespace plugin {

namespace {

std::string Row(const std::string& item, const std::string& deleted, const std::string& deferred,
                const std::string& removed, const std::string& foldersDeferred, const std::string& values,
                const std::string& keys, const std::string& failures) {
  char row[112];
  std::snprintf(row, sizeof row, "%6s %9s %9s %9s %9s %9s %6s %9s\n", item.c_str(), deleted.c_str(),
                deferred.c_str(), removed.c_str(), foldersDeferred.c_str(), values.c_str(), keys.c_str(),
                failures.c_str());
  return row;
}

std::string Row(const std::string& item, const ItemCleanFigures& figures) {
  return Row(item, std::to_string(figures.FilesDeleted), std::to_string(figures.FilesDeferred),
             std::to_string(figures.FoldersRemoved), std::to_string(figures.FoldersDeferred),
             std::to_string(figures.ValuesDeleted), std::to_string(figures.KeysDeleted),
             std::to_string(figures.Failures));
}

void PrintCleanFigures(const CleanRunResult& result, std::ostream& out) {
  out << "\n" << kCleanColumns << "\n"
      << Row("Item", "Files", "Deferred", "Folders", "Deferred", "Values", "Keys", "Failures");
  ItemCleanFigures total;
  for (std::size_t i = 0; i < result.Items.size(); ++i) {
    const ItemCleanFigures& item = result.Items[i];
    out << Row(std::to_string(i + 1), item);
    total.FilesDeleted += item.FilesDeleted;
    total.FilesDeferred += item.FilesDeferred;
    total.FoldersRemoved += item.FoldersRemoved;
    total.FoldersDeferred += item.FoldersDeferred;
    total.ValuesDeleted += item.ValuesDeleted;
    total.KeysDeleted += item.KeysDeleted;
    total.Failures += item.Failures;
  }
  out << Row("Total", total);
}

// Asks on the terminal; anything but "y" or "yes", the end of input included, is no.
bool Confirmed(const CleanOptions& options, const ItemFigures& total, std::ostream& out) {
  if (options.Yes) return true;
  if (options.Terminal == nullptr) return false;
  out << "Delete " << total.Files << " files (" << FormatKiloBytes(total.FileBytes) << " KB) and "
      << total.Values << " registry values (" << FormatKiloBytes(total.ValueBytes) << " KB)? [y/N] "
      << std::flush;
  std::string answer;
  if (!std::getline(*options.Terminal, answer)) return false;
  return answer == "y" || answer == "yes";
}

std::string CleanList(const CleanRunResult& result) {
  std::string csv = "item,kind,path,size,result\r\n";
  for (const CleanEntry& entry : result.Entries)
    csv += std::to_string(entry.ItemNumber) + "," + entry.Kind + "," + CsvField(entry.Path) + "," +
           std::to_string(entry.Size) + "," + CleanResultName(entry.Result) + "\r\n";
  return csv;
}

// Hands the restart list to the system and says what became of it; false when any
// entry could not be registered.
bool HandOverAndReport(std::ostream& out, std::ostream& err) {
  RebootHandOver handOver;
  try {
    handOver = HandOverRebootDeleteList(*SysFolderList);
  } catch (const ECommandError& error) {
    err << "ppj: " << error.what() << "\n";
    return false;
  }
  std::map<unsigned long, int> failures;
  int registered = 0;
  for (const RebootRegistration& entry : handOver.Registered)
    entry.Error == 0 ? ++registered : ++failures[entry.Error];
  out << "\nRegistered " << registered << " paths for deletion at the next restart.\n";
  for (const std::string& path : handOver.ThroughLinks)
    err << "ppj: " << path << " is reached through a link now: not registered\n";
  for (const auto& [error, count] : failures)
    err << "ppj: " << count << " paths could not be registered for deletion at the next restart: "
        << SysErrorMessage(error) << "\n";
  return failures.empty() && handOver.ThroughLinks.empty();
}

// The checks again, on the paths as this machine expands their macros: here a macro
// may name another folder than its name says (TEMP set to a drive's root, a shell
// folder's value changed by anyone) or none at all. True, with the findings on `err`,
// when they find an error. Needs a FolderTable.
bool RefusedAsExpandedHere(const std::string& input, const std::vector<std::uint8_t>& bytes,
                           std::ostream& err) {
  std::optional<PlugInReadResult> damage;
  std::optional<PlugInRecords> records = ReadPlugInOrJson(input, bytes, err, damage);
  if (!records) return true;
  std::vector<std::string> typed;
  for (ItemRecord& item : records->Items) {
    std::string* path = nullptr;
    if (auto* file = std::get_if<FileBody>(&item.Body)) path = &file->Path;
    if (auto* folder = std::get_if<FolderBody>(&item.Body)) path = &folder->PathPart.Folder;
    typed.push_back(path != nullptr ? *path : std::string());
    if (path != nullptr) *path = ExpandFolderMacros(*path);
  }
  bool refused = false;
  for (const LintFinding& finding : LintPlugIn(*records)) {
    // The plug-in's own texts (item 0) do not change with the machine.
    if (finding.Level != FindingLevel::Error || finding.ItemNumber < 1) continue;
    const std::string& path = typed[static_cast<std::size_t>(finding.ItemNumber - 1)];
    err << "ppj: " << input << ": item " << finding.ItemNumber << ": on this machine \"" << path
        << "\" is \"" << ExpandFolderMacros(path) << "\": [" << finding.Rule << "] " << finding.Message
        << "\n";
    refused = true;
  }
  return refused;
}

} // namespace

int RunClean(const CleanOptions& options, std::ostream& out, std::ostream& err) {
  // With the list on standard output, what is shown goes to standard error.
  std::ostream& shown = IsStandardOutput(options.List) ? err : out;
  if (!options.List.empty() && RefusesOutput(options.Input, options.List, err)) return kExitUnusable;
  // Read once: the bytes checked are the bytes cleaned, whatever becomes of the file.
  const auto bytes = ReadInput(options.Input, err);
  if (!bytes) return kExitUnusable;
  // The checks first: a plug-in that would harm the machine or is damaged deletes nothing.
  const int lint = LintBytes(options.Input, *bytes, false, shown, err);
  if (lint != kExitSuccess) {
    if (lint == kExitFindings) err << "ppj: nothing was deleted: the plug-in has errors\n";
    return kExitUnusable;
  }
  const FolderTable table;
  if (RefusedAsExpandedHere(options.Input, *bytes, err)) {
    err << "ppj: nothing was deleted: the plug-in's paths have errors on this machine\n";
    return kExitUnusable;
  }
  std::optional<CollectedPlugIn> plugIn = CollectPlugIn(options.Input, *bytes, true, err);
  if (!plugIn) return kExitUnusable;
  shown << PreviewTable(plugIn->Report());
  if (plugIn->Result.EndedByError) {
    err << "ppj: nothing was deleted: a collection ended with an error\n";
    return kExitFindings;
  }
  if (!Confirmed(options, TotalFigures(plugIn->Result.Items), shown)) {
    shown << "Nothing was deleted; give --yes to delete what is listed above.\n";
    return kExitSuccess;
  }

  std::vector<TCleanObj*> items;
  for (const auto& item : plugIn->Items) items.push_back(item.get());
  const CleanRunResult result = CleanItemByItem(items, plugIn->Result);
  for (const ItemText& text : result.Texts)
    err << "ppj: item " << text.ItemNumber << " (level " << text.Level << "): " << text.Text << "\n";
  PrintCleanFigures(result, shown);
  const bool handedOver = HandOverAndReport(shown, err);

  if (!options.List.empty()) {
    const std::string csv = CleanList(result);
    if (!WriteOutput(options.List, std::vector<std::uint8_t>(csv.begin(), csv.end()), out, err))
      return kExitFindings;
  }
  bool allDone = handedOver;
  for (const CleanEntry& entry : result.Entries)
    allDone = allDone && entry.Result != CleanResult::Failed && entry.Result != CleanResult::Left;
  return allDone ? kExitSuccess : kExitFindings;
}

} // namespace plugin
