#pragma once
// The plug-in being edited: its header (name, author, time), its file name, its items
// in order as plain records, the history of its changes and whether it was modified
// since it was opened or saved. Every change goes through here and tells the view
// which rows it touched, so that a list of thousands of rows is updated row by row.

#include "app/EditHistory.h"
#include "plugin/PlugInRecords.h"

#include <cstdint>
#include <string>
#include <vector>

// What shows the document; told after each change what changed.
class TDocumentView {
public:
  // Every row anew (New, Open, Clear).
  virtual void ItemsReset() = 0;
  // A row put at the end, which becomes the selection.
  virtual void RowAppended(int row) = 0;
  // A row's item replaced in place (Edit Item).
  virtual void RowChanged(int row) = 0;
  // Rows taken out (their rows before, ascending), then rows put in (their rows after,
  // ascending): the rows put in become the selection; when none are, the row now in
  // the first removed row's place, or the last row.
  virtual void RowsReplaced(const std::vector<int>& removed, const std::vector<int>& inserted) = 0;
  virtual void NamesChanged() = 0;
  virtual void FileNameChanged() = 0;
  // Ends every change: what the commands offer and what the checks find follow it.
  virtual void DocumentChanged() = 0;

protected:
  ~TDocumentView() = default;
};

class TPlugInDocument {
public:
  explicit TPlugInDocument(TDocumentView& view) : FView(view) {}

  const std::string& FileName() const { return FFileName; }
  const std::string& Name() const { return FRecords.Header.Name; }
  const std::string& Author() const { return FRecords.Header.Author; }
  double Time() const { return FRecords.Header.Time; }
  bool Modified() const { return FModified; }
  int Count() const { return static_cast<int>(FRecords.Items.size()); }
  const plugin::ItemRecord& Item(int row) const { return FRecords.Items.at(static_cast<std::size_t>(row)); }
  // An item's identity, which follows it while it is moved and while other rows come
  // and go; an item put back by Undo is a new one.
  std::uint32_t ItemId(int row) const { return FIds.at(static_cast<std::size_t>(row)); }
  // The plug-in as it stands, texts too long for the file included.
  const plugin::PlugInRecords& Records() const { return FRecords; }
  // The step Undo or Redo would apply, or null.
  const ItemChange* ToUndo() const { return FHistory.ToUndo(); }
  const ItemChange* ToRedo() const { return FHistory.ToRedo(); }

  void SetFileName(const std::string& path);
  void SetTime(double time) { FRecords.Header.Time = time; }
  // No items and no history (the file name, names and modified flag stay).
  void Clear();
  // An empty, unmodified, untitled plug-in made at `time`.
  void New(double time);
  // What was read from the file now named: a damaged file's items are kept, but as a
  // modified, untitled plug-in, so that Save cannot put the shorter plug-in in its place.
  // A header cut short gives no names and the time `now`.
  void Load(plugin::PlugInRecords read, plugin::ReadOutcome outcome, double now);

  // The changes of the commands, each one step of the history.
  void Append(const std::string& what, plugin::ItemRecord record);
  void Replace(const std::string& what, int row, plugin::ItemRecord record);
  // Inserts after `row` (-1: at the start).
  void Insert(const std::string& what, int row, std::vector<plugin::ItemRecord> records);
  void Remove(const std::string& what, const std::vector<int>& rows);
  // Moves every row by one up (-1) or down (1), or none of them if one cannot move.
  void Move(const std::vector<int>& rows, int by);
  // A step even when nothing changes.
  void SetNames(const std::string& name, const std::string& author);
  void Undo() { Step(false); }
  void Redo() { Step(true); }

  // The plug-in as it stands was written.
  void MarkSaved();
  // After a shortened save: the names and items hold the texts as the file stores them,
  // and the history, whose steps hold the texts before, starts anew.
  void FitToFile();

private:
  void Apply(const ItemChange& change, bool forward);
  void Perform(ItemChange change);
  void Recorded(ItemChange change);
  void Step(bool forward);
  void SetItems(std::vector<plugin::ItemRecord> items);
  std::vector<PlacedRecord> Placed(const std::vector<int>& rows) const;

  TDocumentView& FView;
  std::string FFileName;
  plugin::PlugInRecords FRecords; // its ItemCount follows the items
  std::vector<std::uint32_t> FIds; // beside the items
  std::uint32_t FNextId = 1;
  TEditHistory FHistory;
  bool FModified = false;
};
