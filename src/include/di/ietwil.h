// The remote-copy link files: TWILSPAN command files and site statements
// read into the model's remote-copy links and written from them, and the
// TWILLINK table file alone through the table import and export. An import
// reads the one input file captured for it (di/iefiles.h) inside the
// caller's import frame (ImportInit / ImportTerm) and unit of work, and
// leaves its messages in the frame's message list; an export shows its own
// message boxes.
#pragma once

#include <plat/core.h>

// Each import returns false when it was terminated (the file could not be
// opened or read, or, for site statements, none was found), true
// otherwise; *changed tells whether a link was created or updated.
bool ietwil_importTWILSPAN(bool* changed);
bool ietwil_importOstrell(bool* changed);
bool ietwil_importStandard(bool* changed);

// Each writes the file at the path (created or truncated) and returns
// whether it was written whole.
bool ietwil_exportTWILSPAN(LPCSTR fileName);
bool ietwil_exportOstrell(LPCSTR fileName);
bool ietwil_exportStandard(LPCSTR fileName);
