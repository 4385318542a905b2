#pragma once
// The last word of a run that a failure no command foresaw ended (memory run out, a
// library's error): one line naming the file and the problem in plain words, so that
// no error escapes as a crash.

#include <string>

namespace plugin {

// The line for the exception being handled; call it inside a catch block.
std::string FailureLine(const std::string& file);

} // namespace plugin
