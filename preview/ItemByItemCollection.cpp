#include "preview/ItemByItemCollection.h"

#include "cleanobjs/FolderPaths.h"
#include "sysfolders/SysFolders.h"

#include <optional>
#include <unordered_map>

namespace plugin {

namespace {

constexpr char kSearchPathPrefix[] = "Searching path: ";

// The places of a collection, each kept once and numbered in the order first found.
class TPlaces {
public:
  explicit TPlaces(std::vector<std::string>& places) : FPlaces(places) {}
  std::uint32_t Intern(const std::string& place) {
    const auto [at, added] = FNumbers.try_emplace(place, static_cast<std::uint32_t>(FPlaces.size()));
    if (added) FPlaces.push_back(place);
    return at->second;
  }

private:
  std::vector<std::string>& FPlaces;
  std::unordered_map<std::string, std::uint32_t> FNumbers;
};

// What the running item reports to. It adds what is found to the figures of the item
// that runs, which only it can be: one item runs at a time.
class TReceiver : public TItemReceiver {
public:
  TReceiver(CollectionResult& result, bool listFound, const CollectionCallback& progress)
      : FResult(result), FListFound(listFound), FProgress(progress), FPlaces(result.Found.Places) {}

  // `folder` holds what a file item finds, known before it runs; a folder item names
  // each folder it searches before the files found there.
  void BeginItem(int number, std::string folder) {
    FNumber = number;
    FFinished = false;
    SetFolder(std::move(folder));
    FResult.Items.emplace_back();
    Report();
  }

  // A collection thread that ends without its finish message was ended by an error.
  bool Finished() const { return FFinished; }

  void ItemMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    switch (message) {
    case WM_ITEM_FILE_FOUND: FileFound(*reinterpret_cast<const TSearchRec*>(lParam)); break;
    case WM_ITEM_REG_FOUND: ValueFound(*reinterpret_cast<const TRegItem*>(lParam)); break;
    case WM_ITEM_SEARCH_PATH: SearchPath(reinterpret_cast<const char*>(lParam)); break;
    case WM_COLLECT_FINISH: FFinished = true; break;
    case WM_ITEM_TEXT:
      if (static_cast<TextLevel>(wParam) == TextLevel::Failure)
        FResult.Notes.push_back(ItemNote{FNumber, reinterpret_cast<const char*>(lParam)});
      break;
    default: break;
    }
  }

private:
  ItemFigures& Figures() { return FResult.Items.back(); }

  void SetFolder(std::string folder) {
    FFolder = std::move(folder);
    FFolderPlace.reset(); // numbered with its first file: most folders searched hold none
  }

  void FileFound(const TSearchRec& found) {
    for (ItemFigures* figures : {&Figures(), &FTotal}) {
      ++figures->Files;
      figures->FileBytes += found.Size;
    }
    if (FListFound) {
      if (!FFolderPlace) FFolderPlace = FPlaces.Intern(FFolder);
      FResult.Found.Entries.push_back(FoundEntry{found.Name, found.Size, *FFolderPlace, FNumber, true});
    }
    Report();
  }

  void ValueFound(const TRegItem& found) {
    for (ItemFigures* figures : {&Figures(), &FTotal}) {
      ++figures->Values;
      figures->ValueBytes += found.DataSize;
    }
    if (FListFound) {
      // A key's values come one after another.
      if (!FKeyPlace || found.RootKey != FKeyRoot || found.KeyPath != FKeyPath) {
        FKeyRoot = found.RootKey;
        FKeyPath = found.KeyPath;
        FKeyPlace = FPlaces.Intern(RegistryKeyPlace(found.RootKey, found.KeyPath));
      }
      FResult.Found.Entries.push_back(
          FoundEntry{found.ValueName, found.DataSize, *FKeyPlace, FNumber, false});
    }
    Report();
  }

  void SearchPath(const std::string& text) {
    if (text.rfind(kSearchPathPrefix, 0) != 0) return;
    SetFolder(text.substr(sizeof kSearchPathPrefix - 1));
    Report();
  }

  void Report() {
    if (FProgress) FProgress(CollectionProgress{FNumber, FTotal, FFolder, FResult});
  }

  CollectionResult& FResult;
  const bool FListFound;
  const CollectionCallback& FProgress;
  TPlaces FPlaces;
  int FNumber = 0;
  bool FFinished = false;
  std::string FFolder;
  std::optional<std::uint32_t> FFolderPlace;
  std::uint32_t FKeyRoot = 0;
  std::string FKeyPath;
  std::optional<std::uint32_t> FKeyPlace;
  ItemFigures FTotal; // of every item so far, for the progress
};

// The folder a file item's find lies in, as a folder item names the folders it searches.
std::string FolderOfFileItem(const ItemRecord& item) {
  const auto* file = std::get_if<FileBody>(&item.Body);
  return file ? WithoutFinalSeparator(FolderPartOf(ExpandFolderMacros(file->Path))) : std::string();
}

// Collects the item on this thread, with the messages of the editor's collection
// thread around it: each find is a direct call of the receiver, not a round trip
// between threads, which under Wine costs several times the directory search that
// found it. An error ends the collection without its finish message, as it ends the
// thread's.
void CollectHere(TCleanObj& item, TReceiver& receiver) {
  TItemReceiver* const before = item.Receiver();
  item.SetReceiver(&receiver);
  receiver.ItemMessage(WM_COLLECT_START, 0, 0);
  bool raised = false;
  try {
    item.CollectInfo();
  } catch (...) {
    raised = true;
  }
  item.SetState(ItemState::Done);
  if (!raised) receiver.ItemMessage(WM_COLLECT_FINISH, 0, 0);
  // The receiver goes with the run; the item reports where it did before.
  item.SetReceiver(before);
}

} // namespace

CollectionResult CollectItemByItem(const std::vector<TCleanObj*>& items, bool listFound,
                                   const CollectionCallback& progress) {
  CollectionResult result;
  TReceiver receiver(result, listFound, progress);
  for (std::size_t i = 0; i < items.size() && !items[i]->Cancelled(); ++i) {
    const int number = static_cast<int>(i) + 1;
    receiver.BeginItem(number, FolderOfFileItem(items[i]->Record()));
    CollectHere(*items[i], receiver);
    if (listFound)
      for (std::string& subfolder : items[i]->FoundSubfolders())
        result.Subfolders.push_back(WalkedFolder{number, std::move(subfolder)});
    if (!receiver.Finished()) {
      result.Notes.push_back(ItemNote{number, "its collection ended with an error; the items after it "
                                              "are not collected, as in the editor's preview"});
      result.EndedByError = true;
      break;
    }
  }
  return result;
}

ItemFigures TotalFigures(const std::vector<ItemFigures>& items) {
  ItemFigures total;
  for (const ItemFigures& item : items) total += item;
  return total;
}

} // namespace plugin
