#pragma once
// The five registry root keys the items work on: the number a record stores (the
// predefined key's handle value) and every name the program gives each.

#include <array>
#include <cstdint>

namespace plugin {

constexpr std::uint32_t kClassesRoot = 0x80000000;
constexpr std::uint32_t kCurrentUser = 0x80000001;
constexpr std::uint32_t kLocalMachine = 0x80000002;
constexpr std::uint32_t kUsers = 0x80000003;
constexpr std::uint32_t kCurrentConfig = 0x80000005;

struct RootKey {
  std::uint32_t Number;
  const char* LongName;   // "HKEY_CURRENT_USER": the text form, the key picker, the preview
  const char* ShortName;  // "HKCU": winapp2.ini's rules and the protected keys' table
  const char* KelvraName; // "CURRENT_USER": as Kelvra.dll is told a key's name
};

// In the order of their numbers, which is the order of the editor's buttons.
constexpr std::array<RootKey, 5> kRootKeys{{
    {kClassesRoot, "HKEY_CLASSES_ROOT", "HKCR", "CLASS_ROOT"},
    {kCurrentUser, "HKEY_CURRENT_USER", "HKCU", "CURRENT_USER"},
    {kLocalMachine, "HKEY_LOCAL_MACHINE", "HKLM", "LOCAL_MACHINE"},
    {kUsers, "HKEY_USERS", "HKU", "USERS"},
    {kCurrentConfig, "HKEY_CURRENT_CONFIG", "HKCC", "CURRENT_CONFIG"},
}};

// The root key of the number; nullptr for a number that is none of the five.
const RootKey* FindRootKey(std::uint32_t number);
// Whether a stored root key is one of the five.
inline bool IsKnownRootKey(std::uint32_t number) { return FindRootKey(number) != nullptr; }

} // namespace plugin
