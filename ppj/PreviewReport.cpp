/*
 * Turns a PreviewReport into preview's three outputs: the fixed-width table with its totals, the
 * CSV list of found entries, and the JSON document. Items are numbered from 1 by their index.
 * Every loop runs over Figures and indexes Items with the same index, since Figures can be shorter
 * after an error. ListedEntries feeds both the CSV and the JSON entries, and it expects the found
 * entries grouped by ascending item number.
 */
#include "ppj/PreviewReport.h"

#include "framework/KiloBytes.h"
#include "plugin/PlugInRecords.h"
#include "plugin/RecordNames.h"
#include "plugin/StoredTextForm.h"

#include <nlohmann/json.hpp>

#include <cstdio>

namespace plugin {

namespace {

using Json = nlohmann::ordered_json;

std::string Row(const std::string& item, const std::string& files, const std::string& fileKb,
                const std::string& values, const std::string& valueKb, const std::string& keys,
                const std::string& text) {
  // The widths add up to 61 characters; wider fields widen the row and snprintf cuts it at 111,
  // while the description appended after it is never cut.
  char row[112];
  std::snprintf(row, sizeof row, "%6s %9s %12s %9s %12s %6s  ", item.c_str(), files.c_str(), fileKb.c_str(),
                values.c_str(), valueKb.c_str(), keys.c_str());
  return row + text + "\n";
}

// "file", "folder", and a registry item with its kind: "registry value", "registry key",
// "registry all values".
std::string KindOf(const ItemRecord& item) {
  const auto* registry = std::get_if<RegistryBody>(&item.Body);
  const std::string kind = ItemKindName(item.Kind());
  return registry ? kind + " " + RegistryKindName(registry->Kind) : kind;
}

Json FiguresJson(const ItemFigures& figures) {
  // ordered_json keeps insertion order, so every figures object lists its fields in this order.
  return Json{{"files", figures.Files}, {"fileBytes", figures.FileBytes}, {"values", figures.Values},
              {"valueBytes", figures.ValueBytes}, {"keys", figures.Keys}};
}

} // namespace

const char kPreviewColumns[] =
    "Files, File KB: the files found. Values, Value KB: the registry values found, a whole key's "
    "among them. Keys: the whole registry keys found that the item removes, each with its values and "
    "subkeys.";

const char kCleanColumns[] =
    "Files: deleted now; Deferred: left for the restart. Folders: emptied subfolders removed now; "
    "Deferred: left for the restart. Values: registry values deleted, a whole key's among them. "
    "Keys: whole registry keys deleted. Failures: files, folders, values and keys still there or "
    "left alone.";

std::vector<ListedEntry> ListedEntries(const PreviewReport& report) {
  std::vector<ListedEntry> listed;
  const std::vector<FoundEntry>& found = report.Found.Entries;
  // next carries over from item to item: each item takes the run of found entries with its number
  // starting where the previous item's run stopped, so entries out of that order, or for items not
  // collected, are never listed.
  std::size_t next = 0;
  for (std::size_t i = 0; i < report.Figures.size(); ++i) {
    const int number = static_cast<int>(i) + 1;
    const auto* registry = std::get_if<RegistryBody>(&report.Items[i].Body);
    // A whole key is listed, with size 0, only when the item's figures count keys, and it comes
    // before the item's values.
    if (registry && report.Figures[i].Keys > 0)
      listed.push_back({number, "registry key", RegistryKeyPlace(registry->RootKey, registry->KeyPath), 0});
    for (; next < found.size() && found[next].ItemNumber == number; ++next)
      listed.push_back({number, found[next].IsFile ? "file" : "registry value",
                        report.Found.PathOf(found[next]), found[next].Size});
  }
  return listed;
}

std::string PreviewTable(const PreviewReport& report) {
  // The heading goes through Row too, so its labels line up with the figures.
  std::string table = std::string(kPreviewColumns) + "\n" +
                      Row("Item", "Files", "File KB", "Values", "Value KB", "Keys", "Description");
  ItemFigures total;
  for (std::size_t i = 0; i < report.Figures.size(); ++i) {
    const ItemFigures& item = report.Figures[i];
    // The totals count only the items collected, not those skipped after an error.
    total += item;
    table += Row(std::to_string(i + 1), std::to_string(item.Files), FormatKiloBytes(item.FileBytes),
                 std::to_string(item.Values), FormatKiloBytes(item.ValueBytes), std::to_string(item.Keys),
                 DescribeItem(report.Items[i]));
  }
  // The labels and the figures of the editor's preview window.
  return table + "\n" +
         "Total file size: " + FormatKiloBytes(total.FileBytes) + "\n" +
         "Total file count: " + std::to_string(total.Files) + "\n" +
         "Total registry item size: " + FormatKiloBytes(total.ValueBytes) + "\n" +
         "Total registry item count: " + std::to_string(total.Values) + "\n" +
         "Total registry key count: " + std::to_string(total.Keys) + "\n";
}

std::string PreviewListCsv(const std::vector<ListedEntry>& entries) {
  std::string csv = "item,kind,path,size\r\n";
  // Only the path goes through CsvField; the kinds are fixed words without commas.
  for (const ListedEntry& entry : entries)
    csv += std::to_string(entry.ItemNumber) + "," + entry.Kind + "," + CsvField(entry.Path) + "," +
           std::to_string(entry.Size) + "\r\n";
  return csv;
}

std::string PreviewJson(const PreviewReport& report, bool endedByError, bool withEntries) {
  Json items = Json::array();
  ItemFigures total;
  for (std::size_t i = 0; i < report.Figures.size(); ++i) {
    total += report.Figures[i];
    const int number = static_cast<int>(i) + 1;
    Json notes = Json::array();
    // Each item takes the notes with its own number; texts and paths are held as bytes and go
    // through BytesToUtf8 before entering the JSON.
    for (const ItemNote& note : report.Notes)
      if (note.ItemNumber == number) notes.push_back(BytesToUtf8(note.Text));
    Json item{{"item", number}, {"kind", KindOf(report.Items[i])},
              {"description", BytesToUtf8(DescribeItem(report.Items[i]))}};
    // The figure fields are merged in after item, kind and description, and notes comes last.
    item.update(FiguresJson(report.Figures[i]));
    item["notes"] = std::move(notes);
    items.push_back(std::move(item));
  }
  Json json{{"items", std::move(items)}, {"total", FiguresJson(total)}, {"endedByError", endedByError}};
  if (withEntries) {
    Json entries = Json::array();
    for (const ListedEntry& entry : ListedEntries(report))
      entries.push_back({{"path", BytesToUtf8(entry.Path)},
                         {"size", entry.Size},
                         {"item", entry.ItemNumber},
                         {"kind", entry.Kind}});
    json["entries"] = std::move(entries);
  }
  // Indented by two spaces, with a final newline.
  return json.dump(2) + "\n";
}

} // namespace plugin
