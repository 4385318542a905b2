#pragma once
// The preview command: what a plug-in covers on this machine, item by item, found by
// the same collection as the editor's size preview.

#include <iosfwd>
#include <string>

namespace plugin {

struct PreviewOptions {
  std::string Input; // a .ppj or its JSON form
  std::string List;  // empty, or a CSV file to list every file, value and whole key found in
  bool Json = false;    // the report as JSON rather than the table
  bool Entries = false; // the JSON lists the entries too
};
int RunPreview(const PreviewOptions& options, std::ostream& out, std::ostream& err);

} // namespace plugin
