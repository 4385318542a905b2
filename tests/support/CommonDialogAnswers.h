#pragma once
// Steps that answer the dialogs the program opens but does not make: message boxes,
// the open-file dialog and the shell's folder browser. Each fails when its dialog is
// not in front.

#include "tests/support/Gui.h"
#include "tests/support/ModalScript.h"

#include <dlgs.h>
#include <shlobj.h>

// What a message box said, read by the step that answers it.
struct MessageBoxSeen {
  std::string Caption;
  std::string Text;
  bool HasErrorIcon = false;
  bool Appeared = false;

  ModalScript::Step AnswerWith(int button) {
    return [this, button] {
      const HWND box = gui::ActiveDialog();
      if (box == nullptr) return;
      Appeared = true;
      Caption = gui::Text(box);
      Text = gui::Text(GetDlgItem(box, 0xFFFF)); // the box's text
      // The icon is a static control of its own, beside the text.
      for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (reinterpret_cast<HICON>(SendMessageA(child, STM_GETICON, 0, 0)) == LoadIconA(nullptr, IDI_HAND))
          HasErrorIcon = true;
      gui::PostCommand(box, button);
    };
  }
};

// Presses a button (IDOK, IDCANCEL) of the common dialog in front of `opener`.
inline ModalScript::Step AnswerDialog(HWND opener, int button) {
  return [opener, button] {
    if (const HWND dialog = gui::ActiveDialog(opener))
      PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                   reinterpret_cast<LPARAM>(GetDlgItem(dialog, button)));
  };
}

// Types the path into the open-file dialog's name box and presses its OK button.
inline ModalScript::Step ChooseFile(HWND opener, std::string path) {
  return [opener, path] {
    const HWND dialog = gui::ActiveDialog(opener);
    if (dialog == nullptr) return;
    HWND nameBox = GetDlgItem(dialog, cmb13);
    if (nameBox == nullptr) nameBox = GetDlgItem(dialog, edt1);
    ASSERT_NE(nameBox, nullptr) << "not an open-file dialog";
    SendMessageA(nameBox, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()));
    AnswerDialog(opener, IDOK)();
  };
}

// Selects the folder (a path, or a folder of the shell by its CSIDL number) in the
// folder browser and presses its OK button. The browser fills its tree as it starts,
// in a new prefix slowly, and loses a selection asked for before: the step asks again
// until the tree has its nodes and the folder is selected.
inline void ChooseFolder(ModalScript& script, HWND opener, std::string path, int csidl = -1) {
  script.Until([opener, path, csidl] {
    const HWND browser = GetActiveWindow();
    const HWND tree = FindWindowExA(browser, nullptr, WC_TREEVIEWA, nullptr);
    if (browser == opener || tree == nullptr || TreeView_GetCount(tree) == 0) return false;
    if (csidl >= 0) {
      LPITEMIDLIST folder = nullptr;
      if (FAILED(SHGetSpecialFolderLocation(nullptr, csidl, &folder))) return true;
      SendMessageA(browser, BFFM_SETSELECTIONA, FALSE, reinterpret_cast<LPARAM>(folder));
      CoTaskMemFree(folder);
      return true;
    }
    SendMessageA(browser, BFFM_SETSELECTIONA, TRUE, reinterpret_cast<LPARAM>(path.c_str()));
    const HTREEITEM selected = TreeView_GetSelection(tree);
    const std::string last = path.substr(path.find_last_of('\\') + 1);
    return selected && lstrcmpiA(TTreeView(tree).NodeText(selected).c_str(), last.c_str()) == 0;
  });
  script.Then(AnswerDialog(opener, IDOK));
}
