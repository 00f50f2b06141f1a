// One host object of every keyed type, linked as the linking code links
// them, with identifiers that fill their key slots.
#pragma once

#include <cstring>

#include "hi_fixture.h"

namespace hitest {

constexpr char kProcId[] = "PROC0001"; // 8 characters: the slot's full width
constexpr uint32_t kCss = 2;
constexpr char kPartName[] = "LPARNAME";
constexpr uint32_t kPartNumber = 5;
// The channel path is made with kCss too, so it lies in the same CSS as the partition that build()
// links it to.
constexpr uint32_t kChpid = 0x4A;
constexpr uint32_t kSwitch = 0x21;
constexpr uint32_t kPort = 0xC4;
constexpr char kConfigId[] = "CFG1";
// Kept as a number because ulLocation takes one; the character converts to its code.
constexpr uint32_t kLocation = 'I';
constexpr uint32_t kCu = 0x1234;
constexpr uint32_t kDevId = 0x0A010000;
constexpr char kOpsysId[] = "OSCONF01";
constexpr char kEdtId[] = "E1";
constexpr char kEsoteric[] = "SYSDA";

// Holds plain pointers and has no destructor: copying a World copies the links, and both copies
// then name the same objects.
struct World {
    tagHPROC* proc;
    tagHCS* cs;
    tagHPART* part;
    tagHCHPID* chpid;
    tagHCHPIDPART* chpidPart;
    tagHSWITCH* sw;
    tagHPORT* port;
    tagHSWITCHCONFIG* config;
    tagHCU* cu;
    tagHCUCHPID* cuChpid;
    tagHCUPROC* cuProc;
    tagHDEV* dev;
    tagHDEVPROC* devProc;
    tagHDEVOS* devOS;
    tagHOPSYS* opsys;
    tagHEDT* edt;
    tagHESOTERIC* esoteric;

    // The object of a type code.
    void* of(uint32_t type) const
    {
        // The result is untyped, so the caller must cast it to the type that belongs to the code;
        // TYPE_HCU, for example, gives a tagHCU.
        switch (type) {
        case TYPE_HPROC:
            return proc;
        case TYPE_HCS:
            return cs;
        case TYPE_HPART:
            return part;
        case TYPE_HCHPID:
            return chpid;
        case TYPE_HCHPIDPART:
            return chpidPart;
        case TYPE_HSWITCH:
            return sw;
        case TYPE_HPORT:
            return port;
        case TYPE_HSWITCHCONFIG:
            return config;
        case TYPE_HCU:
            return cu;
        case TYPE_HCUCHPID:
            return cuChpid;
        case TYPE_HCUPROC:
            return cuProc;
        case TYPE_HDEV:
            return dev;
        case TYPE_HDEVPROC:
            return devProc;
        case TYPE_HDEVOS:
            return devOS;
        case TYPE_HOPSYS:
            return opsys;
        case TYPE_HEDT:
            return edt;
        case TYPE_HESOTERIC:
            return esoteric;
        // A code without a member here gives null, as does a member that has not been filled yet.
        default:
            return nullptr;
        }
    }
};

class HiWorldTest : public HiTest {
protected:
    // Makes parents before the objects that point to them, because each link stores a pointer that
    // must already be set. Moving the chpidPart lines above the channel path, for example, would
    // link it to null.
    World build()
    {
        // The empty braces set all pointers to null before the first one is filled.
        World w{};
        w.proc = proc(kProcId, true);
        w.cs = cs(w.proc, kCss);
        w.part = part(w.proc, kPartName, kCss, kPartNumber);
        w.chpid = chpid(w.proc, kChpid, kCss);
        w.chpidPart = make<tagHCHPIDPART>(TYPE_HCHPIDPART);
        w.chpidPart->lpHChpid = w.chpid;
        w.chpidPart->lpHPart = w.part;
        w.sw = hswitch(kSwitch);
        w.port = make<tagHPORT>(TYPE_HPORT);
        w.port->ulPortNum = kPort;
        // The port and the configuration below share this one switch.
        w.port->lpHSwitch = w.sw;
        w.config = make<tagHSWITCHCONFIG>(TYPE_HSWITCHCONFIG);
        std::strcpy(w.config->szId, kConfigId);
        w.config->ulLocation = kLocation;
        w.config->lpHSwitch = w.sw;
        w.cu = cu(kCu);
        w.cuChpid = make<tagHCUCHPID>(TYPE_HCUCHPID);
        w.cuChpid->lpHCu = w.cu;
        w.cuChpid->lpHChpid = w.chpid;
        w.cuProc = make<tagHCUPROC>(TYPE_HCUPROC);
        w.cuProc->lpHCu = w.cu;
        w.cuProc->lpHProc = w.proc;
        // Uses the CSS of the channel path and the partition, so the objects agree on one CSS.
        w.cuProc->ulCssId = kCss;
        w.dev = dev(kDevId);
        w.devProc = devProc(w.dev, w.proc, kCss);
        w.opsys = opsys(kOpsysId);
        w.devOS = devOS(w.dev, w.opsys);
        w.edt = make<tagHEDT>(TYPE_HEDT);
        std::strcpy(w.edt->szId, kEdtId);
        w.edt->lpHOpsys = w.opsys;
        w.esoteric = make<tagHESOTERIC>(TYPE_HESOTERIC);
        std::strcpy(w.esoteric->szName, kEsoteric);
        // The esoteric has no direct link to the operating system here; it is reached through
        // lpHEDT and then lpHOpsys.
        w.esoteric->lpHEDT = w.edt;
        return w;
    }
};

} // namespace hitest
