// The one file that includes the JSON library: it is large, and compiling it in more
// than one place would cost seconds each time.
#include "plugin/JsonForm.h"

#include "plugin/RecordNames.h"
#include "plugin/StoredTextForm.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <vector>

namespace plugin {

namespace {

using Json = nlohmann::ordered_json;

// Where in the text a value is, for error messages: "header" or "item 3".
struct Place {
  std::string Owner;

  [[noreturn]] void Fail(const std::string& field, const std::string& what) const {
    throw TextFormError(Owner + ", field \"" + field + "\": " + what);
  }
};

Json TextValue(const std::string& bytes) { return BytesToUtf8(bytes); }

Json RegistryJson(const RegistryBody& body) {
  Json json;
  const std::string root = RootKeyName(body.RootKey);
  json["rootKey"] = root.empty() ? Json(body.RootKey) : Json(root);
  const std::string kind = RegistryKindName(body.Kind);
  json["registryKind"] = kind.empty() ? Json(KindNumber(body.Kind)) : Json(kind);
  json[FieldJsonName(StoredField::KeyPath)] = TextValue(body.KeyPath);
  json[FieldJsonName(StoredField::ValueName)] = TextValue(body.ValueName);
  return json;
}

Json ItemJson(const ItemRecord& item) {
  Json json;
  json["kind"] = ItemKindName(item.Kind());
  json[FieldJsonName(StoredField::ItemName)] = TextValue(item.Name);
  if (const auto* registry = std::get_if<RegistryBody>(&item.Body)) {
    json.update(RegistryJson(*registry));
  } else if (const auto* file = std::get_if<FileBody>(&item.Body)) {
    json[FieldJsonName(StoredField::FilePath)] = TextValue(file->Path);
  } else if (const auto* folder = std::get_if<FolderBody>(&item.Body)) {
    json[FieldJsonName(StoredField::FolderPath)] = TextValue(folder->PathPart.Folder);
    json["removeEmptyFolders"] = folder->PathPart.RemoveEmptyFolder;
    Json masks = Json::array();
    for (const std::string& mask : folder->Masks) masks.push_back(TextValue(mask));
    json[FieldJsonName(StoredField::Masks)] = std::move(masks);
  }
  return json;
}

// The first name given twice in each object that has one, by the object's members,
// which stay where they are once the text is parsed. The library keeps only the last
// value of a name given twice, and so would drop the first without a word.
using GivenTwice = std::map<const Json::object_t*, std::string>;

// The fields of one object, each taken once; what is left at the end is unknown.
class Fields {
public:
  Fields(const Json& object, Place place, const GivenTwice& twice)
      : FObject(object), FPlace(std::move(place)) {
    if (!object.is_object()) throw TextFormError(FPlace.Owner + ": must be an object");
    const auto given = twice.find(&object.get_ref<const Json::object_t&>());
    if (given != twice.end()) FPlace.Fail(given->second, "given twice");
    for (const auto& entry : object.items()) FLeft.insert(entry.key());
  }

  const Json* Find(const std::string& field) {
    FLeft.erase(field);
    const auto found = FObject.find(field);
    return found == FObject.end() ? nullptr : &*found;
  }

  const Json& Require(const std::string& field) {
    const Json* value = Find(field);
    if (!value) FPlace.Fail(field, "is missing");
    return *value;
  }

  std::string Text(const std::string& field, bool required) {
    const Json* value = required ? &Require(field) : Find(field);
    if (!value) return {};
    return TextOf(field, *value);
  }

  std::string TextOf(const std::string& field, const Json& value) const {
    if (!value.is_string()) FPlace.Fail(field, "must be a string");
    StoredTextError error;
    const std::optional<std::string> bytes = Utf8ToBytes(value.get<std::string>(), error);
    if (!bytes) FPlace.Fail(field, error.Reason);
    return *bytes;
  }

  // A name of `names`, or a number up to `maximum` for a value that has none.
  template <typename Number>
  Number NameOrNumber(const std::string& field, std::optional<Number> (*fromName)(const std::string&),
                      std::uint64_t maximum, const std::string& names) {
    const Json& value = Require(field);
    if (value.is_string()) {
      if (const auto number = fromName(value.get<std::string>())) return *number;
      FPlace.Fail(field, "unknown name \"" + value.get<std::string>() + "\"; use " + names +
                             ", or a number");
    }
    if (value.is_number_unsigned() && value.get<std::uint64_t>() <= maximum)
      return static_cast<Number>(value.get<std::uint64_t>());
    FPlace.Fail(field, "must be one of " + names + ", or a number from 0 to " +
                           std::to_string(maximum));
  }

  std::uint8_t Flag(const std::string& field) {
    const Json* value = Find(field);
    if (!value) return 0;
    if (value->is_boolean()) return value->get<bool>() ? 1 : 0;
    if (value->is_number_unsigned() && value->get<std::uint64_t>() <= 255)
      return static_cast<std::uint8_t>(value->get<std::uint64_t>());
    FPlace.Fail(field, "must be true, false or a number from 0 to 255");
  }

  void RefuseUnknown() const {
    if (FLeft.empty()) return;
    throw TextFormError(FPlace.Owner + ": unknown field \"" + *FLeft.begin() + "\"");
  }

  const Place& Where() const { return FPlace; }

private:
  const Json& FObject;
  Place FPlace;
  std::set<std::string> FLeft;
};

std::string RootKeyNames() {
  std::string names;
  for (const RootKey& root : kRootKeys) names += (names.empty() ? "" : ", ") + std::string(root.LongName);
  return names;
}

// "\"value\", \"key\", \"all values\"".
std::string RegistryKindNames() {
  std::string names;
  for (const RegistryKind kind : kKnownRegistryKinds)
    names += (names.empty() ? "\"" : ", \"") + RegistryKindName(kind) + "\"";
  return names;
}

RegistryBody RegistryFromJson(Fields& fields) {
  RegistryBody body;
  body.RootKey = fields.NameOrNumber<std::uint32_t>("rootKey", RootKeyFromName, 0xFFFFFFFFu, RootKeyNames());
  body.Kind =
      fields.NameOrNumber<RegistryKind>("registryKind", RegistryKindFromName, 255, RegistryKindNames());
  body.KeyPath = fields.Text(FieldJsonName(StoredField::KeyPath), true);
  body.ValueName = fields.Text(FieldJsonName(StoredField::ValueName), false);
  return body;
}

FolderBody FolderFromJson(Fields& fields) {
  FolderBody body;
  body.PathPart.Folder = fields.Text(FieldJsonName(StoredField::FolderPath), true);
  body.PathPart.RemoveEmptyFolder = fields.Flag("removeEmptyFolders");
  const std::string field = FieldJsonName(StoredField::Masks);
  const Json& masks = fields.Require(field);
  if (!masks.is_array()) fields.Where().Fail(field, "must be an array of strings");
  for (const Json& mask : masks) {
    std::string text = fields.TextOf(field, mask);
    // The stored mask text is one line per mask: a line break would split it.
    if (text.find_first_of("\r\n") != std::string::npos)
      fields.Where().Fail(field, "a mask cannot hold a line break");
    body.Masks.push_back(std::move(text));
  }
  return body;
}

// A plug-in's text nests four levels deep. Deeper text is refused before it is read:
// a value nested thousands deep would overrun the stack when copied or written out.
constexpr int kDeepestNesting = 32;

// Finds, as the text is parsed, the objects that give a name twice.
class TwiceGivenNames {
public:
  // The parser's callback: sees each event and keeps every value.
  bool operator()(int, Json::parse_event_t event, Json& value) {
    switch (event) {
    case Json::parse_event_t::object_start:
    case Json::parse_event_t::array_start: {
      OpenValue opened;
      opened.Array = event == Json::parse_event_t::array_start;
      opened.At = PlaceOfNext();
      FOpen.push_back(std::move(opened));
      break;
    }
    case Json::parse_event_t::key: {
      OpenValue& object = FOpen.back();
      object.Key = value.get<std::string>();
      if (!object.Names.insert(object.Key).second && object.Twice.empty()) object.Twice = object.Key;
      break;
    }
    case Json::parse_event_t::object_end:
    case Json::parse_event_t::array_end:
      if (!FOpen.back().Twice.empty()) FFound.emplace_back(FOpen.back().At, FOpen.back().Twice);
      FOpen.pop_back();
      ValueRead();
      break;
    case Json::parse_event_t::value: ValueRead(); break;
    }
    return true;
  }

  // The objects found, in the parsed text.
  GivenTwice In(const Json& parsed) const {
    GivenTwice twice;
    for (const auto& [at, name] : FFound) {
      // Not there when a later value of its own name replaced it, which is reported too.
      if (parsed.contains(at) && parsed.at(at).is_object())
        twice[&parsed.at(at).get_ref<const Json::object_t&>()] = name;
    }
    return twice;
  }

private:
  // An object or array while it is parsed.
  struct OpenValue {
    bool Array = false;
    Json::json_pointer At;
    std::size_t Count = 0;       // of an array: the values read
    std::string Key;             // of an object: the name of the value being read
    std::set<std::string> Names; // of an object: the names read
    std::string Twice;           // of an object: the first name given twice
  };

  Json::json_pointer PlaceOfNext() const {
    if (FOpen.empty()) return Json::json_pointer();
    const OpenValue& parent = FOpen.back();
    return parent.Array ? parent.At / parent.Count : parent.At / parent.Key;
  }
  void ValueRead() {
    if (!FOpen.empty() && FOpen.back().Array) ++FOpen.back().Count;
  }

  std::vector<OpenValue> FOpen; // the innermost last
  // Where rather than which: an object's members move while the object around it grows.
  std::vector<std::pair<Json::json_pointer, std::string>> FFound;
};

struct ParsedText {
  Json Value;
  GivenTwice Twice;
};

// The text between `before` and `after` in the message, or empty.
std::string Between(const std::string& message, const std::string& before, const std::string& after) {
  const std::size_t start = message.find(before);
  if (start == std::string::npos) return {};
  const std::size_t end = message.find(after, start + before.size());
  return end == std::string::npos ? std::string() : message.substr(start + before.size(), end - start - before.size());
}

// The parser's message in the words of a person who wrote the text: what is wrong and
// where, without the library's own numbering and terms. Its message reads, for one,
// "[json.exception.parse_error.101] parse error at line 1, column 1: syntax error while
// parsing value - invalid literal; last read: 'P'".
std::string PlainParseError(const std::string& message) {
  if (message.find("empty input") != std::string::npos) return "not JSON: the text is empty";
  const std::string where = Between(message, "at line ", ":");
  const std::string at = where.empty() ? std::string() : " at line " + where;
  if (message.find("unexpected end of input") != std::string::npos) return "not JSON: the text ends early" + at;
  std::string token = Between(message, "last read: '", "'");
  if (token.size() > 20) token = token.substr(token.size() - 20);
  std::string shown;
  for (const char c : token) {
    char escaped[8];
    std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned char>(c));
    shown += c >= 0x20 && c < 0x7F ? std::string(1, c) : std::string(escaped);
  }
  return shown.empty() ? "not JSON" + at : "not JSON: unexpected '" + shown + "'" + at;
}

ParsedText Parse(const std::string& text) {
  if (text.find_first_not_of(" \t\r\n") == std::string::npos) throw TextFormError("not JSON: the text is empty");
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kDeepestNesting)
        throw TextFormError("the text nests deeper than " + std::to_string(kDeepestNesting) +
                            " levels; a plug-in nests 4");
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  TwiceGivenNames twice;
  try {
    // The callback is copied into the parser: it is handed a reference to this one.
    Json value = Json::parse(text, std::ref(twice));
    GivenTwice found = twice.In(value);
    return {std::move(value), std::move(found)};
  } catch (const Json::parse_error& error) {
    throw TextFormError(PlainParseError(error.what()));
  }
}

// A value as the message shows it: an array or an object only by its type, since
// writing out a deeply nested one would overrun the stack.
std::string Shown(const Json& value) {
  if (value.is_array()) return "(an array)";
  if (value.is_object()) return "(an object)";
  return value.dump();
}

ItemRecord ItemFromJson(const Json& json, int number, const GivenTwice& twice) {
  Fields fields(json, Place{"item " + std::to_string(number)}, twice);
  ItemRecord item;
  const Json& kindValue = fields.Require("kind");
  const std::optional<ItemKind> kind =
      kindValue.is_string() ? ItemKindFromName(kindValue.get<std::string>()) : std::nullopt;
  if (!kind)
    fields.Where().Fail("kind", "unknown kind " + Shown(kindValue) +
                                    "; use \"registry\", \"file\" or \"folder\"");
  item.Name = fields.Text(FieldJsonName(StoredField::ItemName), false);
  switch (*kind) {
  case ItemKind::Registry: item.Body = RegistryFromJson(fields); break;
  case ItemKind::File: item.Body = FileBody{fields.Text(FieldJsonName(StoredField::FilePath), true)}; break;
  case ItemKind::Folder: item.Body = FolderFromJson(fields); break;
  }
  fields.RefuseUnknown();
  return item;
}

PlugInHeader HeaderFromJson(const Json& json, const GivenTwice& twice) {
  Fields fields(json, Place{"header"}, twice);
  PlugInHeader header;
  header.Name = fields.Text(FieldJsonName(StoredField::Name), false);
  header.Author = fields.Text(FieldJsonName(StoredField::Author), false);
  // The stored bytes hold any value exactly; the readable time is for people, and
  // for plug-ins written by hand.
  const Json* bytes = fields.Find("timeBytes");
  const Json* time = fields.Find("time");
  if (bytes) {
    const std::optional<double> value =
        bytes->is_string() ? TimeStampFromBytes(bytes->get<std::string>()) : std::nullopt;
    if (!value) fields.Where().Fail("timeBytes", "must be 16 hex digits, the 8 stored bytes");
    // A time edited by hand beside the stored bytes would otherwise be lost unseen.
    if (time && !time->is_null() && *time != Json(TimeStampText(*value)))
      fields.Where().Fail("time", "differs from \"timeBytes\"; remove one of them");
    header.Time = *value;
  } else if (time && !time->is_null()) {
    const std::optional<double> value =
        time->is_string() ? TimeStampFromText(time->get<std::string>()) : std::nullopt;
    if (!value)
      fields.Where().Fail("time", "must be a date and time \"YYYY-MM-DD HH:MM:SS\" from 1601 to 9999");
    header.Time = *value;
  } else {
    fields.Where().Fail("time", "is missing; give \"time\" or \"timeBytes\"");
  }
  fields.RefuseUnknown();
  return header;
}

} // namespace

std::string PlugInToJson(const PlugInRecords& records) {
  Json header;
  header[FieldJsonName(StoredField::Name)] = TextValue(records.Header.Name);
  header[FieldJsonName(StoredField::Author)] = TextValue(records.Header.Author);
  const std::string time = TimeStampText(records.Header.Time);
  header["time"] = time.empty() ? Json(nullptr) : Json(time);
  header["timeBytes"] = TimeStampBytes(records.Header.Time);

  Json items = Json::array();
  for (const ItemRecord& item : records.Items) items.push_back(ItemJson(item));

  Json json;
  json["header"] = std::move(header);
  json["items"] = std::move(items);
  return json.dump(2) + "\n";
}

PlugInRecords PlugInFromJson(const std::string& text) {
  const ParsedText parsed = Parse(text);
  Fields fields(parsed.Value, Place{"plug-in"}, parsed.Twice);
  PlugInRecords records;
  records.Header = HeaderFromJson(fields.Require("header"), parsed.Twice);
  const Json& items = fields.Require("items");
  if (!items.is_array()) fields.Where().Fail("items", "must be an array of items");
  fields.RefuseUnknown();
  int number = 1;
  for (const Json& item : items) records.Items.push_back(ItemFromJson(item, number++, parsed.Twice));
  records.Header.ItemCount = static_cast<std::int32_t>(records.Items.size());
  return records;
}

std::string ItemsToJson(const std::vector<ItemRecord>& items) {
  Json array = Json::array();
  for (const ItemRecord& item : items) array.push_back(ItemJson(item));
  return array.dump(2) + "\n";
}

std::vector<PastedItem> ItemsFromJson(const std::string& text) {
  const ParsedText parsed = Parse(text);
  const Json& json = parsed.Value;
  std::vector<PastedItem> pasted;
  const auto take = [&pasted, &parsed](const Json& item, int number) {
    const bool named = item.is_object() && item.contains(FieldJsonName(StoredField::ItemName));
    pasted.push_back({ItemFromJson(item, number, parsed.Twice), named});
  };
  if (json.is_object() && json.contains("items")) {
    // A whole plug-in: read as one, so that its every field is checked, then its items.
    PlugInFromJson(text);
    int number = 1;
    for (const Json& item : json.at("items")) take(item, number++);
  } else if (json.is_array()) {
    int number = 1;
    for (const Json& item : json) take(item, number++);
  } else {
    take(json, 1);
  }
  return pasted;
}

std::string JsonQuoted(const std::string& text) {
  return Json(text).dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string FindingsToJson(const std::vector<LintFinding>& findings) {
  Json json = Json::array();
  for (const LintFinding& finding : findings) {
    Json entry;
    entry["rule"] = finding.Rule;
    entry["level"] = LevelName(finding.Level);
    entry["item"] = finding.ItemNumber;
    entry["description"] = BytesToUtf8(finding.Description);
    entry["message"] = BytesToUtf8(finding.Message);
    json.push_back(std::move(entry));
  }
  return json.dump(2) + "\n";
}

} // namespace plugin
