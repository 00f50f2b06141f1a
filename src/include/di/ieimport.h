// The frame of one table import: ImportInit, the capture of the input files
// (di/iefiles.h), the reading and applying of the tables, the messages
// (di/ieerrmgr.h), ImportTerm.
#pragma once

#include <cstddef>
#include <cstdint>

#include "objs/ocl.h"

// Behind the hourglass: sets up the record stores, the table descriptors,
// the message list, the key index and the import driver, in this order.
void ImportInit();

// Reads every captured input file, line by line, into the record stores;
// a filter (di/ie.h: ieAddTableToFlagsOcl) limits the tables read. 2 when
// the reading was terminated (a file that cannot be opened or read, a line
// of IE_LINE_LIMIT characters or more, a severe record), else the last
// record's result (0, or 1 when it was not taken). Records read before a
// termination stay in the stores.
int32_t CreateTablesFromInput(OCL filter);
// The threads the next readings read their files on, 1 for the calling
// one alone; 0 (the default) for the machine's cores, at most 4.
void ieSetReadThreads(int32_t threads);
// For tests: the bytes of the parts a long file is read in on several
// threads; 0 (the default) for the reading's own.
void ieSetReadPartBytes(size_t bytes);
// Frees the record stores (deleting their spill files), the message list,
// the key index and the import driver.
void ImportTerm();
