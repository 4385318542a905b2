/*
 * Builds the benchmark's folder tree on disk and its registry branch under HKEY_CURRENT_USER from
 * one fixed pseudo-random sequence. It records each folder's file sizes and each key's value
 * sizes, so a scan's totals can be checked against them. Each builder starts its own Sequence at
 * the same seed, so each result is the same whatever ran before it. Folders or keys are made
 * first, each under one made earlier, and files or values are then spread over them. Any refusal
 * throws std::runtime_error and leaves in place what was already made.
 */
#include "tests/benchmark/BenchmarkData.h"

#include "framework/SysError.h"
#include "framework/UniqueHandle.h"

#include <windows.h>

#include <stdexcept>

namespace {

// A fixed linear congruential sequence: the same tree on every run and machine.
class Sequence {
public:
  // The state wraps modulo 2^64, and only its top 31 bits are used, since the low bits of such a
  // sequence repeat with short periods. bound must be above zero; the result runs from 0 to
  // bound-1.
  std::uint32_t Next(std::uint32_t bound) {
    FState = FState * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<std::uint32_t>(FState >> 33) % bound;
  }

private:
  std::uint64_t FState = 0x5EED;
};

// Mostly small files, some of tens of kilobytes, a few of megabytes, as a cache holds.
std::int64_t FileSize(Sequence& sequence) {
  // Of every 100 draws, about 70 give 0 to 4095 bytes, 27 give 4096 to 102399, and 3 give 1 MiB to
  // 9 MiB less a byte.
  const std::uint32_t kind = sequence.Next(100);
  if (kind < 70) return sequence.Next(4096);
  if (kind < 97) return 4096 + sequence.Next(96 * 1024);
  return 1024 * 1024 + sequence.Next(8 * 1024 * 1024);
}

void MakeFile(const std::string& path, std::int64_t size) {
  // CREATE_NEW fails on a name that already exists, so building into a root that already holds the
  // tree throws.
  unique_hfile file(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) throw std::runtime_error("Cannot create " + path);
  // The size is set, not written: the scan reads directory entries only.
  LARGE_INTEGER end{};
  end.QuadPart = size;
  if (!SetFilePointerEx(file.get(), end, nullptr, FILE_BEGIN) || !SetEndOfFile(file.get()))
    throw std::runtime_error("Cannot size " + path);
}

// File names take these in turn by index % 6, one for each of the six entries.
const char* const kExtensions[] = {".tmp", ".log", ".dat", ".txt", ".cache", ""};

} // namespace

BenchmarkTree MakeBenchmarkTree(const std::string& root, int folders, int files, int maxDepth) {
  Sequence sequence;
  BenchmarkTree tree;
  tree.Folders.push_back({root, {}});
  std::vector<std::size_t> parents{0};
  std::vector<int> depths{0};
  // Next(index) picks one of folders 0 to index-1, all of which exist already. If that folder is
  // at maxDepth, the choice climbs through its ancestors until one is shallower. With maxDepth 12,
  // a draw at depth 12 moves to its parent at 11, and the new folder lands at 12. The root's
  // parent entry is itself, so maxDepth must be at least 1.
  for (int index = 1; index < folders; ++index) {
    // Each folder goes under a random earlier one: a few deep chains, many shallow
    // folders, as real caches and profiles look.
    std::size_t parent = sequence.Next(static_cast<std::uint32_t>(index));
    while (depths[parent] >= maxDepth) parent = parents[parent];
    std::string path = tree.Folders[parent].Path + "\\folder " + std::to_string(index);
    if (!CreateDirectoryA(path.c_str(), nullptr))
      throw std::runtime_error("Cannot create " + path + ": " + SysErrorMessage(GetLastError()));
    tree.Folders.push_back({std::move(path), {}});
    parents.push_back(parent);
    depths.push_back(depths[parent] + 1);
  }
  for (int index = 0; index < files; ++index) {
    // Any folder, the root included, can take a file, and a folder may take none. folders must be
    // at least 1 for the draw's bound.
    BenchmarkFolder& folder = tree.Folders[sequence.Next(static_cast<std::uint32_t>(folders))];
    const std::int64_t size = FileSize(sequence);
    // The index keeps names unique across the tree, so CREATE_NEW fails only on a file that was
    // already there.
    MakeFile(folder.Path + "\\file" + std::to_string(index) + kExtensions[index % 6], size);
    folder.FileSizes.push_back(size);
    ++tree.FileCount;
    tree.FileBytes += size;
  }
  return tree;
}

BenchmarkBranch MakeBenchmarkBranch(const std::string& branch, int keys, int values) {
  Sequence sequence;
  BenchmarkBranch result;
  result.Keys.push_back({branch, {}});
  for (int index = 1; index < keys; ++index) {
    // The parent is drawn from the keys already made. The reference is used only before push_back,
    // which may move the vector's elements.
    const BenchmarkKey& parent = result.Keys[sequence.Next(static_cast<std::uint32_t>(index))];
    std::string path = parent.Path + "\\Key " + std::to_string(index);
    unique_hkey key;
    // Each key is created by its full path from HKEY_CURRENT_USER, and its parent was made in an
    // earlier round.
    if (RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                        key.put(), nullptr) != ERROR_SUCCESS) {
      key.release(); // not a handle after a failure
      throw std::runtime_error("Cannot create key " + path);
    }
    result.Keys.push_back({std::move(path), {}});
  }
  const std::string text(2048, 'v');
  const std::vector<BYTE> bytes(4096, 0xA5);
  for (int index = 0; index < values; ++index) {
    // Any key can take a value, the branch's own included, so keys must be at least 1.
    BenchmarkKey& target = result.Keys[sequence.Next(static_cast<std::uint32_t>(keys))];
    unique_hkey key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, target.Path.c_str(), 0, KEY_SET_VALUE, key.put()) !=
        ERROR_SUCCESS) {
      key.release();
      throw std::runtime_error("Cannot open key " + target.Path);
    }
    const std::string name = "Value " + std::to_string(index);
    DWORD type = REG_DWORD;
    DWORD size = sizeof(DWORD);
    const BYTE* data = bytes.data();
    // Values cycle through string, binary and DWORD by index. A DWORD takes the first four bytes
    // of the 0xA5 buffer.
    switch (index % 3) {
    case 0: // a string with its terminating zero
      type = REG_SZ;
      size = 1 + sequence.Next(static_cast<std::uint32_t>(text.size()));
      // The data is the text's last size-1 characters and its terminating zero. For size 5 it
      // starts at offset 2044 of the 2048: four 'v's and the zero.
      data = reinterpret_cast<const BYTE*>(text.c_str() + text.size() - (size - 1));
      break;
    case 1:
      type = REG_BINARY;
      // Anywhere from 0 to 4095 bytes of the 0xA5 buffer; a value with no bytes is allowed.
      size = sequence.Next(static_cast<std::uint32_t>(bytes.size()));
      break;
    }
    if (RegSetValueExA(key.get(), name.c_str(), 0, type, data, size) != ERROR_SUCCESS)
      throw std::runtime_error("Cannot set " + target.Path + "\\" + name);
    // The sizes recorded are those passed to RegSetValueExA, which a scan that reads data sizes
    // should add up to.
    target.ValueSizes.push_back(size);
    ++result.ValueCount;
    result.ValueBytes += size;
  }
  return result;
}
