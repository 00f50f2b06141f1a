// The object header at the start of every pooled model record, and the
// record type codes.
#pragma once

#include <cstdint>

// Type code of a pooled record. 0 marks a free slot; 1 a slot just handed
// out whose creator has not yet written the real code.
enum OBJTYPEID : uint32_t {
    TYPE_FREE = 0,
    TYPE_NEWSLOT = 1,
    TYPE_CA = 2,
    TYPE_CABLE = 3,
    TYPE_CONNECTOR = 4,
    TYPE_CONTROLLER = 5,
    TYPE_CTRLUNIT = 6,
    TYPE_CUINT = 7,
    TYPE_DA = 8,
    TYPE_DEVICE = 9,
    TYPE_DEVINT = 10,
    TYPE_DIR = 11,
    TYPE_DIRASSOC = 12,
    TYPE_DIRLINK = 13,
    TYPE_DIRPORT = 14,
    TYPE_DIRSOC = 15,
    TYPE_DOMAIN = 16,
    TYPE_TAMBOLINK = 17,
    TYPE_HCHPID = 18,
    TYPE_HCHPIDPART = 19,
    TYPE_HCU = 20,
    TYPE_HCUCHPID = 21,
    TYPE_HCUPROC = 22,
    TYPE_HDEV = 23,
    TYPE_HDEVOS = 24,
    TYPE_HDEVOSPARM = 25,
    TYPE_HDEVOSTEMP = 26,
    TYPE_HEDT = 27,
    TYPE_HESOTERIC = 28,
    TYPE_HOPSYS = 29,
    TYPE_HDEVPROC = 30,
    TYPE_HUPKO = 31,
    TYPE_HOS = 32,
    TYPE_HOSINT = 33,
    TYPE_HPART = 34,
    TYPE_HPORT = 35,
    TYPE_HPROC = 36,
    TYPE_HSWITCH = 37,
    TYPE_LINK = 38,
    TYPE_LPAR = 39,
    TYPE_MACHINE = 40,
    TYPE_OLDPANEL = 41,
    TYPE_PATH = 42,
    TYPE_PORT = 43,
    TYPE_PSC____16 = 44,
    TYPE_PSC____32 = 45,
    TYPE_PSC____64 = 46,
    TYPE_PSC___128 = 47,
    TYPE_PSC___256 = 48,
    TYPE_PSC___512 = 49,
    TYPE_PSC__1024 = 50,
    TYPE_PSC__2048 = 51,
    TYPE_PSC__4096 = 52,
    TYPE_PSC__8192 = 53,
    TYPE_PSC_16384 = 54,
    TYPE_PSC_32768 = 55,
    TYPE_PSC_65536 = 56,
    TYPE_PSC131072 = 57,
    TYPE_PSC262144 = 58,
    TYPE_PSTR___16 = 59,
    TYPE_PSTR___32 = 60,
    TYPE_PSTR___64 = 61,
    TYPE_PSTR__128 = 62,
    TYPE_PSTR__256 = 63,
    TYPE_SEGMENT = 64,
    TYPE_STRINGTYPE = 65,
    TYPE_SUBSYSTEM = 66,
    TYPE_SUBSYSTYPE = 67,
    TYPE_SWITCH = 68,
    TYPE_UNIT = 69,
    TYPE_VIEW = 70,
    TYPE_VLA = 71,
    TYPE_NAMEDVIEW = 72,
    TYPE_HSWITCHCONFIG = 73,
    TYPE_MATRIXSET = 74,
    TYPE_CABINET = 75,
    TYPE_PANEL = 76,
    TYPE_HCHPIDTYPE = 77,
    TYPE_CUINTCU = 78,
    TYPE_HCS = 79,
    TYPE_PCS = 80,
};

constexpr uint32_t OBJTYPE_FIRST = TYPE_CA;
constexpr uint32_t OBJTYPE_LAST = TYPE_PCS;
constexpr int OBJ_POOL_COUNT = 79;

struct PoolBlock;

// In memory the header is 16 bytes (the block link is a native pointer); in
// the configuration file it is three 32-bit words.
struct tagHEADER {
    OBJTYPEID type;
    uint32_t recno;
    PoolBlock* block;
};
typedef tagHEADER HEADER;

static_assert(sizeof(tagHEADER) == 16, "object header must have no padding");
constexpr uint32_t OBJHDR_IMAGE_SIZE = 12;

// A pooled record seen through its header and back: every record begins with
// its header.
template <class T> T* record_as(tagHEADER* record)
{
    return reinterpret_cast<T*>(record);
}
template <class T> tagHEADER* record_header(T* record)
{
    return reinterpret_cast<tagHEADER*>(record);
}
