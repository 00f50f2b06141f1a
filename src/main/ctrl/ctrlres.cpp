#include "main/ctrl/ctrlres.h"

#include "cusmall.h"

void ctrl_registerTemplates(HINSTANCE module)
{
    cudialog_registerTemplates(module);
    cuchoose_registerTemplates(module);
    cuadd_registerTemplate(module);
    cuinternal_registerTemplate(module);
}
