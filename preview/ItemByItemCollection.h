#pragma once
// The size preview's collection, run one item at a time on the calling thread so that
// every figure and every file or value found belongs to the item that reported it. The
// items report, with the messages they send to the editor's preview window, to a
// receiver on this same thread that is no window: each find is a direct call, not a
// round trip between threads, and ppj collects where no window can be made (without
// a display). ppj runs it on its own thread, the Preview Details window on a worker
// thread.

#include "cleanobjs/CleanObjs.h"
#include "preview/FoundEntries.h"

#include <functional>
#include <string>
#include <vector>

namespace plugin {

// A subfolder that a folder item walked.
struct WalkedFolder {
  int ItemNumber = 0;
  std::string Path;
};

struct CollectionResult {
  std::vector<ItemFigures> Items; // one per item collected, in order
  FoundSet Found;                 // only when asked for
  // Only when asked for: each folder item's subfolders, each after all of its own, as
  // the item removes them.
  std::vector<WalkedFolder> Subfolders;
  std::vector<ItemNote> Notes;
  // An item's collection raised an error; as in the editor's preview, the items after
  // it were not collected.
  bool EndedByError = false;
};

// Where a running collection stands, given to the progress callback on the
// collecting thread after each find, at each folder searched and at each item's start.
struct CollectionProgress {
  int ItemNumber = 0;           // 1-based: the item being collected
  const ItemFigures& Total;     // of every item so far
  const std::string& Searching; // the folder being searched, or empty
  // The result so far. The callback may move the found entries out of it (and then
  // clear them): the collection only appends to them, and numbers places on its own.
  CollectionResult& SoFar;
};
using CollectionCallback = std::function<void(const CollectionProgress&)>;

// Collects every item in order, reporting to the receiver as the editor's collection
// thread reports to its preview window; an item whose collection raises an error ends
// the run, as it ends the editor's. A cancelled item ends its own collection early, and
// the run ends before the next item that is cancelled (a stop cancels them all).
// Needs the system folder table.
CollectionResult CollectItemByItem(const std::vector<TCleanObj*>& items, bool listFound,
                                   const CollectionCallback& progress);

// The figures of all the items together.
ItemFigures TotalFigures(const std::vector<ItemFigures>& items);

} // namespace plugin
