#pragma once
// The plug-in file on disk, and the clean items that a preview runs, made from the
// document's records.

#include "cleanobjs/CleanObjs.h"
#include "plugin/PlugInRecords.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// Reads the file: the header and the complete items before any damage. Throws as
// TFileStream::OpenRead does when the file cannot be opened.
plugin::PlugInReadResult ReadPlugInFile(const std::string& path, plugin::PlugInRecords& records);

// Writes the plug-in into a new file beside `path` and puts it in place of `path`
// only once it is complete, so a failure never destroys the file there before.
// Throws "Cannot create file "%s". %s" on failure, and "Cannot write "%s": it is a
// folder." for a folder or a link to one, which is left as it is.
void SavePlugInFile(const std::string& path, const plugin::PlugInRecords& records);

// An item that holds the record's fields, for a run of its own.
std::unique_ptr<TCleanObj> ItemOfRecord(const plugin::ItemRecord& record);

// ppj's commands read and write plug-ins through the clean items still, until they too
// take the records.
plugin::ItemKind KindOfItem(const TCleanObj& item);
plugin::ItemRecord RecordOfItem(const TCleanObj& item);
std::string DescribeItem(const TCleanObj& item);
// Reads the plug-in from the stream, handing every item read to `append` in order,
// as it is read, so the items before any damage are kept.
plugin::PlugInReadResult ReadPlugInItems(TStream& stream,
                                         const std::function<void(std::unique_ptr<TCleanObj>)>& append);
// Writes the header and then each item's kind byte and record.
void WritePlugInItems(TStream& stream, const plugin::PlugInHeader& header,
                      const std::vector<TCleanObj*>& items);
