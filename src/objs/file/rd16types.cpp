// The packed forms of the 16-bit release's records, one per record type
// that it had: the steps over the packed body in reading order, each with
// the offset of today's record image it fills.
#include "objs/rd16.h"

#include <array>
#include <cstddef>

#include "objs/objhdr.h"
#include "rd16ops.h"

namespace {

using namespace rd16ops;

// The packed part that the five cable-end types share.
#define CE S(18), U16(44), U16(46), I16(48), R(52), R(56), S(48)

// The 18 skipped bytes are stored nowhere, so image bytes 12 to 43 stay zero. Gaps in the image
// need no step: B(17, 46) ends at 62 and R(64) leaves byte 63 zero. In all, 45 packed bytes fill
// the image up to 71.
constexpr Rd16Op kCA[] = {S(18), U16(44), B(17, 46), R(64), R(68)};
constexpr Rd16Op kCABLE[] = {B(17, 12), U16(30), B(6, 32), F32(40), F32(44), R(48), U32(52)};
// CE takes 80 packed bytes but fills only 44 to 59; this type's own fields start at 156. UF5(196)
// fills 196 to 215, and the rest of the space before 356 stays zero, as it does behind the other
// UF5 steps.
constexpr Rd16Op kCONNECTOR[] = {CE,       U16(156), U16(158), U16(160), B(17, 162), B(17, 179),
                                 UF5(196), R(356),   R(360),   R(364),   I16(368)};
constexpr Rd16Op kCONTROLLER[] = {S(18), U16(44), B(17, 46), B(17, 63), UF5(80), R(240), R(244), U16(248)};
constexpr Rd16Op kCTRLUNIT[] = {R(12), R(16)};
constexpr Rd16Op kCUINT[] = {CE, B(17, 156), R(176), R(180)};
constexpr Rd16Op kDA[] = {S(18), U16(44), B(17, 46), R(64), R(68)};
constexpr Rd16Op kDEVICE[] = {B(7, 12), R(20), R(24)};
constexpr Rd16Op kDEVINT[] = {S(18), U16(44), B(17, 46), R(64), R(68)};
constexpr Rd16Op kDIR[] = {S(18), U16(44), UF5(48), R(208), R(212)};
constexpr Rd16Op kDIRLINK[] = {S(18), U16(44), R(48), R(52)};
constexpr Rd16Op kDIRPORT[] = {CE, R(156), R(160)};
constexpr Rd16Op kDIRSOC[] = {S(18), U16(44), R(48), R(52), R(56), U32(60), U32(64)};
constexpr Rd16Op kDOMAIN[] = {R(12), I16(16), R(20)};
constexpr Rd16Op kTAMBOLINK[] = {R(12), F32(16), F32(20)};
constexpr Rd16Op kHCHPID[] = {U16(12), U32(16), R(20),   R(24),   R(28),   R(32),   R(36),
                              R(40),   R(44),   U32(48), U32(52), I16(56), U32(60), B(33, 64)};
constexpr Rd16Op kHCHPIDPART[] = {U16(12), R(16), R(20), U32(24)};
// The four byte runs from 72 follow each other without gaps, 9 + 5 + 11 + 33 bytes up to 129, and
// the next number starts at 132.
constexpr Rd16Op kHCU[] = {U16(12), U32(16),  R(20),    R(24),     R(28),     R(32),   R(36),
                           I16(40), I16(44),  I16(48),  I16(52),   I16(56),   I16(60), I16(64),
                           I16(68), B(9, 72), B(5, 81), B(11, 86), B(33, 97), I16(132)};
// S(1) passes over a byte that is present in the packed record. Without it each later field would
// be read one byte early.
constexpr Rd16Op kHCUCHPID[] = {U16(12), R(16), R(20), S(1), I16(28), U32(32)};
constexpr Rd16Op kHCUPROC[] = {U16(12), R(16), R(20), S(2), U32(28), U32(32), B(32, 36), B(32, 68)};
constexpr Rd16Op kHDEV[] = {U16(12),  U32(16),  R(20),    R(24),     R(28),     R(32),    R(36),
                            R(40),    B(9, 44), B(5, 53), B(33, 58), B(11, 91), I16(104), I16(108),
                            U32(112), I16(116), R(120),   U16(124),  B(7, 126)};
constexpr Rd16Op kHDEVOS[] = {U16(12), R(16), R(20), R(24), I16(28)};
constexpr Rd16Op kHDEVOSPARM[] = {U16(12), B(17, 14), B(11, 31)};
constexpr Rd16Op kHDEVOSTEMP[] = {U16(12), B(9, 14), B(5, 23), B(9, 28), U32(40), U32(44), R(48)};
constexpr Rd16Op kHEDT[] = {U16(12), B(3, 14), R(20), R(24), B(33, 28)};
constexpr Rd16Op kHESOTERIC[] = {U16(12), B(9, 14), R(24), R(28), R(32)};
constexpr Rd16Op kHOPSYS[] = {U16(12), B(9, 14), R(24), R(28), R(32), B(33, 36), U32(72)};
constexpr Rd16Op kHDEVPROC[] = {U16(12), R(16), R(20), I16(24), U32(28)};
constexpr Rd16Op kHUPKO[] = {U16(12), B(45, 14), B(16, 59)};
constexpr Rd16Op kHOS[] = {S(18), U16(44), B(17, 46), UF5(64), R(224), R(228), R(232), I16(236)};
constexpr Rd16Op kHOSINT[] = {CE, B(17, 156), R(176), R(180)};
constexpr Rd16Op kHPART[] = {U16(12), B(9, 14), R(24),   R(28),    R(32),    R(36),
                             R(40),   I16(44),  U32(48), B(9, 52), B(33, 61)};
constexpr Rd16Op kHPORT[] = {U16(12), U32(16), R(20), R(24), R(28), R(32), R(36), I16(40), B(25, 44)};
constexpr Rd16Op kHPROC[] = {U16(12),    B(9, 14),   R(24),     R(28),     R(32),    R(36),
                             R(40),      R(44),      U32(48),   B(9, 52),  B(9, 61), B(65, 70),
                             B(33, 135), B(11, 168), B(9, 179), B(9, 188), I16(200), I16(204)};
constexpr Rd16Op kHSWITCH[] = {U16(12), U32(16), R(20), R(24), B(9, 28), B(5, 37), B(33, 42), B(11, 75)};
// Where the second count lies in the packed record depends on the first: with a count of 2, REFS
// takes 8 bytes and fills 72 to 79, yet the next count still goes to 200. Hence a wrong count
// would shift everything behind it.
constexpr Rd16Op kLINK[] = {S(18), U16(44), B(17, 46), R(64), N(68), REFS(72), N(200), REFS(204), B(60, 460)};
constexpr Rd16Op kLPAR[] = {S(18), UF5(44), R(204), R(208), I16(212)};
constexpr Rd16Op kMACHINE[] = {S(18), U16(44), B(3, 46), S(1), R(52), R(56), R(60), I16(64)};
constexpr Rd16Op kOLDPANEL[] = {S(18),  U16(44),  B(17, 46), B(4, 63), B(65, 67), B(17, 132), B(33, 149), UF5(184),
                                R(344), I16(348), I16(352),  I16(356), I16(360),  I16(364),   B(1, 368),  B(80, 369)};
constexpr Rd16Op kPATH[] = {S(18), U16(44), I16(48), R(52), R(56), N(60), REFS(64), I16(320)};
constexpr Rd16Op kPORT[] = {CE, B(17, 156), R(176), R(180), N(184), REFS(188)};
// Size-class blocks: element kind and count widened without sign, then the elements.
constexpr Rd16Op kPSC[] = {W16(12), S(2), W16(16), REST(20)};
constexpr Rd16Op kSEGMENT[] = {S(18), U16(44), B(17, 46), R(64), R(68), R(72), R(76)};
// Each repeat must end where the next field begins. The first covers 32 elements of 12 bytes from
// 156 to 539, the second 548 to 931, and the 256 numbers from 932 end at 1955, just before the
// last 9 bytes.
constexpr Rd16Op kSTRINGTYPE[] = {B(65, 12), B(14, 77),      I16(92),  I16(96),   I16(100),       I16(104),
                                  I16(108),  I16(112),       S(16),    I16(148),  I16(152),       REP(32, 12, 2),
                                  B(7, 156), I16(164),       I16(540), I16(544),  REP(32, 12, 2), B(7, 548),
                                  I16(556),  REP(256, 4, 1), I16(932), B(9, 1956)};
constexpr Rd16Op kSUBSYSTEM[] = {R(12), R(16), I16(20), I16(24)};
// In REP(16, 44, 3) the three steps are the 7 bytes, the inner REP and the step it repeats, so the
// inner REP counts as a step itself. Element 2, inner pass 3 stores at 360 + 88 + 12 = 460. The
// outer repeats again meet end to end: 160 + 8 * 24 = 352 and 352 + 16 * 44 = 1056.
constexpr Rd16Op kSUBSYSTYPE[] = {
    B(65, 12), B(14, 77),      I16(92),   I16(96),         U16(100),       I16(104),       I16(108),       I16(112),
    S(18),     I16(152),       I16(156),  REP(8, 24, 5),   B(7, 160),      I16(168),       I16(172),       I16(176),
    I16(180),  REP(16, 44, 3), B(7, 352), REP(9, 4, 1),    I16(360),       REP(64, 24, 5), B(7, 1056),     I16(1064),
    I16(1068), I16(1072),      I16(1076), REP(128, 12, 2), B(7, 2592),     I16(2600),      REP(32, 24, 5), B(7, 4128),
    I16(4136), I16(4140),      I16(4144), I16(4148),       REP(64, 12, 2), B(7, 4896),     I16(4904),      B(9, 5664)};
// Both counted arrays have 128 bytes before the next field, so at most 32 references each. The 480
// bytes at 512 are copied as they are, without widening.
constexpr Rd16Op kSWITCH[] = {S(18),     U16(44), B(17, 46), B(4, 63), B(17, 67),   UF5(84), N(244),
                              REFS(248), N(376),  REFS(380), I16(508), B(480, 512), I16(992)};
constexpr Rd16Op kUNIT[] = {S(18), U16(44), B(17, 46), B(17, 63), UF5(80), R(240), R(244)};
// The 256 numbers take 512 packed bytes and fill 184 to 1207.
constexpr Rd16Op kVIEW[] = {UF5(12), R(172), R(176), R(180), REP(256, 4, 1), I16(184)};
constexpr Rd16Op kVLA[] = {R(12)};
constexpr Rd16Op kNAMEDVIEW[] = {B(33, 12), U16(46), I16(48), I16(52), I16(56), I16(60), I16(64),
                                 I16(68),   R(72),   R(76),   R(80),   R(84),   U32(88)};
// The references at 64 are a fixed 32, unused ones included, so they are a repeat and not REFS,
// which would need a count. The 24 skipped bytes leave 40 to 63 zero.
constexpr Rd16Op kHCHPIDTYPE[] = {U16(12), B(5, 14), S(3),  U32(24),       U32(28),
                                  U32(32), U32(36),  S(24), REP(32, 4, 1), R(64)};

#undef CE

// One entry for each code from 0 to 80. A TYPE_ code beyond that, used as an index in makeTable,
// would stop the build, because the table is a constant expression.
constexpr uint32_t kTypeCodes = 81;

// The count is taken from the array's own type, so it cannot disagree with the steps. Only a
// pointer to the steps is kept, so they must live as long as the table, as the arrays above do.
template <std::size_t Count> constexpr Rd16Converter conv(const Rd16Op (&ops)[Count])
{
    return {ops, static_cast<uint32_t>(Count)};
}

constexpr std::array<Rd16Converter, kTypeCodes> makeTable()
{
    // Codes that get no entry below keep null ops, which rd16_convertObject answers with
    // RD16_TYPE. A new form therefore needs both its steps and a line here.
    std::array<Rd16Converter, kTypeCodes> t{};
    t[TYPE_CA] = conv(kCA);
    t[TYPE_CABLE] = conv(kCABLE);
    t[TYPE_CONNECTOR] = conv(kCONNECTOR);
    t[TYPE_CONTROLLER] = conv(kCONTROLLER);
    t[TYPE_CTRLUNIT] = conv(kCTRLUNIT);
    t[TYPE_CUINT] = conv(kCUINT);
    t[TYPE_DA] = conv(kDA);
    t[TYPE_DEVICE] = conv(kDEVICE);
    t[TYPE_DEVINT] = conv(kDEVINT);
    t[TYPE_DIR] = conv(kDIR);
    t[TYPE_DIRLINK] = conv(kDIRLINK);
    t[TYPE_DIRPORT] = conv(kDIRPORT);
    t[TYPE_DIRSOC] = conv(kDIRSOC);
    t[TYPE_DOMAIN] = conv(kDOMAIN);
    t[TYPE_TAMBOLINK] = conv(kTAMBOLINK);
    t[TYPE_HCHPID] = conv(kHCHPID);
    t[TYPE_HCHPIDPART] = conv(kHCHPIDPART);
    t[TYPE_HCU] = conv(kHCU);
    t[TYPE_HCUCHPID] = conv(kHCUCHPID);
    t[TYPE_HCUPROC] = conv(kHCUPROC);
    t[TYPE_HDEV] = conv(kHDEV);
    t[TYPE_HDEVOS] = conv(kHDEVOS);
    t[TYPE_HDEVOSPARM] = conv(kHDEVOSPARM);
    t[TYPE_HDEVOSTEMP] = conv(kHDEVOSTEMP);
    t[TYPE_HEDT] = conv(kHEDT);
    t[TYPE_HESOTERIC] = conv(kHESOTERIC);
    t[TYPE_HOPSYS] = conv(kHOPSYS);
    t[TYPE_HDEVPROC] = conv(kHDEVPROC);
    t[TYPE_HUPKO] = conv(kHUPKO);
    t[TYPE_HOS] = conv(kHOS);
    t[TYPE_HOSINT] = conv(kHOSINT);
    t[TYPE_HPART] = conv(kHPART);
    t[TYPE_HPORT] = conv(kHPORT);
    t[TYPE_HPROC] = conv(kHPROC);
    t[TYPE_HSWITCH] = conv(kHSWITCH);
    t[TYPE_LINK] = conv(kLINK);
    t[TYPE_LPAR] = conv(kLPAR);
    t[TYPE_MACHINE] = conv(kMACHINE);
    t[TYPE_OLDPANEL] = conv(kOLDPANEL);
    t[TYPE_PATH] = conv(kPATH);
    t[TYPE_PORT] = conv(kPORT);
    // Needs the codes of these types to be consecutive. They can share one form because REST takes
    // whatever length the record has, and the image size of the particular type bounds it.
    for (uint32_t code = TYPE_PSC____16; code <= TYPE_PSC262144; ++code)
        t[code] = conv(kPSC);
    t[TYPE_SEGMENT] = conv(kSEGMENT);
    t[TYPE_STRINGTYPE] = conv(kSTRINGTYPE);
    t[TYPE_SUBSYSTEM] = conv(kSUBSYSTEM);
    t[TYPE_SUBSYSTYPE] = conv(kSUBSYSTYPE);
    t[TYPE_SWITCH] = conv(kSWITCH);
    t[TYPE_UNIT] = conv(kUNIT);
    t[TYPE_VIEW] = conv(kVIEW);
    t[TYPE_VLA] = conv(kVLA);
    t[TYPE_NAMEDVIEW] = conv(kNAMEDVIEW);
    t[TYPE_HCHPIDTYPE] = conv(kHCHPIDTYPE);
    return t;
}

// Built at compile time, so it is ready before any static constructor runs.
constexpr std::array<Rd16Converter, kTypeCodes> kConverters = makeTable();

} // namespace

// A code outside the table and a code without a packed form give the same null ops, so callers
// need to test only that.
Rd16Converter rd16_converter(uint32_t type)
{
    if (type >= kTypeCodes)
        return {nullptr, 0};
    return kConverters[type];
}
