// The dialog templates of the connection dialogs, registered at the
// library's start-up.
#pragma once

#include <plat/core.h>

void connect_registerTemplates(HINSTANCE module);
