#pragma once
// Base of the program's dialogs. A dialog is made once from its template in the
// resource script, hidden, and shown modally again and again; its controls keep their
// state between shows. One dialog procedure finds the object behind the handle and
// keeps exceptions from crossing back into Win32: they end the command and are shown
// in the standard error box. It routes the messages every dialog has: the OK button
// and Enter to OnOK, the Cancel button, Esc and the close box to OnCancel, the other
// commands to OnCommand and the controls' notifications to OnNotify.

#include "framework/UniqueHandle.h"

#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

// The modal results a dialog ends with.
inline constexpr int kModalResultNone = 0;
inline constexpr int kModalResultOK = IDOK;         // 1
inline constexpr int kModalResultCancel = IDCANCEL; // 2

class TDialog {
public:
  TDialog() = default;
  virtual ~TDialog();
  TDialog(const TDialog&) = delete;
  TDialog& operator=(const TDialog&) = delete;

  HWND Handle() const { return FHandle; }

  // A control's place in the client area, in pixels.
  struct ControlPlacement {
    int Id, Left, Top, Width, Height;
  };

  // Disables the thread's other windows, shows the dialog with the focus on its first
  // control and runs a message loop of its own (with IsDialogMessage, so Tab, Enter
  // and Esc work; F1 opens the dialog's help topic) until a modal result is set; then
  // enables those windows again, hides the dialog and returns the result. While shown,
  // the dialog is owned by the window that was active, so that it stays in front of it.
  // A WM_QUIT that arrives meanwhile ends the show with Cancel and is posted again for
  // the outer loop.
  int ShowModal();
  // Ends the running modal show with this result.
  void SetModalResult(int result) { FModalResult = result; }
  int ModalResult() const { return FModalResult; }

  // Opens a page of the program's help over a dialog; the program sets it once at
  // start-up, so that F1 in a dialog with a help topic opens that topic.
  using HelpHandler = std::function<void(HWND dialog, const std::string& topic)>;
  static void SetHelpHandler(HelpHandler handler);

protected:
  // Creates the hidden dialog from its template; `this` is attached at WM_INITDIALOG,
  // which calls FormCreate. Call it from the derived constructor.
  void CreateFromTemplate(int templateId, HWND owner);
  // The sizes below are pixels at 96 DPI: the dialog scales them by its window's DPI
  // and lays itself out again from them when it moves to a display of another scale.
  // Gives the dialog this client size, at most its display's work area, and centres it
  // on that work area.
  // The templates give no sizes: each dialog's code sizes it and places its controls in
  // pixels, which dialog units would map differently on different systems.
  void SetClientSizeCentred(int width, int height);
  // Centres the dialog, as it is sized now, on the work area of its owner's display.
  void CentreOnDisplay();
  // Centres the dialog, as it is sized now, on the window that owns it.
  void CentreOnOwner();
  // Keys of this accelerator table in the resources send their commands to the dialog
  // while it is shown modally, wherever the focus is inside it.
  void UseAccelerators(int tableId);
  // The page of the program's help that F1 opens while the dialog is shown; without
  // one, F1 does nothing.
  void SetHelpTopic(std::string topic) { FHelpTopic = std::move(topic); }
  // Opens this page of the program's help over the dialog, as F1 opens the dialog's own.
  void ShowHelp(const std::string& topic);
  // Moves each control to its place; call it from FormCreate.
  void PlaceControls(std::initializer_list<ControlPlacement> placements);
  // The DPI the dialog is drawn at, and a size at 96 DPI scaled to it: for the dialogs
  // that lay out their controls themselves (the resizable ones) and for list columns.
  UINT Dpi() const { return FDpi; }
  int Scale(int pixels) const;
  // The dialog's font at its DPI: for controls made in code, and fonts derived from it.
  HFONT Font() const;

  virtual void FormCreate() {}
  // Runs each time ShowModal has shown the dialog, after the focus went to its first
  // control.
  virtual void FormShow() {}
  // Runs after the dialog moved to a display of another DPI, got its font at that DPI
  // and had its placed controls moved: for what else a dialog sizes (list columns,
  // image lists, its own layout).
  virtual void DpiChanged() {}
  // IDOK: ends the show with OK.
  virtual void OnOK() { SetModalResult(kModalResultOK); }
  // IDCANCEL and the close box: ends the show with Cancel.
  virtual void OnCancel() { SetModalResult(kModalResultCancel); }
  // Any other command: a control's id and its notification code.
  virtual void OnCommand(int /*id*/, int /*code*/) {}
  // A notification from a common control; the answer goes back to the control.
  virtual LRESULT OnNotify(const NMHDR& /*header*/) { return 0; }
  // Sees every message first. Returns true when the message was handled; `result` is
  // then the dialog procedure's answer (TRUE or FALSE unless the message asks for
  // something else).
  virtual bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result);

  HWND Control(int id) const { return GetDlgItem(FHandle, id); }

private:
  // The routed handling of the messages that HandleMessage left.
  INT_PTR Route(UINT message, WPARAM wParam, LPARAM lParam);
  // Gives the dialog and its controls the font for the DPI, where the template's is not.
  void ApplyFont();
  void MoveToPlacements() const;
  void CentreIn(const RECT& area);
  void OnDpiMessage(UINT dpi, const RECT& suggested);
  static INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
  HWND FHandle = nullptr;
  HACCEL FAccelerators = nullptr;
  int FModalResult = kModalResultNone;
  UINT FDpi = 96;
  // Null while the template's own font serves (at 96 DPI).
  unique_hgdiobj FFont;
  std::vector<ControlPlacement> FPlacements;
  std::string FHelpTopic;
};
