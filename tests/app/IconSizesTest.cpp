// The icons as committed in res/icons/ (scripts/make-icons.sh draws them). Each is shown
// small, at 16, 20, 24 or 32 pixels after the display's scale, and must hold an image of
// that size: Windows would otherwise stretch the nearest one.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

const std::set<int> kSmallSizes = {16, 20, 24, 32};

// The .ico header (reserved, type 1, count) and one 16-byte entry per image: width,
// height (0 for 256), colours, reserved, planes, bits per pixel, data size, data offset.
std::set<int> ImageSizes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
  const auto word = [&](std::size_t at) { return bytes[at] | bytes[at + 1] << 8; };
  const auto dword = [&](std::size_t at) { return std::size_t(word(at)) | std::size_t(word(at + 2)) << 16; };
  if (bytes.size() < 6 || word(0) != 0 || word(2) != 1) return {};
  std::set<int> sizes;
  for (int i = 0; i < word(4); ++i) {
    const std::size_t entry = 6 + 16 * std::size_t(i);
    if (entry + 16 > bytes.size()) return {};
    const int width = bytes[entry], height = bytes[entry + 1];
    EXPECT_EQ(width, height) << path.filename();
    EXPECT_LE(dword(entry + 12) + dword(entry + 8), bytes.size()) << path.filename() << " image " << i;
    sizes.insert(width);
  }
  return sizes;
}

} // namespace

TEST(Icons, EveryIconHoldsAnImageForEachDisplayScale) {
  // The program's icon also stands in Explorer and the About box, larger.
  const std::map<std::string, std::set<int>> extra = {{"varnex.ico", {48}}};
  int icons = 0;
  for (const auto& entry : std::filesystem::directory_iterator(VARNEX_ICONS_DIR)) {
    if (entry.path().extension() != ".ico") continue;
    ++icons;
    std::set<int> expected = kSmallSizes;
    if (const auto it = extra.find(entry.path().filename().string()); it != extra.end())
      expected.insert(it->second.begin(), it->second.end());
    EXPECT_EQ(ImageSizes(entry.path()), expected) << entry.path().filename();
  }
  EXPECT_EQ(icons, 14) << "the toolbar's six, the three item kinds, two findings, two overlays, the program's";
}
