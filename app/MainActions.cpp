/*
 * Holds the fixed table of the main window's commands and the order of the toolbar's buttons.
 * FindAction looks up a command's caption, hint and fourth field by its id, and ToolbarLayout
 * hands out the button order as a view of a static array, valid for the whole run.
 */
#include "app/MainActions.h"

#include "res/resource.h"

#include <array>

namespace {
// Each entry is the command id, the menu caption with its & mnemonic, the hint text and a fourth
// field; that field is -1 for every action not listed in kToolbar and a distinct value from 0 to 5
// for each one that is.
constexpr std::array<TAction, 23> kActions{{
    {NewAction, "&New", "Create a new plug-in", 3},
    {OpenAction, "&Open", "Open a plug-in from your disk", 4},
    {SaveAction, "&Save", "Save plug-in to disk", 0},
    {SaveAsAction, "&Save As", "Save current plug-in to another file", -1},
    {NewItemAction, "&New Item", "Create new clean item", 1},
    {EditItemAction, "&Edit Item", "Edit current selected clean item", -1},
    {RemoveItemAction, "&Remove Item", "Remove selected item", 2},
    {PropertiesAction, "&Properties", "Show plug-in properties", 5},
    {PreviewSizeAction, "&Preview Size",
     "Show how many size can be free on current plug-in", -1},
    {PreviewDetailsAction, "Preview &Details",
     "Show every file and registry value the plug-in's items cover on this computer, item by item", -1},
    {CheckPlugInAction, "&Check Plug-In",
     "Check the plug-in for items that may harm a computer or do nothing", -1},
    {ExitAction, "&Exit", "Exit varnex", -1},
    {UndoAction, "&Undo", "Undo the last change", -1},
    {RedoAction, "&Redo", "Redo the last undone change", -1},
    {CutAction, "Cu&t", "Move the selected items to the clipboard", -1},
    {CopyAction, "&Copy", "Copy the selected items to the clipboard", -1},
    {PasteAction, "&Paste", "Insert the items on the clipboard after the selected item", -1},
    {DuplicateAction, "&Duplicate", "Insert a copy of the selected items after them", -1},
    {MoveUpAction, "Mo&ve Up", "Move the selected items up", -1},
    {MoveDownAction, "Move Do&wn", "Move the selected items down", -1},
    {SelectAllAction, "Select &All", "Select every item", -1},
    {HelpAction, "&Help Topic", "Show help topic", -1},
    {AboutAction, "&About", "About Varnex ...", -1},
}};

// The 0 entries lie between the groups New; Open and Save; New Item and Remove Item; and
// Properties.
constexpr std::array<UINT, 9> kToolbar{NewAction,     0, OpenAction,       SaveAction, 0,
                                       NewItemAction, RemoveItemAction, 0,        PropertiesAction};
} // namespace

// A linear search over the 23 entries; an id that is not in the table gives null, so callers must
// check the result.
const TAction* FindAction(UINT id) {
  for (const TAction& action : kActions)
    if (action.Id == id) return &action;
  return nullptr;
}

std::span<const UINT> ToolbarLayout() { return kToolbar; }
