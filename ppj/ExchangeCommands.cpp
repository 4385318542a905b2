/*
 * Runs the import and export commands, which convert between INI entries and plug-ins. RunImport
 * opens the code page, reads and parses the INI text, converts the chosen entries, prints every
 * note in line order, then writes one plug-in file per converted entry into the output folder,
 * skipping files it must not replace, and closes with a summary line. RunExport reads a plug-in or
 * its JSON form, turns it into one INI entry, prints its notes and a count, and writes the text.
 * Both return kExitUnusable for input or output they cannot use; kExitFindings comes from a
 * damaged plug-in, or with Strict from anything left out or not replaced.
 */
#include "ppj/ExchangeCommands.h"

#include "plugin/JsonForm.h"
#include "plugin/RecordNames.h"
#include "ppj/FileOutput.h"
#include "ppj/TextCommands.h"
#include "rules/EntryFileNames.h"
#include "rules/RuleExport.h"
#include "rules/RuleImport.h"

#include <algorithm>
#include <ctime>
#include <ostream>

namespace plugin {

namespace {

// Unreadable lines past this count are not printed one by one, only counted in one closing line.
constexpr int kUnreadableLinesShown = 10;

// Now, as the editor stamps a plug-in it saves.
double NowAsTimeStamp() {
  // Local time is formatted as text and parsed back with TimeStampFromText, so the stamp is built
  // as one read from text would be; if that parse gives nothing, the stamp is 0.0.
  const std::time_t now = std::time(nullptr);
  char text[32] = {};
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", std::localtime(&now));
  return TimeStampFromText(text).value_or(0.0);
}

// On failure the reason is printed here, naming the option, so a caller only has to return
// kExitUnusable.
std::optional<CodePage> OpenCodePage(int number, std::ostream& err) {
  std::string error;
  std::optional<CodePage> codePage = CodePage::Open(number, error);
  if (!codePage) err << "ppj: --codepage " << number << ": " << error << "\n";
  return codePage;
}

// Changed falls out of the switch to the return below, as would any value the switch does not
// name.
const char* KindText(NoteKind kind) {
  switch (kind) {
  case NoteKind::Invalid: return "invalid, skipped";
  case NoteKind::LeftOut: return "left out";
  case NoteKind::InPart: return "carried in part";
  case NoteKind::Changed: break;
  }
  return "changed";
}

// One line per note, e.g. "ppj: a.ini:12: [Entry] Key: left out: REASON"; the brackets, key and
// their colon appear only when there is an entry or key, so a note with neither reads "ppj:
// a.ini:12: invalid, skipped: REASON".
void PrintNote(const std::string& path, const ImportNote& note, std::ostream& err) {
  err << "ppj: " << path << ":" << note.Line << ": ";
  if (!note.Entry.empty()) err << "[" << note.Entry << "]" << (note.Key.empty() ? "" : " ");
  if (!note.Key.empty()) err << note.Key;
  if (!note.Entry.empty() || !note.Key.empty()) err << ": ";
  err << KindText(note.Kind) << ": " << note.Reason << "\n";
}

// Count with its noun, singular only for 1: 1 gives "1 entry", while 0 and 2 give "0 entries" and
// "2 entries".
std::string Counted(int count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

// The encoded plug-in, or with json its JSON text as bytes.
std::vector<std::uint8_t> FileBytes(const PlugInRecords& records, bool json) {
  if (!json) return EncodePlugIn(records);
  const std::string text = PlugInToJson(records);
  return std::vector<std::uint8_t>(text.begin(), text.end());
}

} // namespace

int RunImport(const ImportOptions& options, std::ostream& out, std::ostream& err) {
  // The code page is checked first, so a bad --codepage fails before the input is read.
  const std::optional<CodePage> codePage = OpenCodePage(options.CodePage, err);
  if (!codePage) return kExitUnusable;
  const auto bytes = ReadInput(options.Input, err);
  if (!bytes) return kExitUnusable;
  std::string error;
  // The whole file is taken as one string; ReadIniText gives the reason when it is not INI text.
  const std::optional<IniText> ini = ReadIniText(std::string(bytes->begin(), bytes->end()), error);
  if (!ini) {
    err << "ppj: " << options.Input << ": " << error << "\n";
    return kExitUnusable;
  }

  // The time stamp is taken once, so every plug-in of one run carries the same one.
  ImportResult result =
      ImportEntries(*ini, ImportChoice{options.Patterns, NowAsTimeStamp()}, *codePage);
  // A stable sort keeps the notes of one line in the order ImportEntries gave them.
  std::stable_sort(result.Notes.begin(), result.Notes.end(),
                   [](const ImportNote& a, const ImportNote& b) { return a.Line < b.Line; });
  // A file of many lines that cannot be read is mostly not an INI: the first few say so.
  int unreadable = 0;
  for (const ImportNote& note : result.Notes) {
    // A note naming neither entry nor key and skipped as invalid is an unreadable line; the
    // increment runs only for those, so other notes always print. With 25 unreadable lines, 10
    // print and the closing line says 15 more.
    const bool lineUnreadable = note.Entry.empty() && note.Key.empty() && note.Kind == NoteKind::Invalid;
    if (!lineUnreadable || ++unreadable <= kUnreadableLinesShown) PrintNote(options.Input, note, err);
  }
  if (unreadable > kUnreadableLinesShown)
    err << "ppj: " << options.Input << ": ... and " << unreadable - kUnreadableLinesShown
        << " more lines that cannot be read\n";
  // Nothing chosen: the INI has no sections, or no name matched the patterns; nothing is written
  // either way.
  if (result.EntriesChosen == 0) {
    err << "ppj: " << options.Input
        << (ini->Sections.empty() ? ": holds no entry" : ": no entry's name matches --entry")
        << "\n";
    return kExitUnusable;
  }

  int notReplaced = 0, written = 0;
  // The folder is made only when there is a plug-in to write; if it cannot be, the loop stops at
  // once but the summary still follows.
  bool failed = !result.PlugIns.empty() && !MakeFolder(options.OutputFolder, error);
  if (failed) err << "ppj: " << error << "\n";
  EntryFileNames names;
  for (const ImportedPlugIn& plugIn : result.PlugIns) {
    if (failed) break;
    // One EntryFileNames serves the whole loop; the extension follows the chosen format.
    const std::string path = PathInFolder(
        options.OutputFolder, names.NameFor(plugIn.EntryName) + (options.Json ? ".json" : ".ppj"));
    // Without --overwrite an existing file is counted as not replaced, which counts as left out
    // under --strict.
    if (!options.Overwrite && PathExists(path)) {
      err << "ppj: " << path << " exists and is not replaced; give --overwrite to replace it\n";
      ++notReplaced;
      continue;
    }
    // A link would have the file it leads to replaced, wherever that is.
    if (PathExists(path) && !IsPlainEntryOf(path, options.OutputFolder)) {
      err << "ppj: " << path << " is a link, or leads out of " << options.OutputFolder
          << ", and is not replaced\n";
      ++notReplaced;
      continue;
    }
    // Refused even with --overwrite; SameEntry compares file identities, so a differently written
    // path to the input is caught too.
    if (SameEntry(options.Input, path)) {
      err << "ppj: " << path << " is the input itself and is not replaced\n";
      ++notReplaced;
      continue;
    }
    // A failed write stops the loop; files already written stay, and each written path went to
    // standard output as it was written.
    failed = !WriteOutput(path, FileBytes(plugIn.Records, options.Json), out, err);
    if (failed) break;
    out << path << "\n";
    ++written;
  }

  // The summary is printed even after a failure, e.g. 5 entries chosen and 4 carried give "4 of 5
  // entries carried over, 1 left out".
  const int entriesLeftOut = result.EntriesChosen - result.EntriesCarried;
  err << "ppj: " << result.EntriesCarried << " of "
      << Counted(result.EntriesChosen, "entry", "entries") << " carried over, " << entriesLeftOut
      << " left out; " << Counted(result.KeysCarried, "key", "keys") << " carried over whole, "
      << result.KeysInPart << " in part, " << result.KeysLeftOut << " left out; "
      << Counted(written, "plug-in", "plug-ins") << " written\n";
  if (failed) return kExitUnusable;
  // A note other than Changed (invalid, left out, in part) or a file not replaced counts as left
  // out, and only with --strict does that give kExitFindings.
  const bool leftOut = notReplaced > 0 || std::any_of(result.Notes.begin(), result.Notes.end(),
                                                      [](const ImportNote& note) {
                                                        return note.Kind != NoteKind::Changed;
                                                      });
  return options.Strict && leftOut ? kExitFindings : kExitSuccess;
}

int RunExport(const ExportOptions& options, std::ostream& out, std::ostream& err) {
  // The output is checked before anything is read, so a refused output costs no reading or
  // converting.
  if (!options.Output.empty() && RefusesOutput(options.Input, options.Output, err))
    return kExitUnusable;
  const std::optional<CodePage> codePage = OpenCodePage(options.CodePage, err);
  if (!codePage) return kExitUnusable;
  const auto bytes = ReadInput(options.Input, err);
  if (!bytes) return kExitUnusable;
  // Filled by ReadPlugInOrJson; once set, the run ends with kExitFindings even after a full write,
  // with or without --strict.
  std::optional<PlugInReadResult> damage;
  const std::optional<PlugInRecords> records = ReadPlugInOrJson(options.Input, *bytes, err, damage);
  if (!records) return kExitUnusable;

  const ExportedEntry entry = ExportEntry(*records, *codePage);
  // Item number 0 stands for the plug-in as a whole.
  for (const ExportNote& note : entry.Notes) {
    err << "ppj: " << options.Input << ": "
        << (note.ItemNumber == 0 ? std::string("plug-in")
                                 : "item " + std::to_string(note.ItemNumber))
        << ": " << (note.LeftOut ? "left out" : "changed") << ": " << note.Reason << "\n";
  }
  // The total is exported plus left out, e.g. 3 exported and 1 left out give "3 of 4 items
  // exported".
  err << "ppj: " << entry.ItemsExported << " of "
      << Counted(entry.ItemsExported + entry.ItemsLeftOut, "item", "items") << " exported\n";
  // An empty INI text leaves the output untouched.
  if (entry.Ini.empty()) {
    err << "ppj: no item could be exported; nothing written\n";
    return kExitUnusable;
  }
  // No output, or "-", is written to standard output.
  if (!WriteOutput(options.Output.empty() ? "-" : options.Output,
                   std::vector<std::uint8_t>(entry.Ini.begin(), entry.Ini.end()), out, err))
    return kExitUnusable;
  if (damage) return kExitFindings;
  return options.Strict && entry.ItemsLeftOut > 0 ? kExitFindings : kExitSuccess;
}

} // namespace plugin
