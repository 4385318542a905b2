/*
 * Turns counts into comma-grouped digit text, and byte totals into grouped whole kilobytes.
 */
#include "framework/KiloBytes.h"

std::string FormatGrouped(std::int64_t number) {
  if (number <= 0) return "0";
  const std::string digits = std::to_string(number);
  std::string grouped;
  grouped.reserve(digits.size() + digits.size() / 3);
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes where a multiple of three digits remains: 1234567 gives "1,234,567".
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return grouped;
}

std::string FormatKiloBytes(std::int64_t total) {
  return FormatGrouped(total / 1024); // truncates toward zero
}
