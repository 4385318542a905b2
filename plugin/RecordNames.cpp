/*
 * Converts item kinds, registry kinds, root keys and timestamps to and from the names written in
 * the text form. Names are found by their position in fixed tables, and matched exactly, case
 * included. A timestamp has two text forms: a readable date and time, and sixteen hex digits of
 * the double's stored bytes that give back the same value.
 */
#include "plugin/RecordNames.h"

#include "framework/DateTimeParts.h"
#include "framework/LittleEndian.h"

#include <array>
#include <cstdio>

namespace plugin {

namespace {

// Index i stands for the kind whose number is i, in both directions, so these tables must keep the
// enums' order.
constexpr std::array<const char*, 3> kItemKinds{"registry", "file", "folder"};
constexpr std::array<const char*, 3> kRegistryKinds{"value", "key", "all values"};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

} // namespace

// A kind beyond the table makes at() throw std::out_of_range instead of reading past it.
std::string ItemKindName(ItemKind kind) { return kItemKinds.at(static_cast<std::size_t>(kind)); }

std::optional<ItemKind> ItemKindFromName(const std::string& name) {
  for (std::size_t i = 0; i < kItemKinds.size(); ++i)
    if (name == kItemKinds[i]) return static_cast<ItemKind>(i);
  return std::nullopt;
}

// An unknown root key number gives an empty name; RootKeyFromName only accepts a long name exactly
// as kRootKeys spells it.
std::string RootKeyName(std::uint32_t rootKey) {
  const RootKey* root = FindRootKey(rootKey);
  return root != nullptr ? root->LongName : "";
}

std::optional<std::uint32_t> RootKeyFromName(const std::string& name) {
  for (const RootKey& root : kRootKeys)
    if (name == root.LongName) return root.Number;
  return std::nullopt;
}

std::string RegistryKindName(RegistryKind kind) {
  return IsKnownRegistryKind(kind) ? kRegistryKinds[KindNumber(kind)] : "";
}

std::optional<RegistryKind> RegistryKindFromName(const std::string& name) {
  for (std::size_t i = 0; i < kRegistryKinds.size(); ++i)
    if (name == kRegistryKinds[i]) return static_cast<RegistryKind>(i);
  return std::nullopt;
}

std::string TimeStampText(double time) {
  const std::optional<TDateTimeParts> parts = DecodeDateTime(time);
  if (!parts) return {};
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", parts->Year, parts->Month,
                parts->Day, parts->Hour, parts->Minute, parts->Second);
  return text;
}

// Two lowercase digits per byte, in the order PutDouble stores them; TimeStampFromBytes reads back
// either case.
std::string TimeStampBytes(double time) {
  std::uint8_t bytes[8];
  PutDouble(bytes, time);
  std::string hex;
  for (const std::uint8_t byte : bytes) {
    hex += "0123456789abcdef"[byte >> 4];
    hex += "0123456789abcdef"[byte & 0x0F];
  }
  return hex;
}

std::optional<double> TimeStampFromBytes(const std::string& hex) {
  if (hex.size() != 16) return std::nullopt;
  std::uint8_t bytes[8];
  for (std::size_t i = 0; i < 8; ++i) {
    const int high = HexDigit(hex[2 * i]);
    const int low = HexDigit(hex[2 * i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    bytes[i] = static_cast<std::uint8_t>(high * 16 + low);
  }
  return GetDouble(bytes);
}

std::optional<double> TimeStampFromText(const std::string& text) {
  TDateTimeParts parts;
  // The trailing %c catches text after the seconds: "2024-01-05 10:00:00x" scans seven fields and
  // is refused, while "2024-01-05" scans three and is taken only at exactly ten characters.
  char end = 0;
  const int fields = std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &parts.Year,
                                 &parts.Month, &parts.Day, &parts.Hour, &parts.Minute,
                                 &parts.Second, &end);
  const bool dateOnly = fields == 3 && text.size() == 10;
  if (fields != 6 && !dateOnly) return std::nullopt;
  return EncodeDateTime(parts);
}

} // namespace plugin
