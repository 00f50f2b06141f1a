// The host records the discovery context reads and changes: the reply
// buffers of the discovery requests (a session frame, the request block,
// then the records in local form), the discovered controllers ("DNLI"), a
// proposal area ("LSHI", then pairs of "LSRI" with its device ranges and
// "LSCI"), the group records and the profile keyword records. Texts are
// blank padded without a terminator; integers are little-endian.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "di/nuborows.h"

// "DNLI": one discovered controller, 128 bytes each.
inline constexpr uint32_t DNLI_SIZE = 128;
inline constexpr uint32_t DNLI_ND_TYPE = 16;
inline constexpr uint32_t DNLI_ND_MODEL = 22;
inline constexpr uint32_t DNLI_ND_MFG = 25;
inline constexpr uint32_t DNLI_ND_PLANT = 28;
inline constexpr uint32_t DNLI_ND_SEQ = 30;
inline constexpr uint32_t DNLI_NEW = 52;

// Every record: its descriptor and its length, which counts both.
inline constexpr uint32_t NUBOREC_LENGTH = 4;
inline constexpr uint32_t NUBOREC_HEADER = 8;

// "LSHI": the head of a proposal area.
inline constexpr uint32_t LSHILGTH = 4; // offset of the first LSRI
inline constexpr uint32_t LSHI_NLSS = 12;
inline constexpr uint32_t LSHI_NSWCONN = 24;
inline constexpr uint32_t LSHI_SWITCHES = 92;
inline constexpr uint32_t LSHI_SWITCH_SIZE = 8;

// "LSRI": one proposed control unit with its device ranges.
inline constexpr uint32_t LSRI_CUADD = 12;
inline constexpr uint32_t LSRI_CUID = 16;
inline constexpr uint32_t LSRI_CU_CHG_ID = 18;
inline constexpr uint32_t LSRI_CU_TYPE = 20;
inline constexpr uint32_t LSRI_CU_TYPE_LEN = 13;
inline constexpr uint32_t LSRI_CU_DESC = 46;
inline constexpr uint32_t LSRI_DESC_LEN = 32;
inline constexpr uint32_t LSRI_NDEV = 80;
inline constexpr uint32_t LSRI_TDEV = 82;
inline constexpr uint32_t LSRI_LACCESS = 84;
inline constexpr uint32_t LSRI_OACCESS = 92;
inline constexpr uint32_t LSRI_ACCESS_LEN = 8;
inline constexpr uint32_t LSRI_CU_STATUS = 100;
inline constexpr uint32_t LSRI_CU_FLGS2 = 101;
inline constexpr uint32_t LSRI_RANGES = 120;
inline constexpr uint32_t LSRI_RANGE_SIZE = 100;

// A device range of an LSRI.
inline constexpr uint32_t LSRI_START_DEVN = 0;
inline constexpr uint32_t LSRI_START_SUFX = 2;
inline constexpr uint32_t LSRI_DEV_CNT = 4;
inline constexpr uint32_t LSRI_DEV_CHG_CNT = 6;
inline constexpr uint32_t LSRI_START_UA = 8;
inline constexpr uint32_t LSRI_SSID = 9;
inline constexpr uint32_t LSRI_DEV_TYPE = 12;
inline constexpr uint32_t LSRI_DEV_DESC = 48;
inline constexpr uint32_t LSRI_CHNG_OACCESS = 80;
inline constexpr uint32_t LSRI_DV_STATUS = 88;
inline constexpr uint32_t LSRI_DV_FLGS2 = 89;

// Status bits of LSRI_CU_STATUS and LSRI_DV_STATUS.
inline constexpr uint8_t NUBO_PROPOSE = 0x80;
inline constexpr uint8_t NUBO_INITIAL = 0x40;
inline constexpr uint8_t NUBO_ADDED = 0x20;
inline constexpr uint8_t NUBO_DELETED = 0x10;
inline constexpr uint8_t NUBO_PROCESSED = 0x08;
// Change requests of LSRI_CU_FLGS2.
inline constexpr uint8_t NUBO_CU_NEW_ID = 0x80;
inline constexpr uint8_t NUBO_CU_NEW_LPGRP = 0x20;
inline constexpr uint8_t NUBO_CU_NEW_DESC = 0x10;
// Change requests of LSRI_DV_FLGS2, and the set the policy could not give.
inline constexpr uint8_t NUBO_DV_NEW_RNG = 0x80;
inline constexpr uint8_t NUBO_DV_NEW_OSGRP = 0x20;
inline constexpr uint8_t NUBO_DV_NEW_DESC = 0x10;
inline constexpr uint8_t NUBO_DV_CHNG_SS = 0x08;

// "DAGI" and its members "PAI " and "OSI ".
inline constexpr uint32_t DAGI_NAME = 8;
inline constexpr uint32_t DAGI_DESC = 16;
inline constexpr uint32_t DAGI_NMEMBERS = 52;
inline constexpr uint32_t DAGI_MIN = 56;
inline constexpr uint32_t PAI_PARTITION = 8;
inline constexpr uint32_t PAI_PROCESSOR = 16;
inline constexpr uint32_t PAI_CSS = 84;
inline constexpr uint32_t PAI_MIN = 88;
inline constexpr uint32_t OSI_NAME = 8;
inline constexpr uint32_t OSI_MIN = 16;

// A host-interface result that failed.
inline bool nubo_failed(uint32_t rc)
{
    return (rc & 0xFFFF) != 0;
}

// A field of the reply's request block (HRB_DATA_NR, HRB_DATA_SIZE, ...).
uint32_t nuboArea_field(const uint8_t* area, uint32_t field);
// The offset just behind the area's records.
uint32_t nuboArea_end(const uint8_t* area);
// A pooled copy of the area (HRB_DATA_SIZE + 1008 bytes), for op_freeMem.
uint8_t* nuboArea_copy(const uint8_t* area);
// The record at `offset`, when its header and its whole length lie within
// the records (its length at least `minimum`); else null.
const uint8_t* nuboArea_record(const uint8_t* area, uint64_t offset, uint32_t minimum = NUBOREC_HEADER);
// The record's descriptor is `type` (4 characters).
bool nuboRec_is(const uint8_t* record, const char* type);

// The LSRI records of the area in order, up to the first break in the
// chain (a wrong descriptor or a record not whole in the area, traced).
std::vector<uint8_t*> nuboArea_resources(const uint8_t* area);
// The i-th device range of an LSRI the walk answered.
uint8_t* nuboLsri_range(uint8_t* lsri, uint32_t i);
uint32_t nuboLsri_rangeCount(const uint8_t* lsri);

// A fixed field as text: `width` bytes terminated, trailing blanks cut,
// leading zeros cut while more than `keep` characters remain (0 keeps
// them all), then cut to what `out` (`size` bytes) holds.
void nuboRec_text(char* out, size_t size, const uint8_t* field, size_t width, size_t keep = 0);
template <size_t N> void nuboRec_text(char (&out)[N], const uint8_t* field, size_t width, size_t keep = 0)
{
    nuboRec_text(out, N, field, width, keep);
}
// The text into a fixed field, blank padded, cut at its end.
void nuboRec_put(uint8_t* field, size_t width, const char* text);

// Lines of the discovery trace class.
void nuboTrace(const char* format, ...) __attribute__((format(printf, 1, 2)));
