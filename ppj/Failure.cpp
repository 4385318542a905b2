/*
 * Turns the exception being handled into one line, "ppj: FILE: PROBLEM", with the kinds sorted
 * from most to least particular.
 */
#include "ppj/Failure.h"

#include "plugin/JsonForm.h"

#include <new>
#include <stdexcept>
#include <system_error>

namespace plugin {

std::string FailureLine(const std::string& file) {
  std::string problem;
  try {
    // Rethrows the active exception so the handlers below can sort it; with none active,
    // std::terminate is called.
    throw;
  } catch (const std::bad_alloc&) {
    problem = "not enough memory to handle it";
  } catch (const TextFormError& error) {
    problem = error.what();
  } catch (const std::system_error& error) {
    problem = error.code().message();
  } catch (const std::exception& error) {
    problem = std::string("it cannot be handled: ") + error.what();
  } catch (...) {
    problem = "it cannot be handled";
  }
  // Line breaks become spaces so the message stays on one line.
  for (char& c : problem)
    if (c == '\n' || c == '\r') c = ' ';
  return "ppj: " + file + ": " + problem + "\n";
}

} // namespace plugin
