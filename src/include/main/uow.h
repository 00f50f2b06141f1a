// Units of work. Stand-in until units of work are built: records its call
// in the call log.
#pragma once

// Commits the unit kept for the Undo menu.
void uow_commitMenuUOW();
