/*
 * Builds the tree of places that the details window shows from a FoundSet, and orders lists of
 * entry indices. The constructor groups the counted entries by place with a counting sort. It then
 * splits each place that holds entries into names, made into Builder nodes under their parents,
 * and sums the figures from the leaves up. Last it emits the shown nodes depth first, each with
 * one contiguous run of entry indices. EntriesUnder and AllEntries copy runs back into the order
 * found; SortEntries reorders such lists by a column.
 */
#include "preview/FoundTree.h"

#include "framework/KiloBytes.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <string_view>
#include <utility>

namespace plugin {

namespace {

// Stands for no parent: a Builder node with this Parent is a root.
constexpr std::uint32_t kNone = UINT32_MAX;

// The names of a place from the top: its drive ("C:\"), share ("\\server\share") or
// root key first, then one name per folder or key, empty names left out.
std::vector<std::string_view> NamesOfPlace(std::string_view place) {
  std::vector<std::string_view> names;
  std::size_t start = 0;
  // A drive: "C:\Temp" gives start 3 and a first name "C:\"; "C:" or "C:Temp" gives start 2 and a
  // first name "C:".
  if (place.size() >= 2 && place[1] == ':') {
    start = place.size() > 2 && place[2] == '\\' ? 3 : 2;
  } else if (place.substr(0, 2) == "\\\\") {
    // A share: in "\\srv\sh\dir" the first name runs to the separator after the share, "\\srv\sh";
    // with no such separator the whole place is one name.
    const std::size_t server = place.find('\\', 2);
    start = server == std::string_view::npos ? place.size() : place.find('\\', server + 1);
    if (start == std::string_view::npos) start = place.size();
  } else {
    // A registry place: the root key's name runs to the first separator, or over the whole place
    // if it has none.
    start = std::min(place.find('\\'), place.size());
  }
  names.push_back(place.substr(0, start));
  while (start < place.size()) {
    std::size_t end = place.find('\\', start);
    if (end == std::string_view::npos) end = place.size();
    // Doubled or final separators, and the separator a share's name stops at, give empty parts,
    // which are skipped.
    if (end > start) names.push_back(place.substr(start, end - start));
    start = end + 1;
  }
  return names;
}

std::string JoinedLabel(const std::string& outer, std::string_view inner) {
  std::string label = outer;
  if (!label.empty() && label.back() != '\\') label += '\\';
  label += inner;
  return label;
}

// Unlike ItemFigures::operator+=, Keys is left out; the constructor never sets it, so the tree's
// Keys stay 0.
void Add(ItemFigures& to, const ItemFigures& figures) {
  to.Files += figures.Files;
  to.FileBytes += figures.FileBytes;
  to.Values += figures.Values;
  to.ValueBytes += figures.ValueBytes;
}

std::int64_t Bytes(const ItemFigures& figures) { return figures.FileBytes + figures.ValueBytes; }

unsigned char Folded(unsigned char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

int CompareFolded(std::string_view a, std::string_view b) {
  const std::size_t length = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < length; ++i) {
    if (a[i] == b[i]) continue; // most names that meet share a long beginning
    const unsigned char x = Folded(static_cast<unsigned char>(a[i]));
    const unsigned char y = Folded(static_cast<unsigned char>(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  // With one name a prefix of the other, the shorter sorts first: "Temp" before "Temp2".
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

} // namespace

// The tree as the places' names give it, before chains are joined: a node per name,
// made after its parent, with the places that are it.
struct TFoundTree::Builder {
  struct Node {
    std::uint32_t Parent = kNone;
    std::string_view Name;
    ItemFigures Figures;
    std::vector<std::uint32_t> Places;
    std::vector<std::uint32_t> Children;
  };
  std::vector<Node> Nodes;
  std::vector<std::uint32_t> Roots;
  std::map<std::pair<std::uint32_t, std::string_view>, std::uint32_t> ByName;

  std::uint32_t NodeOf(std::string_view place) {
    std::uint32_t parent = kNone;
    for (const std::string_view name : NamesOfPlace(place)) {
      // Keyed by parent and name, so one name under two parents makes two nodes. The map compares
      // bytes, so "Temp" and "temp" differ too. The views point into found.Places.
      const auto [at, made] = ByName.try_emplace({parent, name}, static_cast<std::uint32_t>(Nodes.size()));
      if (made) {
        // A node is always added after its parent, which the sum from the leaves up depends on.
        Nodes.push_back(Node{parent, name, {}, {}, {}});
        (parent == kNone ? Roots : Nodes[parent].Children).push_back(at->second);
      }
      parent = at->second;
    }
    return parent;
  }
};

TFoundTree::TFoundTree(const FoundSet& found, int itemNumber) {
  // The entries by place, each place's in the order found.
  const std::size_t placeCount = found.Places.size();
  std::vector<ItemFigures> placeFigures(placeCount);
  // Counting sort: first placeStart[p + 1] counts place p's entries, then partial_sum turns counts
  // into starts. With counts 2, 0, 1 it becomes {0, 2, 2, 3}.
  std::vector<std::uint32_t> placeStart(placeCount + 1, 0);
  const auto counts = [&](const FoundEntry& entry) {
    // Entries whose Place lies outside Places are left out of every count.
    return (itemNumber == 0 || entry.ItemNumber == itemNumber) && entry.Place < placeCount;
  };
  for (const FoundEntry& entry : found.Entries) {
    if (!counts(entry)) continue;
    ItemFigures& figures = placeFigures[entry.Place];
    (entry.IsFile ? figures.Files : figures.Values) += 1;
    (entry.IsFile ? figures.FileBytes : figures.ValueBytes) += entry.Size;
    ++placeStart[entry.Place + 1];
  }
  std::partial_sum(placeStart.begin(), placeStart.end(), placeStart.begin());
  std::vector<std::uint32_t> byPlace(placeStart.back());
  // Each place's next free slot in byPlace, so entries keep their found order within a place.
  std::vector<std::uint32_t> next(placeStart.begin(), placeStart.end() - 1);
  for (std::uint32_t index = 0; index < found.Entries.size(); ++index)
    if (counts(found.Entries[index])) byPlace[next[found.Entries[index].Place]++] = index;

  // The names of the places that hold entries, then the sums from the leaves up: a
  // node comes after its parent.
  Builder tree;
  for (std::uint32_t place = 0; place < placeCount; ++place) {
    // A place with no counted entry, such as one holding only another item's entries, makes no
    // node.
    if (placeStart[place] == placeStart[place + 1]) continue;
    Builder::Node& node = tree.Nodes[tree.NodeOf(found.Places[place])];
    node.Places.push_back(place);
    Add(node.Figures, placeFigures[place]);
  }
  for (std::size_t node = tree.Nodes.size(); node-- > 0;)
    if (tree.Nodes[node].Parent != kNone)
      Add(tree.Nodes[tree.Nodes[node].Parent].Figures, tree.Nodes[node].Figures);

  // Each node as it shows, a chain joined into it; its entries' run before its
  // children's, so that every node's run holds its children's.
  FEntries.reserve(byPlace.size());
  // The lambda takes itself as `self` so that it can recurse.
  const auto emit = [&](auto& self, std::uint32_t from) -> std::uint32_t {
    const auto index = static_cast<std::uint32_t>(FNodes.size());
    FNodes.push_back(FoundTreeNode{std::string(tree.Nodes[from].Name), tree.Nodes[from].Figures, {}});
    FRuns.emplace_back();
    // A node with no places of its own and one child takes that child's name into its label, and
    // so on down. Its figures, taken from the chain's top, already equal the joined node's.
    while (tree.Nodes[from].Places.empty() && tree.Nodes[from].Children.size() == 1) {
      from = tree.Nodes[from].Children.front();
      FNodes[index].Label = JoinedLabel(FNodes[index].Label, tree.Nodes[from].Name);
    }
    // The node's own entries open its run and its children's runs follow, so the run ends after
    // all of them.
    FRuns[index].first = static_cast<std::uint32_t>(FEntries.size());
    for (const std::uint32_t place : tree.Nodes[from].Places)
      FEntries.insert(FEntries.end(), byPlace.begin() + placeStart[place],
                      byPlace.begin() + placeStart[place + 1]);
    std::vector<std::uint32_t> children;
    for (const std::uint32_t child : tree.Nodes[from].Children) children.push_back(self(self, child));
    FRuns[index].second = static_cast<std::uint32_t>(FEntries.size());
    FNodes[index].Children = std::move(children);
    return index;
  };
  for (const std::uint32_t root : tree.Roots) FRoots.push_back(emit(emit, root));

  // Nodes alike in bytes and folded label fall in no set order, as std::sort is not stable.
  const auto largestFirst = [this](std::uint32_t a, std::uint32_t b) {
    const std::int64_t x = Bytes(FNodes[a].Figures);
    const std::int64_t y = Bytes(FNodes[b].Figures);
    if (x != y) return x > y;
    return CompareFolded(FNodes[a].Label, FNodes[b].Label) < 0;
  };
  std::sort(FRoots.begin(), FRoots.end(), largestFirst);
  // Sorting children after emission leaves each run as it was: runs are ranges of FEntries, not of
  // child order.
  for (FoundTreeNode& node : FNodes) std::sort(node.Children.begin(), node.Children.end(), largestFirst);
}

std::vector<std::uint32_t> TFoundTree::EntriesUnder(std::uint32_t node) const {
  std::vector<std::uint32_t> entries(FEntries.begin() + FRuns[node].first,
                                     FEntries.begin() + FRuns[node].second);
  // Indices grow in the order entries were found, so sorting them gives back that order.
  std::sort(entries.begin(), entries.end());
  return entries;
}

std::vector<std::uint32_t> TFoundTree::AllEntries() const {
  std::vector<std::uint32_t> entries = FEntries;
  std::sort(entries.begin(), entries.end());
  return entries;
}

std::string NodeText(const FoundTreeNode& node) {
  // The words stay plural whatever the count, as every count of the window says them.
  const ItemFigures& figures = node.Figures;
  // Only a node without files shows values; one holding both shows its files alone.
  if (figures.Files == 0 && figures.Values > 0)
    return node.Label + "  (" + FormatGrouped(figures.Values) + " values, " +
           FormatKiloBytes(figures.ValueBytes) + " KB)";
  return node.Label + "  (" + FormatGrouped(figures.Files) + " files, " + FormatKiloBytes(figures.FileBytes) +
         " KB)";
}

void SortEntries(std::vector<std::uint32_t>& entries, const FoundSet& found, EntryColumn column,
                 bool descending) {
  // Folders compare by their rank among the places, found once for all entries.
  std::vector<std::uint32_t> placeRank;
  // Ranking the places once means each comparison reads two numbers instead of two folder paths.
  if (column == EntryColumn::Folder) {
    std::vector<std::uint32_t> places(found.Places.size());
    std::iota(places.begin(), places.end(), 0);
    std::sort(places.begin(), places.end(), [&](std::uint32_t a, std::uint32_t b) {
      return CompareFolded(found.Places[a], found.Places[b]) < 0;
    });
    placeRank.resize(places.size());
    for (std::uint32_t rank = 0; rank < places.size(); ++rank) placeRank[places[rank]] = rank;
  }
  // How two entries compare in the column alone: below 0, 0 or above.
  const auto compare = [&](const FoundEntry& a, const FoundEntry& b) -> int {
    switch (column) {
    case EntryColumn::Name: return CompareFolded(a.Name, b.Name);
    case EntryColumn::Size: return a.Size < b.Size ? -1 : (a.Size > b.Size ? 1 : 0);
    case EntryColumn::Item: return a.ItemNumber - b.ItemNumber;
    case EntryColumn::Folder:
      // Gives -1, 0 or 1 from the ranks, whatever their size.
      return static_cast<int>(placeRank[a.Place] > placeRank[b.Place]) -
             static_cast<int>(placeRank[a.Place] < placeRank[b.Place]);
    case EntryColumn::Access: return static_cast<int>(a.Access) - static_cast<int>(b.Access);
    }
    return 0;
  };
  std::sort(entries.begin(), entries.end(), [&](std::uint32_t a, std::uint32_t b) {
    const int order = compare(found.Entries[a], found.Entries[b]);
    // Ties fall back to the index, so entries alike keep their found order with std::sort.
    if (order != 0) return descending ? order > 0 : order < 0;
    return a < b;
  });
}

} // namespace plugin
