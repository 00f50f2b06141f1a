// The frame of one table import: ImportInit, the capture of the input files
// (di/iefiles.h), the reading and applying of the tables, the messages
// (di/ieerrmgr.h), ImportTerm.
#pragma once

// Behind the hourglass: sets up the record stores, the table descriptors,
// the message list, the key index and the import driver, in this order.
void ImportInit();
// Frees the record stores (deleting their spill files), the message list,
// the key index and the import driver.
void ImportTerm();
