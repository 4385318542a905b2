#pragma once
// What a user does at one of the program's dialogs, as steps of the test's one modal
// script: each call adds a step, and Show() shows the dialog while they run. The
// drivers of a test share its script, so that a step may act in a dialog that an
// earlier step opened. Each step first checks that its dialog is shown.

#include "framework/Dialog.h"
#include "tests/support/Gui.h"
#include "tests/support/ModalScript.h"

class DialogDriver {
public:
  DialogDriver(ModalScript& script, TDialog& dialog) : FScript(script), FDialog(dialog) {
    // Drivers are made outer dialog first: the last one made closes first.
    script.Fallbacks.insert(script.Fallbacks.begin(), dialog.Handle());
  }
  HWND Handle() const { return FDialog.Handle(); }
  int Show() { return FScript.Show(FDialog); }

  void PressOK() { Act([this] { gui::PostCommand(Handle(), IDOK); }); }
  void PressCancel() { Act([this] { gui::PostCommand(Handle(), IDCANCEL); }); }
  void PressCloseBox() { Act([this] { PostMessageA(Handle(), WM_SYSCOMMAND, SC_CLOSE, 0); }); }
  void Click(HWND button) { Act([button] { gui::PostClick(button); }); }
  void Focus(HWND control) { Act([control] { TControl(control).Focus(); }); }
  HWND Control(int id) const { return GetDlgItem(Handle(), id); }
  void Type(HWND edit, std::string text) { Act([edit, text] { gui::Type(edit, text); }); }
  void SetText(HWND control, std::string text) { Act([control, text] { TControl(control).SetText(text); }); }
  // What the test reads or checks while the dialog is shown.
  void Check(ModalScript::Step step) { Act(std::move(step)); }
  // A key pressed while `target` (the focus, when null) has the focus.
  void PressKey(WPARAM key, HWND target = nullptr) {
    Act([key, target] { gui::PostKey(target ? target : GetFocus(), key); });
  }

protected:
  void Act(ModalScript::Step step) {
    FScript.Then([this, step = std::move(step)] {
      if (IsWindowVisible(Handle())) step();
      else ADD_FAILURE() << "\"" << gui::Text(Handle()) << "\" is not shown";
    });
  }

private:
  ModalScript& FScript;
  TDialog& FDialog;
};
