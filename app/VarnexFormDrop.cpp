// Files and folders dragged from Explorer onto the main window.

#include "app/VarnexFormUnit.h"
#include "cleanobjs/FolderPaths.h"
#include "editors/FolderEditorUnit.h"
#include "framework/MessageBoxes.h"
#include "framework/WideText.h"
#include "sysfolders/SysFolders.h"

#include <algorithm>

namespace {
// The names of the drop as the system gives them, in Unicode.
std::vector<std::wstring> DroppedNames(HDROP drop) {
  std::vector<std::wstring> names;
  // The index 0xFFFFFFFF asks for the number of names instead of a name.
  const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    // With no buffer the call returns the length without the terminating null, so one is added;
    // resize then trims the string to the characters actually copied.
    std::wstring name(DragQueryFileW(drop, i, nullptr, 0) + 1, L'\0');
    name.resize(DragQueryFileW(drop, i, name.data(), static_cast<UINT>(name.size())));
    names.push_back(std::move(name));
  }
  return names;
}

bool IsPlugInFileName(const std::string& path) {
  if (path.size() < 4) return false;
  std::string end = path.substr(path.size() - 4);
  std::transform(end.begin(), end.end(), end.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
  return end == ".ppj";
}
} // namespace

void TVarnexForm::DropFiles(HDROP drop) {
  const std::vector<std::wstring> names = DroppedNames(drop);
  // The handle is released as soon as the names are copied; nothing after this line reads it.
  DragFinish(drop);
  std::vector<std::string> paths;
  std::wstring refused;
  for (const std::wstring& name : names) {
    // One name without an exact ANSI form refuses the whole drop, not just that name.
    if (const auto ansi = ExactAnsiFromWide(name)) paths.push_back(*ansi);
    else refused += L"\n" + name;
  }
  if (!refused.empty()) {
    // Such a name would reach the items as "?", a wildcard, or as another character.
    const std::wstring text = L"These names have no exact form in this system's code page, so nothing "
                              L"was added:\n" + refused;
    MessageBoxW(Handle(), text.c_str(), WideFromUtf8(ApplicationTitle()).c_str(), MB_OK | MB_ICONERROR);
    return;
  }
  std::string changed;
  for (const std::string& path : paths)
    if (HasNameTheSystemChanges(path)) changed += "\n" + path;
  if (!changed.empty()) {
    // Made through "\\?\" or by another system; by their paths, the items would reach
    // the names without them.
    ShowErrorBox(Handle(), "These names end in a dot or a blank, which Windows drops, so they would "
                           "name other files; nothing was added:" + changed);
    return;
  }
  const auto isFolder = [](const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  };
  // Only a single dropped .ppj that is not a folder opens as a plug-in; among several names, it
  // becomes a file item.
  if (paths.size() == 1 && IsPlugInFileName(paths.front()) && !isFolder(paths.front())) {
    // Declining keeps the current plug-in and adds nothing.
    if (Modified() && !ConfirmDiscardBox(Handle(), "Current plug-in not saved, continue anyway?")) return;
    LoadPlugIn(paths.front());
    return;
  }

  std::vector<plugin::ItemRecord> records;
  for (const std::string& path : paths) {
    // A path whose attributes cannot be read counts as a file.
    if (!isFolder(path)) {
      records.push_back({PlugInName(), plugin::FileBody{InsertFolderMacros(path)}});
      continue;
    }
    // The editor is cleared first so that values from its last use do not carry over; each dropped
    // folder gets a dialog of its own.
    FolderEditor->ResetFields();
    FolderEditor->SetFolder(InsertFolderMacros(path));
    if (FolderEditor->ShowModal() != kModalResultOK) continue; // that folder is skipped
    const std::uint8_t removeEmpty = FolderEditor->RemoveEmptyFolder() ? 1 : 0;
    records.push_back(
        {PlugInName(), plugin::FolderBody{{FolderEditor->Folder(), removeEmpty}, FolderEditor->Masks()}});
  }
  // Every record made, without the folders whose dialog was cancelled, goes in after the last row
  // as one change named "Drop".
  FDocument.Insert("Drop", ItemCount() - 1, std::move(records));
}
