// Field tables of the director records.
#include "fieldtab_def.h"

#include "objs/records_dir.h"
#include "objs/records_host.h"

namespace {

// lpVisPortConfigSet is no independent reference: it points at portConfigSet inside the record
// that lpVisConfig names, so the two belong together. lpVisConfig may be null, while vlaDirSocs
// and lpHSwitch are not marked nullable. The padding at 272 equals the image size and adds nothing
// to it.
constexpr RecField kDIRFields[] = {
    RF_HDR(tagDIR),
    RF_BLOCK(tagDIR, 12, place, kDiagPlaceTab),
    RF_VAL(tagDIR, RFK_U16, 44, wFlags),
    RF_VAL(tagDIR, RFK_RESERVED, 46, abReserved46),
    RF_PAD(tagDIR, 48, abPad48),
    RF_USERFIELDS(tagDIR, 48, lpUserFields),
    RF_VAL(tagDIR, RFK_RESERVED, 128, abReserved128),
    RF_VLA(tagDIR, 208, vlaDirSocs, 0, typeSet(TYPE_DIRSOC)),
    RF_REF(tagDIR, 212, lpHSwitch, 0, typeSet(TYPE_HSWITCH)),
    RF_VAL(tagDIR, RFK_I32, 216, lHalfWidth),
    RF_VAL(tagDIR, RFK_I32, 220, lHalfHeight),
    RF_VAL(tagDIR, RFK_RESERVED, 224, abReserved224),
    RF_PAD(tagDIR, 228, abPad228),
    RF_REF(tagDIR, 228, lpVisConfig, RFF_NULLABLE, typeSet(TYPE_HSWITCHCONFIG)),
    RF_DERIVED(tagDIR, 232, lpVisPortConfigSet, lpVisConfig, tagHSWITCHCONFIG, portConfigSet),
    RF_VAL(tagDIR, RFK_RESERVED, 236, abReserved236),
    RF_PAD(tagDIR, 272, abPad272),
};

// Both references combine an empty type set with RFF_ANYRECORD, so the table does not limit them
// to sockets, whatever the member names suggest.
constexpr RecField kDIRASSOCFields[] = {
    RF_HDR(tagDIRASSOC),
    RF_VAL(tagDIRASSOC, RFK_U16, 12, wFlags),
    RF_VAL(tagDIRASSOC, RFK_RESERVED, 14, abReserved14),
    RF_PAD(tagDIRASSOC, 16, abPad16),
    RF_REF(tagDIRASSOC, 16, lpDirSoc1, RFF_ANYRECORD, typeSet()),
    RF_REF(tagDIRASSOC, 20, lpDirSoc2, RFF_ANYRECORD, typeSet()),
    RF_VAL(tagDIRASSOC, RFK_RESERVED, 24, abReserved24),
    RF_PAD(tagDIRASSOC, 28, abPad28),
};

// lpDirSoc carries RFF_SOCKET_EXTERNAL in addition to its target type. The elements of vlaSubs may
// be of five different record types, so code walking the array has to look at the type of each
// one.
constexpr RecField kDIRLINKFields[] = {
    RF_HDR(tagDIRLINK),
    RF_BLOCK(tagDIRLINK, 12, place, kDiagPlaceTab),
    RF_VAL(tagDIRLINK, RFK_U16, 44, wFlags),
    RF_VAL(tagDIRLINK, RFK_RESERVED, 46, abReserved46),
    RF_PAD(tagDIRLINK, 48, abPad48),
    RF_REF(tagDIRLINK, 48, lpDirSoc, RFF_SOCKET_EXTERNAL, typeSet(TYPE_DIRSOC)),
    RF_VLA(tagDIRLINK, 52, vlaSubs, 0, typeSet(TYPE_CUINT, TYPE_HOSINT, TYPE_PORT, TYPE_DIRPORT, TYPE_CONNECTOR)),
    RF_BLOCK(tagDIRLINK, 56, line, kLineBlockTab),
    RF_VAL(tagDIRLINK, RFK_RESERVED, 136, abReserved136),
    RF_VAL(tagDIRLINK, RFK_I32, 140, lConnHidden),
    RF_VAL(tagDIRLINK, RFK_RESERVED, 144, abReserved144),
    RF_PAD(tagDIRLINK, 148, abPad148),
};

// There is no RF_HDR line because the block at offset 0 brings the header along; its 156 bytes end
// where lpDirSoc begins. Image offset 52 is therefore named "TYPE_DIRPORT.cm.lpCable".
constexpr RecField kDIRPORTFields[] = {
    RF_BLOCK(tagDIRPORT, 0, cm, kCmIntTab),
    RF_REF(tagDIRPORT, 156, lpDirSoc, 0, typeSet(TYPE_DIRSOC)),
    RF_REF(tagDIRPORT, 160, lpSuper, RFF_NULLABLE,
           typeSet(TYPE_DIRPORT, TYPE_PATH, TYPE_LINK, TYPE_DIRLINK, TYPE_CONNECTOR)),
    RF_VAL(tagDIRPORT, RFK_I32, 164, lConnHidden),
    RF_VAL(tagDIRPORT, RFK_I32, 168, lConnShown),
    RF_VAL(tagDIRPORT, RFK_RESERVED, 172, abReserved172),
    RF_PAD(tagDIRPORT, 176, abPad176),
};

// Of the three references only lpHPort may be null. lpAssocSet is listed as an address, not as a
// reference to a record. wFlags holds the DIRSOC_INTERNAL bit that fieldtab_socketIsInternal
// tests.
constexpr RecField kDIRSOCFields[] = {
    RF_HDR(tagDIRSOC),
    RF_BLOCK(tagDIRSOC, 12, place, kDiagPlaceTab),
    RF_VAL(tagDIRSOC, RFK_U16, 44, wFlags),
    RF_VAL(tagDIRSOC, RFK_RESERVED, 46, abReserved46),
    RF_PAD(tagDIRSOC, 48, abPad48),
    RF_REF(tagDIRSOC, 48, lpDir, 0, typeSet(TYPE_DIR)),
    RF_REF(tagDIRSOC, 52, lpDirPL, 0, typeSet(TYPE_DIRPORT, TYPE_DIRLINK)),
    RF_REF(tagDIRSOC, 56, lpHPort, RFF_NULLABLE, typeSet(TYPE_HPORT)),
    RF_VAL(tagDIRSOC, RFK_I32, 60, lPortNum),
    RF_VAL(tagDIRSOC, RFK_U32, 64, ulSocValue),
    RF_VAL(tagDIRSOC, RFK_I32, 68, lHotX),
    RF_VAL(tagDIRSOC, RFK_RESERVED, 72, abReserved72),
    RF_ADDR(tagDIRSOC, 84, lpAssocSet),
    RF_VAL(tagDIRSOC, RFK_RESERVED, 88, abReserved88),
    RF_PAD(tagDIRSOC, 92, abPad92),
};

} // namespace

// constexpr alone would give the array internal linkage; extern makes it the one the header
// declares. Each image size is written by hand and must equal the end of the last field: DIRASSOC
// has its last reserved bytes from 24 to 28.
extern constexpr RecTable fieldtab_dir[] = {
    {"TYPE_DIR", TYPE_DIR, 272, sizeof(tagDIR), kDIRFields, std::size(kDIRFields)},
    {"TYPE_DIRASSOC", TYPE_DIRASSOC, 28, sizeof(tagDIRASSOC), kDIRASSOCFields, std::size(kDIRASSOCFields)},
    {"TYPE_DIRLINK", TYPE_DIRLINK, 148, sizeof(tagDIRLINK), kDIRLINKFields, std::size(kDIRLINKFields)},
    {"TYPE_DIRPORT", TYPE_DIRPORT, 176, sizeof(tagDIRPORT), kDIRPORTFields, std::size(kDIRPORTFields)},
    {"TYPE_DIRSOC", TYPE_DIRSOC, 92, sizeof(tagDIRSOC), kDIRSOCFields, std::size(kDIRSOCFields)},
};
extern constexpr uint32_t fieldtab_dirCount = std::size(fieldtab_dir);

// These checks run at compile time: a gap, an overlap or a wrong image size in any director table
// stops the build. When editing a struct, update its offsets here until both assertions hold
// again.
static_assert(fieldtab_firstUntiled(fieldtab_dir) == std::size(fieldtab_dir), "a table does not tile its record");
static_assert(fieldtab_firstUntypedArray(fieldtab_dir) == std::size(fieldtab_dir),
              "an array reference does not say what the array holds");
