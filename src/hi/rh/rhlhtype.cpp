#include "hi/rhlhtype.h"

#include <cstring>

#include "objs/objtypes.h"

namespace {

// In type-number order: row k - 1 is type k.
const RHLHTYPEROW kRows[LHT_COUNT] = {
    {"IOI ", sizeof(LHIOI), 0, ""},
    {"PRI ", sizeof(LHPRI), TYPE_HPROC, "PRI"},
    {"PAI ", sizeof(LHPAI), TYPE_HPART, "PAI"},
    {"CPI ", sizeof(LHCPI), TYPE_HCHPID, "CPI"},
    {"CHI ", sizeof(LHCHI), TYPE_HCHPIDPART, "CHI"},
    {"IDI ", sizeof(LHIDI), 0, ""},
    {"PRQ ", sizeof(LHPRQ), 0, ""},
    {"DVI ", sizeof(LHDVI), TYPE_HDEV, "DVI"},
    {"SWI ", sizeof(LHSWI), TYPE_HSWITCH, "SWI"},
    {"SCI ", sizeof(LHSCI), TYPE_HSWITCHCONFIG, "SCI"},
    {"POI ", sizeof(LHPOI), TYPE_HPORT, "POI"},
    {"PCI ", sizeof(LHPCI), 0, "PCI"},
    {"CUI ", sizeof(LHCUI), TYPE_HCU, "CUI"},
    {"LCI ", sizeof(LHLCI), 0, ""},
    {"OSI ", sizeof(LHOSI), TYPE_HOPSYS, "OSI"},
    {"EDI ", sizeof(LHEDI), TYPE_HEDT, "EDI"},
    {"EGI ", sizeof(LHEGI), TYPE_HESOTERIC, "EGI"},
    {"GGI ", sizeof(LHGGI), 0, "GGI"},
    {"CAI ", sizeof(LHCAI), TYPE_HCUPROC, "CAI"},
    {"DAI ", sizeof(LHDAI), TYPE_HDEVPROC, "DAI"},
    {"COI ", sizeof(LHCOI), TYPE_HCUCHPID, "COI"},
    {"ODI ", sizeof(LHODI), TYPE_HDEVOS, "ODI"},
    {"CII ", 0, 0, ""},
    {"CXI ", 0, 0, ""},
    {"PLI ", sizeof(LHPLI), 0, ""},
    {"CTC ", sizeof(LHCTC), 0, ""},
    {"PRF ", sizeof(LHPRF), 0, ""},
    {"CUF ", sizeof(LHCUF), 0, ""},
    {"DVF ", sizeof(LHDVF), 0, ""},
    {"CSSI", sizeof(LHCSSI), TYPE_HCS, "CSS"},
    {"CX2 ", 0, 0, ""},
    {"PL2 ", 0, 0, ""},
};

} // namespace

const RHLHTYPEROW* rhLHTypeRow(uint32_t type)
{
    if (type < 1 || type > static_cast<uint32_t>(LHT_COUNT))
        return nullptr;
    return &kRows[type - 1];
}

uint32_t rhLHTypeOfHOMRec(const char* code)
{
    for (int32_t k = 0; k < LHT_COUNT; ++k)
        if (std::memcmp(kRows[k].code, code, 4) == 0)
            return static_cast<uint32_t>(k + 1);
    return LHT_NONE;
}

void rh_hostTextToLH(char* local, const char* host, uint32_t n)
{
    std::memcpy(local, host, n);
    local[n] = '\0';
    for (uint32_t k = n; k > 0 && (local[k - 1] == ' ' || local[k - 1] == '\0'); --k)
        local[k - 1] = '\0';
}
