#include "main/status/statusres.h"

#include "statusdlgs.h"
#include "statustabs.h"

void status_registerTemplates(HINSTANCE module)
{
    focushost_registerTemplate(module);
    skeldacmd_registerTemplate(module);
    opsprefs_registerTemplate(module);
    sysstatus_registerTemplate(module);
    statustabs_registerSummaryTemplate(module);
    statustabs_registerChpidPortTemplates(module);
    statustabs_registerDeviceTemplates(module);
}
