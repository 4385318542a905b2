/*
 * Exercises the path rules that plug-in items are judged by. They cover which paths count as full
 * folder paths, which masks and found names stay inside their folder, and which paths and masks
 * Windows reads otherwise than written. They also cover how a double-byte code page moves where
 * separators fall. Each failing case streams its input so the string that broke is named.
 */
#include "plugin/PathRules.h"

#include <gtest/gtest.h>

// A full path needs a drive letter with a backslash, or a server and share. The listed forms are
// refused: drive-relative, rooted without a drive, relative, dot-segment, device and forward-slash
// paths. Dots and blanks inside a segment name, as in "a.." or " b", are kept.
TEST(PathRules, AFullPathIsADriveRootOrAShareAndNothingRelativeDottedOrADevice) {
  for (const char* full : {"C:\\", "c:\\Temp", "Z:\\a\\b", "\\\\server\\share",
                           "\\\\server\\share\\", "\\\\server\\share\\dir\\f.txt",
                           "C:\\a..\\b", "C:\\.tmp\\x", "C:\\a\\file..txt", "C:\\a\\ b"})
    EXPECT_TRUE(IsFullPath(full)) << full;
  for (const char* partial :
       {"", "\\", "\\*.*", "C:", "C:Temp", "Temp", "Temp\\x", "1:\\x", "\\\\", "\\\\server",
        "\\\\server\\", "\\\\\\share", ".\\x", "..\\x",
        // Dot segments lead out of the folder that the path shows.
        "C:\\a\\..", "C:\\a\\..\\b", "C:\\a\\.\\b", "C:\\a\\...\\b", "C:\\a\\.. \\b", "C:\\a/../b",
        "C:\\..", "\\\\server\\share\\..\\other", "\\\\server\\..\\x",
        // Devices, pipes and raw volumes.
        "\\\\?\\C:\\x", "\\\\.\\C:", "\\\\.\\pipe\\x", "\\\\?\\UNC\\server\\share",
        "\\\\?/C:/x", "\\\\server/share"})
    EXPECT_FALSE(IsFullPath(partial)) << partial;
}

// A mask leads elsewhere when it holds a separator or is exactly "." or "..", while "..." and ""
// stay in their own folder. A found name is held to a stricter rule, so "..." and trailing dots or
// blanks are refused.
TEST(PathRules, MasksAndFoundNamesThatLeadElsewhereAreToldApart) {
  for (const char* other : {"..\\*.log", "a\\*.tmp", "a/*.tmp", "..", ".", "\\*"})
    EXPECT_TRUE(MaskNamesAnotherFolder(other)) << other;
  for (const char* own : {"*.tmp", "*", "file..txt", "...", ".tmp", ""})
    EXPECT_FALSE(MaskNamesAnotherFolder(own)) << own;

  // Opened by its path, a name ending in a dot or a blank is another entry: "..." is
  // the folder itself.
  for (const char* elsewhere : {".", "..", "...", "x\\..\\..", "a/b", "C:x", "a:stream", "a.log ", "a.log."})
    EXPECT_FALSE(IsPlainEntryName(elsewhere)) << elsewhere;
  for (const char* plain : {"a.tmp", "file..txt", ".hidden", " a.tmp", "a .tmp"})
    EXPECT_TRUE(IsPlainEntryName(plain)) << plain;
}

// A trailing dot or blank on any segment, the share name included, marks a path Windows opens
// under another name, while a leading blank does not. For masks, trailing dots or blanks and the
// characters <, > and the double quote change the reading.
TEST(PathRules, PathsAndMasksThatWindowsReadsAsOthersAreToldApart) {
  for (const char* changed : {"C:\\t\\report.docx ", "C:\\t\\old.txt.", "C:\\t\\dir.\\a",
                              "C:\\t\\dir \\a", "C:\\. .\\a", "%WINDOWS%\\Installer \\Foo",
                              "C:\\t\\Installer..\\Foo", "\\\\server\\share.\\a"})
    EXPECT_TRUE(HasNameTheSystemChanges(changed)) << changed;
  for (const char* kept : {"C:\\", "C:\\t\\", "C:\\t\\a.b\\c", "C:\\t\\ a\\b", "\\\\server\\share\\",
                           "%WINDOWS%\\Temp"})
    EXPECT_FALSE(HasNameTheSystemChanges(kept)) << kept;

  for (const char* otherwise : {"*.", "*.*.", "*.* ", "* ", "<", "*>", "a\"b", "*.log."})
    EXPECT_TRUE(MaskTheSystemReadsOtherwise(otherwise)) << otherwise;
  for (const char* own : {"*.tmp", "*", "?*", ".tmp", "a b.log", ""})
    EXPECT_FALSE(MaskTheSystemReadsOtherwise(own)) << own;
}

// With the lead-byte table passed, the byte after a lead byte belongs to the same character, so
// its 0x5C splits nothing. Without the table, every 0x5C is a separator.
TEST(PathRules, InADoubleByteCodePageASecondByteIsNoSeparator) {
  // Code page 932 begins double-byte characters with 0x81 to 0x9F and 0xE0 to 0xFC;
  // "\x95\x5C" is one character whose second byte is that of "\\".
  TLeadBytes cp932;
  cp932.AddRange(0x81, 0x9F);
  cp932.AddRange(0xE0, 0xFC);
  const std::string character = "\x95\x5C";

  EXPECT_TRUE(IsFullPath("C:\\a" + character + "..\\b", cp932)) << "one segment, not a \"..\" one";
  EXPECT_FALSE(IsFullPath("C:\\a" + character + "..\\b")) << "a single-byte reading is stricter";
  EXPECT_FALSE(IsFullPath("C:\\" + character + "\\..\\b", cp932)) << "a real separator after it";
  EXPECT_FALSE(MaskNamesAnotherFolder("*" + character + ".txt", cp932) );
  EXPECT_TRUE(MaskNamesAnotherFolder("*" + character + ".txt"));
  EXPECT_TRUE(IsPlainEntryName(character + ".txt", cp932));
  EXPECT_TRUE(IsFullPath("C:\\\x95", cp932))
      << "a lead byte at the very end stays a byte of its own";
}
