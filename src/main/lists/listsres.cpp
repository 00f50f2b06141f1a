/*
 * Passes one module handle on to the two template registration calls.
 */
#include "main/listsres.h"

#include "main/choosecols.h"
#include "main/savedlist.h"

void lists_registerTemplates(HINSTANCE module)
{
    choosecols_registerTemplate(module);
    textopts_registerTemplate(module);
}
