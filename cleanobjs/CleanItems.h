#pragma once
// The clean item of each kind of record.

#include "cleanobjs/CleanObjs.h"

#include <memory>

// An item that holds the record's fields; its Record() gives the record back.
std::unique_ptr<TCleanObj> MakeCleanItem(const plugin::ItemRecord& record);
