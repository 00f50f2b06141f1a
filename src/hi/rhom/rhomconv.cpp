/*
 * Converts request blocks and streams of records in place between the host's and the workstation's
 * form. rhomConvertStream walks the records one after another: it works out the length, finds the
 * format with rhomFindConverter, checks that the type may travel that way and hands the record to
 * rhomConvertRecord. rhomConvertRecords and rhomServeRecords are the same walk seen from the
 * workstation's and the host's side. rhomConvertHRB needs no walk, as one fixed field list covers
 * the block.
 */
#include "hi/rhomconv.h"

#include <cstring>

#include "hi/rhhrb.h"
#include "objs/lebytes.h"
#include "rhomdc.h"
#include "rhomrec.h"

namespace {

// The request block's fields that are converted, in this order; the rest
// (DAI fields, token, reserved areas) travel as they are.
constexpr HOMField HRB_FIELDS[] = {
    T(HRB_ID, 4),
    I4(HRB_LENGTH),
    T(HRB_USE_UPKO, HRB_USE_UPKO_LEN),
    T(52, 1),
    I4(HRB_FUNCTION),
    I4(HRB_OBJ_CODE),
    T(HRB_OBJ_NAME, HRB_NAME_LEN),
    I4(HRB_OBJ_NR),
    groups(I4(HRB_OBJ_PATH + HRB_PATH_CODE), HRB_PATH_ENTRIES, HRB_ENTRY_SIZE),
    groups(T(HRB_OBJ_PATH + HRB_PATH_NAME, HRB_NAME_LEN), HRB_PATH_ENTRIES, HRB_ENTRY_SIZE),
    groups(I4(HRB_OBJ_PATH + HRB_PATH_NR), HRB_PATH_ENTRIES, HRB_ENTRY_SIZE),
    T(HRB_SCSI_NAME, HRB_SCSI_NAME_LEN),
    I4(HRB_SOBJ_CODE),
    T(HRB_SOBJ_NAME, HRB_NAME_LEN),
    I4(HRB_SOBJ_NR),
    groups(I4(HRB_SOBJ_PATH + HRB_PATH_CODE), HRB_PATH_ENTRIES, HRB_ENTRY_SIZE),
    groups(T(HRB_SOBJ_PATH + HRB_PATH_NAME, HRB_NAME_LEN), HRB_PATH_ENTRIES, HRB_ENTRY_SIZE),
    groups(I4(HRB_SOBJ_PATH + HRB_PATH_NR), HRB_PATH_ENTRIES, HRB_ENTRY_SIZE),
    groups(I4(HRB_QUAL + HRB_QUAL_CODE), HRB_QUAL_ENTRIES, HRB_ENTRY_SIZE),
    groups(T(HRB_QUAL + HRB_QUAL_NAME, HRB_NAME_LEN), HRB_QUAL_ENTRIES, HRB_ENTRY_SIZE),
    groups(I4(HRB_QUAL + HRB_QUAL_NR), HRB_QUAL_ENTRIES, HRB_ENTRY_SIZE),
    I4(HRB_SCOPE),
    I4(HRB_OBJ_COUNT),
    T(HRB_TRACE_FLAG, 1),
    T(HRB_APPLICATION, HRB_APPLICATION_LEN),
    T(620, 8, 2),
    I4(HRB_DATA_NR, 6),
    I4(724, 3),
    T(HRB_FORCE_FLAG, 1, 5),
    I4(HRB_WS_VERSION, 2),
};

bool typeBelow(const uint8_t* record, const char* type)
{
    return std::memcmp(record, type, 4) < 0;
}

} // namespace

// A binary search, so rhomConverterTable must stay sorted by the byte order of its 4-character
// types; an entry out of place may not be found. The record's type must already be in local form.
// When nothing matches, the entry is null and the result -1.
int32_t rhomFindConverter(const uint8_t* record, const HOMRecordFormat** entry)
{
    const HOMRecordFormat* low = rhomConverterTable;
    const HOMRecordFormat* high = rhomConverterTable + rhomConverterCount;
    while (low < high) {
        const HOMRecordFormat* mid = low + (high - low) / 2;
        const int order = std::memcmp(record, mid->type, 4);
        if (order == 0) {
            *entry = mid;
            return 0;
        }
        if (typeBelow(record, mid->type))
            high = mid;
        else
            low = mid + 1;
    }
    *entry = nullptr;
    return -1;
}

uint32_t rhomConvertRecords(uint8_t* stream, uint32_t length, int32_t direction)
{
    return rhomConvertStream(stream, length, direction == RHOM_TO_LOCAL, false);
}

uint32_t rhomServeRecords(uint8_t* stream, uint32_t length, int32_t direction)
{
    return rhomConvertStream(stream, length, direction == RHOM_TO_LOCAL, true);
}

// Stops at the first bad record and returns its code; the records before it stay converted, so a
// failed stream is in mixed form. An empty stream is fine.
uint32_t rhomConvertStream(uint8_t* stream, uint32_t length, bool toLocal, bool serving)
{
    uint32_t offset = 0;
    while (offset < length) {
        uint8_t* record = stream + offset;
        const uint32_t left = length - offset;
        if (left < HOMREC_HEADER)
            return RHOM_CONV_BAD_LENGTH;
        // The length is converted in a copy, so the record's own length field is still unconverted
        // when rhomConvertRecord gets it. The type is converted in place, since the search below
        // needs it in local form.
        uint8_t lengthField[4];
        std::memcpy(lengthField, record + HOMREC_LENGTH, 4);
        if (toLocal) {
            rhomFieldConv().i32(lengthField);
            rhomFieldConv().sna(reinterpret_cast<char*>(record), 4);
        }
        const uint32_t recordLength = le_get32(lengthField);
        // The lower bound also keeps the walk moving, as a length of 0 would visit the same record
        // forever.
        if (recordLength < HOMREC_HEADER || recordLength > left)
            return RHOM_CONV_BAD_LENGTH;
        const HOMRecordFormat* format = nullptr;
        if (rhomFindConverter(record, &format) != 0)
            return RHOM_CONV_UNKNOWN_TYPE;
        // Converting to local form means a reply at the workstation but a request at the host's
        // side. So toLocal with serving needs HOMTRAVEL_TO_HOST, and neither of them set needs it
        // too.
        const uint8_t needed = toLocal != serving ? HOMTRAVEL_TO_LOCAL : HOMTRAVEL_TO_HOST;
        if (!(format->travels & needed))
            return RHOM_CONV_NO_CONVERTER;
        const uint32_t rc = rhomConvertRecord(*format, record, recordLength, toLocal, serving);
        if (rc != RHOM_CONV_OK)
            return rc;
        offset += recordLength;
    }
    return RHOM_CONV_OK;
}

// The block must have HRB_SIZE bytes, and any direction other than RHOM_TO_LOCAL converts towards
// the host.
void rhomConvertHRB(uint8_t* hrb, int32_t direction)
{
    HOMConv conv(hrb, HRB_SIZE, direction == RHOM_TO_LOCAL);
    conv.fields(0, HRB_FIELDS);
}

// Works in place up to the terminating zero and returns the same pointer, so the call can stand
// inside an expression.
char* rhCvtASCIItoEBCDIC(char* text)
{
    rhomFieldConv().sne(text, static_cast<int32_t>(std::strlen(text)));
    return text;
}

char* rhCvtEBCDICtoASCII(char* text)
{
    rhomFieldConv().sna(text, static_cast<int32_t>(std::strlen(text)));
    return text;
}
