#include "preview/FoundEntries.h"

#include "cleanobjs/FolderPaths.h"
#include "plugin/RecordNames.h"

#include <cstdio>

namespace plugin {

std::string FoundSet::PathOf(const FoundEntry& entry) const {
  return JoinPath(Places.at(entry.Place), entry.Name);
}

std::string RegistryKeyPlace(std::uint32_t rootKey, const std::string& keyPath) {
  std::string place = RootKeyName(rootKey);
  if (place.empty()) {
    char number[16];
    std::snprintf(number, sizeof number, "0x%08X", static_cast<unsigned>(rootKey));
    place = number;
  }
  // The key picker writes "\Software\Key"; an author may end a path in "\" or double
  // one. Each part follows one separator, so that one key is one place however typed.
  bool separatorDue = true;
  for (const char c : keyPath) {
    if (c == '\\') {
      separatorDue = true;
      continue;
    }
    if (separatorDue) place += '\\';
    separatorDue = false;
    place += c;
  }
  return place;
}

std::string CsvField(const std::string& text) {
  std::string quoted = "\"";
  for (const char c : text) {
    quoted += c;
    if (c == '"') quoted += c;
  }
  return quoted + "\"";
}

std::string FoundListCsv(const FoundSet& found) {
  std::string csv = "item,kind,path,size\r\n";
  for (const FoundEntry& entry : found.Entries) {
    csv += std::to_string(entry.ItemNumber);
    csv += entry.IsFile ? ",file," : ",registry value,";
    csv += CsvField(found.PathOf(entry));
    csv += ',';
    csv += std::to_string(entry.Size);
    csv += "\r\n";
  }
  return csv;
}

} // namespace plugin
