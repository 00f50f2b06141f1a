#include "hi/rhkey.h"

#include <cstring>
#include <iterator>
#include <string>

#include "hi/hobj.h"
#include "hi/lhrec.h"
#include "objs/fatal.h"
#include "objs/lebytes.h"
#include "objs/util.h"

namespace {

// Text slots: the host's 8-character identifiers, the 2-character EDT id.
constexpr uint32_t ID_CHARS = 8;
constexpr uint32_t EDT_CHARS = 2;

void start(RHKey& key, uint32_t type)
{
    std::memset(key.ab, 0, RHKEY_SIZE);
    le_put16(key.ab + RHKEY_TYPE, static_cast<uint16_t>(type));
}

// At most `chars` characters; the zeroed key terminates the text, so a text
// that is too long cannot reach the next field.
void putText(RHKey& key, uint32_t offset, const char* text, uint32_t chars)
{
    LOCALASSERT(text != nullptr);
    size_t n = strnlen(text, chars);
    std::memcpy(key.ab + offset, text, n);
}

void putBE(RHKey& key, uint32_t offset, uint32_t value)
{
    le_put32(key.ab + offset, hiByteSwap32(value));
}

template <typename T> const T* linked(const void* object, OBJTYPEID type)
{
    return reinterpret_cast<const T*>(HObj_check(object, type));
}

const char* procIdOf(const tagHPROC* proc)
{
    return linked<tagHPROC>(proc, TYPE_HPROC)->szProcId;
}

uint32_t switchNumOf(const tagHSWITCH* sw)
{
    return linked<tagHSWITCH>(sw, TYPE_HSWITCH)->ulSwitchNum;
}

const char* opsysIdOf(const tagHOPSYS* opsys)
{
    return linked<tagHOPSYS>(opsys, TYPE_HOPSYS)->szId;
}

// A host record in local form: little-endian numbers, blank-padded texts.
class HostRecord {
public:
    HostRecord(const uint8_t* record, uint32_t needed) : rec_(record) { LOCALASSERT(le_get32(record + 4) >= needed); }
    uint32_t num(uint32_t offset) const { return le_get32(rec_ + offset); }
    std::string text(uint32_t offset, uint32_t width) const
    {
        return getHOMText(reinterpret_cast<const char*>(rec_ + offset), static_cast<int32_t>(width));
    }

private:
    const uint8_t* rec_;
};

struct HostKeyRule {
    char code[5];
    uint32_t needed; // bytes of the record that its key fields take
    void (*build)(const HostRecord& r, RHKey& key);
};

const HostKeyRule kHostKeyRules[] = {
    {"PRI ", 16, [](const HostRecord& r, RHKey& k) { RHKey_proc(k, r.text(8, 8).c_str()); }},
    {"CSSI", 20, [](const HostRecord& r, RHKey& k) { RHKey_cs(k, r.text(12, 8).c_str(), r.num(8)); }},
    {"PAI ", 88,
     [](const HostRecord& r, RHKey& k) {
         RHKey_part(k, r.text(16, 8).c_str(), r.text(8, 8).c_str(), r.num(84), r.num(28));
     }},
    {"CPI ", 112, [](const HostRecord& r, RHKey& k) { RHKey_chpid(k, r.text(12, 8).c_str(), r.num(8), r.num(108)); }},
    {"CHI ", 36,
     [](const HostRecord& r, RHKey& k) {
         RHKey_chpidPart(k, r.text(12, 8).c_str(), r.num(8), r.num(32), r.text(20, 8).c_str());
     }},
    {"DVI ", 12, [](const HostRecord& r, RHKey& k) { RHKey_dev(k, r.num(8)); }},
    {"SWI ", 12, [](const HostRecord& r, RHKey& k) { RHKey_switch(k, r.num(8)); }},
    {"POI ", 16, [](const HostRecord& r, RHKey& k) { RHKey_port(k, r.num(12), r.num(8)); }},
    {"CUI ", 12, [](const HostRecord& r, RHKey& k) { RHKey_cu(k, r.num(8)); }},
    {"OSI ", 16, [](const HostRecord& r, RHKey& k) { RHKey_opsys(k, r.text(8, 8).c_str()); }},
    {"EDI ", 20, [](const HostRecord& r, RHKey& k) { RHKey_edt(k, r.text(12, 8).c_str(), r.text(8, 2).c_str()); }},
    {"EGI ", 26,
     [](const HostRecord& r, RHKey& k) {
         RHKey_esoteric(k, r.text(16, 8).c_str(), r.text(24, 2).c_str(), r.text(8, 8).c_str());
     }},
    {"CAI ", 24, [](const HostRecord& r, RHKey& k) { RHKey_cuProc(k, r.num(8), r.text(12, 8).c_str(), r.num(20)); }},
    {"DAI ", 44, [](const HostRecord& r, RHKey& k) { RHKey_devProc(k, r.num(8), r.text(12, 8).c_str(), r.num(40)); }},
    {"COI ", 40,
     [](const HostRecord& r, RHKey& k) { RHKey_cuChpid(k, r.num(20), r.text(12, 8).c_str(), r.num(8), r.num(36)); }},
    {"ODI ", 20, [](const HostRecord& r, RHKey& k) { RHKey_devOS(k, r.num(8), r.text(12, 8).c_str()); }},
};

} // namespace

uint32_t hiByteSwap32(uint32_t value)
{
    return (value >> 24) | ((value >> 8) & 0xFF00) | ((value << 8) & 0xFF0000) | (value << 24);
}

uint32_t RHKey_type(const RHKey& key)
{
    return le_get16(key.ab + RHKEY_TYPE);
}

void RHKey_proc(RHKey& key, const char* procId)
{
    start(key, TYPE_HPROC);
    putText(key, 4, procId, ID_CHARS);
}

void RHKey_cs(RHKey& key, const char* procId, uint32_t cssId)
{
    start(key, TYPE_HCS);
    putText(key, 4, procId, ID_CHARS);
    putBE(key, 16, cssId);
}

void RHKey_part(RHKey& key, const char* procId, const char* partName, uint32_t cssId, uint32_t partNumber)
{
    start(key, TYPE_HPART);
    putText(key, 4, procId, ID_CHARS);
    putText(key, 13, partName, ID_CHARS);
    putBE(key, RHKEY_PART_CSS, cssId);
    le_put32(key.ab + RHKEY_PART_NUMBER, partNumber);
}

void RHKey_chpid(RHKey& key, const char* procId, uint32_t chpid, uint32_t cssId)
{
    start(key, TYPE_HCHPID);
    putText(key, 4, procId, ID_CHARS);
    putBE(key, 16, chpid);
    putBE(key, 20, cssId);
}

void RHKey_chpidPart(RHKey& key, const char* procId, uint32_t chpid, uint32_t cssId, const char* partName)
{
    start(key, TYPE_HCHPIDPART);
    putText(key, 4, procId, ID_CHARS);
    putBE(key, 16, chpid);
    putBE(key, 20, cssId);
    putText(key, 24, procId, ID_CHARS);
    putText(key, 33, partName, ID_CHARS);
    putBE(key, 44, cssId);
}

void RHKey_switch(RHKey& key, uint32_t switchNum)
{
    start(key, TYPE_HSWITCH);
    putBE(key, 4, switchNum);
}

void RHKey_port(RHKey& key, uint32_t switchNum, uint32_t portNum)
{
    start(key, TYPE_HPORT);
    putBE(key, 4, switchNum);
    putBE(key, 8, portNum);
}

void RHKey_switchConfig(RHKey& key, uint32_t switchNum, const char* configId, uint32_t location)
{
    start(key, TYPE_HSWITCHCONFIG);
    putBE(key, 4, switchNum);
    putText(key, 8, configId, ID_CHARS);
    le_put32(key.ab + 20, location);
}

void RHKey_cu(RHKey& key, uint32_t cuNumber)
{
    start(key, TYPE_HCU);
    putBE(key, 4, cuNumber);
}

void RHKey_cuChpid(RHKey& key, uint32_t cuNumber, const char* procId, uint32_t chpid, uint32_t cssId)
{
    start(key, TYPE_HCUCHPID);
    putBE(key, 4, cuNumber);
    putText(key, 8, procId, ID_CHARS);
    putBE(key, 20, chpid);
    putBE(key, 24, cssId);
}

void RHKey_cuProc(RHKey& key, uint32_t cuNumber, const char* procId, uint32_t cssId)
{
    start(key, TYPE_HCUPROC);
    putBE(key, 4, cuNumber);
    putText(key, 8, procId, ID_CHARS);
    putBE(key, 20, cssId);
}

void RHKey_dev(RHKey& key, uint32_t devId)
{
    start(key, TYPE_HDEV);
    putBE(key, 4, devId);
}

void RHKey_devProc(RHKey& key, uint32_t devId, const char* procId, uint32_t cssId)
{
    start(key, TYPE_HDEVPROC);
    putBE(key, 4, devId);
    putText(key, 8, procId, ID_CHARS);
    putBE(key, 20, cssId);
}

void RHKey_devOS(RHKey& key, uint32_t devId, const char* opsysId)
{
    start(key, TYPE_HDEVOS);
    putBE(key, 4, devId);
    putText(key, 8, opsysId, ID_CHARS);
}

void RHKey_opsys(RHKey& key, const char* opsysId)
{
    start(key, TYPE_HOPSYS);
    putText(key, 4, opsysId, ID_CHARS);
}

void RHKey_edt(RHKey& key, const char* opsysId, const char* edtId)
{
    start(key, TYPE_HEDT);
    putText(key, 4, opsysId, ID_CHARS);
    putText(key, 13, edtId, EDT_CHARS);
}

void RHKey_esoteric(RHKey& key, const char* opsysId, const char* edtId, const char* name)
{
    start(key, TYPE_HESOTERIC);
    putText(key, 4, opsysId, ID_CHARS);
    putText(key, 13, edtId, EDT_CHARS);
    putText(key, 16, name, ID_CHARS);
}

void HObj_RHKeyOf(const void* object, RHKey& key)
{
    const tagHOBJ* hobj = HObj_check(object);
    switch (hobj->hdr.type) {
    case TYPE_HPROC:
        RHKey_proc(key, reinterpret_cast<const tagHPROC*>(hobj)->szProcId);
        return;
    case TYPE_HCS: {
        auto* cs = reinterpret_cast<const tagHCS*>(hobj);
        RHKey_cs(key, procIdOf(cs->lpHProc), cs->ulCssId);
        return;
    }
    case TYPE_HPART: {
        auto* part = reinterpret_cast<const tagHPART*>(hobj);
        RHKey_part(key, procIdOf(part->lpHProc), part->szName, part->ulCssId, part->ulImageNum);
        return;
    }
    case TYPE_HCHPID: {
        auto* chpid = reinterpret_cast<const tagHCHPID*>(hobj);
        RHKey_chpid(key, procIdOf(chpid->lpChpidProc), chpid->ulChpid, chpid->ulCssId);
        return;
    }
    case TYPE_HCHPIDPART: {
        auto* link = reinterpret_cast<const tagHCHPIDPART*>(hobj);
        auto* chpid = linked<tagHCHPID>(link->lpHChpid, TYPE_HCHPID);
        auto* part = linked<tagHPART>(link->lpHPart, TYPE_HPART);
        RHKey_chpidPart(key, procIdOf(part->lpHProc), chpid->ulChpid, chpid->ulCssId, part->szName);
        return;
    }
    case TYPE_HSWITCH:
        RHKey_switch(key, reinterpret_cast<const tagHSWITCH*>(hobj)->ulSwitchNum);
        return;
    case TYPE_HPORT: {
        auto* port = reinterpret_cast<const tagHPORT*>(hobj);
        RHKey_port(key, switchNumOf(port->lpHSwitch), port->ulPortNum);
        return;
    }
    case TYPE_HSWITCHCONFIG: {
        auto* config = reinterpret_cast<const tagHSWITCHCONFIG*>(hobj);
        RHKey_switchConfig(key, switchNumOf(config->lpHSwitch), config->szId, config->ulLocation);
        return;
    }
    case TYPE_HCU:
        RHKey_cu(key, reinterpret_cast<const tagHCU*>(hobj)->ulCuNumber);
        return;
    case TYPE_HCUCHPID: {
        auto* link = reinterpret_cast<const tagHCUCHPID*>(hobj);
        auto* cu = linked<tagHCU>(link->lpHCu, TYPE_HCU);
        auto* chpid = linked<tagHCHPID>(link->lpHChpid, TYPE_HCHPID);
        RHKey_cuChpid(key, cu->ulCuNumber, procIdOf(chpid->lpChpidProc), chpid->ulChpid, chpid->ulCssId);
        return;
    }
    case TYPE_HCUPROC: {
        auto* link = reinterpret_cast<const tagHCUPROC*>(hobj);
        RHKey_cuProc(key, linked<tagHCU>(link->lpHCu, TYPE_HCU)->ulCuNumber, procIdOf(link->lpHProc), link->ulCssId);
        return;
    }
    case TYPE_HDEV:
        RHKey_dev(key, reinterpret_cast<const tagHDEV*>(hobj)->ulDevId);
        return;
    case TYPE_HDEVPROC: {
        auto* link = reinterpret_cast<const tagHDEVPROC*>(hobj);
        RHKey_devProc(key, linked<tagHDEV>(link->lpHDev, TYPE_HDEV)->ulDevId, procIdOf(link->lpHProc), link->ulCssId);
        return;
    }
    case TYPE_HDEVOS: {
        auto* link = reinterpret_cast<const tagHDEVOS*>(hobj);
        RHKey_devOS(key, linked<tagHDEV>(link->lpHDev, TYPE_HDEV)->ulDevId, opsysIdOf(link->lpHOpsys));
        return;
    }
    case TYPE_HOPSYS:
        RHKey_opsys(key, reinterpret_cast<const tagHOPSYS*>(hobj)->szId);
        return;
    case TYPE_HEDT: {
        auto* edt = reinterpret_cast<const tagHEDT*>(hobj);
        RHKey_edt(key, opsysIdOf(edt->lpHOpsys), edt->szId);
        return;
    }
    case TYPE_HESOTERIC: {
        auto* esoteric = reinterpret_cast<const tagHESOTERIC*>(hobj);
        auto* edt = linked<tagHEDT>(esoteric->lpHEDT, TYPE_HEDT);
        RHKey_esoteric(key, opsysIdOf(edt->lpHOpsys), edt->szId, esoteric->szName);
        return;
    }
    default:
        // The templates and their parameters have no key.
        LocalAssertFail(__FILE_NAME__, __LINE__);
    }
}

void LHObj_RHKeyOf(const void* record, int32_t lhType, RHKey& key)
{
    LOCALASSERT(record != nullptr);
    switch (lhType) {
    case LHT_PRI:
        RHKey_proc(key, static_cast<const LHPRI*>(record)->szProcId);
        return;
    case LHT_CSS: {
        auto* r = static_cast<const LHCSSI*>(record);
        RHKey_cs(key, r->szProcId, static_cast<uint32_t>(r->ulCssId));
        return;
    }
    case LHT_PAI: {
        auto* r = static_cast<const LHPAI*>(record);
        RHKey_part(key, r->szProcId, r->szName, static_cast<uint32_t>(r->ulCssId),
                   static_cast<uint32_t>(r->ulImageNum));
        return;
    }
    case LHT_CPI: {
        auto* r = static_cast<const LHCPI*>(record);
        RHKey_chpid(key, r->szProcId, static_cast<uint32_t>(r->ulChpid), static_cast<uint32_t>(r->ulCssId));
        return;
    }
    case LHT_CHI: {
        auto* r = static_cast<const LHCHI*>(record);
        RHKey_chpidPart(key, r->szProcId, static_cast<uint32_t>(r->ulChpid), static_cast<uint32_t>(r->ulCssId),
                        r->szPartName);
        return;
    }
    case LHT_DVI:
        RHKey_dev(key, static_cast<uint32_t>(static_cast<const LHDVI*>(record)->ulDevId));
        return;
    case LHT_SWI:
        RHKey_switch(key, static_cast<uint32_t>(static_cast<const LHSWI*>(record)->ulSwitchNum));
        return;
    case LHT_POI: {
        auto* r = static_cast<const LHPOI*>(record);
        RHKey_port(key, static_cast<uint32_t>(r->ulSwitchNum), static_cast<uint32_t>(r->ulPortNum));
        return;
    }
    case LHT_SCI: {
        // Only the UPKO's configurations come as records.
        auto* r = static_cast<const LHSCI*>(record);
        RHKey_switchConfig(key, static_cast<uint32_t>(r->ulSwitchNum), r->szId, 'I');
        return;
    }
    case LHT_CUI:
        RHKey_cu(key, static_cast<uint32_t>(static_cast<const LHCUI*>(record)->ulCuNumber));
        return;
    case LHT_OSI:
        RHKey_opsys(key, static_cast<const LHOSI*>(record)->szId);
        return;
    case LHT_EDI: {
        auto* r = static_cast<const LHEDI*>(record);
        RHKey_edt(key, r->szOpsysId, r->szId);
        return;
    }
    case LHT_EGI: {
        auto* r = static_cast<const LHEGI*>(record);
        RHKey_esoteric(key, r->szOpsysId, r->szEDTId, r->szName);
        return;
    }
    case LHT_CAI: {
        auto* r = static_cast<const LHCAI*>(record);
        RHKey_cuProc(key, static_cast<uint32_t>(r->ulCuNumber), r->szProcId, static_cast<uint32_t>(r->ulCssId));
        return;
    }
    case LHT_DAI: {
        auto* r = static_cast<const LHDAI*>(record);
        RHKey_devProc(key, static_cast<uint32_t>(r->ulDevId), r->szProcId, static_cast<uint32_t>(r->ulCssId));
        return;
    }
    case LHT_COI: {
        auto* r = static_cast<const LHCOI*>(record);
        RHKey_cuChpid(key, static_cast<uint32_t>(r->ulCuNumber), r->szProcId, static_cast<uint32_t>(r->ulChpid),
                      static_cast<uint32_t>(r->ulCssId));
        return;
    }
    case LHT_ODI: {
        auto* r = static_cast<const LHODI*>(record);
        RHKey_devOS(key, static_cast<uint32_t>(r->ulDevId), r->szOpsysId);
        return;
    }
    default:
        LocalAssertFail(__FILE_NAME__, __LINE__);
    }
}

uint32_t RHKeyFieldsSize(const void* hostRecord)
{
    LOCALASSERT(hostRecord != nullptr);
    for (const HostKeyRule& rule : kHostKeyRules)
        if (std::memcmp(hostRecord, rule.code, 4) == 0)
            return rule.needed;
    return 0;
}

int32_t RHKeyOf(const void* hostRecord, RHKey& key)
{
    LOCALASSERT(hostRecord != nullptr);
    auto* bytes = static_cast<const uint8_t*>(hostRecord);
    for (const HostKeyRule& rule : kHostKeyRules) {
        if (std::memcmp(bytes, rule.code, 4) == 0) {
            rule.build(HostRecord(bytes, rule.needed), key);
            return 0;
        }
    }
    std::memset(key.ab, 0, RHKEY_SIZE);
    return -1;
}
