#pragma once
// The plug-in file on disk, read into and written from the document's records.

#include "plugin/PlugInRecords.h"

#include <string>

// Reads the file: the header and the complete items before any damage. Throws as
// TFileStream::OpenRead does when the file cannot be opened.
plugin::PlugInReadResult ReadPlugInFile(const std::string& path, plugin::PlugInRecords& records);

// Writes the plug-in into a new file beside `path` and puts it in place of `path`
// only once it is complete, so a failure never destroys the file there before.
// Throws "Cannot create file "%s". %s" on failure, and "Cannot write "%s": it is a
// folder." for a folder or a link to one, which is left as it is.
void SavePlugInFile(const std::string& path, const plugin::PlugInRecords& records);
