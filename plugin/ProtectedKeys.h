#pragma once
// The registry keys that no plug-in may remove whole, and those whose values Windows
// reads, with the other ways a key path can reach them. Key paths are compared without
// regard to case, and a leading, final or doubled "\" changes nothing. Each root key
// is also reached as another: HKCR through HKLM\SOFTWARE\Classes,
// HKCU\Software\Classes and a user's "_Classes" hive, HKCU through HKU\<anyone>, a
// 32-bit program's keys through WOW6432Node, the current control set through each
// ControlSet00N, and HKCC through the current hardware profile.

#include <cstdint>
#include <string>

namespace plugin {

struct ProtectedKey {
  const char* Path;  // the root key's short name and the key path: "HKLM\SOFTWARE\Policies"
  bool ValuesNeeded; // Windows reads its values, so no item may remove them all
  bool KeysBelow = false; // every key below it, and their values, are protected too
};

enum class KeyPlace { Itself, Above, Below };

struct ProtectedKeyFound {
  const ProtectedKey* Key = nullptr;
  KeyPlace Place = KeyPlace::Itself; // where the key at the path stands to the protected one
};

// The protected key that removing the whole key at `keyPath` would remove: the key
// itself, one below it, or one it lies in whose keys are all protected. Its Key is
// null when there is none.
ProtectedKeyFound ProtectedKeyRemovedWith(std::uint32_t rootKey, const std::string& keyPath);

// The protected key whose values Windows needs, at `keyPath` or holding it among the
// keys below it that are all protected; null when it is none.
const ProtectedKey* KeyWithNeededValues(std::uint32_t rootKey, const std::string& keyPath);

} // namespace plugin
