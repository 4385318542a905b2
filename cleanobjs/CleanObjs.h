#pragma once
// The clean item base class and the borrowing list of one collection run.

#include "cleanobjs/CleanMessages.h"
#include "cleanobjs/FileAccess.h"
#include "plugin/ItemRecordFormat.h"
#include "framework/CriticalSection.h"
#include "framework/Stream.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

enum class ItemState : std::uint8_t { Idle = 0, Collecting = 1, Cleaning = 2, Done = 3 };

class TCleanObj {
public:
  explicit TCleanObj(std::string name);
  virtual ~TCleanObj() = default;
  TCleanObj(const TCleanObj&) = delete;
  TCleanObj& operator=(const TCleanObj&) = delete;

  // Bytes that the last collection found; 0 before any collection.
  virtual std::int64_t GetSize();
  // Scans the computer for what the item covers and reports it. The base sends the
  // level-1 text "Scan %s information from your computer ..." and sets Collecting.
  virtual void CollectInfo();
  // Read and write the item's record after its kind byte, as the plug-in's codec does;
  // return the bytes moved. An item made with a name keeps it; only an unnamed item
  // takes the stored one.
  std::int64_t LoadFromStream(TStream& stream);
  std::int64_t SaveToStream(TStream& stream);
  // The subfolders the last collection walked, each after all of its own, in the order
  // a clean removes them; none for an item that walks no folder tree.
  virtual std::vector<std::string> FoundSubfolders() const { return {}; }
  // What the clean would do with each file the last collection found, in the order
  // found, told by the clean's own open and checks without deleting or changing
  // anything; none for an item that finds no files. A cancelled check stops early and
  // leaves the rest Unchecked.
  virtual std::vector<FileAccess> CheckAccess() { return {}; }
  // Removes what the last collection found. The base sends "Start clean %s" and
  // sets Cleaning.
  virtual void Clean();

  // The item's stored fields as they stand, texts too long for the file included.
  virtual plugin::ItemRecord Record() const = 0;

  const std::string& Name() const { return FName; }
  TCriticalSection& CriticalSection() { return FCriticalSection; }
  bool Cancelled() const { return FCancelled.load(); }
  void Cancel() { FCancelled.store(true); }
  // Makes a cancelled item collect and clean again; the end of a stopped run does it.
  void ClearCancel() { FCancelled.store(false); }
  ItemState State() const { return FState; }
  void SetState(ItemState state) { FState = state; }
  HWND NotifyWindow() const { return FNotifyWindow; }
  void SetNotifyWindow(HWND window) { FNotifyWindow = window; }
  // Reports to the receiver, while it is set, rather than to NotifyWindow.
  TItemReceiver* Receiver() const { return FReceiver; }
  void SetReceiver(TItemReceiver* receiver) { FReceiver = receiver; }

protected:
  // Takes the body of a record of the item's kind.
  virtual void SetBody(const plugin::ItemRecord& record) = 0;

  // Each sends one message to the Receiver, or else to NotifyWindow with SendMessageA,
  // and ignores the result; with neither they send nothing.
  void SendText(TextLevel level, const std::string& text) const;
  // For a file or folder item: why the path, macros expanded, is none to search or
  // delete by, as the failure text that says so with the path as typed; empty for a
  // sound path. A path that is not full would be taken from the current drive or
  // folder, or lead out of the folder it shows; one with a name ending in a dot or a
  // blank opens another entry than it shows, since Windows drops them.
  static std::string PathRefusal(const std::string& typed, const std::string& expanded);
  // For a file or folder item: deletes the file at `path` only when its final path is
  // `finalPath`, and says what became of it; false when it is not to be reported
  // cleaned, since it was reached through a link and left alone.
  bool DeleteFoundFile(const std::string& path, const std::string& finalPath) const;
  // For a file or folder item whose folder is no longer the one it searched (replaced
  // by a link, say, since): nothing in it is deleted.
  void SendFolderReplaced(const std::string& folder) const;
  // What became of an entry the clean handled, beside the text that says so.
  void SendEntryOutcome(const std::string& path, EntryKind kind, EntryOutcome outcome) const;
  void SendFileFound(const TSearchRec& found) const;
  void SendRegFound(const TRegItem& found) const;
  void SendSearchPath(const std::string& text) const;
  void SendFileCleaned(std::int64_t size) const;
  void SendRegCleaned(std::int64_t size) const;

private:
  bool Reports() const { return FReceiver != nullptr || FNotifyWindow != nullptr; }
  void Report(UINT message, WPARAM wParam, LPARAM lParam) const;

  TCriticalSection FCriticalSection;
  std::string FName;
  HWND FNotifyWindow = nullptr;
  TItemReceiver* FReceiver = nullptr;
  ItemState FState = ItemState::Idle;
  std::atomic<bool> FCancelled{false};
};

// Groups the items of one collection run and hands them its window. It borrows the
// items: destroying the list leaves them alive.
class TCleanObjList {
public:
  // Appends the item and gives it the list's window (also when that is none).
  int Add(TCleanObj* item);
  TCleanObj* Items(int index) const { return FItems.at(static_cast<std::size_t>(index)); }
  int Count() const { return static_cast<int>(FItems.size()); }
  HWND NotifyWindow() const { return FNotifyWindow; }
  // Gives every item the window, in list order, unless it is the list's already.
  void SetNotifyWindow(HWND window);

private:
  std::vector<TCleanObj*> FItems;
  HWND FNotifyWindow = nullptr;
};
