// The main window's Edit menu, but for the clipboard and Select All: Undo, Redo,
// Duplicate and the moves. Each change is one step of the document's history.

#include "app/VarnexFormUnit.h"
#include "framework/Controls.h"
#include "res/resource.h"

void TVarnexForm::UndoActionExecute() { FDocument.Undo(); }

void TVarnexForm::RedoActionExecute() { FDocument.Redo(); }

void TVarnexForm::DuplicateActionExecute() {
  const std::vector<int> rows = SelectedRows();
  if (rows.empty()) return;
  FDocument.Insert("Duplicate", rows.back(), SelectedRecords());
}

void TVarnexForm::MoveUpActionExecute() { FDocument.Move(SelectedRows(), -1); }

void TVarnexForm::MoveDownActionExecute() { FDocument.Move(SelectedRows(), 1); }

void TVarnexForm::ShowUndoCaption() {
  const ItemChange* change = FDocument.ToUndo();
  const std::string caption =
      (change != nullptr ? "&Undo " + change->Name : std::string("&Undo")) + "\tCtrl+Z";
  MENUITEMINFOA item{};
  item.cbSize = sizeof item;
  item.fMask = MIIM_STRING;
  item.dwTypeData = const_cast<char*>(caption.c_str());
  SetMenuItemInfoA(GetMenu(Handle()), UndoAction, FALSE, &item);
}
