/*
 * Reads a PE file's import and export names from a copy of its bytes. Image checks the DOS and NT
 * signatures and keeps the file header, the DLL characteristics, the data directories and the
 * section table; it then turns relative virtual addresses into file offsets through the sections.
 * Every read is checked against the size of the bytes and fails instead of running past them.
 * ReadPeNames calls Parse before ReadImports and ReadExports, since no address resolves until the
 * section table is known.
 */
#include "tests/support/PeImage.h"

#include "tests/support/TempFolder.h"

#include <windows.h>

#include <algorithm>
#include <iterator>
#include <cstring>

namespace {

// The file's bytes with bounds-checked access by relative virtual address.
class Image {
public:
  explicit Image(std::string bytes) : FBytes(std::move(bytes)) {}

  bool Parse() {
    IMAGE_DOS_HEADER dos;
    if (!Read(0, dos) || dos.e_magic != IMAGE_DOS_SIGNATURE) return false;
    // e_lfanew is signed, so a negative value becomes a huge offset, and Read rejects it.
    const auto nt = static_cast<std::size_t>(dos.e_lfanew);
    // PE32 and PE32+ share the signature, the file header and the optional header's
    // magic; the data directories sit where each kind of optional header has them.
    IMAGE_NT_HEADERS32 headers32;
    IMAGE_NT_HEADERS64 headers64;
    if (!Read(nt, headers32) || headers32.Signature != IMAGE_NT_SIGNATURE) return false;
    FFileHeader = headers32.FileHeader;
    // At the same offset in both kinds of optional header.
    FDllCharacteristics = headers32.OptionalHeader.DllCharacteristics;
    if (headers32.OptionalHeader.Magic == IMAGE_NT_OPTIONAL_HDR32_MAGIC) {
      std::copy(std::begin(headers32.OptionalHeader.DataDirectory),
                std::end(headers32.OptionalHeader.DataDirectory), FDirectories);
      FThunkSize = sizeof(DWORD);
    } else if (headers32.OptionalHeader.Magic == IMAGE_NT_OPTIONAL_HDR64_MAGIC && Read(nt, headers64)) {
      std::copy(std::begin(headers64.OptionalHeader.DataDirectory),
                std::end(headers64.OptionalHeader.DataDirectory), FDirectories);
      FThunkSize = sizeof(ULONGLONG);
    } else {
      return false;
    }
    // The section table follows the optional header at the size the file header gives, not at the
    // size of either struct; the offset of the optional header is the same in both kinds.
    std::size_t at = nt + offsetof(IMAGE_NT_HEADERS32, OptionalHeader) +
                     FFileHeader.SizeOfOptionalHeader;
    // With no sections, FSections stays empty and every later address lookup fails.
    for (WORD i = 0; i < FFileHeader.NumberOfSections; ++i, at += sizeof(IMAGE_SECTION_HEADER)) {
      IMAGE_SECTION_HEADER section;
      if (!Read(at, section)) return false;
      FSections.push_back(section);
    }
    return true;
  }

  // The index is used as it is, so callers pass an IMAGE_DIRECTORY_ENTRY_ constant.
  const IMAGE_DATA_DIRECTORY& Directory(int index) const { return FDirectories[index]; }
  WORD Machine() const { return FFileHeader.Machine; }
  WORD DllCharacteristics() const { return FDllCharacteristics; }

  // An entry of an import lookup table: four bytes in PE32, eight in PE32+, with the
  // ordinal flag in its top bit.
  bool ReadThunk(DWORD rva, ULONGLONG& entry, bool& byOrdinal) const {
    if (FThunkSize == sizeof(DWORD)) {
      DWORD entry32;
      if (!ReadRva(rva, entry32)) return false;
      entry = entry32;
      byOrdinal = (entry32 & IMAGE_ORDINAL_FLAG32) != 0;
      return true;
    }
    if (!ReadRva(rva, entry)) return false;
    byOrdinal = (entry & IMAGE_ORDINAL_FLAG64) != 0;
    return true;
  }
  DWORD ThunkSize() const { return FThunkSize; }

  template <typename T> bool ReadRva(DWORD rva, T& out) const {
    std::size_t offset;
    return Offset(rva, offset) && Read(offset, out);
  }

  // Empty when the RVA maps nowhere or no NUL follows before the end of the file; the string runs
  // to the first NUL in the file.
  std::string TextAt(DWORD rva) const {
    std::size_t offset;
    if (!Offset(rva, offset)) return {};
    const std::size_t end = FBytes.find('\0', offset);
    return end == std::string::npos ? std::string() : FBytes.substr(offset, end - offset);
  }

private:
  // The first test keeps the subtraction from wrapping: with 100 bytes, offset 96 and an
  // eight-byte T, 100 - 96 = 4 < 8, so the read fails.
  template <typename T> bool Read(std::size_t offset, T& out) const {
    if (offset > FBytes.size() || FBytes.size() - offset < sizeof(T)) return false;
    std::memcpy(&out, FBytes.data() + offset, sizeof(T));
    return true;
  }

  // The first section whose range holds the RVA wins, and its length is the larger of its virtual
  // and raw sizes; for example, VirtualAddress 0x1000, PointerToRawData 0x400 and rva 0x1234 give
  // offset 0x634.
  bool Offset(DWORD rva, std::size_t& offset) const {
    for (const IMAGE_SECTION_HEADER& section : FSections) {
      const DWORD size = std::max(section.Misc.VirtualSize, section.SizeOfRawData);
      if (rva >= section.VirtualAddress && rva - section.VirtualAddress < size) {
        offset = section.PointerToRawData + (rva - section.VirtualAddress);
        return offset < FBytes.size();
      }
    }
    return false;
  }

  std::string FBytes;
  IMAGE_FILE_HEADER FFileHeader{};
  WORD FDllCharacteristics = 0;
  IMAGE_DATA_DIRECTORY FDirectories[IMAGE_NUMBEROF_DIRECTORY_ENTRIES]{};
  DWORD FThunkSize = 0;
  std::vector<IMAGE_SECTION_HEADER> FSections;
};

// Descriptors are read until one has no name or cannot be read; a DLL named twice adds to the same
// vector.
void ReadImports(const Image& image, PeNames& names) {
  const DWORD start = image.Directory(IMAGE_DIRECTORY_ENTRY_IMPORT).VirtualAddress;
  if (start == 0) return;
  for (DWORD at = start;; at += sizeof(IMAGE_IMPORT_DESCRIPTOR)) {
    IMAGE_IMPORT_DESCRIPTOR descriptor;
    if (!image.ReadRva(at, descriptor) || descriptor.Name == 0) break;
    std::vector<std::string>& functions = names.Imports[image.TextAt(descriptor.Name)];
    // The lookup table, or the address table before binding when there is none.
    DWORD thunk = descriptor.OriginalFirstThunk ? descriptor.OriginalFirstThunk
                                                : descriptor.FirstThunk;
    // Each table ends at a zero entry or at the first entry that cannot be read.
    for (;; thunk += image.ThunkSize()) {
      ULONGLONG entry;
      bool byOrdinal = false;
      // An ordinal import keeps the low 16 bits of its entry, so ordinal 5 becomes "#5"; a name
      // entry is the RVA of the hint and name.
      if (!image.ReadThunk(thunk, entry, byOrdinal) || entry == 0) break;
      if (byOrdinal)
        functions.push_back("#" + std::to_string(entry & 0xFFFF));
      else // past the two-byte hint of IMAGE_IMPORT_BY_NAME
        functions.push_back(image.TextAt(static_cast<DWORD>(entry) + sizeof(WORD)));
    }
  }
}

// Only names are collected, in the order of the name pointer table, and an unreadable pointer ends
// the list.
void ReadExports(const Image& image, PeNames& names) {
  IMAGE_EXPORT_DIRECTORY directory;
  const DWORD start = image.Directory(IMAGE_DIRECTORY_ENTRY_EXPORT).VirtualAddress;
  if (start == 0 || !image.ReadRva(start, directory)) return;
  for (DWORD i = 0; i < directory.NumberOfNames; ++i) {
    DWORD nameRva;
    if (!image.ReadRva(directory.AddressOfNames + i * sizeof(DWORD), nameRva)) break;
    names.Exports.push_back(image.TextAt(nameRva));
  }
}

} // namespace

// When Parse fails, Valid stays false and every other field keeps its default.
PeNames ReadPeNames(const std::string& path) {
  PeNames names;
  Image image(ReadWholeFile(path));
  if (!image.Parse()) return names;
  names.Valid = true;
  names.Machine = image.Machine();
  names.DllCharacteristics = image.DllCharacteristics();
  ReadImports(image, names);
  ReadExports(image, names);
  return names;
}
