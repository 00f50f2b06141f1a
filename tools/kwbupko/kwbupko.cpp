// kwbupko: writes the stand-in host's UPKO store (the file of its "store"
// setting) with one UPKO, "ROAD.UPKO01": the logical half of the bundled
// sample's installation (kwbplant), so that a refresh from it and the
// sample itself describe one plant. Processors with their channel
// subsystems, partitions and CHPIDs (with their access lists and switch
// ports), switches with their ports, control units with their group
// indicators, serials, switch ports, CU-CHPID links and processor
// attachments, devices with their control units and
// processor attachments, two OS configurations with their EDTs, esoterics,
// generic groups, device definitions and a console, two configuration
// packages with their members, the host's CHPID, switch and control-unit
// types, and the discovery's profile keywords with the LP and OS groups
// they name.
// With a second file it also writes the fabric that a discovery on the
// stand-in finds (homfabric.h): the sample's DASD controllers as they are
// defined, and one new controller of two logical subsystems of 64 devices,
// the second under a control-unit number the UPKO uses already.
// With --counts it prints, of the UPKO in a store FILE, how many records of
// each family that describes a host object it holds, under the name of the
// configuration file's pool of that object, in the form and order of
// `kwbfile show` (a family it lacks counts 0).
//
//   kwbupko FILE [FABRIC]
//   kwbupko --counts FILE
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <plat/text.h>

#include "../toolstore.h"

#include "hi/chpidtype.h"
#include "hi/hchpid.h"
#include "hi/hcu.h"
#include "hi/hdev.h"
#include "hi/hproc.h"
#include "hi/lhrec.h"
#include "hi/rhali.h"
#include "hi/rhchpid.h"
#include "hi/rhcui.h"
#include "hi/rhdvi.h"
#include "hi/rhhrb.h"
#include "hi/rhlhtype.h"
#include "hi/rhopsys.h"
#include "hi/rhproc.h"
#include "hi/rhswitch.h"
#include "hi/rhtrans.h"
#include "homfabric.h"
#include "homserver.h"
#include "homstore.h"
#include "homwire.h"
#include "objs/lebytes.h"
#include "objs/objtypes.h"
#include "objs/records.h"
#include "objs/savehdr.h"
#include "objs/vla.h"
#include "sampleplant.h"

using homwire::blankRecord;
using homwire::putText;

namespace {

constexpr char UPKO_NAME[] = "ROAD.UPKO01";
constexpr char OPSYS[] = "OSROAD";
constexpr char EDT[] = "00";
constexpr char EDT2[] = "01";
constexpr char ESOTERIC[] = "SYSDA";
constexpr char TAPE_ESOTERIC[] = "TAPE";
constexpr char ALL_ESOTERIC[] = "SYSALLDA";
constexpr char HOLLO_OPSYS[] = "HOLROAD";
constexpr int32_t OPSYS_KRQ = 1;
constexpr int32_t OPSYS_HOLLO = 2;
constexpr char DASD01[] = "DASD01";
// The controller classes of DASD and tape, bit by bit.
constexpr uint16_t CLASS_DASD = 1u << 0;
constexpr uint16_t CLASS_TAPE = 1u << 1;
// The devices of an esoteric group, as the stand-in keeps them behind the
// host's fields (homopsys.cpp).
constexpr uint32_t EGI_DEVICE_COUNT = 44;
constexpr uint32_t EGI_DEVICES = 48;
// The device records the stand-in keeps of its own beside the host's.
constexpr uint32_t DCU_SIZE = 16;
constexpr uint32_t CTQ_SIZE = 96;
constexpr uint32_t SWQ_SIZE = 160;
// A switch type's port range and its control-unit port, where the host
// addresses the switch's own control unit: FE, past the sample's sockets.
constexpr uint32_t SWQ_LOW_PORT = 20;
constexpr uint32_t SWQ_HIGH_PORT = 24;
constexpr uint32_t SWQ_INTERNAL_PORT = 28;
constexpr uint32_t SWQ_LURKE = 96;
constexpr uint32_t SWITCH_CUP_PORT = 0xFE;
constexpr uint32_t CUQ_SIZE = 156;
// The discovery's profile keywords and groups (homprofile.cpp).
constexpr uint32_t PRFI_ALLOWED = 328;
constexpr uint32_t PRFI_VALUE_SIZE = 16;
constexpr uint32_t DAGI_SIZE = 80;
constexpr uint32_t DAGI_MEMBER_SIZE = 20;
constexpr uint32_t SDQ_SIZE = 104;
constexpr uint32_t PRQ_SIZE = 860;
constexpr uint32_t PRQ_PARTITIONS = 152;
constexpr uint32_t PRQ_CSS_LIMIT = 166;
constexpr uint32_t PRQ_EXTRA_SETS = 167;
constexpr uint32_t PRQ_DEVICES = 808;
constexpr uint32_t PRQ_DEVICES_STRIDE = 12;
// The attachment's unit addresses: one range, protocol 1, concurrency 2,
// the CU address not given (EBCDIC 'N').
constexpr int32_t CAI_PROTOCOL = 1;
constexpr int32_t CAI_CONCURRENCY = 2;
constexpr uint8_t CAI_ADDRESS_NOT_GIVEN = 0xD5;
constexpr int32_t ACCESS_LIST = 2;

template <size_t N> void put(char (&to)[N], const char* from)
{
    lstrcpyn(to, from, N);
}

template <typename T> std::vector<T*> entries(const tagVLA* vla)
{
    std::vector<T*> out;
    for (int32_t i = 0; vla != nullptr && i < vla_size(const_cast<tagVLA*>(vla)); ++i)
        out.push_back(reinterpret_cast<T*>(vla_get(const_cast<tagVLA*>(vla), i)));
    return out;
}

template <typename T> std::vector<T*> all(OBJTYPEID type)
{
    std::vector<T*> out;
    op_forAllObjects(
        type,
        [](tagHEADER* record, void* data) {
            static_cast<std::vector<T*>*>(data)->push_back(reinterpret_cast<T*>(record));
            return 1;
        },
        &out);
    return out;
}

class Writer {
public:
    explicit Writer(HomUpko& upko) : upko_(upko) {}

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    void processors()
    {
        for (tagHPROC* proc : all<tagHPROC>(TYPE_HPROC)) {
            LHPRI pri{};
            HProc_toLHPRI(&pri, proc);
            // The multi-CSS indicator and the count, which an update does not
            // send.
            pri.lXMP188 = static_cast<int32_t>(proc->eMultiCSS);
            pri.ulNumCSS = vla_size(proc->vlaHCSs);
            keep(translated("PRI ", RH_PRI_SIZE, [&](uint8_t* host) { lh2rh_PRI(&pri, host); }));
            // The host keeps channel subsystems only of a processor of
            // several; the sample's processor of one has one all the same.
            for (tagHCS* css : proc->eMultiCSS == 'Y' ? entries<tagHCS>(proc->vlaHCSs) : std::vector<tagHCS*>{}) {
                LHCSSI cssi{};
                HCS_toLHCSS(&cssi, css);
                put(cssi.szProcId, proc->szProcId);
                keep(translated("CSSI", RH_CSSI_SIZE, [&](uint8_t* host) { lh2rh_CSSI(&cssi, host); }));
            }
            for (tagHPART* part : entries<tagHPART>(proc->vlaHParts))
                partition(proc, part);
            for (tagHCHPID* chpid : entries<tagHCHPID>(proc->vlaHChpids))
                this->chpid(proc, chpid);
        }
    }

    // The support level of each processor's type and model with the limits
    // the host gives it: one channel subsystem and 15 partitions, or for a
    // processor of several channel subsystems four of them, two more
    // subchannel sets and 60 partitions.
    void processorTypes()
    {
        std::set<std::string> kept;
        for (const tagHPROC* proc : all<tagHPROC>(TYPE_HPROC)) {
            const std::string key = std::string(proc->szProcUnit) + proc->szProcModel + proc->szSupportLevel;
            if (!kept.insert(key).second)
                continue;
            const bool xmp = proc->eMultiCSS == 'Y';
            HomRecord r = blankRecord("PRQ ", PRQ_SIZE);
            putText(r, 8, 8, proc->szProcUnit);
            putText(r, 16, 8, proc->szProcModel);
            putText(r, 24, 64, proc->szSupportLevel);
            putText(r, 88, 8, "EC1");
            r[PRQ_CSS_LIMIT] = xmp ? 4 : 1;
            r[PRQ_EXTRA_SETS] = xmp ? 2 : 0;
            le_put32(r.data() + PRQ_PARTITIONS, xmp ? 60 : 15);
            for (uint32_t set = 0; set < 4; ++set)
                le_put32(r.data() + PRQ_DEVICES + PRQ_DEVICES_STRIDE * set, set == 0 ? 65280 : 65535);
            keep(r);
        }
    }

    void switches()
    {
        for (tagHSWITCH* sw : all<tagHSWITCH>(TYPE_HSWITCH)) {
            LHSWI swi{};
            swi.ulSwitchNum = static_cast<int32_t>(sw->ulSwitchNum);
            put(swi.szUnit, sw->ulSwitchUnit);
            put(swi.szModel, sw->ulSwitchModel);
            swi.alField64[4] = static_cast<int32_t>(sw->eSwitchAddrPresent);
            swi.alField64[5] = static_cast<int32_t>(sw->ulSwitchAddr);
            keep(translated("SWI ", RH_SWI_SIZE, [&](uint8_t* host) { lh2rh_SWI(&swi, host); }));
            switchTypes_.insert(sw->ulSwitchUnit);
            for (tagHPORT* port : entries<tagHPORT>(sw->vlaHPorts)) {
                LHPOI poi{};
                poi.ulPortNum = static_cast<int32_t>(port->ulPortNum);
                poi.ulSwitchNum = static_cast<int32_t>(sw->ulSwitchNum);
                poi.alField8[3] = static_cast<int32_t>(port->eInstalled);
                poi.alField8[4] = 'N';
                keep(translated("POI ", RH_POI_SIZE, [&](uint8_t* host) { lh2rh_POI(&poi, host); }));
            }
        }
    }

    void controlUnits()
    {
        for (tagHCU* cu : all<tagHCU>(TYPE_HCU)) {
            LHCUI cui{};
            HCu_toLHCUI(&cui, cu);
            ofController(cui, cu);
            cui.eCFFlag = 'N';
            HomRecord& kept = keep(translated("CUI ", RH_CUI_SIZE, [&](uint8_t* host) { lh2rh_CUI(&cui, host); }));
            if (!homSetCuPorts(kept, ports(cu)) && error_.empty())
                error_ = "CUI : more switch ports than the record holds";
            const std::vector<tagHDEV*> devices = entries<tagHDEV>(cu->vlaHDevs);
            for (tagHCUPROC* attached : entries<tagHCUPROC>(cu->vlaHCuProcs))
                attachment(cu, attached, devices);
            for (tagHCUCHPID* link : entries<tagHCUCHPID>(cu->vlaHCuChpids))
                cuChpid(cu, link);
            for (tagHDEV* device : devices)
                this->device(cu, device);
            std::set<std::string>& deviceTypes = cuTypes_[cu->szCuUnit];
            for (const tagHDEV* device : devices)
                deviceTypes.insert(device->szDevUnit);
        }
    }

    // The OS configurations: OSROAD of type KRQ with the sample's DASD
    // devices, its first device as its console and a generic group of each
    // of their types, EDT 00 with SYSDA (the devices of DASD01) and TAPE
    // (the tape devices), EDT 01 with SYSALLDA; and HOLROAD of type Hollo
    // without EDTs, with the tape devices.
    void opsys()
    {
        configuration(OPSYS, OPSYS_KRQ, "Road system");
        configuration(HOLLO_OPSYS, OPSYS_HOLLO, "Road Hollo system");
        edt(EDT, "Road EDT");
        edt(EDT2, "Road EDT 2");
        esoteric(EDT, ESOTERIC, dasd01Devices_);
        esoteric(EDT, TAPE_ESOTERIC, tapeDevices_);
        esoteric(EDT2, ALL_ESOTERIC, {});
        std::set<std::string> generics;
        for (const tagHDEV* device : dasdDevices_) {
            definition(OPSYS, device, device->szDevUnit, device == dasdDevices_.front());
            generics.insert(device->szDevUnit);
        }
        for (const std::string& type : generics) {
            LHGGI ggi{};
            put(ggi.szName, type.c_str());
            put(ggi.szOpsysId, OPSYS);
            keep(translated("GGI ", RH_GGI_SIZE, [&](uint8_t* host) { lh2rh_GGI(&ggi, host); }));
        }
        for (const tagHDEV* device : tapeDevices_)
            definition(HOLLO_OPSYS, device, "", false);
    }

    void configuration(const char* id, int32_t type, const char* description)
    {
        LHOSI osi{};
        put(osi.szId, id);
        put(osi.szField9, "MVS");
        put(osi.szDescription, description);
        osi.ulType = type;
        keep(translated("OSI ", RH_OSI_SIZE, [&](uint8_t* host) { lh2rh_OSI(&osi, host); }));
    }

    void edt(const char* id, const char* description)
    {
        LHEDI edi{};
        put(edi.szId, id);
        put(edi.szOpsysId, OPSYS);
        put(edi.szDescription, description);
        keep(translated("EDI ", RH_EDI_SIZE, [&](uint8_t* host) { lh2rh_EDI(&edi, host); }));
    }

    // A group of OSROAD with its devices behind the host's fields.
    void esoteric(const char* edtId, const char* name, const std::vector<const tagHDEV*>& devices)
    {
        LHEGI egi{};
        put(egi.szName, name);
        put(egi.szOpsysId, OPSYS);
        put(egi.szEDTId, edtId);
        egi.eVIO = 'N';
        egi.eTokenPresent = 'N';
        egi.lState = devices.empty() ? 1 : 2;
        HomRecord& kept = keep(translated("EGI ", RH_EGI_SIZE, [&](uint8_t* host) { lh2rh_EGI(&egi, host); }));
        kept.resize(EGI_DEVICES + 4 * devices.size());
        le_put32(kept.data() + 4, static_cast<uint32_t>(kept.size()));
        le_put32(kept.data() + EGI_DEVICE_COUNT, static_cast<uint32_t>(devices.size()));
        for (size_t k = 0; k < devices.size(); ++k)
            le_put32(kept.data() + EGI_DEVICES + 4 * k, devices[k]->ulDevId);
    }

    void definition(const char* opsysId, const tagHDEV* device, const char* generic, bool console)
    {
        LHODI odi{};
        odi.ulDevId = static_cast<int32_t>(device->ulDevId);
        put(odi.szOpsysId, opsysId);
        put(odi.szDevUnit, device->szDevUnit);
        put(odi.szGenericId, generic);
        odi.eMultExpFlag = 'N';
        odi.eBaseFlag = 'N';
        odi.eGroupDevFlag = 'N';
        odi.eConsole = console ? 'Y' : 'N';
        odi.eSCHSUnchanged = 'Y';
        odi.ulConsoleOrder = console ? 1 : 0;
        keep(translated("ODI ", RH_ODI_SIZE, [&](uint8_t* host) { lh2rh_ODI(&odi, host); }));
    }

    // Two configuration packages bound for user ZAQ's UPKO05: ROADPKG1 with
    // OSROAD and the first processor, ROADPKG2 with the second processor.
    void packages()
    {
        const std::vector<tagHPROC*> procs = all<tagHPROC>(TYPE_HPROC);
        const auto package = [&](const char* name, const char* description) {
            HomRecord r = blankRecord("DPI ", RH_DPI_SIZE);
            std::fill(r.begin() + 8, r.end(), ' ');
            putText(r, 8, 8, name);
            putText(r, 16, 32, description);
            putText(r, 48, 8, "ZAQ");
            putText(r, 56, 8, "NODEB");
            putText(r, 64, 37, "ZAQ.UPKO05");
            putText(r, 107, 10, "2026-04-10");
            putText(r, 117, 5, "12:00");
            std::fill(r.begin() + 160, r.begin() + 172, 0);
            r[172] = 'Y';
            keep(r);
        };
        const auto member = [&](const char* type, const char* package, const char* name) {
            HomRecord r = blankRecord(type, 80);
            std::fill(r.begin() + 8, r.end(), ' ');
            putText(r, 8, 8, name);
            putText(r, 48, 8, package);
            keep(r);
        };
        package("ROADPKG1", "Road system and processor");
        package("ROADPKG2", "Second processor");
        member("DOI ", "ROADPKG1", OPSYS);
        if (!procs.empty())
            member("DCI ", "ROADPKG1", procs[0]->szProcId);
        if (procs.size() > 1)
            member("DCI ", "ROADPKG2", procs[1]->szProcId);
    }

    // The discovery's profile keywords of key group 2 and the LP and OS
    // groups two of them name: the partitions of the first processor's
    // first channel subsystem, and the OS configuration.
    void profile()
    {
        struct Keyword {
            const char* name;
            char kind;
            const char* explanation;
            const char* message;
            const char* description;
            const char* defaultValue; // empty: none
            const char* value;
            std::vector<const char*> allowed;
        };
        const Keyword keywords[] = {
            {"AUTO_MATCH_CU_DEVNUM",
             'Y',
             "CU number should match base device number",
             "TXWH302",
             "- tyn",
             "YES",
             "Yes",
             {}},
            {"AUTO_SS_ALTERNATE",
             'E',
             "Alternate subchannel set for proposed alias devices",
             "TXWH345",
             "ss_alternate - 1 - tenu",
             "1",
             "2",
             {"0", "1", "2"}},
            {"AUTO_SS_DEVNUM_SCHEME",
             'E',
             "Subchannel set device numbering scheme",
             "TXWH303",
             "ss_devnum_scheme - 16 - tenu",
             "PAIRING",
             "PAIRING",
             {"CONSECUTIVE", "DENSE", "PAIRING"}},
            {"AUTO_SUG_CU_RANGE",
             'H',
             "Control unit number range for auto proposal",
             "TXWH304",
             "sug_cu_range - 9 - thxr",
             "0001-FFFE",
             "0000-FFFE",
             {}},
            {"AUTO_SUG_DEV_RANGE",
             'H',
             "Device number range for auto proposal",
             "TXWH305",
             "sug_dev_range - 9 - thxr",
             "0001-FFFE",
             "E000-EFFF",
             {}},
            {"AUTO_SUG_DYN_CHPIDS",
             'E',
             "Maximum number of dynamic CHPIDs",
             "TXWH306",
             "sug_dyn_chpids - 1 - tenu",
             "6",
             "6",
             {"0", "1", "2", "7"}},
            {"AUTO_SUG_LPGROUP",
             'N',
             "LP Group for auto proposal",
             "TXWH307",
             "sug_lpgroup - 8 - tmem",
             "",
             "SCLGROUP",
             {}},
            {"AUTO_SUG_OSGROUP",
             'N',
             "OS Group for auto proposal",
             "TXWH308",
             "sug_osgroup - 8 - tmem",
             "",
             "OSGROUP",
             {}},
            {"AUTO_SUG_STAT_CHPIDS",
             'E',
             "Number of static CHPIDs to be assigned",
             "TXWH309",
             "sug_stat_chpids - 1 - tenu",
             "2",
             "2",
             {"1", "2", "3", "8"}},
        };
        for (const Keyword& k : keywords) {
            HomRecord r =
                blankRecord("PRFI", PRFI_ALLOWED + PRFI_VALUE_SIZE *
                                                       std::max<uint32_t>(static_cast<uint32_t>(k.allowed.size()), 1));
            putText(r, 8, 24, k.name);
            putText(r, 32, 32, "");
            putText(r, 64, 52, k.explanation);
            putText(r, 116, 8, k.message);
            r[124] = 2;
            r[132] = static_cast<uint8_t>(k.kind);
            r[126] = k.defaultValue[0] != '\0' ? 'Y' : 'N';
            r[134] = static_cast<uint8_t>(std::strlen(k.value));
            r[135] = static_cast<uint8_t>(std::strlen(k.defaultValue));
            putText(r, 136, 64, k.value);
            putText(r, 200, 64, k.defaultValue);
            putText(r, 264, 32, k.description);
            r[312] = static_cast<uint8_t>(k.allowed.size());
            for (size_t v = 0; v < k.allowed.size(); ++v)
                putText(r, PRFI_ALLOWED + PRFI_VALUE_SIZE * static_cast<uint32_t>(v), PRFI_VALUE_SIZE, k.allowed[v]);
            keep(r);
        }
        group(HRB_LPGROUP, "SCLGROUP", "the first channel subsystem's partitions");
        group(HRB_OSGROUP, "OSGROUP", "the road's OS configuration");
    }

    // The host's types of what the UPKO holds.
    void types()
    {
        for (const ChpidTypeName& t : chpidTypes()) {
            HomRecord r = blankRecord("CTQ ", CTQ_SIZE);
            putText(r, 8, 5, t.name);
            le_put32(r.data() + 16, t.code);
            le_put32(r.data() + 20, t.flags);
            keep(r);
        }
        for (const std::string& type : switchTypes_) {
            HomRecord r = blankRecord("SWQ ", SWQ_SIZE);
            putText(r, 8, 8, type);
            le_put32(r.data() + SWQ_LOW_PORT, 0);
            le_put32(r.data() + SWQ_HIGH_PORT, 0xFF);
            le_put32(r.data() + SWQ_INTERNAL_PORT, SWITCH_CUP_PORT);
            r[SWQ_LURKE] = 'N';
            keep(r);
        }
        for (const auto& [type, deviceTypes] : cuTypes_) {
            HomRecord cuq = blankRecord("CUQ ", CUQ_SIZE);
            putText(cuq, 8, 8, type);
            le_put32(cuq.data() + 56, static_cast<uint32_t>(deviceTypes.size()));
            keep(cuq);
            for (const std::string& deviceType : deviceTypes) {
                HomRecord sdq = blankRecord("SDQ ", SDQ_SIZE);
                putText(sdq, 8, 8, deviceType);
                // The stand-in keeps a device type under the control-unit type.
                putText(sdq, 20, 8, type);
                keep(sdq);
            }
        }
    }

private:
    struct ChpidTypeName {
        const char* name;
        uint32_t code;
        uint32_t flags;
    };
    // The types the sample's CHPIDs have, with the channel-to-channel
    // types a user may change them to, and a network type with stacks and
    // one of maximum frame sizes that a user may create.
    static std::vector<ChpidTypeName> chpidTypes()
    {
        return {{"BL", 1, 0},         {"CNC", 3, 0},  {"CTC", 4, 0},
                {"FC", 14, 0},        {"FCV", 15, 0}, {"OSD", 21, CHPT_OSD_PRIO},
                {"IQD", 24, CHPT_MFS}};
    }

    template <typename Fill> HomRecord translated(const char* code, uint32_t size, Fill fill)
    {
        HomRecord r = blankRecord(code, size);
        fill(r.data());
        return r;
    }

    // A group with its members behind the host's fields (name, processor,
    // CSS): for an LP group the partitions of the first processor's first
    // channel subsystem, for an OS group the OS configuration.
    void group(uint32_t kind, const char* name, const char* description)
    {
        HomRecord r = blankRecord("DAGI", DAGI_SIZE);
        putText(r, 8, 8, name);
        putText(r, 16, 32, description);
        le_put32(r.data() + 48, kind);
        std::vector<std::pair<std::string, std::pair<std::string, uint32_t>>> members;
        if (kind == HRB_OSGROUP)
            members.push_back({OPSYS, {"", 0}});
        const std::vector<tagHPROC*> procs = all<tagHPROC>(TYPE_HPROC);
        for (const tagHPART* part : procs.empty() ? std::vector<tagHPART*>{} : entries<tagHPART>(procs[0]->vlaHParts))
            if (kind == HRB_LPGROUP && part->ulCssId == 0 && std::strcmp(part->szName, "*") != 0)
                members.push_back({part->szName, {procs[0]->szProcId, 0}});
        for (const auto& [member, place] : members) {
            const uint32_t at = static_cast<uint32_t>(r.size());
            r.resize(at + DAGI_MEMBER_SIZE, 0);
            putText(r, at, 8, member);
            putText(r, at + 8, 8, place.first);
            le_put32(r.data() + at + 16, place.second);
        }
        le_put32(r.data() + 4, static_cast<uint32_t>(r.size()));
        le_put32(r.data() + 52, static_cast<uint32_t>(members.size()));
        keep(r);
    }

    HomRecord& keep(const HomRecord& r)
    {
        std::string error;
        if (!HomStore::put(upko_, r.data(), static_cast<uint32_t>(r.size()), error) && error_.empty())
            error_ = std::string(reinterpret_cast<const char*>(r.data()), 4) + ": " + error;
        std::string key;
        HomStore::keyOf(r.data(), static_cast<uint32_t>(r.size()), key, error);
        return upko_.families[std::string(reinterpret_cast<const char*>(r.data()), 4)][key];
    }

    // What the host keeps of the unit's controller: the group indicators of
    // its type (DASD, tape, ...), which the sample's controller classes
    // name, class bit i for indicator i, and the controller's serial where
    // the unit has none of its own.
    static void ofController(LHCUI& cui, const tagHCU* cu)
    {
        const tagCONTROLLER* controller = nullptr;
        if (cu->lpCtrlunit != nullptr && cu->lpCtrlunit->lpCtrlunitSegment != nullptr)
            controller = cu->lpCtrlunit->lpCtrlunitSegment->lpController;
        const uint32_t classes = controller != nullptr ? controller->wClass : 0;
        for (size_t i = 0; i < std::size(cui.alFlags4); ++i)
            cui.alFlags4[i] = (classes & (1u << i)) != 0 ? 'Y' : 'N';
        if (controller != nullptr && cui.szSerial[0] == '\0')
            put(cui.szSerial, controller->szSerial);
    }

    // The device among the DASD or tape devices by its controller's class.
    void classify(const tagHCU* cu, const tagHDEV* device)
    {
        const tagCONTROLLER* controller = nullptr;
        if (cu->lpCtrlunit != nullptr && cu->lpCtrlunit->lpCtrlunitSegment != nullptr)
            controller = cu->lpCtrlunit->lpCtrlunitSegment->lpController;
        const uint32_t classes = controller != nullptr ? controller->wClass : 0;
        if ((classes & CLASS_DASD) != 0)
            dasdDevices_.push_back(device);
        if ((classes & CLASS_DASD) != 0 && std::strcmp(controller->szName, DASD01) == 0)
            dasd01Devices_.push_back(device);
        if ((classes & CLASS_TAPE) != 0)
            tapeDevices_.push_back(device);
    }

public:
    // The switch ports the unit is connected to (switch * 256 + port), as
    // its link addresses through a switch name them: a two-byte address
    // holds the switch address and the port, a one-byte one the port of the
    // CHPID's dynamic switch.
    static std::vector<uint32_t> ports(const tagHCU* cu)
    {
        std::set<uint32_t> ports;
        for (const tagHCUCHPID* link : entries<tagHCUCHPID>(cu->vlaHCuChpids)) {
            if (link->eDLAFlg != 'Y')
                continue;
            const tagHCHPID* chpid = link->lpHChpid;
            uint32_t switchNum = 0;
            if (link->eDLA2ByteFlg == 'Y') {
                const tagHSWITCH* sw = switchAt(link->ulDLA >> 8);
                if (sw == nullptr)
                    continue;
                switchNum = sw->ulSwitchNum;
            } else if (chpid->eDynamicSwIdPresent == 'Y') {
                switchNum = chpid->ulDynamicSwId;
            } else {
                continue;
            }
            ports.insert(switchNum << 8 | (link->ulDLA & 0xFFu));
        }
        return {ports.begin(), ports.end()};
    }

    static const tagHSWITCH* switchAt(uint32_t address)
    {
        for (const tagHSWITCH* sw : all<tagHSWITCH>(TYPE_HSWITCH))
            if (sw->eSwitchAddrPresent == 'Y' && sw->ulSwitchAddr == address)
                return sw;
        return nullptr;
    }

private:
    void partition(const tagHPROC* proc, const tagHPART* part)
    {
        LHPAI pai{};
        put(pai.szName, part->szName);
        put(pai.szProcId, proc->szProcId);
        pai.eImageNumPresent = static_cast<int32_t>(part->eImageNumPresent);
        pai.ulImageNum = static_cast<int32_t>(part->ulImageNum);
        put(pai.szUsage, "OS");
        pai.ulCssId = static_cast<int32_t>(part->ulCssId);
        keep(translated("PAI ", RH_PAI_SIZE, [&](uint8_t* host) { lh2rh_PAI(&pai, host); }));
    }

    void chpid(const tagHPROC* proc, const tagHCHPID* chpid)
    {
        LHCPI cpi{};
        HChpid_toLHCPI(&cpi, chpid);
        put(cpi.szProcId, proc->szProcId);
        cpi.eIOClusterPresent = 'N';
        HomRecord& kept = keep(translated("CPI ", RH_CPI_SIZE, [&](uint8_t* host) { lh2rh_CPI(&cpi, host); }));
        if (chpid->lpHPort != nullptr && chpid->lpHPort->lpHSwitch != nullptr)
            homSetChpidPort(kept, chpid->lpHPort->lpHSwitch->ulSwitchNum, chpid->lpHPort->ulPortNum);
        for (tagHCHPIDPART* access : entries<tagHCHPIDPART>(chpid->vlaHChpidParts)) {
            LHCHI chi{};
            chi.ulChpid = static_cast<int32_t>(chpid->ulChpid);
            put(chi.szProcId, proc->szProcId);
            put(chi.szPartName, access->lpHPart->szName);
            chi.ulLinkType = access->ulLinkType != 0 ? static_cast<int32_t>(access->ulLinkType) : ACCESS_LIST;
            chi.ulCssId = static_cast<int32_t>(access->lpHPart->ulCssId);
            keep(translated("CHI ", RH_CHI_SIZE, [&](uint8_t* host) { lh2rh_CHI(&chi, host); }));
        }
    }

    // The control unit's attachment to a processor's channel subsystem: one
    // range of unit addresses from its first device's.
    void attachment(const tagHCU* cu, const tagHCUPROC* attached, const std::vector<tagHDEV*>& devices)
    {
        LHCAI cai{};
        cai.ulCuNumber = static_cast<int32_t>(cu->ulCuNumber);
        put(cai.szProcId, attached->lpHProc->szProcId);
        cai.ulProtocol = CAI_PROTOCOL;
        cai.ulRangeCount = 1;
        cai.alRanges[0][0] = devices.empty() ? 0 : static_cast<int32_t>((devices[0]->ulDevId >> 16) & 0xFF);
        cai.alRanges[0][1] = static_cast<int32_t>(devices.size());
        cai.ulConcurrency = CAI_CONCURRENCY;
        cai.ulCssId = static_cast<int32_t>(attached->ulCssId);
        cai.bCuAddrGiven = CAI_ADDRESS_NOT_GIVEN;
        keep(translated("CAI ", RH_CAI_SIZE, [&](uint8_t* host) { lh2rh_CAI(&cai, host); }));
        places_[cu].push_back(attached);
    }

    void cuChpid(const tagHCU* cu, const tagHCUCHPID* link)
    {
        LHCOI coi{};
        coi.ulChpid = static_cast<int32_t>(link->lpHChpid->ulChpid);
        put(coi.szProcId, link->lpHChpid->lpChpidProc->szProcId);
        coi.ulCuNumber = static_cast<int32_t>(cu->ulCuNumber);
        coi.eDLAFlg = static_cast<int32_t>(link->eDLAFlg);
        coi.ulDLA = static_cast<int32_t>(link->ulDLA);
        coi.eDLA2ByteFlg = static_cast<int32_t>(link->eDLA2ByteFlg);
        coi.ulCssId = static_cast<int32_t>(link->lpHChpid->ulCssId);
        keep(translated("COI ", RH_COI_SIZE, [&](uint8_t* host) { lh2rh_COI(&coi, host); }));
    }

    // The device, its control unit, and an attachment in every channel
    // subsystem its control unit is attached in, at its unit address.
    void device(const tagHCU* cu, const tagHDEV* device)
    {
        classify(cu, device);
        LHDVI dvi{};
        HDev_toLHDVI(&dvi, device);
        keep(translated("DVI ", RH_DVI_SIZE, [&](uint8_t* host) { lh2rh_DVI(&dvi, host); }));
        HomRecord dcu = blankRecord("DCU ", DCU_SIZE);
        le_put32(dcu.data() + 8, device->ulDevId);
        le_put32(dcu.data() + 12, cu->ulCuNumber);
        keep(dcu);
        for (const tagHCUPROC* attached : places_[cu]) {
            LHDAI dai{};
            dai.ulDevId = static_cast<int32_t>(device->ulDevId);
            put(dai.szProcId, attached->lpHProc->szProcId);
            dai.alField16[0] = static_cast<int32_t>((device->ulDevId >> 16) & 0xFF);
            dai.alField16[1] = 'N';
            dai.alField16[2] = 'Y';
            dai.alField16[3] = 'Y';
            dai.alField16[4] = 'Y';
            dai.alField16[5] = 'N';
            dai.ulCssId = static_cast<int32_t>(attached->ulCssId);
            keep(translated("DAI ", RH_DAI_SIZE, [&](uint8_t* host) { lh2rh_DAI(&dai, host); }));
        }
    }

    HomUpko& upko_;
    std::string error_;
    std::set<std::string> switchTypes_;
    std::map<std::string, std::set<std::string>> cuTypes_;
    std::map<const tagHCU*, std::vector<const tagHCUPROC*>> places_;
    std::vector<const tagHDEV*> dasdDevices_;
    std::vector<const tagHDEV*> dasd01Devices_;
    std::vector<const tagHDEV*> tapeDevices_;
};

// A DASD controller of the sample as the fabric knows it: its units with
// their device ranges (each run of consecutive numbers one range), the
// CHPIDs and switch ports that reach them.
HomFabricController fabricController(const tagCONTROLLER* controller, const std::vector<tagHCU*>& cus)
{
    HomFabricController c;
    c.type = cus.front()->szCuUnit;
    c.model = std::string(cus.front()->szCuModel).substr(0, 3);
    c.manufacturer = "XYZ";
    c.plant = "13";
    c.sequence = std::string(controller->szSerial).substr(0, 12);
    std::set<uint32_t> ports;
    for (size_t k = 0; k < cus.size() && k <= 0xFF; ++k) {
        const tagHCU* cu = cus[k];
        HomFabricLss lss;
        lss.cuadd = static_cast<uint32_t>(k);
        lss.cu = cu->ulCuNumber;
        lss.type = cu->szCuUnit;
        lss.exists = true;
        for (const tagHDEV* device : entries<tagHDEV>(cu->vlaHDevs)) {
            const uint32_t number = device->ulDevId >> 16;
            if (!lss.ranges.empty() && lss.ranges.back().device + lss.ranges.back().count == number &&
                lss.ranges.back().type == device->szDevUnit &&
                lss.ranges.back().unitAddress + lss.ranges.back().count < 0x100)
                ++lss.ranges.back().count;
            else if (lss.ranges.size() < HOM_FABRIC_RANGES_MAX)
                lss.ranges.push_back({number, 1, device->szDevUnit, number & 0xFF});
        }
        for (const tagHCUCHPID* link : entries<tagHCUCHPID>(cu->vlaHCuChpids)) {
            const HomFabricChpid chpid{link->lpHChpid->lpChpidProc->szProcId, link->lpHChpid->ulCssId,
                                       link->lpHChpid->ulChpid};
            const auto inCss = std::count_if(c.chpids.begin(), c.chpids.end(), [&](const HomFabricChpid& o) {
                return o.proc == chpid.proc && o.css == chpid.css;
            });
            if (std::find(c.chpids.begin(), c.chpids.end(), chpid) == c.chpids.end() &&
                inCss < static_cast<long>(HOM_FABRIC_CHPIDS_MAX))
                c.chpids.push_back(chpid);
        }
        for (uint32_t port : Writer::ports(cu))
            ports.insert(port);
        c.lss.push_back(std::move(lss));
    }
    for (uint32_t port : ports)
        if (c.switches.size() < HOM_FABRIC_SWITCHES_MAX)
            c.switches.push_back({port >> 8, port & 0xFF});
    return c;
}

// The new controller: reached by the CHPIDs of the first DASD controller,
// its second unit numbered as a unit of the UPKO is, its devices on
// numbers the sample leaves free.
HomFabricController newController(const HomFabric& fabric, const std::set<uint32_t>& devices)
{
    HomFabricController c;
    c.type = "2107";
    c.model = "961";
    c.manufacturer = "XYZ";
    c.plant = "75";
    c.sequence = "NEW2107";
    c.isNew = true;
    if (!fabric.controllers.empty()) {
        c.chpids = fabric.controllers.front().chpids;
        c.switches = fabric.controllers.front().switches;
    }
    uint32_t first = 0xE000;
    while (first < 0xFF80 && (devices.lower_bound(first) != devices.end() && *devices.lower_bound(first) < first + 128))
        first += 0x100;
    const uint32_t used = fabric.controllers.empty() ? 0xE000 : fabric.controllers.front().lss.front().cu;
    const uint32_t numbers[] = {0xE000, used};
    for (uint32_t k = 0; k < 2; ++k) {
        HomFabricLss lss;
        lss.cuadd = k;
        lss.cu = numbers[k];
        lss.type = "2107";
        lss.osAccess = "";
        lss.description = k == 0 ? "new DASD, first subsystem" : "new DASD, second subsystem";
        lss.ranges.push_back({first + 64 * k, 64, "3390", 0});
        c.lss.push_back(std::move(lss));
    }
    return c;
}

bool writeFabric(const char* path, std::string& error)
{
    HomFabric fabric;
    std::map<const tagCONTROLLER*, std::vector<tagHCU*>> byController;
    std::set<uint32_t> devices;
    for (tagHCU* cu : all<tagHCU>(TYPE_HCU)) {
        for (const tagHDEV* device : entries<tagHDEV>(cu->vlaHDevs))
            devices.insert(device->ulDevId >> 16);
        // The first group indicator, DASD, by its controller's class.
        const tagCONTROLLER* controller = cu->lpCtrlunit && cu->lpCtrlunit->lpCtrlunitSegment
                                              ? cu->lpCtrlunit->lpCtrlunitSegment->lpController
                                              : nullptr;
        if (controller && (controller->wClass & 1u) != 0)
            byController[controller].push_back(cu);
    }
    for (const auto& [controller, cus] : byController)
        fabric.controllers.push_back(fabricController(controller, cus));
    fabric.controllers.push_back(newController(fabric, devices));
    return homSaveFabric(path, fabric, error);
}

int printCounts(const char* path)
{
    HomStore store;
    std::string error;
    if (!store.load(path, error)) {
        std::fprintf(stderr, "kwbupko: %s\n", error.c_str());
        return 1;
    }
    const HomUpko* upko = store.find(UPKO_NAME);
    if (upko == nullptr) {
        std::fprintf(stderr, "kwbupko: %s holds no UPKO %s\n", path, UPKO_NAME);
        return 1;
    }
    std::map<int32_t, size_t> byPool;
    for (uint32_t type = 1; const RHLHTYPEROW* row = rhLHTypeRow(type); ++type) {
        if (row->hostType == 0)
            continue;
        const auto family = upko->families.find(row->code);
        byPool[op_poolIndexOfType(static_cast<OBJTYPEID>(row->hostType))] +=
            family == upko->families.end() ? 0 : family->second.size();
    }
    for (const auto& [pool, count] : byPool)
        std::printf("  %-15s %zu\n", op_poolName(pool), count);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--counts") == 0)
        return printCounts(argv[2]);
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: kwbupko FILE [FABRIC]\n       kwbupko --counts FILE\n");
        return 2;
    }
    toolstore_start();
    savehdr_initNew();
    chpidTypeSet_createBuiltIn();
    kwbplant::buildSamplePlant();
    HomStore store;
    Writer writer(store.define(UPKO_NAME));
    writer.processors();
    writer.processorTypes();
    writer.switches();
    writer.controlUnits();
    writer.opsys();
    writer.packages();
    writer.types();
    writer.profile();
    std::string error;
    if (!writer.ok()) {
        std::fprintf(stderr, "kwbupko: %s\n", writer.error().c_str());
        return 1;
    }
    if (!store.save(argv[1], error)) {
        std::fprintf(stderr, "kwbupko: %s\n", error.c_str());
        return 1;
    }
    if (argc == 3 && !writeFabric(argv[2], error)) {
        std::fprintf(stderr, "kwbupko: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
