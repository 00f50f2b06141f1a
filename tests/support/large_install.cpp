#include "support/large_install.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "di/bind.h"
#include "di/cabinet.h"
#include "di/chpidtambo.h"
#include "di/cmint.h"
#include "di/connector.h"
#include "di/cuint.h"
#include "di/dirchain.h"
#include "di/dirsoc.h"
#include "di/join.h"
#include "di/join2.h"
#include "di/machine.h"
#include "di/newdel.h"
#include "di/panel.h"
#include "di/path.h"
#include "di/stringtp.h"
#include "di/subsystp.h"
#include "di/subsystp_builder.h"
#include "di/switch.h"
#include "di/tambolink.h"
#include "di/view.h"
#include "hi/chpidtype.h"
#include "hi/hifind.h"
#include "hi/hiimpupd.h"
#include "hi/hilink.h"
#include "hi/histate.h"
#include "hi/hitable.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/undo.h"
#include "objs/vla.h"

namespace kwbtest {

void chainPorts(tagDIRPORT* upper, tagDIRPORT* lower, tagCONNECTOR* patchport)
{
    if (patchport == nullptr)
        patchport = connector_saveNew(CONNECTOR_PATCHPORT);
    patchport->lpUpper = reinterpret_cast<tagHEADER*>(upper);
    patchport->lpLower = reinterpret_cast<tagHEADER*>(lower);
    upper->lpSuper = reinterpret_cast<tagHEADER*>(patchport);
    lower->lpSuper = reinterpret_cast<tagHEADER*>(patchport);
    // The link lists its members top first, as a link built by the connect
    // engine does: without them the configuration could not be saved.
    auto* link = reinterpret_cast<tagTAMBOLINK*>(undo_saveNew(TYPE_TAMBOLINK));
    link->vlaMembers = vla_saveNew(4);
    for (tagHEADER* member : {reinterpret_cast<tagHEADER*>(upper), reinterpret_cast<tagHEADER*>(patchport),
                              reinterpret_cast<tagHEADER*>(lower)})
        vla_append(link->vlaMembers, reinterpret_cast<intptr_t>(member));
    lower->cm.lpTamboLink = link;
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
constexpr int32_t kPatchedEvery = 10;
constexpr size_t kDaisyChainedDepth = 2;
constexpr int32_t kPatchportRows = 4;
constexpr int32_t kPatchportColumns = 8;
constexpr int32_t kManagedChpids = 8;
constexpr int32_t kManagedCus = 16;
constexpr int32_t kRemoteCopyLinks = 8; // at most, to a pair of CUs
constexpr int32_t kFirstSsid = 0x4000;
constexpr uint32_t CATEGORY_DASD = 1;
constexpr const char* kSerialUnitType = "3990";
constexpr const char* kParallelUnitType = "3880";
constexpr const char* kDeviceUnitType = "3390"; // the host model's
// The display classes the CONTRLLR table names "DASD" and "Other".
constexpr uint16_t kDasdClass = 1;
constexpr uint16_t kOtherClass = 128;

tagDIRPORT* portAt(const tagDIR* dir, int32_t number)
{
    return reinterpret_cast<tagDIRPORT*>(dir_findDirSoc(dir, number)->lpDirPL);
}

class Builder {
public:
    // Without `physical` only the host objects are made, the same ones in
    // the same order, as a configuration made from the UPKO holds them.
    Builder(HostModel& host, int32_t factor, const LargeInstallationOptions& options, bool physical)
        : host_(host), factor_(factor), options_(options), cssPerMachine_(options.tables ? 1 : kCssPerMachine),
          physical_(physical)
    {
    }

    LargeInstallation build()
    {
        // The physical descriptions belong to every configuration, a new one too.
        serial_ = {subsystemType(kSerialUnitType, kDirectorCuIntsPerSegment + 1, options_.remoteCopyLinks),
                   nullptr,
                   kSerialUnitType,
                   kDirectorCuIntsPerSegment + 1,
                   INTTYPE_SERIAL,
                   options_.remoteCopyLinks};
        parallel_ = {subsystemType(kParallelUnitType, kCrossbarWidth / kSegments, false),
                     nullptr,
                     kParallelUnitType,
                     kCrossbarWidth / kSegments,
                     INTTYPE_PARALLEL,
                     false};
        stringType_ = stringType();
        // For the tables each controller has a subsystem of its own, since
        // a description holds at most 8 controllers to a subsystem.
        if (physical_ && !options_.tables) {
            serial_.shared = subsystem_saveNew(serial_.type);
            parallel_.shared = subsystem_saveNew(parallel_.type);
        }
        buildMachines();
        buildDirectors();
        for (int32_t c = 0; c < kSerialControllers * factor_; ++c)
            buildSerialController(c);
        for (int32_t c = 0; c < kParallelControllers * factor_; ++c)
            buildParallelController(c);
        if (physical_ && options_.remoteCopyLinks)
            linkRemoteCopies();
        // The rest of every channel subsystem is not cabled.
        while (result_.chpids < 2 * factor_ * kCssPerMachine * kChpidsPerCss)
            nextChpid(17, INTTYPE_SERIAL, 0);
        if (options_.managedChpids)
            manageChpids();
        return std::move(result_);
    }

private:
    struct Chpid {
        tagHCHPID* host;
        tagPATH* path;
    };
    // A kind of controller: its description, the subsystem all of them
    // share (none: one each), their CUs' unit type and their CU interfaces.
    struct Kind {
        tagSUBSYSTYPE* type = nullptr;
        tagSUBSYSTEM* shared = nullptr;
        const char* unitType = "";
        int32_t cuInts = 0;
        int32_t interfaceType = 0;
        bool remoteCopy = false; // DASD CUs with SSIDs, CU interfaces with SAIDs
    };
    // A serial controller's CU interfaces cabled to directors: for each
    // segment and interface the director (its place in the fabric) and
    // the port.
    struct DirectorInterface {
        tagCUINT* cuInt = nullptr;
        size_t director = 0;
        int32_t port = 0;
    };
    struct SerialController {
        tagCONTROLLER* controller = nullptr;
        size_t fabric = 0;
        size_t firstCu = 0;
        std::array<std::array<DirectorInterface, kDirectorCuIntsPerSegment>, kSegments> interfaces{};
    };

    void buildMachines()
    {
        for (int32_t m = 0; m < 2 * factor_ * kCssPerMachine / cssPerMachine_; ++m) {
            char id[16];
            std::snprintf(id, sizeof id, "PROC%02d", m);
            tagHPROC* proc = host_.proc(id, true);
            procs_.push_back(proc);
            std::vector<tagHCS*> css;
            for (uint32_t c = 0; c < static_cast<uint32_t>(cssPerMachine_); ++c)
                css.push_back(host_.cs(proc, c));
            if (!physical_)
                continue;
            tagMACHINE* machine = machine_saveNew(MACHINE_STYLE_CORVELL, id);
            for (tagHCS* c : css)
                HCS_bindToNewPCS(c);
            HProc_bindToMachine(proc, machine);
            result_.machines.push_back(machine);
        }
    }

    // A CHPID of the next free number, with its path.
    Chpid nextChpid(uint32_t type, int32_t interfaceType, uint32_t dynamicSwitch)
    {
        const int32_t g = result_.chpids++;
        const int32_t perMachine = cssPerMachine_ * kChpidsPerCss;
        tagHPROC* proc = procs_.at(static_cast<size_t>(g / perMachine));
        const int32_t physical = g % perMachine;
        const auto css = static_cast<uint32_t>(physical / kChpidsPerCss);
        tagHCHPID* chpid =
            host_.chpid(proc, static_cast<uint32_t>(physical % kChpidsPerCss), css, type, 3, 0, false, dynamicSwitch);
        if (!physical_)
            return {chpid, nullptr};
        tagPATH* path =
            path_addToMachine(physical, interfaceType, result_.machines.at(static_cast<size_t>(g / perMachine)));
        HChpid_bindToPath(chpid, path);
        return {chpid, path};
    }

    // A cable from the source to the head; with the patchport option every
    // tenth serial one runs through the next free patchport of a cabinet
    // (patchports carry serial connections only).
    void cable(void* source, void* head, int32_t interfaceType)
    {
        if (!physical_)
            return;
        if (!options_.patchports || interfaceType != INTTYPE_SERIAL || cables_++ % kPatchedEvery != 0) {
            hangBelow(source, head);
            return;
        }
        tagCONNECTOR* patchport = nextPatchport(interfaceType);
        hangBelow(source, patchport);
        patchport->lpLower = static_cast<tagHEADER*>(head);
        cmInt_setSuperObj(head, patchport);
        // The lane the connect engine gives a chain that reaches a channel
        // path, which the tables' positions come from.
        if (options_.tables && static_cast<tagHEADER*>(source)->type == TYPE_PATH)
            assignPatchportLogicalPositions(&patchport->cm, 0, 1);
        ++result_.patchedCables;
    }

    // The next free patchport of the cabinets, a new cabinet after each 32.
    tagCONNECTOR* nextPatchport(int32_t interfaceType)
    {
        if (nextPatchport_ == 0) {
            char id[16];
            std::snprintf(id, sizeof id, "CAB%04zu", result_.cabinets.size());
            tagCABINET* cabinet = cabinet_create(id, "", "", "", 1);
            panel_ = cabinet_addPanel(cabinet, "P1", kPatchportRows, kPatchportColumns, CABINET_BUILTIN_FORMATS[0], "",
                                      true);
            result_.cabinets.push_back(cabinet);
            for (int32_t i = 0; options_.tables && i < kPatchportRows * kPatchportColumns; ++i) {
                char label[16];
                std::snprintf(label, sizeof label, "L%04zu%02d", result_.cabinets.size() - 1, i);
                panel_setPatchportLabel(panel_, i / kPatchportColumns, i % kPatchportColumns, label);
            }
        }
        tagCONNECTOR* patchport = panel_getPatchportByIndex(panel_, nextPatchport_);
        nextPatchport_ = (nextPatchport_ + 1) % (kPatchportRows * kPatchportColumns);
        patchport->cm.lInterfaceType = interfaceType;
        // A linked patchport faces one way: the upper cable at the back.
        patchport->wOrientation = SUPER_IS_BACK;
        return patchport;
    }

    // The managed CHPIDs of each processor and the control units their own
    // attachments reach, linked to the processor as managed through it.
    void manageChpids()
    {
        std::map<tagHPROC*, std::vector<tagHCHPID*>> chpids;
        for (tagHEADER* record : op_recordsOf(TYPE_HCHPID)) {
            auto* chpid = reinterpret_cast<tagHCHPID*>(record);
            if (std::find(procs_.begin(), procs_.end(), chpid->lpChpidProc) == procs_.end())
                continue;
            std::vector<tagHCHPID*>& own = chpids[chpid->lpChpidProc];
            if (static_cast<int32_t>(own.size()) < kManagedChpids && HChpid_isTambo(chpid) &&
                (!physical_ || HChpid_inCurrentView(chpid))) {
                chpid->eManaged = 'Y';
                own.push_back(chpid);
            }
        }
        for (auto& [proc, own] : chpids) {
            std::vector<tagHCU*> cus;
            for (tagHCHPID* chpid : own)
                for (int32_t a = 0; a < vla_size(chpid->vlaHCuChpids) && static_cast<int32_t>(cus.size()) < kManagedCus;
                     ++a) {
                    tagHCU* cu = reinterpret_cast<tagHCUCHPID*>(vla_get(chpid->vlaHCuChpids, a))->lpHCu;
                    if (std::find(cus.begin(), cus.end(), cu) == cus.end())
                        cus.push_back(cu);
                }
            for (tagHCU* cu : cus) {
                host_.cuProc(cu, proc, own.front()->ulCssId)->ulMngdChpidCount = 1;
                for (tagHCHPID* chpid : own)
                    result_.managedPairs.emplace_back(chpid, cu);
            }
        }
    }

    void buildDirectors()
    {
        const int32_t fabrics = 2 * factor_;
        for (int32_t f = 0; f < fabrics; ++f) {
            const bool lurke = f % 2 == 1;
            std::vector<tagHSWITCH*> switches;
            std::vector<std::vector<tagHPORT*>> ports;
            std::vector<tagDIR*> fabric;
            for (int32_t i = 0; i < kDirectorsPerFabric; ++i) {
                const auto number = static_cast<uint32_t>(0x10 + f * kDirectorsPerFabric + i);
                tagHSWITCH* sw = host_.hswitch(number);
                std::strcpy(sw->ulSwitchUnit, lurke ? "6512" : "9032");
                sw->eSwitchAddrPresent = lurke ? 'N' : 'Y';
                sw->ulSwitchAddr = lurke ? 0 : number;
                switches.push_back(sw);
                ports.emplace_back();
                tagDIR* dir = physical_ ? dir_saveNew() : nullptr;
                if (dir != nullptr)
                    HSwitch_joinToDir(sw, dir);
                for (int32_t p = 0; p <= kCupPort; ++p) {
                    tagHPORT* hport = host_.port(sw, static_cast<uint32_t>(p));
                    hport->eInstalled = 'Y';
                    ports.back().push_back(hport);
                    if (dir == nullptr)
                        continue;
                    tagDIRSOC* socket = HPort_bindToDir(hport, dir);
                    if (p == kCupPort)
                        socket->wFlags |= DIRSOC_CUP;
                }
                if (dir == nullptr)
                    continue;
                fabric.push_back(dir);
                result_.directors.push_back(dir);
            }
            // Ports 0 and 1 hang below the next director's 2 and 3; for the
            // tables through a patchport of a panel, as every patchport is.
            for (int32_t i = 0; physical_ && i < kDirectorsPerFabric; ++i) {
                tagDIR* next = fabric[static_cast<size_t>((i + 1) % kDirectorsPerFabric)];
                for (int32_t p = 0; p < 2; ++p)
                    chainPorts(portAt(next, p + 2), portAt(fabric[static_cast<size_t>(i)], p),
                               options_.tables ? nextPatchport(INTTYPE_SERIAL) : nullptr);
            }
            std::vector<Chpid> reaching;
            for (size_t d = 0; d < switches.size(); ++d)
                for (int32_t p = kFirstChpidPort; p < kFirstLinkPort; ++p) {
                    Chpid chpid = nextChpid(lurke ? 14 : 17, INTTYPE_SERIAL, switches[d]->ulSwitchNum);
                    if (physical_)
                        cable(chpid.path, portAt(fabric[d], p), INTTYPE_SERIAL);
                    HObjs_link(ports[d][static_cast<size_t>(p)], chpid.host);
                    if (physical_)
                        result_.directorPaths.push_back(chpid.path);
                    reaching.push_back(chpid);
                }
            switches_.push_back(switches);
            if (physical_)
                result_.fabrics.push_back(fabric);
            fabricChpids_.push_back(reaching);
            nextLinkPort_.push_back(0);
        }
    }

    // The description of the controllers the builder makes, so that the
    // import makes them of it as the builder does: four segments, each of
    // one channel adapter with all its CU interfaces (no fewer allowed, so
    // that they are made with the controller, in the builder's order) and
    // one device adapter. Without the tables the bare type the other
    // options' figures were taken with.
    tagSUBSYSTYPE* subsystemType(const char* unitType, int32_t cuInts, bool saids) const
    {
        tagSUBSYSTYPE* type = subsystp_saveNew();
        std::strcpy(type->szUnitType, unitType);
        if (!options_.tables)
            return type;
        type->lRank = 1;
        SubsysTypeBuilder builder(type);
        builder.controller("C");
        type->aCtrls[0].lDefault = kSegments;
        for (int32_t s = 0; s < kSegments; ++s) {
            builder.segment(("S" + std::to_string(s)).c_str()).ca("A");
            for (int32_t i = 0; i < cuInts; ++i) {
                builder.cuInt(((i < 10 ? "I0" : "I") + std::to_string(i)).c_str());
                type->aCuInts[s * cuInts + i].lAllowed = i == cuInts - 1 ? 1 : 0;
                if (saids)
                    type->alSAIDs[s * cuInts + i] = saidOf(s, i, cuInts);
            }
            builder.da("D").devInt("J");
        }
        return type;
    }
    // The strings': a unit of each CU's devices, all made with the string.
    tagSTRINGTYPE* stringType() const
    {
        tagSTRINGTYPE* type = stringtp_saveNew();
        if (!options_.tables)
            return type;
        std::strcpy(type->szUnitType, kDeviceUnitType);
        type->lRank = 1;
        type->lUnitCount = kCusPerSegment;
        type->lDefaultUnits = kCusPerSegment;
        for (int32_t u = 0; u < kCusPerSegment; ++u) {
            std::strcpy(type->aUnits[u].szLabel, "U");
            type->aUnits[u].lDevices = kDevicesPerCu;
        }
        for (int32_t d = 0; d < kCusPerSegment * kDevicesPerCu; ++d)
            type->alDevUnit[d] = d / kDevicesPerCu;
        type->lIntCount = 1;
        type->lDefaultInts = 1;
        std::strcpy(type->aInts[0].szLabel, "H");
        type->aInts[0].lAllowed = 1;
        return type;
    }

    // A controller of four segments; each segment with its CU interfaces,
    // its control units and one string of their devices. Without the
    // physical objects only its control units and devices.
    tagCONTROLLER* controller(const Kind& kind)
    {
        tagCONTROLLER* c = nullptr;
        if (physical_) {
            char name[16];
            std::snprintf(name, sizeof name, "C%04zu", result_.controllers.size());
            c = controller_createInSubsystem(kind.shared != nullptr ? kind.shared : subsystem_saveNew(kind.type), name,
                                             "");
            if (options_.tables)
                c->wClass = kind.interfaceType == INTTYPE_SERIAL ? kDasdClass : kOtherClass;
            result_.controllers.push_back(c);
        }
        const bool volsers = options_.volsers && kind.interfaceType == INTTYPE_SERIAL;
        for (int32_t s = 0; s < kSegments; ++s) {
            tagSEGMENT* segment = c != nullptr ? segmentOf(c, s, kind) : nullptr;
            tagHOS* hos = nullptr;
            if (segment != nullptr) {
                tagDEVINT* devInt = devInt_addToDA(DA_addToSegment(segment, "D"), "J");
                hos = hos_saveNew(stringType_);
                hosInt_joinToDevInt(hosInt_addToHos(hos, "H"), devInt, nullptr);
            }
            for (int32_t u = 0; u < kCusPerSegment; ++u) {
                tagHCU* cu = host_.cu(static_cast<uint32_t>(result_.controlUnits++), kind.unitType);
                if (kind.remoteCopy) {
                    cu->eDASDFlag = 'Y';
                    cu->lSSID = kFirstSsid + static_cast<int32_t>(cu->ulCuNumber);
                }
                firstDevices_.push_back(static_cast<uint32_t>(result_.devices));
                tagUNIT* unit = nullptr;
                if (segment != nullptr) {
                    HCu_joinToSegment(cu, segment);
                    unit = unit_addToHos(hos, "U");
                }
                for (int32_t d = 0; d < kDevicesPerCu; ++d) {
                    // Past 64K device numbers the next suffix begins, so
                    // that no two devices share number and suffix.
                    const auto n = static_cast<uint32_t>(result_.devices++);
                    tagHDEV* dev = host_.dev((n & 0xFFFF) << 16 | n >> 16);
                    HObjs_link(cu, dev);
                    tagDEVICE* device = unit != nullptr ? device_createInUnit(unit) : nullptr;
                    if (device != nullptr)
                        HDev_bindToDevice(dev, device);
                    if (!volsers)
                        continue;
                    dev->ulCategoryGroup = CATEGORY_DASD;
                    if (device != nullptr)
                        std::snprintf(device->szVOLSER, sizeof device->szVOLSER, "V%05X", result_.devices & 0xFFFFF);
                }
                cus_.push_back(cu);
                linkAddresses_.push_back(-1);
            }
        }
        return c;
    }

    // Named as a real installation names them, so that the export's keys
    // (controller, segment, adapter, interface) are unique.
    static tagSEGMENT* segmentOf(tagCONTROLLER* c, int32_t s, const Kind& kind)
    {
        char label[16];
        std::snprintf(label, sizeof label, "S%d", s);
        tagSEGMENT* segment = segment_createInController(c, label);
        tagCA* ca = CA_addToSegment(segment, "A");
        for (int32_t i = 0; i < kind.cuInts; ++i) {
            std::snprintf(label, sizeof label, "I%02d", i);
            cuInt_addToCA(ca, label, kind.remoteCopy ? saidOf(s, i, kind.cuInts) : -1, kind.interfaceType);
        }
        return segment;
    }
    // Unique in the controller, as the descriptions number them.
    static int32_t saidOf(int32_t segment, int32_t index, int32_t cuInts) { return segment * cuInts + index; }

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
        tagCONTROLLER* c = controller(serial_);
        SerialController serial{c, fabric, firstCu};
        std::vector<Chpid> candidates = fabricChpids_[fabric];
        for (int32_t s = 0; s < kSegments; ++s) {
            for (int32_t i = 0; i < kDirectorCuIntsPerSegment; ++i) {
                const int32_t slot = nextLinkPort_[fabric]++;
                const int32_t ports = kCupPort - kFirstLinkPort;
                const auto director = static_cast<size_t>(slot / ports % kDirectorsPerFabric);
                const int32_t port = kFirstLinkPort + slot % ports;
                serial.interfaces[static_cast<size_t>(s)][static_cast<size_t>(i)] = {
                    c != nullptr ? cuIntOf(c, s, i) : nullptr, director, port};
                if (physical_) {
                    tagDIRSOC* socket = dir_findDirSoc(result_.fabrics[fabric][director], port);
                    if (socket->lpDirPL->type != TYPE_DIRLINK)
                        dirSoc_setGender(socket, TYPE_DIRLINK);
                    cable(socket->lpDirPL, cuIntOf(c, s, i), INTTYPE_SERIAL);
                }
                // The segment's CUs are addressed through its first port: a
                // two-byte link address where the switch has an address.
                if (i == 0) {
                    const tagHSWITCH* sw = switches_[fabric][director];
                    const int32_t address =
                        sw->eSwitchAddrPresent == 'Y' ? static_cast<int32_t>(sw->ulSwitchAddr << 8) | port : port;
                    for (int32_t u = 0; u < kCusPerSegment; ++u)
                        linkAddresses_[firstCu + static_cast<size_t>(s * kCusPerSegment + u)] = address;
                }
            }
            // One more interface cabled direct to a CHPID of its own.
            Chpid direct = nextChpid(17, INTTYPE_SERIAL, 0);
            if (physical_) {
                cable(direct.path, cuIntOf(c, s, kDirectorCuIntsPerSegment), INTTYPE_SERIAL);
                result_.directPaths.push_back(direct.path);
            }
            candidates.push_back(direct);
        }
        attach(firstCu, candidates, fabricChpids_[(fabric + 1) % fabricChpids_.size()]);
        serialControllers_.push_back(serial);
    }

    // The serial controllers of each fabric in pairs, the first copying to
    // the second: each CU to the CU in the same place, through each pair
    // of a CU interface of the first's segment and one of the second's on
    // the same director, the link address the second one's port; the n-th
    // pair of CUs takes 1 + n % 8 such links.
    void linkRemoteCopies()
    {
        std::vector<std::vector<const SerialController*>> byFabric(fabricChpids_.size());
        for (const SerialController& serial : serialControllers_)
            byFabric[serial.fabric].push_back(&serial);
        int32_t pairs = 0;
        for (const std::vector<const SerialController*>& fabric : byFabric)
            for (size_t k = 0; k + 1 < fabric.size(); k += 2)
                for (size_t s = 0; s < static_cast<size_t>(kSegments); ++s)
                    for (size_t u = 0; u < static_cast<size_t>(kCusPerSegment); ++u)
                        linkPair(*fabric[k], *fabric[k + 1], s, u, pairs++);
    }

    void linkPair(const SerialController& primary, const SerialController& secondary, size_t s, size_t u, int32_t n)
    {
        const size_t place = s * kCusPerSegment + u;
        tagHCU* source = cus_[primary.firstCu + place];
        tagHCU* target = cus_[secondary.firstCu + place];
        // Some pairs without CUADD, some without description and device.
        const bool bare = n % 7 == 6;
        char description[64];
        std::snprintf(description, sizeof description, "Copy of %s.S%zu CU %04X", primary.controller->szName, s,
                      static_cast<unsigned>(source->ulCuNumber));
        int32_t links = 0;
        for (const DirectorInterface& from : primary.interfaces[s])
            for (const DirectorInterface& to : secondary.interfaces[s]) {
                if (from.director != to.director || links == 1 + n % kRemoteCopyLinks)
                    continue;
                tagCUINTCU* link = cuIntCu_create(from.cuInt, target->lpCtrlunit);
                cuIntCu_joinToSourceCu(link, source->lpCtrlunit);
                cuIntCu_setDLA(link, to.port);
                cuIntCu_setCUADD(link, n % 5 == 4 ? -1 : static_cast<int32_t>(u));
                cuIntCu_setDescription(link, bare ? "" : description);
                cuIntCu_setDEVN(link,
                                bare ? -1 : static_cast<int32_t>(firstDevices_[primary.firstCu + place] & 0xFFFF));
                result_.remoteCopyLinks.push_back(link);
                ++links;
            }
    }

    // Behind crossbar cascades of depth 1 to 6, each link of the bottom
    // switch hung with one CU interface.
    void buildParallelController(int32_t index)
    {
        const size_t firstCu = cus_.size();
        tagCONTROLLER* c = controller(parallel_);
        std::vector<tagSWITCH*> switches;
        const int32_t depth = 1 + index % 6;
        for (int32_t d = 0; physical_ && d < depth; ++d) {
            switches.push_back(switch_saveNew(kCrossbarWidth, kCrossbarWidth));
            std::snprintf(switches.back()->szName, sizeof switches.back()->szName, "XB%04d", crossbars_++);
            if (d > 0)
                for (int32_t i = 0; i < kCrossbarWidth; ++i)
                    hangBelow(switches[static_cast<size_t>(d - 1)]->lpLinks[i], switches.back()->lpPorts[i]);
        }
        // The daisy-chained controller's interfaces follow the first's on
        // each link, in cable order; only below the shallow cascades, since
        // the routes through an open cascade grow eightfold with each level.
        tagCONTROLLER* chained =
            options_.daisyChains && static_cast<size_t>(depth) <= kDaisyChainedDepth ? controller(parallel_) : nullptr;
        std::vector<Chpid> candidates;
        for (int32_t i = 0; i < kCrossbarWidth; ++i) {
            Chpid chpid = nextChpid(1, INTTYPE_PARALLEL, 0);
            candidates.push_back(chpid);
            if (!physical_)
                continue;
            cable(chpid.path, switches.front()->lpPorts[i], INTTYPE_PARALLEL);
            cable(switches.back()->lpLinks[i], cuIntOf(c, i / 2, i % 2), INTTYPE_PARALLEL);
            if (chained)
                hangBelow(switches.back()->lpLinks[i], cuIntOf(chained, i / 2, i % 2));
            result_.crossbarPaths.push_back(chpid.path);
        }
        attach(firstCu, candidates, {});
    }

    HostModel& host_;
    const int32_t factor_;
    const LargeInstallationOptions options_;
    const int32_t cssPerMachine_;
    const bool physical_;
    LargeInstallation result_;
    int32_t cables_ = 0;
    tagPANEL* panel_ = nullptr;
    int32_t nextPatchport_ = 0;
    int32_t crossbars_ = 0;
    std::vector<tagHPROC*> procs_;
    std::vector<std::vector<Chpid>> fabricChpids_;
    std::vector<std::vector<tagHSWITCH*>> switches_; // of each fabric
    std::vector<int32_t> nextLinkPort_;
    std::vector<tagHCU*> cus_;
    std::vector<int32_t> linkAddresses_; // of each CU, -1 for none
    std::vector<uint32_t> firstDevices_; // of each CU, its first device's index
    std::vector<SerialController> serialControllers_;
    Kind serial_;
    Kind parallel_;
    tagSTRINGTYPE* stringType_ = nullptr;
};

} // namespace

LargeInstallation buildLargeInstallation(HostModel& host, int32_t factor, const LargeInstallationOptions& options)
{
    LargeInstallation built = Builder(host, factor, options, true).build();
    // The chains were made by hand, past the connect engine.
    dir_clearPortPortCache();
    return built;
}

LargeInstallation buildLargeInstallationHost(HostModel& host, int32_t factor, const LargeInstallationOptions& options)
{
    if (GstaHiUpdates == nullptr) {
        GstaHiUpdates = sta_new(HI_UPDATES_CAPACITY, HI_UPDATES_GROWTH, 0);
        hi_setHostState(HISTATE_IMPLIED);
    }
    LargeInstallation built = Builder(host, factor, options, false).build();
    host.markAllNew();
    return built;
}

void restartLargeInstallationPools(bool built)
{
    if (built) {
        // The host's open change lies in the pools.
        hiImpUpdate_drop();
        undo_freeMenu();
        if (!undo_inProgressIsEmpty()) {
            undo_moveInProgressToMenu();
            undo_freeMenu();
        }
        // The machines list lies outside the pools: left as it was, it would
        // name the old installation's machines in the next one's diagram.
        undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
        setNMachines(0);
        undo_moveInProgressToMenu();
        undo_freeMenu();
        op_freePools();
    }
    op_allocPools();
    undo_initUOW();
    undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
    hitable_destroy();
    hifind_resetLookupTables();
    chpidTypeSet_createBuiltIn();
}

namespace {

constexpr int32_t kCtcPairsPerProcessor = 128;
constexpr uint32_t kCncChpidType = 3;
constexpr uint32_t kCtcChpidType = 4;

} // namespace

std::vector<tagMACHINE*> addSerialCtcPairs(HostModel& host, tagCONTROLLER* controller, int32_t count, bool devices,
                                           uint32_t firstCu)
{
    subsystp_createDefault();
    auto* segment = reinterpret_cast<tagSEGMENT*>(vla_get(controller->vlaSegments, 0));
    std::vector<tagMACHINE*> machines;
    tagHPROC* proc = nullptr;
    uint32_t number = firstCu;
    for (int32_t pair = 0; pair < count; ++pair) {
        if (pair % kCtcPairsPerProcessor == 0) {
            char id[16];
            std::snprintf(id, sizeof id, "CTC%02d", static_cast<int>(machines.size()));
            proc = host.proc(id);
            machines.push_back(machine_saveNew(MACHINE_STYLE_CORVELL, id));
            HProc_bindToMachine(proc, machines.back());
        }
        const auto chpid = static_cast<uint32_t>(2 * (pair % kCtcPairsPerProcessor));
        tagHCHPID* cnc = host.chpid(proc, chpid, 0, kCncChpidType, 1);
        tagHCHPID* ctc = host.chpid(proc, chpid + 1, 0, kCtcChpidType, 1);
        for (tagHCHPID* side : {cnc, ctc}) {
            HChpid_bindToMachine(side, machines.back(), false);
            tagHCU* cu = host.cu(number, "SCTC");
            HCu_bindToCtrlUnit(cu, ctrlunit_createInSegment(segment));
            host.cuProc(cu, proc, 0);
            host.cuChpid(cu, side);
            if (devices) {
                tagHDEV* device = host.dev(number << 16, "SCTC");
                HObjs_link(cu, device);
                host.devProc(device, proc, 0)->ulUnitAddr = 0;
            }
            ++number;
        }
        path_connectSCTCPath(cnc->lpPath, ctc->lpPath);
    }
    return machines;
}

} // namespace kwbtest

namespace kwbtest {

StorageController buildStorageController(HostModel& host, int32_t segments, int32_t cus, int32_t stringsPerCu,
                                         int32_t devicesPerString, uint32_t firstCu, uint32_t firstDevice)
{
    tagSUBSYSTYPE* type = subsystp_saveNew();
    std::snprintf(type->szName, sizeof type->szName, "Storage %d", cus);
    std::strcpy(type->szUnitType, kSerialUnitType);
    std::strcpy(type->szDevType, kDeviceUnitType);
    type->wClass = kDasdClass;
    type->lRank = 1;
    SubsysTypeBuilder builder(type);
    builder.controller("C");
    type->aCtrls[0].lDefault = segments;
    for (int32_t s = 0; s < segments; ++s) {
        builder.segment(("S" + std::to_string(s)).c_str()).ca("A");
        for (int32_t i = 0; i < kDirectorCuIntsPerSegment + 1; ++i)
            builder.cuInt(("I0" + std::to_string(i)).c_str());
        builder.da("D").devInt("J");
    }
    tagSTRINGTYPE* stringType = stringtp_saveNew();
    std::strcpy(stringType->szName, "Storage string");
    std::strcpy(stringType->szUnitType, kDeviceUnitType);
    stringType->lRank = 1;
    stringType->lIntCount = 1;
    stringType->lDefaultInts = 1;
    std::strcpy(stringType->aInts[0].szLabel, "H");
    stringType->aInts[0].lAllowed = 1;
    StorageController made;
    char name[16];
    std::snprintf(name, sizeof name, "ST%04X", static_cast<unsigned>(firstCu & 0xFFFF));
    made.controller = controller_createInSubsystem(subsystem_saveNew(type), name, "");
    made.controller->wClass = kDasdClass;
    uint32_t device = firstDevice;
    for (int32_t s = 0; s < segments; ++s) {
        char label[16];
        std::snprintf(label, sizeof label, "S%d", s);
        tagSEGMENT* segment = segment_createInController(made.controller, label);
        tagCA* ca = CA_addToSegment(segment, "A");
        for (int32_t i = 0; i < kDirectorCuIntsPerSegment + 1; ++i) {
            std::snprintf(label, sizeof label, "I%02d", i);
            cuInt_addToCA(ca, label, -1, INTTYPE_SERIAL);
        }
        for (int32_t u = s * cus / segments; u < (s + 1) * cus / segments; ++u) {
            tagHCU* cu = host.cu(firstCu + static_cast<uint32_t>(u), kSerialUnitType);
            HCu_joinToSegment(cu, segment);
            made.controlUnits.push_back(cu);
            tagDA* da = DA_addToSegment(segment, "D");
            for (int32_t k = 0; k < stringsPerCu; ++k) {
                tagHOS* hos = hos_saveNew(stringType);
                std::snprintf(hos->szName, sizeof hos->szName, "%.6s-%04X", name, device & 0xFFFF);
                std::snprintf(label, sizeof label, "J%d", k);
                hosInt_joinToDevInt(hosInt_addToHos(hos, "H"), devInt_addToDA(da, label), nullptr);
                tagUNIT* unit = unit_addToHos(hos, "U");
                for (int32_t d = 0; d < devicesPerString; ++d, ++device) {
                    tagHDEV* dev = host.dev(device << 16, kDeviceUnitType);
                    HObjs_link(cu, dev);
                    HDev_bindToDevice(dev, device_createInUnit(unit));
                    ++made.devices;
                }
                ++made.strings;
            }
        }
    }
    return made;
}

} // namespace kwbtest
