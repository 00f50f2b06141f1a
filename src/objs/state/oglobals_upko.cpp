// The configuration's single UPKO record.
#include "objs/oglobals.h"

#include <algorithm>
#include <cstring>

#include "objs/fatal.h"
#include "objs/op.h"
#include "objs/records.h"
#include "objs/undo.h"

namespace {

// Stores whichever record it is handed; the count of 1 asserted beforehand makes that the only
// one.
int32_t keepFirst(tagHEADER* record, void* found)
{
    *static_cast<tagHEADER**>(found) = record;
    return 0;
}

} // namespace

// The two forms exclude each other: creating needs a count of 0, fetching a count of 1.
tagHUPKO* _objs_getHUPKOPtr(BOOL create)
{
    int32_t count = op_countObjs(TYPE_HUPKO);
    if (create) {
        LOCALASSERT(count == 0);
        return reinterpret_cast<tagHUPKO*>(undo_saveNew(TYPE_HUPKO));
    }
    LOCALASSERT(count == 1);
    tagHEADER* found = nullptr;
    op_forAllObjects(TYPE_HUPKO, keepFirst, &found);
    return reinterpret_cast<tagHUPKO*>(found);
}

tagHUPKO* objs_getHUPKOPtr()
{
    return _objs_getHUPKOPtr(FALSE);
}

tagHUPKO* objs_getHUPKOPtrWithCreate()
{
    return _objs_getHUPKOPtr(TRUE);
}

// Reads the field in the record, not the process-wide value with the similar name in oglobals.cpp.
int32_t Hupko_getUPKODetailsNeedRefreshing()
{
    return objs_getHUPKOPtr()->lDetailsNeedRefreshing;
}

int32_t Hupko_setUPKODetailsNeedRefreshing(int32_t value)
{
    tagHUPKO* upko = objs_getHUPKOPtr();
    // Must come before the change, so that the undo log holds the old value.
    undo_save(&upko->hdr);
    upko->lDetailsNeedRefreshing = value;
    return value;
}

int32_t getLCflagSet()
{
    return objs_getHUPKOPtr()->chLCFlag == 'Y';
}

void objs_getRecordedUPKOName(char* name, size_t size)
{
    LOCALASSERT(size > 0);
    name[0] = 0;
    // Checked first because objs_getHUPKOPtr asserts without a record; here the name just stays
    // empty.
    if (op_countObjs(TYPE_HUPKO) != 1)
        return;
    // A file may leave the name unterminated: it ends with its field.
    const tagHUPKO* upko = objs_getHUPKOPtr();
    // One place is left for the terminator: an 8-character name with a size of 5 is cut to 4.
    const size_t length = std::min(strnlen(upko->szUpkoName, sizeof upko->szUpkoName), size - 1);
    std::memcpy(name, upko->szUpkoName, length);
    name[length] = 0;
}
