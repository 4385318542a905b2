/*
 * Drivers for the file, folder and mask editors, each keeping a reference to its editor so that
 * its actions reach that editor's own controls through the DialogDriver base.
 */
#pragma once
// The file, folder and mask editors as a user works them.

#include "editors/FilenameEditorUnit.h"
#include "editors/FolderEditorUnit.h"
#include "editors/MaskEditorUnit.h"
#include "tests/support/DialogDriver.h"

class FileEditorDriver : public DialogDriver {
public:
  FileEditorDriver(ModalScript& script, TFilenameEditor& editor) : DialogDriver(script, editor), FEditor(editor) {}
  void PressSelectButton() { Click(FEditor.SelectButton()); }
  void PressFoldersButton() { Click(FEditor.FoldersButton()); }
  // The button goes down and up at the same point, in the edit's client coordinates; MAKELPARAM
  // packs x into the low word and y into the high word, so each must fit in 16 bits.
  void ClickInPath(int x, int y) {
    Act([this, x, y] {
      PostMessageA(FEditor.FilenameEdit(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
      PostMessageA(FEditor.FilenameEdit(), WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    });
  }

private:
  // A reference, so the editor must outlive the driver and any action it has handed on.
  TFilenameEditor& FEditor;
};

class FolderEditorDriver : public DialogDriver {
public:
  FolderEditorDriver(ModalScript& script, TFolderEditor& editor) : DialogDriver(script, editor), FEditor(editor) {}
  void PressSelectButton() { Click(FEditor.SelectFolderButton()); }
  void PressFoldersButton() { Click(FEditor.FoldersButton()); }

private:
  TFolderEditor& FEditor;
};

class MaskEditorDriver : public DialogDriver {
public:
  MaskEditorDriver(ModalScript& script, TMaskEditor& editor) : DialogDriver(script, editor), FEditor(editor) {}
  // The text is captured by value, so the lambda does not depend on the caller's string.
  void TypeMask(std::string text) { Act([this, text] { TEditBox(FEditor.MaskEdit()).SetText(text); }); }

private:
  TMaskEditor& FEditor;
};
