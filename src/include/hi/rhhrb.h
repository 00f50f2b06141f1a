// The host request buffer (IOBuf) and its request block (HRB): the layout
// every host request and reply shares, the function and object codes, and
// the small helpers with which request builders fill an HRB and walk the
// records behind it. Everything here is local form (little-endian, ASCII).
#pragma once

#include <cstdint>

// IOBuf: the session frame, the HRB, then the records.
constexpr uint32_t IOBUF_FRAME_SIZE = 256;
constexpr uint32_t IOBUF_HRB_OFFSET = 256;
constexpr uint32_t IOBUF_RECORDS_OFFSET = 1004;
// A buffer for n record bytes is allocated n + IOBUF_OVERHEAD bytes long.
constexpr uint32_t IOBUF_OVERHEAD = 1008;

// HRB field offsets, from the HRB's start.
constexpr uint32_t HRB_SIZE = 748;
constexpr uint32_t HRB_ID = 0;
constexpr uint32_t HRB_LENGTH = 4;
constexpr uint32_t HRB_USE_UPKO = 8;
constexpr uint32_t HRB_FUNCTION = 56;
constexpr uint32_t HRB_OBJ_CODE = 64;
constexpr uint32_t HRB_OBJ_NAME = 68;
constexpr uint32_t HRB_OBJ_NR = 76;
constexpr uint32_t HRB_OBJ_PATH = 80;
constexpr uint32_t HRB_SCSI_NAME = 160;
constexpr uint32_t HRB_SOBJ_CODE = 184;
constexpr uint32_t HRB_SOBJ_NAME = 188;
constexpr uint32_t HRB_SOBJ_NR = 196;
constexpr uint32_t HRB_SOBJ_PATH = 200;
constexpr uint32_t HRB_QUAL = 304;
constexpr uint32_t HRB_SCOPE = 464;
constexpr uint32_t HRB_OBJ_COUNT = 468;
constexpr uint32_t HRB_TRACE_FLAG = 472;
constexpr uint32_t HRB_APPLICATION = 480;
constexpr uint32_t HRB_FORCE_FLAG = 512;
constexpr uint32_t HRB_COMMIT_INITCHANGE = 514;
constexpr uint32_t HRB_INITCHANGE_FLAG = 515;
constexpr uint32_t HRB_OUTPUT_FLAG = 516;
constexpr uint32_t HRB_PTOK = 520;
constexpr uint32_t HRB_ODTU_FLAG = 549;
constexpr uint32_t HRB_WS_VERSION = 588;
constexpr uint32_t HRB_WS_MINOR = 592;
constexpr uint32_t HRB_DATA_NR = 684;
constexpr uint32_t HRB_DATA_SIZE = 688;
constexpr uint32_t HRB_DATA_MAXS = 692;
constexpr uint32_t HRB_MSG_NR = 696;
constexpr uint32_t HRB_MSG_SIZE = 700;
constexpr uint32_t HRB_MSG_MAXS = 704;
constexpr uint32_t HRB_RETURN_CODE = 728;
constexpr uint32_t HRB_REASON_CODE = 732;
// Big-endian even in local form; the call path reverses them itself.
constexpr uint32_t HRB_DAI_DEFINED = 736;
constexpr uint32_t HRB_DAI_COUNT = 740;

// Widths of the HRB's text fields.
constexpr uint32_t HRB_USE_UPKO_LEN = 44;
constexpr uint32_t HRB_NAME_LEN = 8;
constexpr uint32_t HRB_SCSI_NAME_LEN = 16;
constexpr uint32_t HRB_APPLICATION_LEN = 32;

// Path and qualifier entries: five path entries at HRB_OBJ_PATH and at
// HRB_SOBJ_PATH, six qualifier entries at HRB_QUAL, 16 bytes each.
constexpr uint32_t HRB_ENTRY_SIZE = 16;
constexpr uint32_t HRB_PATH_ENTRIES = 5;
constexpr uint32_t HRB_QUAL_ENTRIES = 6;
constexpr uint32_t HRB_PATH_CODE = 0;
constexpr uint32_t HRB_PATH_NAME = 4;
constexpr uint32_t HRB_PATH_NR = 12;
constexpr uint32_t HRB_QUAL_CODE = 0;
constexpr uint32_t HRB_QUAL_NAME = 4;
constexpr uint32_t HRB_QUAL_NR = 12;

static_assert(IOBUF_HRB_OFFSET + HRB_SIZE == IOBUF_RECORDS_OFFSET);
static_assert(HRB_OBJ_PATH + HRB_PATH_ENTRIES * HRB_ENTRY_SIZE == HRB_SCSI_NAME);
static_assert(HRB_SOBJ_PATH + HRB_PATH_ENTRIES * HRB_ENTRY_SIZE == 280);
static_assert(HRB_QUAL + HRB_QUAL_ENTRIES * HRB_ENTRY_SIZE == 400);
static_assert(HRB_DAI_COUNT + 8 == HRB_SIZE);

// Function codes (HRB_FUNCTION).
enum HRBFUNCTION : uint32_t {
    HRB_SETUP = 1,
    HRB_TERMINATE = 2,
    HRB_RECOVERY = 3,
    HRB_DEFINE = 4,
    HRB_OPEN = 5,
    HRB_CLOSE = 6,
    HRB_COPY = 7,
    HRB_IDELETE = 8,
    HRB_IVIEW = 9,
    HRB_IGET = 10,
    HRB_DGET = 11,
    HRB_MGET = 12,
    HRB_INITCHANGE = 13,
    HRB_COMMIT = 14,
    HRB_BACKOUT = 15,
    HRB_GET = 16,
    HRB_ADD = 17,
    HRB_UPDATE = 18,
    HRB_DELETE = 19,
    HRB_CONNECT = 20,
    HRB_DISCONNECT = 21,
    HRB_GETLINK = 22,
    HRB_PUTLINK = 23,
    HRB_REPEAT = 24,
    HRB_APPEND_ACT = 25,
    HRB_ACTIVATE = 26,
    HRB_MIGRATE = 27,
    HRB_MAKE_PROD = 28,
    HRB_MAKE_RUSK = 29,
    HRB_MAKE_PLOVE = 30,
    HRB_SWIT_PLOVE = 31,
    HRB_MAKE_TEW3 = 32,
    HRB_MAKE_REPORT = 33,
    HRB_IMPORT = 34,
    HRB_EXPORT = 35,
    HRB_BUILD_RIO = 36,
    HRB_QUERY = 37,
    HRB_SHOWPATH = 38,
    HRB_PROMPT = 39,
    HRB_CHECK = 40,
    HRB_HELP = 41,
    HRB_ACT_STATUS = 42,
    HRB_ICOMPARE = 43,
    HRB_ICSSOS = 44,
    HRB_IMIGRATE = 45,
    HRB_SAVE = 46,
    HRB_QRY_PLOVE = 48,
    HRB_UPD_PLOVE = 49,
    HRB_QRY_IPL = 50,
    HRB_UPD_IPL = 51,
    HRB_QRY_OCF = 52,
    HRB_SET = 57,
    HRB_INT_TEST = 59,
    HRB_SCOPED_QUERY = 60,
    HRB_UPDATE_UPKO = 63,
    HRB_EXECUTE = 66,
    HRB_GETTEXT = 69,
    HRB_SETTEXT = 70,
    HRB_ICHECK = 71,
    HRB_RESYNC = 72,
    HRB_GET_ODTU = 73,
    HRB_XMIT = 74,
    HRB_DISCOVER = 77,
    HRB_PROPOSE = 78,
    HRB_TERMNUBO = 79,
    HRB_RECALC_PROPOSE = 82,
};

// Object codes (HRB_OBJ_CODE, HRB_SOBJ_CODE, HRB_PATH_CODE).
enum HRBOBJECT : uint32_t {
    HRB_NOO = 0,
    HRB_SESSION = 1,
    HRB_UPKO = 2,
    HRB_DATA = 3,
    HRB_MSG = 4,
    HRB_PROC = 5,
    HRB_PART = 7,
    HRB_CHPID = 8,
    HRB_SWITCH = 9,
    HRB_SWITCHCON = 10,
    HRB_PORT = 11,
    HRB_PORTCON = 12,
    HRB_PCU = 13,
    HRB_LCI = 14,
    HRB_DEV = 15,
    HRB_OPSYS = 16,
    HRB_EDT = 17,
    HRB_ESOTERIC = 18,
    HRB_GENERIC = 19,
    HRB_MSGID = 22,
    HRB_SASI = 25,
    HRB_SCOPE_OBJ = 26,
    HRB_DPI = 27,
    HRB_CSS = 28,
    HRB_RUSKDECK = 29,
    HRB_REPORT = 30,
    HRB_CLOG = 31,
    HRB_ACTLOG = 32,
    HRB_SCSI = 33,
    HRB_MCF = 34,
    HRB_RUSKDS = 35,
    HRB_IOSTMT = 36,
    HRB_NLTPROF = 40,
    HRB_LPGROUP = 41,
    HRB_OSGROUP = 42,
};

// Record envelope: 4 characters of type, then the whole record's length.
constexpr uint32_t HOMREC_TYPE = 0;
constexpr uint32_t HOMREC_LENGTH = 4;
constexpr uint32_t HOMREC_HEADER = 8;

// Zeroes the 748 bytes of `hrb` (the IOBuf plus 256) and writes the
// eye-catcher, the length and the two codes.
void rhInitHRB(uint8_t* hrb, uint32_t function, uint32_t objectCode);
// Copies `text` up to its end or `width` characters into `field` and pads
// the rest with blanks; writes no terminator.
void rhCopyBlankPadded(char* field, const char* text, uint32_t width);
int32_t rhMemEqual(const void* a, const void* b, uint32_t n);
// Turns a fixed-width field into a string in place; the field needs room
// for width + 1 bytes.
void rhTerminateField(char* field, uint32_t width);
void rhTrimTrailingBlanks(char* text);
int32_t rhHOMRecTypeIs(const uint8_t* record, const char* type);
// The record after `record`. In in-house mode a length not above 0 is an
// internal failure.
uint8_t* rhNextHOMRec(uint8_t* record);
// A record whose length is not above 0 is an internal failure, always.
uint8_t* rhCheckHOMRec(uint8_t* record);
// The record's length field (local form).
uint32_t rhHOMRecLength(const uint8_t* record);
// The list records "CII ", "CXI " and "CX2 " (in local form) and their LH
// records LHCII, LHCXI and LHCX2. Only the entries that lie wholly inside
// the record count, whatever its count says. Another type, or a record
// shorter than its header, is an internal failure.
// Bytes of the LH record: its header and room for at least four entries.
uint32_t rhLinkRecordLHSize(const uint8_t* record);
// The LH record, from op_allocMem (the caller frees it with op_freeMem); its
// count is that of the entries taken.
void* rhExpandLinkRecord(const uint8_t* record);
