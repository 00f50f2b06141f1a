#include "hi/rhresult.h"

#include "hi/rhcallpath.h"
#include "hi/rhcalls.h"
#include "hi/rhhrb.h"
#include "hi/rhtrans.h"
#include "objs/fatal.h"
#include "objs/imt.h"
#include "objs/lebytes.h"
#include "objs/op.h"

namespace {

constexpr int32_t TRACE_RECORDS = 40000;

// A reply read record by record.
struct ResultArea {
    uint8_t* buffer = nullptr; // an output buffer, records from IOBUF_RECORDS_OFFSET
    uint32_t dataSize = 0;
    uint32_t position = 0;
    bool broken = false; // a record not whole within the data was passed over
};

ResultArea g_copy;
ResultArea g_discovery;

void startOver(ResultArea& area)
{
    area.dataSize = area.buffer != nullptr ? le_get32(area.buffer + IOBUF_HRB_OFFSET + HRB_DATA_SIZE) : 0;
    area.position = 0;
    area.broken = false;
}

void release(ResultArea& area)
{
    op_freeMem(area.buffer);
    area = ResultArea{};
}

// The record at the position, or null at the end. A record that does not
// lie whole within the data is the host's: traced, and the rest of the
// area passed over, which the next read reports.
const uint8_t* current(ResultArea& area)
{
    if (area.position >= area.dataSize)
        return nullptr;
    const uint8_t* record = area.buffer + IOBUF_RECORDS_OFFSET + area.position;
    const uint32_t left = area.dataSize - area.position;
    if (left >= HOMREC_HEADER && rhHOMRecLength(record) >= HOMREC_HEADER && rhHOMRecLength(record) <= left)
        return record;
    obuTrace(TRACE_RECORDS, __FILE__, __LINE__, "HOM record at offset %04lx is not whole within the data",
             static_cast<unsigned long>(area.position));
    area.position = area.dataSize;
    area.broken = true;
    return nullptr;
}

int32_t next(ResultArea& area, int32_t* result, void* lh, uint32_t size)
{
    const uint8_t* record = current(area);
    if (area.broken) {
        area.broken = false;
        *result = -1;
        return RH_RC_BAD_HOST_DATA;
    }
    if (record == nullptr) {
        *result = 0;
        if (size >= sizeof(int32_t))
            le_put32(static_cast<uint8_t*>(lh), static_cast<uint32_t>(-1));
        return -1;
    }
    const uint32_t at = area.position;
    area.position += rhHOMRecLength(record);
    const int32_t type = rh_translateHOMRecInto(record, lh, size);
    if (type == -1) {
        obuTrace(TRACE_RECORDS, __FILE__, __LINE__, "unrecognized HOM record at offset %04lx",
                 static_cast<unsigned long>(at));
        *result = -1;
        return -2;
    }
    *result = type;
    return 0;
}

} // namespace

uint32_t rhCpy_call(uint8_t* request, uint32_t parameterLength)
{
    LOCALASSERT(g_copy.buffer == nullptr);
    g_copy = ResultArea{};
    const int32_t showAll = getShowAllMsgs();
    setShowAllMsgs(0);
    rhKeepOutputOnError();
    const uint32_t rc = rhCallHOMWithOutput(request, parameterLength, &g_copy.buffer, 1);
    setShowAllMsgs(showAll);
    if (g_copy.buffer == nullptr)
        return rc;
    const uint8_t* hrb = g_copy.buffer + IOBUF_HRB_OFFSET;
    const uint32_t returnCode = le_get32(hrb + HRB_RETURN_CODE);
    if (returnCode != 0 && returnCode != 4)
        return rc;
    if (le_get32(hrb + HRB_MSG_NR) != 0)
        rh_callDiDisplayHIError(static_cast<int32_t>(rc));
    startOver(g_copy);
    return rc;
}

void rhCpy_resetHOBOffset()
{
    g_copy.position = 0;
    g_copy.broken = false;
}

int32_t rhCpyResultNext(int32_t* result, void* record, uint32_t size)
{
    return next(g_copy, result, record, size);
}

void rhCpyResultRelease()
{
    release(g_copy);
}

// The device records of the area are not expanded yet: the buffer is kept
// as it came.
void rhNubo_SetHOMArea(uint8_t** area)
{
    LOCALASSERT(area != nullptr && *area != nullptr);
    g_discovery.buffer = *area;
    rhNubo_ResetHOMArea();
}

void rhNubo_ClearHOMArea()
{
    g_discovery = ResultArea{};
}

void rhNubo_ResetHOMArea()
{
    startOver(g_discovery);
    for (const uint8_t* record = current(g_discovery);
         record != nullptr &&
         (rhMemEqual(record, "LSHI", 4) || rhMemEqual(record, "LSRI", 4) || rhMemEqual(record, "LSCI", 4));
         record = current(g_discovery))
        g_discovery.position += rhHOMRecLength(record);
}

int32_t rhNubo_NextHOMRecord(int32_t* result, void* record, uint32_t size)
{
    return next(g_discovery, result, record, size);
}
