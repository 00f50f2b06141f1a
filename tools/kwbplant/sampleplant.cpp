#include "sampleplant.h"

#include <cstdio>
#include <cstring>
#include <string>

#include <plat/text.h>

#include "di/bind.h"
#include "di/cabinet.h"
#include "di/cable.h"
#include "di/cmint.h"
#include "di/conintf.h"
#include "di/connector.h"
#include "di/dirchain.h"
#include "di/dirsoc.h"
#include "di/importconn.h"
#include "di/join.h"
#include "di/join2.h"
#include "di/machine.h"
#include "di/newdel.h"
#include "di/panel.h"
#include "di/stringtp.h"
#include "di/subsystp.h"
#include "hi/hdev.h"
#include "hi/hilink.h"
#include "hi/hobj.h"
#include "objs/vla.h"

namespace kwbplant {

void hangBelow(void* source, void* head)
{
    logcableSrc_insertSubCmInt(source, head, logcableSrc_getnSubCmInts(source));
    cmInt_setSuperObj(head, source);
}

namespace {

constexpr int32_t kDirectorSockets = 40;
// Director sockets: 0x00-0x11 carry CHPIDs, 0x18-0x23 link to CU interfaces.
constexpr int32_t kFirstLinkSocket = 0x18;
constexpr int32_t kDasdControllers = 6;
constexpr int32_t kSegments = 2;
constexpr int32_t kUnitsPerString = 6;
constexpr int32_t kDevicesPerUnit = 4;
constexpr int32_t kTapeControllers = 2;
constexpr int32_t kTapeDevices = 4;
constexpr int32_t kCrossbarWidth = 4;
constexpr int32_t kDirectCuInts = 8;
constexpr int32_t kPatchRows = 2;
constexpr int32_t kPatchColumns = 8;
constexpr int32_t kPatchedCables = 8;
// The sides of a patchport.
constexpr int kFront = 0;
constexpr int kBack = 1;
constexpr uint32_t kCategoryDasd = 1;
// Controller classes of the diagram's class filter.
constexpr uint16_t kClassDasd = 0x1;
constexpr uint16_t kClassTape = 0x2;
// CHPID types of the built-in table and access modes.
constexpr uint32_t kBlockMultiplexer = 1;
constexpr uint32_t kFibre = 14;
constexpr uint32_t kShared = 3;
constexpr uint32_t kSpanned = 4;
// The configuration mode of a processor that runs partitions.
constexpr uint32_t kLparMode = 2;
// The CSS mask holds subsystem 0 in its high bit.
constexpr uint8_t kBothCss = 0xC0;

template <size_t N> void put(char (&to)[N], const char* from)
{
    lstrcpyn(to, from, N);
}

template <typename T> T* hostObject(OBJTYPEID type)
{
    return reinterpret_cast<T*>(HObj_saveNew(type));
}

// A CHPID's host instances, one in each channel subsystem of a spanned
// CHPID's mask as the host holds it, else one, each on a path of its own;
// the first instance and its path take the cable, the switch port and the
// control units.
struct Chpid {
    tagHCHPID* host;
    tagPATH* path;
    std::vector<tagHCHPID*> instances;
};

struct Processor {
    tagHPROC* host;
    tagMACHINE* machine;
    // The partitions of each channel subsystem.
    std::vector<std::vector<tagHPART*>> partitions;
};

class Builder {
public:
    SamplePlant build()
    {
        processors();
        dasdControllers();
        directors();
        labelDirectorLinks();
        tapeControllers();
        directController();
        // A director chain cache built while the plant grew lacks the
        // directors made after it.
        dir_clearPortPortCache();
        return std::move(plant_);
    }

private:
    void processors()
    {
        processor("PROCA", "SYSA", "2964", false, {{"PRODA", "TESTA", "DEVA"}});
        processor("PROCB", "SYSB", "2965", true, {{"PRODB", "TESTB"}, {"PRODC", "TESTC"}});
        Processor& a = procs_[0];
        Processor& b = procs_[1];
        for (uint32_t n = 0; n < kCrossbarWidth; ++n)
            parallel_.push_back(chpid(a, 0x10 + n, 0, kBlockMultiplexer, kShared, 0));
        // PROCA: 16 fibre CHPIDs, half to each director, the first eight
        // through the patch panel.
        for (uint32_t n = 0; n < 16; ++n)
            toDirector_[n % 2].push_back(chpid(a, 0x20 + n, 0, kFibre, kShared, 0));
        // PROCB: eight to the directors in each channel subsystem, eight to
        // the direct controller, four spanned over both subsystems.
        for (uint32_t css = 0; css < 2; ++css)
            for (uint32_t n = 0; n < 8; ++n)
                toDirector_[n % 2].push_back(chpid(b, 0x30 + css * 0x10 + n, css, kFibre, kShared, 0));
        for (uint32_t n = 0; n < kDirectCuInts; ++n)
            direct_.push_back(chpid(b, 0x50 + n, n / 4, kFibre, kShared, 0));
        for (uint32_t n = 0; n < 4; ++n)
            toDirector_[n % 2].push_back(chpid(b, 0x60 + n, 0, kFibre, kSpanned, kBothCss));
    }

    void processor(const char* id, const char* system, const char* unit, bool multipleCss,
                   std::vector<std::vector<const char*>> partitions)
    {
        auto* host = hostObject<tagHPROC>(TYPE_HPROC);
        put(host->szProcId, id);
        put(host->szSystem, system);
        put(host->szProcUnit, unit);
        host->eMultiCSS = multipleCss ? 'Y' : 'N';
        host->ulConfigMode = kLparMode;
        tagMACHINE* machine = machine_saveNew(MACHINE_STYLE_CORVELL, id);
        for (uint32_t css = 0; css < partitions.size(); ++css) {
            auto* cs = hostObject<tagHCS>(TYPE_HCS);
            cs->ulCssId = css;
            HObjs_link(host, cs);
            HCS_bindToNewPCS(cs);
        }
        HProc_bindToMachine(host, machine);
        Processor made{host, machine, {}};
        uint32_t image = 1;
        for (uint32_t css = 0; css < partitions.size(); ++css) {
            made.partitions.emplace_back();
            for (const char* name : partitions[css]) {
                auto* part = hostObject<tagHPART>(TYPE_HPART);
                put(part->szName, name);
                part->ulCssId = css;
                part->eImageNumPresent = 'Y';
                part->ulImageNum = image++;
                HObjs_link(host, part);
                HPart_bindToNewLpar(part, host->lpView);
                made.partitions.back().push_back(part);
            }
        }
        plant_.machines.push_back(machine);
        procs_.push_back(made);
    }

    // A CHPID with its paths; each instance is in the access list of every
    // partition of its channel subsystem.
    Chpid chpid(Processor& proc, uint32_t number, uint32_t css, uint32_t type, uint32_t mode, uint8_t cssMask)
    {
        const int32_t interfaceType = type == kBlockMultiplexer ? INTTYPE_PARALLEL : INTTYPE_SERIAL;
        Chpid made{nullptr, nullptr, {}};
        for (uint32_t c = 0; c < proc.partitions.size(); ++c) {
            if (mode == kSpanned ? (cssMask & (0x80u >> c)) == 0 : c != css)
                continue;
            auto* host = hostObject<tagHCHPID>(TYPE_HCHPID);
            host->ulChpid = number;
            host->ulCssId = c;
            host->ulType = type;
            host->ulAccessMode = mode;
            host->bCssMask = cssMask;
            host->eManaged = 'N';
            host->eDynamicSwIdPresent = 'N';
            HObjs_link(proc.host, host);
            for (tagHPART* part : proc.partitions[c]) {
                auto* access = hostObject<tagHCHPIDPART>(TYPE_HCHPIDPART);
                access->ulLinkType = 2;
                HObjs_link(access, host);
                HObjs_link(part, access);
            }
            tagPATH* path = path_addToMachine(static_cast<int32_t>(number), interfaceType, proc.machine);
            HChpid_bindToPath(host, path);
            made.instances.push_back(host);
            ++plant_.chpids;
        }
        made.host = made.instances.front();
        made.path = made.host->lpPath;
        return made;
    }

    // Joins the upper interface down to the lower one through the connect
    // engine, as the table import joins them: the engine keeps the orphan
    // lists, the patchport sides and lanes and the serial links.
    static void join(const ConnectionInterface& upper, const ConnectionInterface& lower)
    {
        std::string refusal;
        if (!connectForImport(lower, upper, -1, refusal)) {
            std::fprintf(stderr, "kwbplant: %s\n", refusal.c_str());
            LocalAssertFail(__FILE_NAME__, __LINE__);
        }
    }

    // Labels the cable of the lower interface's connection: a fibre jumper,
    // or a bus-and-tag cable where the link is parallel.
    void label(const ConnectionInterface& lower, const char* length)
    {
        char label[16];
        std::snprintf(label, sizeof label, "C%04d", ++plant_.cables);
        const int16_t type = lower.isParallel() ? CABLE_GRAY_FULL : CABLE_MM_JUMPER;
        cable_assign(cable_saveNew(label, type, length), lower.getConnectionCmInt());
    }

    void cable(const ConnectionInterface& upper, const ConnectionInterface& lower, const char* length)
    {
        join(upper, lower);
        label(lower, length);
    }

    // Through the next patchport of the cabinet: a trunk-side cable into
    // its back and a jumper on from its front.
    void patchedCable(const ConnectionInterface& upper, const ConnectionInterface& lower)
    {
        if (plant_.cabinet == nullptr) {
            plant_.cabinet = cabinet_create("CAB01", "Channel patching", "", "", 1);
            panel_ =
                cabinet_addPanel(plant_.cabinet, "P1", kPatchRows, kPatchColumns, CABINET_BUILTIN_FORMATS[0], "", true);
        }
        tagCONNECTOR* patchport = panel_getPatchportByIndex(panel_, patched_++);
        patchport->cm.lInterfaceType = INTTYPE_SERIAL;
        auto* side = reinterpret_cast<tagPHYSOBJ*>(patchport);
        cable(upper, ConnectionInterface(side, kBack), "10");
        cable(ConnectionInterface(side, kFront), lower, "3");
    }

    void directors()
    {
        for (int32_t d = 0; d < 2; ++d) {
            const auto number = static_cast<uint32_t>(0x61 + d);
            auto* sw = hostObject<tagHSWITCH>(TYPE_HSWITCH);
            sw->ulSwitchNum = number;
            put(sw->ulSwitchUnit, "2032");
            sw->eSwitchAddrPresent = 'Y';
            sw->ulSwitchAddr = number;
            tagDIR* dir = dir_saveNew();
            HSwitch_joinToDir(sw, dir);
            for (int32_t p = 0; p < kDirectorSockets; ++p) {
                auto* port = hostObject<tagHPORT>(TYPE_HPORT);
                port->ulPortNum = static_cast<uint32_t>(p);
                port->eInstalled = 'Y';
                HObjs_link(sw, port);
                tagDIRSOC* made = HPort_bindToDir(port, dir);
                // A link socket is cabled down as it is made: the engine
                // turns its port into a link, and the next socket's port
                // takes the freed slot, so that the file holds no hole.
                const auto link = static_cast<size_t>(p - kFirstLinkSocket);
                if (p >= kFirstLinkSocket && link < linkEnds_[d].size())
                    join(made, linkEnds_[d][link]);
            }
            int32_t socket = 0;
            for (Chpid& c : toDirector_[d]) {
                tagDIRSOC* s = dir_findDirSoc(dir, socket++);
                for (tagHCHPID* instance : c.instances) {
                    instance->eDynamicSwIdPresent = 'Y';
                    instance->ulDynamicSwId = number;
                }
                HObjs_link(s->lpHPort, c.host);
                if (d == 0 && c.path->lpMachine == procs_[0].machine && patched_ < kPatchedCables)
                    patchedCable(c.path, s);
                else
                    cable(c.path, s, "25");
            }
            plant_.directors.push_back(dir);
        }
    }

    static tagSUBSYSTEM* subsystem(const char* name, const char* unitType)
    {
        tagSUBSYSTYPE* type = subsystp_saveNew();
        put(type->szName, name);
        put(type->szUnitType, unitType);
        return subsystem_saveNew(type);
    }

    // A control unit of the segment with its devices on a string of units
    // below the segment's device interface; DASD volumes carry VOLSERs.
    tagHCU* controlUnit(tagSEGMENT* segment, uint32_t number, const char* cuType, const char* deviceType,
                        tagSTRINGTYPE* stringType, const char* stringName, int32_t units, int32_t devicesPerUnit,
                        bool dasd)
    {
        auto* cu = hostObject<tagHCU>(TYPE_HCU);
        cu->ulCuNumber = number;
        put(cu->szCuUnit, cuType);
        HCu_joinToSegment(cu, segment);
        tagDEVINT* devInt = devInt_addToDA(DA_addToSegment(segment, "DA0"), "D0");
        tagHOS* hos = hos_saveNew(stringType);
        put(hos->szName, stringName);
        plant_.strings.push_back(hos);
        hosInt_joinToDevInt(hosInt_addToHos(hos, "H0"), devInt, nullptr);
        uint32_t device = number;
        for (int32_t u = 0; u < units; ++u) {
            char label[16];
            std::snprintf(label, sizeof label, "%c%d", 'A' + u, u);
            tagUNIT* unit = unit_addToHos(hos, label);
            for (int32_t d = 0; d < devicesPerUnit; ++d, ++device) {
                tagHDEV* dev = HDev_saveNew(device << 16);
                put(dev->szDevUnit, deviceType);
                dev->eCFFlag = 'N';
                HObjs_link(cu, dev);
                tagDEVICE* physical = device_createInUnit(unit);
                HDev_bindToDevice(dev, physical);
                if (dasd) {
                    dev->ulCategoryGroup = kCategoryDasd;
                    std::snprintf(physical->szVOLSER, sizeof physical->szVOLSER, "VL%04X", device & 0xFFFF);
                }
                ++plant_.devices;
            }
        }
        ++plant_.controlUnits;
        return cu;
    }

    // Attaches the control unit to the CHPID, through a link address where
    // a director stands between them, and defines it for the CHPID's
    // processor and channel subsystem once.
    void attach(tagHCU* cu, const Chpid& chpid, int32_t linkAddress)
    {
        auto* link = hostObject<tagHCUCHPID>(TYPE_HCUCHPID);
        link->eDLAFlg = linkAddress >= 0 ? 'Y' : 'N';
        link->ulDLA = linkAddress >= 0 ? static_cast<uint32_t>(linkAddress) : 0;
        link->eDLA2ByteFlg = linkAddress > 0xFF ? 'Y' : 'N';
        HObjs_link(chpid.host, link);
        HObjs_link(link, cu);
        ++plant_.attachments;
        tagHPROC* proc = chpid.host->lpChpidProc;
        for (int32_t i = 0; cu->vlaHCuProcs != nullptr && i < vla_size(cu->vlaHCuProcs); ++i) {
            const auto* defined = reinterpret_cast<const tagHCUPROC*>(vla_get(cu->vlaHCuProcs, i));
            if (defined->lpHProc == proc && defined->ulCssId == chpid.host->ulCssId)
                return;
        }
        auto* defined = hostObject<tagHCUPROC>(TYPE_HCUPROC);
        defined->ulCssId = chpid.host->ulCssId;
        HObjs_link(proc, defined);
        HObjs_link(defined, cu);
    }

    static tagCUINT* cuInt(tagSEGMENT* segment, int32_t index)
    {
        const auto* ca = reinterpret_cast<const tagCA*>(vla_get(segment->vlaCAs, 0));
        return reinterpret_cast<tagCUINT*>(vla_get(ca->vlaCuInts, index));
    }

    // Each segment's two CU interfaces are to hang below a link of each
    // director (kept for the directors); its control unit is attached to
    // every fourth CHPID of either director, through the link's address.
    void dasdControllers()
    {
        tagSUBSYSTEM* subsystem = this->subsystem("DASD subsystem", "3990");
        tagSTRINGTYPE* stringType = stringtp_saveNew();
        put(stringType->szName, "DASD string");
        put(stringType->szUnitType, "3390");
        int32_t link = kFirstLinkSocket;
        for (int32_t c = 0; c < kDasdControllers; ++c) {
            char name[16];
            char serial[16];
            std::snprintf(name, sizeof name, "DASD%02d", c + 1);
            std::snprintf(serial, sizeof serial, "13-%05d", 40100 + c);
            tagCONTROLLER* controller = controller_createInSubsystem(subsystem, name, serial);
            controller->wClass = kClassDasd;
            for (int32_t s = 0; s < kSegments; ++s, ++link) {
                tagSEGMENT* segment = segment_createInController(controller, s == 0 ? "0" : "1");
                tagCA* ca = CA_addToSegment(segment, "CA0");
                for (int32_t i = 0; i < 2; ++i)
                    cuInt_addToCA(ca, i == 0 ? "A" : "B", -1, INTTYPE_SERIAL);
                const auto number = static_cast<uint32_t>(0x1000 + (c * kSegments + s) * 0x100);
                char string[32];
                std::snprintf(string, sizeof string, "%s-%d", name, s);
                tagHCU* cu = controlUnit(segment, number, "3990", "3390", stringType, string, kUnitsPerString,
                                         kDevicesPerUnit, true);
                for (int32_t d = 0; d < 2; ++d) {
                    linkEnds_[d].push_back(cuInt(segment, d));
                    const std::vector<Chpid>& reaching = toDirector_[d];
                    for (size_t k = static_cast<size_t>(c + s) % 4; k < reaching.size(); k += 4)
                        attach(cu, reaching[k], static_cast<int32_t>((0x61 + d) << 8) | link);
                }
            }
            plant_.controllers.push_back(controller);
        }
    }

    // The director links' cables, numbered after the CHPIDs' as a planner
    // labels them: link by link, each director's in turn.
    void labelDirectorLinks()
    {
        for (size_t link = 0; link < linkEnds_[0].size(); ++link)
            for (const std::vector<tagCUINT*>& ends : linkEnds_)
                label(ends[link], "40");
    }

    // Two tape controllers of one segment, their CU interfaces below the
    // crossbar's links; each control unit reaches all four parallel CHPIDs.
    void tapeControllers()
    {
        tagSUBSYSTEM* subsystem = this->subsystem("Tape subsystem", "3490");
        tagSTRINGTYPE* stringType = stringtp_saveNew();
        put(stringType->szName, "Tape string");
        put(stringType->szUnitType, "3490");
        plant_.crossbar = switch_saveNew(kCrossbarWidth, kCrossbarWidth);
        put(plant_.crossbar->szName, "XBAR01");
        for (int32_t i = 0; i < kCrossbarWidth; ++i)
            cable(parallel_[static_cast<size_t>(i)].path, plant_.crossbar->lpPorts[i], "15");
        for (int32_t t = 0; t < kTapeControllers; ++t) {
            char name[16];
            std::snprintf(name, sizeof name, "TAPE%02d", t + 1);
            tagCONTROLLER* controller = controller_createInSubsystem(subsystem, name, "");
            controller->wClass = kClassTape;
            tagSEGMENT* segment = segment_createInController(controller, "0");
            tagCA* ca = CA_addToSegment(segment, "CA0");
            for (int32_t i = 0; i < 2; ++i) {
                tagCUINT* end = cuInt_addToCA(ca, i == 0 ? "A" : "B", -1, INTTYPE_PARALLEL);
                cable(plant_.crossbar->lpLinks[t * 2 + i], end, "15");
            }
            char string[32];
            std::snprintf(string, sizeof string, "TSTR%02d", t + 1);
            tagHCU* cu = controlUnit(segment, static_cast<uint32_t>(0x0500 + t * 0x10), "3490", "3490", stringType,
                                     string, kTapeDevices, 1, false);
            for (const Chpid& chpid : parallel_)
                attach(cu, chpid, -1);
            plant_.controllers.push_back(controller);
        }
    }

    // One controller cabled straight to eight CHPIDs of PROCB, four of each
    // channel subsystem, two of each in either segment.
    void directController()
    {
        tagSUBSYSTEM* subsystem = this->subsystem("DASD subsystem", "2105");
        tagSTRINGTYPE* stringType = stringtp_saveNew();
        put(stringType->szName, "DASD string");
        put(stringType->szUnitType, "3390");
        tagCONTROLLER* controller = controller_createInSubsystem(subsystem, "DASD07", "75-12345");
        controller->wClass = kClassDasd;
        for (int32_t s = 0; s < kSegments; ++s) {
            tagSEGMENT* segment = segment_createInController(controller, s == 0 ? "0" : "1");
            tagCA* ca = CA_addToSegment(segment, "CA0");
            const char* names[] = {"A", "B", "C", "D"};
            for (const char* n : names)
                cuInt_addToCA(ca, n, -1, INTTYPE_SERIAL);
            char string[32];
            std::snprintf(string, sizeof string, "DASD07-%d", s);
            tagHCU* cu = controlUnit(segment, static_cast<uint32_t>(0x2000 + s * 0x100), "2105", "3390", stringType,
                                     string, kUnitsPerString, kDevicesPerUnit, true);
            for (int32_t i = 0; i < 4; ++i) {
                const Chpid& chpid = direct_[static_cast<size_t>((i / 2) * 4 + s * 2 + i % 2)];
                cable(chpid.path, cuInt(segment, i), "30");
                attach(cu, chpid, -1);
            }
        }
        plant_.controllers.push_back(controller);
    }

    SamplePlant plant_;
    std::vector<Processor> procs_;
    std::vector<Chpid> parallel_;
    std::vector<Chpid> toDirector_[2];
    // The CU interfaces below each director's links, from its first link on.
    std::vector<tagCUINT*> linkEnds_[2];
    std::vector<Chpid> direct_;
    tagPANEL* panel_ = nullptr;
    int32_t patched_ = 0;
};

} // namespace

SamplePlant buildSamplePlant()
{
    return Builder().build();
}

} // namespace kwbplant
