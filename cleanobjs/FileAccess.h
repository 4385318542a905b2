#pragma once
// What the clean would do with a file it found, as told before any clean, without
// changing the file: the clean's own open and checks, stopped before the deletion.

#include <cstdint>

enum class FileAccess : std::uint8_t {
  Unchecked,      // not asked yet
  Now,            // opened for deletion where it was found: deleted at once, unless the
                  // system then refuses the deletion itself (a running program's file),
                  // which only the deletion can tell
  AtRestart,      // in use (a sharing violation): left for the next restart
  ThroughLink,    // a link on the way to it, or the folder replaced since: left alone
  Refused,        // access denied, or any other refusal: the clean leaves it for the restart
  Gone,           // no longer there; the last, as counts by access rely on
};
