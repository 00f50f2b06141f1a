#include "di/ieimport.h"

#include "di/ie.h"
#include "di/ieerrmgr.h"
#include "di/iehash.h"
#include "di/import.h"
#include "di/tmgr.h"
#include "objs/utilwin.h"

namespace {

constexpr int32_t WAIT_CURSOR = 32514;

} // namespace

void ImportInit()
{
    ScopedCursor wait(WAIT_CURSOR);
    tmgrInitTables();
    ieLoadCatalogue();
    ieErrMgr_init();
    ieHashTbl_init();
    import_init();
}

void ImportTerm()
{
    tmgrFreeTables();
    ieErrMgr_term();
    ieHashTbl_terminate();
    import_terminate();
}
