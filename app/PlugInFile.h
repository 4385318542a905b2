#pragma once
// Reading and writing whole plug-in files with the clean item classes.

#include "cleanobjs/CleanItems.h"
#include "plugin/PlugInRecords.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The items' records, texts too long for the file included, which the checks read.
plugin::PlugInRecords RecordsOfPlugIn(const plugin::PlugInHeader& header,
                                      const std::vector<TCleanObj*>& items);
// The item's description, as the main window's list shows it.
std::string DescribeItem(const TCleanObj& item);

// Reads the plug-in from the stream, handing every item read to `append` in order, so
// the items before any damage are kept.
plugin::PlugInReadResult ReadPlugInItems(TStream& stream,
                                         const std::function<void(std::unique_ptr<TCleanObj>)>& append);

// Writes the header and then each item's kind byte and record.
void WritePlugInItems(TStream& stream, const plugin::PlugInHeader& header,
                      const std::vector<TCleanObj*>& items);

// Writes the plug-in into a new file beside `path` and puts it in place of `path`
// only once it is complete, so a failure never destroys the file there before.
// Throws "Cannot create file "%s". %s" on failure, and "Cannot write "%s": it is a
// folder." for a folder or a link to one, which is left as it is.
void SavePlugInFile(const std::string& path, const plugin::PlugInHeader& header,
                    const std::vector<TCleanObj*>& items);
