// The text records the host sends (report texts, exported UPKOs, master
// configuration files, the activity log): a 32-byte header and its lines,
// and the checks every builder runs on a reply that must carry one. A reply
// that breaks them is the host's bad data: traced with a dump of the reply
// and refused (RH_RC_BAD_HOST_DATA to the caller), never trusted.
#pragma once

#include <cstdint>

constexpr uint32_t TXTI_HEADER = 32;
constexpr uint32_t TXTI_RECF = 8;
constexpr uint32_t TXTI_ASA = 9;
constexpr uint32_t TXTI_BIN = 10;
constexpr uint32_t TXTI_RECL = 12;
constexpr uint32_t TXTI_NORECS = 16;

// The caller's copy of a TXTI record, header and lines as received, in a
// block of TXTILGTH bytes from op_allocMem.
struct LHTXTI {
    char szType[4];      // 0: "TXTI"
    uint32_t ulLength;   // 4: TXTILGTH
    char cRecFormat;     // 8
    char cAsa;           // 9
    char cBinary;        // 10: 'Y' when the lines are not text
    uint8_t abPad11[1];  // 11
    uint32_t ulLineLen;  // 12: TXTIRECL
    uint32_t ulLines;    // 16: TXTINORECS
    uint8_t abPad20[12]; // 20; the lines follow from 32
};
static_assert(sizeof(LHTXTI) == TXTI_HEADER);

// Traces `what` (a format of one %s, the name; null for none), the dump of
// the reply's HRB_DATA_SIZE + 1008 bytes (no more than the buffer holds)
// and the refusal line.
void rhTXTI_refuse(const uint8_t* reply, uint32_t capacity, const char* name, const char* what);

// The reply's record at `offset` (from the start of the buffer) when it is
// of `type` and lies wholly inside the bytes received; else null, refused
// with `what`.
const uint8_t* rhTXTI_expect(const uint8_t* reply, uint32_t capacity, uint32_t offset, const char* type,
                             const char* name, const char* what);

// The TXTI header traced (class `traceClass`; the binary indicator only
// when asked), then whether TXTILGTH covers TXTINORECS lines of TXTIRECL
// bytes; else false, refused.
bool rhTXTI_checkHeader(const uint8_t* reply, uint32_t capacity, const uint8_t* txti, const char* name,
                        int32_t traceClass, bool withBinary);

// The reply's first record as a checked TXTI record; null when refused.
const uint8_t* rhTXTI_first(const uint8_t* reply, uint32_t capacity, const char* name, int32_t traceClass,
                            bool withBinary);

// The host return code of a reply buffer, its message count and data size.
uint32_t rhReply_returnCode(const uint8_t* reply);
uint32_t rhReply_messages(const uint8_t* reply);
uint32_t rhReply_dataSize(const uint8_t* reply);
// A text reply without data or with a return code above 4 is freed (*reply
// null) and gives false.
bool rhReply_keepText(uint8_t** reply);
