// Standard error by whole lines: a message written in pieces reaches the descriptor
// as one write once its line ends, and nothing is lost at the end.

#include "ppj/ErrorLines.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>

#ifdef _WIN32
#include <io.h>
#define dup _dup
#define dup2 _dup2
#define fileno _fileno
#else
#include <unistd.h>
#endif

using namespace plugin;

namespace {

// Standard error into a temporary file while it lives.
class CapturedError {
public:
  CapturedError() : FFile(std::tmpfile()), FSaved(dup(2)) { dup2(fileno(FFile), 2); }
  ~CapturedError() {
    dup2(FSaved, 2);
    std::fclose(FFile);
  }
  std::string Text() const {
    std::string text;
    std::rewind(FFile);
    for (int c = std::fgetc(FFile); c != EOF; c = std::fgetc(FFile)) text.push_back(static_cast<char>(c));
    return text;
  }

private:
  std::FILE* FFile;
  int FSaved;
};

TEST(ErrorLines, WritesEachLineWhenItEndsAndTheRestAtTheEnd) {
  CapturedError captured;
  {
    TErrorLines lines;
    std::ostream err(&lines);
    err << "ppj: " << "a.ini" << ':' << 12;
    EXPECT_EQ(captured.Text(), "") << "no part of a line";
    err << ": left out\nppj: b";
    EXPECT_EQ(captured.Text(), "ppj: a.ini:12: left out\n");
    err << "\n" << "no end";
  }
  EXPECT_EQ(captured.Text(), "ppj: a.ini:12: left out\nppj: b\nno end");
}

} // namespace
