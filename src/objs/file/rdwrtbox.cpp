#include "rdwrtbox.h"

#include <plat/msgbox.h>

#include "objsbox.h"

void rdwrtbox_warn(LPCSTR text)
{
    MessageBeep(MB_OK);
    objsbox_warn(nullptr, text);
}

void rdwrtbox_debug(LPCSTR text)
{
    MessageBox(nullptr, text, "Debug", MB_OK);
}
