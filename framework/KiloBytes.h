#pragma once
// Sizes as whole kilobytes, and counts, grouped by ",".

#include <cstdint>
#include <string>

// The number with "," between groups of three digits whatever the user's locale:
// "1,234,567". A negative number shows as "0".
std::string FormatGrouped(std::int64_t number);

// The number of whole kilobytes in `total` bytes (the remainder dropped), grouped as
// FormatGrouped groups them, and no unit. The whole 64-bit count is shown; a negative
// total shows as "0".
std::string FormatKiloBytes(std::int64_t total);
