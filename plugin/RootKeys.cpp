/*
 * Finds the stored root key number in kRootKeys by a linear search.
 */
#include "plugin/RootKeys.h"

namespace plugin {

const RootKey* FindRootKey(std::uint32_t number) {
  for (const RootKey& root : kRootKeys)
    if (root.Number == number) return &root;
  return nullptr;
}

} // namespace plugin
