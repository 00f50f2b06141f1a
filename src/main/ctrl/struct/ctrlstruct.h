// What the controller structure dialogs share within the folder.
#pragma once

#include <plat/core.h>

// NUMBER_OF_ADAPTERS, NUMBER_OF_SEG_INTER and NUMBER_OF_INTERFACES.
void ctrlstruct_registerCountTemplates(HINSTANCE module);
