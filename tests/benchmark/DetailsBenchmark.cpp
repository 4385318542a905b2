// The Preview Details window over 200,000 found files: the memory it keeps for each
// file (the process's growth less what the folder item keeps of its own), how long its
// entry list takes to sort by a column, and how the list pages down, by its scroll bar
// and by its Page Down key, while the window answers, against a plain list of as many
// rows. Run under Wine by scripts/benchmark.sh; see docs/benchmarks.md.

#include "cleanobjs/CleanFolder.h"
#include "preview/FoundTree.h"
#include "preview/ItemByItemCollection.h"
#include "sysfolders/SysFolders.h"
#include "sysfolders/Win32SysFolderSource.h"
#include "tests/benchmark/BareWalk.h"
#include "tests/benchmark/BenchmarkData.h"
#include "tests/benchmark/DetailsWindowDriver.h"
#include "tests/benchmark/ListPaging.h"
#include "tests/benchmark/Measure.h"
#include "tests/benchmark/ResponsivenessProbe.h"
#include "tests/support/TempFolder.h"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <vector>

namespace {

constexpr int kFolders = 4000;
constexpr int kFiles = 200000;
constexpr int kMaxDepth = 12; // deeper, the tree's paths would pass MAX_PATH
constexpr int kRounds = 3;    // of the bare walk, and of the clicks on each column
constexpr int kPages = 100;   // each way

constexpr double kBytesPerFileTarget = 300;
constexpr double kSortTargetSeconds = 0.5;
constexpr double kAnswerTargetMs = 100;

using Then = DetailsWindowDriver::Then;
using Steps = std::vector<DetailsWindowDriver::Step>;

double Longest(const std::vector<double>& times) { return *std::max_element(times.begin(), times.end()); }

struct Paging {
  std::vector<double> Times; // of each page of the entry list, until painted
  ResponsivenessProbe::Result Answers;
  int TopRow = 0; // at the end
  std::vector<double> BareTimes;
  std::vector<double> MovingSelectionTimes; // the bare list's, paged by the program
};

// Each page in a step of its own, so that the probe's messages are answered between
// them as between a person's keys.
void AddPaging(Steps& steps, TPreviewDetailsForm& form, std::optional<ResponsivenessProbe>& probe, PageBy by,
               Paging& paging) {
  steps.emplace_back([&form, &probe, by] {
    PageToTop(form.EntriesList(), by);
    probe.emplace();
    return Then::Nothing;
  });
  for (int page = 0; page < kPages; ++page)
    steps.emplace_back([&form, by, &paging] {
      paging.Times.push_back(Seconds([&] { PageDown(form.EntriesList(), by); }));
      return Then::Nothing;
    });
  steps.emplace_back([&form, &probe, &paging] {
    paging.Answers = probe->Results();
    probe.reset();
    paging.TopRow = ListView_GetTopIndex(form.EntriesList());
    return Then::Nothing;
  });
}

void PageBareList(BareList& bare, PageBy by, Paging& paging) {
  const auto page = [&](std::vector<double>& times, const std::function<void()>& down) {
    PageToTop(bare.List(), by);
    for (int count = 0; count < kPages; ++count) times.push_back(Seconds(down));
    Require(ListView_GetTopIndex(bare.List()) == paging.TopRow,
            "the bare list paged otherwise than the entry list");
  };
  page(paging.BareTimes, [&] { PageDown(bare.List(), by); });
  if (by == PageBy::Key) page(paging.MovingSelectionTimes, [&] { bare.PageDownMovingSelection(); });
}

void PrintPaging(const char* how, const Paging& paging) {
  std::printf("%-10s %d pages to row %d: %.1f ms a page (longest %.1f ms); a bare list %.1f ms", how, kPages,
              paging.TopRow, 1000 * Median(paging.Times), 1000 * Longest(paging.Times),
              1000 * Median(paging.BareTimes));
  if (!paging.MovingSelectionTimes.empty())
    std::printf(", moving its selection itself %.1f ms", 1000 * Median(paging.MovingSelectionTimes));
  std::printf("\n           longest answer to a posted message %.1f ms  (within %.0f ms: %s)\n",
              paging.Answers.LongestMs, kAnswerTargetMs,
              Verdict(paging.Answers.LongestMs <= kAnswerTargetMs));
}

int Run() {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);
  SysFolderList = std::make_unique<TSysFolderList>(Win32SysFolderSource());
  const char* wine = WineVersion();
  std::printf("Varnex Preview Details benchmark on %s%s\n", wine ? "Wine " : "Windows", wine ? wine : "");

  TempFolder folder;
  BenchmarkTree tree;
  const double making =
      Seconds([&] { tree = MakeBenchmarkTree(folder.Path(), kFolders, kFiles, kMaxDepth); });
  std::printf("Data: %lld files (%lld bytes) in %d folders, made in %.1f s\n",
              static_cast<long long>(tree.FileCount), static_cast<long long>(tree.FileBytes), kFolders,
              making);

  WalkTotals walk;
  WalkFolderTree(folder.Path(), walk); // warms the caches
  std::vector<double> walkTimes;
  for (int round = 0; round < kRounds; ++round) {
    walk = WalkTotals{};
    walkTimes.push_back(Seconds([&] { WalkFolderTree(folder.Path(), walk); }));
  }
  Require(walk.Files == tree.FileCount && walk.FileBytes == tree.FileBytes,
          "the bare walk did not find the data");

  // What a folder item keeps of its own for the files it found (its clean needs them),
  // measured on an item of its own, which keeps them meanwhile.
  TCleanFolder alone("Benchmark folder", folder.Path(), false);
  alone.Masks() = {"*.*"};
  const std::int64_t beforeItem = PrivateBytes();
  alone.CollectInfo();
  const std::int64_t itemBytes = PrivateBytes() - beforeItem;
  Require(alone.FileCount() == tree.FileCount, "the folder item did not find the data");

  // The window's show: its collection, then the list paged both ways, then sorted with
  // the row that the keys selected; each click of a column again reverses its order.
  TCleanFolder folderItem("Benchmark folder", folder.Path(), false);
  folderItem.Masks() = {"*.*"};
  DetailsWindowDriver details;
  TPreviewDetailsForm& form = details.Form();
  std::optional<ResponsivenessProbe> probe;
  ResponsivenessProbe::Result collectionAnswers;
  std::int64_t afterWindow = 0;
  int rows = 0;
  Paging scrolling, keys;
  std::vector<double> sizeSorts, nameSorts;
  Steps steps;
  std::size_t kept = 0, room = 0, places = 0;
  steps.emplace_back([&] {
    afterWindow = PrivateBytes();
    // Read while shown: the window frees what it found when it closes.
    RequireFound(form.Found(), tree.FileCount, tree.FileBytes, 0, 0);
    kept = form.Found().Entries.size();
    room = form.Found().Entries.capacity();
    places = form.Found().Places.size();
    collectionAnswers = probe->Results();
    probe.reset();
    rows = ListView_GetItemCount(form.EntriesList()); // of the Total row, selected at the show
    return Then::Nothing;
  });
  AddPaging(steps, form, probe, PageBy::ScrollBar, scrolling);
  AddPaging(steps, form, probe, PageBy::Key, keys);
  for (const plugin::EntryColumn column : {plugin::EntryColumn::Size, plugin::EntryColumn::Name})
    for (int round = 0; round < kRounds; ++round)
      steps.emplace_back(
          [&form, column, &times = column == plugin::EntryColumn::Size ? sizeSorts : nameSorts] {
            times.push_back(Seconds([&] { ClickEntryColumn(form, static_cast<int>(column)); }));
            return Then::Nothing;
          });

  probe.emplace();
  const std::int64_t beforeWindow = PrivateBytes();
  const double collection = details.Show({&folderItem}, std::move(steps));
  Require(rows == tree.FileCount, "the entry list does not show every file");
  Require(scrolling.TopRow > kPages && keys.TopRow > kPages, "the entry list did not page down");

  // Where the collection's time goes, and what the list's paging costs the platform.
  const double runner = Seconds([&] { plugin::CollectItemByItem({&folderItem}, true, {}); });
  {
    BareList bare(form.EntriesList(), rows);
    PageBareList(bare, PageBy::ScrollBar, scrolling);
    PageBareList(bare, PageBy::Key, keys);
  }

  const auto files = static_cast<double>(tree.FileCount);
  const auto growth = static_cast<double>(afterWindow - beforeWindow);
  const auto itemGrowth = static_cast<double>(itemBytes);
  const double windowPerFile = (growth - itemGrowth) / files;
  std::printf("Bare walk                %8.3f s\n", Median(walkTimes));
  std::printf("Details collection       %8.3f s  (%.2f times the bare walk; the runner alone %.3f s)\n",
              collection, collection / Median(walkTimes), runner);
  std::printf("  longest answer to a posted message during it %.1f ms\n", collectionAnswers.LongestMs);
  std::printf("Private bytes: the collection %.1f MB, %.0f bytes a file; the folder item's own %.1f MB,"
              " %.0f bytes a file\n",
              growth / 1e6, growth / files, itemGrowth / 1e6, itemGrowth / files);
  std::printf("The window's share       %4.0f bytes a file  (at most %.0f: %s)\n", windowPerFile,
              kBytesPerFileTarget, Verdict(windowPerFile <= kBytesPerFileTarget));
  std::printf("  it keeps %zu entries of %zu bytes (room for %zu) and %zu places\n",
              kept, sizeof(plugin::FoundEntry), room, places);
  std::printf("Sort by size             %8.3f s  (the first, clearing the selection, %.3f s; longest %.3f s;"
              " at most %.1f s: %s)\n",
              Median(sizeSorts), sizeSorts.front(), Longest(sizeSorts), kSortTargetSeconds,
              Verdict(Longest(sizeSorts) <= kSortTargetSeconds));
  std::printf("Sort by name             %8.3f s  (longest %.3f s)\n", Median(nameSorts), Longest(nameSorts));
  PrintPaging("Scroll bar", scrolling);
  PrintPaging("Page Down", keys);
  return 0;
}

} // namespace

int main() { return RunBenchmark(Run); }
