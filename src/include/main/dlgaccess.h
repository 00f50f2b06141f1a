// The access state that the dialogs keep for the open configuration (the
// cached answer whether a dialog may open for update). Stand-in until the
// dialog base class is built: records its call in the call log.
#pragma once

// Forgets the cached answer and clears the mark; the configuration was closed.
void dlg_resetAccessState();
