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

TEST(ErrorLines, WritesWholeLinesInChunksAndAllOnAFlushOrAtTheEnd) {
  const std::string line = "ppj: a.ini:12: left out: a reason of some length\n";
  CapturedError captured;
  {
    TErrorLines lines;
    std::ostream err(&lines);
    err << "ppj: " << "a.ini" << ':' << 12 << ": left out: a reason of some length\n";
    EXPECT_EQ(captured.Text(), "") << "one line is held";
    std::string many;
    while (many.size() < 8192) many += line;
    err << many << "ppj: b";
    EXPECT_EQ(captured.Text(), line + many) << "whole lines, none in part";
    err << std::flush;
    EXPECT_EQ(captured.Text(), line + many + "ppj: b");
    err << "\nno end";
  }
  EXPECT_EQ(captured.Text().substr(captured.Text().size() - 13), "ppj: b\nno end");
}

} // namespace
