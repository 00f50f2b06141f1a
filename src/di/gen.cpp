/*
 * Deletes records and shows message boxes. Before a record is deleted it is taken out of the
 * selected list, the current selection and the goto object, so that none of these still refers to
 * it.
 */
#include "di/gen.h"

#include <plat/msgbox.h>
#include <plat/wm.h>

#include "objs/fatal.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/utilwin.h"

void gen_deleteObject(tagHEADER* record)
{
    LOCALASSERT(record != nullptr);
    removeOCLSelected(record);
    if (getCurSelection() == record)
        setCurSelection(nullptr);
    if (getGotoObject() == record)
        setGotoObject(nullptr);
    op_delete(record);
}

void gen_messageWarning(LPCSTR text)
{
    util_appMessageBox(text, MB_OK | MB_ICONWARNING);
}

void gen_messageInfo(LPCSTR text)
{
    MessageBox(GetActiveWindow(), text, oglobals_getAppName(), MB_OK | MB_ICONINFORMATION);
}
