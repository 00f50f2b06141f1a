/*
 * Sends the host requests that discover controllers, propose a configuration, recalculate a
 * proposal and end the dialogue. Each reply goes through judged, which lets a profile entry
 * replace its return code for tests and then reports a bad result to the user. The replies of the
 * first three are traced field by field, driven by tables of names, offsets and kinds. Offsets and
 * lengths found in a reply are checked against its stated end before they are followed. The reply
 * stays with the caller in *holder, and a proposal held that way can later serve as the request
 * for a recalculation.
 */
#include "hi/rhdiscover.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <plat/ini.h>
#include <plat/msgbox.h>

#include "hi/rhcallpath.h"
#include "hi/rhgroup.h"
#include "hi/rhhrb.h"
#include "hi/rhioi.h"
#include "hi/rhsession.h"
#include "objs/fatal.h"
#include "objs/imt.h"
#include "objs/lebytes.h"
#include "objs/profile.h"
#include "objs/utilwin.h"

namespace {

constexpr int32_t TRACE_DISCOVERY = 120000;
constexpr uint32_t RECALC_C = 130;
constexpr uint32_t RECALC_D = 131;
constexpr uint32_t RECALC_N = 132;
// Marks a code as failed when a test return code above 4 is applied: 8 becomes 0x80000008.
constexpr uint32_t HIGH_BIT = 0x80000000u;
constexpr uint32_t NAME_COLUMN = 25;
constexpr uint32_t DNLI_COLUMN = 13;
constexpr uint32_t PARTITIONS = 16;
constexpr uint32_t PARTITION_NAME = 8;

// NDRI: the scope flags and the control unit of scope 2.
constexpr uint32_t NDRI_NEW = 12;
constexpr uint32_t NDRI_CU = 16;
// PNDI: the controller's position and the full-mode flag.
constexpr uint32_t PNDI_POSITION = 12;
constexpr uint32_t PNDI_FULL = 16;

// LSRI device ranges, LSCI areas and their parts.
constexpr uint32_t LSRI_NDEV = 80;
constexpr uint32_t LSRI_RANGES = 120;
constexpr uint32_t LSRI_RANGE_SIZE = 100;
constexpr uint32_t LSCI_NCSS = 8;
constexpr uint32_t LSCI_FIRST_AREA = 44;
// An area has a head of 36 bytes and eight connection slots of 12, together 132. The slots are
// part of the area even when fewer connections are in use.
constexpr uint32_t LSCI_AREA_SIZE = 36 + 8 * 12;
constexpr uint32_t LSCI_CONNECTIONS = 36;
constexpr uint32_t LSCI_CONNECTION_SIZE = 12;
constexpr uint32_t LSCI_CONNECTIONS_MAX = 8;
constexpr uint32_t LSCI_DEVICE_SIZE = 6;

void nuboLine(const char* format, ...) __attribute__((format(printf, 1, 2)));
void nuboLine(const char* format, ...)
{
    // A line that does not fit is cut by vsnprintf rather than written past the end.
    char text[OBUTRACE_MAX];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    // The finished text goes through "%s", so a percent sign that came from host data is not taken
    // as a format again.
    obuTrace(TRACE_DISCOVERY, __FILE__, __LINE__, "%s", text);
}

// A text field without its trailing blanks and anything after a zero.
std::string fieldText(const uint8_t* at, uint32_t width)
{
    // The text is cut at the first zero before the blanks are trimmed, so blanks in front of the
    // zero go too: "AB", two blanks, a zero and an X give "AB". A field of blanks finds no other
    // character; the position then wraps to 0 and the result is empty.
    std::string text(reinterpret_cast<const char*>(at), width);
    text.resize(std::strlen(text.c_str()));
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// The kind fixes how many bytes are read: one for Char, Hex8 and Flags, two for Hex16, four for
// Hex32, and the field's width for Text.
enum class Kind : uint8_t { Text, Char, Hex8, Hex16, Hex32, Flags };

struct Bit {
    const char* name;
    uint8_t mask;
};

struct Field {
    const char* name;
    uint16_t offset;
    Kind kind;
    uint8_t width;             // characters of a text
    // A Flags field must have this list, since the trace walks it without a null check. The last
    // entry, with its null name, ends the walk.
    const Bit* bits = nullptr; // of a flag byte, ended by a null name
};

// The fields of a part that lies wholly inside its record.
void traceFields(const uint8_t* part, const Field* fields, size_t n, uint32_t column)
{
    const int w = static_cast<int>(column);
    for (size_t i = 0; i < n; ++i) {
        const Field& f = fields[i];
        const uint8_t* at = part + f.offset;
        switch (f.kind) {
        case Kind::Text:
            nuboLine("%-*s = %s", w, f.name, fieldText(at, f.width).c_str());
            break;
        case Kind::Char:
            // A zero byte is shown as a blank; as a character it would end the line early.
            nuboLine("%-*s = %c", w, f.name, at[0] != 0 ? static_cast<char>(at[0]) : ' ');
            break;
        case Kind::Hex8:
            nuboLine("%-*s = %02X", w, f.name, at[0]);
            break;
        case Kind::Hex16:
            nuboLine("%-*s = %04X", w, f.name, le_get16(at));
            break;
        case Kind::Hex32:
            nuboLine("%-*s = %08X", w, f.name, le_get32(at));
            break;
        case Kind::Flags:
            nuboLine("%-*s = %02X", w, f.name, at[0]);
            // The bit names are indented by four and padded to four less, so their equal signs
            // line up with those of the fields: 4 + 21 = 25.
            for (const Bit* b = f.bits; b->name != nullptr; ++b)
                nuboLine("    %-*s = %s", w - 4, b->name, (at[0] & b->mask) != 0 ? "yes" : "no");
            break;
        }
    }
}

// Takes the number of fields from the array itself, so a table can grow without a count to keep in
// step.
template <size_t N> void traceFields(const uint8_t* part, const Field (&fields)[N], uint32_t column = NAME_COLUMN)
{
    traceFields(part, fields, N, column);
}

constexpr Field LSHI_FIELDS[] = {
    {"LSHILGTH", 4, Kind::Hex32, 0},      {"LSHI_NLSS", 12, Kind::Hex32, 0},    {"LSHI_LACCESS", 16, Kind::Text, 8},
    {"LSHI_NSWCONN", 24, Kind::Hex32, 0}, {"LSHI_ND_TYPE", 32, Kind::Text, 6},  {"LSHI_ND_MODEL", 38, Kind::Text, 3},
    {"LSHI_ND_MFG", 41, Kind::Text, 3},   {"LSHI_ND_PLANT", 44, Kind::Text, 2}, {"LSHI_ND_SEQ", 46, Kind::Text, 12},
};
// The end of the last field in LSHI_FIELDS, 46 + 12. traceSubsystems refuses a shorter LSHI, so a
// field added further back must raise this value too.
constexpr uint32_t LSHI_END = 58;

constexpr Bit CU_STATUS[] = {{"LSRI_CU_PROPOSE", 0x80}, {"LSRI_CU_INITIAL", 0x40},   {"LSRI_CU_ADDED", 0x20},
                             {"LSRI_CU_DELETED", 0x10}, {"LSRI_CU_PROCESSED", 0x08}, {nullptr, 0}};
constexpr Bit CU_FLAGS2[] = {{"LSRI_CU_NEW_ID", 0x80},
                             {"LSRI_CU_NEW_TYPE", 0x40},
                             {"LSRI_CU_NEW_LPGRP", 0x20},
                             {"LSRI_CU_NEW_DESC", 0x10},
                             {nullptr, 0}};
constexpr Bit CU_ACTION[] = {{"LSRI_CU_UPD", 0x80}, {"LSRI_CU_ADD", 0x40}, {"LSRI_CU_DEL", 0x20}, {nullptr, 0}};
// All of these lie in the first 120 bytes, which traceLSRI checks as the header before it traces
// them.
constexpr Field LSRI_FIELDS[] = {
    {"LSRILGTH", 4, Kind::Hex32, 0},
    {"LSRI_CUADD", 12, Kind::Hex8, 0},
    {"LSRI_NEW", 13, Kind::Char, 0},
    {"LSRI_CUID", 16, Kind::Hex16, 0},
    {"LSRI_CU_CHG_ID", 18, Kind::Hex16, 0},
    {"LSRI_CU_TYPE", 20, Kind::Text, 13},
    {"LSRI_CU_CHG_TYPE", 33, Kind::Text, 13},
    {"LSRI_CU_DESC", 46, Kind::Text, 32},
    {"LSRI_NDEV", 80, Kind::Hex16, 0},
    {"LSRI_TDEV", 82, Kind::Hex16, 0},
    {"LSRI_LACCESS", 84, Kind::Text, 8},
    {"LSRI_OACCESS", 92, Kind::Text, 8},
    {"LSRI_CU_STATUS", 100, Kind::Flags, 0, CU_STATUS},
    {"LSRI_CU_FLGS2", 101, Kind::Flags, 0, CU_FLAGS2},
    {"LSRI_CU_ACTION", 102, Kind::Flags, 0, CU_ACTION},
};

constexpr Bit DV_STATUS[] = {{"LSRI_DV_PROPOSE", 0x80},
                             {"LSRI_DV_INITIAL", 0x40},
                             {"LSRI_DV_ADDED", 0x20},
                             {"LSRI_DV_DELETED", 0x10},
                             {"LSRI_DV_PROCESSED", 0x08},
                             {"LSRI_DV_SINGLE_MODE", 0x04},
                             {nullptr, 0}};
constexpr Bit DV_FLAGS2[] = {{"LSRI_DV_NEW_RNG", 0x80},  {"LSRI_DV_NEW_TYPE", 0x40}, {"LSRI_DV_NEW_OSGRP", 0x20},
                             {"LSRI_DV_NEW_DESC", 0x10}, {"LSRI_DV_CHNG_SS", 0x08},  {nullptr, 0}};
constexpr Bit DV_ACTION[] = {{"LSRI_DV_UPD", 0x80}, {"LSRI_DV_ADD", 0x40}, {"LSRI_DV_DEL", 0x20}, {nullptr, 0}};
// Offsets count from the start of one device range. The last field ends at 96 + 4 = 100, the size
// of a range.
constexpr Field LSRI_RANGE_FIELDS[] = {
    {"LSRI_START_DEVN", 0, Kind::Hex16, 0},
    {"LSRI_START_SUFX", 2, Kind::Hex16, 0},
    {"LSRI_DEV_CNT", 4, Kind::Hex16, 0},
    {"LSRI_DEV_CHG_CNT", 6, Kind::Hex16, 0},
    {"LSRI_START_UA", 8, Kind::Hex8, 0},
    {"LSRI_SSID", 9, Kind::Hex8, 0},
    {"LSRI_DEV_TYPE", 12, Kind::Text, 13},
    {"LSRI_DEV_CHNG_TYPE", 25, Kind::Text, 13},
    {"LSRI_DASD_PAVB", 40, Kind::Char, 0},
    {"LSRI_DASD_PAVA", 41, Kind::Char, 0},
    {"LSRI_DEV_DESC", 48, Kind::Text, 32},
    {"LSRI_CHNG_OACCESS", 80, Kind::Text, 8},
    {"LSRI_DV_STATUS", 88, Kind::Flags, 0, DV_STATUS},
    {"LSRI_DV_FLGS2", 89, Kind::Flags, 0, DV_FLAGS2},
    {"LSRI_DV_ACTION", 90, Kind::Flags, 0, DV_ACTION},
    {"LSRI_KLD_OFFSET", 92, Kind::Hex32, 0},
    {"LSRI_OSN_OFFSET", 96, Kind::Hex32, 0},
};

constexpr Field LSCI_FIELDS[] = {{"LSCILGTH", 4, Kind::Hex32, 0}, {"LSCI_NCSS", 8, Kind::Hex16, 0}};
constexpr Bit CA_STATUS[] = {{"LSCI_CSS_CA_PROPOSE", 0x80},   {"LSCI_CSS_CA_INITIAL", 0x40},
                             {"LSCI_CSS_CA_ADDED", 0x20},     {"LSCI_CSS_CA_DELETED", 0x10},
                             {"LSCI_CSS_CA_PROCESSED", 0x08}, {nullptr, 0}};
constexpr Bit CA_ACTION[] = {{"LSCI_CSS_CA_ADD", 0x40}, {"LSCI_CSS_CA_DEL", 0x20}, {nullptr, 0}};
constexpr Field AREA_HEAD[] = {
    {"LSCI_CSS_LEN", 4, Kind::Hex32, 0},
    {"LSCI_CSS_PRID", 8, Kind::Text, 8},
    {"LSCI_CSS_CSID", 16, Kind::Hex8, 0},
    {"LSCI_CSS_NCONN", 17, Kind::Hex8, 0},
    {"LSCI_CSS_CA_STATUS", 18, Kind::Flags, 0, CA_STATUS},
    {"LSCI_CSS_CA_ACTION", 19, Kind::Flags, 0, CA_ACTION},
    {"LSCI_CSS_CA_DYN_CHPS", 20, Kind::Hex8, 0},
    {"LSCI_CSS_CA_LPMASK", 21, Kind::Hex16, 0},
};
// Kept apart from AREA_HEAD so that traceArea can list the partitions between the two halves.
constexpr Field AREA_OFFSETS[] = {
    {"LSCI_CSS_NEXTOFS", 24, Kind::Hex32, 0},
    {"LSCI_CSS_DEVOFS", 28, Kind::Hex32, 0},
    {"LSCI_CSS_PARTOFS", 32, Kind::Hex32, 0},
};
constexpr Bit CON_STATUS[] = {{"LSCI_CON_PROPOSE", 0x80}, {"LSCI_CON_INITIAL", 0x40},   {"LSCI_CON_ADDED", 0x20},
                              {"LSCI_CON_DELETED", 0x10}, {"LSCI_CON_PROCESSED", 0x08}, {nullptr, 0}};
// Offsets count from the start of a connection slot. The mask at 5 is not aligned, which the
// bytewise little-endian readers allow for.
constexpr Field CONNECTION_FIELDS[] = {
    {"LSCI_CPID", 0, Kind::Hex8, 0},
    {"LSCI_TWOBYTELA", 1, Kind::Char, 0},
    {"LSCI_DLA.LSCI_SWAD", 2, Kind::Hex8, 0},
    {"LSCI_DLA.LSCI_PORT", 3, Kind::Hex8, 0},
    {"LSCI_CONN_STATUS", 4, Kind::Flags, 0, CON_STATUS},
    {"LSCI_CON_PART_MASK", 5, Kind::Hex16, 0},
};
constexpr Bit DA_STATUS[] = {{"LSCI_DA_PROPOSE", 0x80},
                             {"LSCI_DA_INITIAL", 0x40},
                             {"LSCI_DA_EXP_DCL", 0x20},
                             {"LSCI_DA_NULL_DCL", 0x10},
                             {"LSCI_DA_INIT_EXP_DCL", 0x08},
                             {"LSCI_DA_INIT_NULL_DCL", 0x04},
                             {nullptr, 0}};
constexpr Bit DA_ACTION[] = {
    {"LSCI_DA_ADD", 0x80}, {"LSCI_DA_UPD", 0x40}, {"LSCI_DA_EDCL", 0x20}, {"LSCI_DA_NDCL", 0x10}, {nullptr, 0}};
// A device entry is packed without gaps: the last flag byte at 5 ends the 6 bytes of
// LSCI_DEVICE_SIZE.
constexpr Field DEVICE_FIELDS[] = {
    {"LSCI_CSS_DV_STATUS", 0, Kind::Flags, 0, DA_STATUS},
    {"LSCI_DA_DCL", 1, Kind::Hex16, 0},
    {"LSCI_DA_DCL_UPD", 3, Kind::Hex16, 0},
    {"LSCI_CSS_DV_ACTION", 5, Kind::Flags, 0, DA_ACTION},
};

constexpr Field DNLI_FIELDS[] = {
    {"DNLI_ND_TYPE", 16, Kind::Text, 6},  {"DNLI_ND_MODEL", 22, Kind::Text, 3}, {"DNLI_ND_MFG", 25, Kind::Text, 3},
    {"DNLI_ND_PLANT", 28, Kind::Text, 2}, {"DNLI_ND_SEQ", 30, Kind::Text, 12},  {"DNLI_NEW", 52, Kind::Text, 1},
};

const uint8_t* replyHrb(const uint8_t* reply)
{
    return reply + IOBUF_HRB_OFFSET;
}

uint32_t hrbField(const uint8_t* reply, uint32_t field)
{
    return le_get32(replyHrb(reply) + field);
}

// The end of the data a reply buffer states.
uint32_t nuboDataEnd(const uint8_t* reply)
{
    // This is an offset from the start of the buffer, not from the first record, so it can be
    // compared directly with the offsets given to recordIn.
    return IOBUF_RECORDS_OFFSET + hrbField(reply, HRB_DATA_SIZE);
}

std::string recordType(const uint8_t* record)
{
    // Trailing blanks stay in, so comparisons must spell them out, as in "CUI ".
    return std::string(reinterpret_cast<const char*>(record), 4);
}

// The record at `offset` when it lies wholly before `end`, else null.
const uint8_t* recordIn(const uint8_t* buffer, uint64_t offset, uint32_t end)
{
    // The offset has 64 bits, so the sum cannot wrap. The header must fit before the length inside
    // it may be read.
    if (offset + HOMREC_HEADER > end)
        return nullptr;
    const uint32_t length = rhHOMRecLength(buffer + offset);
    // A length below the header size is refused, so a walk that adds up lengths always moves
    // forward. With a header inside, an offset of 100 and an end of 160, a length of 60 passes and
    // 61 gives null.
    return length >= HOMREC_HEADER && length <= end - offset ? buffer + offset : nullptr;
}

// The partitions a 16-bit mask selects from an area's name list: partition
// i by bit 15 - i.
void tracePartMask(const uint8_t* names, uint32_t mask)
{
    // An area without a name list has nothing to show for its masks.
    if (names == nullptr)
        return;
    // The highest bit stands for partition 0: a mask of 0xA000 has bits 15 and 13 set and lists
    // partitions 0 and 2.
    for (uint32_t i = 0; i < PARTITIONS; ++i)
        if ((mask >> (PARTITIONS - 1 - i) & 1) != 0)
            nuboLine("    partition %2u: %s", i, fieldText(names + i * PARTITION_NAME, PARTITION_NAME).c_str());
}

void traceDnli(const uint8_t* reply)
{
    const uint32_t n = hrbField(reply, HRB_DATA_NR);
    const uint32_t end = nuboDataEnd(reply);
    for (uint32_t i = 0; i < n; ++i) {
        // The records are taken at a fixed step of RH_DNLI_SIZE, whatever length they state
        // themselves. The 64-bit product keeps a large count from wrapping past the check below.
        const uint64_t at = IOBUF_RECORDS_OFFSET + static_cast<uint64_t>(i) * RH_DNLI_SIZE;
        // The count comes from the reply, so it is not relied on alone: the first record that
        // would cross the stated end stops the trace.
        if (at + RH_DNLI_SIZE > end) {
            nuboLine("DNLI # %u of %u lies outside the reply", i + 1, n);
            return;
        }
        const uint8_t* d = reply + at;
        nuboLine("DNLI # %u of %u", i + 1, n);
        nuboLine("%-13s = %s", "DNLISD", fieldText(d, 4).c_str());
        nuboLine("DNLILGTH   = %u", le_get32(d + HOMREC_LENGTH));
        traceFields(d, DNLI_FIELDS, DNLI_COLUMN);
    }
}

// One record's line of the proposal trace, with the detail of its type
// where the record holds it.
std::string recordDetail(const uint8_t* r)
{
    // Each branch below asks for the length that its last field needs, so a shorter record, like
    // one of another type, gets a line without detail.
    const uint32_t length = rhHOMRecLength(r);
    char text[256] = "";
    const std::string type = recordType(r);
    // 74 is the end of the serial number, 64 + 10.
    if (type == "CUI " && length >= 74) {
        std::string unit = fieldText(r + 12, 8);
        const std::string model = fieldText(r + 20, 4);
        if (!model.empty())
            unit += "-" + model;
        std::snprintf(text, sizeof text, " [%04X,%s,sn=%s]", le_get32(r + 8), unit.c_str(),
                      fieldText(r + 64, 10).c_str());
    } else if (type == "CAI " && length >= 24) {
        // The last value starts at 20, hence the minimum of 24 bytes.
        std::snprintf(text, sizeof text, " [%04X --> %s.%u]", le_get32(r + 8), fieldText(r + 12, 8).c_str(),
                      le_get32(r + 20));
    } else if (type == "COI " && length >= 40) {
        int n = std::snprintf(text, sizeof text, " [%04X --> %s.%u.%02X]", le_get32(r + 20),
                              fieldText(r + 12, 8).c_str(), le_get32(r + 36), le_get32(r + 8));
        // The link address is added only when byte 32 is 'Y'. Byte 33 then chooses four hex digits
        // or two; the text is appended at n, behind what is already there.
        if (r[32] == 'Y')
            std::snprintf(text + n, sizeof text - static_cast<size_t>(n), r[33] == 'Y' ? ", dla=%04X" : ", dla=%02X",
                          le_get32(r + 24));
    } else if (type == "CXI " && length >= 28) {
        char part[32];
        std::snprintf(part, sizeof part, " [otyp=%02u, %u]", le_get32(r + 8), le_get32(r + 24));
        std::string detail = part;
        const uint32_t count = le_get32(r + 24);
        // Entries that lie inside the record.
        const uint32_t inside = (length - 28) / 12;
        const uint32_t shown = count < inside ? count : inside;
        // The detail reads the first entry's number at 36, so at least one entry must lie inside
        // the record.
        if (le_get32(r + 8) == HRB_PORT && shown >= 1) {
            std::snprintf(part, sizeof part, " --> %02X.", le_get32(r + 20));
            detail += part;
            // One port is shown plainly, several in braces: with 5 at offset 20 and the entries
            // 0x10 and 0x11 the text ends in " --> 05.{10,11}".
            if (count == 1) {
                std::snprintf(part, sizeof part, "%02X", le_get32(r + 36));
                detail += part;
            } else {
                std::snprintf(part, sizeof part, "{%02X", le_get32(r + 36));
                detail += part;
                // At most ten ports are listed, the first one above and up to nine here. A stated
                // count above ten adds the dots.
                for (uint32_t e = 1; e < shown && e < 10; ++e) {
                    std::snprintf(part, sizeof part, ",%02X", le_get32(r + 36 + 12 * e));
                    detail += part;
                }
                if (count > 10)
                    detail += ",...";
                detail += "}";
            }
        }
        return detail;
    } else if (type == "DVI " && length >= 106) {
        // The key packs two numbers: the upper half is shown in hex, the lower in decimal. The
        // field at 104 is printed plus one, so a key of 0x12340001 with 15 there gives
        // [1234.1,16].
        const uint32_t key = le_get32(r + 8);
        std::snprintf(text, sizeof text, " [%04X.%u,%u]", key >> 16, key & 0xFFFF, le_get16(r + 104) + 1u);
    } else if (type == "DAI " && length >= 48) {
        // The key is split in the same way as for DVI, and the 16-bit field at 30 is again printed
        // plus one.
        const uint32_t key = le_get32(r + 8);
        std::snprintf(text, sizeof text, " [%u.%04X.%u,%u --> %s.%u, u=%02X]", le_get32(r + 44), key >> 16,
                      key & 0xFFFF, le_get16(r + 30) + 1u, fieldText(r + 12, 8).c_str(), le_get32(r + 40),
                      le_get32(r + 20));
    }
    return text;
}

void traceLSHI(const uint8_t* r)
{
    nuboLine("LSHI:");
    traceFields(r, LSHI_FIELDS);
}

// The LSRI of a logical subsystem; false when the trace must end.
bool traceLSRI(const uint8_t* r, uint32_t index)
{
    const uint32_t length = rhHOMRecLength(r);
    nuboLine("LSRI(%u) ------------", index);
    // The fixed fields are traced without further checks, so the whole header must be there first.
    if (length < LSRI_RANGES) {
        nuboLine("LSRI of %u bytes is shorter than its header", length);
        return false;
    }
    traceFields(r, LSRI_FIELDS);
    const uint32_t ranges = le_get16(r + LSRI_NDEV);
    for (uint32_t k = 0; k < ranges; ++k) {
        // Range 2 starts at 120 + 2 * 100 = 320 and needs a record of at least 420 bytes. The
        // number of ranges comes from the record and may promise more than it holds.
        const uint64_t at = LSRI_RANGES + static_cast<uint64_t>(k) * LSRI_RANGE_SIZE;
        if (at + LSRI_RANGE_SIZE > length) {
            nuboLine("LSRI_DEV_RANGE(%u) at LSRI-offset 0x%08X lies outside the record", k, static_cast<uint32_t>(at));
            return false;
        }
        nuboLine("LSRI_DEV_RANGE(%u) at LSRI-offset 0x%08X ------", k, static_cast<uint32_t>(at));
        traceFields(r + at, LSRI_RANGE_FIELDS);
    }
    return true;
}

// Returns false every time, so that a caller can trace the bad part and end the trace in one
// statement.
bool badPart(const char* name, uint32_t offset, uint32_t length)
{
    nuboLine("%s = 0x%08X lies outside the LSCI of 0x%08X bytes", name, offset, length);
    return false;
}

// One channel-subsystem area of an LSCI, every part checked against the
// record before it is read; false when the trace must end.
bool traceArea(const uint8_t* r, uint32_t length, uint32_t area, uint32_t index, uint32_t deviceRanges, uint32_t* next)
{
    // The order matters: only once area is known not to exceed length can the subtraction not
    // wrap.
    if (area > length || length - area < LSCI_AREA_SIZE)
        return badPart("LSCI_CSS_AREA", area, length);
    const uint8_t* a = r + area;
    nuboLine("LSCI_CSS_AREA(%u) at LSCI-offset 0x%08x ------", index, area);
    // The area offset came from the record, so the descriptor is checked before anything else in
    // the area is believed.
    if (std::memcmp(a, "CSSA", 4) != 0) {
        nuboLine("expected storage descriptor CSSA not found at offset 0x%08x", area);
        return false;
    }
    *next = le_get32(a + 24);
    const uint32_t devices = le_get32(a + 28);
    const uint32_t names = le_get32(a + 32);
    // An offset of 0 means that there is no name list. Otherwise all 16 names of 8 bytes, 128 in
    // total, must lie inside the record, since a mask may select any of them.
    if (names != 0 && (names > length || length - names < PARTITIONS * PARTITION_NAME))
        return badPart("LSCI_CSS_PARTOFS", names, length);
    // The four bytes of the list length must fit before they are read, and then the length itself
    // must fit. It counts from the start of the list, its own four bytes included.
    if (devices != 0 && (devices > length || length - devices < 4 || le_get32(r + devices) > length - devices))
        return badPart("LSCI_CSS_DEVOFS", devices, length);
    const uint8_t* nameList = names != 0 ? r + names : nullptr;
    const std::string proc = fieldText(a + 8, 8);
    traceFields(a, AREA_HEAD);
    nuboLine("partitions from LPGROUP in %s.%x:", proc.c_str(), a[16]);
    tracePartMask(nameList, le_get16(a + 21));
    traceFields(a, AREA_OFFSETS);
    // The size check covered eight slots, so a larger stated number is cut to eight; reading on
    // would leave the area.
    const uint32_t connections = a[17] < LSCI_CONNECTIONS_MAX ? a[17] : LSCI_CONNECTIONS_MAX;
    for (uint32_t k = 0; k < connections; ++k) {
        const uint8_t* c = a + LSCI_CONNECTIONS + k * LSCI_CONNECTION_SIZE;
        nuboLine("LSCI_CSS_CONN(%u):", k);
        traceFields(c, CONNECTION_FIELDS);
        // A mask of zero selects no partition, so the heading is left out as well.
        if (const uint32_t mask = le_get16(c + 5); mask != 0) {
            nuboLine("reachable partitions of CHPID %s.%X.%X:", proc.c_str(), a[16], c[0]);
            tracePartMask(nameList, mask);
        }
    }
    if (devices != 0) {
        const uint32_t listLength = le_get32(r + devices);
        nuboLine("%-*s = %08X", static_cast<int>(NAME_COLUMN), "LSCI_CSS_DV_LEN", listLength);
        nuboLine("LSCI_CSS_DV_RANGE descriptors (LSRI_NDEV = %u)  ---", deviceRanges);
        // The entries start behind the length word, and only whole ones are traced: a list length
        // of 16 gives entries at 4 and 10. deviceRanges is printed for comparison and does not
        // bound this loop.
        for (uint32_t item = 4, k = 0; item + LSCI_DEVICE_SIZE <= listLength; item += LSCI_DEVICE_SIZE, ++k) {
            nuboLine("LSCI_CSS_DV_RANGE(%u) at LSCI-offset 0x%08X ---", k, devices + item);
            traceFields(r + devices + item, DEVICE_FIELDS);
        }
    }
    // The masks above name only selected partitions; this lists all 16 names once, if the area has
    // a list.
    for (uint32_t i = 0; nameList != nullptr && i < PARTITIONS; ++i) {
        const std::string name = "LSCI_CSS_PARTID[" + std::to_string(i) + "]";
        nuboLine("%-*s = %s", static_cast<int>(NAME_COLUMN), name.c_str(),
                 fieldText(nameList + i * PARTITION_NAME, PARTITION_NAME).c_str());
    }
    return true;
}

bool traceLSCI(const uint8_t* r, uint32_t deviceRanges)
{
    const uint32_t length = rhHOMRecLength(r);
    nuboLine("LSCI ------------");
    // Below this length there is neither a complete head nor a place for the first area.
    if (length < LSCI_FIRST_AREA)
        return badPart("LSCILGTH", length, length);
    traceFields(r, LSCI_FIELDS);
    const uint32_t areas = le_get16(r + LSCI_NCSS);
    uint32_t area = LSCI_FIRST_AREA;
    // Each area gives the offset of the next, and 0 ends the chain. The count bounds the loop as
    // well, so a chain that points back to an earlier area still comes to an end.
    for (uint32_t k = 0; k < areas; ++k) {
        uint32_t next = 0;
        if (!traceArea(r, length, area, k, deviceRanges, &next))
            return false;
        if (next == 0)
            break;
        area = next;
    }
    return true;
}

// The LSHI, then an LSRI and an LSCI for each logical subsystem.
void traceSubsystems(const uint8_t* reply, uint32_t end)
{
    const uint8_t* r = recordIn(reply, IOBUF_RECORDS_OFFSET, end);
    if (r == nullptr)
        return;
    // The type is tested before the length, so a foreign record is named in the trace and not
    // called too short.
    if (!rhHOMRecTypeIs(r, "LSHI")) {
        nuboLine("LSHI:");
        nuboLine("output area does not start with LSHI, found storage descriptor: %s", recordType(r).c_str());
        return;
    }
    if (rhHOMRecLength(r) < LSHI_END) {
        nuboLine("LSHI of %u bytes is shorter than its fields", rhHOMRecLength(r));
        return;
    }
    traceLSHI(r);
    // Read only after the length check above, because this is the field LSHI_NLSS at offset 12.
    const uint32_t subsystems = le_get32(r + 12);
    for (uint32_t k = 0; k < subsystems; ++k) {
        // r is the last record dealt with, at first the LSHI and then the LSCI of the subsystem
        // before. The next LSRI is expected directly behind it.
        const uint64_t lsriAt = static_cast<uint64_t>(r - reply) + rhHOMRecLength(r);
        const uint8_t* lsri = recordIn(reply, lsriAt, end);
        if (lsri == nullptr || !rhHOMRecTypeIs(lsri, "LSRI")) {
            // The offset printed counts from the first record, as in rhIOI_traceProposal, so the
            // two traces can be matched.
            nuboLine("expecting LSRI at offset 0x%08x, found storage descriptor: %s",
                     static_cast<uint32_t>(lsriAt - IOBUF_RECORDS_OFFSET),
                     lsri != nullptr ? recordType(lsri).c_str() : "(none)");
            return;
        }
        if (!traceLSRI(lsri, k))
            return;
        const uint64_t lsciAt = lsriAt + rhHOMRecLength(lsri);
        const uint8_t* lsci = recordIn(reply, lsciAt, end);
        if (lsci == nullptr || !rhHOMRecTypeIs(lsci, "LSCI")) {
            nuboLine("expecting LSCI at offset 0x%08x, found storage descriptor: %s",
                     static_cast<uint32_t>(lsciAt - IOBUF_RECORDS_OFFSET),
                     lsci != nullptr ? recordType(lsci).c_str() : "(none)");
            return;
        }
        if (!traceLSCI(lsci, le_get16(lsri + LSRI_NDEV)))
            return;
        // Moves the start for the next pass behind this LSCI; without it each pass would find the
        // first LSRI again.
        r = lsci;
    }
}

uint8_t* nuboRequest(uint8_t* request, uint32_t function, const char* text)
{
    // Fills in the HRB only and returns it. HRB_NOO is given because these functions name no
    // object; their parameters travel in a record or in qualifiers.
    uint8_t* hrb = request + IOBUF_HRB_OFFSET;
    rhInitHRB(hrb, function, HRB_NOO);
    rhCopyBlankPadded(reinterpret_cast<char*>(hrb + HRB_APPLICATION), text, HRB_APPLICATION_LEN);
    return hrb;
}

uint8_t* nuboRecord(uint8_t* request, const char* type, uint32_t size)
{
    // The caller's buffer must have size bytes behind the overhead. The record is zeroed first, so
    // fields the caller does not set go out as zero and not as leftover stack data.
    uint8_t* record = request + IOBUF_RECORDS_OFFSET;
    std::memset(record, 0, size);
    std::memcpy(record + HOMREC_TYPE, type, 4);
    le_put32(record + HOMREC_LENGTH, size);
    return record;
}

// The requests go out at once, also inside an open group.
uint32_t nuboCall(uint8_t* request, uint32_t parameterLength, uint8_t** holder)
{
    const RhSendAtOnce atOnce;
    return rhIOI_callWithReply(request, parameterLength, holder);
}

// The override and the report of a reply that came back.
uint32_t judged(uint8_t* reply, uint32_t rc)
{
    // No reply means no HRB to change or report, so the call's own code goes back as it is.
    if (reply == nullptr)
        return rc;
    // The test code is applied before the report, so a forced error reaches the user in the same
    // way as a real one.
    rc = rhIOI_applyTestRc(reply, rc);
    rhIOI_reportHOMResult(replyHrb(reply), rc);
    return rc;
}

} // namespace

uint32_t rhIOI_discover(uint32_t scope, uint32_t cuNumber, uint8_t** holder)
{
    LOCALASSERT(holder != nullptr);
    *holder = nullptr;
    // The scope later indexes the three flag bytes of the NDRI, so a larger value is turned away
    // before a request is built. *holder is already null by then.
    if (scope > RH_DISCOVER_CU) {
        imt_printf("%s: invalid discovery scope %d", "rhIOI_discover", static_cast<int>(scope));
        return RH_DISCOVER_BAD_SCOPE;
    }
    uint8_t request[IOBUF_OVERHEAD + RH_NDRI_SIZE];
    nuboRequest(request, HRB_DISCOVER, "HRB_DISCOVER");
    uint8_t* ndri = nuboRecord(request, "NDRI", RH_NDRI_SIZE);
    // Exactly one of the three flags becomes 'Y': scope 1 gives "NYN". The control unit number is
    // filled in for scope 2 only and stays zero otherwise.
    std::memset(ndri + NDRI_NEW, 'N', 3);
    ndri[NDRI_NEW + scope] = 'Y';
    if (scope == RH_DISCOVER_CU)
        le_put32(ndri + NDRI_CU, cuNumber);
    uint32_t rc = nuboCall(request, RH_NDRI_SIZE, holder);
    rc = judged(*holder, rc);
    // The return code is read from the reply after judged may have replaced it. A forced code
    // above 4 has also set the data size to 0, so nothing is traced then.
    if (*holder != nullptr && hrbField(*holder, HRB_DATA_SIZE) != 0 && hrbField(*holder, HRB_RETURN_CODE) <= 4)
        traceDnli(*holder);
    return rc;
}

uint32_t rhIOI_propose(uint32_t position, int32_t fullMode, uint8_t** holder)
{
    LOCALASSERT(holder != nullptr);
    *holder = nullptr;
    uint8_t request[IOBUF_OVERHEAD + RH_PNDI_SIZE];
    nuboRequest(request, HRB_PROPOSE, "HRB_PROPOSE");
    uint8_t* pndi = nuboRecord(request, "PNDI", RH_PNDI_SIZE);
    le_put32(pndi + PNDI_POSITION, position);
    pndi[PNDI_FULL] = fullMode ? 'Y' : 'N';
    uint32_t rc = nuboCall(request, RH_PNDI_SIZE, holder);
    rc = judged(*holder, rc);
    // Called without a check, since the trace returns at once for a null reply.
    rhIOI_traceProposal(*holder);
    return rc;
}

uint32_t rhIOI_recalc_propose(uint8_t* buffer, int32_t c, int32_t d, int32_t n, uint8_t** holder)
{
    LOCALASSERT(buffer != nullptr && holder != nullptr);
    *holder = nullptr;
    // The length has to be taken first: it is worked out from the data size and record count in
    // the HRB of the old reply, and rhInitHRB sets up the new request in that same place. The
    // records stay where they are and become the parameters.
    const uint32_t parameters = rhIOI_proposalLength(buffer);
    uint8_t* hrb = buffer + IOBUF_HRB_OFFSET;
    rhInitHRB(hrb, HRB_RECALC_PROPOSE, HRB_NOO);
    std::string letters;
    uint32_t entry = 0;
    const struct {
        int32_t set;
        uint32_t code;
        char letter;
    } switches[] = {{c, RECALC_C, 'c'}, {d, RECALC_D, 'd'}, {n, RECALC_N, 'n'}};
    for (const auto& s : switches) {
        if (!s.set)
            continue;
        // The entry number grows only for a switch that is set, so the codes lie without gaps from
        // entry 0. With d and n set, 131 and 132 go into entries 0 and 1 and the text becomes
        // "HRB_RECALC_PROPOSE(dn)".
        le_put32(hrb + HRB_QUAL + entry++ * HRB_ENTRY_SIZE + HRB_QUAL_CODE, s.code);
        letters += s.letter;
    }
    const std::string text = "HRB_RECALC_PROPOSE(" + letters + ")";
    rhCopyBlankPadded(reinterpret_cast<char*>(hrb + HRB_APPLICATION), text.c_str(), HRB_APPLICATION_LEN);
    uint32_t rc = nuboCall(buffer, parameters, holder);
    rc = judged(*holder, rc);
    // A reply without data, or one emptied by a test code, is not worth the headings of a trace.
    if (*holder != nullptr && hrbField(*holder, HRB_DATA_SIZE) != 0)
        rhIOI_traceProposal(*holder);
    return rc;
}

uint32_t rhIOI_termnubo()
{
    uint8_t request[IOBUF_OVERHEAD];
    nuboRequest(request, HRB_TERMNUBO, "HRB_TERMNUBO");
    // Zeroed so that the check for "HRB " below can tell an answer from a buffer that was never
    // filled.
    uint8_t reply[IOBUF_OVERHEAD] = {};
    uint32_t rc = 0;
    {
        // The inner block ends the at-once mode before the reply is judged, which may put up a
        // message box.
        const RhSendAtOnce atOnce;
        rc = rhCallHOM(request, 0, reply, 0, 0);
    }
    // Without an answer (stand-alone, queued) there is nothing to judge.
    if (!rhMemEqual(reply + IOBUF_HRB_OFFSET + HRB_ID, "HRB ", 4))
        return rc;
    return judged(reply, rc);
}

uint32_t rhIOI_proposalLength(const uint8_t* buffer)
{
    if (buffer == nullptr)
        return 0;
    const uint32_t end = nuboDataEnd(buffer);
    const uint32_t n = hrbField(buffer, HRB_DATA_NR);
    // Adds up the leading LSHI, LSRI and LSCI records and stops at the first of another type or
    // one not whole. Records of 60, 420 and 176 bytes followed by a CUI give 656, so the
    // recalculation does not send the CUI back.
    uint64_t at = IOBUF_RECORDS_OFFSET;
    for (uint32_t i = 0; i < n; ++i) {
        const uint8_t* r = recordIn(buffer, at, end);
        if (r == nullptr || !(rhHOMRecTypeIs(r, "LSHI") || rhHOMRecTypeIs(r, "LSRI") || rhHOMRecTypeIs(r, "LSCI")))
            break;
        at += rhHOMRecLength(r);
    }
    return static_cast<uint32_t>(at - IOBUF_RECORDS_OFFSET);
}

uint32_t rhIOI_applyTestRc(uint8_t* reply, uint32_t code)
{
    if (reply == nullptr)
        return code;
    uint8_t* hrb = reply + IOBUF_HRB_OFFSET;
    // The function is read from the reply, so the same code serves all four requests and finds the
    // profile key by itself.
    const uint32_t function = le_get32(hrb + HRB_FUNCTION);
    const char* key = nullptr;
    switch (function) {
    case HRB_DISCOVER:
        key = "NuboDiscoverRc";
        break;
    case HRB_PROPOSE:
        key = "NuboProposeRc";
        break;
    case HRB_TERMNUBO:
        key = "NuboTerminateRc";
        break;
    case HRB_RECALC_PROPOSE:
        // Only the first qualifier counts. With several switches set in rhIOI_recalc_propose, the
        // first in the order c, d, n picks the key.
        switch (le_get32(hrb + HRB_QUAL + HRB_QUAL_CODE)) {
        case RECALC_C:
            key = "NuboRecalcCRc";
            break;
        case RECALC_D:
            key = "NuboRecalcDRc";
            break;
        case RECALC_N:
            key = "NuboRecalcNRc";
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
    // A function or qualifier without a key keeps its real result.
    if (key == nullptr)
        return code;
    char value[256] = "";
    GetPrivateProfileString("qavtrace", key, "", value, sizeof value, getProfileName());
    // A missing or empty entry means no test, and neither reply nor code is touched.
    if (value[0] == '\0')
        return code;
    char* rest = nullptr;
    const auto rc = static_cast<uint32_t>(std::strtoul(value, &rest, 10));
    while (*rest >= '0' && *rest <= '9')
        ++rest;
    while (*rest == ' ')
        ++rest;
    // The second number is the reason code: "4 3" gives 4 and 3, while a value with one number
    // gives a reason code of 0.
    const auto rs = static_cast<uint32_t>(std::strtoul(rest, nullptr, 10));
    le_put32(hrb + HRB_RETURN_CODE, rc);
    le_put32(hrb + HRB_REASON_CODE, rs);
    // The code of the real call is dropped here, even if it was a failure. A test code up to 4
    // thus returns 0, and "8 12" returns 0x80000008 with 12 as the reason code in the HRB.
    code = 0;
    // A reply counts as empty above 4, and for discovery and proposal also at return code 4 with
    // reason code 3.
    const bool empty = rc > 4 || (rc == 4 && rs == 3 && (function == HRB_DISCOVER || function == HRB_PROPOSE));
    if (empty) {
        // Size and count are cleared together: callers look at the size before they trace, and the
        // record walks run by the count.
        le_put32(hrb + HRB_DATA_SIZE, 0);
        le_put32(hrb + HRB_DATA_NR, 0);
    }
    if (rc > 4)
        code = rc | HIGH_BIT;
    return code;
}

void rhIOI_reportHOMResult(const uint8_t* replyHrb, uint32_t code)
{
    LOCALASSERT(replyHrb != nullptr);
    const uint32_t returnCode = le_get32(replyHrb + HRB_RETURN_CODE);
    // When the host sent messages, they are shown only for a return code above 4. A milder result
    // with messages passes without a display.
    if (le_get32(replyHrb + HRB_MSG_NR) != 0) {
        if (returnCode > 4)
            rh_callDiDisplayHIError(static_cast<int32_t>(code));
        return;
    }
    // From here on there is no message. Zero needs none; any other code, even one up to 4, leads
    // to the box below, which shows the return and reason codes in place of the message.
    if (returnCode == 0)
        return;
    const std::string service = fieldText(replyHrb + HRB_APPLICATION, HRB_APPLICATION_LEN);
    char text[512];
    std::snprintf(text, sizeof text,
                  "HOM service %s returned with (rc,rs) = (%u,%u),\nbut no NLT message is available.\nThis is "
                  "unexpected.\nPlease contact your Corvell representative.",
                  service.c_str(), returnCode, le_get32(replyHrb + HRB_REASON_CODE));
    util_appMessageBox(text, MB_ICONSTOP);
}

void rhIOI_traceProposal(const uint8_t* reply)
{
    if (reply == nullptr)
        return;
    const uint32_t n = hrbField(reply, HRB_DATA_NR);
    const uint32_t end = nuboDataEnd(reply);
    nuboLine("trace LSxI:");
    nuboLine("total output size       : %u bytes", hrbField(reply, HRB_DATA_SIZE));
    nuboLine("number of output records: %u", n);
    // Without records the trace ends after the totals, and the search for an LSHI is not started.
    if (n == 0)
        return;
    uint64_t at = IOBUF_RECORDS_OFFSET;
    for (uint32_t i = 0; i < n; ++i) {
        const uint8_t* r = recordIn(reply, at, end);
        // The next offset depends on this record's length, so the walk cannot go on past a broken
        // one.
        if (r == nullptr) {
            nuboLine("%2u: no whole record at offset 0x%04X", i, static_cast<uint32_t>(at - IOBUF_RECORDS_OFFSET));
            break;
        }
        nuboLine("%2u: record %s, length %5u at offset 0x%04X%s", i, recordType(r).c_str(), rhHOMRecLength(r),
                 static_cast<uint32_t>(at - IOBUF_RECORDS_OFFSET), recordDetail(r).c_str());
        at += rhHOMRecLength(r);
    }
    // The loop above gives one line for each record of whatever type. This second pass starts
    // again at the first record and lays out the logical subsystems in full, with its own checks,
    // so it also runs after the loop broke off.
    traceSubsystems(reply, end);
}
