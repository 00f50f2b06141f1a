#include "main/perf/perfres.h"

#include "perfdlgs.h"

void perf_registerTemplates(HINSTANCE module)
{
    tpxcred_registerTemplate(module);
    partperf_registerTemplate(module);
    partsel_registerTemplate(module);
    ssidlcu_registerTemplate(module);
}
