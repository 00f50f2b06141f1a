#include "main/compare/compareres.h"

#include "main/compare/kwbcomp.h"

void compare_registerTemplates(HINSTANCE module)
{
    kwbcomp_registerDialogTemplate(module);
    kwbcomp_registerOptionTemplate(module);
    kwbcomp_registerOutputTemplate(module);
}
