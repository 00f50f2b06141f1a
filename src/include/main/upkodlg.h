// The UPKO dialogs' state. Stand-in until the UPKO dialogs are built.
#pragma once

// The UPKO in use is open in multi-user access mode: as set (false at start).
bool dlg_isMultiUserAccess();
bool dlg_setMultiUserAccessStandIn(bool multiUser);
