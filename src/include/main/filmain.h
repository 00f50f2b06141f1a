// The configuration's life in the user-interface library: the empty
// configuration at start, the menu state, and saving and closing at the
// end. Stand-ins until they are built: each records its call in the call
// log.
#pragma once

#include <cstdint>

void main_initConfig();
void main_setMenuItems();
void main_saveAndCloseFiles(int32_t ending);
// Reopens the configuration file for update: 1 with update access, 0 when
// only read access was given (the user has been told). The stand-in
// records its call and gives the result set for it (1 at start).
int32_t filmain_reopenCFGFileForUpdate();
void filmain_setReopenStandInResult(int32_t result);
