#include "main/filmcf.h"

#include "objs/calllog.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/records.h"
#include "objs/undo.h"

void filmain_clearLocalChangesFlag()
{
    if (op_countObjs(TYPE_HUPKO) != 1)
        return;
    tagHUPKO* upko = objs_getHUPKOPtr();
    undo_save(&upko->hdr);
    upko->chLCFlag = 'N';
}

void filmain_offerProductionConfig()
{
    calllog_record("filmain_offerProductionConfig");
}
