#pragma once
// The bytes of a clean item's record in a plug-in file: the kind byte, the item name
// field and the kind's fixed-size body, and the item as plain values. All integers are
// little-endian; texts are single-byte characters in fixed-width fields, each stored
// followed by a NUL. Nothing here needs the operating system.

#include "plugin/RootKeys.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace plugin {

constexpr std::size_t kNameFieldSize = 128;  // plug-in name, author, item name
constexpr std::size_t kKeyFieldSize = 256;   // registry key path and value name
constexpr std::size_t kPathFieldSize = 1024; // file path, folder path, mask text

constexpr std::size_t kRegistryBodySize = 520;
constexpr std::size_t kFileBodySize = kPathFieldSize;
constexpr std::size_t kFolderPathPartSize = kPathFieldSize + 1; // path and flag byte
constexpr std::size_t kFolderBodySize = kFolderPathPartSize + kPathFieldSize;

// A record is the kind byte, the item name field and the kind's body.
constexpr std::size_t kRegistryRecordSize = 1 + kNameFieldSize + kRegistryBodySize; // 649
constexpr std::size_t kFileRecordSize = 1 + kNameFieldSize + kFileBodySize;         // 1153
constexpr std::size_t kFolderRecordSize = 1 + kNameFieldSize + kFolderBodySize;     // 2178

enum class ItemKind : std::uint8_t { Registry = 0, File = 1, Folder = 2 };

// Whether a kind byte read from a file names one of the three kinds.
bool IsKnownItemKind(std::uint8_t kindByte);
// The bytes that follow the kind byte of a record of a known kind.
std::size_t RecordSizeAfterKindByte(ItemKind kind);

// A field of `width` bytes holds at most width - 1 characters and their NUL.
bool FitsTextField(const std::string& text, std::size_t width);
// The characters up to the first NUL, or all `width` characters when there is none.
std::string GetTextField(const std::uint8_t* field, std::size_t width);
// Zero-fills the field, then stores at most width - 1 characters of `text`; the
// text is never written past the field.
void PutTextField(std::uint8_t* field, std::size_t width, const std::string& text);

// What a registry item removes, as its kind byte stores it. A file may hold any other
// byte, which is kept as read.
enum class RegistryKind : std::uint8_t { Value = 0, WholeKey = 1, AllValues = 2 };
constexpr RegistryKind kKnownRegistryKinds[] = {RegistryKind::Value, RegistryKind::WholeKey,
                                               RegistryKind::AllValues};
inline bool IsKnownRegistryKind(RegistryKind kind) { return kind <= RegistryKind::AllValues; }
// The kind byte as a number, to be shown.
inline unsigned KindNumber(RegistryKind kind) { return static_cast<unsigned>(kind); }

// Equal bodies and records store the same bytes.
struct RegistryBody {
  std::uint32_t RootKey = 0;
  std::string KeyPath;
  std::string ValueName;
  RegistryKind Kind = RegistryKind::WholeKey;

  friend bool operator==(const RegistryBody&, const RegistryBody&) = default;
};
std::array<std::uint8_t, kRegistryBodySize> EncodeRegistryBody(const RegistryBody& body);
RegistryBody DecodeRegistryBody(const std::array<std::uint8_t, kRegistryBodySize>& bytes);

struct FileBody {
  std::string Path;

  friend bool operator==(const FileBody&, const FileBody&) = default;
};

// The first piece of a folder body: the folder path and the remove-empty-folders
// byte, which is kept exactly as read (any value other than 0 means yes).
struct FolderPathPart {
  std::string Folder;
  std::uint8_t RemoveEmptyFolder = 0;

  friend bool operator==(const FolderPathPart&, const FolderPathPart&) = default;
};
std::array<std::uint8_t, kFolderPathPartSize> EncodeFolderPathPart(const FolderPathPart& part);
FolderPathPart DecodeFolderPathPart(const std::array<std::uint8_t, kFolderPathPartSize>& bytes);

struct FolderBody {
  FolderPathPart PathPart;
  std::vector<std::string> Masks; // as SplitMasks cuts the stored mask text

  friend bool operator==(const FolderBody&, const FolderBody&) = default;
};

struct ItemRecord {
  std::string Name;
  std::variant<RegistryBody, FileBody, FolderBody> Body;

  ItemKind Kind() const { return static_cast<ItemKind>(Body.index()); }

  friend bool operator==(const ItemRecord&, const ItemRecord&) = default;
};

// The record's bytes after its kind byte: RecordSizeAfterKindByte(record.Kind()) of
// them. A name that does not fit is cut and masks that do not fit are left out whole;
// a caller refuses overlong paths and keys first.
std::vector<std::uint8_t> EncodeItemRecord(const ItemRecord& record);
// The record of the kind from the RecordSizeAfterKindByte(kind) bytes after its kind byte.
ItemRecord DecodeItemRecord(ItemKind kind, const std::uint8_t* bytes);
// The record as a confirmed save leaves it: its name cut to fit, the masks that do not
// fit left out whole. Paths and keys are never shortened: a save refuses them first.
ItemRecord FitToFile(ItemRecord record);

// The mask list as one text: every mask followed by CR LF, in order.
std::string JoinMasks(const std::vector<std::string>& masks);
// Cuts the text into masks at CR, LF or CR LF; a break at the very end adds no
// empty mask, an empty line between two breaks is an empty mask.
std::vector<std::string> SplitMasks(const std::string& text);

} // namespace plugin
