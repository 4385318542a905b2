#pragma once
// The Preview Details window's two runs over a plug-in's items, each on a worker thread
// of its own: the collection (every file and value found, item by item) and the access
// check (what the clean would do with each file found). The worker owns the window the
// items report to, so that no find crosses threads; what it has gathered it hands to
// the details window as a snapshot, at most every 100 ms and once at its end, by
// posting one message (the worker never waits for the window).

#include "cleanobjs/CleanObjs.h"
#include "framework/Thread.h"
#include "preview/FoundEntries.h"

#include <windows.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace plugin {

// Posted to the details window when a snapshot waits in its feed; WParam and LParam 0.
constexpr UINT WM_DETAILS_SNAPSHOT = WM_APP + 32;

// How a run stands, as one snapshot tells it.
enum class RunState : std::uint8_t { Running, Finished, Stopped, EndedByError };

// What a run gathered since the last snapshot the window took.
struct DetailsSnapshot {
  RunState State = RunState::Running;
  int ItemNumber = 0;   // 1-based: the item being collected or checked
  int ItemCount = 0;
  std::string Searching; // the folder being searched, or empty
  // A collection's: each item's figures so far (all of them, in order), and what came
  // since the last snapshot: places, entries and notes to append.
  std::vector<ItemFigures> Items;
  std::vector<std::string> NewPlaces;
  std::vector<FoundEntry> NewEntries;
  std::vector<ItemNote> NewNotes;
  // An access check's: for each item checked since the last snapshot, its number and
  // the access of each file it found, in the order its files were found.
  std::vector<std::pair<int, std::vector<FileAccess>>> Access;
  double Seconds = 0; // since the run began
};

// The one place where a run leaves its snapshots for the window. Shared by the worker
// and the window; either may go first.
class TDetailsFeed {
public:
  explicit TDetailsFeed(HWND window) : FWindow(window) {}
  // Worker: merges `next` into what waits (appending entries, places, notes and access,
  // taking the newer figures and state) and posts WM_DETAILS_SNAPSHOT unless one is
  // already on its way.
  void Hand(DetailsSnapshot next);
  // Window: takes what waits, leaving the feed empty.
  DetailsSnapshot Take();

private:
  std::mutex FLock;
  HWND FWindow;
  DetailsSnapshot FWaiting;
  bool FPosted = false;
};

// Starts a collection of `items` (borrowed: they must outlive the run) on a worker
// thread that hands its snapshots to `feed`. Terminate on the link stops it: each item
// is cancelled, and the last snapshot says Stopped. A stopped run clears the items'
// cancel flags at its end, which may come just after its last snapshot: wait for the
// link's end before another run over the same items.
std::shared_ptr<TThreadLink> StartDetailsCollection(std::vector<TCleanObj*> items,
                                                    std::shared_ptr<TDetailsFeed> feed);
// Starts an access check of what the last collection of `items` found, the same way.
// After a stopped collection, give only the items it reached: an item after them still
// holds what an earlier collection found.
std::shared_ptr<TThreadLink> StartAccessCheck(std::vector<TCleanObj*> items,
                                              std::shared_ptr<TDetailsFeed> feed);

} // namespace plugin
