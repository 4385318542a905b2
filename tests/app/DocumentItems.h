#pragma once
// Items for the main window's tests as records, and the plug-in opened with them.

#include "app/VarnexFormUnit.h"

#include <string>
#include <vector>

inline plugin::ItemRecord FileRecord(std::string name, std::string path) {
  return {std::move(name), plugin::FileBody{std::move(path)}};
}

inline plugin::ItemRecord FolderRecord(std::string name, std::string folder, std::vector<std::string> masks = {},
                                     bool removeEmpty = false) {
  return {std::move(name), plugin::FolderBody{{std::move(folder), static_cast<std::uint8_t>(removeEmpty)},
                                              std::move(masks)}};
}

inline plugin::ItemRecord RegistryRecord(std::string name, std::uint32_t rootKey, plugin::RegistryKind kind,
                                       std::string key, std::string value) {
  return {std::move(name), plugin::RegistryBody{rootKey, std::move(key), std::move(value), kind}};
}

// The plug-in as though it had been opened with its items and these after them: no
// step of the history, not modified.
inline void AddItems(std::vector<plugin::ItemRecord> items) {
  TPlugInDocument& document = VarnexForm->Document();
  plugin::PlugInRecords records = document.Records();
  for (plugin::ItemRecord& item : items) records.Items.push_back(std::move(item));
  document.Load(std::move(records), plugin::ReadOutcome::Complete, document.Time());
}
