// How found names are joined to their folders and how typed folders are trimmed.

#include "cleanobjs/FolderPaths.h"

#include <gtest/gtest.h>

// The cases show the rule: a backslash is added only when the folder is non-empty and ends in
// neither a separator nor a colon. "C:" plus "a.tmp" gives "C:a.tmp", which is relative to that
// drive's current folder, and an empty folder gives the bare name.
TEST(FolderPaths, JoinPathPutsExactlyOneSeparatorAndKeepsRelativePathsRelative) {
  EXPECT_EQ(JoinPath("C:\\Temp", "a.tmp"), "C:\\Temp\\a.tmp");
  EXPECT_EQ(JoinPath("C:\\Temp\\", "a.tmp"), "C:\\Temp\\a.tmp");
  EXPECT_EQ(JoinPath("C:\\", "a.tmp"), "C:\\a.tmp");
  EXPECT_EQ(JoinPath("C:", "a.tmp"), "C:a.tmp") << "a drive's current folder stays one";
  EXPECT_EQ(JoinPath("", "a.tmp"), "a.tmp") << "never the root of the current drive";
}

// Both separator kinds and the drive colon end the folder part, whichever comes last. A UNC path
// keeps its share's backslash, and a bare name has an empty folder part.
TEST(FolderPaths, FolderPartOfEndsAtTheLastSeparatorOrColon) {
  EXPECT_EQ(FolderPartOf("C:\\Windows\\demo.log"), "C:\\Windows\\");
  EXPECT_EQ(FolderPartOf("C:demo.log"), "C:");
  EXPECT_EQ(FolderPartOf("C:\\vtest\\sub/victim.txt"), "C:\\vtest\\sub/");
  EXPECT_EQ(FolderPartOf("\\\\server\\share\\x"), "\\\\server\\share\\");
  EXPECT_EQ(FolderPartOf("demo.log"), "");
}

// Every trailing separator is removed, a doubled one included, unless what is left is a root.
// "C:\" and "\" keep theirs, because "C:" alone would be the drive's current folder.
TEST(FolderPaths, WithoutFinalSeparatorKeepsTheSeparatorOfARoot) {
  EXPECT_EQ(WithoutFinalSeparator("C:\\Temp\\"), "C:\\Temp");
  EXPECT_EQ(WithoutFinalSeparator("C:\\Temp\\\\"), "C:\\Temp");
  EXPECT_EQ(WithoutFinalSeparator("C:\\Temp"), "C:\\Temp");
  EXPECT_EQ(WithoutFinalSeparator("C:\\"), "C:\\");
  EXPECT_EQ(WithoutFinalSeparator("\\"), "\\");
  EXPECT_EQ(WithoutFinalSeparator("\\\\server\\share\\"), "\\\\server\\share");
  EXPECT_EQ(WithoutFinalSeparator(""), "");
}
