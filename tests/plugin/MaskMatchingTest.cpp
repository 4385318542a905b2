// Which masks find every file of a folder, as the systems' directory searches read them.

#include "plugin/MaskMatching.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {
using Cases = std::vector<std::pair<const char*, const char*>>;
}

// Each case pairs a mask with the reason the directory search reads it as matching every name, and
// a failure streams both so the broken rule is named.
TEST(MaskMatching, MasksThatFindEveryFile) {
  // The braced list is a temporary Cases vector that the range-for keeps alive for the whole loop,
  // and each pair binds to mask and why.
  for (const auto& [mask, why] : Cases{
           {"*", "any name"},
           {"**", "stars in a row are one"},
           {"*.*", "the search takes it for \"*\""},
           {"*.**", "Windows reads the dot before a star as a dot or nothing"},
           {"?*", "every name has a first character"},
           {"*?", "a question mark at the end of a name matches nothing on Windows"},
           {"*.", "Win32 drops the final dot"},
           {"* ", "Win32 drops the final blank"},
           {"*.*.", "Win32 drops the final dot, which leaves \"*.*\""},
           {"*.* ", "Win32 drops the final blank, which leaves \"*.*\""},
           {"*. .", "final dots and blanks go together"},
           {"????????.???", "every file is found by its 8.3 short name"},
           {"*.???", "a short name has at most three characters after its dot"},
           {"<", "Wine reads the DOS star as a star"},
           {">*", "Wine reads the DOS question mark as a question mark"},
       })
    EXPECT_TRUE(MatchesEveryName(mask)) << mask << ": " << why;
}

// Each mask must miss at least one name, and the reason gives a kind of name it misses or says why
// nothing is left to match.
TEST(MaskMatching, MasksThatMissSomeFile) {
  for (const auto& [mask, why] : Cases{
           {"*.tmp", "a literal name part"},
           {"a*", "a literal first character"},
           {"?", "names of two characters"},
           {"??", "names of three characters"},
           {"????????", "names with a dot"},
           {"*.?", "short names with two characters after the dot"},
           {"*.??", "short names with three characters after the dot"},
           {"* *", "names without a blank: only final blanks are dropped"},
           {"\"", "a DOS dot alone matches no name"},
           {"", "no mask"},
           {"...", "nothing is left once the final dots are dropped"},
       })
    EXPECT_FALSE(MatchesEveryName(mask)) << mask << ": " << why;
}

// A thousand stars must match everything, while one blank between two runs of 500 must flip the
// answer, so collapsing runs of stars is not enough to decide it.
TEST(MaskMatching, ALongMaskOfWildcardsIsAnsweredWithoutBacktracking) {
  // Masks are up to a thousand characters; matched naively, stars in a row take time
  // that grows with the power of their number.
  EXPECT_TRUE(MatchesEveryName(std::string(1000, '*')));
  EXPECT_FALSE(MatchesEveryName(std::string(500, '*') + " " + std::string(500, '*')))
      << "a blank within the mask is one that every name must hold";
}
