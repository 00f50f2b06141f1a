#include "main/connect/connectres.h"

#include "main/connect/linkaddress.h"

void connect_registerTemplates(HINSTANCE module)
{
    linkaddr_registerTemplate(module);
}
