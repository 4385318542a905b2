#include "rules/NameCase.h"

#include <gtest/gtest.h>

using namespace plugin;

// Each row: two names, and whether a file system that folds case takes them for one.
TEST(NameCase, NamesInOtherCaseAreOneNameBeyondAToZToo) {
  const struct {
    const char* A;
    const char* B;
    bool OneName;
  } names[] = {
      {"FIREFOX", "firefox", true},
      {"\xC3\x84rger \xC3\x80\xC3\x9E", "\xC3\xA4rger \xC3\xA0\xC3\xBE", true}, // ÄRGER ÀÞ
      {"\xC3\x97", "\xC3\xB7", false},                                           // × and ÷ are no letters
      {"\xC5\x81\xC3\x93\x44\xC5\xB9", "\xC5\x82\xC3\xB3\x64\xC5\xBA", true},    // ŁÓDŹ
      {"\xC4\xB2\xC5\x87\xC5\xB6", "\xC4\xB3\xC5\x88\xC5\xB7", true},            // Ĳ Ň Ŷ, each span
      {"\xC5\xB8", "\xC3\xBF", true},                                            // Ÿ and ÿ
      {"\xC3\x9F", "ss", false},                                                 // ß stays
      {"\xCE\xA3\xCE\x9F\xCE\xA6\xCE\x8A\xCE\x91", "\xCF\x83\xCE\xBF\xCF\x86\xCE\xAF\xCE\xB1", true}, // ΣΟΦΊΑ
      {"\xCE\x86\xCE\x8C\xCE\x8F", "\xCE\xAC\xCF\x8C\xCF\x8E", true},            // ΆΌΏ
      {"\xCF\x82", "\xCF\x83", true},                                            // final sigma
      {"\xD0\x94\xD0\x9E\xD0\x9C \xD0\x81\xD0\x8F", "\xD0\xB4\xD0\xBE\xD0\xBC \xD1\x91\xD1\x9F", true}, // ДОМ ЁЏ
      {"\xD1\xA2\xD2\x8A\xD3\x81\xD3\x80", "\xD1\xA3\xD2\x8B\xD3\x82\xD3\x8F", true}, // Ѣ Ҋ Ӂ Ӏ
      {"\xD0\x90", "A", false},                                                  // Cyrillic A is not Latin
      {"a\xC3", "A\xC3", true},                                                  // a stray byte stays
      {"a\xC3", "a\xC3\xA4", false},
  };
  for (const auto& n : names)
    EXPECT_EQ(CaseFolded(n.A) == CaseFolded(n.B), n.OneName) << n.A << " / " << n.B;
}
