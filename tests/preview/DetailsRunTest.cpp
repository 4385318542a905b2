// The details window's runs on their worker threads, handing snapshots to a real
// window on this thread: a folder item over a real tree and a registry item over a real
// test key, against the same collection run here.

#include "cleanobjs/CleanFile.h"
#include "cleanobjs/CleanItems.h"
#include "preview/DetailsRun.h"
#include "preview/ItemByItemCollection.h"
#include "sysfolders/SysFolders.h"
#include "sysfolders/Win32SysFolderSource.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestKey.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

using namespace plugin;

namespace {

constexpr std::uint32_t kCurrentUser = 0x80000001;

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

std::vector<std::int64_t> Flattened(const std::vector<ItemFigures>& items) {
  std::vector<std::int64_t> figures;
  for (const ItemFigures& item : items)
    figures.insert(figures.end(), {item.Files, item.FileBytes, item.Values, item.ValueBytes});
  return figures;
}

class DetailsRun : public ::testing::Test {
protected:
  void SetUp() override {
    SysFolderList = std::make_unique<TSysFolderList>(Win32SysFolderSource());
    for (const char* folder : {"sub", "sub\\deeper"}) CreateDirectoryA(Tree.File(folder).c_str(), nullptr);
    for (const char* file : {"a.tmp", "b.log", "sub\\c.tmp", "sub\\d.tmp", "sub\\deeper\\e.tmp"})
      WriteWholeFile(Tree.File(file), std::string(std::strlen(file), 'x'));
    Key.SetValue("", "One", 10);
    Key.SetValue("Sub", "Two", 20);
    Items.push_back(MakeCleanItem(ItemRecord{"tree", FolderBody{FolderPathPart{Tree.Path(), 0}, {"*.tmp"}}}));
    Items.push_back(MakeCleanItem(
        ItemRecord{"key", RegistryBody{kCurrentUser, "\\" + Key.Path(), "", RegistryKind::WholeKey}}));
  }
  void TearDown() override { SysFolderList.reset(); }

  std::vector<TCleanObj*> Borrowed() const {
    std::vector<TCleanObj*> items;
    for (const auto& item : Items) items.push_back(item.get());
    return items;
  }

  TempFolder Tree;
  TestKey Key;
  std::vector<std::unique_ptr<TCleanObj>> Items;
  SnapshotWindow Window;
};

TEST_F(DetailsRun, TheSnapshotsTogetherHoldWhatTheCollectionFinds) {
  const auto run = StartDetailsCollection(Borrowed(), Window.Feed);
  const std::vector<DetailsSnapshot> snapshots = Window.UntilTheEnd();
  ASSERT_TRUE(run->WaitFor(5000));
  ASSERT_FALSE(snapshots.empty());

  FoundSet handed;
  for (const DetailsSnapshot& snapshot : snapshots) {
    EXPECT_EQ(snapshot.ItemCount, 2);
    handed.Places.insert(handed.Places.end(), snapshot.NewPlaces.begin(), snapshot.NewPlaces.end());
    handed.Entries.insert(handed.Entries.end(), snapshot.NewEntries.begin(), snapshot.NewEntries.end());
  }
  EXPECT_EQ(snapshots.back().State, RunState::Finished);
  EXPECT_EQ(snapshots.back().ItemNumber, 2);

  const CollectionResult here = CollectItemByItem(Borrowed(), true, nullptr);
  EXPECT_EQ(handed.Places, here.Found.Places) << "numbered alike";
  EXPECT_EQ(FoundListCsv(handed), FoundListCsv(here.Found));
  EXPECT_EQ(Flattened(snapshots.back().Items), Flattened(here.Items));
  EXPECT_EQ(here.Found.Entries.size(), 6u) << "4 files and 2 values";
  const std::vector<std::string>& places = here.Found.Places;
  EXPECT_EQ(places.size(), 5u) << "three folders and two keys, each once";
  EXPECT_NE(std::find(places.begin(), places.end(), "HKEY_CURRENT_USER\\" + Key.Sub("Sub")), places.end());

  const auto check = StartAccessCheck(Borrowed(), Window.Feed);
  const std::vector<DetailsSnapshot> checked = Window.UntilTheEnd();
  ASSERT_TRUE(check->WaitFor(5000));
  std::vector<std::pair<int, std::vector<FileAccess>>> access;
  for (const DetailsSnapshot& snapshot : checked)
    access.insert(access.end(), snapshot.Access.begin(), snapshot.Access.end());
  EXPECT_EQ(checked.back().State, RunState::Finished);
  EXPECT_EQ(access, (std::vector<std::pair<int, std::vector<FileAccess>>>{
                        {1, std::vector<FileAccess>(4, FileAccess::Now)}}))
      << "the folder item's files, in the order found; nothing for the key";
}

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
  const auto run = StartDetailsCollection({&holding, Items[0].get()}, Window.Feed);
  ASSERT_EQ(WaitForSingleObject(holding.Held(), 5000), WAIT_OBJECT_0);
  run->Terminate();
  const std::vector<DetailsSnapshot> snapshots = Window.UntilTheEnd();
  ASSERT_TRUE(run->WaitFor(5000));
  ASSERT_FALSE(snapshots.empty());
  EXPECT_EQ(snapshots.back().State, RunState::Stopped);
  EXPECT_EQ(snapshots.back().Items.size(), 1u) << "the folder item after it was not collected";
  EXPECT_FALSE(holding.Cancelled());
  EXPECT_FALSE(Items[0]->Cancelled());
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
