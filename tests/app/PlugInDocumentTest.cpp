// The document's rules without a window: every change undone and redone to the same
// plug-in, the modified flag over the saved state, the edges of inserts and moves,
// loading damaged files, fitting to the file after a shortened save, and what the view
// is told.

#include "app/PlugInDocument.h"
#include "plugin/TextLimits.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// What the document told its view, one line per notification.
class TRecordingView : public TDocumentView {
public:
  // Drives a TPlugInDocument with no window through a view that turns each TDocumentView callback
  // into one line of Told, in the order of the calls. The fixture loads four file items a to d as
  // a complete read and clears Told, so only a change's own notifications remain. Table-driven
  // tests call SetUp again for each row to start from that same saved state, then check the paths,
  // the first and last notifications, the undo step's name and the modified flag. They also check
  // that Undo and Redo restore exactly the records from before and after the change.
  std::vector<std::string> Told;
  void ItemsReset() override { Told.push_back("reset"); }
  void RowAppended(int row) override { Told.push_back("appended " + std::to_string(row)); }
  void RowChanged(int row) override { Told.push_back("changed " + std::to_string(row)); }
  // Removed rows come before inserted ones, marked - and +; moving rows 1 and 3 up reads "replaced
  // -1 -3 +0 +2".
  void RowsReplaced(const std::vector<int>& removed, const std::vector<int>& inserted) override {
    std::string line = "replaced";
    for (const int row : removed) line += " -" + std::to_string(row);
    for (const int row : inserted) line += " +" + std::to_string(row);
    Told.push_back(line);
  }
  void NamesChanged() override { Told.push_back("names"); }
  void FileNameChanged() override { Told.push_back("file name"); }
  void DocumentChanged() override { Told.push_back("changed"); }
};

// Every item is a file item named P, so only its path tells items apart.
plugin::ItemRecord File(const std::string& path) { return {"P", plugin::FileBody{path}}; }

std::vector<std::string> Paths(const TPlugInDocument& document) {
  std::vector<std::string> paths;
  for (const plugin::ItemRecord& item : document.Records().Items) {
    const auto* file = std::get_if<plugin::FileBody>(&item.Body);
    // An item that is not a file item shows as ?, so any comparison of paths fails on it.
    paths.push_back(file != nullptr ? file->Path : "?");
  }
  return paths;
}

class Document : public testing::Test {
protected:
  // A saved plug-in "Start" by "Jo" of the files a, b, c, d.
  void SetUp() override {
    // The header's item count of 4 matches the four items. A complete read makes this loaded state
    // the saved one, so undoing back to it counts as unmodified.
    document.Load({{"Start", "Jo", 45000.5, 4}, {File("a"), File("b"), File("c"), File("d")}},
                  plugin::ReadOutcome::Complete, 1.0);
    // Load itself tells the view, so Told is cleared here; ChangesThatCannotActChangeNothing
    // relies on it staying empty.
    view.Told.clear();
  }
  TRecordingView view;
  TPlugInDocument document{view};
};

struct ChangeCase {
  const char* Name;
  std::function<void(TPlugInDocument&)> Change;
  std::vector<std::string> After;
  // Only the first line is compared with this; the last line is checked separately and must be
  // "changed" in every case.
  std::string Told; // the first notification
};

TEST_F(Document, EveryChangeIsOneStepThatUndoesAndRedoesToTheSamePlugIn) {
  // Insert places its items after the given row: Paste at -1 puts x and y before row 0, and
  // Duplicate at 3 appends after d. Move and SetNames take no step name, so the document names
  // those steps Move Up, Move Down and Properties itself.
  const std::vector<ChangeCase> cases{
      {"New Item", [](TPlugInDocument& d) { d.Append("New Item", File("e")); }, {"a", "b", "c", "d", "e"}, "appended 4"},
      {"Edit Item", [](TPlugInDocument& d) { d.Replace("Edit Item", 1, File("x")); }, {"a", "x", "c", "d"}, "changed 1"},
      {"Remove Item", [](TPlugInDocument& d) { d.Remove("Remove Item", {0, 2}); }, {"b", "d"}, "replaced -0 -2"},
      {"Cut", [](TPlugInDocument& d) { d.Remove("Cut", {3}); }, {"a", "b", "c"}, "replaced -3"},
      {"Paste", [](TPlugInDocument& d) { d.Insert("Paste", -1, {File("x"), File("y")}); }, {"x", "y", "a", "b", "c", "d"}, "replaced +0 +1"},
      {"Duplicate", [](TPlugInDocument& d) { d.Insert("Duplicate", 3, {File("a")}); }, {"a", "b", "c", "d", "a"}, "replaced +4"},
      {"Move Up", [](TPlugInDocument& d) { d.Move({1, 3}, -1); }, {"b", "a", "d", "c"}, "replaced -1 -3 +0 +2"},
      {"Move Down", [](TPlugInDocument& d) { d.Move({0, 1}, 1); }, {"c", "a", "b", "d"}, "replaced -0 -1 +1 +2"},
      {"Properties", [](TPlugInDocument& d) { d.SetNames("New", "Ann"); }, {"a", "b", "c", "d"}, "names"},
  };
  for (const ChangeCase& test : cases) {
    // SetUp is called by hand so that each row starts from the loaded four items with an empty
    // Told and no history.
    SetUp();
    const plugin::PlugInRecords before = document.Records();
    test.Change(document);
    const plugin::PlugInRecords after = document.Records();
    EXPECT_EQ(Paths(document), test.After) << test.Name;
    // The header's ItemCount must follow every change instead of staying at the loaded 4.
    EXPECT_EQ(after.Header.ItemCount, document.Count()) << test.Name;
    ASSERT_FALSE(view.Told.empty());
    EXPECT_EQ(view.Told.front(), test.Told) << test.Name;
    EXPECT_EQ(view.Told.back(), "changed") << test.Name;
    EXPECT_TRUE(document.Modified()) << test.Name;
    ASSERT_NE(document.ToUndo(), nullptr);
    EXPECT_EQ(document.ToUndo()->Name, test.Name);

    document.Undo();
    EXPECT_EQ(document.Records().Items, before.Items) << test.Name;
    EXPECT_EQ(document.Name(), before.Header.Name) << test.Name;
    EXPECT_EQ(document.Author(), before.Header.Author) << test.Name;
    EXPECT_FALSE(document.Modified()) << test.Name << ": undone back to the state opened";
    document.Redo();
    EXPECT_EQ(document.Records().Items, after.Items) << test.Name;
    EXPECT_EQ(document.Name(), after.Header.Name) << test.Name;
    EXPECT_TRUE(document.Modified()) << test.Name;
  }
}

// A move at an edge is refused as a whole: in {0, 2} up, row 2 could move, but row 0 cannot, so
// nothing moves.
TEST_F(Document, ChangesThatCannotActChangeNothing) {
  const std::vector<std::pair<const char*, std::function<void(TPlugInDocument&)>>> cases{
      {"up from the first row", [](TPlugInDocument& d) { d.Move({0, 2}, -1); }},
      {"down from the last row", [](TPlugInDocument& d) { d.Move({1, 3}, 1); }},
      {"a move of no rows", [](TPlugInDocument& d) { d.Move({}, 1); }},
      {"a removal of no rows", [](TPlugInDocument& d) { d.Remove("Remove Item", {}); }},
      {"an insert of nothing", [](TPlugInDocument& d) { d.Insert("Paste", 1, {}); }},
      {"undo with no step", [](TPlugInDocument& d) { d.Undo(); }},
      {"redo with no step", [](TPlugInDocument& d) { d.Redo(); }},
  };
  for (const auto& [name, change] : cases) {
    SetUp();
    change(document);
    EXPECT_EQ(Paths(document), (std::vector<std::string>{"a", "b", "c", "d"})) << name;
    EXPECT_FALSE(document.Modified()) << name;
    // A refused change sends no notification at all, not even "changed".
    EXPECT_TRUE(view.Told.empty()) << name;
    EXPECT_EQ(document.ToUndo(), nullptr) << name;
  }
}

TEST_F(Document, TheModifiedFlagFollowsTheSavedStateThroughUndoAndRedo) {
  document.Append("New Item", File("e"));
  // After MarkSaved, the state that follows the append is the saved one: Undo leaves it and Redo
  // comes back to it.
  document.MarkSaved();
  EXPECT_FALSE(document.Modified());
  document.Undo();
  EXPECT_TRUE(document.Modified());
  document.Redo();
  EXPECT_FALSE(document.Modified()) << "back at the save";
  document.Undo();
  // A new change after an undo drops the redo step, and the saved state with it, so no state in
  // the history is unmodified any more.
  document.Remove("Remove Item", {0});
  EXPECT_EQ(document.ToRedo(), nullptr) << "the change dropped the undone step";
  document.Undo();
  EXPECT_TRUE(document.Modified()) << "the saved state cannot be reached again";
}

TEST_F(Document, AnItemKeepsItsIdentityWhileOtherRowsComeAndGo) {
  // ItemId follows an item across shifts: c sits at row 2, then at row 1 after a removal in front
  // of it, then at row 3 after two inserts at the top.
  const std::uint32_t c = document.ItemId(2);
  document.Remove("Remove Item", {0});
  EXPECT_EQ(document.ItemId(1), c);
  document.Insert("Paste", -1, {File("x"), File("y")});
  EXPECT_EQ(document.ItemId(3), c);
  document.Replace("Edit Item", 3, File("z"));
  EXPECT_EQ(document.ItemId(3), c) << "an edited item stays the item of its row";
  // Distinct items have distinct ids.
  EXPECT_NE(document.ItemId(0), document.ItemId(1));
}

struct LoadCase {
  plugin::ReadOutcome Outcome;
  bool Modified;
  std::string FileName;
  std::string Name;
  double Time;
};

TEST_F(Document, ALoadedFileStartsAnEmptyHistoryAndADamagedOneIsModifiedAndUntitled) {
  // Only a complete read keeps the file name and starts unmodified. A truncated record or an
  // unknown kind keeps the header but loses the file name. A truncated header also loses the names
  // and takes the time passed to Load, 7.0, instead of the header's.
  const std::vector<LoadCase> cases{
      {plugin::ReadOutcome::Complete, false, "C:\\p.ppj", "Read", 45000.5},
      {plugin::ReadOutcome::RecordTruncated, true, "", "Read", 45000.5},
      {plugin::ReadOutcome::UnknownKind, true, "", "Read", 45000.5},
      {plugin::ReadOutcome::HeaderTruncated, true, "", "", 7.0},
  };
  for (const LoadCase& test : cases) {
    SetUp();
    document.Append("New Item", File("e"));
    // The document gets a change and a file name first, so the expectations show that Clear drops
    // the items and the history, while only a damaged Load drops the name.
    document.SetFileName("C:\\p.ppj");
    document.Clear();
    EXPECT_EQ(document.Count(), 0);
    EXPECT_EQ(document.ToUndo(), nullptr);
    document.Load({{"Read", "Ann", 45000.5, 2}, {File("r")}}, test.Outcome, 7.0);
    EXPECT_EQ(Paths(document), (std::vector<std::string>{"r"}));
    EXPECT_EQ(document.Modified(), test.Modified);
    EXPECT_EQ(document.FileName(), test.FileName);
    EXPECT_EQ(document.Name(), test.Name);
    EXPECT_EQ(document.Time(), test.Time);
    EXPECT_EQ(document.ToUndo(), nullptr);
    // A damaged load leaves no saved state, so undoing back to the loaded state still counts as
    // modified.
    if (test.Modified) {
      document.Append("New Item", File("e"));
      document.Undo();
      EXPECT_TRUE(document.Modified()) << "no state of a damaged file's history is saved";
    }
  }
}

TEST_F(Document, NewEmptiesTheNamesTheItemsTheHistoryAndTheFileName) {
  document.SetFileName("C:\\p.ppj");
  document.Append("New Item", File("e"));
  // The argument becomes the new document's time.
  document.New(9.0);
  EXPECT_EQ(document.Count(), 0);
  EXPECT_EQ(document.Name(), "");
  EXPECT_EQ(document.Author(), "");
  EXPECT_EQ(document.Time(), 9.0);
  EXPECT_EQ(document.FileName(), "");
  EXPECT_FALSE(document.Modified());
  EXPECT_EQ(document.ToUndo(), nullptr);
}

TEST_F(Document, FittingToTheFileCutsNamesLeavesOutMasksAndStartsTheHistoryAnew) {
  // A 300-character name and 400 masks are more than the file holds; the expectations use the
  // library's NameThatFits and MasksThatFit instead of fixed lengths.
  const std::string longName(300, 'n');
  std::vector<std::string> masks(400, "*.tmp");
  document.SetNames(longName, longName);
  document.Append("New Item", {longName, plugin::FolderBody{{"C:\\f", 1}, masks}});
  // The fit comes after MarkSaved, and the document stays unmodified with an empty history, so
  // fitting is not an undoable change.
  document.MarkSaved();
  document.FitToFile();
  EXPECT_EQ(document.Name(), plugin::NameThatFits(longName, plugin::kNameFieldSize));
  EXPECT_EQ(document.Author(), document.Name());
  // Row 4 is the appended folder item, after the four loaded files.
  const plugin::ItemRecord& item = document.Item(4);
  EXPECT_EQ(item.Name, document.Name());
  const auto& folder = std::get<plugin::FolderBody>(item.Body);
  EXPECT_EQ(folder.Masks, plugin::MasksThatFit(masks));
  EXPECT_LT(folder.Masks.size(), masks.size());
  // Fitting touches only the names and masks; the folder's flag keeps its value.
  EXPECT_EQ(folder.PathPart.RemoveEmptyFolder, 1);
  EXPECT_FALSE(document.Modified());
  EXPECT_EQ(document.ToUndo(), nullptr);
  EXPECT_EQ(view.Told.back(), "changed");
}

TEST_F(Document, AHistoryBeyondItsBoundForgetsTheOpenedState) {
  // This makes kMaxSteps + 1 changes, one more than the history keeps, so the oldest step, from
  // the loaded state to the name "0", falls out.
  for (std::size_t i = 0; i <= TEditHistory::kMaxSteps; ++i) document.SetNames(std::to_string(i), "");
  while (document.ToUndo() != nullptr) document.Undo();
  EXPECT_EQ(document.Name(), "0") << "the first change's step was forgotten";
  // The loaded state can no longer be reached, so even the oldest state kept counts as modified.
  EXPECT_TRUE(document.Modified());
}

} // namespace
