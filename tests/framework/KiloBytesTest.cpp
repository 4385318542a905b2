/*
 * Tests FormatKiloBytes, which divides a byte count by 1024 and drops the remainder. It shows the
 * whole kilobytes with a comma every three digits, keeps 64-bit totals intact and shows negative
 * totals as 0.
 */
#include "framework/KiloBytes.h"

#include <gtest/gtest.h>

#include <limits>

TEST(FormatKiloBytes, DropsTheRemainderOfTheLastKiloByte) {
  EXPECT_EQ(FormatKiloBytes(0), "0");
  EXPECT_EQ(FormatKiloBytes(1023), "0");
  EXPECT_EQ(FormatKiloBytes(1024), "1");
  EXPECT_EQ(FormatKiloBytes(2047), "1");
}

TEST(FormatKiloBytes, GroupsEveryThreeDigitsFromTheRight) {
  EXPECT_EQ(FormatKiloBytes(999 * 1024), "999");
  EXPECT_EQ(FormatKiloBytes(1000 * 1024), "1,000");
  EXPECT_EQ(FormatKiloBytes(10000 * 1024), "10,000");
  EXPECT_EQ(FormatKiloBytes(100000 * 1024), "100,000");
  EXPECT_EQ(FormatKiloBytes(1024 * 1024), "1,024");
  EXPECT_EQ(FormatKiloBytes(std::int64_t{1048576} * 1024), "1,048,576");
}

TEST(FormatKiloBytes, ShowsTheWhole64BitCount) {
  // 4 TiB: a kilobyte count beyond 32 bits must not wrap or turn negative.
  EXPECT_EQ(FormatKiloBytes(std::int64_t{4} << 40), "4,294,967,296");
  // 3 << 41 bytes is 3 * 2^31 kilobytes, which is 6,442,450,944.
  EXPECT_EQ(FormatKiloBytes(std::int64_t{3} << 41), "6,442,450,944");
  // (2^63 - 1) / 1024 with the remainder dropped is 2^53 - 1, which is 9,007,199,254,740,991.
  EXPECT_EQ(FormatKiloBytes(std::numeric_limits<std::int64_t>::max()),
            "9,007,199,254,740,991");
}

TEST(FormatKiloBytes, ANegativeTotalShowsZero) {
  EXPECT_EQ(FormatKiloBytes(-1), "0");
  EXPECT_EQ(FormatKiloBytes(-5000), "0");
  // INT64_MIN has no positive counterpart in int64, yet it must also read 0.
  EXPECT_EQ(FormatKiloBytes(std::numeric_limits<std::int64_t>::min()), "0");
}
