/*
 * Implements dump, build and lint, along with the input and output steps that preview shares:
 * reading the input whole, refusing an output before anything is read, and writing either to `out`
 * for "-" or by replacing a file. A .ppj is recognized by its magic, and anything else is tried as
 * JSON. A damaged .ppj still yields the items read before the damage, which is reported on `err`
 * and leads to kExitFindings. Input that cannot be read or used gives kExitUnusable. Statuses rank
 * 0, 1, 2, so the worst of several is their maximum.
 */
#include "ppj/TextCommands.h"

#include "ppj/FileOutput.h"
#include "plugin/JsonForm.h"
#include "plugin/Lint.h"

#include <algorithm>
#include <ostream>
#include <sstream>

namespace plugin {

namespace {

// Adds the quotes only; the text inside is not escaped.
std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// A .ppj as records: what could be read, and in `result` whether that is all.
std::optional<PlugInRecords> ReadPlugInFile(const std::string& path,
                                            const std::vector<std::uint8_t>& bytes,
                                            std::ostream& err, PlugInReadResult& result) {
  TMemoryStream stream(bytes);
  PlugInRecords records;
  result = ReadPlugInRecords(stream, records);
  // Only a file that is no plug-in at all gives nothing; a damaged one returns the records read so
  // far, after its damage is reported on `err`.
  if (result.Outcome == ReadOutcome::NotAPlugIn) {
    err << "ppj: " << path << ": not a plug-in file\n";
    return std::nullopt;
  }
  if (IsDamaged(result.Outcome)) err << "ppj: " << DamageReport(path, result) << "\n";
  return records;
}

std::string TooLongError(const StoredText& text) {
  // Item number 0 stands for the header's fields.
  const std::string owner = text.ItemNumber == 0 ? "header" : "item " + std::to_string(text.ItemNumber);
  const std::string note = text.Field == StoredField::Masks ? ", each mask followed by CR LF" : "";
  return owner + ", field \"" + FieldJsonName(text.Field) + "\": " + LengthText(text) + note;
}

// Where reading stopped and how much could be read.
std::string DamageDetails(const PlugInReadResult& result) {
  // Without its header the file says nothing of its items.
  if (result.Outcome == ReadOutcome::HeaderTruncated)
    return DamageText(result) + " Nothing could be read.";
  // max keeps a negative count from a damaged header out of the text; with 3 items read of a
  // counted 10 it reads "3 of 10 items could be read."
  return DamageText(result) + " " + std::to_string(result.ItemsRead) + " of " +
         std::to_string(std::max(result.Header.ItemCount, 0)) + " items could be read.";
}

// The finding for a damaged file, before the findings of the items that were read.
LintFinding DamageFinding(const PlugInReadResult& result) {
  // The finding is placed on the first item not read, item 4 when 3 were read, and it is an error,
  // so lint exits with kExitFindings.
  return LintFinding{"damaged-file", FindingLevel::Error, result.ItemsRead + 1, "Plug-in",
                     "the file is damaged: " + DamageDetails(result)};
}

void PrintFinding(const std::string& path, const LintFinding& finding, std::ostream& out) {
  out << path << ": item " << finding.ItemNumber << ": " << LevelName(finding.Level) << " ["
      << finding.Rule << "] " << finding.Message << " (" << finding.Description << ")\n";
}

} // namespace

std::optional<std::vector<std::uint8_t>> ReadInput(const std::string& path, std::ostream& err) {
  std::string error;
  auto bytes = ReadWholeFile(path, error);
  if (!bytes) err << "ppj: " << path << ": " << error << "\n";
  return bytes;
}

bool IsStandardOutput(const std::string& path) { return path == "-"; }

bool WriteOutput(const std::string& path, const std::vector<std::uint8_t>& bytes, std::ostream& out,
                 std::ostream& err) {
  if (IsStandardOutput(path)) {
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return true;
  }
  std::string error;
  if (ReplaceFileWith(path, bytes, error)) return true;
  err << "ppj: " << error << "\n";
  return false;
}

bool RefusesOutput(const std::string& input, const std::string& output, std::ostream& err) {
  std::string error;
  if (IsStandardOutput(output))
    return false;
  else if (!MayReplace(output, error))
    err << "ppj: " << error << "\n";
  else if (SameEntry(input, output))
    err << "ppj: " << Quoted(output) << " is the input itself: give another output\n";
  else
    return false;
  // Reached only by the two refusing branches; "-", and a replaceable path that is not the input,
  // give false.
  return true;
}

std::optional<PlugInRecords> ReadPlugInOrJson(const std::string& path, const std::vector<std::uint8_t>& bytes,
                                              std::ostream& err, std::optional<PlugInReadResult>& damage) {
  // A file with the magic is never retried as JSON, even when reading it fails.
  if (HasPlugInMagic(bytes.data(), bytes.size())) {
    PlugInReadResult read;
    std::optional<PlugInRecords> records = ReadPlugInFile(path, bytes, err, read);
    // damage is set only for a damaged outcome and is otherwise left as the caller passed it.
    if (IsDamaged(read.Outcome)) damage = read;
    return records;
  }
  try {
    return PlugInFromJson(std::string(bytes.begin(), bytes.end()));
  } catch (const TextFormError& error) {
    err << "ppj: " << path << ": neither a plug-in file nor its JSON form: " << error.what() << "\n";
  }
  return std::nullopt;
}

std::string DamageReport(const std::string& path, const PlugInReadResult& result) {
  return Quoted(path) + " is damaged: " + DamageDetails(result);
}

int RunDump(const DumpOptions& options, std::ostream& out, std::ostream& err) {
  // An empty output means standard output, which is never refused, so the check is skipped.
  if (!options.Output.empty() && RefusesOutput(options.Input, options.Output, err))
    return kExitUnusable;
  const auto bytes = ReadInput(options.Input, err);
  if (!bytes) return kExitUnusable;
  PlugInReadResult read;
  const auto records = ReadPlugInFile(options.Input, *bytes, err, read);
  if (!records) return kExitUnusable;
  const std::string json = PlugInToJson(*records);
  if (!WriteOutput(options.Output.empty() ? "-" : options.Output,
                   std::vector<std::uint8_t>(json.begin(), json.end()), out, err))
    return kExitUnusable;
  // A damaged file is still dumped as far as it was read, then exits with kExitFindings.
  return IsDamaged(read.Outcome) ? kExitFindings : kExitSuccess;
}

int RunBuild(const BuildOptions& options, std::ostream& out, std::ostream& err) {
  if (RefusesOutput(options.Input, options.Output, err)) return kExitUnusable;
  const auto bytes = ReadInput(options.Input, err);
  if (!bytes) return kExitUnusable;
  PlugInRecords records;
  try {
    records = PlugInFromJson(std::string(bytes->begin(), bytes->end()));
  } catch (const TextFormError& error) {
    err << "ppj: " << options.Input << ": " << error.what() << "\n";
    return kExitUnusable;
  }
  const std::vector<StoredText> overlong = OverlongTexts(records);
  const std::vector<StoredText> refused = RefusedTexts(overlong);
  // The refused texts stop the build even with --shorten; the other overlong ones stop it only
  // without --shorten.
  if (!refused.empty()) {
    for (const StoredText& text : refused)
      err << "ppj: " << options.Input << ": " << TooLongError(text) << "\n";
    err << "ppj: nothing written; a path or key shortened would name another place\n";
    return kExitUnusable;
  }
  if (!overlong.empty() && !options.Shorten) {
    for (const StoredText& text : overlong)
      err << "ppj: " << options.Input << ": " << TooLongError(text) << "\n";
    err << "ppj: nothing written; give --shorten to store these names cut and these masks "
           "left out to fit\n";
    return kExitUnusable;
  }
  return WriteOutput(options.Output, EncodePlugIn(records), out, err) ? kExitSuccess : kExitUnusable;
}

int RunLint(const LintOptions& options, std::ostream& out, std::ostream& err) {
  const bool several = options.Inputs.size() > 1;
  int worst = kExitSuccess;
  if (options.Json && several) out << "{\n";
  for (std::size_t i = 0; i < options.Inputs.size(); ++i) {
    const std::string& input = options.Inputs[i];
    std::ostringstream findings;
    const auto bytes = ReadInput(input, err);
    // A file that cannot be read counts as kExitUnusable and leaves its findings empty.
    const int status = bytes ? LintBytes(input, *bytes, options.Json, findings, err) : kExitUnusable;
    worst = std::max(worst, status);
    if (!options.Json || !several) {
      out << findings.str();
    } else {
      // Each file's array under its name, indented one level more; null for a file
      // that could not be checked.
      std::string array = status == kExitUnusable ? "null\n" : findings.str();
      // Two spaces go after every newline but the last. The search restarts at at + 3, past the
      // inserted spaces, and stops when the newline found is the string's final character, so the
      // array must end with a newline, as the null text does.
      for (std::size_t at = array.find('\n'); at + 1 < array.size(); at = array.find('\n', at + 3))
        array.insert(at + 1, "  ");
      // The final newline is dropped so the separator can follow the array directly.
      array.pop_back();
      out << "  " << JsonQuoted(input) << ": " << array << (i + 1 < options.Inputs.size() ? ",\n" : "\n");
    }
  }
  if (options.Json && several) out << "}\n";
  return worst;
}

int LintBytes(const std::string& path, const std::vector<std::uint8_t>& bytes, bool json,
              std::ostream& out, std::ostream& err) {
  std::optional<PlugInReadResult> damage;
  const std::optional<PlugInRecords> records = ReadPlugInOrJson(path, bytes, err, damage);
  if (!records) return kExitUnusable;
  std::vector<LintFinding> findings;
  // The damage, already told on `err` by the reader, also becomes the first finding.
  if (damage) findings.push_back(DamageFinding(*damage));

  const std::vector<LintFinding> itemFindings = LintPlugIn(*records);
  findings.insert(findings.end(), itemFindings.begin(), itemFindings.end());
  if (json) {
    out << FindingsToJson(findings);
  } else {
    for (const LintFinding& finding : findings) PrintFinding(path, finding, out);
  }
  // Only error-level findings, the damage among them, make the status kExitFindings.
  const bool errorFound = std::any_of(findings.begin(), findings.end(), [](const LintFinding& f) {
    return f.Level == FindingLevel::Error;
  });
  return errorFound ? kExitFindings : kExitSuccess;
}

} // namespace plugin
