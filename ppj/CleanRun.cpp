/*
 * Runs each item's Clean and gives every entry the item handled a CleanResult by comparing its
 * state before and after. For each item, RegistryBefore or FilesBefore lists its entries and
 * whether they existed, from the collection's findings and a look at the registry or disk.
 * CleanItemByItem then points the item at a TCleanReceiver, runs Clean, and restores the item's
 * former receiver. It reads from the receiver which paths were deferred, reached through a link,
 * or inside replaced folders. ResultOf combines those reports with whether each entry exists now,
 * and the results are counted into per-item figures.
 */
#include "ppj/CleanRun.h"

#include "cleanobjs/FolderPaths.h"
#include "framework/Registry.h"

#include <optional>
#include <set>

namespace plugin {

namespace {

// What the cleaning item reports to.
class TCleanReceiver : public TItemReceiver {
public:
  explicit TCleanReceiver(CleanRunResult& result) : FResult(result) {}
  // Must be called before each item's Clean, so its texts carry the right number and the previous
  // item's outcomes are not counted again.
  void BeginItem(int number) {
    FNumber = number;
    FOutcomes.clear();
  }
  // The paths of the entries of this kind that the item reported with this outcome.
  std::set<std::string> Reported(EntryKind kind, EntryOutcome outcome) const {
    std::set<std::string> paths;
    for (const TEntryOutcome& entry : FOutcomes)
      if (entry.Kind == kind && entry.Outcome == outcome) paths.insert(entry.Path);
    return paths;
  }

  // The text and the outcome are copied during the call, so the receiver never keeps the sender's
  // pointer.
  void Receive(UINT message, WPARAM wParam, LPARAM lParam) override {
    // "Start clean ..." says only that the item began; the failures and the deferrals
    // are what a reader of the run needs.
    if (message == WM_ITEM_TEXT && wParam != static_cast<WPARAM>(TextLevel::Progress))
      FResult.Texts.push_back(
          ItemText{FNumber, static_cast<int>(wParam), reinterpret_cast<const char*>(lParam)});
    else if (message == WM_ITEM_ENTRY_OUTCOME)
      FOutcomes.push_back(*reinterpret_cast<const TEntryOutcome*>(lParam));
  }

private:
  CleanRunResult& FResult;
  int FNumber = 0;
  std::vector<TEntryOutcome> FOutcomes;
};

// Any attributes count as existing, so a file and a folder are both found this way.
bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// An entry as it was before the clean; its result is read afterwards.
struct Before {
  CleanEntry Entry;
  bool Existed = false;
  std::string ValueName; // of a registry value: a name may hold "\\" itself
};

// The value or key as the registry item sees it: the same root key and access.
struct RegistryLook {
  // Opened for reading only: these looks check presence and list values, and change nothing.
  explicit RegistryLook(std::uint32_t rootKey) : Registry(KEY_READ) {
    Registry.SetRootKey(PredefinedKey(rootKey));
  }
  bool KeyExists(const std::string& path) { return Registry.OpenKey(path); }
  bool ValueExists(const std::string& path, const std::string& name) {
    return Registry.OpenKey(path) && Registry.ValueExists(name);
  }
  TRegistry Registry;
};

std::vector<Before> RegistryBefore(int number, const RegistryBody& body, TCleanObj& item,
                                   const CollectionResult& collected) {
  std::vector<Before> before;
  // A root key that is none of the five gives the item no entries to report.
  if (!IsKnownRootKey(body.RootKey)) return before;
  RegistryLook look(body.RootKey);
  const auto value = [&](const std::string& name, std::int64_t size, bool existed) {
    // The entry's path joins key and name for display. The name itself is kept apart in ValueName
    // for the later check.
    const std::string path = JoinPath(RegistryKeyPlace(body.RootKey, body.KeyPath), name);
    return Before{CleanEntry{number, "registry value", path, size}, existed, name};
  };
  switch (body.Kind) {
  case RegistryKind::Value:
    // A single value: its size comes from the item, and whether it existed from a look before the
    // clean.
    before.push_back(value(body.ValueName, item.GetSize(), look.ValueExists(body.KeyPath, body.ValueName)));
    break;
  case RegistryKind::AllValues: {
    // The values there now, which the clean deletes, and those found before and gone.
    std::set<std::string> present;
    // Lists the values there now, which the clean is expected to delete.
    if (look.KeyExists(body.KeyPath))
      for (const TRegistry::ValueSize& listed : look.Registry.GetValueSizes()) {
        before.push_back(value(listed.Name, listed.Size, true));
        present.insert(before.back().Entry.Path);
      }
    // Found by the collection and gone since: nothing of it is there to delete.
    for (const FoundEntry& found : collected.Found.Entries) {
      if (found.ItemNumber != number || found.IsFile) continue;
      const std::string path = collected.Found.PathOf(found);
      // A value found by the collection but no longer present is listed as not existing, so
      // ResultOf reports it as Gone.
      if (present.count(path) == 0)
        before.push_back({CleanEntry{number, "registry value", path, found.Size}, false, {}});
    }
    break;
  }
  case RegistryKind::WholeKey:
    // A key path that NamesRootKey accepts lists no entries at all.
    if (NamesRootKey(body.KeyPath)) break;
    // The key, then the values the collection found in it and its subkeys, which go
    // or stay with it: listed and counted as preview lists and counts them.
    before.push_back({CleanEntry{number, "registry key", RegistryKeyPlace(body.RootKey, body.KeyPath), 0},
                      look.KeyExists(body.KeyPath), {}});
    // Each value shares the key's Existed, which is before.front(), the key entry pushed just
    // above.
    for (const FoundEntry& found : collected.Found.Entries)
      if (found.ItemNumber == number && !found.IsFile)
        before.push_back({CleanEntry{number, "registry value", collected.Found.PathOf(found), found.Size},
                          before.front().Existed, {}});
    break;
  }
  return before;
}

std::vector<Before> FilesBefore(int number, const ItemRecord& record, const CollectionResult& collected) {
  std::vector<Before> before;
  for (const FoundEntry& found : collected.Found.Entries)
    if (found.ItemNumber == number && found.IsFile) {
      const std::string path = collected.Found.PathOf(found);
      before.push_back({CleanEntry{number, "file", path, found.Size}, Exists(path), {}});
    }
  const auto* folder = std::get_if<FolderBody>(&record.Body);
  // Folders are listed only when the folder item removes empty folders.
  if (folder != nullptr && folder->PathPart.RemoveEmptyFolder != 0)
    for (const WalkedFolder& walked : collected.Subfolders)
      if (walked.ItemNumber == number)
        before.push_back({CleanEntry{number, "folder", walked.Path, 0}, Exists(walked.Path), {}});
  return before;
}

// Whether the path lies in one of the folders, as the item reported them.
bool InOneOf(const std::string& path, const std::set<std::string>& folders) {
  // Folder "C:\Temp" matches "C:\Temp\a.txt" but not "C:\Temp2\a.txt". A folder ending in a
  // backslash, such as "C:\", matches any longer path under it. A path equal to the folder never
  // matches.
  for (const std::string& folder : folders)
    if (path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
        (folder.back() == '\\' || path[folder.size()] == '\\'))
      return true;
  return false;
}

CleanResult ResultOf(const Before& before, bool existsNow, const std::set<std::string>& deferred,
                     const std::set<std::string>& left, const std::set<std::string>& replacedFolders) {
  // The checks run in order: a deferral wins over a link or replaced folder, which wins over
  // absence before the clean; only then does presence now decide between Failed and Deleted.
  if (deferred.count(before.Entry.Path) != 0) return CleanResult::Deferred;
  if (left.count(before.Entry.Path) != 0 || InOneOf(before.Entry.Path, replacedFolders))
    return CleanResult::Left;
  if (!before.Existed) return CleanResult::Gone;
  return existsNow ? CleanResult::Failed : CleanResult::Deleted;
}

} // namespace

const char* CleanResultName(CleanResult result) {
  switch (result) {
  case CleanResult::Deleted: return "deleted";
  case CleanResult::Deferred: return "deferred";
  case CleanResult::Gone: return "gone";
  case CleanResult::Failed: return "failed";
  // Left falls through to the shared return below the switch.
  case CleanResult::Left: break;
  }
  return "left";
}

CleanRunResult CleanItemByItem(const std::vector<TCleanObj*>& items, const CollectionResult& collected) {
  CleanRunResult result;
  TCleanReceiver receiver(result);
  for (std::size_t i = 0; i < items.size(); ++i) {
    const int number = static_cast<int>(i) + 1;
    TCleanObj& item = *items[i];
    const ItemRecord record = item.Record();
    const auto* registry = std::get_if<RegistryBody>(&record.Body);
    const std::vector<Before> before = registry ? RegistryBefore(number, *registry, item, collected)
                                                : FilesBefore(number, record, collected);

    receiver.BeginItem(number);
    TItemReceiver* const reportedTo = item.Receiver();
    // The item's former receiver is saved just above and put back after the clean, even when Clean
    // throws.
    item.SetReceiver(&receiver); // on this thread, where each report is a direct call
    try {
      item.Clean();
    } catch (...) {
      result.Texts.push_back(ItemText{number, 0, "its clean ended with an error"});
    }
    item.SetReceiver(reportedTo);

    ItemCleanFigures figures;
    const auto deferredFiles = receiver.Reported(EntryKind::File, EntryOutcome::Deferred);
    const auto leftFiles = receiver.Reported(EntryKind::File, EntryOutcome::ReachedThroughLink);
    const auto deferredFolders = receiver.Reported(EntryKind::Folder, EntryOutcome::Deferred);
    const auto leftFolders = receiver.Reported(EntryKind::Folder, EntryOutcome::ReachedThroughLink);
    const auto replacedFolders = receiver.Reported(EntryKind::Folder, EntryOutcome::FolderReplaced);
    // Opened after the clean, so the looks below read the registry as the clean left it.
    std::optional<RegistryLook> look;
    if (registry) look.emplace(registry->RootKey);
    const bool wholeKey = registry && registry->Kind == RegistryKind::WholeKey;
    // For a whole key, every entry, the key and each of its values, is judged only by whether the
    // key still exists. If the key stays, all of them are Failed, even a value that was itself
    // deleted.
    const bool keyStays = wholeKey && look->KeyExists(registry->KeyPath);
    for (const Before& was : before) {
      CleanEntry entry = was.Entry;
      const bool isFolder = entry.Kind == "folder";
      bool existsNow = false;
      if (!registry)
        existsNow = Exists(entry.Path);
      else if (wholeKey)
        existsNow = keyStays;
      else
        existsNow = look->ValueExists(registry->KeyPath, was.ValueName);
      // Folders are checked against the folder reports. Files and registry entries are checked
      // against the file reports. Replaced folders apply to every kind.
      entry.Result = ResultOf(was, existsNow, isFolder ? deferredFolders : deferredFiles,
                              isFolder ? leftFolders : leftFiles, replacedFolders);
      if (entry.Kind == "file") {
        figures.FilesDeleted += entry.Result == CleanResult::Deleted;
        figures.FilesDeferred += entry.Result == CleanResult::Deferred;
      } else if (isFolder) {
        figures.FoldersRemoved += entry.Result == CleanResult::Deleted;
        figures.FoldersDeferred += entry.Result == CleanResult::Deferred;
      } else {
        (entry.Kind == "registry key" ? figures.KeysDeleted : figures.ValuesDeleted) +=
            entry.Result == CleanResult::Deleted;
      }
      // Left counts as a failure too, so an entry reached through a link is among the Failures.
      figures.Failures += entry.Result == CleanResult::Failed || entry.Result == CleanResult::Left;
      result.Entries.push_back(std::move(entry));
    }
    // Each item gets its figures, even one with no entries, so Items stays aligned with the item
    // numbers.
    result.Items.push_back(figures);
  }
  return result;
}

} // namespace plugin
