/*
 * Keeps the plug-in's records, their ids and the undo history consistent, and reports each change
 * to the view. Commands call Append, Replace, Insert, Remove, Move or SetNames, and each records
 * one ItemChange in the history. Insert, Remove and Move first apply their change through Apply,
 * which also redoes and undoes steps. Apply rebuilds the item list in two passes from the rows
 * removed and the rows inserted, so both lists must be in ascending row order. Every record that
 * is put in gets a fresh id from FNextId, which is never reset.
 */
#include "app/PlugInDocument.h"

#include "plugin/TextLimits.h"

void TPlugInDocument::SetFileName(const std::string& path) {
  FFileName = path;
  FView.FileNameChanged();
}

void TPlugInDocument::SetItems(std::vector<plugin::ItemRecord> items) {
  FRecords.Items = std::move(items);
  // ItemCount is set again after every change to the items, so the header always matches the item
  // count.
  FRecords.Header.ItemCount = Count();
  FIds.clear();
  // New ids continue from FNextId, so ids are not reused even across New and Open.
  for (int row = 0; row < Count(); ++row) FIds.push_back(FNextId++);
  FHistory.Clear(); // New and Open start an empty history
  FView.ItemsReset();
}

void TPlugInDocument::Clear() {
  SetItems({});
  FView.DocumentChanged();
}

void TPlugInDocument::New(double time) {
  SetFileName("");
  SetItems({});
  FRecords.Header.Name.clear();
  FRecords.Header.Author.clear();
  FRecords.Header.Time = time;
  FModified = false;
  FView.NamesChanged();
  FView.DocumentChanged();
}

void TPlugInDocument::Load(plugin::PlugInRecords read, plugin::ReadOutcome outcome, double now) {
  SetItems(std::move(read.Items));
  // A cut-off header leaves no usable names, so the plug-in gets no names and the time now.
  if (outcome == plugin::ReadOutcome::HeaderTruncated) {
    FRecords.Header.Name.clear();
    FRecords.Header.Author.clear();
    FRecords.Header.Time = now;
  } else {
    FRecords.Header.Name = read.Header.Name;
    FRecords.Header.Author = read.Header.Author;
    FRecords.Header.Time = read.Header.Time;
  }
  FModified = plugin::IsDamaged(outcome);
  if (FModified) {
    SetFileName("");
    // Step sets Modified from AtSaved, so the history is told that the loaded, damaged state is
    // not a saved one.
    FHistory.ForgetSaved();
  }
  FView.NamesChanged();
  FView.DocumentChanged();
}

void TPlugInDocument::Apply(const ItemChange& change, bool forward) {
  // Forward (Do and Redo) takes out the Removed rows and puts in the Inserted ones; backward
  // (Undo) does the reverse.
  const std::vector<PlacedRecord>& out = forward ? change.Removed : change.Inserted;
  const std::vector<PlacedRecord>& in = forward ? change.Inserted : change.Removed;
  // One pass over the items to take rows out and one to put rows in: erasing and
  // inserting row by row would shift thousands of records for each of thousands of
  // moved rows.
  std::vector<plugin::ItemRecord> kept;
  std::vector<std::uint32_t> keptIds;
  kept.reserve(FRecords.Items.size());
  keptIds.reserve(FIds.size());
  std::vector<int> removed;
  auto next = out.begin();
  for (int row = 0; row < Count(); ++row) {
    // Out rows are matched in ascending order, one pointer walking with the row, so an out row
    // that is not in ascending order is never matched.
    if (next != out.end() && next->Row == row) {
      removed.push_back(row);
      ++next;
      continue;
    }
    kept.push_back(std::move(FRecords.Items[static_cast<std::size_t>(row)]));
    keptIds.push_back(FIds[static_cast<std::size_t>(row)]);
  }
  FRecords.Items.clear();
  FIds.clear();
  std::vector<int> inserted;
  auto put = in.begin();
  std::size_t from = 0;
  // The loop goes on until both the kept rows and the rows to put in are used up, so inserted rows
  // can also extend past the end.
  for (int row = 0; from < kept.size() || put != in.end(); ++row) {
    // For Move, with rows {2,3} by -1, the kept rows are 0, 1, 4 and so on; row 0 takes kept[0],
    // rows 1 and 2 take the moved records, and row 3 takes kept[1], which was row 1.
    if (put != in.end() && put->Row == row) {
      FRecords.Items.push_back(put->Record);
      FIds.push_back(FNextId++);
      inserted.push_back(row);
      ++put;
    } else {
      FRecords.Items.push_back(std::move(kept[from]));
      FIds.push_back(keptIds[from++]);
    }
  }
  FRecords.Header.ItemCount = Count();
  FView.RowsReplaced(removed, inserted);
  // Only the Properties step carries names, so only it touches the header names.
  if (const auto& names = forward ? change.NamesAfter : change.NamesBefore) {
    FRecords.Header.Name = names->Name;
    FRecords.Header.Author = names->Author;
    FView.NamesChanged();
  }
}

void TPlugInDocument::Recorded(ItemChange change) {
  FHistory.Add(std::move(change));
  FModified = true;
  FView.DocumentChanged();
}

void TPlugInDocument::Perform(ItemChange change) {
  Apply(change, true);
  // The change is recorded after it is applied, since Recorded moves it into the history.
  Recorded(std::move(change));
}

void TPlugInDocument::Step(bool forward) {
  const ItemChange* change = forward ? FHistory.ToRedo() : FHistory.ToUndo();
  if (change == nullptr) return;
  Apply(*change, forward);
  // The history's position moves only after Apply has used the change it points to.
  if (forward) FHistory.Redone();
  else FHistory.Undone();
  // Undo or Redo back to the saved point clears the modified flag again.
  FModified = !FHistory.AtSaved();
  FView.DocumentChanged();
}

std::vector<PlacedRecord> TPlugInDocument::Placed(const std::vector<int>& rows) const {
  std::vector<PlacedRecord> placed;
  for (const int row : rows) placed.push_back({row, Item(row)});
  return placed;
}

void TPlugInDocument::Append(const std::string& what, plugin::ItemRecord record) {
  const int row = Count();
  // Append and Replace change the records directly and record the step without Apply, so Undo of
  // an Append takes the Inserted row out again.
  FRecords.Items.push_back(record);
  FIds.push_back(FNextId++);
  FRecords.Header.ItemCount = Count();
  FView.RowAppended(row);
  Recorded({what, {}, {{row, std::move(record)}}, {}, {}});
}

void TPlugInDocument::Replace(const std::string& what, int row, plugin::ItemRecord record) {
  plugin::ItemRecord& item = FRecords.Items.at(static_cast<std::size_t>(row));
  // The old record is copied before it is overwritten, so Undo can put it back.
  PlacedRecord before{row, item};
  item = record;
  FView.RowChanged(row);
  Recorded({what, {std::move(before)}, {{row, std::move(record)}}, {}, {}});
}

void TPlugInDocument::Insert(const std::string& what, int row, std::vector<plugin::ItemRecord> records) {
  if (records.empty()) return;
  ItemChange change{what, {}, {}, {}, {}};
  // Rows count up from the given one: after row 4, two records land at rows 5 and 6; after row -1,
  // at rows 0 and 1.
  for (plugin::ItemRecord& record : records) change.Inserted.push_back({++row, std::move(record)});
  Perform(std::move(change));
}

void TPlugInDocument::Remove(const std::string& what, const std::vector<int>& rows) {
  if (rows.empty()) return;
  Perform({what, Placed(rows), {}, {}, {}});
}

void TPlugInDocument::Move(const std::vector<int>& rows, int by) {
  // Expects ascending rows: moving rows {0,1} up, or any set whose last row is Count() - 1 down,
  // does nothing.
  if (rows.empty() || rows.front() + by < 0 || rows.back() + by >= Count()) return;
  std::vector<PlacedRecord> selected = Placed(rows);
  // Each selected record is recorded both at its old row and at its row plus by; Apply removes the
  // old rows and puts the copies in at the new ones.
  std::vector<PlacedRecord> moved = selected;
  for (PlacedRecord& placed : moved) placed.Row += by;
  Perform({by < 0 ? "Move Up" : "Move Down", std::move(selected), std::move(moved), {}, {}});
}

void TPlugInDocument::SetNames(const std::string& name, const std::string& author) {
  PlugInNames before{Name(), Author()};
  FRecords.Header.Name = name;
  FRecords.Header.Author = author;
  FView.NamesChanged();
  // Records the names from before and after, so Undo and Redo set them through Apply.
  Recorded({"Properties", {}, {}, std::move(before), PlugInNames{name, author}});
}

void TPlugInDocument::MarkSaved() {
  FModified = false;
  FHistory.MarkSaved();
}

void TPlugInDocument::FitToFile() {
  FRecords.Header.Name = plugin::NameThatFits(Name(), plugin::kNameFieldSize);
  FRecords.Header.Author = plugin::NameThatFits(Author(), plugin::kNameFieldSize);
  // Every item is cut to what the file stores, and the history is cleared because its steps still
  // hold the longer texts.
  for (plugin::ItemRecord& item : FRecords.Items) item = plugin::FitToFile(std::move(item));
  FHistory.Clear();
  FView.NamesChanged();
  FView.DocumentChanged();
}
