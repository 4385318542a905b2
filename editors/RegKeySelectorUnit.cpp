#include "editors/RegKeySelectorUnit.h"

#include "framework/Controls.h"
#include "framework/Dpi.h"
#include "plugin/RootKeys.h"

#include <algorithm>
#include <array>

TRegKeySelector* RegKeySelector = nullptr;

namespace {
constexpr int kOuterWidth = 371;
constexpr int kOuterHeight = 399;
constexpr int kBorder = 5;
constexpr int kButtonPanelHeight = 35;
constexpr int kButtonsPanelWidth = 161; // at the right end of the button panel
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 25;
constexpr int kIndent = 19;
constexpr int kClosedFolderImage = 0;
constexpr int kOpenFolderImage = 1;
// A node whose only child is this placeholder has not been read yet.
constexpr const char* kPlaceholder = "Loading...";

// A key's node: a closed folder, an open one while selected, and a placeholder child.
HTREEITEM AddKeyNode(const TTreeView& tree, HTREEITEM parent, const std::string& name) {
  const HTREEITEM node = tree.AddNode(parent, name, kClosedFolderImage, kOpenFolderImage);
  tree.AddNode(node, kPlaceholder, kClosedFolderImage, kClosedFolderImage);
  return node;
}
} // namespace

TRegKeySelector::TRegKeySelector(HWND owner) { CreateFromTemplate(IDD_REGKEYSELECTOR, owner); }

TRegKeySelector::~TRegKeySelector() {
  if (RegKeySelector == this) RegKeySelector = nullptr;
}

void TRegKeySelector::FormCreate() {
  SetHelpTopic("varnex_registry_key.htm");
  // The outer size is fixed in pixels and the window centred; the layout follows. The
  // template gives the tree no size, and a tree filled before it has one sets up
  // scroll bars for its nodes, so it is laid out first.
  SetWindowPos(Handle(), nullptr, 0, 0, Scale(kOuterWidth), Scale(kOuterHeight),
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  CentreOnDisplay();
  LayoutControls();
  SetTreeImages();
  const TTreeView tree(RegKeyTreeView());
  for (const plugin::RootKey& root : plugin::kRootKeys) AddKeyNode(tree, TVI_ROOT, root.LongName);
}

void TRegKeySelector::SetTreeImages() {
  // The tree keeps the images it has until it is given others: the old ones go after.
  unique_himagelist images(LoadSmallIconList({IDI_KEY_CLOSED, IDI_KEY_OPEN}, SmallIconSize(Dpi())));
  TreeView_SetImageList(RegKeyTreeView(), images.get(), TVSIL_NORMAL);
  FImageList = std::move(images);
  TreeView_SetIndent(RegKeyTreeView(), Scale(kIndent));
}

void TRegKeySelector::DpiChanged() {
  SetTreeImages();
  LayoutControls();
}

void TRegKeySelector::LayoutControls() {
  RECT client{};
  GetClientRect(Handle(), &client);
  const int border = Scale(kBorder);
  const int width = client.right - 2 * border;
  const int panelTop = client.bottom - border - Scale(kButtonPanelHeight);
  MoveWindow(RegKeyTreeView(), border, border, std::max(width, 0), std::max(panelTop - border, 0), TRUE);
  // OK and Cancel sit in a panel at the right end of the button panel.
  const int buttonsLeft = border + width - Scale(kButtonsPanelWidth);
  const int buttonTop = panelTop + Scale((kButtonPanelHeight - kButtonHeight) / 2);
  const int buttonWidth = Scale(kButtonWidth);
  const int buttonHeight = Scale(kButtonHeight);
  MoveWindow(OKButton(), buttonsLeft + Scale(3), buttonTop, buttonWidth, buttonHeight, TRUE);
  MoveWindow(CancelButton(), buttonsLeft + Scale(3 + kButtonWidth + 5), buttonTop, buttonWidth, buttonHeight,
             TRUE);
}

HTREEITEM TRegKeySelector::SelectedNode() const { return TTreeView(RegKeyTreeView()).Selected(); }

std::uint32_t TRegKeySelector::GetNodeRootKey(HTREEITEM node) const {
  const TTreeView tree(RegKeyTreeView());
  while (const HTREEITEM parent = tree.Parent(node)) node = parent;
  const std::string text = tree.NodeText(node);
  std::uint32_t rootKey = plugin::kCurrentUser;
  for (const plugin::RootKey& root : plugin::kRootKeys)
    if (text == root.LongName) rootKey = root.Number;
  return rootKey;
}

bool TRegKeySelector::GetNodeKeyPath(HTREEITEM node, std::string& path, TRegistry* registry) const {
  const TTreeView tree(RegKeyTreeView());
  // Read from the node upwards, so that the path reads from the top down.
  std::vector<std::string> names;
  for (HTREEITEM parent = tree.Parent(node); parent != nullptr; parent = tree.Parent(node)) {
    names.push_back(tree.NodeText(node));
    node = parent;
  }
  std::string composed;
  for (auto name = names.rbegin(); name != names.rend(); ++name) composed.append("\\").append(*name);
  path.insert(0, composed);
  if (registry == nullptr) return false;
  registry->SetRootKey(PredefinedKey(GetNodeRootKey(node)));
  return registry->OpenKey(path);
}

void TRegKeySelector::RegKeyTreeViewExpanding(HTREEITEM node) {
  const TTreeView tree(RegKeyTreeView());
  const HTREEITEM first = tree.FirstChild(node);
  if (first == nullptr || tree.NodeText(first) != kPlaceholder) return; // read already
  // The selector only reads, so keys are opened for reading: one that a user may not
  // change still lists its subkeys.
  TRegistry registry(KEY_READ);
  std::string path;
  GetNodeKeyPath(node, path, &registry); // a key that does not open has no subkeys
  const std::vector<std::string> names = registry.GetKeyNames();
  // A key may have thousands of subkeys: the tree draws itself once, at the end.
  const TRedrawOff quiet(tree.Handle());
  for (const HTREEITEM child : tree.Children(node)) tree.DeleteNode(child);
  for (const std::string& name : names) AddKeyNode(tree, node, name);
  // A key without subkeys loses its expand button.
  if (names.empty()) tree.SetNodeHasChildren(node, false);
}

LRESULT TRegKeySelector::OnNotify(const NMHDR& header) {
  // The tree's item expansion notice comes in the tree's character set; both carry
  // the node at the same place.
  if (header.hwndFrom == RegKeyTreeView() &&
      (header.code == TVN_ITEMEXPANDINGA || header.code == TVN_ITEMEXPANDINGW)) {
    const auto& change = reinterpret_cast<const NMTREEVIEWA&>(header);
    if (change.action & TVE_EXPAND) RegKeyTreeViewExpanding(change.itemNew.hItem);
  }
  return FALSE; // expansion is always allowed
}

bool TRegKeySelector::HandleMessage(UINT message, WPARAM, LPARAM lParam, INT_PTR& result) {
  switch (message) {
  case WM_SIZE:
    LayoutControls();
    result = TRUE;
    return true;
  case WM_GETMINMAXINFO: {
    // Small enough to be out of the way, large enough that the buttons never overlap.
    auto& limits = *reinterpret_cast<MINMAXINFO*>(lParam);
    limits.ptMinTrackSize = {Scale(kButtonsPanelWidth + 4 * kBorder + 40), Scale(160)};
    result = TRUE;
    return true;
  }
  default:
    return false;
  }
}
