#include "cleanobjs/CleanObjs.h"

#include "cleanobjs/AnsiCodePage.h"
#include "cleanobjs/FileDeletion.h"
#include "cleanobjs/FolderPaths.h"

#include <algorithm>
#include <limits>
#include <mutex>

TCleanObj::TCleanObj(std::string name) : FName(std::move(name)) {}

std::int64_t TCleanObj::GetSize() { return 0; }

void TCleanObj::CollectInfo() {
  std::lock_guard<TCriticalSection> lock(FCriticalSection);
  // Concatenated, not formatted: the name is the user's text and may hold '%'.
  SendText(TextLevel::Progress, "Scan " + FName + " information from your computer ...");
  FState = ItemState::Collecting;
}

void TCleanObj::Clean() {
  std::lock_guard<TCriticalSection> lock(FCriticalSection);
  SendText(TextLevel::Progress, "Start clean " + FName);
  FState = ItemState::Cleaning;
}

std::int64_t TCleanObj::LoadFromStream(TStream& stream) {
  const plugin::ItemKind kind = Record().Kind();
  // Zeroed first, so that a stream ending inside a field reads as a shorter text.
  std::vector<std::uint8_t> bytes(plugin::RecordSizeAfterKindByte(kind));
  const std::int64_t count = stream.Read(bytes.data(), static_cast<std::int64_t>(bytes.size()));
  const plugin::ItemRecord record = plugin::DecodeItemRecord(kind, bytes.data());
  if (FName.empty()) FName = record.Name;
  SetBody(record);
  return count;
}

std::int64_t TCleanObj::SaveToStream(TStream& stream) {
  const std::vector<std::uint8_t> bytes = plugin::EncodeItemRecord(Record());
  return stream.Write(bytes.data(), static_cast<std::int64_t>(bytes.size()));
}

void TCleanObj::Report(UINT message, WPARAM wParam, LPARAM lParam) const {
  if (FReceiver != nullptr)
    FReceiver->ItemMessage(message, wParam, lParam);
  else
    SendMessageA(FNotifyWindow, message, wParam, lParam);
}

void TCleanObj::SendText(TextLevel level, const std::string& text) const {
  if (!Reports()) return;
  // LParam is not const to the receiver; hand it a copy of its own, so that a
  // receiver that writes through it cannot change the caller's text.
  std::string copy = text;
  Report(WM_ITEM_TEXT, static_cast<WPARAM>(level),
               reinterpret_cast<LPARAM>(copy.c_str()));
}

void TCleanObj::SendFileFound(const TSearchRec& found) const {
  if (!Reports()) return;
  Report(WM_ITEM_FILE_FOUND, 0, reinterpret_cast<LPARAM>(&found));
}

void TCleanObj::SendRegFound(const TRegItem& found) const {
  if (!Reports()) return;
  Report(WM_ITEM_REG_FOUND, 0, reinterpret_cast<LPARAM>(&found));
}

void TCleanObj::SendSearchPath(const std::string& text) const {
  if (!Reports()) return;
  std::string copy = text;
  Report(WM_ITEM_SEARCH_PATH, 0, reinterpret_cast<LPARAM>(copy.c_str()));
}

void TCleanObj::SendFileCleaned(std::int64_t size) const {
  if (!Reports()) return;
  // The count travels by address: it lives here until the report returns.
  std::int64_t count = size;
  Report(WM_ITEM_FILE_CLEANED, 0, reinterpret_cast<LPARAM>(&count));
}

void TCleanObj::SendRegCleaned(std::int64_t size) const {
  if (!Reports()) return;
  // A signed 32-bit count by value, as receivers read it; a larger one, which no
  // registry holds in practice, is reported as the largest count rather than wrapped.
  const std::int32_t count = static_cast<std::int32_t>(
      std::min<std::int64_t>(size, std::numeric_limits<std::int32_t>::max()));
  Report(WM_ITEM_REG_CLEANED, 0, static_cast<LPARAM>(count));
}

void TCleanObj::SendEntryOutcome(const std::string& path, EntryKind kind, EntryOutcome outcome) const {
  if (!Reports()) return;
  const TEntryOutcome entry{path, kind, outcome};
  Report(WM_ITEM_ENTRY_OUTCOME, 0, reinterpret_cast<LPARAM>(&entry));
}

int TCleanObjList::Add(TCleanObj* item) {
  FItems.push_back(item);
  item->SetNotifyWindow(FNotifyWindow);
  return Count() - 1;
}

void TCleanObjList::SetNotifyWindow(HWND window) {
  if (window == FNotifyWindow) return;
  FNotifyWindow = window;
  for (TCleanObj* item : FItems) item->SetNotifyWindow(window);
}

bool TCleanObj::DeleteFoundFile(const std::string& path, const std::string& finalPath) const {
  const DeletionResult result = DeleteFileOrDefer(path, finalPath);
  if (result == DeletionResult::ReachedThroughLink)
    SendText(TextLevel::Failure, "File [" + path + "] is reached through a link: it is not deleted");
  else if (result == DeletionResult::Deferred)
    SendText(TextLevel::Deferred, "File [" + path + "] will be deleted on reboot!");
  SendEntryOutcome(path, EntryKind::File, OutcomeOf(result));
  return result != DeletionResult::ReachedThroughLink;
}

void TCleanObj::SendFolderReplaced(const std::string& folder) const {
  SendText(TextLevel::Failure,
           "Folder [" + folder + "] is no longer the folder that was searched: nothing in it is deleted");
  SendEntryOutcome(folder, EntryKind::Folder, EntryOutcome::FolderReplaced);
}

std::string TCleanObj::PathRefusal(const std::string& typed, const std::string& expanded) {
  if (!IsFullPath(expanded, AnsiLeadBytes()))
    return "Path [" + typed + "] is not a full path: nothing is searched or deleted";
  if (HasNameTheSystemChanges(expanded, AnsiLeadBytes()))
    return "Path [" + typed + "] has a name ending in a dot or a blank, which Windows drops: "
           "nothing is searched or deleted";
  return {};
}
