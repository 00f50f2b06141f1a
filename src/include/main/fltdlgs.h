// The object-list dialogs. Stand-in until the list dialogs are built: it
// records its call in the call log.
#pragma once

// When an object-list dialog is open, drops the rows of deleted objects,
// reloads its cache and shows the count; nothing otherwise.
void fltdlgs_updateActiveList();
