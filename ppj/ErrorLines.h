#pragma once
// Standard error written a whole line at a time. The C runtime leaves standard error
// unbuffered, and Windows' writes it a character at a time: under Wine each character
// is then a system call, and thousands of messages take minutes. Whole lines are
// written a few kilobytes at a time, and all that is pending whenever the stream is
// flushed (standard output flushes it first, so the two keep their order).

#include <streambuf>
#include <string>

namespace plugin {

class TErrorLines : public std::streambuf {
public:
  TErrorLines() = default;
  ~TErrorLines() override;
  TErrorLines(const TErrorLines&) = delete;
  TErrorLines& operator=(const TErrorLines&) = delete;

protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* text, std::streamsize count) override;
  int sync() override;

private:
  // Writes the lines that have ended; with `all`, what follows them too.
  void WriteLines(bool all);
  std::string FPending;
};

} // namespace plugin
