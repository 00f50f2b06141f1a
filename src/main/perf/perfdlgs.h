// The templates of the performance dialogs, registered with the library's
// resources.
#pragma once

#include <plat/core.h>

void tpxcred_registerTemplate(HINSTANCE module);
void partperf_registerTemplate(HINSTANCE module);
void partsel_registerTemplate(HINSTANCE module);
void ssidlcu_registerTemplate(HINSTANCE module);
