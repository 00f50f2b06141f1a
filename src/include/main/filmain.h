// The configuration's life in the user-interface library: the empty
// configuration at start, the menu state, and saving and closing at the
// end. Stand-ins until they are built: each records its call in the call
// log.
#pragma once

#include <cstdint>

void main_initConfig();
void main_setMenuItems();
void main_saveAndCloseFiles(int32_t ending);
