// The host-form layout of every HOM record type: its fixed fields by kind,
// the directions it travels in, its base size and its local-host type. The
// host stand-in converts with the same table in the opposite roles.
#include "hi/rhomconv.h"

#include <iterator>

#include "rhomrec.h"

namespace {

constexpr uint8_t BOTH = HOMTRAVEL_BOTH;
constexpr uint8_t TO_HOST = HOMTRAVEL_TO_HOST;
constexpr uint8_t FROM_HOST = HOMTRAVEL_TO_LOCAL;

constexpr HOMField F_ACI[] = {I4(8), T(20, 8, 2), T(36, 2), I4(44), T(52, 1, 5), T(60, 4)};
constexpr HOMField F_ASI[] = {T(8, 44), T(52, 8, 4), T(84, 2, 2), T(92, 1, 5), T(100, 44, 2), T(188, 8, 2), I4(204)};
constexpr HOMField F_CAI[] = {I4(8), T(12, 8), I4(20), I4(28, 22)};
constexpr HOMField F_CHI[] = {I4(8), T(12, 8, 2), I4(28, 2)};
constexpr HOMField F_CII[] = {I4(8)};
constexpr HOMField F_CLGI[] = {I4(8),
                               I4(16),
                               T(20, 8),
                               I4(28),
                               groups(I4(32), 3, 16),
                               groups(T(36, 8), 3, 16),
                               groups(I4(44), 3, 16),
                               I4(80),
                               T(84, 8),
                               I4(92),
                               groups(I4(96), 3, 16),
                               groups(T(100, 8), 3, 16),
                               groups(I4(108), 3, 16)};
constexpr HOMField F_CMI[] = {T(8, 44),   T(52, 1, 4),  T(56, 72, 6), T(504, 1),    T(508, 8, 2),
                              I4(524, 2), T(532, 8, 2), T(548, 4, 2), T(556, 8, 2), T(572, 1, 23)};
constexpr HOMField F_COI[] = {I4(8), T(12, 8), I4(20, 3), T(32, 1, 2), I4(36)};
constexpr HOMField F_CPI[] = {I4(8),      T(12, 8),
                              I4(20, 2),  T(28, 1, 4),
                              I4(32),     T(36, 32),
                              I4(68, 2),  T(76, 1),
                              T(77, 1),   flagged(T(78, 1), HF_EXTENSION),
                              I4(84, 2),  T(92, 8),
                              T(100, 1),  T(103, 1),
                              I4(104, 2), flagged(I4(112, 7), HF_EXTENSION)};
constexpr HOMField F_CSI[] = {T(8, 8, 3), T(32, 1), T(40, 72, 6)};
constexpr HOMField F_CSSI[] = {I4(8), T(12, 8), T(28, 32), I4(60, 6)};
constexpr HOMField F_CTC[] = {I4(8),      T(12, 8, 2),  I4(28, 3),  T(40, 10),  T(50, 32),
                              I4(104),    T(108, 8, 2), I4(124, 3), T(136, 10), T(146, 32),
                              I4(200, 3), T(212, 8),    T(220, 4),  I4(224),    T(228, 1)};
constexpr HOMField F_CTP[] = {I4(8), I4(12), I4(20)};
constexpr HOMField F_CTQ[] = {T(8, 5), I4(16), I4(20), T(48, 4), I4(52)};
constexpr HOMField F_CUF[] = {T(8, 8), T(16, 4), T(20, 10), T(30, 32)};
constexpr HOMField F_CUI[] = {I4(8), T(12, 8), T(20, 4), T(24, 1, 8), T(32, 32), T(64, 10), T(74, 1, 2), I4(76, 2)};
constexpr HOMField F_CUQ[] = {T(8, 8), T(16, 4), T(20, 1, 3), I4(40, 2), T(48, 1, 8), I4(56), T(92, 64)};
constexpr HOMField F_CX2[] = {
    I4(8), T(12, 8), I4(20), groups(I4(24), 5, 16), groups(T(28, 8), 5, 16), groups(I4(36), 5, 16)};
constexpr HOMField F_CXI[] = {I4(8), T(12, 8), I4(20)};
constexpr HOMField F_DAGI[] = {T(8, 8), T(16, 32), I4(48, 2)};
constexpr HOMField F_DAI[] = {I4(8), T(12, 8), I4(20), T(24, 1, 5), I2(30), I4(32, 4)};
constexpr HOMField F_DCI[] = {T(8, 8), T(16, 32), T(48, 8), T(56, 1)};
constexpr HOMField F_DNLI[] = {T(16, 6), T(22, 3, 2), T(28, 2), T(30, 12), T(52, 1)};
constexpr HOMField F_DPI[] = {T(8, 8),    T(16, 32), T(48, 8, 2), T(64, 37), T(101, 6),
                              T(107, 10), T(117, 5), I4(160, 3),  T(172, 1)};
constexpr HOMField F_DSI[] = {T(8, 54), T(62, 6), T(68, 8), T(76, 1, 3), T(80, 10)};
constexpr HOMField F_DVF[] = {T(8, 8), T(16, 4), T(20, 8), T(28, 10), T(38, 32)};
// The volume serial at 98 depends on the host (rhomConvDVI).
constexpr HOMField F_DVI[] = {I4(8),    T(12, 1, 4), I4(16),    T(20, 8),    T(28, 4), I4(32, 2),
                              T(40, 8), T(48, 32),   T(80, 10), T(90, 1, 2), I2(104),  T(122, 1, 3)};
constexpr HOMField F_DVQ[] = {T(8, 8), T(16, 4), T(20, 8), T(28, 4), T(32, 1, 8), I4(40, 3)};
constexpr HOMField F_EDI[] = {T(8, 2), T(12, 8, 3), T(36, 32), T(68, 10)};
constexpr HOMField F_EGI[] = {T(8, 8, 2), T(24, 2), T(26, 1, 2), I4(28, 2)};
constexpr HOMField F_ELP[] = {T(8, 8)};
constexpr HOMField F_EXI[] = {I4(8), T(16, 1)};
constexpr HOMField F_GGI[] = {T(8, 8, 2), T(24, 2), T(26, 1, 2), I4(32, 2)};
constexpr HOMField F_HIQ[] = {T(8, 12), T(20, 8, 2)};
constexpr HOMField F_HSI[] = {T(8, 8), T(16, 1, 4), I4(20, 5)};
constexpr HOMField F_ICI[] = {T(8, 4), T(12, 8, 4), I4(44), T(48, 10)};
constexpr HOMField F_IDI[] = {I4(8, 2), T(16, 8),  I4(24, 2), T(32, 8),  I4(40, 2), T(48, 8), I4(56, 2),
                              T(64, 8), I4(72, 2), T(80, 8),  I4(88, 2), T(96, 8),  I4(104),  T(108, 16)};
constexpr HOMField F_IFSI[] = {I4(8), I4(16, 4), T(48, 8), I4(56), T(64, 24), I4(96, 6)};
constexpr HOMField F_IMI[] = {I4(8), T(12, 8), T(20, 4), T(24, 64), T(88, 1, 2), I4(92, 2)};
constexpr HOMField F_INP[] = {T(8, 8), T(16, 4)};
// The multi-user byte at 448 and the text at 464 depend on the host
// (rhomConvIOI).
constexpr HOMField F_IOI[] = {T(8, 1, 2),   T(10, 10),    T(20, 8),     T(28, 8), I4(36, 2),
                              T(44, 44, 2), T(132, 8, 3), T(156, 1, 4), I4(160),  T(420, 10)};
constexpr HOMField F_IPI[] = {T(8, 8, 2),  T(24, 1, 6), T(32, 4, 2), T(40, 2), T(42, 1, 2),
                              T(44, 4, 2), T(52, 2),    T(54, 1, 2), I4(56, 2)};
constexpr HOMField F_ISCI[] = {I4(8), I4(16, 2), I4(32, 4), T(80, 24), I4(104, 2)};
constexpr HOMField F_ISI[] = {T(8, 8),   T(16, 4),     T(20, 64),    T(84, 8),     T(93, 2),   T(95, 3),
                              T(98, 2),  T(100, 8),    T(116, 8, 4), T(148, 16),   T(164, 8),  T(172, 8),
                              T(180, 6), T(188, 8, 2), T(204, 10),   T(214, 1, 2), I4(216, 2), T(224, 10)};
constexpr HOMField F_ITI[] = {T(8, 8, 2), T(24, 1, 2), T(28, 44), T(72, 6),   T(80, 72, 9),
                              T(728, 6),  T(734, 54),  T(788, 1), T(792, 44), T(836, 6)};
// Always four lines, whatever the count at 40 holds.
constexpr HOMField F_JCLI[] = {I4(40), T(44, 72, 4)};
constexpr HOMField F_JEI[] = {T(8, 1), T(12, 54), T(66, 8), T(74, 2)};
constexpr HOMField F_LCI[] = {I4(8), T(12, 8), I4(20)};
constexpr HOMField F_LSHI[] = {I4(12), T(16, 8), I4(24), T(32, 6), T(38, 3), T(41, 3), T(44, 2), T(46, 12)};
constexpr HOMField F_LSRI[] = {T(13, 1), I2(16), I2(18), T(20, 13), T(33, 13), T(46, 32), I2(82), T(84, 8), T(92, 8)};
constexpr HOMField F_LTI[] = {T(8, 8), I2(16, 2), T(21, 2), T(23, 3), T(26, 2), T(28, 8)};
constexpr HOMField F_MCFI[] = {T(8, 10), I4(20), I4(64, 4), T(80, 10), T(92, 8), T(100, 44)};
constexpr HOMField F_MGI[] = {T(8, 8, 2), T(24, 54, 2), T(132, 1, 3), I4(136),     T(140, 44),
                              T(184, 6),  T(190, 8, 2), T(206, 2),    T(208, 1, 4)};
// The reply form carries no names.
constexpr HOMField F_MRQ[] = {I4(16), flagged(groups(T(20, 40), 4, 40), HF_HOST_ONLY)};
constexpr HOMField F_MSI[] = {T(8, 8), I4(16), T(20, 8), T(40, 8)};
constexpr HOMField F_NDRI[] = {T(12, 1, 3), I4(16)};
constexpr HOMField F_OCFI[] = {T(8, 8, 2),
                               I4(24),
                               T(28, 6),
                               T(34, 3, 2),
                               T(40, 2),
                               T(42, 12),
                               I4(56),
                               T(60, 1, 2),
                               I4(64, 2),
                               I4(104),
                               flagged(T(108, 8, 4), HF_HOST_ONLY)};
constexpr HOMField F_OCI[] = {T(8, 8), T(16, 64), T(80, 54), T(134, 1, 2), T(136, 4), T(140, 1, 4), T(144, 72, 6)};
constexpr HOMField F_ODI[] = {I4(8),  T(12, 8),    I4(20),      T(24, 1, 4), T(32, 8), T(40, 4),
                              I4(44), T(48, 8, 2), T(64, 1, 2), I4(68),      I4(76),   I4(80)};
constexpr HOMField F_OII[] = {T(8, 16), T(24, 32), T(56, 8)};
constexpr HOMField F_OSI[] = {T(8, 8, 2), T(24, 32), I4(56), T(60, 8), T(68, 1)};
constexpr HOMField F_OUI[] = {T(8, 8), T(16, 60)};
constexpr HOMField F_PAI[] = {T(8, 8, 2), T(24, 1), I4(28), T(32, 32), T(64, 8, 2), I4(84)};
constexpr HOMField F_PCI[] = {I4(8, 2), T(16, 8), T(24, 1, 2), I4(28), T(32, 256)};
constexpr HOMField F_PL2[] = {T(8, 8), groups(I4(20), 5, 16), groups(T(24, 8), 5, 16), groups(I4(32), 5, 16)};
constexpr HOMField F_PLI[] = {T(8, 8)};
constexpr HOMField F_PNDI[] = {I4(12), T(16, 1)};
constexpr HOMField F_POI[] = {I4(8, 2), T(16, 24), T(40, 1, 5)};
constexpr HOMField F_PRF[] = {T(16, 8, 2)};
constexpr HOMField F_PRFI[] = {T(8, 24),  T(32, 32),     T(64, 52),  T(116, 8),  T(125, 1, 5),
                               T(132, 1), T(136, 64, 2), T(264, 32), I4(296, 3), T(308, 1)};
constexpr HOMField F_PRI[] = {T(8, 8), T(17, 2),     T(19, 3),   T(22, 2),   T(24, 8),
                              I4(32),  T(36, 8, 3),  T(60, 32),  T(92, 10),  T(102, 1),
                              I4(104), T(108, 8, 4), T(140, 64), I4(204, 2), T(212, 8)};
constexpr HOMField F_PRQ[] = {T(8, 8),
                              T(16, 8),
                              T(24, 64),
                              T(88, 8),
                              T(96, 8),
                              T(104, 1, 12),
                              T(124, 1, 4),
                              I4(128, 9),
                              T(164, 1),
                              T(165, 1),
                              T(168, 1),
                              groups(I4(172, 4), 15, 20),
                              groups(T(188, 1, 2), 15, 20),
                              T(472, 1, 3),
                              T(476, 1, 8),
                              I4(500, 75),
                              I4(808, 6)};
constexpr HOMField F_PXI[] = {T(8, 24),  T(32, 8),   T(40, 32),    T(72, 8),      T(80, 6),
                              T(86, 8),  T(94, 6),   T(100, 8, 2), T(116, 72, 9), T(764, 8, 2),
                              T(780, 1), T(781, 44), T(825, 6),    T(831, 1),     T(832, 72, 9)};
constexpr HOMField F_REI[] = {T(8, 1, 12), T(20, 8, 3),  T(48, 4),      T(52, 72, 6), T(484, 4), T(488, 54),
                              T(542, 1),   T(544, 1),    T(545, 3),     T(548, 8),    T(556, 1), T(557, 4, 4),
                              T(573, 17),  T(590, 8, 2), T(606, 34, 4), T(742, 8, 3)};
constexpr HOMField F_RWP[] = {I4(8)};
constexpr HOMField F_SASI[] = {T(8, 8, 5), T(48, 2),  I4(52, 2),    T(60, 1, 4), T(74, 1, 2),
                               T(76, 8),   T(84, 16), T(108, 8, 4), T(140, 16),  I4(156, 5)};
constexpr HOMField F_SCI[] = {T(8, 8), I4(16), T(20, 1), T(24, 32)};
constexpr HOMField F_SCQ[] = {T(8, 8), T(16, 4)};
constexpr HOMField F_SDQ[] = {T(8, 8), T(16, 4), T(20, 8), T(28, 60)};
constexpr HOMField F_SLI[] = {T(8, 64), T(72, 40), I4(112), T(116, 20)};
constexpr HOMField F_SMI[] = {T(8, 44), T(52, 8, 2), T(68, 1, 3)};
constexpr HOMField F_SSI[] = {T(8, 8),  I4(20),     I4(24, 256), T(1048, 1), T(1049, 1),
                              I4(1052), T(1056, 8), T(1064, 24), T(1088, 1)};
constexpr HOMField F_SWI[] = {I4(8), T(12, 8), T(20, 4), T(24, 32), T(56, 10), T(68, 1, 3), I4(72, 3)};
constexpr HOMField F_SWQ[] = {T(8, 8), T(16, 4), I4(20, 3), T(32, 1, 4)};
// 128 pairs of a 10- and an 8-character text from 12.
constexpr HOMField F_UHQ[] = {I4(8), groups(T(12, 18), 128, 18)};
constexpr HOMField F_UIQ[] = {T(8, 8), T(16, 1), T(20, 60), I4(80)};
constexpr HOMField F_USQ[] = {T(8, 8), T(16, 4), T(20, 8, 4)};
constexpr HOMField F_VBI[] = {T(8, 8),  T(16, 54),   T(70, 1),   T(72, 2),  T(74, 1),  T(75, 6),
                              T(81, 1), T(82, 8, 4), T(114, 44), T(158, 8), I4(168, 2)};

#define REC(t, n, dir, lh, list, handler)                                                                              \
    {                                                                                                                  \
        t, n, dir, lh, list, std::size(list), handler                                                                  \
    }
#define RAW(t, n, dir, lh, handler)                                                                                    \
    {                                                                                                                  \
        t, n, dir, lh, nullptr, 0, handler                                                                             \
    }

} // namespace

constexpr HOMRecordFormat rhomConverterTable[] = {
    REC("ACI ", 80, BOTH, 0, F_ACI, nullptr),
    RAW("ALI ", 332, BOTH, 0, rhomConvALI),
    REC("ASI ", 232, BOTH, 0, F_ASI, nullptr),
    REC("CAI ", 156, BOTH, 19, F_CAI, nullptr),
    REC("CHI ", 48, BOTH, 5, F_CHI, nullptr),
    REC("CII ", 64, BOTH, 23, F_CII, rhomConvCII),
    REC("CLGI", 148, BOTH, 0, F_CLGI, rhomConvCLGI),
    RAW("CLI ", 48, BOTH, 0, nullptr),
    REC("CMI ", 608, BOTH, 0, F_CMI, nullptr),
    REC("COI ", 52, BOTH, 21, F_COI, nullptr),
    RAW("CPF ", 0, HOMTRAVEL_NONE, 0, nullptr),
    REC("CPI ", 240, BOTH, 4, F_CPI, nullptr),
    REC("CSI ", 488, BOTH, 0, F_CSI, nullptr),
    REC("CSSI", 104, BOTH, 30, F_CSSI, nullptr),
    REC("CTC ", 252, TO_HOST, 26, F_CTC, nullptr),
    REC("CTP ", 240, FROM_HOST, 0, F_CTP, rhomConvCTP),
    REC("CTQ ", 96, FROM_HOST, 0, F_CTQ, rhomConvCTQ),
    REC("CUF ", 80, TO_HOST, 28, F_CUF, nullptr),
    REC("CUI ", 124, BOTH, 13, F_CUI, nullptr),
    REC("CUQ ", 156, BOTH, 0, F_CUQ, nullptr),
    REC("CX2 ", 180, BOTH, 31, F_CX2, rhomConvCX2),
    REC("CXI ", 76, BOTH, 24, F_CXI, rhomConvCXI),
    REC("DAGI", 80, BOTH, 0, F_DAGI, nullptr),
    REC("DAI ", 72, BOTH, 20, F_DAI, nullptr),
    REC("DCI ", 80, BOTH, 0, F_DCI, nullptr),
    RAW("DDI ", 20, BOTH, 0, rhomConvDDI),
    REC("DNLI", 128, FROM_HOST, 0, F_DNLI, nullptr),
    REC("DOI ", 80, BOTH, 0, F_DCI, nullptr),
    REC("DPI ", 196, BOTH, 0, F_DPI, nullptr),
    REC("DSI ", 92, BOTH, 0, F_DSI, rhomConvDSI),
    REC("DVF ", 88, TO_HOST, 29, F_DVF, nullptr),
    REC("DVI ", 140, BOTH, 8, F_DVI, rhomConvDVI),
    REC("DVQ ", 84, BOTH, 0, F_DVQ, nullptr),
    REC("EDI ", 100, BOTH, 16, F_EDI, rhomConvEDI),
    RAW("EGF ", 0, HOMTRAVEL_NONE, 0, nullptr),
    REC("EGI ", 44, BOTH, 17, F_EGI, nullptr),
    REC("ELP ", 24, TO_HOST, 0, F_ELP, rhomConvELP),
    REC("EXI ", 52, TO_HOST, 0, F_EXI, rhomConvEXI),
    REC("GGI ", 56, BOTH, 18, F_GGI, nullptr),
    REC("HIQ ", 56, BOTH, 0, F_HIQ, nullptr),
    RAW("HRB ", 0, HOMTRAVEL_NONE, 0, nullptr),
    RAW("HSB ", 0, HOMTRAVEL_NONE, 0, nullptr),
    REC("HSI ", 64, BOTH, 0, F_HSI, nullptr),
    RAW("ICHQ", 608, FROM_HOST, 0, rhomConvICHQ),
    REC("ICI ", 64, BOTH, 0, F_ICI, rhomConvICI),
    RAW("ICUQ", 800, FROM_HOST, 0, rhomConvICUQ),
    RAW("IDDQ", 416, FROM_HOST, 0, rhomConvIDDQ),
    REC("IDI ", 124, BOTH, 6, F_IDI, nullptr),
    RAW("IDPQ", 64, FROM_HOST, 0, rhomConvIDPQ),
    RAW("IDRQ", 688, FROM_HOST, 0, rhomConvIDRQ),
    REC("IFSI", 144, BOTH, 0, F_IFSI, nullptr),
    RAW("IHQ ", 640, FROM_HOST, 0, rhomConvIHQ),
    REC("IMI ", 124, BOTH, 0, F_IMI, nullptr),
    REC("INP ", 20, TO_HOST, 0, F_INP, nullptr),
    REC("IOI ", 720, BOTH, 1, F_IOI, rhomConvIOI),
    REC("IPI ", 100, BOTH, 0, F_IPI, nullptr),
    REC("ISCI", 128, BOTH, 0, F_ISCI, nullptr),
    RAW("ISEQ", 800, FROM_HOST, 0, rhomConvISEQ),
    REC("ISI ", 268, BOTH, 0, F_ISI, rhomConvISI),
    RAW("ISIQ", 672, FROM_HOST, 0, rhomConvISIQ),
    REC("ITI ", 972, BOTH, 0, F_ITI, nullptr),
    REC("JCLI", 332, BOTH, 0, F_JCLI, nullptr),
    REC("JEI ", 96, BOTH, 0, F_JEI, nullptr),
    REC("LCI ", 36, BOTH, 14, F_LCI, nullptr),
    RAW("LSCI", 45, BOTH, 0, rhomConvLSCI),
    REC("LSHI", 100, BOTH, 0, F_LSHI, nullptr),
    REC("LSRI", 220, BOTH, 0, F_LSRI, rhomConvLSRI),
    REC("LTI ", 60, BOTH, 0, F_LTI, nullptr),
    REC("MCFI", 256, BOTH, 0, F_MCFI, nullptr),
    REC("MGI ", 240, BOTH, 0, F_MGI, nullptr),
    REC("MRQ ", 180, BOTH, 0, F_MRQ, nullptr),
    REC("MSI ", 76, BOTH, 0, F_MSI, rhomConvMSI),
    RAW("MTQ ", 24, BOTH, 0, rhomConvMTQ),
    REC("NDRI", 128, TO_HOST, 0, F_NDRI, nullptr),
    REC("OCFI", 140, BOTH, 0, F_OCFI, nullptr),
    REC("OCI ", 640, BOTH, 0, F_OCI, nullptr),
    REC("ODI ", 12016, BOTH, 22, F_ODI, rhomConvODI),
    REC("OII ", 108, BOTH, 0, F_OII, rhomConvOII),
    REC("OSI ", 76, BOTH, 15, F_OSI, nullptr),
    REC("OUI ", 272, BOTH, 0, F_OUI, rhomConvOUI),
    REC("PAI ", 96, BOTH, 3, F_PAI, nullptr),
    REC("PCI ", 320, BOTH, 12, F_PCI, nullptr),
    REC("PL2 ", 156, BOTH, 32, F_PL2, rhomConvPL2),
    REC("PLI ", 52, BOTH, 25, F_PLI, rhomConvPLI),
    REC("PNDI", 128, TO_HOST, 0, F_PNDI, nullptr),
    RAW("POF ", 0, HOMTRAVEL_NONE, 0, nullptr),
    REC("POI ", 60, BOTH, 11, F_POI, nullptr),
    REC("PRF ", 108, TO_HOST, 27, F_PRF, nullptr),
    REC("PRFI", 344, BOTH, 0, F_PRFI, rhomConvPRFI),
    REC("PRI ", 220, BOTH, 2, F_PRI, nullptr),
    REC("PRQ ", 860, BOTH, 7, F_PRQ, nullptr),
    REC("PXI ", 1480, TO_HOST, 0, F_PXI, nullptr),
    REC("REI ", 876, BOTH, 0, F_REI, nullptr),
    REC("RWP ", 20, FROM_HOST, 0, F_RWP, rhomConvRWP),
    REC("SASI", 196, FROM_HOST, 0, F_SASI, nullptr),
    REC("SCI ", 88, BOTH, 10, F_SCI, nullptr),
    REC("SCQ ", 36, BOTH, 0, F_SCQ, nullptr),
    REC("SDQ ", 104, BOTH, 0, F_SDQ, nullptr),
    REC("SLI ", 200, FROM_HOST, 0, F_SLI, nullptr),
    REC("SMI ", 140, BOTH, 0, F_SMI, rhomConvSMI),
    REC("SSI ", 1184, BOTH, 0, F_SSI, nullptr),
    RAW("SWF ", 0, HOMTRAVEL_NONE, 0, nullptr),
    REC("SWI ", 100, BOTH, 9, F_SWI, nullptr),
    REC("SWQ ", 160, BOTH, 0, F_SWQ, nullptr),
    RAW("TXTI", 36, BOTH, 0, rhomConvTXTI),
    REC("UHQ ", 2348, BOTH, 0, F_UHQ, nullptr),
    REC("UIQ ", 116, BOTH, 0, F_UIQ, nullptr),
    REC("USQ ", 68, BOTH, 0, F_USQ, nullptr),
    REC("VBI ", 176, BOTH, 0, F_VBI, nullptr),
};

constexpr uint32_t rhomConverterCount = std::size(rhomConverterTable);
static_assert(rhomConverterCount == 109);

namespace {

// The lookup is a binary search over the types' bytes.
constexpr bool sortedByBytes()
{
    for (uint32_t i = 1; i < rhomConverterCount; ++i) {
        const char* a = rhomConverterTable[i - 1].type;
        const char* b = rhomConverterTable[i].type;
        int k = 0;
        while (k < 4 && a[k] == b[k])
            ++k;
        if (k == 4 || static_cast<unsigned char>(a[k]) > static_cast<unsigned char>(b[k]))
            return false;
    }
    return true;
}
static_assert(sortedByBytes());

} // namespace
