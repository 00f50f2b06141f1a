#include "main/compare/compareres.h"

#include "main/compare/kwbcomp.h"
#include "main/mismatch/resolution.h"

void compare_registerTemplates(HINSTANCE module)
{
    kwbcomp_registerDialogTemplate(module);
    kwbcomp_registerOptionTemplate(module);
    kwbcomp_registerOutputTemplate(module);
    mcf_registerSummaryTemplate(module);
}
