// Field tables of the physical-model records.
#include "fieldtab_def.h"

#include "objs/records_phys.h"

namespace {

// An entry nested in a string type, so it has no record header and its offsets count from the
// start of the entry. The label takes bytes 0 to 8 and the integer 8 to 12.
constexpr RecField kStrTypeUnitFields[] = {
    RF_VAL(STRTYPEUNIT, RFK_TEXT, 0, szLabel),
    RF_VAL(STRTYPEUNIT, RFK_I32, 8, lDevices),
};
// Type 0 stands here because this is a part of a record and not a record with a type id of its
// own. The 12 is the stride of the aUnits array in the image: 384 bytes there hold 32 entries.
constexpr RecTable kStrTypeUnitTab = {
    "STRTYPEUNIT", 0, 12, sizeof(STRTYPEUNIT), kStrTypeUnitFields, std::size(kStrTypeUnitFields)};

// Has the same image layout as STRTYPEUNIT, but the integer is a different member, so the two
// tables are not interchangeable.
constexpr RecField kTypeLabelFields[] = {
    RF_VAL(TYPELABEL, RFK_TEXT, 0, szLabel),
    RF_VAL(TYPELABEL, RFK_I32, 8, lAllowed),
};
// Used for three arrays: aInts in the string type, and aCuInts and aDevInts in the subsystem type.
// A change to these 12 bytes moves every row behind those arrays.
constexpr RecTable kTypeLabelTab = {
    "TYPELABEL", 0, 12, sizeof(TYPELABEL), kTypeLabelFields, std::size(kTypeLabelFields)};

// An 8-byte label and four integers make 24 bytes. This one layout serves aCtrls, aCAs and aDAs of
// the subsystem type.
constexpr RecField kTypeGroupFields[] = {
    RF_VAL(TYPEGROUP, RFK_TEXT, 0, szLabel),  RF_VAL(TYPEGROUP, RFK_I32, 8, lAllowed),
    RF_VAL(TYPEGROUP, RFK_I32, 12, lFirst),   RF_VAL(TYPEGROUP, RFK_I32, 16, lCount),
    RF_VAL(TYPEGROUP, RFK_I32, 20, lDefault),
};
// The 24 must stay equal to the end of the last row, lDefault at 20 plus 4 bytes, because the
// parent's offsets are worked out from it.
constexpr RecTable kTypeGroupTab = {
    "TYPEGROUP", 0, 24, sizeof(TYPEGROUP), kTypeGroupFields, std::size(kTypeGroupFields)};

// A segment entry carries two triples of first, count and default, one for CAs at 20 to 32 and one
// for DAs at 32 to 44. The rows follow image order, so the two triples must not be interleaved.
constexpr RecField kTypeSegFields[] = {
    RF_VAL(TYPESEG, RFK_TEXT, 0, szLabel),     RF_VAL(TYPESEG, RFK_I32, 8, lCAImplicit),
    RF_VAL(TYPESEG, RFK_I32, 12, lDAImplicit), RF_VAL(TYPESEG, RFK_I32, 16, lAllowed),
    RF_VAL(TYPESEG, RFK_I32, 20, lFirstCA),    RF_VAL(TYPESEG, RFK_I32, 24, lCACount),
    RF_VAL(TYPESEG, RFK_I32, 28, lDefaultCAs), RF_VAL(TYPESEG, RFK_I32, 32, lFirstDA),
    RF_VAL(TYPESEG, RFK_I32, 36, lDACount),    RF_VAL(TYPESEG, RFK_I32, 40, lDefaultDAs),
};
// 8 bytes of label and nine integers give 44. The subsystem type stores 16 of these between 352
// and 1056.
constexpr RecTable kTypeSegTab = {"TYPESEG", 0, 44, sizeof(TYPESEG), kTypeSegFields, std::size(kTypeSegFields)};

// The start of this table recurs in several records: header to 12, place block of 32 bytes to 44,
// flags at 44, a 17-byte name at 46 and one reserved byte at 63, which brings the first reference
// to a multiple of four. The segment reference is not marked nullable, and neither is the list of
// CUINT records, which point back through lpCuIntCA.
constexpr RecField kCAFields[] = {
    RF_HDR(tagCA),
    RF_BLOCK(tagCA, 12, place, kDiagPlaceTab),
    RF_VAL(tagCA, RFK_U16, 44, wFlags),
    RF_VAL(tagCA, RFK_TEXT, 46, szName),
    RF_VAL(tagCA, RFK_RESERVED, 63, abReserved63),
    RF_PAD(tagCA, 64, abPad64),
    RF_REF(tagCA, 64, lpCASegment, 0, typeSet(TYPE_SEGMENT)),
    RF_VLA(tagCA, 68, vlaCuInts, 0, typeSet(TYPE_CUINT)),
    RF_VAL(tagCA, RFK_RESERVED, 72, abReserved72),
    RF_PAD(tagCA, 92, abPad92),
};

// lpLastConnection accepts a record of any kind, so its type set is empty and RFF_ANYRECORD says
// that this is intended; it may also be null. Reserved bytes realign the fields after odd-sized
// texts: szLength ends at 38, and two bytes bring fLossA to 40.
constexpr RecField kCABLEFields[] = {
    RF_HDR(tagCABLE),
    RF_VAL(tagCABLE, RFK_TEXT, 12, szName),
    RF_VAL(tagCABLE, RFK_RESERVED, 29, abReserved29),
    RF_VAL(tagCABLE, RFK_I16, 30, sCableType),
    RF_VAL(tagCABLE, RFK_TEXT, 32, szLength),
    RF_VAL(tagCABLE, RFK_RESERVED, 38, abReserved38),
    RF_VAL(tagCABLE, RFK_F32, 40, fLossA),
    RF_VAL(tagCABLE, RFK_F32, 44, fLossB),
    RF_PAD(tagCABLE, 48, abPad48),
    RF_REF(tagCABLE, 48, lpLastConnection, RFF_ANYRECORD | RFF_NULLABLE, typeSet()),
    RF_VAL(tagCABLE, RFK_I32, 52, lTimeStamp),
    RF_VAL(tagCABLE, RFK_TEXT, 56, szComment),
    RF_VAL(tagCABLE, RFK_RESERVED, 89, abReserved89),
    RF_PAD(tagCABLE, 96, abPad96),
};

// There is no RF_HDR row, because the cm block already covers bytes 0 to 156 and a header row
// would cover the first 12 twice. The user fields take 80 bytes from 196, followed by 80 reserved
// bytes up to 356. lpUpper and lpLower accept different sets of kinds: a PORT may stand below but
// not above, while PATH, LINK and DIRLINK may stand above but not below. lpZoneOwner is an RF_ADDR
// row, which, unlike a reference row, names no kinds of record.
constexpr RecField kCONNECTORFields[] = {
    RF_BLOCK(tagCONNECTOR, 0, cm, kCmIntTab),
    RF_VAL(tagCONNECTOR, RFK_U16, 156, wFlags),
    RF_VAL(tagCONNECTOR, RFK_U16, 158, wKind),
    RF_VAL(tagCONNECTOR, RFK_U16, 160, wOrientation),
    RF_VAL(tagCONNECTOR, RFK_TEXT, 162, szName),
    RF_VAL(tagCONNECTOR, RFK_TEXT, 179, szSerial),
    RF_USERFIELDS(tagCONNECTOR, 196, lpUserFields),
    RF_VAL(tagCONNECTOR, RFK_RESERVED, 276, abReserved276),
    RF_REF(tagCONNECTOR, 356, lpPanel, RFF_NULLABLE, typeSet(TYPE_PANEL)),
    RF_REF(tagCONNECTOR, 360, lpUpper, RFF_NULLABLE,
           typeSet(TYPE_DIRPORT, TYPE_CUINT, TYPE_PATH, TYPE_LINK, TYPE_DIRLINK, TYPE_CONNECTOR)),
    RF_REF(tagCONNECTOR, 364, lpLower, RFF_NULLABLE, typeSet(TYPE_CUINT, TYPE_PORT, TYPE_DIRPORT, TYPE_CONNECTOR)),
    RF_VAL(tagCONNECTOR, RFK_I32, 368, lLogicalPos),
    RF_PAD(tagCONNECTOR, 372, abPad372),
    RF_ADDR(tagCONNECTOR, 372, lpZoneOwner),
    RF_VAL(tagCONNECTOR, RFK_I16, 376, sZone),
    RF_VAL(tagCONNECTOR, RFK_I16, 378, sZonePos),
    RF_PAD(tagCONNECTOR, 380, abPad380),
    RF_BLOCK(tagCONNECTOR, 380, ownLine, kLineBlockTab),
    RF_VAL(tagCONNECTOR, RFK_RESERVED, 460, abReserved460),
    RF_VAL(tagCONNECTOR, RFK_I32, 468, lConnHidden),
    RF_VAL(tagCONNECTOR, RFK_RESERVED, 472, abReserved472),
};

// szName and szSerial are 17 bytes each and follow one another without a gap, 46 to 63 and 63 to
// 80, so no reserved byte is needed before the user fields. The controller refers up to its
// subsystem and down to its segments, and neither link is marked nullable. szDevType is 15 bytes,
// 250 to 265, the same width as the field of that name in the subsystem type.
constexpr RecField kCONTROLLERFields[] = {
    RF_HDR(tagCONTROLLER),
    RF_BLOCK(tagCONTROLLER, 12, place, kDiagPlaceTab),
    RF_VAL(tagCONTROLLER, RFK_U16, 44, wFlags),
    RF_VAL(tagCONTROLLER, RFK_TEXT, 46, szName),
    RF_VAL(tagCONTROLLER, RFK_TEXT, 63, szSerial),
    RF_PAD(tagCONTROLLER, 80, abPad80),
    RF_USERFIELDS(tagCONTROLLER, 80, lpUserFields),
    RF_VAL(tagCONTROLLER, RFK_RESERVED, 160, abReserved160),
    RF_REF(tagCONTROLLER, 240, lpSubsystem, 0, typeSet(TYPE_SUBSYSTEM)),
    RF_VLA(tagCONTROLLER, 244, vlaSegments, 0, typeSet(TYPE_SEGMENT)),
    RF_VAL(tagCONTROLLER, RFK_U16, 248, wClass),
    RF_VAL(tagCONTROLLER, RFK_TEXT, 250, szDevType),
    RF_VAL(tagCONTROLLER, RFK_RESERVED, 265, abReserved265),
    RF_PAD(tagCONTROLLER, 300, abPad300),
};

// The two link lists have the same flags and the same element kind, so a mix-up of the rows at 20
// and 24 would not show in the type check. They may be null, whereas the references to the segment
// and to the HCU record may not.
constexpr RecField kCTRLUNITFields[] = {
    RF_HDR(tagCTRLUNIT),
    RF_REF(tagCTRLUNIT, 12, lpCtrlunitSegment, 0, typeSet(TYPE_SEGMENT)),
    RF_REF(tagCTRLUNIT, 16, lpHCu, 0, typeSet(TYPE_HCU)),
    RF_VLA(tagCTRLUNIT, 20, vlaCuCuIntLinks, RFF_NULLABLE, typeSet(TYPE_CUINTCU)),
    RF_VLA(tagCTRLUNIT, 24, vlaCuCuIntLinksSrc, RFF_NULLABLE, typeSet(TYPE_CUINTCU)),
    RF_VAL(tagCTRLUNIT, RFK_RESERVED, 28, abReserved28),
    RF_PAD(tagCTRLUNIT, 40, abPad40),
};

// Begins with the cm block in place of a header row, so the first own field is at 156. lpSuper may
// be null and may name another CUINT, so code that climbs through it can meet several of these
// records in a row. The name ends at 173, and three reserved bytes bring the CA reference to 176.
constexpr RecField kCUINTFields[] = {
    RF_BLOCK(tagCUINT, 0, cm, kCmIntTab),
    RF_VAL(tagCUINT, RFK_TEXT, 156, szName),
    RF_VAL(tagCUINT, RFK_RESERVED, 173, abReserved173),
    RF_PAD(tagCUINT, 176, abPad176),
    RF_REF(tagCUINT, 176, lpCuIntCA, 0, typeSet(TYPE_CA)),
    RF_REF(tagCUINT, 180, lpSuper, RFF_NULLABLE,
           typeSet(TYPE_CUINT, TYPE_PATH, TYPE_LINK, TYPE_DIRLINK, TYPE_CONNECTOR)),
    RF_VLA(tagCUINT, 184, vlaCuIntCuLinks, RFF_NULLABLE, typeSet(TYPE_CUINTCU)),
    RF_VAL(tagCUINT, RFK_I32, 188, lSAID),
    RF_VAL(tagCUINT, RFK_I32, 192, lConnHidden),
    RF_VAL(tagCUINT, RFK_RESERVED, 196, abReserved196),
    RF_PAD(tagCUINT, 216, abPad216),
};

// Mirrors the CA table up to byte 72, with DEVINT records in the list. The reserved tail is 4
// bytes here against 20 in CA, so the two records differ in size, 76 and 92.
constexpr RecField kDAFields[] = {
    RF_HDR(tagDA),
    RF_BLOCK(tagDA, 12, place, kDiagPlaceTab),
    RF_VAL(tagDA, RFK_U16, 44, wFlags),
    RF_VAL(tagDA, RFK_TEXT, 46, szName),
    RF_VAL(tagDA, RFK_RESERVED, 63, abReserved63),
    RF_PAD(tagDA, 64, abPad64),
    RF_REF(tagDA, 64, lpDASegment, 0, typeSet(TYPE_SEGMENT)),
    RF_VLA(tagDA, 68, vlaDevInts, 0, typeSet(TYPE_DEVINT)),
    RF_VAL(tagDA, RFK_RESERVED, 72, abReserved72),
    RF_PAD(tagDA, 76, abPad76),
};

// szVOLSER is 7 bytes, room for a six-character volume serial and its terminator; one reserved
// byte then brings lpUnit to 20. The unit reference must be set, while lpHDev may be null.
constexpr RecField kDEVICEFields[] = {
    RF_HDR(tagDEVICE),
    RF_VAL(tagDEVICE, RFK_TEXT, 12, szVOLSER),
    RF_VAL(tagDEVICE, RFK_RESERVED, 19, abReserved19),
    RF_REF(tagDEVICE, 20, lpUnit, 0, typeSet(TYPE_UNIT)),
    RF_REF(tagDEVICE, 24, lpHDev, RFF_NULLABLE, typeSet(TYPE_HDEV)),
    RF_VAL(tagDEVICE, RFK_RESERVED, 28, abReserved28),
    RF_PAD(tagDEVICE, 32, abPad32),
};

// Sits between a DA and its HOSINT records: lpDevIntDA leads up and vlaHosInts down. The 12
// reserved bytes from 72 end the image at 84.
constexpr RecField kDEVINTFields[] = {
    RF_HDR(tagDEVINT),
    RF_BLOCK(tagDEVINT, 12, place, kDiagPlaceTab),
    RF_VAL(tagDEVINT, RFK_U16, 44, wFlags),
    RF_VAL(tagDEVINT, RFK_TEXT, 46, szName),
    RF_VAL(tagDEVINT, RFK_RESERVED, 63, abReserved63),
    RF_PAD(tagDEVINT, 64, abPad64),
    RF_REF(tagDEVINT, 64, lpDevIntDA, 0, typeSet(TYPE_DA)),
    RF_VLA(tagDEVINT, 68, vlaHosInts, 0, typeSet(TYPE_HOSINT)),
    RF_VAL(tagDEVINT, RFK_RESERVED, 72, abReserved72),
    RF_PAD(tagDEVINT, 84, abPad84),
};

// The RF_PAD row after lCurrentView is there because the integer ends at 20 and the next member is
// an array reference, which needs stricter alignment in memory than in the image. In the image
// vlaViews follows directly at 20.
constexpr RecField kDOMAINFields[] = {
    RF_HDR(tagDOMAIN),
    RF_REF(tagDOMAIN, 12, lpMachine, 0, typeSet(TYPE_MACHINE)),
    RF_VAL(tagDOMAIN, RFK_I32, 16, lCurrentView),
    RF_PAD(tagDOMAIN, 20, abPad20),
    RF_VLA(tagDOMAIN, 20, vlaViews, 0, typeSet(TYPE_VIEW)),
    RF_VAL(tagDOMAIN, RFK_RESERVED, 24, abReserved24),
    RF_PAD(tagDOMAIN, 28, abPad28),
};

// The members may be of five kinds, PATH and DIRLINK included, but LINK and PORT are not among
// them. A new kind of member has to be added to this set. The two losses are 32-bit floats, so
// they must not be read as integers of the same width.
constexpr RecField kTAMBOLINKFields[] = {
    RF_HDR(tagTAMBOLINK),
    RF_VLA(tagTAMBOLINK, 12, vlaMembers, 0, typeSet(TYPE_CONNECTOR, TYPE_CUINT, TYPE_DIRPORT, TYPE_DIRLINK, TYPE_PATH)),
    RF_VAL(tagTAMBOLINK, RFK_F32, 16, fXmitLoss),
    RF_VAL(tagTAMBOLINK, RFK_F32, 20, fRecvLoss),
    RF_VAL(tagTAMBOLINK, RFK_RESERVED, 24, abReserved24),
    RF_PAD(tagTAMBOLINK, 28, abPad28),
};

// Both child lists, the HOSINT records and the units, lead back here through an lpHos reference.
// alLayout spans 236 to 248, which is three integers. The image ends at 268 with 12 reserved
// bytes, and no RF_PAD row follows because the memory struct declares no tail padding member.
constexpr RecField kHOSFields[] = {
    RF_HDR(tagHOS),
    RF_BLOCK(tagHOS, 12, place, kDiagPlaceTab),
    RF_VAL(tagHOS, RFK_U16, 44, wFlags),
    RF_VAL(tagHOS, RFK_TEXT, 46, szName),
    RF_VAL(tagHOS, RFK_RESERVED, 63, abReserved63),
    RF_PAD(tagHOS, 64, abPad64),
    RF_USERFIELDS(tagHOS, 64, lpUserFields),
    RF_VAL(tagHOS, RFK_RESERVED, 144, abReserved144),
    RF_REF(tagHOS, 224, lpStringType, 0, typeSet(TYPE_STRINGTYPE)),
    RF_VLA(tagHOS, 228, vlaHosInts, 0, typeSet(TYPE_HOSINT)),
    RF_VLA(tagHOS, 232, vlaUnits, 0, typeSet(TYPE_UNIT)),
    RF_VAL(tagHOS, RFK_I32, 236, alLayout),
    RF_VAL(tagHOS, RFK_U32, 248, ulMachineMask),
    RF_VAL(tagHOS, RFK_I32, 252, lStatusToken),
    RF_VAL(tagHOS, RFK_RESERVED, 256, abReserved256),
};

// The two references differ in what they allow: lpDevInt may be null, so a HOSINT can exist
// without a DEVINT, but lpHos must name its HOS.
constexpr RecField kHOSINTFields[] = {
    RF_BLOCK(tagHOSINT, 0, cm, kCmIntTab),
    RF_VAL(tagHOSINT, RFK_TEXT, 156, szName),
    RF_VAL(tagHOSINT, RFK_RESERVED, 173, abReserved173),
    RF_PAD(tagHOSINT, 176, abPad176),
    RF_REF(tagHOSINT, 176, lpDevInt, RFF_NULLABLE, typeSet(TYPE_DEVINT)),
    RF_REF(tagHOSINT, 180, lpHos, 0, typeSet(TYPE_HOS)),
    RF_VAL(tagHOSINT, RFK_RESERVED, 184, abReserved184),
    RF_PAD(tagHOSINT, 188, abPad188),
};

// Each fixed array of references comes after its own count, and the RF_REFS row names that count
// member. Unlike a variable-length list, the array keeps its full width in the image however few
// entries are used: lpPorts has 32 slots of 4 bytes, 72 to 200, and lpSubs 64 slots, 204 to 460.
// aulConnMasks fills 460 to 520, fifteen 32-bit words. The line block takes 80 bytes, as in
// CONNECTOR and PATH.
constexpr RecField kLINKFields[] = {
    RF_HDR(tagLINK),
    RF_BLOCK(tagLINK, 12, place, kDiagPlaceTab),
    RF_VAL(tagLINK, RFK_U16, 44, wFlags),
    RF_VAL(tagLINK, RFK_TEXT, 46, szName),
    RF_VAL(tagLINK, RFK_RESERVED, 63, abReserved63),
    RF_PAD(tagLINK, 64, abPad64),
    RF_REF(tagLINK, 64, lpSwitch, 0, typeSet(TYPE_SWITCH)),
    RF_VAL(tagLINK, RFK_I32, 68, lPortCount),
    RF_PAD(tagLINK, 72, abPad72),
    RF_REFS(tagLINK, 72, lpPorts, RFF_SQUEEZED, typeSet(TYPE_PORT), lPortCount),
    RF_VAL(tagLINK, RFK_I32, 200, lSubCount),
    RF_PAD(tagLINK, 204, abPad204),
    RF_REFS(tagLINK, 204, lpSubs, RFF_SQUEEZED, typeSet(TYPE_CUINT, TYPE_PORT, TYPE_DIRPORT, TYPE_CONNECTOR),
            lSubCount),
    RF_VAL(tagLINK, RFK_U32, 460, aulConnMasks),
    RF_PAD(tagLINK, 520, abPad520),
    RF_BLOCK(tagLINK, 520, line, kLineBlockTab),
    RF_VAL(tagLINK, RFK_I32, 600, lLane),
    RF_VAL(tagLINK, RFK_RESERVED, 604, abReserved604),
};

// This record has no flags word or name between the place block and the user fields, so the latter
// start at 44. The view reference must be set, while lpHPart may be null. szClusterName is 9
// bytes, and three reserved bytes bring the next integer to 228.
constexpr RecField kLPARFields[] = {
    RF_HDR(tagLPAR),
    RF_BLOCK(tagLPAR, 12, place, kDiagPlaceTab),
    RF_USERFIELDS(tagLPAR, 44, lpUserFields),
    RF_VAL(tagLPAR, RFK_RESERVED, 124, abReserved124),
    RF_REF(tagLPAR, 204, lpView, 0, typeSet(TYPE_VIEW)),
    RF_REF(tagLPAR, 208, lpHPart, RFF_NULLABLE, typeSet(TYPE_HPART)),
    RF_VAL(tagLPAR, RFK_I32, 212, lVisible),
    RF_VAL(tagLPAR, RFK_TEXT, 216, szClusterName),
    RF_VAL(tagLPAR, RFK_RESERVED, 225, abReserved225),
    RF_VAL(tagLPAR, RFK_I32, 228, ulCssId),
    RF_VAL(tagLPAR, RFK_RESERVED, 232, abReserved232),
};

// Two separate lists hold PATH records, vlaPaths and vlaFloatingPaths. Both have the same type
// set, so code that must visit all paths of a machine has to walk both. szAbbrev is 4 bytes, and
// two reserved bytes follow to align the first list at 52.
constexpr RecField kMACHINEFields[] = {
    RF_HDR(tagMACHINE),
    RF_BLOCK(tagMACHINE, 12, place, kDiagPlaceTab),
    RF_VAL(tagMACHINE, RFK_U16, 44, wStyle),
    RF_VAL(tagMACHINE, RFK_TEXT, 46, szAbbrev),
    RF_VAL(tagMACHINE, RFK_RESERVED, 50, abReserved50),
    RF_VLA(tagMACHINE, 52, vlaDomains, 0, typeSet(TYPE_DOMAIN)),
    RF_VLA(tagMACHINE, 56, vlaPaths, 0, typeSet(TYPE_PATH)),
    RF_VLA(tagMACHINE, 60, vlaFloatingPaths, 0, typeSet(TYPE_PATH)),
    RF_VAL(tagMACHINE, RFK_I32, 64, lVisible),
    RF_VAL(tagMACHINE, RFK_RESERVED, 68, abReserved68),
};

// Five texts lie end to end from 46: 17, 4, 65, 17 and 33 bytes, which gives 46, 63, 67, 132 and
// 149 and ends at 182. A change of one width moves all that follow. The byte at 368 is a field of
// its own, so szFormat starts at the odd offset 369 and takes 80 bytes.
constexpr RecField kOLDPANELFields[] = {
    RF_HDR(tagOLDPANEL),
    RF_BLOCK(tagOLDPANEL, 12, place, kDiagPlaceTab),
    RF_VAL(tagOLDPANEL, RFK_U16, 44, wFlags),
    RF_VAL(tagOLDPANEL, RFK_TEXT, 46, szName),
    RF_VAL(tagOLDPANEL, RFK_TEXT, 63, szShortName),
    RF_VAL(tagOLDPANEL, RFK_TEXT, 67, szModel),
    RF_VAL(tagOLDPANEL, RFK_TEXT, 132, szSerial),
    RF_VAL(tagOLDPANEL, RFK_TEXT, 149, szDescription),
    RF_VAL(tagOLDPANEL, RFK_RESERVED, 182, abReserved182),
    RF_PAD(tagOLDPANEL, 184, abPad184),
    RF_USERFIELDS(tagOLDPANEL, 184, lpUserFields),
    RF_VAL(tagOLDPANEL, RFK_RESERVED, 264, abReserved264),
    RF_VLA(tagOLDPANEL, 344, vlaConnectors, 0, typeSet(TYPE_CONNECTOR)),
    RF_VAL(tagOLDPANEL, RFK_I32, 348, lGraphPos),
    RF_VAL(tagOLDPANEL, RFK_RESERVED, 352, abReserved352),
    RF_VAL(tagOLDPANEL, RFK_I32, 356, lShelves),
    RF_VAL(tagOLDPANEL, RFK_I32, 360, lGroups),
    RF_VAL(tagOLDPANEL, RFK_I32, 364, lChannels),
    RF_VAL(tagOLDPANEL, RFK_U8, 368, bFormatLead),
    RF_VAL(tagOLDPANEL, RFK_TEXT, 369, szFormat),
    RF_VAL(tagOLDPANEL, RFK_RESERVED, 449, abReserved449),
};

// The bytes at 46 are reserved, since a path has a number at 320 where its neighbours have a name.
// lpSubs has 64 slots, 64 to 320, counted by lConnCount, and accepts the same four kinds as the
// array of that name in LINK. The machine reference must be set.
constexpr RecField kPATHFields[] = {
    RF_HDR(tagPATH),
    RF_BLOCK(tagPATH, 12, place, kDiagPlaceTab),
    RF_VAL(tagPATH, RFK_U16, 44, wFlags),
    RF_VAL(tagPATH, RFK_RESERVED, 46, abReserved46),
    RF_VAL(tagPATH, RFK_I32, 48, lInterfaceType),
    RF_REF(tagPATH, 52, lpMachine, 0, typeSet(TYPE_MACHINE)),
    RF_VLA(tagPATH, 56, vlaPathHChpids, 0, typeSet(TYPE_HCHPID)),
    RF_VAL(tagPATH, RFK_I32, 60, lConnCount),
    RF_PAD(tagPATH, 64, abPad64),
    RF_REFS(tagPATH, 64, lpSubs, RFF_SQUEEZED, typeSet(TYPE_CUINT, TYPE_PORT, TYPE_DIRPORT, TYPE_CONNECTOR),
            lConnCount),
    RF_VAL(tagPATH, RFK_I32, 320, lNumber),
    RF_PAD(tagPATH, 324, abPad324),
    RF_BLOCK(tagPATH, 324, line, kLineBlockTab),
    RF_VAL(tagPATH, RFK_I32, 404, lLayoutMark),
    RF_VAL(tagPATH, RFK_I32, 408, lCssId),
    RF_VAL(tagPATH, RFK_RESERVED, 412, abReserved412),
    RF_PAD(tagPATH, 424, abPad424),
};

// lpSwitch must be set, but lpSuper may be null, and its set does not include CUINT or another
// PORT. lLinkCount tells how many of the 32 slots in lpLinks, 188 to 316, are used; writing the
// array without the count would leave the two out of step.
constexpr RecField kPORTFields[] = {
    RF_BLOCK(tagPORT, 0, cm, kCmIntTab),
    RF_VAL(tagPORT, RFK_TEXT, 156, szName),
    RF_VAL(tagPORT, RFK_RESERVED, 173, abReserved173),
    RF_PAD(tagPORT, 176, abPad176),
    RF_REF(tagPORT, 176, lpSwitch, 0, typeSet(TYPE_SWITCH)),
    RF_REF(tagPORT, 180, lpSuper, RFF_NULLABLE, typeSet(TYPE_PATH, TYPE_LINK, TYPE_DIRLINK, TYPE_CONNECTOR)),
    RF_VAL(tagPORT, RFK_I32, 184, lLinkCount),
    RF_PAD(tagPORT, 188, abPad188),
    RF_REFS(tagPORT, 188, lpLinks, RFF_SQUEEZED, typeSet(TYPE_LINK), lLinkCount),
    RF_VAL(tagPORT, RFK_I32, 316, lLineEnd),
    RF_VAL(tagPORT, RFK_RESERVED, 320, abReserved320),
};

// Three lists hang from one segment: CAs, DAs and control units. Each child kind has a reference
// back to a segment, lpCASegment, lpDASegment and lpCtrlunitSegment, so a child that moves to
// another segment needs both sides changed.
constexpr RecField kSEGMENTFields[] = {
    RF_HDR(tagSEGMENT),
    RF_BLOCK(tagSEGMENT, 12, place, kDiagPlaceTab),
    RF_VAL(tagSEGMENT, RFK_U16, 44, wFlags),
    RF_VAL(tagSEGMENT, RFK_TEXT, 46, szName),
    RF_VAL(tagSEGMENT, RFK_RESERVED, 63, abReserved63),
    RF_PAD(tagSEGMENT, 64, abPad64),
    RF_REF(tagSEGMENT, 64, lpController, 0, typeSet(TYPE_CONTROLLER)),
    RF_VLA(tagSEGMENT, 68, vlaCAs, 0, typeSet(TYPE_CA)),
    RF_VLA(tagSEGMENT, 72, vlaDAs, 0, typeSet(TYPE_DA)),
    RF_VLA(tagSEGMENT, 76, vlaCtrlunits, 0, typeSet(TYPE_CTRLUNIT)),
    RF_VAL(tagSEGMENT, RFK_RESERVED, 80, abReserved80),
    RF_PAD(tagSEGMENT, 100, abPad100),
};

// The nested arrays have a fixed width: aUnits runs from 156 to 540 and aInts from 548 to 932,
// each 32 entries of 12 bytes, with its count and default in the two integers just before it.
// alDevUnit spans 932 to 1956, 1024 bytes or 256 integers. There is no reference in this record,
// so nothing here has to be resolved to another record.
constexpr RecField kSTRINGTYPEFields[] = {
    RF_HDR(tagSTRINGTYPE),
    RF_VAL(tagSTRINGTYPE, RFK_TEXT, 12, szName),
    RF_VAL(tagSTRINGTYPE, RFK_TEXT, 77, szUnitType),
    RF_VAL(tagSTRINGTYPE, RFK_RESERVED, 91, abReserved91),
    RF_VAL(tagSTRINGTYPE, RFK_I32, 92, lRank),
    RF_VAL(tagSTRINGTYPE, RFK_I32, 96, lDefined),
    RF_VAL(tagSTRINGTYPE, RFK_I32, 100, lTwoHeaded),
    RF_VAL(tagSTRINGTYPE, RFK_I32, 104, lReservedWord),
    RF_VAL(tagSTRINGTYPE, RFK_I32, 108, lExactly),
    RF_VAL(tagSTRINGTYPE, RFK_I32, 112, lColumns),
    RF_VAL(tagSTRINGTYPE, RFK_RESERVED, 116, abReserved116),
    RF_VAL(tagSTRINGTYPE, RFK_I32, 148, lUnitCount),
    RF_VAL(tagSTRINGTYPE, RFK_I32, 152, lDefaultUnits),
    RF_BLOCK(tagSTRINGTYPE, 156, aUnits, kStrTypeUnitTab),
    RF_VAL(tagSTRINGTYPE, RFK_I32, 540, lIntCount),
    RF_VAL(tagSTRINGTYPE, RFK_I32, 544, lDefaultInts),
    RF_BLOCK(tagSTRINGTYPE, 548, aInts, kTypeLabelTab),
    RF_VAL(tagSTRINGTYPE, RFK_I32, 932, alDevUnit),
    RF_VAL(tagSTRINGTYPE, RFK_TEXT, 1956, szAbbrev),
    RF_VAL(tagSTRINGTYPE, RFK_RESERVED, 1965, abReserved1965),
    RF_PAD(tagSTRINGTYPE, 1984, abPad1984),
};

// lpSubsysType ties the subsystem to the type record that holds its nested layout arrays, and the
// controllers hang below. Neither may be null.
constexpr RecField kSUBSYSTEMFields[] = {
    RF_HDR(tagSUBSYSTEM),
    RF_REF(tagSUBSYSTEM, 12, lpSubsysType, 0, typeSet(TYPE_SUBSYSTYPE)),
    RF_VLA(tagSUBSYSTEM, 16, vlaControllers, 0, typeSet(TYPE_CONTROLLER)),
    RF_VAL(tagSUBSYSTEM, RFK_I32, 20, lInclude),
    RF_VAL(tagSUBSYSTEM, RFK_I32, 24, lExclude),
    RF_VAL(tagSUBSYSTEM, RFK_RESERVED, 28, abReserved28),
    RF_PAD(tagSUBSYSTEM, 48, abPad48),
};

// Six arrays follow one another without a gap from 160 to 5664, so their capacities can be checked
// from the offsets: 8 aCtrls and 16 aSegs, 64 aCAs and 128 aCuInts, 32 aDAs and 64 aDevInts. For
// example, 1056 to 2592 is 1536 bytes, or 64 entries of 24. alSAIDs fills 5688 to 6200, which is
// 128 integers, as many as there are aCuInts entries. A larger capacity in one array moves every
// later offset and the image size.
constexpr RecField kSUBSYSTYPEFields[] = {
    RF_HDR(tagSUBSYSTYPE),
    RF_VAL(tagSUBSYSTYPE, RFK_TEXT, 12, szName),
    RF_VAL(tagSUBSYSTYPE, RFK_TEXT, 77, szUnitType),
    RF_VAL(tagSUBSYSTYPE, RFK_RESERVED, 91, abReserved91),
    RF_VAL(tagSUBSYSTYPE, RFK_I32, 92, lRank),
    RF_VAL(tagSUBSYSTYPE, RFK_I32, 96, lDefined),
    RF_VAL(tagSUBSYSTYPE, RFK_U16, 100, wClass),
    RF_VAL(tagSUBSYSTYPE, RFK_RESERVED, 102, abReserved102),
    RF_VAL(tagSUBSYSTYPE, RFK_I32, 104, lComGroup),
    RF_VAL(tagSUBSYSTYPE, RFK_I32, 108, lCanGroupAdapters),
    RF_VAL(tagSUBSYSTYPE, RFK_I32, 112, lOwnsAllDevices),
    RF_VAL(tagSUBSYSTYPE, RFK_I32, 116, lIntegratedGiven),
    RF_VAL(tagSUBSYSTYPE, RFK_I32, 120, lIntegrated),
    RF_VAL(tagSUBSYSTYPE, RFK_RESERVED, 124, abReserved124),
    RF_VAL(tagSUBSYSTYPE, RFK_I32, 152, lCtrlCount),
    RF_VAL(tagSUBSYSTYPE, RFK_I32, 156, lDefaultCtrls),
    RF_BLOCK(tagSUBSYSTYPE, 160, aCtrls, kTypeGroupTab),
    RF_BLOCK(tagSUBSYSTYPE, 352, aSegs, kTypeSegTab),
    RF_BLOCK(tagSUBSYSTYPE, 1056, aCAs, kTypeGroupTab),
    RF_BLOCK(tagSUBSYSTYPE, 2592, aCuInts, kTypeLabelTab),
    RF_BLOCK(tagSUBSYSTYPE, 4128, aDAs, kTypeGroupTab),
    RF_BLOCK(tagSUBSYSTYPE, 4896, aDevInts, kTypeLabelTab),
    RF_VAL(tagSUBSYSTYPE, RFK_TEXT, 5664, szAbbrev),
    RF_VAL(tagSUBSYSTYPE, RFK_TEXT, 5673, szDevType),
    RF_VAL(tagSUBSYSTYPE, RFK_I32, 5688, alSAIDs),
    RF_VAL(tagSUBSYSTYPE, RFK_RESERVED, 6200, abReserved6200),
};

// Two counted arrays of 32 slots each, lpPorts at 248 and lpLinks at 380, come right after their
// counts. aszConfigNames is one text row over 480 bytes, although lConfigCount precedes it; the
// row is not tied to that count, so the whole area belongs to the image. aulSelectMasks has 32
// words, 1000 to 1128.
constexpr RecField kSWITCHFields[] = {
    RF_HDR(tagSWITCH),
    RF_BLOCK(tagSWITCH, 12, place, kDiagPlaceTab),
    RF_VAL(tagSWITCH, RFK_U16, 44, wFlags),
    RF_VAL(tagSWITCH, RFK_TEXT, 46, szName),
    RF_VAL(tagSWITCH, RFK_TEXT, 63, szShortName),
    RF_VAL(tagSWITCH, RFK_TEXT, 67, szSerial),
    RF_USERFIELDS(tagSWITCH, 84, lpUserFields),
    RF_VAL(tagSWITCH, RFK_RESERVED, 164, abReserved164),
    RF_VAL(tagSWITCH, RFK_I32, 244, lPortCount),
    RF_PAD(tagSWITCH, 248, abPad248),
    RF_REFS(tagSWITCH, 248, lpPorts, RFF_SQUEEZED, typeSet(TYPE_PORT), lPortCount),
    RF_VAL(tagSWITCH, RFK_I32, 376, lLinkCount),
    RF_PAD(tagSWITCH, 380, abPad380),
    RF_REFS(tagSWITCH, 380, lpLinks, RFF_SQUEEZED, typeSet(TYPE_LINK), lLinkCount),
    RF_VAL(tagSWITCH, RFK_I32, 508, lConfigCount),
    RF_VAL(tagSWITCH, RFK_TEXT, 512, aszConfigNames),
    RF_VAL(tagSWITCH, RFK_I32, 992, lDefaultConfig),
    RF_VAL(tagSWITCH, RFK_I32, 996, lShownConfig),
    RF_VAL(tagSWITCH, RFK_U32, 1000, aulSelectMasks),
    RF_VAL(tagSWITCH, RFK_RESERVED, 1128, abReserved1128),
};

// Follows the controller's layout up to byte 240: name, serial, user fields, then 80 reserved
// bytes. The unit then refers to its HOS and lists its devices, whose lpUnit leads back here.
constexpr RecField kUNITFields[] = {
    RF_HDR(tagUNIT),
    RF_BLOCK(tagUNIT, 12, place, kDiagPlaceTab),
    RF_VAL(tagUNIT, RFK_U16, 44, wFlags),
    RF_VAL(tagUNIT, RFK_TEXT, 46, szName),
    RF_VAL(tagUNIT, RFK_TEXT, 63, szSerial),
    RF_PAD(tagUNIT, 80, abPad80),
    RF_USERFIELDS(tagUNIT, 80, lpUserFields),
    RF_VAL(tagUNIT, RFK_RESERVED, 160, abReserved160),
    RF_REF(tagUNIT, 240, lpHos, 0, typeSet(TYPE_HOS)),
    RF_VLA(tagUNIT, 244, vlaDevices, 0, typeSet(TYPE_DEVICE)),
    RF_VAL(tagUNIT, RFK_RESERVED, 248, abReserved248),
    RF_PAD(tagUNIT, 252, abPad252),
};

// alChpidMap spans 184 to 1208, which is 1024 bytes or 256 integers. It is stored as plain values,
// so no reference is followed from it. lpDomain must be set, while lpHProc may be null.
constexpr RecField kVIEWFields[] = {
    RF_HDR(tagVIEW),
    RF_USERFIELDS(tagVIEW, 12, lpUserFields),
    RF_VAL(tagVIEW, RFK_RESERVED, 92, abReserved92),
    RF_REF(tagVIEW, 172, lpDomain, 0, typeSet(TYPE_DOMAIN)),
    RF_REF(tagVIEW, 176, lpHProc, RFF_NULLABLE, typeSet(TYPE_HPROC)),
    RF_VLA(tagVIEW, 180, vlaLpars, 0, typeSet(TYPE_LPAR)),
    RF_VAL(tagVIEW, RFK_I32, 184, alChpidMap),
    RF_VAL(tagVIEW, RFK_RESERVED, 1208, abReserved1208),
    RF_PAD(tagVIEW, 1244, abPad1244),
};

// vlaConfigIndexes uses RF_VLAVALUES because its elements are numbers; there is no type set to
// give, and its contents must not be treated as references. The other two lists hold records and
// name their kind.
constexpr RecField kMATRIXSETFields[] = {
    RF_HDR(tagMATRIXSET),
    RF_VAL(tagMATRIXSET, RFK_TEXT, 12, szName),
    RF_VAL(tagMATRIXSET, RFK_RESERVED, 45, abReserved45),
    RF_PAD(tagMATRIXSET, 48, abPad48),
    RF_VLA(tagMATRIXSET, 48, vlaConfigs, 0, typeSet(TYPE_HSWITCHCONFIG)),
    RF_VLA(tagMATRIXSET, 52, vlaSwitches, 0, typeSet(TYPE_SWITCH)),
    RF_VLAVALUES(tagMATRIXSET, 56, vlaConfigIndexes, 0),
    RF_VAL(tagMATRIXSET, RFK_I32, 60, lTimeStamp),
    RF_PAD(tagMATRIXSET, 64, abPad64),
};

// No flags word follows the place block, so the name starts at 44 and the later texts lie two
// bytes lower than in OLDPANEL. szComments is 255 bytes at the odd offset 409, which needs no
// alignment for text; reserved bytes from 664 to 668 close the image. The panels listed at 316
// point back through lpCabinet.
constexpr RecField kCABINETFields[] = {
    RF_HDR(tagCABINET),
    RF_BLOCK(tagCABINET, 12, place, kDiagPlaceTab),
    RF_VAL(tagCABINET, RFK_TEXT, 44, szName),
    RF_VAL(tagCABINET, RFK_TEXT, 61, szShortName),
    RF_VAL(tagCABINET, RFK_TEXT, 65, szModel),
    RF_VAL(tagCABINET, RFK_TEXT, 130, szSerial),
    RF_VAL(tagCABINET, RFK_RESERVED, 147, abReserved147),
    RF_USERFIELDS(tagCABINET, 148, lpUserFields),
    RF_VAL(tagCABINET, RFK_RESERVED, 228, abReserved228),
    RF_VAL(tagCABINET, RFK_I32, 308, lGraphPos),
    RF_VAL(tagCABINET, RFK_RESERVED, 312, abReserved312),
    RF_VLA(tagCABINET, 316, vlaPanels, 0, typeSet(TYPE_PANEL)),
    RF_VAL(tagCABINET, RFK_TEXT, 320, szId),
    RF_VAL(tagCABINET, RFK_TEXT, 337, szDescription),
    RF_VAL(tagCABINET, RFK_RESERVED, 370, abReserved370),
    RF_VAL(tagCABINET, RFK_I32, 372, lGeneralBox),
    RF_VAL(tagCABINET, RFK_RESERVED, 376, abReserved376),
    RF_VAL(tagCABINET, RFK_TEXT, 409, szComments),
    RF_VAL(tagCABINET, RFK_RESERVED, 664, abReserved664),
    RF_PAD(tagCABINET, 668, abPad668),
};

// szId has 3 bytes, room for two characters and a terminator, against 17 in a cabinet. The cabinet
// reference must be set, but a connector's lpPanel may be null, so not every connector can be
// found through a panel.
constexpr RecField kPANELFields[] = {
    RF_HDR(tagPANEL),
    RF_BLOCK(tagPANEL, 12, place, kDiagPlaceTab),
    RF_VAL(tagPANEL, RFK_U16, 44, wFlags),
    RF_VAL(tagPANEL, RFK_TEXT, 46, szId),
    RF_VAL(tagPANEL, RFK_TEXT, 49, szDescription),
    RF_VAL(tagPANEL, RFK_RESERVED, 82, abReserved82),
    RF_REF(tagPANEL, 84, lpCabinet, 0, typeSet(TYPE_CABINET)),
    RF_VLA(tagPANEL, 88, vlaConnectors, 0, typeSet(TYPE_CONNECTOR)),
    RF_VAL(tagPANEL, RFK_I32, 92, lColumns),
    RF_VAL(tagPANEL, RFK_TEXT, 96, szFormat),
    RF_VAL(tagPANEL, RFK_RESERVED, 176, abReserved176),
};

// Joins a CUINT to a control unit. The three references accept any record, so the table does not
// restrict their kinds, and code that follows one has to check what it got. lpCtrlunitSrc alone
// may be null.
constexpr RecField kCUINTCUFields[] = {
    RF_HDR(tagCUINTCU),
    RF_REF(tagCUINTCU, 12, lpCuInt, RFF_ANYRECORD, typeSet()),
    RF_REF(tagCUINTCU, 16, lpCtrlunit, RFF_ANYRECORD, typeSet()),
    RF_REF(tagCUINTCU, 20, lpCtrlunitSrc, RFF_ANYRECORD | RFF_NULLABLE, typeSet()),
    RF_VAL(tagCUINTCU, RFK_I32, 24, lDLA),
    RF_VAL(tagCUINTCU, RFK_I32, 28, lCUADD),
    RF_VAL(tagCUINTCU, RFK_TEXT, 32, szDescription),
    RF_VAL(tagCUINTCU, RFK_RESERVED, 113, abReserved113),
    RF_VAL(tagCUINTCU, RFK_I32, 116, lDEVN),
    RF_VAL(tagCUINTCU, RFK_RESERVED, 120, abReserved120),
};

// The reference to the HCS record may be null. Everything from 48 to 92 is reserved: 44 bytes that
// still belong to the image and keep its size fixed.
constexpr RecField kPCSFields[] = {
    RF_HDR(tagPCS),
    RF_BLOCK(tagPCS, 12, place, kDiagPlaceTab),
    RF_REF(tagPCS, 44, lpHCs, RFF_NULLABLE, typeSet(TYPE_HCS)),
    RF_VAL(tagPCS, RFK_RESERVED, 48, abReserved48),
    RF_PAD(tagPCS, 92, abPad92),
};

} // namespace

// The image size is written by hand and must equal the end of the last row. For TYPE_HOS the last
// row starts at 256 and takes 12 bytes, which gives 268. The name, the type id, the struct and the
// field array of one row must belong together, since a row could pair a size with another record's
// fields.
extern constexpr RecTable fieldtab_phys[] = {
    {"TYPE_CA", TYPE_CA, 92, sizeof(tagCA), kCAFields, std::size(kCAFields)},
    {"TYPE_CABLE", TYPE_CABLE, 96, sizeof(tagCABLE), kCABLEFields, std::size(kCABLEFields)},
    {"TYPE_CONNECTOR", TYPE_CONNECTOR, 476, sizeof(tagCONNECTOR), kCONNECTORFields, std::size(kCONNECTORFields)},
    {"TYPE_CONTROLLER", TYPE_CONTROLLER, 300, sizeof(tagCONTROLLER), kCONTROLLERFields, std::size(kCONTROLLERFields)},
    {"TYPE_CTRLUNIT", TYPE_CTRLUNIT, 40, sizeof(tagCTRLUNIT), kCTRLUNITFields, std::size(kCTRLUNITFields)},
    {"TYPE_CUINT", TYPE_CUINT, 216, sizeof(tagCUINT), kCUINTFields, std::size(kCUINTFields)},
    {"TYPE_DA", TYPE_DA, 76, sizeof(tagDA), kDAFields, std::size(kDAFields)},
    {"TYPE_DEVICE", TYPE_DEVICE, 32, sizeof(tagDEVICE), kDEVICEFields, std::size(kDEVICEFields)},
    {"TYPE_DEVINT", TYPE_DEVINT, 84, sizeof(tagDEVINT), kDEVINTFields, std::size(kDEVINTFields)},
    {"TYPE_DOMAIN", TYPE_DOMAIN, 28, sizeof(tagDOMAIN), kDOMAINFields, std::size(kDOMAINFields)},
    {"TYPE_TAMBOLINK", TYPE_TAMBOLINK, 28, sizeof(tagTAMBOLINK), kTAMBOLINKFields, std::size(kTAMBOLINKFields)},
    {"TYPE_HOS", TYPE_HOS, 268, sizeof(tagHOS), kHOSFields, std::size(kHOSFields)},
    {"TYPE_HOSINT", TYPE_HOSINT, 188, sizeof(tagHOSINT), kHOSINTFields, std::size(kHOSINTFields)},
    {"TYPE_LINK", TYPE_LINK, 608, sizeof(tagLINK), kLINKFields, std::size(kLINKFields)},
    {"TYPE_LPAR", TYPE_LPAR, 268, sizeof(tagLPAR), kLPARFields, std::size(kLPARFields)},
    {"TYPE_MACHINE", TYPE_MACHINE, 112, sizeof(tagMACHINE), kMACHINEFields, std::size(kMACHINEFields)},
    {"TYPE_OLDPANEL", TYPE_OLDPANEL, 476, sizeof(tagOLDPANEL), kOLDPANELFields, std::size(kOLDPANELFields)},
    {"TYPE_PATH", TYPE_PATH, 424, sizeof(tagPATH), kPATHFields, std::size(kPATHFields)},
    {"TYPE_PORT", TYPE_PORT, 324, sizeof(tagPORT), kPORTFields, std::size(kPORTFields)},
    {"TYPE_SEGMENT", TYPE_SEGMENT, 100, sizeof(tagSEGMENT), kSEGMENTFields, std::size(kSEGMENTFields)},
    {"TYPE_STRINGTYPE", TYPE_STRINGTYPE, 1984, sizeof(tagSTRINGTYPE), kSTRINGTYPEFields, std::size(kSTRINGTYPEFields)},
    {"TYPE_SUBSYSTEM", TYPE_SUBSYSTEM, 48, sizeof(tagSUBSYSTEM), kSUBSYSTEMFields, std::size(kSUBSYSTEMFields)},
    {"TYPE_SUBSYSTYPE", TYPE_SUBSYSTYPE, 6220, sizeof(tagSUBSYSTYPE), kSUBSYSTYPEFields, std::size(kSUBSYSTYPEFields)},
    {"TYPE_SWITCH", TYPE_SWITCH, 1132, sizeof(tagSWITCH), kSWITCHFields, std::size(kSWITCHFields)},
    {"TYPE_UNIT", TYPE_UNIT, 252, sizeof(tagUNIT), kUNITFields, std::size(kUNITFields)},
    {"TYPE_VIEW", TYPE_VIEW, 1244, sizeof(tagVIEW), kVIEWFields, std::size(kVIEWFields)},
    {"TYPE_MATRIXSET", TYPE_MATRIXSET, 64, sizeof(tagMATRIXSET), kMATRIXSETFields, std::size(kMATRIXSETFields)},
    {"TYPE_CABINET", TYPE_CABINET, 668, sizeof(tagCABINET), kCABINETFields, std::size(kCABINETFields)},
    {"TYPE_PANEL", TYPE_PANEL, 212, sizeof(tagPANEL), kPANELFields, std::size(kPANELFields)},
    {"TYPE_CUINTCU", TYPE_CUINTCU, 128, sizeof(tagCUINTCU), kCUINTCUFields, std::size(kCUINTCUFields)},
    {"TYPE_PCS", TYPE_PCS, 92, sizeof(tagPCS), kPCSFields, std::size(kPCSFields)},
};
// Taken from the array, so a row added above is counted without a second edit. Users in other
// sources see the array without its bound and need this number.
extern constexpr uint32_t fieldtab_physCount = std::size(fieldtab_phys);

// Checks all tables in the array at compile time; a wrong offset or image size stops the build
// before a record is read or written with it.
static_assert(fieldtab_firstUntiled(fieldtab_phys) == std::size(fieldtab_phys), "a table does not tile its record");
// An index below the count means that some table has an array of references with no kind given. A
// new RF_VLA or RF_REFS row therefore needs its type set.
static_assert(fieldtab_firstUntypedArray(fieldtab_phys) == std::size(fieldtab_phys),
              "an array reference does not say what the array holds");
