#include "preview/DetailsRun.h"

#include "preview/ItemByItemCollection.h"
#include "preview/MyThreads.h"

#include <iterator>
#include <utility>

namespace plugin {

void TDetailsFeed::Hand(DetailsSnapshot next) {
  bool post = false;
  {
    std::lock_guard<std::mutex> lock(FLock);
    if (!FPosted) {
      FWaiting = std::move(next);
    } else {
      const auto append = [](auto& to, auto& from) {
        if (to.empty())
          to = std::move(from);
        else
          to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
      };
      append(FWaiting.NewPlaces, next.NewPlaces);
      append(FWaiting.NewEntries, next.NewEntries);
      append(FWaiting.NewNotes, next.NewNotes);
      append(FWaiting.Access, next.Access);
      FWaiting.State = next.State;
      FWaiting.ItemNumber = next.ItemNumber;
      FWaiting.ItemCount = next.ItemCount;
      FWaiting.Searching = std::move(next.Searching);
      FWaiting.Items = std::move(next.Items);
      FWaiting.Seconds = next.Seconds;
    }
    post = !FPosted;
    FPosted = true;
  }
  if (post) PostMessageA(FWindow, WM_DETAILS_SNAPSHOT, 0, 0);
}

DetailsSnapshot TDetailsFeed::Take() {
  std::lock_guard<std::mutex> lock(FLock);
  FPosted = false;
  return std::exchange(FWaiting, DetailsSnapshot{});
}

namespace {

// While a run goes on, a snapshot at most this often.
constexpr ULONGLONG kSnapshotMilliseconds = 100;

// What both runs share: the borrowed items, which a stop cancels and the end of a
// stopped run makes usable again, and the feed with its clock.
class TDetailsThread : public TMyThread {
public:
  // May run on any thread; the items check their flags and stop soon.
  void Stop() override {
    TMyThread::Stop();
    for (TCleanObj* item : FItems) item->Cancel();
  }

protected:
  TDetailsThread(std::vector<TCleanObj*> items, std::shared_ptr<TDetailsFeed> feed)
      : TMyThread(false), FItems(std::move(items)), FFeed(std::move(feed)), FStart(GetTickCount64()) {
    SetFreeOnTerminate(true);
  }

  void DoTerminate() override {
    if (!Stopped()) return;
    for (TCleanObj* item : FItems) item->ClearCancel();
  }

  // Asked at every find: only the clock is read.
  bool Due() const { return GetTickCount64() - FHanded >= kSnapshotMilliseconds; }

  void Hand(DetailsSnapshot snapshot) {
    FHanded = GetTickCount64();
    snapshot.ItemCount = static_cast<int>(FItems.size());
    snapshot.Seconds = static_cast<double>(FHanded - FStart) / 1000;
    FFeed->Hand(std::move(snapshot));
  }

  RunState EndState(bool endedByError) const {
    if (endedByError) return RunState::EndedByError;
    return Stopped() ? RunState::Stopped : RunState::Finished;
  }

  const std::vector<TCleanObj*> FItems;

private:
  std::shared_ptr<TDetailsFeed> FFeed;
  const ULONGLONG FStart;
  ULONGLONG FHanded = 0; // the first find hands what the run has at once
};

class TDetailsCollection : public TDetailsThread {
protected:
  void Execute() override {
    try {
      CollectionResult result = CollectItemByItem(FItems, true, [this](const CollectionProgress& progress) {
        if (Due()) Hand(Snapshot(RunState::Running, progress.ItemNumber, progress.Searching, progress.SoFar));
      });
      const auto collected = static_cast<int>(result.Items.size());
      Hand(Snapshot(EndState(result.EndedByError), collected, {}, result));
    } catch (...) {
      // The window waits for a last snapshot, whatever ended the run.
      DetailsSnapshot last;
      last.State = RunState::EndedByError;
      last.Items = FFigures;
      Hand(std::move(last));
    }
  }

private:
  friend class TThread; // its Create constructs the object
  TDetailsCollection(std::vector<TCleanObj*> items, std::shared_ptr<TDetailsFeed> feed)
      : TDetailsThread(std::move(items), std::move(feed)) {}

  // What the collection gathered since the last snapshot: the entries are moved out
  // of it, the places and notes, which it keeps numbering, are copied.
  DetailsSnapshot Snapshot(RunState state, int itemNumber, const std::string& searching,
                           CollectionResult& soFar) {
    DetailsSnapshot snapshot;
    snapshot.State = state;
    snapshot.ItemNumber = itemNumber;
    snapshot.Searching = searching;
    FFigures = soFar.Items;
    snapshot.Items = FFigures;
    snapshot.NewPlaces = Since(soFar.Found.Places, FPlacesHanded);
    snapshot.NewEntries = std::move(soFar.Found.Entries);
    soFar.Found.Entries.clear();
    snapshot.NewNotes = Since(soFar.Notes, FNotesHanded);
    return snapshot;
  }

  // The elements added since `handed` of them were, which they then all are.
  template <typename T> static std::vector<T> Since(const std::vector<T>& all, std::size_t& handed) {
    const auto from = all.begin() + static_cast<std::ptrdiff_t>(handed);
    handed = all.size();
    return std::vector<T>(from, all.end());
  }

  std::vector<ItemFigures> FFigures; // as last handed
  std::size_t FPlacesHanded = 0;
  std::size_t FNotesHanded = 0;
};

class TAccessCheck : public TDetailsThread {
protected:
  void Execute() override {
    DetailsSnapshot waiting;
    int checked = 0;
    bool raised = false;
    try {
      for (TCleanObj* item : FItems) {
        if (item->Cancelled()) break;
        if (Due()) Hand(Taken(waiting, RunState::Running, checked + 1));
        std::vector<FileAccess> access = item->CheckAccess();
        ++checked;
        if (!access.empty()) waiting.Access.emplace_back(checked, std::move(access));
      }
    } catch (...) {
      raised = true;
    }
    Hand(Taken(waiting, EndState(raised), checked));
  }

private:
  friend class TThread; // its Create constructs the object
  TAccessCheck(std::vector<TCleanObj*> items, std::shared_ptr<TDetailsFeed> feed)
      : TDetailsThread(std::move(items), std::move(feed)) {}

  static DetailsSnapshot Taken(DetailsSnapshot& waiting, RunState state, int itemNumber) {
    waiting.State = state;
    waiting.ItemNumber = itemNumber;
    return std::exchange(waiting, DetailsSnapshot{});
  }
};

} // namespace

std::shared_ptr<TThreadLink> StartDetailsCollection(std::vector<TCleanObj*> items,
                                                    std::shared_ptr<TDetailsFeed> feed) {
  return TThread::Create<TDetailsCollection>(std::move(items), std::move(feed));
}

std::shared_ptr<TThreadLink> StartAccessCheck(std::vector<TCleanObj*> items,
                                              std::shared_ptr<TDetailsFeed> feed) {
  return TThread::Create<TAccessCheck>(std::move(items), std::move(feed));
}

} // namespace plugin
