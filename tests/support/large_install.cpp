#include "support/large_install.h"

#include <cstdio>
#include <cstring>

#include "di/bind.h"
#include "di/cmint.h"
#include "di/connector.h"
#include "di/dirsoc.h"
#include "di/join.h"
#include "di/join2.h"
#include "di/machine.h"
#include "di/newdel.h"
#include "di/stringtp.h"
#include "di/subsystp.h"
#include "di/switch.h"
#include "hi/chpidtype.h"
#include "hi/hifind.h"
#include "hi/hilink.h"
#include "hi/hitable.h"
#include "objs/op.h"
#include "objs/undo.h"
#include "objs/vla.h"

namespace kwbtest {

void hangBelow(void* source, void* head)
{
    logcableSrc_insertSubCmInt(source, head, logcableSrc_getnSubCmInts(source));
    cmInt_setSuperObj(head, source);
}

void chainPorts(tagDIRPORT* upper, tagDIRPORT* lower)
{
    tagCONNECTOR* patchport = connector_saveNew(CONNECTOR_PATCHPORT);
    patchport->lpUpper = reinterpret_cast<tagHEADER*>(upper);
    patchport->lpLower = reinterpret_cast<tagHEADER*>(lower);
    upper->lpSuper = reinterpret_cast<tagHEADER*>(patchport);
    lower->lpSuper = reinterpret_cast<tagHEADER*>(patchport);
    lower->cm.lpTamboLink = reinterpret_cast<tagTAMBOLINK*>(undo_saveNew(TYPE_TAMBOLINK));
}

namespace {

constexpr int32_t kCssPerMachine = 4;
constexpr int32_t kChpidsPerCss = 256;
constexpr int32_t kDirectorsPerFabric = 4;
// Director ports: 0-3 chain to the ring neighbours, 0x04-0x9F carry CHPIDs,
// 0xA0-0xFD link to CU interfaces, 0xFE is the CUP.
constexpr int32_t kFirstChpidPort = 0x04;
constexpr int32_t kFirstLinkPort = 0xA0;
constexpr int32_t kCupPort = 0xFE;
constexpr int32_t kSerialControllers = 56; // per factor
constexpr int32_t kParallelControllers = 7;
constexpr int32_t kSegments = 4;
constexpr int32_t kDirectorCuIntsPerSegment = 3;
constexpr int32_t kCusPerSegment = 4;
constexpr int32_t kDevicesPerCu = 16;
constexpr int32_t kCrossbarWidth = 8;

tagDIRPORT* portAt(const tagDIR* dir, int32_t number)
{
    return reinterpret_cast<tagDIRPORT*>(dir_findDirSoc(dir, number)->lpDirPL);
}

class Builder {
public:
    Builder(HostModel& host, int32_t factor) : host_(host), factor_(factor) {}

    LargeInstallation build()
    {
        serial_ = subsystem("3990");
        parallel_ = subsystem("3880");
        stringType_ = stringtp_saveNew();
        buildMachines();
        buildDirectors();
        for (int32_t c = 0; c < kSerialControllers * factor_; ++c)
            buildSerialController(c);
        for (int32_t c = 0; c < kParallelControllers * factor_; ++c)
            buildParallelController(c);
        // The rest of every channel subsystem is not cabled.
        while (result_.chpids < 2 * factor_ * kCssPerMachine * kChpidsPerCss)
            nextChpid(17, INTTYPE_SERIAL, 0);
        return std::move(result_);
    }

private:
    struct Chpid {
        tagHCHPID* host;
        tagPATH* path;
    };

    void buildMachines()
    {
        for (int32_t m = 0; m < 2 * factor_; ++m) {
            char id[16];
            std::snprintf(id, sizeof id, "PROC%02d", m);
            tagHPROC* proc = host_.proc(id, true);
            tagMACHINE* machine = machine_saveNew(MACHINE_STYLE_CORVELL, id);
            for (uint32_t css = 0; css < kCssPerMachine; ++css)
                HCS_bindToNewPCS(host_.cs(proc, css));
            HProc_bindToMachine(proc, machine);
            result_.machines.push_back(machine);
            procs_.push_back(proc);
        }
    }

    // A CHPID of the next free number, with its path.
    Chpid nextChpid(uint32_t type, int32_t interfaceType, uint32_t dynamicSwitch)
    {
        const int32_t g = result_.chpids++;
        const int32_t perMachine = kCssPerMachine * kChpidsPerCss;
        tagHPROC* proc = procs_.at(static_cast<size_t>(g / perMachine));
        const int32_t physical = g % perMachine;
        const auto css = static_cast<uint32_t>(physical / kChpidsPerCss);
        tagHCHPID* chpid =
            host_.chpid(proc, static_cast<uint32_t>(physical % kChpidsPerCss), css, type, 3, 0, false, dynamicSwitch);
        tagPATH* path =
            path_addToMachine(physical, interfaceType, result_.machines.at(static_cast<size_t>(g / perMachine)));
        HChpid_bindToPath(chpid, path);
        return {chpid, path};
    }

    void buildDirectors()
    {
        const int32_t fabrics = 2 * factor_;
        for (int32_t f = 0; f < fabrics; ++f) {
            const bool lurke = f % 2 == 1;
            std::vector<tagDIR*> fabric;
            for (int32_t i = 0; i < kDirectorsPerFabric; ++i) {
                const auto number = static_cast<uint32_t>(0x10 + f * kDirectorsPerFabric + i);
                tagHSWITCH* sw = host_.hswitch(number);
                std::strcpy(sw->ulSwitchUnit, lurke ? "6512" : "9032");
                sw->eSwitchAddrPresent = lurke ? 'N' : 'Y';
                sw->ulSwitchAddr = lurke ? 0 : number;
                tagDIR* dir = dir_saveNew();
                HSwitch_joinToDir(sw, dir);
                for (int32_t p = 0; p <= kCupPort; ++p) {
                    tagHPORT* hport = host_.port(sw, static_cast<uint32_t>(p));
                    hport->eInstalled = 'Y';
                    tagDIRSOC* socket = HPort_bindToDir(hport, dir);
                    if (p == kCupPort)
                        socket->wFlags |= DIRSOC_CUP;
                }
                fabric.push_back(dir);
                result_.directors.push_back(dir);
            }
            // Ports 0 and 1 hang below the next director's 2 and 3.
            for (int32_t i = 0; i < kDirectorsPerFabric; ++i) {
                tagDIR* next = fabric[static_cast<size_t>((i + 1) % kDirectorsPerFabric)];
                for (int32_t p = 0; p < 2; ++p)
                    chainPorts(portAt(next, p + 2), portAt(fabric[static_cast<size_t>(i)], p));
            }
            std::vector<Chpid> reaching;
            for (tagDIR* dir : fabric)
                for (int32_t p = kFirstChpidPort; p < kFirstLinkPort; ++p) {
                    Chpid chpid = nextChpid(lurke ? 14 : 17, INTTYPE_SERIAL, dir->lpHSwitch->ulSwitchNum);
                    tagDIRPORT* port = portAt(dir, p);
                    hangBelow(chpid.path, port);
                    HObjs_link(dir_findDirSoc(dir, p)->lpHPort, chpid.host);
                    result_.directorPaths.push_back(chpid.path);
                    reaching.push_back(chpid);
                }
            result_.fabrics.push_back(fabric);
            fabricChpids_.push_back(reaching);
            nextLinkPort_.push_back(0);
        }
    }

    static tagSUBSYSTEM* subsystem(const char* unitType)
    {
        tagSUBSYSTYPE* type = subsystp_saveNew();
        std::strcpy(type->szUnitType, unitType);
        return subsystem_saveNew(type);
    }

    // A controller of four segments; each segment with its CU interfaces,
    // its control units and one string of their devices.
    tagCONTROLLER* controller(tagSUBSYSTEM* subsystem, int32_t cuInts, int32_t interfaceType)
    {
        const char* unitType = subsystem->lpSubsysType->szUnitType;
        char name[16];
        std::snprintf(name, sizeof name, "C%04zu", result_.controllers.size());
        tagCONTROLLER* c = controller_createInSubsystem(subsystem, name, "");
        for (int32_t s = 0; s < kSegments; ++s) {
            tagSEGMENT* segment = segment_createInController(c, "S");
            tagCA* ca = CA_addToSegment(segment, "A");
            for (int32_t i = 0; i < cuInts; ++i)
                cuInt_addToCA(ca, "I", -1, interfaceType);
            tagDEVINT* devInt = devInt_addToDA(DA_addToSegment(segment, "D"), "J");
            tagHOS* hos = hos_saveNew(stringType_);
            hosInt_joinToDevInt(hosInt_addToHos(hos, "H"), devInt, nullptr);
            for (int32_t u = 0; u < kCusPerSegment; ++u) {
                tagHCU* cu = host_.cu(static_cast<uint32_t>(result_.controlUnits++), unitType);
                HCu_joinToSegment(cu, segment);
                tagUNIT* unit = unit_addToHos(hos, "U");
                for (int32_t d = 0; d < kDevicesPerCu; ++d) {
                    tagHDEV* dev = host_.dev(static_cast<uint32_t>(result_.devices++) << 16);
                    HObjs_link(cu, dev);
                    HDev_bindToDevice(dev, device_createInUnit(unit));
                }
                cus_.push_back(cu);
                linkAddresses_.push_back(-1);
            }
        }
        result_.controllers.push_back(c);
        return c;
    }

    static tagCUINT* cuIntOf(const tagCONTROLLER* c, int32_t segment, int32_t index)
    {
        const auto* s = reinterpret_cast<const tagSEGMENT*>(vla_get(c->vlaSegments, segment));
        const auto* ca = reinterpret_cast<const tagCA*>(vla_get(s->vlaCAs, 0));
        return reinterpret_cast<tagCUINT*>(vla_get(ca->vlaCuInts, index));
    }

    // Attaches the CUs built last to CHPIDs of the candidates, 16 to 32 each;
    // every twentieth attachment goes to a CHPID of `elsewhere`, which no
    // cable reaches from the CU.
    void attach(size_t firstCu, const std::vector<Chpid>& candidates, const std::vector<Chpid>& elsewhere)
    {
        for (size_t u = firstCu; u < cus_.size(); ++u) {
            const auto want = static_cast<size_t>(16 + u % 17);
            const size_t count = want < candidates.size() ? want : candidates.size();
            for (size_t k = 0; k < count; ++k) {
                const bool unrouted = !elsewhere.empty() && (result_.attachments + 1) % 20 == 0;
                const std::vector<Chpid>& from = unrouted ? elsewhere : candidates;
                const Chpid& chpid = from[(u * 7 + k * 13) % from.size()];
                if (HCuChpid_alreadyLinked(cus_[u], chpid.host))
                    continue;
                tagHCUCHPID* link = host_.cuChpid(cus_[u], chpid.host);
                link->eDLAFlg = linkAddresses_[u] >= 0 ? 'Y' : 'N';
                link->ulDLA = linkAddresses_[u] >= 0 ? static_cast<uint32_t>(linkAddresses_[u]) : 0;
                link->eDLA2ByteFlg = linkAddresses_[u] > 0xFF ? 'Y' : 'N';
                ++result_.attachments;
                result_.unroutedAttachments += unrouted ? 1 : 0;
            }
        }
    }

    static bool HCuChpid_alreadyLinked(const tagHCU* cu, const tagHCHPID* chpid)
    {
        for (int32_t i = 0; cu->vlaHCuChpids != nullptr && i < vla_size(cu->vlaHCuChpids); ++i)
            if (reinterpret_cast<const tagHCUCHPID*>(vla_get(cu->vlaHCuChpids, i))->lpHChpid == chpid)
                return true;
        return false;
    }

    void buildSerialController(int32_t index)
    {
        const size_t fabric = static_cast<size_t>(index) % fabricChpids_.size();
        const size_t firstCu = cus_.size();
        tagCONTROLLER* c = controller(serial_, kDirectorCuIntsPerSegment + 1, INTTYPE_SERIAL);
        std::vector<Chpid> candidates = fabricChpids_[fabric];
        for (int32_t s = 0; s < kSegments; ++s) {
            for (int32_t i = 0; i < kDirectorCuIntsPerSegment; ++i) {
                const int32_t slot = nextLinkPort_[fabric]++;
                const int32_t ports = kCupPort - kFirstLinkPort;
                tagDIR* dir = result_.fabrics[fabric][static_cast<size_t>(slot / ports % kDirectorsPerFabric)];
                tagDIRSOC* socket = dir_findDirSoc(dir, kFirstLinkPort + slot % ports);
                if (socket->lpDirPL->type != TYPE_DIRLINK)
                    dirSoc_setGender(socket, TYPE_DIRLINK);
                hangBelow(socket->lpDirPL, cuIntOf(c, s, i));
                // The segment's CUs are addressed through its first port: a
                // two-byte link address where the switch has an address.
                if (i == 0) {
                    const tagHSWITCH* sw = dir->lpHSwitch;
                    const int32_t address = sw->eSwitchAddrPresent == 'Y'
                                                ? static_cast<int32_t>(sw->ulSwitchAddr << 8) | socket->lPortNum
                                                : socket->lPortNum;
                    for (int32_t u = 0; u < kCusPerSegment; ++u)
                        linkAddresses_[firstCu + static_cast<size_t>(s * kCusPerSegment + u)] = address;
                }
            }
            // One more interface cabled direct to a CHPID of its own.
            Chpid direct = nextChpid(17, INTTYPE_SERIAL, 0);
            hangBelow(direct.path, cuIntOf(c, s, kDirectorCuIntsPerSegment));
            result_.directPaths.push_back(direct.path);
            candidates.push_back(direct);
        }
        attach(firstCu, candidates, fabricChpids_[(fabric + 1) % fabricChpids_.size()]);
    }

    // Behind crossbar cascades of depth 1 to 6, each link of the bottom
    // switch hung with one CU interface.
    void buildParallelController(int32_t index)
    {
        const size_t firstCu = cus_.size();
        tagCONTROLLER* c = controller(parallel_, kCrossbarWidth / kSegments, INTTYPE_PARALLEL);
        std::vector<tagSWITCH*> switches;
        for (int32_t d = 0; d < 1 + index % 6; ++d) {
            switches.push_back(switch_saveNew(kCrossbarWidth, kCrossbarWidth));
            if (d > 0)
                for (int32_t i = 0; i < kCrossbarWidth; ++i)
                    hangBelow(switches[static_cast<size_t>(d - 1)]->lpLinks[i], switches.back()->lpPorts[i]);
        }
        std::vector<Chpid> candidates;
        for (int32_t i = 0; i < kCrossbarWidth; ++i) {
            Chpid chpid = nextChpid(1, INTTYPE_PARALLEL, 0);
            hangBelow(chpid.path, switches.front()->lpPorts[i]);
            hangBelow(switches.back()->lpLinks[i], cuIntOf(c, i / 2, i % 2));
            result_.crossbarPaths.push_back(chpid.path);
            candidates.push_back(chpid);
        }
        attach(firstCu, candidates, {});
    }

    HostModel& host_;
    const int32_t factor_;
    LargeInstallation result_;
    std::vector<tagHPROC*> procs_;
    std::vector<std::vector<Chpid>> fabricChpids_;
    std::vector<int32_t> nextLinkPort_;
    std::vector<tagHCU*> cus_;
    std::vector<int32_t> linkAddresses_; // of each CU, -1 for none
    tagSUBSYSTEM* serial_ = nullptr;
    tagSUBSYSTEM* parallel_ = nullptr;
    tagSTRINGTYPE* stringType_ = nullptr;
};

} // namespace

LargeInstallation buildLargeInstallation(HostModel& host, int32_t factor)
{
    return Builder(host, factor).build();
}

void restartLargeInstallationPools(bool built)
{
    if (built) {
        undo_freeMenu();
        if (!undo_inProgressIsEmpty()) {
            undo_moveInProgressToMenu();
            undo_freeMenu();
        }
        op_freePools();
    }
    op_allocPools();
    undo_initUOW();
    undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
    hitable_destroy();
    hifind_resetLookupTables();
    chpidTypeSet_createBuiltIn();
}

} // namespace kwbtest
