#pragma once
// The System Folders dialog as a user works it: a double click on a row, Enter, Esc,
// the close box.

#include "sysfolders/FolderViewFormUnit.h"
#include "tests/support/DialogDriver.h"

class FolderViewDriver : public DialogDriver {
public:
  FolderViewDriver(ModalScript& script, TFolderViewForm& form) : DialogDriver(script, form), FForm(form) {}
  HWND List() const { return FForm.FoldersListView(); }

  // At `x` in the row, or its middle when x is negative: the whole row is the target.
  void DoubleClickRow(int row, int x = -1) {
    Act([this, row, x] {
      EXPECT_EQ(gui::Text(Handle()), "System Folders");
      gui::PostDoubleClickOnRow(List(), row, x);
    });
  }
  void DoubleClickAt(int x, int y) { Act([this, x, y] { gui::PostDoubleClick(List(), x, y); }); }
  void PressKey(WPARAM key) { DialogDriver::PressKey(key, List()); }

private:
  TFolderViewForm& FForm;
};
