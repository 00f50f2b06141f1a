#include "rhlhmap.h"

#include <cstring>
#include <iterator>

#include "hi/lhrec.h"

namespace {

constexpr LHField I(uint16_t lh, uint16_t host)
{
    return LHField{lh, host, LHF_INT, LHW_ALWAYS, 4, 1, 0, 0, 0};
}
constexpr LHField C(uint16_t lh, uint16_t host)
{
    return LHField{lh, host, LHF_CHAR_INT, LHW_ALWAYS, 1, 1, 0, 0, 0};
}
constexpr LHField B(uint16_t lh, uint16_t host)
{
    return LHField{lh, host, LHF_CHAR, LHW_ALWAYS, 1, 1, 0, 0, 0};
}
constexpr LHField T(uint16_t lh, uint16_t host, uint16_t width)
{
    return LHField{lh, host, LHF_TEXT, LHW_ALWAYS, width, 1, 0, 0, 0};
}
constexpr LHField X(uint16_t lh, uint16_t host, uint16_t width)
{
    return LHField{lh, host, LHF_BYTES, LHW_ALWAYS, width, 1, 0, 0, 0};
}
constexpr LHField J(uint16_t lh, uint16_t host, uint16_t host2)
{
    return LHField{lh, host, LHF_JOINED, LHW_ALWAYS, 16, 1, 0, 0, host2};
}
constexpr LHField rep(LHField f, uint16_t repeat, uint16_t lhStride, uint16_t hostStride)
{
    f.repeat = repeat;
    f.lhStride = lhStride;
    f.hostStride = hostStride;
    return f;
}
constexpr LHField when(LHField f, uint8_t condition)
{
    f.when = condition;
    return f;
}

constexpr uint32_t lhWidth(const LHField& f)
{
    switch (f.kind) {
    case LHF_INT:
    case LHF_CHAR_INT:
        return 4;
    case LHF_CHAR:
        return 1;
    case LHF_TEXT:
    case LHF_JOINED:
        return f.width + 1u;
    default:
        return f.width;
    }
}

// Every LH field lies inside its record, integers on 4-byte boundaries, and
// no two overlap: a wrong offset in a table fails the build.
template <size_t N> constexpr bool laidOut(const LHField (&fields)[N], uint32_t size)
{
    bool used[2048] = {};
    if (size > 2048)
        return false;
    for (const LHField& f : fields) {
        for (uint32_t k = 0; k < f.repeat; ++k) {
            const uint32_t at = f.lh + k * f.lhStride;
            if ((f.kind == LHF_INT || f.kind == LHF_CHAR_INT) && at % 4 != 0)
                return false;
            if (at + lhWidth(f) > size)
                return false;
            for (uint32_t b = at; b < at + lhWidth(f); ++b) {
                if (used[b])
                    return false;
                used[b] = true;
            }
        }
    }
    return true;
}

#define LH_CHECKED(fields, size) static_assert(laidOut(fields, size), #fields " does not fit its LH record")

// The record's 368 bytes hold 127 characters of the 128 of the host's
// description.
constexpr LHField F_IOI[] = {
    T(0, 88, 44),
    T(45, 420, 10),
    T(56, 28, 8),
    C(68, 8),
    C(72, 9),
    T(76, 10, 10),
    I(88, 36),
    I(92, 40),
    T(96, 44, 44),
    T(141, 132, 8),
    T(150, 140, 8),
    T(159, 148, 8),
    C(168, 156),
    I(172, 160),
    C(176, 157),
    C(180, 158),
    C(184, 159),
    X(188, 164, 16),
    X(204, 180, 16),
    X(220, 430, 18),
    when(B(238, 448), LHW_MUA_AWARE),
    when(T(239, 464, 128), LHW_LEVEL_9),
};
LH_CHECKED(F_IOI, sizeof(LHIOI));

constexpr LHField F_PRI[] = {
    T(0, 8, 8),     I(12, 32),       T(16, 36, 8),  T(25, 44, 8),  T(34, 52, 8),
    T(43, 60, 32),  T(76, 92, 10),   T(87, 108, 8), T(96, 116, 8), T(105, 124, 8),
    T(114, 132, 8), T(123, 140, 64), C(188, 102),   I(192, 208),   T(204, 212, 8),
};
LH_CHECKED(F_PRI, sizeof(LHPRI));

constexpr LHField F_PAI[] = {
    T(0, 8, 8), T(9, 16, 8), C(20, 24), I(24, 28), T(28, 64, 8), T(37, 32, 32), T(70, 72, 8), I(80, 84),
};
LH_CHECKED(F_PAI, sizeof(LHPAI));

constexpr LHField F_CPI[] = {
    I(0, 8),
    T(4, 12, 8),
    I(16, 20),
    I(20, 24),
    C(24, 28),
    I(28, 32),
    T(32, 36, 32),
    I(68, 68),
    I(72, 72),
    C(76, 76),
    C(80, 29),
    C(84, 30),
    T(88, 92, 8),
    I(100, 104),
    I(104, 108),
    C(108, 31),
    I(112, 88),
    I(116, 84),
    B(120, 101),
    C(124, 103),
    C(128, 77),
    when(C(132, 78), LHW_LONG_RECORD),
    when(I(136, 112), LHW_LONG_RECORD),
    when(I(140, 116), LHW_LONG_RECORD),
    when(I(144, 136), LHW_LONG_RECORD),
};
LH_CHECKED(F_CPI, sizeof(LHCPI));

constexpr LHField F_CHI[] = {I(0, 8), T(4, 12, 8), T(13, 20, 8), I(24, 28), I(28, 32)};
LH_CHECKED(F_CHI, sizeof(LHCHI));

constexpr LHField F_IDI[] = {
    I(0, 8),
    I(4, 8),
    I(8, 12),
    T(12, 16, 8),
    I(24, 24),
    rep(I(28, 28), 5, 20, 16),
    rep(T(32, 32, 8), 5, 20, 16),
    rep(I(44, 40), 5, 20, 16),
};
LH_CHECKED(F_IDI, sizeof(LHIDI));

constexpr LHField F_PRQ[] = {
    T(0, 8, 8),
    T(9, 16, 8),
    T(18, 24, 64),
    T(83, 88, 8),
    C(92, 125),
    C(96, 126),
    C(100, 127),
    C(104, 164),
    C(108, 165),
    C(112, 107),
    rep(C(116, 188), 15, 8, 20),
    rep(C(120, 189), 15, 8, 20),
    B(236, 166),
    B(237, 167),
    C(240, 168),
    I(244, 808),
    I(248, 820),
    I(252, 824),
    I(256, 828),
    I(260, 152),
};
LH_CHECKED(F_PRQ, sizeof(LHPRQ));

constexpr LHField F_DVI[] = {
    I(0, 8),      T(4, 20, 8), T(13, 28, 4),  T(18, 48, 32), T(51, 80, 10), C(64, 12),
    C(68, 13),    C(72, 14),   T(76, 15, 1),  I(80, 16),     I(84, 32),     I(88, 36),
    T(92, 40, 8), C(104, 91),  T(108, 98, 6), C(116, 122),   C(120, 123),   C(124, 124),
};
LH_CHECKED(F_DVI, sizeof(LHDVI));

constexpr LHField F_SWI[] = {
    I(0, 8),   T(4, 12, 8), T(13, 20, 4), T(18, 24, 32), T(51, 56, 10), C(64, 68),
    I(68, 72), C(72, 69),   I(76, 76),    C(80, 70),     I(84, 80),
};
LH_CHECKED(F_SWI, sizeof(LHSWI));

constexpr LHField F_SCI[] = {T(0, 8, 8), I(12, 16), C(16, 20), T(20, 24, 32)};
LH_CHECKED(F_SCI, sizeof(LHSCI));

constexpr LHField F_POI[] = {
    I(0, 8), I(4, 12), C(8, 40), C(12, 41), C(16, 42), C(20, 43), C(24, 44), T(28, 16, 24),
};
LH_CHECKED(F_POI, sizeof(LHPOI));

constexpr LHField F_PCI[] = {
    I(0, 8), I(4, 12), T(8, 16, 8), C(20, 24), C(24, 25), I(28, 28), rep(C(32, 32), 256, 4, 1),
};
LH_CHECKED(F_PCI, sizeof(LHPCI));

constexpr LHField F_CUI[] = {
    I(0, 8), rep(C(4, 24), 8, 4, 1), T(36, 12, 8), T(45, 20, 4), T(50, 32, 32), T(83, 64, 10), C(96, 75), I(100, 76),
};
LH_CHECKED(F_CUI, sizeof(LHCUI));

constexpr LHField F_LCI[] = {I(0, 8), T(4, 12, 8)};
LH_CHECKED(F_LCI, sizeof(LHLCI));

constexpr LHField F_OSI[] = {T(0, 8, 8), T(9, 16, 8), T(18, 24, 32), I(52, 56), T(56, 60, 8), T(65, 68, 1)};
LH_CHECKED(F_OSI, sizeof(LHOSI));

constexpr LHField F_EDI[] = {T(0, 8, 2), T(3, 12, 8), T(12, 20, 8), T(21, 68, 10), T(32, 36, 32)};
LH_CHECKED(F_EDI, sizeof(LHEDI));

constexpr LHField F_EGI[] = {T(0, 8, 8), T(9, 16, 8), T(18, 24, 2), C(24, 26), C(28, 27), I(32, 28), I(36, 32)};
LH_CHECKED(F_EGI, sizeof(LHEGI));

constexpr LHField F_GGI[] = {T(0, 8, 8), T(9, 16, 8), T(18, 24, 2), C(24, 26), C(28, 27), I(32, 32), I(36, 36)};
LH_CHECKED(F_GGI, sizeof(LHGGI));

constexpr LHField F_CAI[] = {
    I(0, 8),    T(4, 12, 8), I(16, 100),  I(20, 28),  I(24, 32),   rep(I(28, 36), 8, 8, 8), rep(I(32, 40), 8, 8, 8),
    I(92, 104), I(96, 108),  I(100, 112), I(104, 20), B(108, 116),
};
LH_CHECKED(F_CAI, sizeof(LHCAI));

// The last integer is the subchannel set, so that a change of it reaches
// the host.
constexpr LHField F_DAI[] = {
    I(0, 8),   T(4, 12, 8), I(16, 20), C(20, 24), C(24, 25), C(28, 26),
    C(32, 27), C(36, 28),   I(40, 32), I(44, 36), I(48, 40), I(52, 44),
};
LH_CHECKED(F_DAI, sizeof(LHDAI));

constexpr LHField F_COI[] = {I(0, 8), T(4, 12, 8), I(16, 20), C(20, 32), I(24, 24), I(28, 28), C(32, 33), I(36, 36)};
LH_CHECKED(F_COI, sizeof(LHCOI));

constexpr LHField F_ODI[] = {
    I(0, 8),      T(4, 12, 8),  C(16, 25), C(20, 26), C(24, 27), T(28, 32, 8), T(37, 40, 4), I(44, 44),
    T(48, 48, 8), T(57, 56, 8), C(68, 64), C(72, 65), I(76, 68), I(80, 76),    I(88, 80),
};
LH_CHECKED(F_ODI, offsetof(LHODI, aEntries));
constexpr LHField F_ODI_ENTRY[] = {
    T(0, 0, 10), J(11, 10, 80), C(28, 18), C(32, 19),     C(36, 20),     C(40, 21),
    C(44, 22),   T(48, 24, 44), I(96, 68), T(100, 72, 8), X(112, 88, 4),
};
LH_CHECKED(F_ODI_ENTRY, sizeof(LHODIENTRY));
constexpr LHEntries E_ODI = {72,
                             LH_NO_FIELD,
                             offsetof(LHODI, ulEntryCount),
                             112,
                             92,
                             offsetof(LHODI, aEntries),
                             sizeof(LHODIENTRY),
                             LHODI_MAX_ENTRIES,
                             false,
                             LHODI_MAX_ENTRIES,
                             F_ODI_ENTRY,
                             std::size(F_ODI_ENTRY)};
static_assert(offsetof(LHODI, aEntries) + LHODI_MAX_ENTRIES * sizeof(LHODIENTRY) == sizeof(LHODI));

// The list records: entries of a name and a number, or of a name alone.
constexpr LHField F_NAME_NUMBER[] = {T(0, 0, 8), I(12, 8)};
LH_CHECKED(F_NAME_NUMBER, sizeof(LHCX2ENTRY));
constexpr LHField F_NAME[] = {T(0, 0, 8)};
constexpr uint16_t LIST_MINIMUM = 4;

constexpr LHField F_CII[] = {T(0, 0, 4), I(8, 8)};
LH_CHECKED(F_CII, offsetof(LHCII, ulCount));
constexpr LHEntries E_CII = {12,
                             LH_NO_FIELD,
                             offsetof(LHCII, ulCount),
                             16,
                             12,
                             offsetof(LHCII, aEntries),
                             sizeof(LHCX2ENTRY),
                             0,
                             false,
                             LIST_MINIMUM,
                             F_NAME_NUMBER,
                             std::size(F_NAME_NUMBER)};

constexpr LHField F_CXI[] = {T(0, 0, 4), I(8, 8), T(12, 12, 8), I(24, 20)};
LH_CHECKED(F_CXI, offsetof(LHCXI, ulCount));
constexpr LHEntries E_CXI = {24,
                             LH_NO_FIELD,
                             offsetof(LHCXI, ulCount),
                             28,
                             12,
                             offsetof(LHCXI, aEntries),
                             sizeof(LHCX2ENTRY),
                             0,
                             false,
                             LIST_MINIMUM,
                             F_NAME_NUMBER,
                             std::size(F_NAME_NUMBER)};

constexpr LHField F_CX2[] = {
    T(0, 0, 4),
    I(8, 8),
    T(12, 12, 8),
    I(24, 20),
    rep(I(28, 24), 5, 20, 16),
    rep(T(32, 28, 8), 5, 20, 16),
    rep(I(44, 36), 5, 20, 16),
};
LH_CHECKED(F_CX2, offsetof(LHCX2, ulCount));
constexpr LHEntries E_CX2 = {128,
                             LH_NO_FIELD,
                             offsetof(LHCX2, ulCount),
                             132,
                             12,
                             offsetof(LHCX2, aEntries),
                             sizeof(LHCX2ENTRY),
                             0,
                             false,
                             LIST_MINIMUM,
                             F_NAME_NUMBER,
                             std::size(F_NAME_NUMBER)};

constexpr LHField F_PLI[] = {T(0, 8, 8)};
LH_CHECKED(F_PLI, offsetof(LHPLI, ulCount));
constexpr LHEntries E_PLI = {
    16,           LH_NO_FIELD, offsetof(LHPLI, ulCount), 20, 8, offsetof(LHPLI, aszNames), 9, 0, false,
    LIST_MINIMUM, F_NAME,      std::size(F_NAME)};

constexpr LHField F_PL2[] = {
    T(0, 8, 8),
    rep(I(12, 20), 5, 20, 16),
    rep(T(16, 24, 8), 5, 20, 16),
    rep(I(28, 32), 5, 20, 16),
};
LH_CHECKED(F_PL2, offsetof(LHPL2, ulCount));
constexpr LHEntries E_PL2 = {
    16,           LH_NO_FIELD, offsetof(LHPL2, ulCount), 124, 8, offsetof(LHPL2, aszNames), 9, 0, false,
    LIST_MINIMUM, F_NAME,      std::size(F_NAME)};

constexpr LHField F_CTC[] = {
    I(0, 8),       T(4, 12, 8),   T(13, 20, 8),    I(24, 28),       I(28, 32),     I(32, 36),
    T(36, 40, 10), T(47, 50, 32), I(80, 104),      T(84, 108, 8),   T(93, 116, 8), I(104, 124),
    I(108, 128),   I(112, 132),   T(116, 136, 10), T(127, 146, 32), I(160, 200),   C(164, 228),
    I(168, 204),   I(172, 208),   T(176, 212, 8),  T(185, 220, 4),  I(192, 224),
};
LH_CHECKED(F_CTC, sizeof(LHCTC));

constexpr LHField F_PRF[] = {T(0, 8, 8), T(9, 16, 8), T(18, 24, 8), T(27, 32, 10), T(38, 42, 32)};
LH_CHECKED(F_PRF, sizeof(LHPRF));

constexpr LHField F_CUF[] = {T(0, 8, 8), T(9, 16, 4), T(14, 20, 10), T(25, 30, 32)};
LH_CHECKED(F_CUF, sizeof(LHCUF));

constexpr LHField F_DVF[] = {T(0, 8, 8), T(9, 16, 4), T(14, 20, 8), T(23, 28, 10), T(34, 38, 32)};
LH_CHECKED(F_DVF, sizeof(LHDVF));

constexpr LHField F_CSSI[] = {
    I(0, 8), T(4, 12, 8), T(13, 28, 32), I(48, 60), I(52, 64), I(56, 76), I(60, 68), I(64, 72), I(68, 80),
};
LH_CHECKED(F_CSSI, sizeof(LHCSSI));

// The partner types: as many as the two counts together, all or none.
constexpr LHField F_CTQ[] = {T(0, 8, 5), I(8, 16), I(12, 20), I(16, 56), I(20, 60)};
LH_CHECKED(F_CTQ, offsetof(LHCTQ, aulPartners));
constexpr LHField F_CTQ_PARTNER[] = {I(0, 0)};
constexpr LHEntries E_CTQ = {56,
                             60,
                             LH_NO_FIELD,
                             80,
                             4,
                             offsetof(LHCTQ, aulPartners),
                             4,
                             LHCTQ_MAX_PARTNERS,
                             true,
                             LHCTQ_MAX_PARTNERS,
                             F_CTQ_PARTNER,
                             std::size(F_CTQ_PARTNER)};
static_assert(offsetof(LHCTQ, aulPartners) + 4 * LHCTQ_MAX_PARTNERS == sizeof(LHCTQ));

constexpr LHField F_HIQ[] = {T(0, 0, 4), I(8, 4), T(12, 8, 12), T(25, 20, 8), T(34, 28, 8), T(43, 36, 20)};
LH_CHECKED(F_HIQ, sizeof(LHHIQ));

#define LH_MAP(code, type, bytes, fields, entries)                                                                     \
    {                                                                                                                  \
        code, type, bytes, fields, std::size(fields), entries                                                          \
    }

// In the order of the host record types' frequency in replies.
const LHMap kMaps[] = {
    LH_MAP("ODI ", LHT_ODI, sizeof(LHODI), F_ODI, &E_ODI),  LH_MAP("DAI ", LHT_DAI, sizeof(LHDAI), F_DAI, nullptr),
    LH_MAP("DVI ", LHT_DVI, sizeof(LHDVI), F_DVI, nullptr), LH_MAP("CHI ", LHT_CHI, sizeof(LHCHI), F_CHI, nullptr),
    LH_MAP("CPI ", LHT_CPI, sizeof(LHCPI), F_CPI, nullptr), LH_MAP("COI ", LHT_COI, sizeof(LHCOI), F_COI, nullptr),
    LH_MAP("CAI ", LHT_CAI, sizeof(LHCAI), F_CAI, nullptr), LH_MAP("POI ", LHT_POI, sizeof(LHPOI), F_POI, nullptr),
    LH_MAP("IOI ", LHT_IOI, sizeof(LHIOI), F_IOI, nullptr), LH_MAP("PRI ", LHT_PRI, sizeof(LHPRI), F_PRI, nullptr),
    LH_MAP("PAI ", LHT_PAI, sizeof(LHPAI), F_PAI, nullptr), LH_MAP("IDI ", LHT_IDI, sizeof(LHIDI), F_IDI, nullptr),
    LH_MAP("PRQ ", LHT_PRQ, sizeof(LHPRQ), F_PRQ, nullptr), LH_MAP("SWI ", LHT_SWI, sizeof(LHSWI), F_SWI, nullptr),
    LH_MAP("SCI ", LHT_SCI, sizeof(LHSCI), F_SCI, nullptr), LH_MAP("PCI ", LHT_PCI, sizeof(LHPCI), F_PCI, nullptr),
    LH_MAP("CUI ", LHT_CUI, sizeof(LHCUI), F_CUI, nullptr), LH_MAP("LCI ", LHT_LCI, sizeof(LHLCI), F_LCI, nullptr),
    LH_MAP("OSI ", LHT_OSI, sizeof(LHOSI), F_OSI, nullptr), LH_MAP("EDI ", LHT_EDI, sizeof(LHEDI), F_EDI, nullptr),
    LH_MAP("EGI ", LHT_EGI, sizeof(LHEGI), F_EGI, nullptr), LH_MAP("GGI ", LHT_GGI, sizeof(LHGGI), F_GGI, nullptr),
    LH_MAP("CII ", LHT_CII, sizeof(LHCII), F_CII, &E_CII),  LH_MAP("CXI ", LHT_CXI, sizeof(LHCXI), F_CXI, &E_CXI),
    LH_MAP("PLI ", LHT_PLI, sizeof(LHPLI), F_PLI, &E_PLI),  LH_MAP("CTC ", LHT_CTC, sizeof(LHCTC), F_CTC, nullptr),
    LH_MAP("PRF ", LHT_PRF, sizeof(LHPRF), F_PRF, nullptr), LH_MAP("CUF ", LHT_CUF, sizeof(LHCUF), F_CUF, nullptr),
    LH_MAP("DVF ", LHT_DVF, sizeof(LHDVF), F_DVF, nullptr), LH_MAP("CSSI", LHT_CSS, sizeof(LHCSSI), F_CSSI, nullptr),
    LH_MAP("CX2 ", LHT_CX2, sizeof(LHCX2), F_CX2, &E_CX2),  LH_MAP("PL2 ", LHT_PL2, sizeof(LHPL2), F_PL2, &E_PL2),
    LH_MAP("CTQ ", -1, sizeof(LHCTQ), F_CTQ, &E_CTQ),       LH_MAP("HIQ ", -1, sizeof(LHHIQ), F_HIQ, nullptr),
};

} // namespace

const LHMap* rhLHMapOf(const char* code)
{
    for (const LHMap& map : kMaps)
        if (std::memcmp(map.code, code, 4) == 0)
            return &map;
    return nullptr;
}
