/*
 * Drivers for the registry item editor and its key and value pickers, each reaching its dialog's
 * controls through the reference it keeps and acting through the DialogDriver base.
 */
#pragma once
// The registry item editor and its two pickers as a user works them.

#include "editors/RegKeySelectorUnit.h"
#include "editors/RegValueSelectorUnit.h"
#include "editors/RegistryItemEditorUnit.h"
#include "tests/support/DialogDriver.h"

class RegistryItemEditorDriver : public DialogDriver {
public:
  RegistryItemEditorDriver(ModalScript& script, TRegItemEditor& editor)
      : DialogDriver(script, editor), FEditor(editor) {}
  // The stored kind: 0 one value, 1 a key, 2 the values in a key.
  void SetKind(int kind) {
    // The array's order matches the kinds, so kind indexes it directly and must be 0, 1 or 2.
    const HWND buttons[] = {FEditor.RegistryItemRadioButton(), FEditor.RegistryKeyRadioButton(),
                            FEditor.RegistryItemsInKeyRadioButton()};
    Click(buttons[kind]);
  }
  // Return goes to the key name edit, where the editor handles it.
  void PressEnterInKey() { PressKey(VK_RETURN, FEditor.KeyNameEdit()); }
  void PressKeyButton() { Click(FEditor.SelectKeyNameButton()); }
  void PressValueButton() { Click(FEditor.SelectValueNameButton()); }

private:
  TRegItemEditor& FEditor;
};

class KeySelectorDriver : public DialogDriver {
public:
  KeySelectorDriver(ModalScript& script, TRegKeySelector& keys) : DialogDriver(script, keys), FKeys(keys) {}
  // The node is selected through the tree view wrapper inside the action handed to Act.
  void Select(HTREEITEM node) { Act([this, node] { TTreeView(FKeys.RegKeyTreeView()).Select(node); }); }
  // Declaring PressKey here hides the base's overloads, so the two-argument form must be called
  // qualified; the key always goes to the tree.
  void PressKey(WPARAM key) { DialogDriver::PressKey(key, FKeys.RegKeyTreeView()); }

private:
  TRegKeySelector& FKeys;
};

class ValueSelectorDriver : public DialogDriver {
public:
  ValueSelectorDriver(ModalScript& script, TRegValueSelector& values)
      : DialogDriver(script, values), FValues(values) {}
  // SelectRow sets the selection through the list view wrapper, while DoubleClickRow posts the
  // clicks themselves.
  void SelectRow(int row) { Act([this, row] { TListView(FValues.RegValueListView()).SelectRow(row); }); }
  void DoubleClickRow(int row) { Act([this, row] { gui::PostDoubleClickOnRow(FValues.RegValueListView(), row); }); }
  // As in KeySelectorDriver, this hides the base's PressKey, and the key goes to the value list.
  void PressKey(WPARAM key) { DialogDriver::PressKey(key, FValues.RegValueListView()); }

private:
  TRegValueSelector& FValues;
};
