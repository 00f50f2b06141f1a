// The configuration's life in the user-interface library: the empty
// configuration at start and the menu state. Stand-ins until they are
// built: each records its call in the call log.
#pragma once

#include <cstdint>

void main_initConfig();
void main_setMenuItems();
