#include "di/gen.h"

#include "objs/fatal.h"
#include "objs/oglobals.h"
#include "objs/op.h"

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
