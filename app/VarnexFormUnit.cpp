/*
 * Builds the main window and routes its messages and commands. The constructor loads the icon,
 * accelerators and menus and creates the window. CreateControls then makes the cool bar with its
 * toolbar, four labels, the report list and the status bar, and ApplyDpi gives them their font,
 * images and layout. Menus, accelerators, toolbar buttons and double clicks all reach RunCommand,
 * which drops a command the main menu shows as disabled. UpdateItemActions writes that state into
 * the main menu, the popup menu and the toolbar alike, from the selection, the item count, the
 * clipboard and the history.
 */
#include "app/VarnexFormUnit.h"

#include "app/MainActions.h"
#include "framework/Clock.h"
#include "framework/Controls.h"
#include "framework/Dpi.h"
#include "framework/MessageBoxes.h"
#include "res/resource.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>

// The destructor clears it only while it still points at the window being destroyed.
TVarnexForm* VarnexForm = nullptr;

namespace {

constexpr const char* kClassName = "TVarnexForm";
constexpr int kWindowWidth = 598;
constexpr int kWindowHeight = 551;
constexpr int kInfoStripHeight = 26;
constexpr int kButtonWidth = 60;
constexpr int kButtonHeight = 36;
constexpr int kCheckPanelWidth = 160;
constexpr int kTypeColumnWidth = 100;
// Below these widths the list scrolls sideways rather than squeeze a column further.
constexpr int kDescriptionMinWidth = 200;
constexpr int kDetailsMinWidth = 120;
// An action's ImageIndex is a position in this list, since the toolbar's image list is built from
// it in this order.
constexpr std::initializer_list<int> kToolbarIcons = {IDI_TB_SAVE, IDI_TB_NEWITEM, IDI_TB_REMOVE,
                                                      IDI_TB_NEW,  IDI_TB_OPEN,    IDI_TB_PROPERTIES};
// InsertItemRow uses the item's kind as its image index, so the first three must follow the kind's
// values; positions 3 and 4 are kErrorOverlayImage and kWarningOverlayImage.
constexpr std::initializer_list<int> kRowIcons = {IDI_ROW_REGISTRY, IDI_ROW_FILE, IDI_ROW_FOLDER,
                                                  IDI_OVERLAY_ERROR, IDI_OVERLAY_WARNING};

enum ControlId { kListViewId = 10, kToolbarId, kCoolBarId, kStatusBarId };

// Made with no size, for LayoutControls to place; SS_NOPREFIX shows an ampersand in a name or
// author as itself instead of underlining the next letter.
HWND CreateLabel(HWND parent, const char* text) {
  return CreateWindowExA(0, "STATIC", text, WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, 0, 0, 0, 0,
                         parent, nullptr, GetModuleHandleA(nullptr), nullptr);
}

} // namespace

TVarnexForm::TVarnexForm() {
  // Released instead of destroyed: an icon loaded with LR_SHARED stays with the system, here for
  // the window class to use.
  unique_hicon programIcon(static_cast<HICON>(
      LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDI_VARNEX), IMAGE_ICON, 0, 0,
                 LR_DEFAULTSIZE | LR_SHARED)));
  RegisterClassOnce(kClassName, programIcon.release());
  FAccelerators = LoadAcceleratorsA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_ACCELERATORS));
  FPopupMenu.reset(LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_ITEMPOPUP)));
  // Attached to the window by CreateHandle, so it is destroyed with the window and needs no owner
  // here.
  const HMENU mainMenu = LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_MAINMENU));
  // The same title FileNameChanged gives a document with no file name.
  CreateHandle(kClassName, "Varnex - [Noname.ppj]", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, kWindowWidth,
               kWindowHeight, mainMenu);
  CreateControls();
  // Comes after the controls exist, because its UpdateItemActions and CheckPlugIn use the list,
  // the toolbar and the status bar.
  FormCreate();
}

TVarnexForm::~TVarnexForm() {
  // The preview's collection ends before FPreviewItems, which it scans, is destroyed with the
  // other members.
  StopCollecting();
  if (VarnexForm == this) VarnexForm = nullptr;
}

void TVarnexForm::CreateControls() {
  CreateToolbar();
  CreateLabels();
  CreateListView();
  FStatusBar = CreateWindowExA(0, STATUSCLASSNAMEA, "", WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP, 0,
                               0, 0, 0, Handle(), reinterpret_cast<HMENU>(kStatusBarId),
                               GetModuleHandleA(nullptr), nullptr);
  // Runs last, as it sends a font to every control and ends by laying them all out.
  ApplyDpi();
}

void TVarnexForm::ApplyDpi() {
  // The controls keep the font and images they have until they are given others: the
  // old ones go after.
  unique_hgdiobj font = CreateMessageFont(Dpi());
  // FALSE asks for no repaint here; the MoveWindow calls in LayoutControls repaint each control.
  for (const HWND control : {FToolbar, FNameCaption, FNameLabel, FAuthorCaption, FAuthorLabel, FListView,
                             FStatusBar})
    SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), FALSE);
  FFont = std::move(font);

  const int iconSize = SmallIconSize(Dpi());
  unique_himagelist buttonImages(LoadSmallIconList(kToolbarIcons, iconSize));
  SendMessageA(FToolbar, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(buttonImages.get()));
  FToolbarImageList = std::move(buttonImages);
  // After the buttons are resized and the toolbar sized to them, its full extent becomes the
  // band's minimum and width, so the cool bar's height follows the DPI and no button is cut off.
  SendMessageA(FToolbar, TB_SETBUTTONSIZE, 0, MAKELPARAM(Scale(kButtonWidth), Scale(kButtonHeight)));
  SendMessageA(FToolbar, TB_AUTOSIZE, 0, 0);
  SIZE size{};
  SendMessageA(FToolbar, TB_GETMAXSIZE, 0, reinterpret_cast<LPARAM>(&size));
  REBARBANDINFOA band{};
  band.cbSize = sizeof band;
  band.fMask = RBBIM_CHILDSIZE | RBBIM_SIZE;
  band.cxMinChild = static_cast<UINT>(size.cx);
  band.cyMinChild = static_cast<UINT>(size.cy);
  band.cx = static_cast<UINT>(size.cx);
  SendMessageA(FCoolBar, RB_SETBANDINFOA, 0, reinterpret_cast<LPARAM>(&band));

  FSmallIcon = SetProgramIcon(ICON_SMALL, iconSize);
  // The small icon matches the list rows' icon size; the large one takes the system icon width at
  // the window's DPI.
  FLargeIcon = SetProgramIcon(ICON_BIG, SystemMetricForDpi(SM_CXICON, Dpi()));

  unique_himagelist rowImages(LoadSmallIconList(kRowIcons, iconSize));
  // LVS_SHAREIMAGELISTS leaves the image list to FCleanItemImageList; the previous list is freed
  // only after the list view holds the new one.
  ListView_SetImageList(FListView, rowImages.get(), LVSIL_SMALL);
  FCleanItemImageList = std::move(rowImages);
  LayoutControls();
}

unique_hicon TVarnexForm::SetProgramIcon(WPARAM which, int size) const {
  // The window keeps the icon it has until it is given another: the old one goes after.
  unique_hicon icon(static_cast<HICON>(
      LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDI_VARNEX), IMAGE_ICON, size, size, 0)));
  SendMessageA(Handle(), WM_SETICON, which, reinterpret_cast<LPARAM>(icon.get()));
  return icon;
}

void TVarnexForm::CreateToolbar() {
  FCoolBar = CreateWindowExA(WS_EX_TOOLWINDOW, REBARCLASSNAMEA, nullptr,
                             WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN |
                                 RBS_VARHEIGHT | RBS_BANDBORDERS | CCS_NODIVIDER,
                             0, 0, 0, 0, Handle(), reinterpret_cast<HMENU>(kCoolBarId),
                             GetModuleHandleA(nullptr), nullptr);
  FToolbar = CreateWindowExA(0, TOOLBARCLASSNAMEA, nullptr,
                             WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | CCS_NODIVIDER | CCS_NORESIZE |
                                 CCS_NOPARENTALIGN,
                             0, 0, 0, 0, FCoolBar, reinterpret_cast<HMENU>(kToolbarId),
                             GetModuleHandleA(nullptr), nullptr);
  // Must come before TB_ADDBUTTONSA, which reads the buttons with this structure size.
  SendMessageA(FToolbar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);

  std::vector<TBBUTTON> buttons;
  // A zero id is a separator; every other id must name an action, as its image index and caption
  // are read.
  for (const UINT id : ToolbarLayout()) {
    TBBUTTON button{};
    if (id == 0) {
      button.fsStyle = BTNS_SEP;
    } else {
      const TAction* action = FindAction(id);
      button.idCommand = static_cast<int>(id);
      button.iBitmap = action->ImageIndex;
      button.fsState = TBSTATE_ENABLED;
      button.fsStyle = BTNS_BUTTON;
      button.iString = reinterpret_cast<INT_PTR>(id == RemoveItemAction ? "&Remove" : action->Caption);
    }
    buttons.push_back(button);
  }
  SendMessageA(FToolbar, TB_ADDBUTTONSA, buttons.size(), reinterpret_cast<LPARAM>(buttons.data()));

  // Its images, button size and band size come with the DPI (ApplyDpi).
  REBARBANDINFOA band{};
  band.cbSize = sizeof band;
  band.fMask = RBBIM_CHILD | RBBIM_STYLE;
  band.fStyle = RBBS_CHILDEDGE;
  band.hwndChild = FToolbar;
  // An index of -1 appends the band after any already present.
  SendMessageA(FCoolBar, RB_INSERTBANDA, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&band));
}

void TVarnexForm::CreateLabels() {
  FNameCaption = CreateLabel(Handle(), "Name:");
  FNameLabel = CreateLabel(Handle(), "(none)");
  FAuthorCaption = CreateLabel(Handle(), "Author:");
  FAuthorLabel = CreateLabel(Handle(), "(none)");
}

void TVarnexForm::CreateListView() {
  // LVS_SHOWSELALWAYS keeps the selection drawn while a menu or another control has the focus.
  FListView = CreateWindowExA(WS_EX_CLIENTEDGE, WC_LISTVIEWA, nullptr,
                              WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT |
                                  LVS_SHOWSELALWAYS | LVS_SHAREIMAGELISTS,
                              0, 0, 0, 0, Handle(), reinterpret_cast<HMENU>(kListViewId),
                              GetModuleHandleA(nullptr), nullptr);
  // A click anywhere on a row selects it, not only on its caption.
  ListView_SetExtendedListViewStyle(FListView, LVS_EX_FULLROWSELECT);

  // Their widths come with the layout (LayoutListColumns).
  const TListView list(FListView);
  list.AddColumn("Type", 0);
  list.AddColumn("Description", 0);
  list.AddColumn("Details", 0);
}

void TVarnexForm::LayoutControls() {
  RECT client{};
  GetClientRect(Handle(), &client);
  const int width = client.right;

  // Each bar first recomputes its own height from its parent; its window rectangle then gives that
  // height.
  SendMessageA(FCoolBar, WM_SIZE, 0, 0);
  RECT coolBar{};
  GetWindowRect(FCoolBar, &coolBar);
  const int top = coolBar.bottom - coolBar.top;
  MoveWindow(FCoolBar, 0, 0, width, top, TRUE);

  SendMessageA(FStatusBar, WM_SIZE, 0, 0);
  LayoutStatusPanels(width);
  RECT status{};
  GetWindowRect(FStatusBar, &status);
  const int statusHeight = status.bottom - status.top;

  // The info strip: "Name:" and its value on the left, "Author:" and its value on the right.
  const int labelTop = top + Scale(6);
  const int labelHeight = Scale(kInfoStripHeight - 8);
  const int half = width / 2;
  MoveWindow(FNameCaption, Scale(8), labelTop, Scale(44), labelHeight, TRUE);
  MoveWindow(FNameLabel, Scale(56), labelTop, half - Scale(64), labelHeight, TRUE);
  MoveWindow(FAuthorCaption, half, labelTop, Scale(48), labelHeight, TRUE);
  MoveWindow(FAuthorLabel, half + Scale(52), labelTop, width - half - Scale(60), labelHeight, TRUE);

  const int listTop = top + Scale(kInfoStripHeight);
  MoveWindow(FListView, 0, listTop, width, client.bottom - statusHeight - listTop, TRUE);
  // Comes after the list is resized, since the columns are worked out from its new client width.
  LayoutListColumns();
}

void TVarnexForm::LayoutListColumns() {
  // The description takes two thirds of what the type leaves and the details the rest,
  // so that the columns fill the list at any width. Room for a vertical scroll bar is
  // kept while there is none, lest rows added later push the last column out of sight.
  RECT inside{};
  GetClientRect(FListView, &inside);
  const TListView list(FListView);
  list.SetColumnWidth(0, Scale(kTypeColumnWidth));
  int rest = inside.right - Scale(kTypeColumnWidth);
  if ((GetWindowLongPtrA(FListView, GWL_STYLE) & WS_VSCROLL) == 0)
    rest -= SystemMetricForDpi(SM_CXVSCROLL, Dpi());
  // With Scale(n) equal to n, a list 600 wide and a 17-pixel scroll bar: rest is 500 - 17 = 483,
  // the description 322 and the details 161. At 350 wide, rest is 233, and the minimums give 200
  // and 120, wider than the list.
  const int description = std::max(rest * 2 / 3, Scale(kDescriptionMinWidth));
  list.SetColumnWidth(kDescriptionColumn, description);
  list.SetColumnWidth(kDetailsColumn, std::max(rest - description, Scale(kDetailsMinWidth)));
}

void TVarnexForm::LayoutStatusPanels(int width) {
  // The hint takes what the check's panel leaves at the right end.
  int panelEdges[] = {std::max(width - Scale(kCheckPanelWidth), 0), -1};
  SendMessageA(FStatusBar, SB_SETPARTS, 2, reinterpret_cast<LPARAM>(panelEdges));
}

void TVarnexForm::FormCreate() {
  // The same name gives the same format in every running copy, so items can be pasted between
  // windows.
  FClipboardFormat = RegisterClipboardFormatA("Varnex Clean Items");
  // Without this, WM_DROPFILES never reaches the window.
  DragAcceptFiles(Handle(), TRUE);
  UpdateItemActions();
  CheckPlugIn();
}

void TVarnexForm::Show(const std::vector<std::string>& arguments) {
  ShowWindow(Handle(), SW_SHOWNORMAL);
  UpdateWindow(Handle());
  FDocument.SetTime(NowAsDateTime());
  if (arguments.empty()) return;
  try {
    // Only the first argument is opened; a failure is shown in a box and the window stays open.
    LoadPlugIn(arguments.front());
  } catch (const std::exception& error) {
    ShowErrorBox(Handle(), error.what());
  }
}

void TVarnexForm::UpdateItemActions() {
  const TListView list(FListView);
  const bool selected = list.SelectedCount() > 0;
  EnableAction(EditItemAction, selected);
  EnableAction(RemoveItemAction, selected);
  EnableAction(CutAction, selected);
  EnableAction(CopyAction, selected);
  EnableAction(DuplicateAction, selected);
  // Each selected row moves by one: only the first row cannot go up, the last down.
  EnableAction(MoveUpAction, selected && !list.RowSelected(0));
  // With no items, selected is false and && keeps RowSelected from being asked about row -1.
  EnableAction(MoveDownAction, selected && !list.RowSelected(ItemCount() - 1));
  EnableAction(SelectAllAction, ItemCount() > 0);
  EnableAction(PasteAction, ClipboardHasItems());
  EnableAction(UndoAction, FDocument.ToUndo() != nullptr);
  EnableAction(RedoAction, FDocument.ToRedo() != nullptr);
  ShowUndoCaption();
}

void TVarnexForm::EnableAction(UINT id, bool enabled) {
  const UINT state = MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED);
  // ActionEnabled reads only the main menu, so that menu's state is the one that counts for
  // RunCommand.
  EnableMenuItem(GetMenu(Handle()), id, state);
  EnableMenuItem(FPopupMenu.get(), id, state);
  SendMessageA(FToolbar, TB_ENABLEBUTTON, id, MAKELPARAM(enabled ? TRUE : FALSE, 0));
}

bool TVarnexForm::ActionEnabled(UINT id) const {
  const UINT state = GetMenuState(GetMenu(Handle()), id, MF_BYCOMMAND);
  // GetMenuState gives -1 for an id not in the main menu, so such a command counts as disabled.
  return state != static_cast<UINT>(-1) && (state & (MF_GRAYED | MF_DISABLED)) == 0;
}

void TVarnexForm::ApplicationEventsHint(const std::string& hint) {
  // Menu selection and toolbar hovering report the same hint over and over; only a change reaches
  // the status bar.
  if (hint == FHint) return;
  FHint = hint;
  // Part 0 is the hint panel; the second part holds the check's count.
  SendMessageA(FStatusBar, SB_SETTEXTA, 0, reinterpret_cast<LPARAM>(FHint.c_str()));
}

void TVarnexForm::RunCommand(UINT id) {
  // Accelerators reach disabled commands too; a disabled command does nothing. Paste
  // follows the clipboard, which changes without a word to the window.
  if (FindAction(id) == nullptr) return;
  if (id == PasteAction) UpdateItemActions();
  if (!ActionEnabled(id)) return;
  switch (id) {
  case NewAction: NewActionExecute(); break;
  case OpenAction: OpenActionExecute(); break;
  case SaveAction: SaveActionExecute(); break;
  case SaveAsAction: SaveAsActionExecute(); break;
  case ExitAction: ExitActionExecute(); break;
  case PropertiesAction: PropertiesActionExecute(); break;
  case PreviewSizeAction: PreviewSizeActionExecute(); break;
  case PreviewDetailsAction: PreviewDetailsActionExecute(); break;
  case CheckPlugInAction: CheckPlugInActionExecute(); break;
  case HelpAction: HelpActionExecute(); break;
  case AboutAction: AboutActionExecute(); break;
  case NewItemAction: NewButtonClick(); break;
  case EditItemAction: EditButtonClick(); break;
  case RemoveItemAction: DeleteButtonClick(); break;
  case UndoAction: UndoActionExecute(); break;
  case RedoAction: RedoActionExecute(); break;
  case CutAction: CutActionExecute(); break;
  case CopyAction: CopyActionExecute(); break;
  case PasteAction: PasteActionExecute(); break;
  case DuplicateAction: DuplicateActionExecute(); break;
  case MoveUpAction: MoveUpActionExecute(); break;
  case MoveDownAction: MoveDownActionExecute(); break;
  case SelectAllAction: SelectAllActionExecute(); break;
  default: break;
  }
}

LRESULT TVarnexForm::HandleNotify(NMHDR& header) {
  if (header.hwndFrom == FListView) {
    if (header.code == NM_CUSTOMDRAW) return DrawRowOverlay(reinterpret_cast<NMLVCUSTOMDRAW&>(header));
    // While FQuietSelection is set, each row's change notification is ignored; Select All then
    // updates the commands once.
    if (header.code == LVN_ITEMCHANGED && !FQuietSelection) UpdateItemActions(); // CleanItemsListViewChange
    // Going through RunCommand, a double click with nothing selected does nothing.
    if (header.code == NM_DBLCLK) RunCommand(EditItemAction);
  } else if (header.hwndFrom == FToolbar && header.code == TBN_HOTITEMCHANGE) {
    const auto& change = reinterpret_cast<const NMTBHOTITEM&>(header);
    // HICF_LEAVING means the pointer left the toolbar, which clears the hint.
    const TAction* action = (change.dwFlags & HICF_LEAVING) ? nullptr : FindAction(change.idNew);
    ApplicationEventsHint(action != nullptr ? action->Hint : "");
  }
  return 0;
}

LRESULT TVarnexForm::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
  case WM_SIZE:
    // WM_SIZE can arrive before CreateControls has made the controls.
    if (FListView != nullptr) LayoutControls();
    return 0;
  case WM_COMMAND:
    // The low word carries the command id for menus, accelerators and toolbar buttons alike.
    RunCommand(LOWORD(wParam));
    return 0;
  case WM_INITMENUPOPUP:
    UpdateItemActions(); // Paste follows the clipboard
    return 0;
  case WM_DROPFILES:
    DropFiles(reinterpret_cast<HDROP>(wParam));
    return 0;
  case WM_NOTIFY:
    return HandleNotify(*reinterpret_cast<NMHDR*>(lParam));
  case WM_CONTEXTMENU:
    // A context menu asked for anywhere else gets the default handling; from the keyboard the
    // point is -1, -1, resolved in ShowContextMenu.
    if (reinterpret_cast<HWND>(wParam) == FListView) {
      ShowContextMenu(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      return 0;
    }
    break;
  case WM_MENUSELECT: {
    const UINT flags = HIWORD(wParam);
    // A flag word of 0xFFFF with no menu handle means the menu closed; an item that opens a
    // submenu has no action and so no hint.
    const bool closed = flags == 0xFFFF && lParam == 0;
    const TAction* action = closed || (flags & MF_POPUP) ? nullptr : FindAction(LOWORD(wParam));
    ApplicationEventsHint(action != nullptr ? action->Hint : "");
    return 0;
  }
  case WM_EXITMENULOOP:
    ApplicationEventsHint("");
    return 0;
  case WM_QUERYENDSESSION:
    // Logging off or shutting down asks the close question too; No keeps the session.
    return FormCloseQuery() ? TRUE : FALSE;
  case WM_CLOSE:
    // The window stays open when the close question is answered so that it should not close.
    if (FormCloseQuery()) DestroyWindow(Handle());
    return 0;
  case WM_DESTROY:
    // A preview's collection still running over its items ends before they go.
    StopCollecting();
    FPreviewItems.clear();
    // Ends the message loop once the main window is gone.
    PostQuitMessage(0);
    return 0;
  default:
    break;
  }
  return DefaultHandling(message, wParam, lParam);
}
