// The details window's runs on their worker threads, handing snapshots to a real
// window on this thread: a stop, and snapshots merged while the window is busy. What a
// whole run hands is checked through the window itself.

#include "cleanobjs/CleanFile.h"
#include "cleanobjs/CleanFolder.h"
#include "preview/DetailsRun.h"
#include "sysfolders/SysFolders.h"
#include "sysfolders/Win32SysFolderSource.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

using namespace plugin;

namespace {

// A window of this thread that the feed posts to, and the snapshots taken as the
// details window takes them: one at each message.
struct SnapshotWindow {
  SnapshotWindow() = default;
  ~SnapshotWindow() { DestroyWindow(Handle); }
  SnapshotWindow(const SnapshotWindow&) = delete;
  SnapshotWindow& operator=(const SnapshotWindow&) = delete;

  bool Posted() {
    MSG message;
    return PeekMessageA(&message, Handle, WM_DETAILS_SNAPSHOT, WM_DETAILS_SNAPSHOT, PM_REMOVE) != FALSE;
  }
  // Every snapshot up to the run's last, which no longer says Running.
  std::vector<DetailsSnapshot> UntilTheEnd() {
    std::vector<DetailsSnapshot> taken;
    for (int quiet = 0; quiet < 200 && (taken.empty() || taken.back().State == RunState::Running);) {
      if (Posted())
        taken.push_back(Feed->Take());
      else
        quiet += MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_POSTMESSAGE) == WAIT_TIMEOUT;
    }
    EXPECT_FALSE(taken.empty() || taken.back().State == RunState::Running) << "no last snapshot in 20 s";
    return taken;
  }

  const HWND Handle =
      CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  const std::shared_ptr<TDetailsFeed> Feed = std::make_shared<TDetailsFeed>(Handle);
};

class DetailsRun : public ::testing::Test {
protected:
  void SetUp() override { SysFolderList = std::make_unique<TSysFolderList>(Win32SysFolderSource()); }
  void TearDown() override { SysFolderList.reset(); }

  TempFolder Tree;
  TCleanFolder Walk{"tree", Tree.Path(), false};
  SnapshotWindow Window;
};

// An item that holds its collection until it is cancelled, as a long scan would.
class THoldingItem : public TCleanFile {
public:
  THoldingItem() : TCleanFile("holding", "") { FHeld.reset(CreateEventA(nullptr, TRUE, FALSE, nullptr)); }
  void CollectInfo() override {
    SetEvent(FHeld.get());
    for (int i = 0; i < 5000 && !Cancelled(); ++i) Sleep(1);
  }
  HANDLE Held() const { return FHeld.get(); }

private:
  unique_handle FHeld;
};

TEST_F(DetailsRun, StopEndsTheRunBeforeTheNextItemAndTheItemsCanRunAgain) {
  THoldingItem holding;
  const auto run = StartDetailsCollection({&holding, &Walk}, Window.Feed);
  ASSERT_EQ(WaitForSingleObject(holding.Held(), 5000), WAIT_OBJECT_0);
  run->Terminate();
  const std::vector<DetailsSnapshot> snapshots = Window.UntilTheEnd();
  ASSERT_TRUE(run->WaitFor(5000));
  ASSERT_FALSE(snapshots.empty());
  EXPECT_EQ(snapshots.back().State, RunState::Stopped);
  EXPECT_EQ(snapshots.back().Items.size(), 1u) << "the folder item after it was not collected";
  EXPECT_FALSE(holding.Cancelled());
  EXPECT_FALSE(Walk.Cancelled());
}

TEST(DetailsFeed, SnapshotsHandedBeforeTheWindowTakesThemMergeUnderOneMessage) {
  SnapshotWindow window;
  DetailsSnapshot first;
  first.NewPlaces = {"C:\\A"};
  first.NewEntries = {FoundEntry{"a", 1, 0, 1, true}};
  first.Items = {ItemFigures{1, 1, 0, 0}};
  DetailsSnapshot second = first;
  second.State = RunState::Finished;
  second.Items.push_back(ItemFigures{2, 2, 0, 0});
  window.Feed->Hand(first);
  window.Feed->Hand(second);

  ASSERT_TRUE(window.Posted());
  EXPECT_FALSE(window.Posted()) << "one message for both";
  const DetailsSnapshot taken = window.Feed->Take();
  EXPECT_EQ(taken.State, RunState::Finished);
  EXPECT_EQ(taken.NewPlaces, (std::vector<std::string>{"C:\\A", "C:\\A"}));
  EXPECT_EQ(taken.NewEntries.size(), 2u);
  EXPECT_EQ(taken.Items.size(), 2u) << "the newer figures";
  window.Feed->Hand(first);
  EXPECT_TRUE(window.Posted()) << "posted again once taken";
}

} // namespace
