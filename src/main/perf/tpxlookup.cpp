#include "tpxlookup.h"

#include "di/gen.h"
#include "di/tpxclient.h"
#include "objs/imt.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"

TpxLookup tpxlookup_run(const char* where, const std::function<void()>& lookup)
{
    try {
        lookup();
    } catch (TpxCancelException* e) {
        delete e;
        return TpxLookup::cancelled;
    } catch (TpxWbrConnectionException* e) {
        imt_printf("%s: %s", where, e->getMessage());
        delete e;
        gen_messageWarning(RingString(MSGID_CONNECTION_TO_TPX_DISTRIBUTED_DATA));
        return TpxLookup::unreachable;
    } catch (TpxException* e) {
        imt_printf("%s: %s", where, e->getMessage());
        delete e;
    }
    return TpxLookup::done;
}

void tpxlookup_runPart(const char* where, const std::function<void()>& lookup)
{
    try {
        lookup();
    } catch (TpxWbrMessageException* e) {
        imt_printf("%s: %s", where, e->getMessage());
        delete e;
    }
}
