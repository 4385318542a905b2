/*
 * Collects a plug-in's texts that are too long for their fields as StoredText entries, each tagged
 * with what saving will do with it, and builds the texts the user is shown about them. Each Check
 * function goes through Add, which ignores a text that fits and otherwise records its length and
 * width. CheckMaskList then adds the mask counts from MasksThatFit. RefusedTexts picks out the
 * entries that stop saving, and ListOf builds both the refusal message and the shortening question
 * from at most five descriptions.
 */
#include "plugin/TextLimits.h"

#include "plugin/ItemRecordFormat.h"

#include <algorithm>
#include <iterator>

namespace plugin {

namespace {

// Indexed by a StoredField's numeric value, so the rows must keep the enum's order. ItemName,
// FilePath and FolderPath share a JSON name with another field.
struct FieldNames {
  const char* Shown;
  const char* Json;
};
// In the order of StoredField.
constexpr FieldNames kFieldNames[] = {
    {"Name", "name"},         {"Author", "author"},         {"Item name", "name"},
    {"Key path", "keyPath"},  {"Value name", "valueName"},  {"File path", "path"},
    {"Folder path", "path"},  {"Masks", "masks"},
};

// A message box has no scroll bar, so a list names only the first few texts.
constexpr std::size_t kListedTexts = 5;

// With eight texts, the list has five described lines and then "... and 3 more".
std::string ListOf(const std::vector<StoredText>& texts) {
  std::string list;
  for (std::size_t i = 0; i < texts.size() && i < kListedTexts; ++i)
    list += DescribeStoredText(texts[i]) + "\n";
  if (texts.size() > kListedTexts)
    list += "... and " + std::to_string(texts.size() - kListedTexts) + " more\n";
  return list;
}

void Add(std::vector<StoredText>& overlong, int itemNumber, StoredField field,
         const std::string& text, std::size_t width, Shortening fix) {
  // A text that fits adds nothing, so an empty `overlong` means every checked text fits.
  if (FitsTextField(text, width)) return;
  StoredText stored{itemNumber, field, text.size(), width};
  stored.Fix = fix;
  overlong.push_back(stored);
}

} // namespace

// Both lookups cast the enum to an index into kFieldNames.
const char* FieldName(StoredField field) { return kFieldNames[static_cast<int>(field)].Shown; }

const char* FieldJsonName(StoredField field) { return kFieldNames[static_cast<int>(field)].Json; }

std::string LengthText(const StoredText& text) {
  // The field keeps one byte beyond the text, so a Width of 256 reads "at most 255".
  return std::to_string(text.Length) + " characters, at most " + std::to_string(text.Width - 1);
}

std::string DescribeStoredText(const StoredText& text) {
  const std::string owner =
      text.ItemNumber == 0 ? "Plug-in" : "Item " + std::to_string(text.ItemNumber);
  std::string description = owner + ", " + FieldName(text.Field) + ": " + LengthText(text);
  // Only mask entries carry counts, and CheckMaskList fills those counts in after Add.
  if (text.Fix == Shortening::MasksLeftOut)
    description += "; the last " + std::to_string(text.MasksLeftOut) + " of " +
                   std::to_string(text.MaskCount) + " masks are left out";
  return description;
}

void CheckStoredText(std::vector<StoredText>& overlong, int itemNumber, StoredField field,
                     const std::string& text, std::size_t width) {
  Add(overlong, itemNumber, field, text, width, Shortening::Cut);
}

void CheckTargetText(std::vector<StoredText>& overlong, int itemNumber, StoredField field,
                     const std::string& text, std::size_t width) {
  Add(overlong, itemNumber, field, text, width, Shortening::Refused);
}

void CheckMaskList(std::vector<StoredText>& overlong, int itemNumber,
                   const std::vector<std::string>& masks) {
  const std::size_t before = overlong.size();
  Add(overlong, itemNumber, StoredField::Masks, JoinMasks(masks), kPathFieldSize, Shortening::MasksLeftOut);
  // The list grows only when the joined masks did not fit, so back() is then the entry Add just
  // pushed.
  if (overlong.size() == before) return;
  overlong.back().MaskCount = masks.size();
  // With 10 masks of which MasksThatFit keeps the first 7, MasksLeftOut is 3.
  overlong.back().MasksLeftOut = masks.size() - MasksThatFit(masks).size();
}

std::string NameThatFits(const std::string& name, std::size_t width) {
  // A 300-byte name in a 256-byte field keeps its first 255 bytes.
  return FitsTextField(name, width) ? name : name.substr(0, width - 1);
}

std::vector<std::string> MasksThatFit(const std::vector<std::string>& masks) {
  // A mask cut short would match more names than the mask typed ("*.tmp" cut to
  // "*"), so only whole masks, each with its CR LF, are kept.
  std::vector<std::string> kept;
  std::size_t length = 0;
  for (const std::string& mask : masks) {
    // Each mask counts two more bytes for its CR LF.
    length += mask.size() + 2;
    // Stops at the first mask that would bring the running total to kPathFieldSize or beyond.
    // Later masks are dropped even when they are short, so the kept masks are always a prefix of
    // the list.
    if (length >= kPathFieldSize) break;
    kept.push_back(mask);
  }
  return kept;
}

std::vector<StoredText> RefusedTexts(const std::vector<StoredText>& overlong) {
  std::vector<StoredText> refused;
  // Keeps the order of `overlong`, so the message lists refused texts as they were found.
  std::copy_if(overlong.begin(), overlong.end(), std::back_inserter(refused),
               [](const StoredText& text) { return text.Fix == Shortening::Refused; });
  return refused;
}

std::string RefusedTextsMessage(const std::vector<StoredText>& refused) {
  return "Some paths and keys are too long for the plug-in file:\n\n" + ListOf(refused) +
         "\nShortened, they would name other files or keys, so nothing was saved. "
         "Make them shorter and save again.";
}

std::string ShortenTextsQuestion(const std::vector<StoredText>& overlong) {
  return "Some texts are too long for the plug-in file:\n\n" + ListOf(overlong) +
         "\nSave them shortened to fit?";
}

} // namespace plugin
