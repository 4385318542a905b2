// The main window's item commands: New Item, Edit Item and Remove Item. The editors
// never touch the plug-in: these commands load a dialog, show it, and on OK make the
// item's record and hand it to the document.

#include "app/PlugInTypeSelectFormUnit.h"
#include "app/VarnexFormUnit.h"
#include "cleanobjs/CleanRegistry.h"
#include "editors/FilenameEditorUnit.h"
#include "editors/FolderEditorUnit.h"
#include "editors/RegistryItemEditorUnit.h"
#include "framework/Controls.h"

namespace {
// The item as each editor holds it, named after the plug-in.
plugin::ItemRecord RegistryRecordFromEditor(const std::string& plugInName) {
  const TRegItemEditor& editor = *RegItemEditor;
  return {plugInName, plugin::RegistryBody{editor.GetRootKey(), editor.KeyName(), editor.ValueName(),
                                           editor.GetItemKind()}};
}

plugin::FolderBody FolderBodyFromEditor() {
  return {{FolderEditor->Folder(), static_cast<std::uint8_t>(FolderEditor->RemoveEmptyFolder() ? 1 : 0)},
          FolderEditor->Masks()};
}
} // namespace

void TVarnexForm::NewButtonClick() {
  if (PlugInTypeSelectForm->ShowModal() != kModalResultOK) return;
  plugin::ItemRecord record;
  switch (PlugInTypeSelectForm->Kind()) {
  case plugin::ItemKind::Registry:
    RegItemEditor->ResetFields();
    if (RegItemEditor->ShowModal() != kModalResultOK) return;
    record = RegistryRecordFromEditor(PlugInName());
    break;
  case plugin::ItemKind::File:
    FilenameEditor->SetFileName("");
    if (FilenameEditor->ShowModal() != kModalResultOK) return;
    record = {PlugInName(), plugin::FileBody{FilenameEditor->FileName()}};
    break;
  case plugin::ItemKind::Folder:
    FolderEditor->ResetFields();
    if (FolderEditor->ShowModal() != kModalResultOK) return;
    record = {PlugInName(), FolderBodyFromEditor()};
    break;
  }
  // Appended at the end, where it is selected and shown.
  FDocument.Append("New Item", std::move(record));
}

void TVarnexForm::EditButtonClick() {
  const int row = EditRow();
  if (row < 0) return;
  // The row's caption says what it holds; a row of any other caption is left alone.
  const std::string caption = TListView(FListView).Cell(row, 0);
  if (caption == "Registry") EditRegistryRow(row);
  if (caption == "File") EditFileRow(row);
  if (caption == "Folder") EditFolderRow(row);
}

void TVarnexForm::EditItemAtRow(int row) {
  const TListView list(FListView);
  list.SelectRow(row);
  ListView_EnsureVisible(FListView, row, FALSE);
  EditButtonClick();
}

void TVarnexForm::EditRegistryRow(int row) {
  const plugin::ItemRecord& item = Item(row);
  const auto& body = std::get<plugin::RegistryBody>(item.Body);
  RegItemEditor->LoadFromItem(
      TCleanRegistry(item.Name, body.RootKey, body.Kind, body.KeyPath, body.ValueName));
  if (RegItemEditor->ShowModal() != kModalResultOK) return;
  // The item is made anew, named after the plug-in as it is named now.
  FDocument.Replace("Edit Item", row, RegistryRecordFromEditor(PlugInName()));
}

void TVarnexForm::EditFileRow(int row) {
  plugin::ItemRecord record = Item(row);
  FilenameEditor->SetFileName(std::get<plugin::FileBody>(record.Body).Path);
  if (FilenameEditor->ShowModal() != kModalResultOK) return;
  record.Body = plugin::FileBody{FilenameEditor->FileName()};
  FDocument.Replace("Edit Item", row, std::move(record));
}

void TVarnexForm::EditFolderRow(int row) {
  plugin::ItemRecord record = Item(row);
  const auto& folder = std::get<plugin::FolderBody>(record.Body);
  FolderEditor->SetFolder(folder.PathPart.Folder);
  FolderEditor->SetMasks(folder.Masks);
  FolderEditor->SetRemoveEmptyFolder(folder.PathPart.RemoveEmptyFolder != 0);
  if (FolderEditor->ShowModal() != kModalResultOK) return;
  record.Body = FolderBodyFromEditor();
  FDocument.Replace("Edit Item", row, std::move(record));
}

void TVarnexForm::DeleteButtonClick() { FDocument.Remove("Remove Item", SelectedRows()); }
