/*
 * Turns the sections of a winapp2.ini text into plug-ins, one per chosen entry, and records a note
 * for each line not carried over as written. ImportEntries first marks entries whose names fold to
 * the same name, then runs one EntryImport per section that the choice's patterns select.
 * EntryImport sorts the entry's keys by role and may refuse the whole entry. It reads every
 * ExcludeKey before turning each FileKey and RegKey into items, then drops the items the checks
 * call errors. It tracks an Outcome for each key, and Run turns these into the counts of keys
 * carried, carried in part or left out. All notes go into the one vector that the ImportResult
 * owns.
 */
#include "rules/RuleImport.h"

#include "plugin/AsciiFold.h"
#include "plugin/Lint.h"
#include "rules/NameCase.h"
#include "rules/RuleExclusions.h"
#include "rules/RuleTerms.h"
#include "rules/Utf8Text.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace plugin {

namespace {

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// Misspelt and Unknown keys are never imported, but Deletes counts them as deleting, so they are
// noted and counted as left out.
enum class KeyRole {
  Ignored,
  Detection, // Detect, DetectFile: the plug-in has no such condition
  Limit,     // DetectOS, SpecialDetect: the entry is for some machines alone
  Warning,
  FileKey,
  RegKey,
  ExcludeKey,
  Misspelt,
  Unknown
};

// The key's name as readers that trim take it, Unicode's white space and all, folded.
std::string NameAsRead(const std::string& written) {
  // Two keys whose names give the same value here are taken as one key by some reader, which is
  // what RepeatedKeyReason looks for.
  return AsciiFolded(WithoutOuterWhiteSpace(written));
}

// What a key of an entry is, by its name. A key that deletes counts only as every
// reader knows it, "FileKey1", "RegKey2" and so on spelt so, with no white space but
// blanks and tabs around it; a key that keeps things alone, limits the entry or warns
// counts however it is spelt.
KeyRole RoleOf(const std::string& written) {
  // Splits off trailing digits and checks that nothing was trimmed. "FileKey12" gives base
  // "FileKey" and number "12", a counted FileKey. "FileKey01" and "filekey1" are not counted and
  // fall to Misspelt. A name with a no-break space around it also fails `name == written` and
  // becomes Misspelt.
  const std::string name = WithoutOuterWhiteSpace(written);
  std::size_t digits = name.size();
  while (digits > 0 && std::isdigit(static_cast<unsigned char>(name[digits - 1]))) --digits;
  const std::string base = name.substr(0, digits);
  const std::string number = name.substr(digits);
  const bool counted = !number.empty() && number.front() != '0' && name == written;
  if (base == "FileKey" && counted) return KeyRole::FileKey;
  if (base == "RegKey" && counted) return KeyRole::RegKey;
  const std::string folded = AsciiFolded(base);
  if (folded == "excludekey") return KeyRole::ExcludeKey;
  if (folded == "warning") return KeyRole::Warning;
  if (folded == "detectos" || folded == "specialdetect") return KeyRole::Limit;
  if (folded == "filekey" || folded == "regkey") return KeyRole::Misspelt;
  if (folded == "detect" || folded == "detectfile") return KeyRole::Detection;
  // Any other name with a number is Unknown, checked before the ignored names, so "Section1" is
  // Unknown while "Section" is ignored.
  if (!number.empty()) return KeyRole::Unknown;
  if (folded == "default" || folded == "langsecref" || folded == "section")
    return KeyRole::Ignored;
  return KeyRole::Unknown;
}

bool Deletes(KeyRole role) {
  return role == KeyRole::FileKey || role == KeyRole::RegKey || role == KeyRole::Misspelt ||
         role == KeyRole::Unknown;
}

// A character that no file name holds: a pattern with one matches nothing in the
// folder, while an item's path with it would name another place.
bool HoldsNoNameCharacter(const std::string& pattern) {
  return std::any_of(pattern.begin(), pattern.end(), [](char c) {
    return static_cast<unsigned char>(c) < 0x20 ||
           std::string("\\/:<>\"|").find(c) != std::string::npos;
  });
}

bool HasWildcard(const std::string& text) { return text.find_first_of("*?") != std::string::npos; }

// The entry's name without the " *" that ends every section's name.
std::string EntryNameOf(const IniSection& section) {
  const std::string& name = section.Name;
  // "Foo *" gives "Foo". A name shorter than two bytes, or one not ending in " *", is returned
  // unchanged.
  const bool marked = name.size() >= 2 && name.compare(name.size() - 2, 2, " *") == 0;
  return marked ? name.substr(0, name.size() - 2) : name;
}

// Imports one entry: its items, and a note for every line not carried over as it is.
class EntryImport {
public:
  // `namesake`: why the entry, having another's name, is left out whole; empty if not.
  EntryImport(const IniSection& section, std::string namesake, const CodePage& codePage,
              std::vector<ImportNote>& notes)
      : FSection(section), FNamesake(std::move(namesake)), FCodePage(codePage), FNotes(notes),
        FOutcomes(section.Keys.size()) {}

  // Build fills FOutcomes, so it must run before the counting loop. Run counts each deleting key
  // once: left out when there is no plug-in or the key gave no item, in part when any part of it
  // was noted, else carried.
  std::optional<ImportedPlugIn> Run(double time, ImportResult& counts) {
    std::optional<ImportedPlugIn> plugIn = Build(time);
    for (std::size_t i = 0; i < FSection.Keys.size(); ++i) {
      if (!Deletes(RoleOf(FSection.Keys[i].Name))) continue;
      const Outcome& outcome = FOutcomes[i];
      if (!plugIn || outcome.Items == 0)
        ++counts.KeysLeftOut;
      else if (outcome.PartsLeftOut > 0)
        ++counts.KeysInPart;
      else
        ++counts.KeysCarried;
    }
    return plugIn;
  }

private:
  struct Outcome {
    int Items = 0;
    int PartsLeftOut = 0;
    std::string InPart; // what the rule reaches beyond the one place its items take
  };

  // The entry-wide refusals come first, so an entry with a namesake, a Warning= or a limit on
  // machines gets a note only on its deleting keys, whatever their own faults.
  std::optional<ImportedPlugIn> Build(double time) {
    const std::string name = EntryNameOf(FSection);
    if (!FNamesake.empty()) return LeaveOutEntry(FNamesake);
    // Warning and limit keys are searched on every line before anything is imported, so a Warning=
    // below the FileKeys still refuses the whole entry.
    for (const IniKey& key : FSection.Keys) {
      if (RoleOf(key.Name) == KeyRole::Warning)
        return LeaveOutEntry("the entry has a Warning=: its own authors call it risky, and a "
                             "plug-in cannot carry the warning");
      if (RoleOf(key.Name) == KeyRole::Limit)
        return LeaveOutEntry("the entry's " + key.Name +
                             " limits it to some machines, and a plug-in runs on every machine");
    }
    // A name that cannot be encoded refuses the entry. A name that is too long is only cut, and is
    // noted on the section line.
    const std::optional<std::string> storedName = NameThatFitsField(name);
    if (!storedName)
      return LeaveOutEntry("the entry's name holds a character that code page " +
                           std::to_string(FCodePage.Number()) + " lacks");

    // Exclusions are read before any deleting key, because an ExcludeKey on a later line still
    // keeps things from an earlier FileKey.
    ReadExclusions();
    for (std::size_t i = 0; i < FSection.Keys.size(); ++i) {
      const IniKey& key = FSection.Keys[i];
      // LeaveOut, Invalid and Add all charge the key at FKeyIndex, so it must be set before the
      // key is handled.
      FKeyIndex = i;
      // Every copy of a repeated key is left out, not just the later ones.
      if (std::string repeated = RepeatedKeyReason(key); !repeated.empty()) {
        LeaveOut(key, repeated);
        continue;
      }
      switch (RoleOf(key.Name)) {
      case KeyRole::FileKey: ImportFileKey(key); break;
      case KeyRole::RegKey: ImportRegKey(key); break;
      case KeyRole::Misspelt:
        LeaveOut(key, WithoutOuterWhiteSpace(key.Name) != key.Name
                          ? "the key's name has white space around it that some readers drop "
                            "and others keep: some may read it and others not"
                          : "readers know the key as FileKey1, RegKey1 and so on, spelt so: some "
                            "may read it and others not");
        break;
      case KeyRole::Unknown:
        LeaveOut(key, "the key is not one of those known here, so what it deletes is not known");
        break;
      // ExcludeKey, Detection and ignored keys make no item here. Warning and Limit keys never
      // reach this point.
      default: break;
      }
    }
    // Lint errors are removed before NoteCarriedInPart, so a key whose items were all errors gets
    // no in-part note.
    LeaveOutLintErrors();
    NoteCarriedInPart();
    // With keysToo false, the note goes on the section line alone, since each key already holds
    // its own note.
    if (FItems.empty())
      return LeaveOutEntry("no key of the entry could be carried over; no plug-in is made",
                           /*keysToo=*/false);

    // The plug-in keeps the entry's UTF-8 name, while its header holds the name as code-page
    // bytes, possibly cut.
    ImportedPlugIn plugIn{name, {}};
    plugIn.Records.Header.Name = *storedName;
    plugIn.Records.Header.Time = time;
    for (Item& item : FItems) plugIn.Records.Items.push_back(std::move(item.Record));
    plugIn.Records.Header.ItemCount = static_cast<std::int32_t>(plugIn.Records.Items.size());
    // This runs only when a plug-in is made, and notes only the first Detect or DetectFile key.
    NoteDroppedDetection();
    return plugIn;
  }

  // InPart holds the Reason of a folder carried narrower. Raising PartsLeftOut here makes Run
  // count the key as carried in part.
  void NoteCarriedInPart() {
    for (std::size_t i = 0; i < FSection.Keys.size(); ++i) {
      Outcome& outcome = FOutcomes[i];
      if (outcome.Items == 0 || outcome.InPart.empty()) continue;
      Note(FSection.Keys[i].Line, NoteKind::InPart, FSection.Keys[i].Name, outcome.InPart);
      ++outcome.PartsLeftOut;
    }
  }

  // The entry's Detect and DetectFile keys make a reader clean only where the program
  // is; a plug-in has no such condition, so it may delete where the entry would not.
  void NoteDroppedDetection() {
    const auto detection =
        std::find_if(FSection.Keys.begin(), FSection.Keys.end(),
                     [](const IniKey& key) { return RoleOf(key.Name) == KeyRole::Detection; });
    if (detection != FSection.Keys.end())
      Note(detection->Line, NoteKind::LeftOut, detection->Name,
           "the entry's Detect and DetectFile keys are dropped: the plug-in cleans on every "
           "machine, whether the program is there or not");
  }

  // Why a key of the entry that deletes is taken for none: the entry has another of
  // its name, and a reader takes one of them, which one is not known.
  std::string RepeatedKeyReason(const IniKey& key) const {
    // The key itself is among those compared, so a count below 2 means it is unique. "FileKey1"
    // beside "filekey1" gives a count of 2, and FileKey1 is left out.
    const KeyRole role = RoleOf(key.Name);
    if (role != KeyRole::FileKey && role != KeyRole::RegKey) return {};
    std::string lines;
    int count = 0;
    for (const IniKey& other : FSection.Keys)
      if (NameAsRead(other.Name) == NameAsRead(key.Name)) {
        lines += (lines.empty() ? "" : ", ") + std::to_string(other.Line);
        ++count;
      }
    if (count < 2) return {};
    return "the entry has " + key.Name + " on lines " + lines +
           ", and a reader takes only one of them";
  }

  // Each note carries the section's full name, including its " *".
  void Note(int line, NoteKind kind, const std::string& key, std::string reason) {
    FNotes.push_back(ImportNote{line, kind, FSection.Name, key, std::move(reason)});
  }
  void LeaveOut(const IniKey& key, std::string reason) {
    Note(key.Line, NoteKind::LeftOut, key.Name, std::move(reason));
    ++FOutcomes[FKeyIndex].PartsLeftOut;
  }
  void Invalid(const IniKey& key, std::string reason) {
    Note(key.Line, NoteKind::Invalid, key.Name, std::move(reason));
    ++FOutcomes[FKeyIndex].PartsLeftOut;
  }

  // The whole entry left out: each line that deletes, or the section line alone.
  std::optional<ImportedPlugIn> LeaveOutEntry(const std::string& reason, bool keysToo = true) {
    // Only deleting keys are noted, and Misspelt and Unknown keys count as deleting.
    bool noted = false;
    if (keysToo)
      for (const IniKey& key : FSection.Keys)
        if (Deletes(RoleOf(key.Name))) {
          Note(key.Line, NoteKind::LeftOut, key.Name, reason);
          noted = true;
        }
    if (!noted) Note(FSection.Line, NoteKind::LeftOut, {}, reason);
    return std::nullopt;
  }

  // The name in the code page, cut to its field (127 bytes) at a character's end.
  std::optional<std::string> NameThatFitsField(const std::string& name) {
    // Each character is encoded before the size test, so a character beyond the cut is never
    // checked. The cut always falls between characters. With a 128-byte field, a 130-character
    // ASCII name keeps 127 bytes and gets one note.
    std::string stored;
    for (const std::string& character : Utf8Characters(name)) {
      const std::optional<std::string> bytes = FCodePage.FromUtf8(character);
      if (!bytes) return std::nullopt;
      if (stored.size() + bytes->size() > kNameFieldSize - 1) {
        Note(FSection.Line, NoteKind::Changed, {},
             "the plug-in's name is cut to the " + std::to_string(kNameFieldSize - 1) +
                 " characters its field holds");
        break;
      }
      stored += *bytes;
    }
    return stored;
  }

  void ReadExclusions() {
    for (const IniKey& key : FSection.Keys) {
      if (RoleOf(key.Name) != KeyRole::ExcludeKey) continue;
      std::string reason;
      // An ExcludeKey that cannot be read is noted as Invalid. Every way a reader may take it is
      // then kept as a Readable=false exclusion, so it can still block a deleting key.
      if (std::optional<Exclusion> exclusion = ReadExclusion(key, reason)) {
        FExclusions.push_back(std::move(*exclusion));
      } else {
        Note(key.Line, NoteKind::Invalid, key.Name, reason);
        for (Exclusion& possible : PossibleExclusions(key)) FExclusions.push_back(std::move(possible));
      }
    }
  }

  // Why an ExcludeKey may keep part of what a key deletes, which no item can; empty
  // when none does. `keeps` says whether one exclusion does.
  template <class Keeps>
  std::string ExclusionReason(const Keeps& keeps) {
    // Any unreadable line in the section blocks every FileKey and RegKey, because that line may be
    // an ExcludeKey.
    if (!FSection.UnreadableLines.empty())
      return "line " + std::to_string(FSection.UnreadableLines.front()) +
             " of the entry cannot be read and may be an ExcludeKey, so what the key must leave "
             "alone is not known";
    for (const Exclusion& exclusion : FExclusions)
      if (keeps(exclusion))
        return "the ExcludeKey on line " + std::to_string(exclusion.Line) +
               (exclusion.Readable ? " keeps part of what the key deletes"
                                   : " cannot be read, and as a reader may take it, it may keep "
                                     "part of what the key deletes") +
               ", and an item cannot leave anything out";
    return {};
  }

  std::optional<std::string> Bytes(const IniKey& key, const std::string& text) {
    const std::string codePage = "code page " + std::to_string(FCodePage.Number());
    // Each failing call notes the key and raises its PartsLeftOut. The round-trip backslash test
    // catches a double-byte character whose trail byte equals "\".
    std::optional<std::string> bytes = FCodePage.FromUtf8(text);
    if (!bytes) {
      LeaveOut(key, Quoted(text) + " holds a character that " + codePage + " lacks");
    } else if (!BackslashesAgree(*bytes, text)) {
      LeaveOut(key, Quoted(text) + " holds a character whose second byte in " + codePage +
                        " is that of \"\\\", which the items would take for a separator");
      bytes.reset();
    }
    return bytes;
  }

  void Add(const IniKey& key, std::variant<RegistryBody, FileBody, FolderBody> body) {
    // The item is named after the key, such as "FileKey1". If that name will not encode, the body
    // is dropped with a note.
    const std::optional<std::string> name = Bytes(key, key.Name);
    if (!name) return;
    FItems.push_back(Item{ItemRecord{*name, std::move(body)}, FKeyIndex});
    ++FOutcomes[FKeyIndex].Items;
  }

  void ImportFileKey(const IniKey& key) {
    // "%AppData%\Foo|*.log|RECURSE" splits into three fields. Too few fields is Invalid, while too
    // many is left out.
    const std::vector<std::string> fields = SplitAt(key.Value, '|');
    if (fields.size() < 2)
      return Invalid(key, "a FileKey without \"|\" between its path and its patterns");
    if (fields.size() > 3)
      return LeaveOut(key, "a FileKey has at most three fields: PATH|PATTERNS|OPTION");
    const std::string option = fields.size() == 3 ? fields[2] : std::string();
    // The option is compared case-sensitively. REMOVESELF also makes the key recursive.
    if (!option.empty() && option != "RECURSE" && option != "REMOVESELF")
      return LeaveOut(key,
                      "the option " + Quoted(option) + " is neither RECURSE nor REMOVESELF, spelt so");
    const bool recursive = !option.empty();

    // If there is no Text, no item can say the place. If there is Text with a Reason, the item
    // reaches less than the rule, and the Reason is kept for NoteCarriedInPart.
    const Carried folder = ItemFolderOfRuleFolder(fields[0], recursive);
    if (!folder.Text) return LeaveOut(key, folder.Reason);
    FOutcomes[FKeyIndex].InPart = folder.Reason;
    const auto keepsFromFolder = [&](const Exclusion& exclusion) {
      return MayKeepFromFolder(exclusion, *folder.Text);
    };
    // This check comes before the patterns, so an excluded key gets this one note and no notes
    // about its patterns.
    if (std::string reason = ExclusionReason(keepsFromFolder); !reason.empty())
      return LeaveOut(key, reason);

    std::vector<std::string> patterns;
    for (const std::string& pattern : SplitAt(fields[1], ';')) {
      // Empty pieces, as in "a.txt;;b.txt", are skipped without a note.
      if (pattern.empty()) continue;
      if (HoldsNoNameCharacter(pattern))
        LeaveOut(key,
                 "the pattern " + Quoted(pattern) + " holds a character that no file name holds");
      else if (HasOuterBlank(pattern))
        LeaveOut(key, "the pattern " + Quoted(pattern) +
                          " begins or ends in a blank, which a "
                          "reader of the rule may drop");
      else if (!recursive && pattern.find('%') != std::string::npos)
        LeaveOut(key, "the pattern " + Quoted(pattern) +
                          " holds a \"%\": in a file item's path it "
                          "may be read as a system folder macro");
      else if (!recursive && HasWildcard(pattern))
        LeaveOut(key, "the pattern " + Quoted(pattern) +
                          " has a wildcard: without RECURSE it "
                          "matches only the folder's own files, and a folder item searches the "
                          "subfolders too");
      else
        patterns.push_back(pattern);
    }
    if (patterns.empty()) {
      // "PATH|" or "PATH|;" gets this note. When every pattern was left out with its own note, no
      // further note is added.
      if (FOutcomes[FKeyIndex].PartsLeftOut == 0) LeaveOut(key, "the FileKey has no pattern");
      return;
    }

    if (recursive) {
      const std::optional<std::string> folderBytes = Bytes(key, *folder.Text);
      if (!folderBytes) return;
      // REMOVESELF is stored as RemoveEmptyFolder 1. A mask that will not encode is dropped with
      // its own note, and the item is made only if some mask remains.
      FolderBody body{
          FolderPathPart{*folderBytes, static_cast<std::uint8_t>(option == "REMOVESELF")}, {}};
      for (const std::string& pattern : patterns) {
        const std::optional<std::string> mask = Bytes(key, pattern);
        if (mask) body.Masks.push_back(*mask);
      }
      if (!body.Masks.empty()) Add(key, std::move(body));
      return;
    }
    // Each file's whole path is carried, so that a file the system gives a 32-bit program
    // from elsewhere (%WinDir%\\regedit.exe) is found.
    const bool endsInSeparator = fields[0].back() == '\\';
    for (const std::string& pattern : patterns) {
      const Carried file =
          ItemFolderOfRuleFolder(fields[0] + (endsInSeparator ? "" : "\\") + pattern, false);
      if (!file.Text)
        LeaveOut(key, "the file " + Quoted(pattern) + ": " + file.Reason);
      else if (const std::optional<std::string> path = Bytes(key, *file.Text))
        Add(key, FileBody{*path});
    }
  }

  void ImportRegKey(const IniKey& key) {
    const std::vector<std::string> fields = SplitAt(key.Value, '|');
    // "HKCU\Software\Foo|Bar" names one value, Bar. Without "|", the whole key is meant.
    if (fields.size() > 2)
      return LeaveOut(key, "more than one \"|\": where the key ends and the value's name begins "
                           "is not known");
    std::string reason;
    const std::optional<RuleKey> parsed = ParseRuleKey(fields[0], reason);
    if (!parsed) return Invalid(key, reason);
    const bool oneValue = fields.size() == 2;
    if (oneValue && fields[1].empty())
      return LeaveOut(key, "an empty value name: whether the key's default value or the whole key "
                           "is meant is not known");
    if (oneValue && HasOuterBlank(fields[1]))
      return LeaveOut(
          key, "the value name begins or ends in a blank, which a reader of the rule may drop");
    // The third argument asks for the whole key only when no value name is given.
    const Carried itemKey = ItemKeyOfRuleKey(parsed->RootKey, parsed->Path, !oneValue);
    if (!itemKey.Text) return LeaveOut(key, itemKey.Reason);
    const auto keepsFromKey = [&](const Exclusion& exclusion) {
      return MayKeepFromKey(exclusion, *parsed);
    };
    if (std::string excluded = ExclusionReason(keepsFromKey); !excluded.empty())
      return LeaveOut(key, excluded);

    const std::optional<std::string> path = Bytes(key, *itemKey.Text);
    // A whole key gets an empty value name here, so only a failing encoding stops it.
    const std::optional<std::string> value = oneValue ? Bytes(key, fields[1]) : std::string();
    if (!path || !value) return;
    Add(key, RegistryBody{parsed->RootKey, *path, *value,
                          oneValue ? RegistryKind::Value : RegistryKind::WholeKey});
  }

  // The items that the checks call an error are left out, with the checks' words.
  void LeaveOutLintErrors() {
    // The checks see only this entry's items, so the finding numbers, which start at 1, index
    // FItems.
    PlugInRecords records;
    for (const Item& item : FItems) records.Items.push_back(item.Record);
    std::vector<bool> erroneous(FItems.size(), false);
    for (const LintFinding& finding : LintPlugIn(records)) {
      if (finding.Level != FindingLevel::Error || finding.ItemNumber < 1) continue;
      const std::size_t index = static_cast<std::size_t>(finding.ItemNumber) - 1;
      // The item's own key is made current, so the note and the count go to the key the item came
      // from.
      FKeyIndex = FItems[index].KeyIndex;
      LeaveOut(FSection.Keys[FKeyIndex],
               "the checks call the item an error [" + finding.Rule + "]: " + finding.Message);
      // An item may have several error findings, and each gets a note, but the item is taken off
      // its key's count only once.
      if (!erroneous[index]) --FOutcomes[FKeyIndex].Items;
      erroneous[index] = true;
    }
    std::vector<Item> kept;
    for (std::size_t i = 0; i < FItems.size(); ++i)
      if (!erroneous[i]) kept.push_back(std::move(FItems[i]));
    FItems = std::move(kept);
  }

  struct Item {
    ItemRecord Record;
    std::size_t KeyIndex = 0; // the key it comes from
  };

  const IniSection& FSection;
  const std::string FNamesake;
  const CodePage& FCodePage;
  std::vector<ImportNote>& FNotes;
  // Indexed like FSection.Keys.
  std::vector<Outcome> FOutcomes; // by key
  std::vector<Exclusion> FExclusions;
  std::vector<Item> FItems;
  std::size_t FKeyIndex = 0; // the key being imported
};

} // namespace

bool MatchesEntryPattern(const std::string& nameText, const std::string& patternText) {
  const std::vector<std::string> name = Utf8Characters(nameText);
  const std::vector<std::string> pattern = Utf8Characters(patternText);
  // One place to go back to is enough: a later "*" can match all that an earlier would.
  std::size_t n = 0, p = 0, starAt = std::string::npos, nameAtStar = 0;
  while (n < name.size()) {
    // Only ASCII letters compare without regard to case here. "?" matches any one character.
    if (p < pattern.size() &&
        (pattern[p] == "?" || AsciiFolded(pattern[p]) == AsciiFolded(name[n]))) {
      ++n;
      ++p;
    } else if (p < pattern.size() && pattern[p] == "*") {
      starAt = p++;
      nameAtStar = n;
    } else if (starAt != std::string::npos) {
      // On a mismatch after a "*", that star takes one more character of the name and matching
      // starts again. "*fox" fails at "i" of "Firefox", and matches once the star has taken
      // "Fire".
      p = starAt + 1;
      n = ++nameAtStar;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == "*") ++p;
  // Trailing stars match nothing, so "Fire*" matches "Fire". An empty pattern matches only an
  // empty name.
  return p == pattern.size();
}

ImportResult ImportEntries(const IniText& ini, const ImportChoice& choice,
                           const CodePage& codePage) {
  ImportResult result;
  // Problems in the INI text belong to no section, so their notes have no section or key name.
  for (const IniProblem& problem : ini.Problems)
    result.Notes.push_back(ImportNote{problem.Line, NoteKind::Invalid, {}, {}, problem.Reason});
  // Readers may take two entries of one name for one, whose ExcludeKeys then keep
  // things from the other's deletions; names in other case are one name to some.
  std::map<std::string, std::string> linesOfName;
  for (const IniSection& section : ini.Sections) {
    // Names are grouped over all sections, not only the chosen ones, and with " *" removed, so
    // "[Foo *]" and "[foo]" fall together.
    std::string& lines = linesOfName[CaseFolded(EntryNameOf(section))];
    lines += (lines.empty() ? "" : ", ") + std::to_string(section.Line);
  }
  for (const IniSection& section : ini.Sections) {
    const std::string name = EntryNameOf(section);
    const std::string& lines = linesOfName[CaseFolded(name)];
    // A comma means two or more sections share the name. Every one of them is then refused, not
    // only the later ones.
    const std::string namesake = lines.find(',') == std::string::npos
                                     ? std::string()
                                     : "entries of this name begin on lines " + lines +
                                           ", and a reader may take them for one";
    // An empty pattern list chooses every entry.
    const bool chosen =
        choice.Patterns.empty() ||
        std::any_of(choice.Patterns.begin(), choice.Patterns.end(),
                    [&](const std::string& pattern) { return MatchesEntryPattern(name, pattern); });
    if (!chosen) continue;
    ++result.EntriesChosen;
    EntryImport entry(section, namesake, codePage, result.Notes);
    if (std::optional<ImportedPlugIn> plugIn = entry.Run(choice.Time, result)) {
      result.PlugIns.push_back(std::move(*plugIn));
      ++result.EntriesCarried;
    }
  }
  return result;
}

} // namespace plugin
